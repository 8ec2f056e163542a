#include "codecommands.h"

#include <utility>
#include <vector>

namespace editing {

using schedule::ActivityCode;
using schedule::ActivityManager;
using schedule::CodeAssignmentMap;
using schedule::Uuid;

// ---- MultiActivityCodeAssignCommand ----

MultiActivityCodeAssignCommand::MultiActivityCodeAssignCommand(std::vector<Uuid> activities,
                                                               CodeAssignmentMap assignments,
                                                               std::vector<std::pair<Uuid, std::string>> valuesToCreate)
    : ScheduleCommand(CommandClass::MultiActivityCodeAssign),
      activities_(std::move(activities)),
      assignments_(std::move(assignments)),
      valuesToCreate_(std::move(valuesToCreate)) {}

CommandResult MultiActivityCodeAssignCommand::perform(EditedProject& project) {
  saved_.clear();
  created_.clear();
  ActivityManager* schedule = scheduleForPerform(project);
  if (schedule == nullptr) return CommandResult::failed();

  saved_.reserve(activities_.size());
  for (const Uuid& activity : activities_) saved_.emplace_back(activity, schedule->getCodeAssignments(activity));
  CodeAssignmentMap working = assignments_;
  for (const auto& [code, name] : valuesToCreate_) {
    // A value the code holds already is the planner's choice, not ours to
    // delete on undo: undo would strip it from every activity.
    const ActivityCode* target = schedule->getActivityCode(code);
    if (target == nullptr) continue;
    if (const ActivityCode::Value* present = target->findValueByName(name)) {
      working[code] = present->uuid;
      continue;
    }
    if (const std::optional<Uuid> added = schedule->findOrAddCodeValue(code, name)) {
      working[code] = *added;
      if (schedule->getActivityCode(code)->hasValue(*added)) created_.emplace_back(code, *added);
    }
  }
  for (const Uuid& activity : activities_) schedule->assignActivityCodes(activity, working);
  return CommandResult::done(performHints(ProjectViewUpdateHints::ReorganizedAllToSelectionAndChart));
}

CommandResult MultiActivityCodeAssignCommand::undo(EditedProject& project) {
  ActivityManager* schedule = scheduleForUndo(project);
  if (schedule == nullptr) return CommandResult::failed();
  for (const auto& [activity, values] : saved_) {
    schedule->unassignAllActivityCodes(activity);
    schedule->assignActivityCodes(activity, values);
  }
  for (const auto& [code, value] : created_) schedule->deleteActivityCodeValue(code, value);
  return CommandResult::done(undoHints(ProjectViewUpdateHints::ReorganizedAllToSelectionAndChart));
}

// ---- ActivityCodesManipCommand ----

ActivityCodesManipCommand::ActivityCodesManipCommand(std::vector<ActivityCode> library, EditPanes* view)
    : ScheduleCommand(CommandClass::ActivityCodesManip), new_(std::move(library)), view_(view) {}

void ActivityCodesManipCommand::refreshPanes() const {
  if (view_ == nullptr) return;
  view_->refreshEditPanes(true);
  view_->fitDockPanes();
}

CommandResult ActivityCodesManipCommand::perform(EditedProject& project) {
  dropped_ = {};
  ActivityManager* schedule = scheduleForPerform(project);
  if (schedule == nullptr) return CommandResult::failed();

  old_ = schedule->getActivityCodes();
  dropped_ = schedule->setActivityCodes(new_);
  refreshPanes();
  return CommandResult::done(performHints(ProjectViewUpdateHints::ReorganizedAll));
}

CommandResult ActivityCodesManipCommand::undo(EditedProject& project) {
  ActivityManager* schedule = scheduleForUndo(project);
  if (schedule == nullptr) return CommandResult::failed();
  schedule->setActivityCodes(old_);
  schedule->assignCodeValueHolders(dropped_);
  // The next perform finds them anew: an undone command keeps only its libraries.
  dropped_ = {};
  refreshPanes();
  return CommandResult::done(undoHints(ProjectViewUpdateHints::ReorganizedAll));
}

}  // namespace editing
