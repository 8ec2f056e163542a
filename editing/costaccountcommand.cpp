/*
 * Puts a cost account tree in place on the schedule and rewrites the account of each listed
 * activity; undo reverses both. Each direction sets its tree first, then charges the accounts,
 * then compares counts to see whether the tree missed activities while it was away. Undo writes
 * back what the last perform recorded, so a perform has to come first.
 */
#include "costaccountcommand.h"

#include "activitymanager.h"

#include <glog/logging.h>

#include <algorithm>

namespace editing {

using schedule::Activity;
using schedule::ActivityManager;

namespace {

void logMissing(const schedule::Uuid& activity, const char* step) {
  LOG(ERROR) << "Activity " << schedule::uuidToString(activity) << " not found in cost account manipulation command "
             << step;
}

}  // namespace

// The old tree is read from the schedule here, so the command must be made while that tree is
// still in place.
CostAccountManipCommand::CostAccountManipCommand(const ActivityManager& schedule,
                                                 std::shared_ptr<schedule::CostAccount> newRoot,
                                                 const std::vector<Activity>& changed, CommandMessages* view)
    : ScheduleCommand(CommandClass::CostAccountManip),
      view_(view),
      oldRoot_(schedule.getRootCostAccount()),
      newRoot_(std::move(newRoot)),
      newRootLeftAt_(schedule.getActivitiesTakenIn()) {
  changed_.reserve(changed.size());
  for (const Activity& activity : changed) changed_.push_back({activity.getUuid(), activity.getCostAccount()});
}

CommandResult CostAccountManipCommand::perform(EditedProject& project) {
  ActivityManager* schedule = scheduleForPerform(project, view_ != nullptr);
  // A refused tree ends the step before before_ is cleared or any account is written.
  if (schedule == nullptr || !schedule->setRootCostAccount(newRoot_)) return CommandResult::failed();
  before_.clear();
  before_.reserve(changed_.size());
  schedule->chargeCostAccounts(changed_, [this](std::size_t at, const Activity* activity) {
    if (activity == nullptr)
      logMissing(changed_[at].activity, "Do");
    else
      before_.push_back({changed_[at].activity, activity->getCostAccount()});
  });
  // From the last to the first: an activity changed twice ends with the
  // account it had before the first change.
  std::reverse(before_.begin(), before_.end());
  // If the count was 5 when this tree was set aside and an undone deletion made it 6, the tree
  // lacks that activity. Gathering reads the accounts the activities name, so it has to follow the
  // charging.
  if (schedule->getActivitiesTakenIn() != newRootLeftAt_) schedule->regatherCostAccounts();
  oldRootLeftAt_ = schedule->getActivitiesTakenIn();
  return CommandResult::done(performHints(ProjectViewUpdateHints::DefaultFlags));
}

CommandResult CostAccountManipCommand::undo(EditedProject& project) {
  ActivityManager* schedule = scheduleForUndo(project, view_ != nullptr);
  if (schedule == nullptr || !schedule->setRootCostAccount(oldRoot_)) return CommandResult::failed();
  schedule->chargeCostAccounts(before_, [this](std::size_t at, const Activity* activity) {
    if (activity == nullptr) logMissing(before_[at].activity, "Undo");
  });
  // The same test for the old tree, against the count perform noted when it took that tree out.
  if (schedule->getActivitiesTakenIn() != oldRootLeftAt_) schedule->regatherCostAccounts();
  newRootLeftAt_ = schedule->getActivitiesTakenIn();
  return CommandResult::done(undoHints(ProjectViewUpdateHints::DefaultFlags));
}

}  // namespace editing
