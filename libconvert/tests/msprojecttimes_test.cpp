/*
 * Pins down how schedule instants and periods become working-day seconds: a start lands on 08:00
 * of its date, a finish on 17:00 of the day it closes, and a length counts dates at eight hours
 * apiece. Each test walks a table of inputs and exact results. A finish at midnight belongs to the
 * day before, which is why those tables dwell on instants close to midnight.
 */
#include "msproject/msprojecttimes.h"

#include "scheduletime.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>
#include <vector>

using namespace prj_convert;
using schedule::BaseUnit;
using schedule::Instant;
using schedule::Period;
using schedule::RealBasePeriod;
using scheduletest::at;

TEST(MsProjectTimes, StartIsEightOClockOfTheInstantsDate) {
  struct Case {
    const char* name;
    Instant t;
    std::int64_t seconds;
  };
  // Midnight of 2024-03-05 is 1'709'596'800; adding 8 * 3600 gives 1'709'625'600. Before 1970 the
  // same sum runs from a negative midnight: -86'400 + 28'800 = -57'600.
  const std::vector<Case> cases = {
      {"midnight", at(2024, 3, 5), 1'709'625'600},
      {"last minute of the day", at(2024, 3, 5, 23, 59), 1'709'625'600},
      {"after 2038", at(2040, 1, 1), 2'209'017'600},
      {"before 1970", at(1969, 12, 31), -57'600},
      {"far before 1970", at(1400, 1, 1, 12), -17'987'414'400},
      {"unset", Instant(boost::date_time::not_a_date_time), 0},
      {"plus infinity", Instant(boost::date_time::pos_infin), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mpxStartTime(c.t), c.seconds);
    // The 30 hours push the end at least one date further, so an equal result shows that only the
    // start counts.
    if (!c.t.is_special()) {
      EXPECT_EQ(mpxPeriodStartTime(Period(c.t, boost::posix_time::hours(30))), c.seconds);
    }
  }
}

TEST(MsProjectTimes, FinishIsFiveOClockOfTheDayItEnds) {
  struct Case {
    const char* name;
    Instant t;
    std::int64_t seconds;
  };
  // 17:00 is midnight + 61'200. Midnight of 1970-01-01 closes 1969-12-31, hence -86'400 + 61'200 =
  // -25'200.
  const std::vector<Case> cases = {
      {"midnight ends the day before", at(2024, 3, 6), 1'709'658'000},
      {"an instant in the day", at(2024, 3, 5, 17), 1'709'658'000},
      {"one microsecond after midnight", at(2024, 3, 5) + boost::posix_time::microseconds(1), 1'709'658'000},
      {"before 1970", at(1970, 1, 1), -25'200},
      {"minus infinity", Instant(boost::date_time::neg_infin), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mpxFinishTime(c.t), c.seconds);
  }
}

TEST(MsProjectTimes, PeriodFinishIsFiveOClockOfItsLastInstantsDate) {
  struct Case {
    const char* name;
    Period period;
    std::int64_t seconds;
  };
  // The end is exclusive, so a period up to 2024-03-06 00:00 finishes on the 5th, and one second
  // more moves it to the 6th. Empty and reversed periods have no last instant and fall back to
  // 08:00 of the start date.
  const std::vector<Case> cases = {
      {"one whole day", Period(at(2024, 3, 5), at(2024, 3, 6)), 1'709'658'000},
      {"a few hours", Period(at(2024, 3, 5, 8), at(2024, 3, 5, 12)), 1'709'658'000},
      {"into the next day", Period(at(2024, 3, 5, 8), at(2024, 3, 6, 0, 0, 1)), 1'709'744'400},
      {"empty period gives its start", Period(at(2024, 3, 5), at(2024, 3, 5)), 1'709'625'600},
      {"reversed period gives its start", Period(at(2024, 3, 5, 10), at(2024, 3, 1)), 1'709'625'600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mpxPeriodFinishTime(c.period), c.seconds);
  }
}

TEST(MsProjectTimes, DurationCountsCalendarDaysOfEightHours) {
  struct Case {
    const char* name;
    RealBasePeriod period;
    std::int64_t seconds;
  };
  // Only the two dates are subtracted: 23:00 to 01:00 is one date apart and gives 28'800, while
  // 01:00 to 20:00 gives 0.
  const std::vector<Case> cases = {
      {"five days", RealBasePeriod(at(2024, 3, 5), at(2024, 3, 10), BaseUnit::Days), 144'000},
      {"same date whatever the length", RealBasePeriod(at(2024, 3, 5, 1), at(2024, 3, 5, 20), BaseUnit::Hours), 0},
      {"two hours over midnight", RealBasePeriod(at(2024, 3, 5, 23), at(2024, 3, 6, 1), BaseUnit::Hours), 28'800},
      {"backwards", RealBasePeriod(at(2024, 3, 7), at(2024, 3, 5), BaseUnit::Days), -57'600},
      {"unit is not looked at", RealBasePeriod(at(2024, 3, 5), at(2024, 3, 19), BaseUnit::Weeks), 403'200},
      {"beyond 32 bits of seconds", RealBasePeriod(at(1400, 1, 1), at(9999, 12, 31), BaseUnit::Days),
       std::int64_t(3'141'084) * 28'800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const mpp::MpxDuration duration = mpxDurationOfPeriod(c.period);
    EXPECT_EQ(duration.seconds, c.seconds);
    EXPECT_FALSE(duration.elapsed);
    // A backwards period shows in the sign of seconds alone; the flag stays false.
    EXPECT_FALSE(duration.negative);
  }
}

TEST(MsProjectTimes, TimeUnitCodes) {
  struct Case {
    std::int32_t unit;
    std::int32_t code;
  };
  // Units 1 to 4 map to 0 to 3; other values, negative ones included, fall to 7.
  const std::vector<Case> cases = {{0, 7}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 7}, {6, 7}, {-1, 7}, {99, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    EXPECT_EQ(mpxTimeUnit(static_cast<BaseUnit>(c.unit)), c.code);
  }
}
