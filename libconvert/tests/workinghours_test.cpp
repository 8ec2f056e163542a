/*
 * Checks how stated hours of work turn a time into the day it belongs to. Work periods are first
 * joined into one window per day, and WorkingHours then picks the window for a date, from dated
 * ranges before the week. WorkingDayReader combines those windows with a calendar's days off to
 * read starts, finishes and data dates as midnights. The reader is given a raw calendar pointer,
 * so the tests keep the owning shared pointer in a local declared before it.
 */
#include "workinghours.h"

#include "calendar.h"
#include "nonwork.h"
#include "scheduletime.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace prj_convert;
using schedule::Instant;
using scheduletest::at;

namespace {

// Counts seconds from midnight, the unit of kSecondsPerDay: hour(8) is 28800.
constexpr std::int32_t hour(int h, int m = 0) { return (h * 60 + m) * 60; }

// Weekday 0 is Sunday and 6 is Saturday, the same numbering that lets earlyShift state Monday to
// Friday as 1 to 5.
std::shared_ptr<schedule::Calendar> mondayToFriday() {
  auto calendar = std::make_shared<schedule::Calendar>("Office");
  calendar->addNonWork(std::make_shared<schedule::InternalWeekly>(0));
  calendar->addNonWork(std::make_shared<schedule::InternalWeekly>(6));
  return calendar;
}

// Monday to Friday, 08:00-12:00 and 13:00-16:00; Wednesday 10 September 2025
// works only 08:00-12:00.
WorkingHours earlyShift() {
  // windowOf closes the lunch gap, giving 08:00 to 16:00. That is why 12:30 counts as inside the
  // working day in the cases below.
  const std::vector<WorkPeriod> day{{hour(8), hour(12)}, {hour(13), hour(16)}};
  WorkingHours hours;
  for (int weekday = 1; weekday <= 5; ++weekday) hours.setWeekday(weekday, windowOf(day));
  const auto wednesday = schedule::gregorian::dayNumberOf(boost::gregorian::date(2025, 9, 10));
  // The first and last day are both included, so the same number twice covers one day.
  hours.setDays(wednesday, wednesday, {hour(8), hour(12)});
  return hours;
}

}  // namespace

TEST(WorkingHours, AWindowSpansItsPeriodsAndAnEndAtOrBeforeItsBeginRunsToMidnight) {
  struct Case {
    const char* name;
    std::vector<WorkPeriod> periods;
    WorkingWindow expected;
  };
  // An end that is not after its begin is moved to 24:00: {22:00, 0} ends at 86400 seconds, not
  // before it began.
  const Case cases[] = {
      {"no stated hours: the whole day", {}, {0, kSecondsPerDay}},
      {"two periods in any order", {{hour(13), hour(17)}, {hour(8), hour(12)}}, {hour(8), hour(17)}},
      {"a night shift written as ending at 00:00", {{hour(22), 0}}, {hour(22), kSecondsPerDay}},
      {"round the clock, 00:00 to 00:00", {{0, 0}}, {0, kSecondsPerDay}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(windowOf(c.periods), c.expected);
  }
}

TEST(WorkingHours, DatedHoursOverrideTheWeekAndALaterRangeWinsWhereTheyOverlap) {
  WorkingHours hours;
  hours.setWeekday(1, {hour(8), hour(17)});
  // 1 September 2025 is a Monday, so day(1) has hours from both the week and the first range, and
  // the range has to win.
  const auto day = [](int d) { return schedule::gregorian::dayNumberOf(boost::gregorian::date(2025, 9, d)); };
  hours.setDays(day(1), day(10), {hour(7), hour(15)});
  hours.setDays(day(3), day(4), {hour(9), hour(11)});
  // The parentheses keep the macro from splitting the braced window at its comma.
  EXPECT_EQ(hours.on(day(1)), (WorkingWindow{hour(7), hour(15)})) << "Monday inside the first range";
  EXPECT_EQ(hours.on(day(3)), (WorkingWindow{hour(9), hour(11)}));
  EXPECT_EQ(hours.on(day(4)), (WorkingWindow{hour(9), hour(11)}));
  EXPECT_EQ(hours.on(day(5)), (WorkingWindow{hour(7), hour(15)})) << "the first range goes on after the second";
  EXPECT_EQ(hours.on(day(15)), (WorkingWindow{hour(8), hour(17)})) << "a Monday after both: the week";
  EXPECT_EQ(hours.on(day(16)), WorkingWindow{}) << "a Tuesday the week does not state";
}

// Monday 8 to Friday 12 September 2025, on a Monday-to-Friday calendar.
TEST(WorkingDayReader, ADateOnADaysEdgeBelongsToTheWorkingDayItStartsOrEnds) {
  struct Case {
    const char* name;
    Instant t;
    Instant start;   // the midnight that begins the day work starting at t starts
    Instant finish;  // the midnight that ends the day work finishing at t ends
  };
  // At the window's first second no work has been done that day, and at its last none is left. A
  // finish on Monday 8 at 08:00 therefore goes back over the weekend to Friday 5, which ends at
  // midnight of the 6th. A start on Friday 12 at 16:00 goes on to Monday 15.
  const Case cases[] = {
      {"a finish at the first working minute ends the Friday before", at(2025, 9, 8, 8), at(2025, 9, 8),
       at(2025, 9, 6)},
      {"a start at the last working minute begins the next morning", at(2025, 9, 9, 16), at(2025, 9, 10),
       at(2025, 9, 10)},
      {"Friday's last minute starts on Monday", at(2025, 9, 12, 16), at(2025, 9, 15), at(2025, 9, 13)},
      {"inside the working day both keep the day", at(2025, 9, 9, 9, 40), at(2025, 9, 9), at(2025, 9, 10)},
      {"the lunch break keeps the day on both sides", at(2025, 9, 9, 12, 30), at(2025, 9, 9), at(2025, 9, 10)},
      {"before the day's work: starts that day, finished the day before", at(2025, 9, 9, 6), at(2025, 9, 9),
       at(2025, 9, 9)},
      {"after the day's work: finished that day, starts the next", at(2025, 9, 9, 18), at(2025, 9, 10),
       at(2025, 9, 10)},
      {"midnight is the end of the day before", at(2025, 9, 9), at(2025, 9, 9), at(2025, 9, 9)},
      {"a Saturday: starts Monday, finished on Friday", at(2025, 9, 13, 10), at(2025, 9, 15), at(2025, 9, 13)},
      {"a short dated day ends at noon", at(2025, 9, 10, 12), at(2025, 9, 11), at(2025, 9, 11)},
  };
  const auto calendar = mondayToFriday();
  const WorkingHours hours = earlyShift();
  const WorkingDayReader reader(calendar.get(), hours);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(reader.start(c.t), c.start);
    EXPECT_EQ(reader.read(c.t, DateSide::Start), c.start);
    EXPECT_EQ(reader.finish(c.t), c.finish);
    EXPECT_EQ(reader.read(c.t, DateSide::Finish), c.finish);
    // finish gives the midnight after the day, so the day itself is one less: the 6th becomes
    // Friday the 5th in the first case.
    EXPECT_EQ(reader.finishDay(c.t), c.finish - boost::gregorian::days(1)) << "a finish constraint names the day";
  }
}

// The same week; a data date keeps days off and moves at most one day.
TEST(WorkingDayReader, ADataDateKeepsItsDayUntilTheDaysWorkIsOver) {
  struct Case {
    const char* name;
    Instant t;
    Instant dataDate;
  };
  // Friday at 16:00 gives Saturday 13 here, where start gives Monday 15 for the same time.
  const Case cases[] = {
      {"a Saturday at 00:00 stays Saturday", at(2025, 9, 13), at(2025, 9, 13)},
      {"any time of a Sunday stays Sunday", at(2025, 9, 14, 23, 30), at(2025, 9, 14)},
      {"the end of Friday's work leads into Saturday", at(2025, 9, 12, 16), at(2025, 9, 13)},
      {"Friday evening too", at(2025, 9, 12, 18), at(2025, 9, 13)},
      {"at the day's first working minute", at(2025, 9, 9, 8), at(2025, 9, 9)},
      {"before the day's work", at(2025, 9, 9, 6), at(2025, 9, 9)},
      {"inside the working day", at(2025, 9, 9, 9, 40), at(2025, 9, 9)},
      {"the end of a short dated day", at(2025, 9, 10, 12), at(2025, 9, 11)},
  };
  const auto calendar = mondayToFriday();
  const WorkingHours hours = earlyShift();
  const WorkingDayReader reader(calendar.get(), hours);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(reader.dataDate(c.t), c.dataDate);
  }
  const WorkingDayReader wholeDays(calendar.get(), WorkingHours::wholeDays());
  EXPECT_EQ(wholeDays.dataDate(at(2025, 9, 12, 23, 59)), at(2025, 9, 12)) << "a day without stated hours never ends";
}

TEST(WorkingDayReader, WholeDaysKeepEveryTimesOwnDayAndNoCalendarWorksEveryDay) {
  const auto calendar = mondayToFriday();
  const WorkingDayReader wholeDays(calendar.get(), WorkingHours::wholeDays());
  EXPECT_EQ(wholeDays.start(at(2025, 9, 9, 23, 59)), at(2025, 9, 9));
  // The window opens at 00:00, so one minute past it is already inside the day. With the early
  // shift, 06:00 on the same day still belongs to the day before.
  EXPECT_EQ(wholeDays.finish(at(2025, 9, 9, 0, 1)), at(2025, 9, 10));
  EXPECT_EQ(wholeDays.start(at(2025, 9, 13, 10)), at(2025, 9, 15)) << "the calendar still skips the weekend";

  const WorkingHours hours = earlyShift();
  // Without a calendar there are no days off to step over: a finish on Monday 8 at 08:00 goes back
  // to Sunday, while the Monday-to-Friday calendar takes it to Friday.
  const WorkingDayReader noCalendar(nullptr, hours);
  EXPECT_EQ(noCalendar.finish(at(2025, 9, 8, 8)), at(2025, 9, 8)) << "ends Sunday, the day before";
  EXPECT_EQ(noCalendar.start(at(2025, 9, 12, 16)), at(2025, 9, 13)) << "starts Saturday, the day after";
}

TEST(WorkingDayReader, SpecialInstantsComeBackUnchanged) {
  const auto calendar = mondayToFriday();
  const WorkingDayReader reader(calendar.get(), WorkingHours::wholeDays());
  // Such a value has no day or time of day to look up, so each reading must hand it back before
  // consulting hours or calendar.
  for (const Instant t : {Instant(boost::posix_time::not_a_date_time), Instant(boost::posix_time::pos_infin)}) {
    EXPECT_EQ(reader.start(t), t);
    EXPECT_EQ(reader.finish(t), t);
    EXPECT_EQ(reader.finishDay(t), t);
    EXPECT_EQ(reader.dataDate(t), t);
  }
}
