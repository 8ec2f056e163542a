/*
 * Hands a command the active storepoint's schedule or the active layout, once the command has
 * passed its own check. The first successful fetch records the target's uuid, and later fetches,
 * for perform and undo alike, must find that same target active. A refusal answers null, which the
 * calling command has to turn into a failed result.
 */
#include "schedulecommand.h"

#include "activechain.h"
#include "layout/layout.h"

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
  // Binds the command on its first fetch; a later perform or undo then cannot change another
  // storepoint's schedule.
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
  // The check runs first, so a refused command is not bound to a storepoint.
  return passesCheck(ready, refusal) ? scheduleToChange(project) : nullptr;
}

bool ScheduleCommand::passesCheck(bool ready, const char* refusal) {
  if (valid_ && ready) return true;
  // For such commands one failure is lasting: while valid_ is false, later calls are refused even
  // when ready is true.
  if (facts_.failureClearsFlag) valid_ = false;
  if (refusal != nullptr) LOG(ERROR) << refusal;
  return false;
}

schedule::Layout* ScheduleCommand::layoutToChange(EditedProject& project) {
  schedule::Layout* active = activeLayoutOrNull(project.getProjectManager());
  if (active == nullptr) {
    LOG(ERROR) << facts_.className << " refused: the project has no active layout";
    return nullptr;
  }
  // Bound separately from storepoint_, so the layout methods do not check the storepoint.
  if (!layout_) layout_ = active->getUuid();
  if (*layout_ != active->getUuid()) {
    LOG(ERROR) << facts_.className << " refused: the active layout is not the one it changed";
    return nullptr;
  }
  return active;
}

schedule::Layout* ScheduleCommand::layoutForPerform(EditedProject& project, bool ready) {
  return passesCheck(ready, facts_.doFailure) ? layoutToChange(project) : nullptr;
}

schedule::Layout* ScheduleCommand::layoutForUndo(EditedProject& project, bool ready) {
  return passesCheck(ready, facts_.undoFailure) ? layoutToChange(project) : nullptr;
}

// For failures found after the fetch. It logs the same message as a failed check but leaves valid_
// alone.
CommandResult ScheduleCommand::refusePerform() const {
  if (facts_.doFailure != nullptr) LOG(ERROR) << facts_.doFailure;
  return CommandResult::failed();
}

CommandResult ScheduleCommand::refuseUndo() const {
  if (facts_.undoFailure != nullptr) LOG(ERROR) << facts_.undoFailure;
  return CommandResult::failed();
}

}  // namespace editing
