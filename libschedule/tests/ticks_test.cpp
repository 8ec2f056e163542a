/*
 * Checks the conversion between Instant and Ticks, and the calendar arithmetic done directly on
 * ticks. Cases start from an Instant, go through toTicks, and usually come back through toInstant,
 * so that a failure shows readable dates rather than raw counts. The special values take part in
 * both halves: they have a place in the order and pass through arithmetic unchanged.
 */
#include "ticks.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include "scheduletime.h"

#include <stdexcept>
#include <vector>

using namespace schedule;

using scheduletest::at;

TEST(Ticks, OrderInstantsAsTheEngineDoesAndComeBackUnchanged) {
  // In the order of instants: -inf, proper instants, not-a-date-time, +inf.
  const std::vector<Instant> ordered = {Instant(boost::posix_time::neg_infin),
                                        at(1400, 1, 1),
                                        at(1969, 12, 31, 23, 59, 59),
                                        at(2024, 2, 29, 12),
                                        at(2024, 2, 29, 12) + boost::posix_time::microseconds(1),
                                        at(9999, 12, 31, 23, 59, 59),
                                        Instant(boost::posix_time::not_a_date_time),
                                        Instant(boost::posix_time::pos_infin)};
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    SCOPED_TRACE(i);
    const Ticks t = toTicks(ordered[i]);
    const Instant back = toInstant(t);
    EXPECT_TRUE(back == ordered[i] || (back.is_not_a_date_time() && ordered[i].is_not_a_date_time()));
    if (i > 0) {
      // Comparing neighbours is enough, since less-than on ticks carries along the list. It is
      // strict, so the two noon entries that lie one microsecond apart must not collapse into one
      // tick value.
      EXPECT_LT(toTicks(ordered[i - 1]), t);
    }
  }
}

TEST(Ticks, DaysAreTheDateLibrarysDayNumbers) {
  const Ticks t = toTicks(at(2024, 1, 1, 13, 30));
  EXPECT_EQ(schedule::dayOf(t), boost::gregorian::date(2024, 1, 1).day_number());
  EXPECT_EQ(toInstant(schedule::midnightTicks(schedule::dayOf(t))), at(2024, 1, 1));
  // 13:30 is 810 minutes, or 48,600 seconds, so 48,600,000,000 ticks of one microsecond. The LL
  // suffix makes the last product 64-bit, as the result does not fit in 32 bits.
  EXPECT_EQ(schedule::timeOfDayTicks(t), (13 * 60 + 30) * 60 * 1'000'000LL);
  EXPECT_EQ(schedule::firstProperDay, schedule::gregorian::minDay());
  EXPECT_EQ(schedule::lastProperDay, schedule::gregorian::maxDay());
}

TEST(Ticks, CalendarArithmeticCountsEveryUnitOfTimeAndKeepsMonthEnds) {
  struct Case {
    const char* name;
    Instant from;
    std::int64_t count;
    BaseUnit unit;
    Instant expected;
  };
  // 31 Jan 2024 is the last day of its month, so one month later is the last day of February, the
  // 29th, still at 08:00. From May 2024, 14 months back is March 2023.
  const Case cases[] = {
      {"seconds", at(2024, 3, 31, 23, 59, 30), 45, BaseUnit::Seconds, at(2024, 4, 1, 0, 0, 15)},
      {"minutes back over midnight", at(2024, 1, 1, 0, 5), -10, BaseUnit::Minutes, at(2023, 12, 31, 23, 55)},
      {"hours", at(2024, 3, 9, 22), 5, BaseUnit::Hours, at(2024, 3, 10, 3)},
      {"days back", at(2024, 3, 1, 6), -1, BaseUnit::Days, at(2024, 2, 29, 6)},
      {"weeks", at(2024, 1, 1), 3, BaseUnit::Weeks, at(2024, 1, 22)},
      {"a month from a month end", at(2024, 1, 31, 8), 1, BaseUnit::Months, at(2024, 2, 29, 8)},
      {"months back keep the time of day", at(2024, 5, 15, 17, 45), -14, BaseUnit::Months, at(2023, 3, 15, 17, 45)},
      {"a year from a leap day", at(2024, 2, 29), 1, BaseUnit::Years, at(2025, 2, 28)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(toInstant(addCalendarUnits(toTicks(c.from), c.count, c.unit)), c.expected);
  }
  // Special instants stay as they are; leaving the years 1400-9999 throws.
  EXPECT_EQ(addCalendarUnits(schedule::plusInfinityTicks, 5, BaseUnit::Days), schedule::plusInfinityTicks);
  EXPECT_EQ(addCalendarUnits(schedule::notADateTimeTicks, -5, BaseUnit::Months), schedule::notADateTimeTicks);
  EXPECT_THROW(addCalendarUnits(toTicks(at(9999, 12, 31)), 1, BaseUnit::Days), std::out_of_range);
  // One month before January 1400 is December 1399, outside the supported years.
  EXPECT_THROW(addCalendarUnits(toTicks(at(1400, 1, 31)), -1, BaseUnit::Months), std::out_of_range);
  // An unknown unit gives range_error, which is a runtime_error, while out_of_range is a
  // logic_error; a handler for one does not catch the other.
  EXPECT_THROW(addCalendarUnits(toTicks(at(2024, 1, 1)), 1, BaseUnit(9)), std::range_error);
}
