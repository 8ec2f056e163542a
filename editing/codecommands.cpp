#include "codecommands.h"

#include "codeassignmentlist.h"

#include <algorithm>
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

// For each code of `wanted`, the listed activities whose value of it (nil for
// none) is not the wanted one, grouped by that value in value order, so that
// nothing hangs on the order of the list. One look-up per activity: a panel
// shows every code, and most of them ask for what the activities hold.
std::vector<schedule::CodeValueHolders> changedHolders(const ActivityManager& schedule, const CodeAssignmentMap& wanted,
                                                       const std::vector<Uuid>& activities) {
  // Per code of `wanted`, in its (uuid) order: (held value, activity).
  std::vector<std::vector<std::pair<Uuid, Uuid>>> changing(wanted.size());
  for (const Uuid& activity : activities) {
    const schedule::HeldCodes held = schedule.codesOf(activity);
    // Both in code uuid order: one merge walk.
    auto next = held.begin();
    std::size_t at = 0;
    for (const auto& [code, value] : wanted) {
      while (next != held.end() && next->code < code) ++next;
      const Uuid before = next != held.end() && next->code == code ? next->value : Uuid{};
      if (before != value) changing[at].emplace_back(before, activity);
      ++at;
    }
  }
  std::vector<schedule::CodeValueHolders> groups;
  std::size_t at = 0;
  for (const auto& [code, value] : wanted) {
    std::vector<std::pair<Uuid, Uuid>>& held = changing[at++];
    std::stable_sort(held.begin(), held.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [before, activity] : held) {
      if (groups.empty() || groups.back().code != code || groups.back().value != before)
        groups.push_back({code, before, {}});
      groups.back().activities.push_back(activity);
    }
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
  saved_ = changedHolders(*schedule, working, activities_);
  // Only the activities that change are written. An activity the schedule
  // lacks holds nothing: asked for a value, it is written, and the write
  // logs it.
  std::vector<Uuid> changing;
  for (auto group = saved_.begin(); group != saved_.end();) {
    const Uuid code = group->code;
    changing.clear();
    for (; group != saved_.end() && group->code == code; ++group) {
      changing.insert(changing.end(), group->activities.begin(), group->activities.end());
    }
    // The nil value unassigns.
    schedule->assignActivityCodeToEach(code, working.at(code), changing);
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
