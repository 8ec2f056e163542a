/*
 * Checks how calendars from a Microsoft Project file become the schedule's calendars and non-work
 * rules. Some tests call the rule makers directly with one exception and compare the rules; others
 * import a whole record and look at the calendars, the default calendar or the durations that
 * result. The import tests also cover files with no calendars, with an unknown project calendar or
 * with no working days, where the tasks must still arrive.
 */
#include "msproject/mpxmlcalendars.h"

#include "mpxmlimportfixture.h"

#include "calendar.h"
#include "logcapture.h"
#include "nonwork.h"

#include <gtest/gtest.h>

using namespace prj_convert;
using namespace prj_convert::testing;
using boost::gregorian::date;

namespace {

// Both dates are inclusive and carry a time of day, 8:00 and 17:00, which must not shift the rules
// made from them. Period 1 means no skipping; a test changes it where that matters.
mpp::MpxCalendarException exceptionOf(std::int32_t type, date from, date until) {
  mpp::MpxCalendarException exception;
  exception.type = type;
  exception.fromDate = recordDate(from.year(), from.month(), from.day(), 8);
  exception.toDate = recordDate(until.year(), until.month(), until.day(), 17);
  exception.period = 1;
  return exception;
}

std::shared_ptr<schedule::Calendar> calendarNamed(const MsImported& imported, const std::string& name) {
  return imported.schedule().getCalendarByName(name);
}

}  // namespace

TEST(MpxmlCalendars, NonWorkingWeekDaysBecomeWeekDayRules) {
  MsRecord record;
  mpp::MpxCalendar& standard = record.addCalendar(1, "Standard");
  // A day that defers to the base calendar gets no rule of its own, so just Sunday (0) and
  // Saturday (6) are left.
  standard.days[3].dayType = mpp::kMpxDayAsBaseCalendar;
  const MsImported imported = importRecord(record);
  const auto calendar = calendarNamed(imported, "Standard");
  ASSERT_TRUE(calendar);
  ASSERT_EQ(calendar->getRules().size(), 2u);
  EXPECT_TRUE(calendar->getRules()[0]->equals(schedule::InternalWeekly(0)));
  EXPECT_TRUE(calendar->getRules()[1]->equals(schedule::InternalWeekly(6)));
}

TEST(MpxmlCalendars, EachExceptionTypeMakesItsRules) {
  const date from(2024, 12, 24);
  const date lastDay(2026, 12, 26);
  // Rules end on the first day they no longer cover.
  const date until = lastDay + boost::gregorian::days(1);
  struct Case {
    const char* name;
    mpp::MpxCalendarException exception;
    std::vector<std::shared_ptr<schedule::NonWork>> expected;
  };
  // Gives each case the same span, 24 December 2024 to 26 December 2026, and then lets it change
  // what it is about.
  auto with = [&](std::int32_t type, auto change) {
    mpp::MpxCalendarException exception = exceptionOf(type, from, lastDay);
    change(exception);
    return exception;
  };
  auto none = [](mpp::MpxCalendarException&) {};
  const std::vector<Case> cases = {
      {"MPX holiday (no recurrence) is one daily run",
       with(0, none),
       {std::make_shared<schedule::Daily>(from, until, 1, 0)}},
      {"DayType 0 week day (reset type 9) likewise",
       with(9, [](auto& e) { e.period = 4; }),
       {std::make_shared<schedule::Daily>(from, until, 1, 0)}},
      {"daily every 2 days, 3 occurrences",
       with(1,
            [](auto& e) {
              e.period = 2;
              // The number of occurrences counts only with this flag. Without it the rule gets 0,
              // which means no limit other than the end date.
              e.enteredByOccurrences = true;
              e.occurrences = 3;
            }),
       {std::make_shared<schedule::Daily>(from, until, 2, 3)}},
      {"occurrences count only when entered by them",
       with(1, [](auto& e) { e.occurrences = 3; }),
       {std::make_shared<schedule::Daily>(from, until, 1, 0)}},
      {"yearly on 4 July",
       with(2,
            [](auto& e) {
              // Months count from 0, so 6 is July. The expected first date takes the year from the
              // start of the exception and the month and day from here, which gives 4 July 2024.
              e.month = 6;
              e.monthDay = 4;
            }),
       {std::make_shared<schedule::Yearly>(date(2024, 7, 4), until, 1, 0, true, 0)}},
      {"yearly on the third Thursday after 1 November",
       with(3,
            [](auto& e) {
              e.month = 10;
              e.monthDay = 1;
              // 7 stands for Thursday, and positions count from 0, so 2 is the third one, which
              // the rule holds as 3. The rule starts on 7 November 2024, the first Thursday after
              // the 1st, and finds the third from there.
              e.monthItem = 7;
              e.monthPosition = 2;
            }),
       {std::make_shared<schedule::Yearly>(date(2024, 11, 7), until, 1, 0, true, 3)}},
      {"monthly on the 15th",
       with(4, [](auto& e) { e.monthDay = 15; }),
       {std::make_shared<schedule::Monthly>(date(2024, 12, 15), until, 1, 0, true, 0)}},
      {"monthly on day 0 starts on the first",
       with(4, [](auto& e) { e.monthDay = 0; }),
       {std::make_shared<schedule::Monthly>(date(2024, 12, 1), until, 1, 0, true, 0)}},
      {"monthly on a position without a day: first Monday after the 1st",
       with(5,
            [](auto& e) {
              // 4 stands for Monday. 1 December 2024 is a Sunday, so the first Monday is the 2nd,
              // and position 0 becomes 1 in the rule.
              e.monthItem = 4;
              e.monthPosition = 0;
            }),
       {std::make_shared<schedule::Monthly>(date(2024, 12, 2), until, 1, 0, true, 1)}},
      {"yearly on 31 February falls to the month's last day",
       with(2,
            [](auto& e) {
              e.month = 1;
              // February has no 31st, so the day is cut to the last one of that month: the 29th,
              // since 2024 is a leap year.
              e.monthDay = 31;
            }),
       {std::make_shared<schedule::Yearly>(date(2024, 2, 29), until, 1, 0, true, 0)}},
      {"working exceptions add nothing", with(1, [](auto& e) { e.working = 1; }), {}},
      {"types 7 and 8 add nothing", with(7, none), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto rules = makeExceptionRules(c.exception);
    // Must hold before the loop, which uses the same index for both lists.
    ASSERT_EQ(rules.size(), c.expected.size());
    for (std::size_t i = 0; i < rules.size(); ++i) EXPECT_TRUE(rules[i]->equals(*c.expected[i])) << i;
  }
}

TEST(MpxmlCalendars, WeeklyRulesOfDaysBeforeTheStartWaitForTheNextPeriod) {
  // Tuesday 2024-03-05, Monday and Wednesday every second week.
  const date tuesday(2024, 3, 5);
  const date until(2024, 12, 31);
  mpp::MpxCalendarException exception = exceptionOf(6, tuesday, until);
  exception.period = 2;
  // One bit for each weekday, with Sunday as bit 0, so bits 1 and 3 are Monday and Wednesday.
  exception.daysOfWeek = (1 << 1) | (1 << 3);
  const auto rules = makeWeeklyExceptionRules(exception, tuesday, until);
  ASSERT_EQ(rules.size(), 2u);
  // The Monday of the first week, 4 March, is before the start. The rule therefore begins two
  // weeks after it, on 18 March, which is Tuesday plus 13 days.
  EXPECT_TRUE(rules[0]->equals(schedule::Weekly(tuesday + boost::gregorian::days(13), until, 2, 0)));
  // Wednesday 6 March still lies in the first week, so its rule starts there, one day after the
  // Tuesday.
  EXPECT_TRUE(rules[1]->equals(schedule::Weekly(tuesday + boost::gregorian::days(1), until, 2, 0)));

  exception.enteredByOccurrences = true;
  exception.occurrences = 5;
  // Adds Friday, so five occurrences are shared among three rules: 2, 2 and 1. The earlier
  // weekdays get the extra ones, and the total must remain five.
  exception.daysOfWeek |= 1 << 5;
  const auto shared = makeWeeklyExceptionRules(exception, tuesday, until);
  ASSERT_EQ(shared.size(), 3u);
  std::uint32_t total = 0;
  for (const auto& rule : shared) total += rule->getCount();
  EXPECT_EQ(total, 5u);
  EXPECT_EQ(shared[0]->getCount(), 2u);
  EXPECT_EQ(shared[2]->getCount(), 1u);

  exception.occurrences = 1;
  // One occurrence among three days gives shares of 1, 0 and 0. A count of 0 would mean no limit,
  // so the two days without a share get no rule.
  EXPECT_EQ(makeWeeklyExceptionRules(exception, tuesday, until).size(), 1u)
      << "a day whose share is nothing must not recur for ever";
}

TEST(MpxmlCalendars, TheHeadersCalendarBecomesTheDefaultElseTheFirstByName) {
  struct Case {
    const char* name;
    std::int32_t calendarUid;
    const char* calendarName;
    const char* expected;
    bool warned;
  };
  // A name in the header takes precedence over the uid, even when the uid belongs to another
  // calendar. Only a name that finds nothing is warned about; an unknown uid falls back silently.
  const Case cases[] = {
      {"named by uid", 2, "", "Night shift", false},
      {"no calendar has the uid", 9, "", "Day shift", false},
      {"named by name", 0, "Night shift", "Night shift", false},
      {"the name counts, not a uid beside it", 1, "Night shift", "Night shift", false},
      {"no calendar has the name", 2, "Weekend shift", "Day shift", true},
      {"names match exactly", 0, "night shift", "Day shift", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    MsRecord record;
    // Added first and with the higher uid, so that falling back to "Day shift" shows that the
    // order is by name and not by position in the file.
    record.addCalendar(2, "Night shift");
    record.addCalendar(1, "Day shift");
    record.data.header.calendarUid = c.calendarUid;
    record.data.header.calendarName = c.calendarName;
    const MsImported imported = importRecord(record);
    ASSERT_TRUE(imported.schedule().getDefaultCalendar());
    EXPECT_EQ(imported.schedule().getDefaultCalendar()->getName(), c.expected);
    // The list keeps its order by name whichever calendar is the default.
    EXPECT_EQ(imported.schedule().getCalendars().front()->getName(), "Day shift");
    EXPECT_EQ(log.contains(google::GLOG_WARNING, std::string("The file's project calendar '") + c.calendarName +
                                                     "' is not among its calendars; using 'Day shift'"),
              c.warned);
  }
}

TEST(MpxmlCalendars, TheElapsedCalendarComesOnlyWithAnElapsedTask) {
  // The same 72-hour task is imported both ways, so the elapsed flag alone decides whether the
  // extra calendar appears.
  for (const bool elapsed : {false, true}) {
    SCOPED_TRACE(elapsed);
    MsRecord record(MsProjectSource::ProjectXml);
    record.addCalendar(1, "Standard");
    record.addTask(1, "Cure", hoursSpan(72, elapsed));
    const MsImported imported = importRecord(record);
    const auto calendar = calendarNamed(imported, kElapsedDurationCalendarName);
    EXPECT_EQ(calendar != nullptr, elapsed);
    // Without an elapsed task the calendar is absent, and the checks below would dereference null.
    if (!calendar) continue;
    EXPECT_TRUE(calendar->getRules().empty());
    EXPECT_EQ(imported.schedule().getCalendar(&imported.activity("1")), calendar);
    // 72 hours of calendar time are three days of the rule-free calendar.
    EXPECT_EQ(imported.activity("1").getOriginalDuration(), days(3));
  }
}

TEST(MpxmlCalendars, AFileWithoutCalendarsGetsTheDefaultCalendarsBeforeItsTasks) {
  LogCapture log;
  MsRecord record(MsProjectSource::ProjectXml);
  mpp::MpxTask& task = record.addTask(1, "Pour", workDays(5));
  task.start = recordDate(2024, 3, 4, 8);  // a Monday
  task.finish = recordDate(2024, 3, 10, 17);
  const MsImported imported = importRecord(record);
  // The missing calendars count as a failed step, but the import still goes on to the tasks.
  EXPECT_FALSE(imported.allStepsSucceeded);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "No calendars available during import."));
  ASSERT_TRUE(imported.schedule().getDefaultCalendar());
  EXPECT_EQ(imported.schedule().getDefaultCalendar()->getName(), "5 Day");
  EXPECT_EQ(imported.schedule().getCalendars().size(), 3u);
  // Monday to Sunday on the weekday calendar: five working days.
  EXPECT_EQ(imported.activity("1").getDurationAtCompletion(), days(5));
}

TEST(MpxmlCalendars, AHolidayCoversEveryDayFromItsFirstToItsLast) {
  MsRecord record;
  mpp::MpxCalendar& standard = record.addCalendar(1, "Standard");
  // The holiday covers three weekdays in a row, Tuesday to Thursday, so losing its last day would
  // show in the count below.
  auto holiday = std::make_shared<mpp::MpxCalendarException>(exceptionOf(0, date(2024, 12, 24), date(2024, 12, 26)));
  standard.exceptions.push_back(holiday);
  // First and last day are the same, which must still give one day off and not an empty span.
  auto single = std::make_shared<mpp::MpxCalendarException>(exceptionOf(0, date(2025, 1, 1), date(2025, 1, 1)));
  standard.exceptions.push_back(single);
  const MsImported imported = importRecord(record);
  const auto calendar = calendarNamed(imported, "Standard");
  ASSERT_TRUE(calendar);
  // Monday 23 December 2024 to Friday 3 January 2025: the weekdays left are
  // the 23rd, the 27th, the 30th, the 31st, the 2nd and the 3rd.
  EXPECT_EQ(calendar->getWorkingSpan(
                schedule::RealBasePeriod(midnight(2024, 12, 23), midnight(2025, 1, 4), schedule::BaseUnit::Days)),
            days(6));
}

TEST(MpxmlCalendars, ACalendarWithoutWorkingDaysStillImportsItsTasks) {
  LogCapture log;
  MsRecord record;
  mpp::MpxCalendar& closed = record.addCalendar(1, "Closed");
  // Closes the whole week, which makes the seven rules expected below, one for each weekday.
  for (auto& day : closed.days) day.dayType = mpp::kMpxNonWorkingDay;
  mpp::MpxTask& task = record.addTask(1, "Wait", workDays(3));
  task.start = recordDate(2024, 3, 4, 8);
  task.finish = recordDate(2024, 3, 6, 17);
  const MsImported imported = importRecord(record);
  EXPECT_EQ(calendarNamed(imported, "Closed")->getRules().size(), 7u);
  // The task runs from Monday to Wednesday and was entered with three days of work, but no day in
  // that span is a working day, so its duration at completion is zero.
  EXPECT_EQ(imported.activity("1").getDurationAtCompletion(), days(0));
}
