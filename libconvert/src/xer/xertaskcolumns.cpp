/*
 * Defines the column lists of the exported activity, relationship and assignment tables, with the
 * functions that turn a row's slots into P6's field texts. One catalogue, built on first use, owns
 * most of the definitions; the lists hold pointers, so activity and assignment tables share the
 * same date columns. When a table is written, each column's function is called with the row and
 * reads its activity, calendar or relationship. Values that do not apply become empty cells, which
 * for dates mostly depends on whether the activity has started or finished. Finish points are
 * dated by their last instant instead of a start.
 */
#include "xer/xertaskcolumns.h"

#include "activity.h"
#include "calendar.h"
#include "xer/xercolumnforms.h"
#include "xer/xervalues.h"
#include "xer_export/xerexportoptions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <type_traits>
#include <utility>

namespace prj_convert::xer {

namespace {

using schedule::Activity;
using schedule::ConstraintType;
using schedule::Instant;

// Where this holds, the start columns take getCurrentLast or getLateLast in place of a start, so
// each start function below has to ask it.
bool isFinishPoint(const Activity& activity) { return Activity::isFinishPoint(activity.getType()); }

// The start of the remaining work that ends at `finish`, on the row's calendar.
Instant backDatedStart(const Row& row, const Activity& activity, const Instant& finish) {
  schedule::Calendar* calendar = row.getCalendar().get();
  // Without a calendar there is no working time to count, so the finish itself stands in for the
  // start.
  if (calendar == nullptr) return finish;
  // Counts backwards by adding a negative span: 16 hours of remaining work are added as -16 hours
  // of working time, which skips the calendar's non-working time.
  return calendar->addWorkingTime(finish, schedule::negated(activity.getRemainingDuration()));
}

// A value of the row's activity; empty without one. A value that appends
// its text writes it without a text of its own per cell.
template <typename Value>
Column activityColumn(std::string name, Value value) {
  // The signature of the value picks the branch at compile time: one that takes a string to append
  // to becomes an AppendFunction, another has to return its text. A plain if would not do, since
  // both calls would have to compile for each value.
  if constexpr (std::is_invocable_v<const Value&, const Row&, const Activity&, std::string&>) {
    return Column(std::move(name), Column::AppendFunction([value](const Row& row, std::string& text) {
                    if (row.getActivity() != nullptr) value(row, *row.getActivity(), text);
                  }),
                  kind::Activity);
  } else {
    return Column(
        std::move(name),
        [value](const Row& row) {
          return row.getActivity() != nullptr ? value(row, *row.getActivity()) : std::string();
        },
        kind::Activity);
  }
}

// Depends on isStarted alone, so a finished activity that counts as started keeps its actual start
// while its early and remaining dates go empty.
void actualStart(const Row&, const Activity& a, std::string& text) {
  if (!a.isStarted()) return;
  if (isFinishPoint(a))
    appendXerFinishDate(text, a.getCurrentLast());
  else
    appendXerStartDate(text, a.getCurrentStart());
}

void actualEnd(const Row&, const Activity& a, std::string& text) {
  if (a.isFinished()) appendXerFinishDate(text, a.getCurrentLast());
}

// Uses the start form even for the last instant of a finish point; remainingLateStart reads the
// same instants but switches to the finish form there.
void lateStart(const Row&, const Activity& a, std::string& text) {
  if (a.isFinished()) return;
  const Instant late = isFinishPoint(a) ? a.getLateLast() : a.getLateStart();
  if (!late.is_not_a_date_time()) appendXerStartDate(text, late);
}

void lateEnd(const Row&, const Activity& a, std::string& text) {
  if (a.isFinished() || a.getLateLast().is_not_a_date_time()) return;
  appendXerFinishDate(text, a.getLateLast());
}

// Worked back from the current finish by the remaining duration, not read from the activity. For
// work in progress this is where the rest begins, while targetStart gives the current start.
void earlyStart(const Row& row, const Activity& a, std::string& text) {
  if (a.isFinished()) return;
  if (isFinishPoint(a))
    appendXerFinishDate(text, a.getCurrentLast());
  else
    appendXerStartDate(text, backDatedStart(row, a, a.getCurrentFinish()));
}

// The counterpart of actualEnd: both write getCurrentLast, one for finished and the other for
// unfinished activities, so act_end_date and early_end_date are never both filled.
void currentEnd(const Row&, const Activity& a, std::string& text) {
  if (!a.isFinished()) appendXerFinishDate(text, a.getCurrentLast());
}

void targetStart(const Row&, const Activity& a, std::string& text) {
  if (a.isFinished()) return;
  if (isFinishPoint(a))
    appendXerFinishDate(text, a.getCurrentLast());
  else
    appendXerStartDate(text, a.getCurrentStart());
}

// Written for finished activities too; an activity without a current start
// has no planned end.
void targetEnd(const Row& row, const Activity& a, std::string& text) {
  schedule::Calendar* calendar = row.getCalendar().get();
  if (calendar == nullptr || a.getCurrentStart().is_special()) return;
  // Measured with the original duration from the current start, so progress that changes just the
  // remaining duration does not move the planned end.
  appendXerFinishDate(text, calendar->getLastFromStart(a.getCurrentStart(), a.getOriginalDuration()));
}

// Like earlyStart, but worked back from the early finish. Finish points are handled before the
// early finish is tested, since their date does not need one.
void remainingStart(const Row& row, const Activity& a, std::string& text) {
  if (a.isFinished()) return;
  if (isFinishPoint(a)) {
    appendXerFinishDate(text, a.getCurrentLast());
    return;
  }
  if (a.getEarlyFinish().is_not_a_date_time()) return;
  appendXerStartDate(text, backDatedStart(row, a, a.getEarlyFinish()));
}

// Tests getEarlyFinish although it writes getEarlyLast; this is the same guard as in
// remainingStart, so an activity that is no finish point and has no early finish leaves both cells
// empty.
void remainingEnd(const Row&, const Activity& a, std::string& text) {
  if (a.isFinished() || a.getEarlyFinish().is_not_a_date_time()) return;
  appendXerFinishDate(text, a.getEarlyLast());
}

// Guarded by is_special, where lateStart tests is_not_a_date_time; the two columns need not be
// empty for the same rows.
void remainingLateStart(const Row&, const Activity& a, std::string& text) {
  if (a.isFinished()) return;
  const Instant late = isFinishPoint(a) ? a.getLateLast() : a.getLateStart();
  if (late.is_special()) return;
  if (isFinishPoint(a))
    appendXerFinishDate(text, late);
  else
    appendXerStartDate(text, late);
}

void remainingLateEnd(const Row&, const Activity& a, std::string& text) {
  if (a.isFinished() || a.getLateLast().is_special()) return;
  appendXerFinishDate(text, a.getLateLast());
}

// Finished activities and hammocks get an empty cell, which is not the same as zero: a float of
// zero on another activity still goes through xerHoursOfSpan.
std::string floatHours(const Row& row, const Activity& a, const schedule::BaseSpan& span) {
  if (a.isFinished() || a.getType() == Activity::Hammock) return {};
  return xerHoursOfSpan(row, span);
}

// A type without a case of its own, including one added to Activity later, is exported as an
// ordinary task.
std::string taskType(const Activity& a) {
  switch (a.getType()) {
    case Activity::StartMilestone:
      return "TT_Mile";
    case Activity::FinishMilestone:
      return "TT_FinMile";
    case Activity::Hammock:
      return "TT_LOE";
    default:
      return "TT_Task";
  }
}

std::string statusCode(const Activity& a) {
  // Finished is asked first; a finished activity that also counts as started would otherwise be
  // written as active.
  if (a.isFinished()) return "TK_Complete";
  return a.isStarted() ? "TK_Active" : "TK_NotStart";
}

// The side the constraint acts on chooses the date form. AsLateAsPossible falls to the default, so
// it gets its code in cstr_type with an empty cstr_date.
std::string constraintDate(const Activity& a) {
  switch (a.getConstraintType()) {
    case ConstraintType::FinishNoEarlier:
    case ConstraintType::FinishNoLater:
    case ConstraintType::MustFinishOn:
      return formatXerFinishDate(a.getConstraintDate());
    case ConstraintType::MustStartOn:
    case ConstraintType::StartNoEarlier:
    case ConstraintType::StartNoLater:
      return formatXerDate(a.getConstraintDate(), true);
    default:
      return {};
  }
}

// Keep the cases in step with constraintDate: the six dated types appear in both. FinishNoEarlier,
// for example, gives CS_MEOA here and a finish date there.
std::string constraintType(const Activity& a) {
  switch (a.getConstraintType()) {
    case ConstraintType::AsLateAsPossible:
      return "CS_ALAP";
    case ConstraintType::FinishNoEarlier:
      return "CS_MEOA";
    case ConstraintType::FinishNoLater:
      return "CS_MEOB";
    case ConstraintType::MustStartOn:
      return "CS_MANDSTART";
    case ConstraintType::MustFinishOn:
      return "CS_MANDFIN";
    case ConstraintType::StartNoEarlier:
      return "CS_MSOA";
    case ConstraintType::StartNoLater:
      return "CS_MSOB";
    default:
      return {};
  }
}

// Finish-to-start has no case and shares the default with unknown values.
std::string relationshipType(std::int32_t type) {
  switch (type) {
    case schedule::Relationship::SS:
      return "PR_SS";
    case schedule::Relationship::SF:
      return "PR_SF";
    case schedule::Relationship::FF:
      return "PR_FF";
    default:
      return "PR_FS";
  }
}

// A relationship row names two activities, so the identifier is asked of the allocator by activity
// and not taken from a slot of the row.
std::string taskIdOf(const Row& row, const Activity* activity) {
  return xerWholeNumber(row.getAllocator().getTaskId(activity));
}

// The lists point at members and at elements of `own`, so a copy of the catalogue would still
// point into the original; it is meant to live in one place, the static in catalogue().
struct TaskCatalogue {
  Column taskId = identifierColumn("task_id", kind::Activity);
  Columns task;
  Columns taskWithResource;
  Columns relationship;
  Columns assignmentDates;
  // A deque, because push_back leaves references to its elements valid; a vector would move them
  // as it grows and leave the lists with dangling pointers.
  std::deque<Column> own;

  const Column& make(Column column) {
    own.push_back(std::move(column));
    return own.back();
  }

  TaskCatalogue() {
    // Made ahead of the lists because task and assignmentDates both refer to these six date
    // columns.
    const Column& actStart = make(activityColumn("act_start_date", actualStart));
    const Column& actEnd = make(activityColumn("act_end_date", actualEnd));
    const Column& restart = make(activityColumn("restart_date", remainingStart));
    const Column& reend = make(activityColumn("reend_date", remainingEnd));
    const Column& targetStartDate = make(activityColumn("target_start_date", targetStart));
    const Column& targetEndDate = make(activityColumn("target_end_date", targetEnd));
    const Column& zero = make(fixedColumn("act_work_qty", "0"));

    // List order is cell order in the file, for the "%F" line and the rows alike, so a column
    // inserted here shifts those after it in both.
    task = {&taskId, &projectIdColumn(), &make(identifierColumn("wbs_id", kind::WbsNode)), &calendarIdColumn()};
    task.push_back(&make(activityColumn("phys_complete_pct", [](const Row&, const Activity& a) {
      return xerPercentComplete(a.getPhysicalPercentComplete().fraction);
    })));
    task.push_back(&make(Column(
        "complete_pct_type",
        [](const Row& row) {
          // The && binds before the ?:, so missing options give CP_Drtn just as a type other than
          // 1 does. The choice is one for the export, not for the activity.
          return std::string(row.getOptions() != nullptr && row.getOptions()->percentCompleteType == 1 ? "CP_Phys"
                                                                                                       : "CP_Drtn");
        },
        kind::Activity)));
    task.push_back(&make(activityColumn("task_type", [](const Row&, const Activity& a) { return taskType(a); })));
    task.push_back(&make(activityColumn("status_code", [](const Row&, const Activity& a) { return statusCode(a); })));
    // Appended as it is; quotes, tabs and line breaks are treated later, when appendXerCell puts
    // the cell into its line.
    task.push_back(&make(
        activityColumn("task_code", [](const Row&, const Activity& a, std::string& text) { text += a.getId(); })));
    task.push_back(&make(activityColumn(
        "task_name", [](const Row&, const Activity& a, std::string& text) { text += a.getDescription(); })));
    task.push_back(&make(activityColumn("total_float_hr_cnt", [](const Row& row, const Activity& a) {
      return floatHours(row, a, a.getTotalFloat());
    })));
    task.push_back(&make(activityColumn(
        "free_float_hr_cnt", [](const Row& row, const Activity& a) { return floatHours(row, a, a.getFreeFloat()); })));
    task.push_back(&make(activityColumn("remain_drtn_hr_cnt", [](const Row& row, const Activity& a) {
      return xerHoursOfSpan(row, a.getRemainingDuration());
    })));
    task.push_back(&zero);
    task.push_back(&make(fixedColumn("remain_work_qty", "0")));
    task.push_back(&make(fixedColumn("target_work_qty", "0")));
    task.push_back(&make(activityColumn("target_drtn_hr_cnt", [](const Row& row, const Activity& a) {
      return xerHoursOfSpan(row, a.getOriginalDuration());
    })));
    task.push_back(&make(fixedColumn("target_equip_qty", "0")));
    task.push_back(&make(fixedColumn("act_equip_qty", "0")));
    task.push_back(&make(fixedColumn("remain_equip_qty", "0")));
    task.push_back(&make(activityColumn("cstr_date", [](const Row&, const Activity& a) { return constraintDate(a); })));
    task.push_back(&actStart);
    task.push_back(&actEnd);
    task.push_back(&make(activityColumn("late_start_date", lateStart)));
    task.push_back(&make(activityColumn("late_end_date", lateEnd)));
    task.push_back(&make(fixedColumn("expect_end_date", "")));
    task.push_back(&make(activityColumn("early_start_date", earlyStart)));
    task.push_back(&make(activityColumn("early_end_date", currentEnd)));
    task.push_back(&targetStartDate);
    task.push_back(&targetEndDate);
    task.push_back(&make(activityColumn("cstr_type", [](const Row&, const Activity& a) { return constraintType(a); })));
    for (const char* name : {"suspend_date", "resume_date", "cstr_date2", "cstr_type2"})
      task.push_back(&make(fixedColumn(name, "")));
    task.push_back(&make(fixedColumn("driving_path_flag", "N")));
    task.push_back(&make(fixedColumn("external_early_start_date", "")));
    task.push_back(&make(fixedColumn("external_late_end_date", "")));
    task.push_back(&make(fixedColumn("duration_type", "DT_FixedDrtn")));
    task.push_back(&restart);
    task.push_back(&reend);
    // Copies the pointers gathered so far. A column pushed to task after this line would be
    // missing from the list with the resource.
    taskWithResource = task;
    taskWithResource.push_back(&make(Column(
        "rsrc_id",
        [](const Row& row) {
          // The resource is tested first, so a row without one asks for no identifier.
          return row.getResource() != nullptr ? xerWholeNumber(row.getId(kind::Resource)) : std::string();
        },
        0)));

    relationship.push_back(&make(identifierColumn("task_pred_id", kind::Relationship)));
    // The row is written from the successor's side: for a link from A to B, task_id is B and
    // pred_task_id is A.
    relationship.push_back(&make(Column(
        "task_id", [](const Row& row) { return taskIdOf(row, row.getRelationship().getSuccessor()); },
        kind::Relationship | kind::Storepoint)));
    relationship.push_back(&make(Column(
        "pred_task_id", [](const Row& row) { return taskIdOf(row, row.getRelationship().getPredecessor()); },
        kind::Relationship | kind::Storepoint)));
    relationship.push_back(&projectIdColumn());
    // Reads the row's own project slot; the predecessor is not asked for its project.
    relationship.push_back(&make(identifierColumn("pred_proj_id", kind::Project)));
    relationship.push_back(&make(Column(
        "pred_type", [](const Row& row) { return relationshipType(row.getRelationship().getType()); },
        kind::Relationship)));
    relationship.push_back(&make(Column(
        "lag_hr_cnt", [](const Row& row) { return xerHoursOfSpan(row, row.getRelationship().getLag()); },
        kind::Relationship)));

    assignmentDates = {&actStart,
                       &actEnd,
                       &restart,
                       &reend,
                       &targetStartDate,
                       &targetEndDate,
                       &make(activityColumn("rem_late_start_date", remainingLateStart)),
                       &make(activityColumn("rem_late_end_date", remainingLateEnd))};
  }
};

const TaskCatalogue& catalogue() {
  // Built on the first call and kept until the program ends, which meets the rule that definitions
  // outlive the tables listing them.
  static const TaskCatalogue kCatalogue;
  return kCatalogue;
}

}  // namespace

std::string xerPercentComplete(double fraction) {
  const double percent = fraction * 100.0;
  // Values next to the ends become whole numbers: 0.9999995 gives 99.99995 and is written "100",
  // not "100.00"; a tiny negative gives "0", not "-0.00". Between them two decimals stay, so
  // 0.4567 gives "45.67".
  if (std::fabs(percent - 100.0) < 0.0001) return "100";
  if (std::fabs(percent) < 0.0001) return "0";
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof(buffer), "%.2f", percent);
  // snprintf answers the length it wanted, which may exceed the buffer, or a negative number on
  // failure. Clamping to 0..63 keeps the string inside what was written.
  return std::string(buffer, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof(buffer)) - 1)));
}

// The two lists differ by the final rsrc_id column alone.
const Columns& taskColumns(bool withResource) { return withResource ? catalogue().taskWithResource : catalogue().task; }
const Columns& relationshipColumns() { return catalogue().relationship; }
const Column& taskIdColumn() { return catalogue().taskId; }
const Columns& assignmentDateColumns() { return catalogue().assignmentDates; }

}  // namespace prj_convert::xer
