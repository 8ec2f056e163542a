#include "schedulecommand.h"

#include "activechain.h"

#include <glog/logging.h>

namespace editing {

ScheduleCommand::ScheduleCommand(CommandClass commandClass)
    : ScheduleCommand(commandClass, commandFacts(commandClass).label) {}

ScheduleCommand::ScheduleCommand(CommandClass commandClass, std::string label)
    : Command(std::move(label)), facts_(commandFacts(commandClass)) {}

schedule::ActivityManager* ScheduleCommand::scheduleToChange(EditedProject& project) {
  schedule::Storepoint* active = activeStorepointOrNull(project.getProjectManager());
  if (active == nullptr || active->activityManager == nullptr) {
    LOG(ERROR) << facts_.className << " refused: the project has no active storepoint";
    return nullptr;
  }
  if (!storepoint_) storepoint_ = active->uuid;
  if (*storepoint_ != active->uuid) {
    LOG(ERROR) << facts_.className << " refused: the active storepoint is not the one it changed";
    return nullptr;
  }
  return active->activityManager.get();
}

schedule::ActivityManager* ScheduleCommand::scheduleForPerform(EditedProject& project, bool ready) {
  return checkedSchedule(project, ready, facts_.doFailure);
}

schedule::ActivityManager* ScheduleCommand::scheduleForUndo(EditedProject& project, bool ready) {
  return checkedSchedule(project, ready, facts_.undoFailure);
}

schedule::ActivityManager* ScheduleCommand::checkedSchedule(EditedProject& project, bool ready, const char* refusal) {
  if (!valid_ || !ready) {
    if (facts_.failureClearsFlag) valid_ = false;
    if (refusal != nullptr) LOG(ERROR) << refusal;
    return nullptr;
  }
  return scheduleToChange(project);
}

CommandResult ScheduleCommand::refusePerform() const {
  if (facts_.doFailure != nullptr) LOG(ERROR) << facts_.doFailure;
  return CommandResult::failed();
}

CommandResult ScheduleCommand::refuseUndo() const {
  if (facts_.undoFailure != nullptr) LOG(ERROR) << facts_.undoFailure;
  return CommandResult::failed();
}

}  // namespace editing
