#pragma once
// The state the activities import shares between its two groups of row steps:
// what one call knows (XerActivityCall) and what one TASK row knows
// (XerActivityRow), with the column readings every step uses.
//
//   XerActivityRow row(statement, call);
//   if (auto start = row.readDate(TaskColumn::EarlyStartDate, row.startSide()))
//     row.activity->setEarlyStart(*start);
//   const std::string_view hours = row.require(TaskColumn::RemainDrtnHrCnt, "remaining_drtn_hr_cnt (remaining
//   duration)");
//
// P6 writes instants to the minute, but the schedule works in whole days: a
// start is read as the midnight that begins the working day it starts, a
// finish as the midnight that ends the working day it ends, both on the row's
// calendar and its working hours (workinghours.h).

#include "activity.h"
#include "calendar.h"
#include "userdefinedfield.h"
#include "userdefinedvalue.h"
#include "uuid.h"
#include "workinghours.h"
#include "xer/sqlitedatabase.h"
#include "xer/xeractivityids.h"
#include "xer/xerhoursperday.h"
#include "xer/xerimportmaps.h"
#include "xer/xerprogress.h"
#include "xer/xerusererror.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace schedule {
class ActivityManager;
}

namespace prj_convert {

using XerTaskIdMap = decltype(XerImportMaps::activityByTaskId);
using XerActivityTaskIdMap = decltype(XerImportMaps::taskIdByActivity);
using XerWbsCodeMap = decltype(XerImportMaps::wbsCodes);
using XerWbsAncestorMap = decltype(XerImportMaps::wbsAncestors);
using XerCalendarHoursMap = decltype(XerImportMaps::calendarHours);
using XerCalendarIdMap = decltype(XerImportMaps::calendarsById);
using XerCalendarWorkingHoursMap = decltype(XerImportMaps::calendarWorkingHours);

// Positions in the TASK row statement.
enum class TaskColumn : int {
  TaskId = 0,
  ProjId,
  WbsId,
  ClndrId,
  CompletePctType,
  TaskType,
  DurationType,
  StatusCode,
  TaskCode,
  TaskName,
  TotalFloatHrCnt,
  FreeFloatHrCnt,
  RemainDrtnHrCnt,
  TargetDrtnHrCnt,
  CstrDate,
  ActStartDate,
  ActEndDate,
  LateStartDate,
  LateEndDate,
  EarlyStartDate,
  EarlyEndDate,
  RestartDate,
  ReendDate,
  CstrType,
  TargetStartDate,
  TargetEndDate,
  PhysCompletePct,
};

// The six fields that keep P6's own dates and floats beside the schedule's.
struct XerComparisonFields {
  schedule::UserDefinedField earlyStart;
  schedule::UserDefinedField earlyFinish;
  schedule::UserDefinedField lateStart;
  schedule::UserDefinedField lateFinish;
  schedule::UserDefinedField freeFloat;
  schedule::UserDefinedField totalFloat;
  bool enabled = false;

  // Gives the activity the value of one of the six, when the fields are asked
  // for and that one can hold it (a nil uuid cannot).
  void write(schedule::Activity& activity, const schedule::UserDefinedField& field,
             const schedule::UserDefinedValue& value) const {
    if (enabled && !field.uuid.is_nil()) activity.setUserDefinedData(field.uuid, value);
  }
};
// New definitions, each with a new random uuid, named "Early Start (XER)" and
// so on; `enabled` as given.
XerComparisonFields makeXerComparisonFields(bool enabled);

// What one call of the activities import knows while it walks the rows.
struct XerActivityCall {
  XerActivityCall(schedule::ActivityManager& scheduleManager, XerActivityIdIndex& idIndex, XerTaskIdMap& byTaskId,
                  XerActivityTaskIdMap& byActivity, const XerWbsCodeMap& codes, const XerWbsAncestorMap& ancestors,
                  const XerCalendarHoursMap& hours, const XerCalendarIdMap& calendars,
                  const XerCalendarWorkingHoursMap& dayHours, const base::Progress& report)
      : manager(scheduleManager),
        ids(idIndex),
        activityByTaskId(byTaskId),
        taskIdByActivity(byActivity),
        wbsCodes(codes),
        wbsAncestors(ancestors),
        calendarHours(hours),
        hoursPerDay(hours),
        calendarsById(calendars),
        workingHours(dayHours),
        progress(report) {}

  schedule::ActivityManager& manager;
  // Proposals for rows without a task_code; told of every activity added.
  XerActivityIdIndex& ids;
  XerTaskIdMap& activityByTaskId;
  XerActivityTaskIdMap& taskIdByActivity;
  const XerWbsCodeMap& wbsCodes;
  const XerWbsAncestorMap& wbsAncestors;
  const XerCalendarHoursMap& calendarHours;
  // Warns once per calendar whose hours per day are unusable.
  XerHoursPerDay hoursPerDay;
  const XerCalendarIdMap& calendarsById;
  const XerCalendarWorkingHoursMap& workingHours;
  const base::Progress& progress;
  // The storepoint's data date, which unfinished work cannot end before.
  schedule::Instant dataDate;
  XerComparisonFields fields;
  std::int32_t rowCount = 0;
  std::int32_t rowIndex = 0;
  // The code names of the library when the call began: every activity gets a
  // value (its WBS value or "<none>") for each of them.
  std::set<std::string> codeNames;
  // The code library's look-ups walk lists; the rows ask the same few names
  // over and over, so the answers are kept for the call.
  std::map<std::pair<std::string, std::string>, std::pair<schedule::Uuid, schedule::Uuid>> codeValueUuids;
  std::map<std::string, std::optional<std::pair<schedule::Uuid, schedule::Uuid>>> noneValueUuids;
};

// The hours per day of the calendar as the calendars step recorded them. A
// calendar without an entry or with no positive count counts 8, logged at
// WARNING once per calendar and call; no calendar at all counts 8 silently.
double xerHoursPerDay(XerActivityCall& call, const std::shared_ptr<schedule::Calendar>& calendar);

// One TASK row while its steps run.
class XerActivityRow {
 public:
  XerActivityRow(const SqliteStatement& statement, XerActivityCall& call) : statement_(statement), call_(call) {}

  // The column's text; none for NULL.
  std::optional<std::string_view> text(TaskColumn column) const;
  // Present when neither NULL nor empty; blanks count as present.
  bool present(TaskColumn column) const;
  // The present column's text. An absent one logs "XER import: NULL <what>
  // column (activity '<ID>')" at WARNING and throws std::runtime_error("NULL
  // column"), which the step's guard catches.
  std::string_view require(TaskColumn column, const std::string& what) const;

  // The sides of the activity's own start and finish dates (startSideOf).
  DateSide startSide() const { return startSideOf(activity->getType()); }
  DateSide finishSide() const { return finishSideOf(activity->getType()); }
  // The column's date read on that side; none when the column is absent or the
  // parser cannot read it (the parser logs that). A date outside the years the
  // schedule works in refuses the file, as dateOf does.
  std::optional<schedule::Instant> readDate(TaskColumn column, DateSide side) const;
  // The same reading for steps that run without a guard: any text, NULL and
  // empty included, goes to the parser, whose failure propagates as a
  // base::file_error with its text, naming the TASK row and the column.
  schedule::Instant readDateUnguarded(TaskColumn column, DateSide side) const;
  // A date text read on that side; throws what parseXerDate throws, and
  // xer_user_error naming the activity and the date for a date outside the
  // years the schedule works in (schedulingyears.h).
  schedule::Instant dateOf(std::string_view text, DateSide side) const;

  // The column's hour count over the row's hours per day, rounded to the
  // nearest whole day with halves away from zero (or by adding one half and
  // truncating), in the schedule's base unit. Throws std::runtime_error for
  // text that is not a finite number and for a count beyond 32 bits.
  schedule::BaseSpan hoursNearest(std::string_view hours) const;
  schedule::BaseSpan hoursHalfUp(std::string_view hours) const;

  // The working units of the row's calendar from `from` to `to`, in `unit`.
  // Only for rows with a calendar.
  schedule::BaseSpan workingSpan(const schedule::Instant& from, const schedule::Instant& to,
                                 schedule::BaseUnit unit) const;

  // task_id as an integer (0 when NULL).
  std::int32_t taskId() const { return statement_.columnInt(static_cast<int>(TaskColumn::TaskId)); }
  const std::string& id() const { return activity->getId(); }
  XerActivityCall& call() const { return call_; }

  std::unique_ptr<schedule::Activity> activity;
  // The row's calendar; null when it names none and the schedule has no default.
  std::shared_ptr<schedule::Calendar> calendar;
  bool calendarDefaulted = true;
  double hoursPerDay = XerHoursPerDay::fallbackHours;
  // When the row's calendar's days begin and end.
  const WorkingHours* workingHours = nullptr;
  // Whether step 20 stored the row's activity, and the stored copy.
  schedule::Activity* stored = nullptr;

 private:
  const SqliteStatement& statement_;
  XerActivityCall& call_;
};

// The column's name in the TASK table: "task_id" ... "phys_complete_pct".
std::string_view taskColumnName(TaskColumn column);

// Rounds to the nearest integer, halves away from zero: 2.5 -> 3, -2.5 -> -3,
// -0.7 -> -1. Throws std::runtime_error for a value that is not finite or
// whose result leaves 32 bits.
std::int32_t roundNearestAwayFromZero(double value);
// trunc(value + 0.5): 2.5 -> 3, -2.5 -> -2, -0.7 -> 0. Throws as above.
std::int32_t roundAddHalfTruncate(double value);

// A whole-text decimal number, "." as the decimal point, an optional sign;
// none for anything else, infinities and NaN included.
std::optional<double> parseXerNumber(std::string_view text);

// The guard every guarded row step runs in: whatever the step throws ends the
// step (its fields keep what they had) and the row goes on; only a refusal of
// the whole file goes further.
template <typename Step>
void guardedStep(Step&& step) {
  try {
    step();
  } catch (const xer_user_error&) {
    throw;
  } catch (const std::exception&) {
  }
}

}  // namespace prj_convert
