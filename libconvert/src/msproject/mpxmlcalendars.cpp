#include "msproject/mpxmlcalendars.h"

#include "msproject/mpxmlvalues.h"

#include "activitymanager.h"
#include "calendar.h"
#include "mpxprojectdata.h"
#include "projectmanager.h"

#include <glog/logging.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace prj_convert {

namespace {

using boost::gregorian::date;
using boost::gregorian::date_duration;

// Unscoped, so that the record's number can be compared and switched on as it stands. A number not
// listed here yields no rules.
enum ExceptionType : std::int32_t {
  NoRecurrence = 0,
  Daily = 1,
  YearlyOnDay = 2,
  YearlyOnPosition = 3,
  MonthlyOnDay = 4,
  MonthlyOnPosition = 5,
  Weekly = 6,
  // Project XML's reset value: a DayType 0 week day read as an exception.
  Unset = 9,
};

// An exception's last day is one of its days; a rule's until date is the
// first day it no longer covers.
date dayAfter(const date& last) {
  // A date can go no further than 9999-12-31, and adding a day to it would throw, so the bound
  // becomes infinity and the rule has no end.
  if (last >= date(9999, 12, 31)) return date(boost::gregorian::pos_infin);
  return last + date_duration(1);
}

// The first day strictly after `day` that falls on `weekday` (0 Sunday).
date firstWeekdayAfter(const date& day, int weekday) {
  // Adding 7 keeps the remainder from going negative: from a Wednesday (3) to Monday (1) it is (1
  // - 3 + 7) % 7 = 5 days. The same weekday gives 0, which becomes a full week.
  const int ahead = (weekday - day.day_of_week().as_number() + 7) % 7;
  return day + date_duration(ahead == 0 ? 7 : ahead);
}

// The day `monthDay` of the month; a day the month lacks (0 included, as
// positional exceptions give) falls to the nearest day the month has.
date dayOfMonth(int year, int month, std::int32_t monthDay) {
  // The month is clamped as well, since the date constructor throws on a month outside 1 to 12.
  // Day 31 in a 28-day February becomes 28, and day 0 becomes 1.
  const int clampedMonth = std::clamp(month, 1, 12);
  const int last = boost::gregorian::gregorian_calendar::end_of_month_day(static_cast<unsigned short>(year),
                                                                          static_cast<unsigned short>(clampedMonth));
  return date(static_cast<unsigned short>(year), static_cast<unsigned short>(clampedMonth),
              static_cast<unsigned short>(std::clamp<std::int32_t>(monthDay, 1, last)));
}

// w of a positional exception: monthItem 3 to 9 name Sunday to Saturday.
int positionWeekday(const mpp::MpxCalendarException& exception) {
  // monthItem 5 gives 2, a Tuesday. Other numbers give 0, so the result stays within the 0 to 6
  // that firstWeekdayAfter counts with.
  return exception.monthItem >= 3 && exception.monthItem <= 9 ? exception.monthItem - 3 : 0;
}

// Zero stands for no limit, leaving the until date as the only end. A negative count also ends up
// there instead of wrapping round to a huge unsigned number.
std::uint32_t occurrenceCount(const mpp::MpxCalendarException& exception) {
  return exception.enteredByOccurrences && exception.occurrences > 0 ? static_cast<std::uint32_t>(exception.occurrences)
                                                                     : 0;
}

bool anyElapsedTask(const mpp::MpxProjectData& data) {
  return std::any_of(data.tasks.begin(), data.tasks.end(),
                     [](const auto& entry) { return entry.second && entry.second->duration.elapsed; });
}

// Reuses a calendar of that name (the file's own, if it has one).
void addElapsedDurationCalendarWhenNeeded(schedule::ActivityManager& manager, const mpp::MpxProjectData& data) {
  if (!anyElapsedTask(data) || manager.getCalendarByName(kElapsedDurationCalendarName)) return;
  manager.addCalendar(std::make_shared<schedule::Calendar>(kElapsedDurationCalendarName));
}

void importCalendar(schedule::ActivityManager& manager, const mpp::MpxCalendar& source) {
  std::shared_ptr<schedule::Calendar> calendar = manager.getCalendarByName(source.name);
  if (!calendar) {
    calendar = std::make_shared<schedule::Calendar>(source.name);
    manager.addCalendar(calendar);
  }
  for (std::int16_t day = 0; day < 7; ++day)
    if (source.days[static_cast<std::size_t>(day)].dayType == mpp::kMpxNonWorkingDay)
      calendar->addNonWork(std::make_shared<schedule::InternalWeekly>(day));
  for (const auto& exception : source.exceptions) {
    if (!exception) continue;
    // Working exceptions need no test here: makeExceptionRules answers them with an empty list.
    for (const auto& rule : makeExceptionRules(*exception)) calendar->addNonWork(rule);
  }
}

// The record keys its calendars by name, so a unique ID takes a walk through all of them; the
// first match wins. The pointer belongs to `data`.
const mpp::MpxCalendar* calendarOfUid(const mpp::MpxProjectData& data, std::int32_t uid) {
  for (const auto& [name, calendar] : data.calendars)
    if (calendar && calendar->uid == uid) return calendar.get();
  return nullptr;
}

// The day as the calendar works it, through its chain of base calendars; a
// chain that loops or breaks ends at the last day found.
const mpp::MpxCalendarDay& effectiveDay(const mpp::MpxProjectData& data, const mpp::MpxCalendar& calendar,
                                        std::size_t weekday) {
  const mpp::MpxCalendarDay* day = &calendar.days[weekday];
  const mpp::MpxCalendar* at = &calendar;
  // A chain without a loop visits a calendar at most once, so as many hops as there are calendars
  // are enough. If the chain loops, the day may still be of the base-calendar type at the end, and
  // msWorkingHours then sets no hours for it.
  for (std::size_t hops = 0; day->dayType == mpp::kMpxDayAsBaseCalendar && hops < data.calendars.size(); ++hops) {
    at = calendarOfUid(data, at->baseCalendarUid);
    if (at == nullptr) break;
    day = &at->days[weekday];
  }
  return *day;
}

WorkingWindow windowOfRanges(const mpp::MpxTimeRanges& ranges, std::int16_t count) {
  std::vector<WorkPeriod> periods;
  // The count comes from the record and is held to the array's size before it is used as an index;
  // a negative one reads no ranges.
  const auto valid = static_cast<std::size_t>(std::clamp<std::int16_t>(count, 0, mpp::kMpxMaxTimeRanges));
  for (std::size_t i = 0; i < valid; ++i)
    periods.push_back(
        {static_cast<std::int32_t>(ranges[i].from.seconds), static_cast<std::int32_t>(ranges[i].to.seconds)});
  return windowOf(periods);
}

}  // namespace

WorkingHours msWorkingHours(const mpp::MpxProjectData& data, const std::string& calendarName) {
  WorkingHours hours;
  const auto found = data.calendars.find(calendarName);
  if (found == data.calendars.end() || !found->second) return hours;
  const mpp::MpxCalendar& calendar = *found->second;
  for (std::size_t weekday = 0; weekday < 7; ++weekday) {
    const mpp::MpxCalendarDay& day = effectiveDay(data, calendar, weekday);
    if (day.dayType == mpp::kMpxWorkingDay)
      hours.setWeekday(static_cast<int>(weekday), windowOfRanges(day.ranges, day.rangeCount));
  }
  for (const auto& exception : calendar.exceptions) {
    if (!exception || exception->working == 0 || exception->rangeCount <= 0) continue;
    // setDays fills the whole span from fromDate to toDate, so a recurring exception would give
    // its hours to the days between its occurrences too.
    if (exception->type != NoRecurrence && exception->type != Unset) continue;
    try {
      hours.setDays(schedule::gregorian::dayNumberOf(mpxDateOf(exception->fromDate)),
                    schedule::gregorian::dayNumberOf(mpxDateOf(exception->toDate)),
                    windowOfRanges(exception->ranges, exception->rangeCount));
    } catch (const std::out_of_range&) {
      // A day the schedule cannot hold needs no hours.
    }
  }
  return hours;
}

std::vector<std::shared_ptr<schedule::NonWork>> makeWeeklyExceptionRules(const mpp::MpxCalendarException& exception,
                                                                         const date& from, const date& until) {
  std::vector<std::shared_ptr<schedule::NonWork>> rules;
  // Only seven bits name week days. A stray higher bit would raise n and make every day's share of
  // the occurrences too small.
  const auto selected = static_cast<std::uint32_t>(exception.daysOfWeek) & 0x7Fu;
  const auto n = static_cast<std::uint32_t>(std::popcount(selected));
  if (n == 0) return rules;
  const std::uint32_t occurrences = occurrenceCount(exception);
  // At least 1, because a period of 0 would move the start below back by a week.
  const std::int32_t period = std::max<std::int32_t>(exception.period, 1);
  std::uint32_t rank = 0;
  for (int d = 0; d < 7; ++d) {
    if ((selected & (1u << d)) == 0) continue;
    date start = from;
    // From a Wednesday with period 2, a selected Monday has already passed this week: start moves
    // 7 days on to the next Wednesday, and the Monday after it is 12 days from `from`. With period
    // 1 nothing is added, and the Monday is 5 days away.
    if (d < start.day_of_week().as_number()) start += date_duration(static_cast<long>(period) * 7 - 7);
    // The test matters when `from` is itself the selected day: firstWeekdayAfter is strict and
    // would skip that first week.
    if (start.day_of_week().as_number() != d) start = firstWeekdayAfter(start, d);
    // Seven occurrences on three days give 3, 2 and 2; two on three days give 1, 1 and 0. rank
    // counts selected days, not week days, so the remainder is handed out in full.
    const std::uint32_t count = occurrences == 0 ? 0 : occurrences / n + (rank < occurrences % n ? 1 : 0);
    ++rank;
    // A share of zero occurrences would mean "for ever": that day gets none.
    if (occurrences != 0 && count == 0) continue;
    rules.push_back(std::make_shared<schedule::Weekly>(start, until, period, count));
  }
  return rules;
}

std::vector<std::shared_ptr<schedule::NonWork>> makeExceptionRules(const mpp::MpxCalendarException& exception) {
  std::vector<std::shared_ptr<schedule::NonWork>> rules;
  if (exception.working != 0) return rules;
  const date from = mpxDateOf(exception.fromDate);
  const date until = dayAfter(mpxDateOf(exception.toDate));
  const std::int32_t interval = exception.period;
  const std::uint32_t count = occurrenceCount(exception);
  const int year = from.year();
  const int w = positionWeekday(exception);
  switch (exception.type) {
    case NoRecurrence:
    case Unset:
      // Interval 1 without a count covers every day of the span, whatever period the record gives:
      // 24 to 26 December runs until the 27th, exclusive.
      rules.push_back(std::make_shared<schedule::Daily>(from, until, 1, 0));
      break;
    case Daily:
      rules.push_back(std::make_shared<schedule::Daily>(from, until, interval, count));
      break;
    case YearlyOnDay:
      // The record counts months from 0, so month 11 becomes December. The final 0 marks a fixed
      // day of the month instead of a position.
      rules.push_back(std::make_shared<schedule::Yearly>(dayOfMonth(year, exception.month + 1, exception.monthDay),
                                                         until, interval, count, true, 0));
      break;
    case YearlyOnPosition:
      // Since 0 already means a fixed day, the record's position, counted from 0, goes up by one:
      // monthPosition 0 is passed as 1.
      rules.push_back(std::make_shared<schedule::Yearly>(
          firstWeekdayAfter(dayOfMonth(year, exception.month + 1, exception.monthDay), w), until, interval, count, true,
          exception.monthPosition + 1));
      break;
    case MonthlyOnDay:
      // A monthly exception takes its starting month from its first date; the record's month field
      // is not read.
      rules.push_back(std::make_shared<schedule::Monthly>(dayOfMonth(year, from.month(), exception.monthDay), until,
                                                          interval, count, true, 0));
      break;
    case MonthlyOnPosition:
      rules.push_back(
          std::make_shared<schedule::Monthly>(firstWeekdayAfter(dayOfMonth(year, from.month(), exception.monthDay), w),
                                              until, interval, count, true, exception.monthPosition + 1));
      break;
    case Weekly:
      rules = makeWeeklyExceptionRules(exception, from, until);
      break;
    default:
      break;
  }
  return rules;
}

bool importMsProjectCalendars(schedule::ProjectManager& project, const mpp::MpxProjectData& data,
                              MsImportStepCounter& steps) {
  schedule::ActivityManager* manager = project.getActiveActivityManager();
  if (manager == nullptr) return false;
  // MPX files from Project name the project calendar; others give its unique ID.
  const std::string& projectCalendarName = data.header.calendarName;
  std::string defaultName;
  // Kept apart from the name, because a calendar with an empty name can still match by unique ID.
  bool defaultNamed = false;
  for (const auto& [name, calendar] : data.calendars) {
    if (calendar) {
      importCalendar(*manager, *calendar);
      if (projectCalendarName.empty() ? calendar->uid == data.header.calendarUid
                                      : calendar->name == projectCalendarName) {
        defaultName = calendar->name;
        defaultNamed = true;
      }
    }
    // Reported for an empty entry as well, so that the reports add up to the number of entries in
    // the record.
    steps.report("Calendars");
  }
  if (!defaultNamed || !manager->setDefaultCalendar(manager->getCalendarByName(defaultName))) {
    // Also reached when the default was refused. The schedule may hold calendars from before the
    // import, so a record without any can still succeed.
    if (manager->getCalendars().empty()) {
      LOG(ERROR) << "No calendars available during import.";
      return false;
    }
    manager->setDefaultCalendar(manager->getCalendars().front());
    if (!projectCalendarName.empty())
      LOG(WARNING) << "The file's project calendar '" << projectCalendarName << "' is not among its calendars; using '"
                   << manager->getDefaultCalendar()->getName() << "' as the default calendar.";
  }
  // Comes last: added earlier, this calendar would hide the case of no calendars above, and the
  // file's own calendar of that name might not be there yet to be reused.
  addElapsedDurationCalendarWhenNeeded(*manager, data);
  return true;
}

void addStandInCalendars(schedule::ProjectManager& project, const mpp::MpxProjectData& data) {
  schedule::ActivityManager* manager = project.getActiveActivityManager();
  if (manager == nullptr || !manager->getCalendars().empty()) return;
  for (const auto& calendar : schedule::makeDefaultCalendars()) manager->addCalendar(calendar);
  // The lookup goes through the manager, so the defaults have to be added first.
  manager->setDefaultCalendar(manager->getCalendarByName("5 Day"));
  addElapsedDurationCalendarWhenNeeded(*manager, data);
}

}  // namespace prj_convert
