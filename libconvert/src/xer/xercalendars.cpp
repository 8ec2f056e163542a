// The CALENDAR table into a storepoint's calendars, in two passes: base
// calendars, then project calendars, which may start from a base calendar and
// so must find it in the id map.

#include "xer/xercalendars.h"
#include "xer/xerstepfailure.h"

#include "activitymanager.h"
#include "calendar.h"
#include "decimaltext.h"
#include "native/filevalues.h"
#include "nonwork.h"
#include "storepoint.h"

#include <glog/logging.h>
#include <sqlite3.h>
#include <boost/date_time/gregorian/gregorian.hpp>

#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace prj_convert {

namespace {

using schedule::Calendar;

constexpr double kDefaultHoursPerDay = 8.0;

bool isDefaultFlag(const std::optional<std::string_view>& flag) { return flag.value_or("N") != "N"; }

// day_hr_cnt as the decimal P6 writes ("7.5"); a number of hours that no day
// holds is not one.
std::optional<double> readDayHourCount(std::string_view text) {
  constexpr base::RealRule kRule{.signs = base::Signs::PlusOrMinus, .infinityAndNan = false};
  const auto hours = base::readReal(text, kRule);
  if (!hours || *hours <= 0.0 || *hours > 24.0) return std::nullopt;
  return hours;
}

std::optional<double> workPeriodHours(const std::optional<ParsedCalendarData>& parsed) {
  if (!parsed) return std::nullopt;
  return workHoursPerDay(*parsed);
}

// P6 schedules by the calendar's work periods; day_hr_cnt only shows hours as
// days, so it counts where the data text has no periods.
double hoursPerDay(std::optional<double> periodHours, std::optional<std::string_view> dayHourCount) {
  if (periodHours) return *periodHours;
  if (!dayHourCount) return kDefaultHoursPerDay;
  return readDayHourCount(*dayHourCount).value_or(kDefaultHoursPerDay);
}

void addException(Calendar& calendar, const ParsedCalendarData::Exception& exception) {
  // Working exceptions would add work to a non-work day: the rules can only take work away.
  if (exception.working) return;
  const boost::gregorian::date day = exception.date.date();
  calendar.addNonWork(
      std::make_shared<schedule::Daily>(day, boost::gregorian::date(boost::gregorian::pos_infin), 1, 1));
}

void addBaseNonWork(Calendar& calendar, const ParsedCalendarData& parsed) {
  for (std::int16_t weekday = 0; weekday < 7; ++weekday) {
    if (!parsed.workDays[weekday]) calendar.addNonWork(std::make_shared<schedule::InternalWeekly>(weekday));
  }
  for (const auto& exception : parsed.exceptions) addException(calendar, exception);
}

// The project calendar's own week replaces the base's week day by day; its
// holidays come on top of the base's.
void addProjectNonWork(Calendar& calendar, const ParsedCalendarData& parsed) {
  std::vector<std::shared_ptr<schedule::InternalWeekly>> inherited;
  for (const auto& rule : calendar.getRules()) {
    if (auto weekly = std::dynamic_pointer_cast<schedule::InternalWeekly>(rule)) inherited.push_back(weekly);
  }
  for (std::int16_t weekday = 0; weekday < 7; ++weekday) {
    if (!parsed.workDays[weekday]) {
      calendar.addNonWork(std::make_shared<schedule::InternalWeekly>(weekday));
      continue;
    }
    for (const auto& weekly : inherited) {
      if (weekly->getWeekday() != weekday) continue;
      calendar.removeNonWork(weekly);
      break;
    }
  }
  for (const auto& exception : parsed.exceptions) addException(calendar, exception);
}

// The text's week replaces the week of `hours`; its working exceptions come
// on top of those `hours` has.
void addWorkingHours(WorkingHours& hours, const ParsedCalendarData& parsed) {
  for (int weekday = 0; weekday < 7; ++weekday)
    hours.setWeekday(weekday, windowOf(parsed.periods[static_cast<std::size_t>(weekday)]));
  for (const auto& exception : parsed.exceptions) {
    if (!exception.working || exception.periods.empty()) continue;
    const auto day = schedule::gregorian::dayNumberOf(exception.date);
    hours.setDays(day, day, windowOf(exception.periods));
  }
}

// Pass 1: false on a database error; clears the storepoint's calendars before
// its first row.
bool importBaseCalendars(schedule::ActivityManager& manager, SqliteStatement& rows, XerCalendarHours& hours,
                         XerCalendarsById& byId, XerCalendarWorkingHours& workingHours) {
  bool cleared = false;
  int result;
  while ((result = rows.step()) == SQLITE_ROW) {
    if (!cleared) manager.clearCalendars();
    cleared = true;
    const std::int32_t id = rows.columnInt(0);
    const auto name = rows.columnText(2);
    if (!name) {
      LOG(WARNING) << "Null calendar name for " << id << " (skipping)";
      continue;
    }
    auto calendar = std::make_shared<Calendar>(std::string(*name));
    if (!manager.addCalendar(calendar)) {
      LOG(WARNING) << "Could not add calendar '" << *name << "' [" << id << "] (skipping)";
      continue;
    }
    if (isDefaultFlag(rows.columnText(1))) manager.setDefaultCalendar(calendar);
    std::optional<ParsedCalendarData> parsed;
    if (const auto data = rows.columnText(3)) {
      try {
        parsed = parseCalendarData(*data);
        addBaseNonWork(*calendar, *parsed);
        addWorkingHours(workingHours[calendar], *parsed);
      } catch (const std::exception& e) {
        LOG(WARNING) << "Exception adding non-works to '" << *name << "' [" << id
                     << "] (skipping remaining non-works). Exception: " << e.what();
      }
    } else {
      LOG(WARNING) << "Null calendar data for '" << *name << "' [" << id
                   << "] (keeping but without non-work definitions)";
    }
    hours[calendar] = hoursPerDay(workPeriodHours(parsed), rows.columnText(4));
    byId[id] = calendar;
  }
  return !failedStep(result, rows);
}

// The calendar of one project calendar row, added to the schedule; null when
// the row is abandoned (the calendar may stay in the schedule then).
std::shared_ptr<Calendar> addProjectCalendar(schedule::ActivityManager& manager, const SqliteStatement& row,
                                             const XerCalendarsById& byId, XerCalendarWorkingHours& workingHours) {
  const auto name = row.columnText(2);
  if (!name || name->empty()) {
    LOG(WARNING) << "XER import: NULL calendar name column";
    return nullptr;
  }
  auto calendar = std::make_shared<Calendar>(std::string(*name));
  if (!manager.addCalendar(calendar)) {
    LOG(WARNING) << "XER import: could not create calendar";
    return nullptr;
  }
  if (isDefaultFlag(row.columnText(1))) manager.setDefaultCalendar(calendar);
  const auto baseText = row.columnText(4);
  if (baseText && !baseText->empty()) {
    const auto baseId = parseInt32(*baseText);
    if (!baseId) return nullptr;
    if (const auto base = byId.find(*baseId); base != byId.end()) {
      *calendar = *base->second;
      calendar->setName(std::string(*name));
      if (const auto baseHours = workingHours.find(base->second); baseHours != workingHours.end())
        workingHours[calendar] = baseHours->second;
    }
  }
  return calendar;
}

// Pass 2: false on a database error.
bool importProjectCalendars(schedule::ActivityManager& manager, SqliteStatement& rows, XerCalendarHours& hours,
                            XerCalendarsById& byId, XerCalendarWorkingHours& workingHours) {
  int result;
  while ((result = rows.step()) == SQLITE_ROW) {
    const auto idText = rows.columnText(0);
    const auto id = idText ? parseInt32(*idText) : std::nullopt;
    if (!id) continue;
    std::shared_ptr<Calendar> calendar;
    try {
      calendar = addProjectCalendar(manager, rows, byId, workingHours);
    } catch (const std::exception&) {
      calendar = nullptr;
    }
    if (!calendar) continue;
    const auto data = rows.columnText(3);
    std::optional<ParsedCalendarData> parsed;
    if (!data || data->empty()) {
      LOG(WARNING) << "XER import: NULL calendar data column";
    } else {
      try {
        parsed = parseCalendarData(*data);
        addProjectNonWork(*calendar, *parsed);
        addWorkingHours(workingHours[calendar], *parsed);
      } catch (const std::exception&) {
        // The rules added so far stay: the calendar is still usable.
      }
    }
    const std::optional<double> periodHours = workPeriodHours(parsed);
    auto hoursText = rows.columnText(5);
    if (hoursText && hoursText->empty()) hoursText.reset();
    if (!periodHours && !hoursText) LOG(WARNING) << "XER import: NULL hours per day calendar column";
    hours[calendar] = hoursPerDay(periodHours, hoursText);
    byId[*id] = calendar;
  }
  return !failedStep(result, rows);
}

void defaultToFirstCalendar(schedule::ActivityManager& manager) {
  if (!manager.getCalendars().empty()) manager.setDefaultCalendar(manager.getCalendars().front());
}

// A file without a default calendar: the one most activities name.
bool chooseDefaultCalendar(schedule::ActivityManager& manager, const SqliteDatabase& database,
                           const XerCalendarsById& byId) {
  SqliteStatement mostUsed =
      database.prepare("SELECT clndr_id, COUNT(*) as c FROM TASK GROUP BY clndr_id ORDER BY c DESC LIMIT 1;");
  if (!mostUsed) {
    defaultToFirstCalendar(manager);
    return true;
  }
  const int result = mostUsed.step();
  if (failedStep(result, mostUsed)) {
    defaultToFirstCalendar(manager);
    return false;
  }
  if (result == SQLITE_ROW && !mostUsed.isNull(0)) {
    const auto named = byId.find(mostUsed.columnInt(0));
    // A calendar id that no row defined leaves the schedule without a default,
    // for the activity steps to notice.
    if (named != byId.end()) manager.setDefaultCalendar(named->second);
  } else {
    defaultToFirstCalendar(manager);
  }
  return true;
}

}  // namespace

const WorkingHours& xerWorkingHours(const XerCalendarWorkingHours& workingHours,
                                    const std::shared_ptr<schedule::Calendar>& calendar) {
  const auto found = workingHours.find(calendar);
  return found != workingHours.end() ? found->second : WorkingHours::wholeDays();
}

bool importXerCalendars(schedule::Storepoint& storepoint, const SqliteDatabase& database, XerCalendarHours& hours,
                        XerCalendarsById& byId, XerCalendarWorkingHours& workingHours,
                        const schedule::Storepoint*& calendarsHeldBy) {
  // Rebuilding the calendars of a storepoint that already has this file's
  // calendars would drop the calendar assignments of the projects imported
  // into it before.
  if (calendarsHeldBy == &storepoint) return true;
  schedule::ActivityManager& manager = *storepoint.activityManager;

  SqliteStatement baseRows = database.prepare(
      "SELECT clndr_id, default_flag, clndr_name, clndr_data, day_hr_cnt FROM CALENDAR WHERE clndr_type='CA_Base';");
  if (!baseRows) return true;
  calendarsHeldBy = &storepoint;
  if (!importBaseCalendars(manager, baseRows, hours, byId, workingHours)) return false;
  baseRows.finalize();

  SqliteStatement projectRows = database.prepare(
      "SELECT clndr_id, default_flag, clndr_name, clndr_data, base_clndr_id, day_hr_cnt FROM CALENDAR WHERE "
      "clndr_type='CA_Project' OR clndr_type IS NULL;");
  if (projectRows && !importProjectCalendars(manager, projectRows, hours, byId, workingHours)) return false;
  projectRows.finalize();

  if (manager.getDefaultCalendar()) return true;
  return chooseDefaultCalendar(manager, database, byId);
}

}  // namespace prj_convert
