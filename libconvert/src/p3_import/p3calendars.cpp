/*
 * Builds the schedule's calendars from a P3 project and picks the default one. Calendar slots
 * become calendars with a rule per non-working weekday, holiday records add rules to them, and a
 * scan of the activities finds the calendar used most and the latest date. Observed holidays are
 * derived last from the rules already present, so weekdays and holidays must be in place before.
 * The map from calendar number to calendar links these steps and is handed back to the caller, and
 * the manager ends up with a default calendar even when the calendar records cannot be read.
 */
#include "p3_import/p3calendars.h"

#include "activitymanager.h"
#include "calendar.h"
#include "nonwork.h"
#include "p3_import/p3calendarrules.h"
#include "p3_import/p3recorddates.h"
#include "p3bridge/p3database.h"
#include "p3bridge/p3text.h"
#include "projectmanager.h"

#include <glog/logging.h>
#include <boost/date_time/gregorian/formatters.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace prj_convert {

namespace {

using boost::gregorian::date;
using schedule::Calendar;
using schedule::Instant;

constexpr char kFallbackCalendar[] = "7 Day";
// Compared with the difference between last and first day: a difference of 365, which covers 366
// days, is still accepted, and 366 is not.
constexpr long kLongestHoliday = 366;
// Every day is a rule of its own, and a calendar compares each new rule with
// all it holds: a file of many holiday records or of yearly holidays observed
// over centuries would make millions. Ten years of days is more than any
// project's holidays; past it a calendar takes no more.
constexpr std::size_t kMostCalendarRules = 3660;

// Positive infinity as the end date leaves a rule without a last day.
const date kNoEnd{boost::gregorian::pos_infin};

std::shared_ptr<schedule::NonWork> singleDay(const date& day) {
  return std::make_shared<schedule::Daily>(day, kNoEnd, 1, 1);
}

std::shared_ptr<schedule::NonWork> everyYear(const date& day) {
  return std::make_shared<schedule::Yearly>(day, kNoEnd, 1, 0, true, 0);
}

// Makes a calendar for every slot that holds one and works at least one weekday. A skipped slot
// leaves no entry in the map, so holidays and activities that name its number find nothing there.
void makeSlotCalendars(schedule::ActivityManager& manager, const P3CalendarNameRecord& names,
                       const P3CalendarWeekRecord& weeks, P3CalendarMap& calendars) {
  for (int slot = 0; slot < kP3CalendarSlots; ++slot) {
    if (!isP3CalendarSlot(weeks.slotType(slot))) continue;
    std::string name = decodeP3Text(names.name(slot));
    if (name.empty()) name = "Unnamed";
    std::array<std::int16_t, 7> flags{};
    for (int weekday = 0; weekday < 7; ++weekday) flags[weekday] = weeks.isWorkingDay(slot, weekday) ? 1 : 0;
    const P3Weekdays working = p3WorkingWeekdays(flags);
    if (!anyWorkingWeekday(working)) {
      LOG(WARNING) << "No working days on calendar '" << name << "'. Skipping.";
      continue;
    }
    // Names are checked against the manager, so each calendar must be added before the next slot
    // is named. Two unnamed slots become "Unnamed" and "Unnamed 1", provided no calendar had those
    // names before.
    const std::string unique = uniqueP3CalendarName(
        name, [&manager](const std::string& taken) { return manager.getCalendarByName(taken) != nullptr; });
    auto calendar = std::make_shared<Calendar>(unique);
    manager.addCalendar(calendar);
    // Records number calendars from 1, slots count from 0: slot 0 is calendar 1.
    calendars[static_cast<std::int16_t>(slot + 1)] = calendar;
    // These weekly rules are also what workingWeekdaysOf later reads the working week back from.
    for (std::int16_t weekday = 0; weekday < 7; ++weekday)
      if (!working[weekday]) calendar->addNonWork(std::make_shared<schedule::InternalWeekly>(weekday));
  }
}

// One HOL.P3 record into rules; throws for a record that names no date.
void addHoliday(const P3HolidayRecord& record, const P3CalendarMap& calendars) {
  const date first = p3Instant(parseP3Date(record.firstDayValue())).date();
  const P3Date lastDay = parseP3Date(record.lastDayValue());
  // A record without a last day covers its first day alone.
  const date last = lastDay.day > 0 ? p3Instant(lastDay).date() : first;
  std::int16_t number = record.calendarNumber();
  // Number 32 is taken as calendar 1 and higher numbers are dropped. A number whose slot made no
  // calendar drops the record too.
  if (number > 32) return;
  if (number == 32) number = 1;
  const auto found = calendars.find(number);
  if (found == calendars.end()) return;
  // A first day in 1970 marks the holiday as yearly, which makes its rules repeat; any other year
  // gives rules for single days.
  const bool yearly = first.year() == 1970;
  // Each day is a rule of its own: a range of years would make millions.
  if (record.lastDayValue() > 0 && (last - first).days() >= kLongestHoliday) {
    LOG(WARNING) << "Skipping a holiday of calendar " << number << " from "
                 << boost::gregorian::to_iso_extended_string(first) << " to "
                 << boost::gregorian::to_iso_extended_string(last) << ": longer than a year";
    return;
  }
  const std::vector<date> days =
      record.lastDayValue() > 0 && last != first ? p3HolidayDays(first, last) : std::vector<date>{first};
  Calendar& calendar = *found->second;
  // A record goes in whole or not at all. With 3650 rules held, 10 more days just fit, while 12
  // would make 3662 and are skipped.
  if (calendar.getRules().size() + days.size() > kMostCalendarRules) {
    LOG(WARNING) << "Skipping a holiday of calendar " << number << " from "
                 << boost::gregorian::to_iso_extended_string(first) << ": calendar '" << calendar.getName()
                 << "' holds " << kMostCalendarRules << " rules";
    return;
  }
  for (const date& day : days) calendar.addNonWork(yearly ? everyYear(day) : singleDay(day));
}

void importHolidays(P3Database& database, const std::string& name, const std::filesystem::path& folder,
                    const P3CalendarMap& calendars) {
  BtrieveCursor cursor = database.makeCursor();
  P3HolidayRecord record;
  while (readNextHOL(name, folder, record, cursor)) {
    // A record that cannot be placed is dropped; the others still count.
    try {
      addHoliday(record, calendars);
    } catch (...) {
    }
  }
}

// The day after the late date the record gives, if it gives one.
std::optional<Instant> lateDateOf(const P3ActivityRecord& record, schedule::BaseUnit planningUnit) {
  std::optional<Instant> late;
  const P3Date finish1 = record.finishDate1();
  const P3Date finish2 = record.finishDate2();
  // The finish code selects the field. A month of 0 means that the field is empty, and for codes
  // without a case of their own the year must be set as well.
  switch (record.finishCode()) {
    case 99:
      late = p3Instant(parseP3Date(record.finishDateValue()));
      break;
    case 3:
    case 11:
      if (finish1.month > 0) late = p3Instant(finish1);
      break;
    case 4:
      if (finish2.month > 0) late = p3Instant(finish2);
      break;
    default:
      if (finish1.month > 0 && finish1.year > 0) late = p3Instant(finish1);
      break;
  }
  if (!late) return std::nullopt;
  const std::int16_t startCode = record.startCode();
  // A start constraint replaces the late date, but only where the finish gave one. Codes 1 and 10
  // count the original duration from the constraint date: 3 March and 5 days give 8 March,
  // returned as 9 March after the added day. Codes 3 and 11 take the date as it is.
  if (startCode >= 1 && startCode <= 98) {
    const Instant start = p3Instant(parseP3Date(record.startDateValue()));
    if (startCode == 1 || startCode == 10) late = start + p3DurationToSpan(record.originalDuration(), planningUnit);
    if (startCode == 3 || startCode == 11) late = start;
  }
  return *late + boost::gregorian::days(1);
}

struct ActivityScan {
  P3CalendarUsage usage;
  Instant latest;  // not-a-date-time until a record gives a late date
};

// Reads the activity records once for both results, before any activity is imported. An exception
// from a date is not caught here, unlike in importHolidays.
ActivityScan scanActivities(P3Database& database, const std::string& name, const std::filesystem::path& folder,
                            schedule::BaseUnit planningUnit) {
  ActivityScan scan;
  BtrieveCursor cursor = database.makeCursor();
  P3ActivityRecord record;
  while (readNextACT(name, folder, record, cursor)) {
    scan.usage.count(record.calendarNumber());
    const std::optional<Instant> late = lateDateOf(record, planningUnit);
    // The first late date is taken without a comparison, because nothing compares usefully with
    // not-a-date-time.
    if (late && (scan.latest.is_special() || *late > scan.latest)) scan.latest = *late;
  }
  return scan;
}

// Starts from a full week and strikes out the weekdays that have a weekly rule, so a calendar
// without such rules counts as working every day.
P3Weekdays workingWeekdaysOf(const Calendar& calendar) {
  P3Weekdays working;
  working.fill(true);
  for (const auto& rule : calendar.getRules())
    if (const auto* weekly = dynamic_cast<const schedule::InternalWeekly*>(rule.get()))
      if (weekly->getWeekday() >= 0 && weekly->getWeekday() < 7) working[weekly->getWeekday()] = false;
  return working;
}

// Yearly holidays that fall on a non-working weekday also make the nearest
// working weekday a holiday, between the project start and `end`.
void addObservedHolidays(schedule::ActivityManager& manager, const Instant& projectStart, const Instant& end) {
  const schedule::Period span(projectStart, end);
  for (const std::shared_ptr<Calendar>& calendar : manager.getCalendars()) {
    const P3Weekdays working = workingWeekdaysOf(*calendar);
    if (!anyWorkingWeekday(working)) {
      LOG(WARNING) << "No working days on calendar '" << calendar->getName() << "'";
      return;
    }
    // With every weekday working no holiday moves.
    if (std::all_of(working.begin(), working.end(), [](bool day) { return day; })) continue;
    // The sizes are unsigned: the minimum keeps the room at 0 for a calendar already past the
    // limit, where a plain subtraction would wrap round to a huge number.
    const std::size_t room = kMostCalendarRules - std::min(kMostCalendarRules, calendar->getRules().size());
    std::vector<date> observed;
    // Two holidays can move to the same day, which takes up room only once.
    std::set<date> distinct;
    for (const auto& rule : calendar->getRules()) {
      // Only yearly rules move; a holiday entered for a single date stays where it is.
      if (dynamic_cast<const schedule::Yearly*>(rule.get()) == nullptr) continue;
      for (const schedule::Period& day : rule->getNonWorkDays(span)) {
        const date holiday = day.begin().date();
        if (working[holiday.day_of_week().as_number()]) continue;
        const std::optional<date> moved = p3ObservedDay(holiday, working);
        if (!moved) continue;
        observed.push_back(*moved);
        distinct.insert(*moved);
      }
      // Checked after each rule, so the collection stops soon after the room is used up.
      if (distinct.size() > room) break;
    }
    if (distinct.size() > room) {
      LOG(WARNING) << "Skipping the observed holidays of calendar '" << calendar->getName() << "' up to "
                   << boost::gregorian::to_iso_extended_string(end.date()) << ": more than " << kMostCalendarRules
                   << " rules";
      continue;
    }
    // The days are added only after the walk over the rules has ended, so the list does not change
    // while it is being read.
    for (const date& day : observed) calendar->addNonWork(singleDay(day));
  }
}

// The most used number may belong to a slot that made no calendar; the manager's first calendar
// then takes its place.
void chooseDefaultCalendar(schedule::ActivityManager& manager, const P3CalendarMap& calendars,
                           std::optional<std::int16_t> best) {
  if (best) {
    if (const auto found = calendars.find(*best); found != calendars.end()) {
      manager.setDefaultCalendar(found->second);
      return;
    }
  }
  if (manager.getCalendars().empty()) {
    LOG(ERROR) << "No calendars at all in this import. Create a 7-day calendar so we at least have something.";
    manager.addCalendar(std::make_shared<Calendar>(kFallbackCalendar));
  }
  // The list cannot be empty at this point, since the fallback calendar was added if it was.
  manager.setDefaultCalendar(manager.getCalendars().front());
}

}  // namespace

// On success the map holds the calendars by P3 number. False means that the calendar records could
// not be read: the map is left as it was and no holidays are imported.
bool importP3Calendars(schedule::ProjectManager& project, P3Database& database, const std::string& name,
                       const std::filesystem::path& folder, schedule::BaseUnit planningUnit, P3CalendarMap& calendars) {
  schedule::ActivityManager& manager = *project.getActiveActivityManager();
  P3CalendarNameRecord names;
  P3CalendarWeekRecord weeks;
  if (!database.readCalendarRecords(name, folder, names, weeks)) {
    LOG(ERROR) << "P3/Suretrak import error: Could not retreive CalNameData";
    // Every activity needs a calendar to be measured and scheduled with.
    chooseDefaultCalendar(manager, calendars, std::nullopt);
    return false;
  }
  makeSlotCalendars(manager, names, weeks, calendars);
  importHolidays(database, name, folder, calendars);
  ActivityScan scan = scanActivities(database, name, folder, planningUnit);

  const P3Date endDate = database.endDate();
  // An end date in the project overrides the latest date found in the activities; the scan is
  // still needed for the calendar usage.
  if (endDate.year != 0) scan.latest = p3Instant(endDate);
  if (database.observedHolidays() && schedule::isProperDate(scan.latest)) {
    // Yearly rules have no end, so observed holidays need a limited span. Without a proper end
    // date the step is left out, and a missing start falls back on the manager's project start.
    const std::optional<date> start = makeP3Date(database.projectStart());
    addObservedHolidays(manager, start ? Instant(*start) : manager.getProjectStart(), scan.latest);
  }
  chooseDefaultCalendar(manager, calendars, scan.usage.best());
  return true;
}

}  // namespace prj_convert
