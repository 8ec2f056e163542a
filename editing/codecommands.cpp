#include "codecommands.h"

#include "codeassignmentlist.h"

#include <algorithm>
#include <iterator>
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

namespace {

// The listed activities grouped by the value each holds of `code` (nil for
// none), in value order so that nothing hangs on the order of the list.
std::vector<schedule::CodeValueHolders> holdersOf(const ActivityManager& schedule, const Uuid& code,
                                                  const std::vector<Uuid>& activities) {
  std::vector<std::pair<Uuid, Uuid>> held;  // (value, activity)
  held.reserve(activities.size());
  for (const Uuid& activity : activities) {
    const Uuid* value = schedule::heldValueOf(schedule.codesOf(activity), code);
    held.emplace_back(value ? *value : Uuid{}, activity);
  }
  std::stable_sort(held.begin(), held.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<schedule::CodeValueHolders> groups;
  for (const auto& [value, activity] : held) {
    if (groups.empty() || groups.back().value != value) groups.push_back({code, value, {}});
    groups.back().activities.push_back(activity);
  }
  return groups;
}

}  // namespace

CommandResult MultiActivityCodeAssignCommand::perform(EditedProject& project) {
  saved_.clear();
  created_.clear();
  ActivityManager* schedule = scheduleForPerform(project);
  if (schedule == nullptr) return CommandResult::failed();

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
  for (const auto& [code, value] : working) {
    std::vector<schedule::CodeValueHolders> before = holdersOf(*schedule, code, activities_);
    saved_.insert(saved_.end(), std::make_move_iterator(before.begin()), std::make_move_iterator(before.end()));
    // The nil value unassigns.
    schedule->assignActivityCodeToEach(code, value, activities_);
  }
  return CommandResult::done(performHints(ProjectViewUpdateHints::ReorganizedAllToSelectionAndChart));
}

CommandResult MultiActivityCodeAssignCommand::undo(EditedProject& project) {
  ActivityManager* schedule = scheduleForUndo(project);
  if (schedule == nullptr) return CommandResult::failed();
  for (const schedule::CodeValueHolders& group : saved_) {
    schedule->assignActivityCodeToEach(group.code, group.value, group.activities);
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
