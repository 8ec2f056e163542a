/*
 * Turns the TASK rows of one project into activities in a single pass. importXerActivities gathers
 * what the rows share in one XerActivityCall, counts the rows, then steps the query and wraps each
 * result in an XerActivityRow. importRow fills that row in a fixed order, from the activity and
 * its calendar through description and type to the dates, and hands the rest to
 * completeXerActivityRow. Later steps rely on what earlier ones stored in the row, so the order
 * matters.
 */
#include "xer/xeractivities.h"

#include "activitymanager.h"
#include "native/filevalues.h"
#include "storepoint.h"
#include "xer/xeractivityprogress.h"
#include "xer/xercalendars.h"

#include <glog/logging.h>
#include <sqlite3.h>

#include <limits>
#include <memory>
#include <stdexcept>

namespace prj_convert {

namespace {

using schedule::Activity;
using schedule::Instant;

const char* const kCountSql = "SELECT COUNT(*) FROM TASK WHERE proj_id=?;";
const char* const kRowsSql =
    "SELECT  task_id, proj_id, wbs_id, clndr_id, complete_pct_type, task_type, duration_type, status_code, "
    "task_code, task_name, total_float_hr_cnt, free_float_hr_cnt, remain_drtn_hr_cnt, target_drtn_hr_cnt, "
    "cstr_date, act_start_date, act_end_date, late_start_date, late_end_date, early_start_date, early_end_date, "
    "restart_date, reend_date, cstr_type, target_start_date, target_end_date, phys_complete_pct FROM TASK WHERE "
    "proj_id=?;";

const boost::posix_time::microseconds kOneMicrosecond(1);

// clndr_id as P6 writes it, an unsigned 32-bit number; the map keeps the same
// bits signed.
std::optional<std::int32_t> calendarIdOf(std::string_view text) {
  const auto value = parseInt64(text);
  constexpr std::int64_t kLimit = std::numeric_limits<std::uint32_t>::max();
  // Accepts the signed and the unsigned spelling of the same 32 bits: 4294967295 and -1 both end
  // as -1 and find the same calendar. A number further from zero than 4294967295 gives no id
  // instead of being cut down to another calendar's.
  if (!value || *value > kLimit || *value < -kLimit) return std::nullopt;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));
}

// Creates the activity that the later steps write to without a null check, so it has to leave one
// in place whatever the row holds.
void readIdentity(XerActivityRow& row, const std::string& idPrefix) {
  schedule::ActivityManager& manager = row.call().manager;
  if (row.present(TaskColumn::TaskCode)) {
    try {
      row.activity =
          std::make_unique<Activity>(idPrefix + std::string(*row.text(TaskColumn::TaskCode)), manager.getBaseUnit());
    } catch (const std::exception&) {
      // A task code the Activity constructor refuses is handled like a missing one: the pointer
      // stays null and the proposal below supplies the ID.
      row.activity.reset();
    }
  } else {
    LOG(WARNING) << "XER import: NULL task code (id) column";
  }
  if (!row.activity) row.activity = std::make_unique<Activity>(row.call().ids.suggest(idPrefix), manager.getBaseUnit());
}

void readCalendar(XerActivityRow& row) {
  XerActivityCall& call = row.call();
  guardedStep([&] {
    const std::string_view text = row.require(TaskColumn::ClndrId, "calendar id");
    const auto id = calendarIdOf(text);
    // This return and the next leave calendarDefaulted untouched, so an unreadable id, an unknown
    // one and one mapped to a null calendar all end at the default calendar.
    if (!id) return;
    const auto found = call.calendarsById.find(*id);
    if (found == call.calendarsById.end() || !found->second) return;
    row.calendar = found->second;
    row.calendarDefaulted = false;
  });
  if (row.calendarDefaulted) row.calendar = call.manager.getDefaultCalendar();
  // Looked up after the fallback, because the hours must belong to the calendar finally chosen.
  // The row keeps only the address of its working hours, so the object behind it has to outlive
  // the row.
  row.hoursPerDay = xerHoursPerDay(call, row.calendar);
  row.workingHours = &xerWorkingHours(call.workingHours, row.calendar);
}

// Needs the activity's type and the row's calendar to be settled. Each date has its own guard, so
// one that cannot be read does not stop the next.
void readEarlyAndActualDates(XerActivityRow& row) {
  Activity& activity = *row.activity;
  const XerComparisonFields& fields = row.call().fields;
  const bool startMilestone = activity.getType() == Activity::StartMilestone;
  guardedStep([&] {
    const auto start = row.readDate(TaskColumn::EarlyStartDate, row.startSide());
    if (!start) return;
    activity.setEarlyStart(*start);
    fields.write(activity, fields.earlyStart, *start);
  });
  // A milestone's early period is one instant, so for a finish milestone the
  // early finish, set last, is the instant that stays.
  if (!startMilestone) {
    guardedStep([&] {
      const auto finish = row.readDate(TaskColumn::EarlyEndDate, row.finishSide());
      if (!finish) return;
      activity.setEarlyFinish(*finish);
      // The finish is the midnight that ends its day, for a Friday the Saturday 00:00. One
      // microsecond less is Friday 23:59:59.999999, so the comparison field names the Friday,
      // while the activity itself keeps the midnight.
      fields.write(activity, fields.earlyFinish, Instant(*finish - kOneMicrosecond));
    });
  }
  guardedStep([&] {
    if (const auto start = row.readDate(TaskColumn::ActStartDate, row.startSide())) activity.markStarted(*start);
  });
  // For a start milestone act_end_date is not read here, just as its early finish is not.
  if (!startMilestone) {
    guardedStep([&] {
      if (const auto finish = row.readDate(TaskColumn::ActEndDate, row.finishSide())) activity.markFinished(*finish);
    });
  }
}

// The schedule keeps field names unique, so a project combined into a
// schedule that already has the six fields writes into those; a field of the
// same name but another type is left unwritten rather than given a value it
// cannot hold.
void adoptComparisonFields(schedule::ActivityManager& manager, XerComparisonFields& fields) {
  // The list points at the members of fields, so a uuid changed in the loop is the one the rows
  // later write under.
  for (schedule::UserDefinedField* field : {&fields.earlyStart, &fields.earlyFinish, &fields.lateStart,
                                            &fields.lateFinish, &fields.freeFloat, &fields.totalFloat}) {
    if (manager.addUserDefinedField(*field)) continue;
    const schedule::UserDefinedField* present = manager.getUserDefinedFields().findByName(field->name);
    if (present != nullptr && present->type == field->type) {
      // The name is already taken by a field of the same type; with its uuid, this project's
      // values go into that field.
      field->uuid = present->uuid;
    } else {
      LOG(WARNING) << "XER import: field '" << field->name << "' holds another type; its values are not written";
      field->uuid = schedule::Uuid{};
    }
  }
}

void importRow(XerActivityRow& row, const std::string& idPrefix) {
  readIdentity(row, idPrefix);
  readCalendar(row);
  guardedStep(
      [&] { row.activity->setDescription(std::string(row.require(TaskColumn::TaskName, "task name (description)"))); });
  // Has to come before the dates: readEarlyAndActualDates asks the activity for its type, and a
  // TT_Mile row would otherwise be judged by the default type.
  guardedStep([&] { row.activity->setType(xerActivityType(row.require(TaskColumn::TaskType, "task type"))); });
  readEarlyAndActualDates(row);
  completeXerActivityRow(row);
}

}  // namespace

schedule::Activity::Type xerActivityType(std::string_view taskType) {
  if (taskType == "TT_Mile") return Activity::StartMilestone;
  if (taskType == "TT_FinMile") return Activity::FinishMilestone;
  if (taskType == "TT_LOE") return Activity::Hammock;
  return Activity::Task;
}

bool importXerActivities(schedule::Storepoint& storepoint, const SqliteDatabase& database,
                         const XerImportOptions& options, std::int32_t projectId, const std::string& idPrefix,
                         XerTaskIdMap& activityByTaskId, XerActivityTaskIdMap& taskIdByActivity,
                         const XerWbsCodeMap& wbsCodes, const XerWbsAncestorMap& wbsAncestors,
                         const XerCalendarHoursMap& calendarHours, const XerCalendarIdMap& calendarsById,
                         const XerCalendarWorkingHoursMap& workingHours, const base::Progress& progress) {
  if (!storepoint.activityManager) {
    LOG(ERROR) << "XER import: storepoint '" << storepoint.name << "' has no schedule";
    return false;
  }
  schedule::ActivityManager& manager = *storepoint.activityManager;
  XerActivityIdIndex ids(manager, static_cast<std::uint32_t>(storepoint.idIncrement));
  XerActivityCall call(manager, ids, activityByTaskId, taskIdByActivity, wbsCodes, wbsAncestors, calendarHours,
                       calendarsById, workingHours, progress);
  call.dataDate = storepoint.dataDate;
  call.fields = makeXerComparisonFields(options.createComparisonFields != 0);
  // Done before the first row, since the rows write under the uuids settled here.
  if (call.fields.enabled) adoptComparisonFields(manager, call.fields);

  SqliteStatement count = database.prepare(kCountSql);
  // Without a TASK table the statement does not prepare, which counts as nothing to import and not
  // as a failure. Comparison fields added above stay in the schedule.
  if (!count) return true;
  count.bindInt(1, projectId);
  count.step();
  call.rowCount = count.columnInt(0);
  count.finalize();

  SqliteStatement rows = database.prepare(kRowsSql);
  // The query names its columns one by one, so a TASK table lacking a single one of them also ends
  // here, before a row is read.
  if (!rows) return true;
  rows.bindInt(1, projectId);
  // Filled once, so the set starts with the codes the schedule had before this project's rows.
  for (const schedule::ActivityCode& code : manager.getActivityCodes()) call.codeNames.insert(code.getName());

  call.rowIndex = 0;
  for (;;) {
    const int result = rows.step();
    if (result == SQLITE_DONE) return true;
    // Only a row goes on: any other answer (busy, misuse, corruption) would
    // repeat for ever, so it ends the step like an error does.
    if (result != SQLITE_ROW) {
      LOG(ERROR) << "SQLITE3 error";
      return false;
    }
    // Lives for one step only. The texts it hands out point into the statement's current row and
    // become invalid at the next step, so whatever is to last must be copied.
    XerActivityRow row(rows, call);
    importRow(row, idPrefix);
    // Raised after the row is finished, so during a row it equals the number of rows done: 2 while
    // the third of four is read, a share of one half.
    ++call.rowIndex;
  }
}

}  // namespace prj_convert
