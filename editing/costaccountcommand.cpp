#include "costaccountcommand.h"

#include "activitymanager.h"

#include <glog/logging.h>

namespace editing {

using schedule::Activity;
using schedule::ActivityManager;

namespace {

void logMissing(const schedule::Uuid& activity, const char* step) {
  LOG(ERROR) << "Activity " << schedule::uuidToString(activity) << " not found in cost account manipulation command "
             << step;
}

}  // namespace

CostAccountManipCommand::CostAccountManipCommand(const ActivityManager& schedule,
                                                 std::shared_ptr<schedule::CostAccount> newRoot,
                                                 const std::vector<Activity>& changed, CommandMessages* view)
    : ScheduleCommand(CommandClass::CostAccountManip),
      view_(view),
      oldRoot_(schedule.getRootCostAccount()),
      newRoot_(std::move(newRoot)) {
  changed_.reserve(changed.size());
  for (const Activity& activity : changed) changed_.push_back({activity.getUuid(), activity.getCostAccount()});
}

CommandResult CostAccountManipCommand::perform(EditedProject& project) {
  ActivityManager* schedule = scheduleForPerform(project, view_ != nullptr);
  if (schedule == nullptr || !schedule->setRootCostAccount(newRoot_)) return CommandResult::failed();
  before_.clear();
  before_.reserve(changed_.size());
  for (const Charge& change : changed_) {
    Activity* activity = schedule->findActivityByUuid(change.activity);
    if (activity == nullptr) {
      logMissing(change.activity, "Do");
      continue;
    }
    before_.push_back({change.activity, activity->getCostAccount()});
    // The schedule moves the activity between the accounts' views.
    schedule->setCostAccountOf(*activity, change.account);
  }
  return CommandResult::done(performHints(ProjectViewUpdateHints::DefaultFlags));
}

CommandResult CostAccountManipCommand::undo(EditedProject& project) {
  ActivityManager* schedule = scheduleForUndo(project, view_ != nullptr);
  if (schedule == nullptr || !schedule->setRootCostAccount(oldRoot_)) return CommandResult::failed();
  // From the last to the first: an activity changed twice ends with the
  // account it had before the first change.
  for (auto at = before_.rbegin(); at != before_.rend(); ++at) {
    if (Activity* activity = schedule->findActivityByUuid(at->activity)) {
      schedule->setCostAccountOf(*activity, at->account);
    } else {
      logMissing(at->activity, "Undo");
    }
  }
  return CommandResult::done(undoHints(ProjectViewUpdateHints::DefaultFlags));
}

}  // namespace editing
