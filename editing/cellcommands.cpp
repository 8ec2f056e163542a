/*
 * Carries out two undoable table edits that write one column across the selected activities. Both
 * constructors store activity ids rather than pointers; both performs look the ids up again, skip
 * the missing ones and pass the rest through writeActivity, where a copy is edited, the old state
 * saved and the copy stored. CellUndoData holds that old state between perform and undo, and its
 * restore puts back codes, calendars or whole activities depending on the kind of column. Within
 * one write, save must come before write, because write files retyped relationships under the
 * activity saved last.
 */
#include "cellcommands.h"

#include "activechain.h"
#include "columns/activitycodecolumn.h"
#include "columns/activitytypecolumn.h"
#include "columns/calendarcolumn.h"

#include <glog/logging.h>

namespace editing {

using schedule::Activity;
using schedule::ActivityManager;
using schedule::Column;

namespace {

template <typename ColumnClass>
bool is(const Column& column) {
  // The pointer form of dynamic_cast gives null for another class instead of throwing, and classes
  // derived from ColumnClass match too.
  return dynamic_cast<const ColumnClass*>(&column) != nullptr;
}

schedule::ColumnContext contextOf(EditedProject& project) {
  schedule::ProjectManager& manager = project.getProjectManager();
  return {activeStorepointOrNull(manager), activeLayoutOrNull(manager), {}};
}

// A null column gives an empty name, so a fill without a focused column is titled "Fill Cell ()".
std::string columnName(const std::shared_ptr<Column>& column) { return column ? column->name() : ""; }

// The write of one activity: `write` changes the copy, which then replaces
// the stored activity.
template <typename Write>
void writeActivity(ActivityManager& schedule, const Activity& stored, const Column& column, CellUndoData& saved,
                   Write write) {
  Activity copy(stored);
  // Saved before the copy is stored, since `stored` is the schedule's own activity and setActivity
  // may overwrite it.
  saved.save(schedule, stored, column);
  write(copy);
  saved.write(schedule, stored, copy, column);
}

}  // namespace

bool takesCellWrites(const Column* column) {
  // Identity wins over Editable: a column with both flags is refused.
  return column != nullptr && (column->getFlags() & Column::Editable) != 0 &&
         (column->getFlags() & Column::Identity) == 0;
}

// ---- Undo data ----

void CellUndoData::clear() {
  activities_.clear();
  retypings_.clear();
  codes_.clear();
  calendars_.clear();
}

void CellUndoData::save(const ActivityManager& schedule, const Activity& target, const Column& column) {
  activities_.push_back(target);
  // An activity on the default calendar gets no entry, and restore takes the missing entry as the
  // sign to unassign.
  if (!schedule.usesDefaultCalendar(&target)) calendars_[target.getId()] = schedule.getCalendar(&target);
  if (is<schedule::ActivityCodeColumn>(column))
    codes_[target.getUuid()] = schedule.getCodeAssignments(target.getUuid());
}

void CellUndoData::write(ActivityManager& schedule, const Activity& stored, const Activity& edited,
                         const Column& column) {
  if (!is<schedule::ActivityTypeColumn>(column)) {
    schedule.setActivity(edited);
    return;
  }
  TypeChangeRelationships relationships;
  // The forbidden relationships leave while the activity still has its old type, and are added
  // retyped once the new type is stored. If setActivity refuses, the removal is cancelled and
  // nothing goes into retypings_.
  relationships.takeOut(schedule, stored, edited.getType());
  if (!schedule.setActivity(edited)) {
    relationships.cancel(schedule);
    return;
  }
  relationships.addRetyped(schedule);
  // The place is that of the activity save() has just appended: with three saved it is 2. Writes
  // that affected no relationship are left out, so the places rise but may have gaps.
  if (!relationships.empty()) retypings_.emplace_back(activities_.size() - 1, std::move(relationships));
}

void CellUndoData::restore(ActivityManager& schedule, const Column& column) {
  if (is<schedule::ActivityCodeColumn>(column)) {
    for (const auto& [activity, values] : codes_) {
      // Cleared first so that a code the write added does not outlast the undo; an activity saved
      // without assignments ends with none.
      schedule.unassignAllActivityCodes(activity);
      schedule.assignActivityCodes(activity, values);
    }
  } else if (is<schedule::CalendarColumn>(column)) {
    for (const Activity& saved : activities_) {
      // The saved copy is not the schedule's activity, so the live one is found by id; one deleted
      // meanwhile is skipped.
      const Activity* live = schedule.findActivityById(saved.getId());
      if (live == nullptr) continue;
      const auto own = calendars_.find(saved.getId());
      if (own != calendars_.end()) {
        schedule.assignCalendar(live, own->second);
      } else {
        schedule.unassignCalendar(live);
      }
    }
  } else {
    // Last first, each with its old type before its old relationships: an
    // activity then meets the network as it was when it was written, which
    // may hold what an earlier write retyped.
    auto retyping = retypings_.rbegin();
    for (std::size_t at = activities_.size(); at-- > 0;) {
      schedule.setActivity(activities_[at]);
      // The places in retypings_ rise, so one backward walk keeps step: with entries at 0 and 2 of
      // three activities, place 2 matches first, place 1 matches nothing and place 0 takes the
      // other.
      if (retyping != retypings_.rend() && retyping->first == at) (retyping++)->second.putBack(schedule);
    }
  }
  activities_.clear();
  retypings_.clear();
}

// ---- Fill Cell ----

FillCellCommand::FillCellCommand(const ActivitySelection& selection, CommandMessages* view)
    : ScheduleCommand(CommandClass::FillCell,
                      std::string("Fill Cell (") + columnName(selection.getFocusedColumn()) + ")"),
      column_(selection.getFocusedColumn()),
      view_(view) {
  if (const Activity* focused = selection.getFocusedActivity()) sourceId_ = focused->getId();
  for (const Activity* activity : selection.getActivities()) {
    // The source is no target, so perform does not write over the activity it copies from. Without
    // a focused activity sourceId_ is still "-1".
    if (activity->getId() != sourceId_) targetIds_.push_back(activity->getId());
  }
}

CommandResult FillCellCommand::perform(EditedProject& project) {
  // Emptied before the early returns, so a perform that fails leaves no older activities behind
  // for undo to restore.
  saved_.clear();
  if (!takesCellWrites(column_.get())) return CommandResult::failed();
  ActivityManager* schedule = scheduleForPerform(project, view_ != nullptr);
  if (schedule == nullptr) return CommandResult::failed();
  const Activity* source = schedule->findActivityById(sourceId_);
  if (source == nullptr) return refusePerform();

  const schedule::ColumnContext context = contextOf(project);
  saved_.reserve(targetIds_.size());
  for (const std::string& id : targetIds_) {
    Activity* target = schedule->findActivityById(id);
    if (target == nullptr) continue;
    writeActivity(*schedule, *target, *column_, saved_,
                  [&](Activity& copy) { column_->copyValue(*source, copy, context); });
  }
  return CommandResult::done(performHints(ProjectViewUpdateHints::RescheduledAll));
}

CommandResult FillCellCommand::undo(EditedProject& project) {
  ActivityManager* schedule = scheduleForUndo(project, view_ != nullptr);
  if (schedule == nullptr) return CommandResult::failed();
  // Without a column perform fails before it saves anything, so there is nothing to restore.
  if (column_) saved_.restore(*schedule, *column_);
  return CommandResult::done(undoHints(ProjectViewUpdateHints::RescheduledAll));
}

// ---- Copy Cells To ----

CopyCellsToCommand::CopyCellsToCommand(std::shared_ptr<Column> target, const ActivitySelection& selection,
                                       CommandMessages* view)
    : ScheduleCommand(CommandClass::CopyCellsTo,
                      std::string("Copy ") + columnName(selection.getFocusedColumn()) + " to " + columnName(target)),
      source_(selection.getFocusedColumn()),
      target_(std::move(target)) {
  for (const Activity* activity : selection.getActivities()) activityIds_.push_back(activity->getId());
  // Tests the members, because the parameter `target` has been moved from by now. The title could
  // still read it, as the base class is initialised before target_.
  if (view == nullptr || !canCopy(source_, target_)) invalidate();
}

bool CopyCellsToCommand::canCopy(const std::shared_ptr<Column>& source, const std::shared_ptr<Column>& target) {
  // The null tests come first, so isSameValueType is reached with two real columns.
  return source != nullptr && takesCellWrites(target.get()) && source->isSameValueType(target);
}

CommandResult CopyCellsToCommand::perform(EditedProject& project) {
  ActivityManager* schedule = scheduleForPerform(project);
  if (schedule == nullptr) return CommandResult::failed();
  saved_.clear();
  saved_.reserve(activityIds_.size());
  const schedule::ColumnContext context = contextOf(project);
  for (const std::string& id : activityIds_) {
    Activity* activity = schedule->findActivityById(id);
    if (activity == nullptr) continue;
    // The value is read from the copy being edited, so each activity supplies its own, and the
    // stored activity stays as it was until the copy replaces it.
    writeActivity(*schedule, *activity, *target_, saved_,
                  [&](Activity& copy) { source_->copyValueTo(copy, context, target_); });
  }
  return CommandResult::done(performHints(ProjectViewUpdateHints::RescheduledAll));
}

CommandResult CopyCellsToCommand::undo(EditedProject& project) {
  ActivityManager* schedule = scheduleForUndo(project);
  if (schedule == nullptr) return CommandResult::failed();
  saved_.restore(*schedule, *target_);
  return CommandResult::done(undoHints(ProjectViewUpdateHints::RescheduledAll));
}

}  // namespace editing
