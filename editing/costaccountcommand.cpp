#include "costaccountcommand.h"

#include "activitymanager.h"

namespace editing {

using schedule::Activity;
using schedule::ActivityManager;

CostAccountManipCommand::CostAccountManipCommand(const ActivityManager& schedule,
                                                 std::shared_ptr<schedule::CostAccount> newRoot,
                                                 std::vector<Activity> changed, CommandMessages* view)
    : ScheduleCommand(CommandClass::CostAccountManip),
      view_(view),
      oldRoot_(schedule.getRootCostAccount()),
      newRoot_(std::move(newRoot)),
      changed_(std::move(changed)) {
  before_.reserve(schedule.getActivityCount());
  for (auto at = schedule.activitiesBegin(); at != schedule.activitiesEnd(); ++at) before_.push_back(**at);
}

CommandResult CostAccountManipCommand::perform(EditedProject& project) {
  ActivityManager* schedule = scheduleForPerform(project, view_ != nullptr);
  if (schedule == nullptr || !schedule->setRootCostAccount(newRoot_)) return CommandResult::failed();
  for (const Activity& activity : changed_) schedule->setActivity(activity, "-1");
  return CommandResult::done(performHints(ProjectViewUpdateHints::DefaultFlags));
}

CommandResult CostAccountManipCommand::undo(EditedProject& project) {
  ActivityManager* schedule = scheduleForUndo(project, view_ != nullptr);
  if (schedule == nullptr || !schedule->setRootCostAccount(oldRoot_)) return CommandResult::failed();
  for (auto at = before_.rbegin(); at != before_.rend(); ++at) schedule->setActivity(*at, "-1");
  return CommandResult::done(undoHints(ProjectViewUpdateHints::DefaultFlags));
}

}  // namespace editing
