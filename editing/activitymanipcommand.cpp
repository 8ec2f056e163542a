/*
 * Carries out and takes back the change of one activity, and tells the views how much to refresh.
 * perform takes out the relationships the new type rules out, stores the new values, brings the
 * retyped relationships in and then changes the calendar, recording on the way what undo needs.
 * undo stores the old values first, then puts back the relationships and the calendar. Both finish
 * in hints, which compares the old and new values to choose the update flags. The activity is
 * found by uuid, since its ID may change, so the new values must carry the same uuid as the old
 * ones.
 */
#include "activitymanipcommand.h"

#include "activechain.h"
#include "columns/activitytypecolumn.h"
#include "columns/calendarcolumn.h"
#include "columns/costaccountcolumn.h"
#include "columns/costcolumns.h"
#include "columns/datecolumns.h"
#include "columns/durationcolumns.h"
#include "columns/identitycolumns.h"
#include "columns/percentcolumns.h"
#include "layout/layout.h"
#include "projectmanager.h"

#include <glog/logging.h>

namespace editing {

using schedule::Activity;
using schedule::ActivityManager;

namespace {

constexpr unsigned kScheduleInputChanged = ProjectViewUpdateHints::Reschedule;
constexpr unsigned kOrderChanged = ProjectViewUpdateHints::ReorganizeAll | ProjectViewUpdateHints::ScrollToSelection;

// A column of a class derived from ColumnClass matches too, so in a chain of these tests the first
// one that fits decides.
template <typename ColumnClass>
bool is(const schedule::Column& column) {
  return dynamic_cast<const ColumnClass*>(&column) != nullptr;
}

}  // namespace

// newValues_ starts as an activity with the ID -1, not as a copy of `activity`, so setNewValues
// has to be called before the command is performed.
ActivityManipCommand::ActivityManipCommand(const Activity& activity, CommandMessages* view)
    : ScheduleCommand(CommandClass::ActivityManip),
      oldValues_(activity),
      newValues_("-1", schedule::BaseUnit::Days),
      view_(view) {}

void ActivityManipCommand::setCalendar(bool useDefault, std::shared_ptr<schedule::Calendar> calendar) {
  useDefaultCalendar_ = useDefault;
  calendar_ = std::move(calendar);
}

CommandResult ActivityManipCommand::perform(EditedProject& project) {
  // A command can be performed again after an undo, so what the previous run collected is dropped
  // first.
  relationships_.clear();
  ActivityManager* schedule = scheduleForPerform(project);
  if (schedule == nullptr) return CommandResult::failed();

  // The relationships the new type does not allow leave while the activity
  // still has its old type, and their new forms come in once it has the new
  // one: the schedule meets each between the types it is valid for. An
  // activity gone from the schedule has none; setActivity then says it is
  // missing.
  if (const Activity* edited = schedule->findActivityByUuid(oldValues_.getUuid())) {
    relationships_.takeOut(*schedule, *edited, newValues_.getType());
  }

  // For a rename, the ID the schedule holds at this moment goes along as the second argument.
  // Renaming A100 to A200 passes the new values with "A100" here, and undo passes the old values
  // with "A200".
  const bool set = sameId() ? schedule->setActivity(newValues_) : schedule->setActivity(newValues_, oldValues_.getId());
  if (!set) {
    if (sameId()) {
      LOG(ERROR) << "Could not set activity in manip command Do: " << newValues_.getId();
    } else {
      LOG(ERROR) << "Could not set activity in manip command Do, old: " << oldValues_.getId()
                 << ", new: " << newValues_.getId();
    }
    // takeOut has already run by now, so a refused change has to cancel it, or the command would
    // fail and still leave relationships missing.
    relationships_.cancel(*schedule);
    return CommandResult::failed();
  }
  relationships_.addRetyped(*schedule);

  const Activity* stored = schedule->findActivityByUuid(newValues_.getUuid());
  // Both are read before the calendar is touched. restoreCalendar looks at the flag first and uses
  // calendarBefore_ only when the activity did not follow the default calendar.
  usedDefaultCalendar_ = schedule->usesDefaultCalendar(stored);
  calendarBefore_ = schedule->getCalendar(stored);
  // The default calendar wins when both it and a calendar were asked for; with neither, the
  // assignment is left alone.
  if (useDefaultCalendar_) {
    schedule->unassignCalendar(stored);
  } else if (calendar_) {
    schedule->assignCalendar(stored, calendar_);
  }
  return CommandResult::done(
      hints(project, sameId() ? getFacts().doReason : std::string("activity manipulation command do")));
}

CommandResult ActivityManipCommand::undo(EditedProject& project) {
  ActivityManager* schedule = scheduleForUndo(project);
  if (schedule == nullptr) return CommandResult::failed();

  // The old values first: the relationships name the old ID, and join the
  // old type, which the activity has again only then.
  const bool set = sameId() ? schedule->setActivity(oldValues_) : schedule->setActivity(oldValues_, newValues_.getId());
  if (!set) {
    LOG(ERROR) << "Could not set activity in manip command Undo: " << newValues_.getId();
    return CommandResult::failed();
  }
  relationships_.putBack(*schedule);
  // Runs even when no calendar change was asked for; it then sets again what perform recorded.
  restoreCalendar(*schedule, oldValues_);
  return CommandResult::done(hints(project, getFacts().undoReason));
}

void ActivityManipCommand::restoreCalendar(ActivityManager& schedule, const Activity& activity) const {
  const Activity* stored = schedule.findActivityByUuid(activity.getUuid());
  if (stored == nullptr) return;
  if (usedDefaultCalendar_) {
    schedule.unassignCalendar(stored);
  } else {
    schedule.assignCalendar(stored, calendarBefore_);
  }
}

bool ActivityManipCommand::activityChangedForSchedule(const Activity& before, const Activity& after) {
  if (before.getCurrentStart() != after.getCurrentStart()) return true;
  if (before.getCurrentFinish() != after.getCurrentFinish()) return true;
  if (!(before.getOriginalDuration() == after.getOriginalDuration())) return true;
  if (!(before.getRemainingDuration() == after.getRemainingDuration())) return true;
  if (!(before.getDurationAtCompletion() == after.getDurationAtCompletion())) return true;
  if (before.getConstraintType() != after.getConstraintType()) return true;
  // The kinds are equal by this point, so testing one of them is enough. The date counts only for
  // a kind that uses one: two activities whose kind takes no date compare as unchanged even if
  // their stored dates differ.
  return schedule::isDatedConstraint(before.getConstraintType()) &&
         before.getConstraintDate() != after.getConstraintDate();
}

bool ActivityManipCommand::activityChangedForLayout(const schedule::ProjectManager& project) const {
  if (!sameId() || oldValues_.getType() != newValues_.getType()) return true;
  // relationships_ is filled by perform, so this part of the answer holds only once the command
  // has run.
  if (!relationships_.empty()) return true;
  const schedule::Layout* layout = activeLayoutOrNull(project);
  return layout != nullptr && sortedByChangedField(*layout, project);
}

// Walks the layout's sort columns and stops at the first whose field differs between the old and
// new values. With a sort by ID and then original duration, a change from 5 to 8 days passes the
// ID entry and answers true at the second, while a new description alone answers false. A column
// class without a branch here counts as unchanged, so a new sortable column needs its own.
bool ActivityManipCommand::sortedByChangedField(const schedule::Layout& layout,
                                                const schedule::ProjectManager& project) const {
  const Activity& a = oldValues_;
  const Activity& b = newValues_;
  for (const schedule::SortColumn& entry : layout.getSortColumns()) {
    if (!entry.column) continue;
    const schedule::Column& column = *entry.column;
    bool changed = false;
    if (is<schedule::IdColumn>(column)) {
      changed = a.getId() != b.getId();
    } else if (is<schedule::DescriptionColumn>(column)) {
      changed = a.getDescription() != b.getDescription();
    } else if (is<schedule::OriginalDurationColumn>(column)) {
      changed = !(a.getOriginalDuration() == b.getOriginalDuration());
    } else if (is<schedule::CurrentStartColumn>(column)) {
      changed = a.getCurrentStart() != b.getCurrentStart();
    } else if (is<schedule::CurrentFinishColumn>(column)) {
      changed = a.getCurrentFinish() != b.getCurrentFinish();
    } else if (is<schedule::ActualStartColumn>(column)) {
      changed = a.getActualStart() != b.getActualStart();
    } else if (is<schedule::ActualFinishColumn>(column)) {
      changed = a.getActualFinish() != b.getActualFinish();
    } else if (is<schedule::RemainingDurationColumn>(column)) {
      changed = !(a.getRemainingDuration() == b.getRemainingDuration());
    } else if (is<schedule::ActivityTypeColumn>(column)) {
      changed = a.getType() != b.getType();
    } else if (is<schedule::ConstraintTypeColumn>(column)) {
      changed = a.getConstraintType() != b.getConstraintType();
    } else if (is<schedule::ConstraintDateColumn>(column)) {
      changed = a.getConstraintDate() != b.getConstraintDate();
    } else if (is<schedule::AtCompletionPercentCompleteColumn>(column)) {
      changed = a.getAtCompletionPercentComplete() != b.getAtCompletionPercentComplete();
    } else if (is<schedule::CostAccountColumn>(column)) {
      changed = a.getCostAccount() != b.getCostAccount();
    } else if (is<schedule::BudgetedCostColumn>(column)) {
      changed = a.getTotalCost() != b.getTotalCost();
    } else if (is<schedule::CostToDateColumn>(column)) {
      // The cost to date depends on the project's calculation setting, so both sides are computed
      // with the same one.
      changed = a.getCostToDate(project.costToDateCalculation) != b.getCostToDate(project.costToDateCalculation);
    } else if (is<schedule::CalendarColumn>(column)) {
      changed = !useDefaultCalendar_ && calendar_ != nullptr;
    }
    if (changed) return true;
  }
  return false;
}

// Serves perform and undo alike, as the comparisons give the same answer in either direction. The
// flags add up: a new description under a layout sorted by description brings the reordering flags
// but no reschedule, while a changed start brings the reschedule and, if the layout sorts by it,
// the reordering as well.
ProjectViewUpdateHints ActivityManipCommand::hints(const EditedProject& project, std::string reason) const {
  unsigned flags = ProjectViewUpdateHints::DefaultFlags;
  if (activityChangedForSchedule(oldValues_, newValues_)) flags |= kScheduleInputChanged;
  if (activityChangedForLayout(project.getProjectManager())) flags |= kOrderChanged;
  return {flags, std::move(reason)};
}

}  // namespace editing
