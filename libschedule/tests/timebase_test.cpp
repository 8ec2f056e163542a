/*
 * Checks calendar arithmetic on Instants: adding and subtracting a BaseSpan, counting whole units
 * between two instants, scaling spans, and naming units. One month-end rule links the adding and
 * the counting: a start on the last day of a month lands on the last day of the target month, and
 * any other day is only cut when the target month is too short. Most tests walk a table of named
 * cases, while the month and year counts are also compared with Boost's month_iterator as an
 * independent model. The tests share no state and can run in any order.
 */
#include "timebase.h"

#include <gtest/gtest.h>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time_io.hpp>
#include "scheduletime.h"

#include <cmath>
#include <stdexcept>
#include <string>

using namespace schedule;
using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::minutes;
using boost::posix_time::ptime;

using scheduletest::at;

namespace {}  // namespace

TEST(TimeBase, AddingSpansWorksInCalendarTime) {
  struct Case {
    const char* name;
    Instant from;
    BaseSpan span;
    Instant expected;
  };
  // 30 Jan 2019 is not a month end, so it is merely cut to the 28 days of February. 28 Feb 2019 is
  // one, so a month later is 31 Mar, not 28 Mar. Years follow the same rule, which takes 28 Feb
  // 2023 to 29 Feb 2024.
  const Case cases[] = {
      {"31 Jan + 1 month is the month end", at(2019, 1, 31), {1, BaseUnit::Months}, at(2019, 2, 28)},
      {"31 Jan + 1 month in a leap year", at(2020, 1, 31), {1, BaseUnit::Months}, at(2020, 2, 29)},
      {"30 Jan + 1 month is cut to February", at(2019, 1, 30), {1, BaseUnit::Months}, at(2019, 2, 28)},
      {"31 Mar - 1 month", at(2019, 3, 31), {-1, BaseUnit::Months}, at(2019, 2, 28)},
      {"31 Mar - 1 month in a leap year", at(2020, 3, 31), {-1, BaseUnit::Months}, at(2020, 2, 29)},
      {"28 Feb of a common year stays a month end", at(2019, 2, 28), {1, BaseUnit::Months}, at(2019, 3, 31)},
      {"29 Feb 2020 + 1 year", at(2020, 2, 29), {1, BaseUnit::Years}, at(2021, 2, 28)},
      {"28 Feb 2021 + 1 year", at(2021, 2, 28), {1, BaseUnit::Years}, at(2022, 2, 28)},
      {"28 Feb 2023 + 1 year reaches 29 Feb", at(2023, 2, 28), {1, BaseUnit::Years}, at(2024, 2, 29)},
      {"months wrap across years backwards", at(2020, 1, 15, 9), {-14, BaseUnit::Months}, at(2018, 11, 15, 9)},
      {"a day keeps the time of day", at(2020, 1, 1, 10), {1, BaseUnit::Days}, at(2020, 1, 2, 10)},
      {"two weeks are fourteen days", at(2020, 1, 1), {2, BaseUnit::Weeks}, at(2020, 1, 15)},
      {"hours cross midnight", at(2020, 1, 1, 23), {2, BaseUnit::Hours}, at(2020, 1, 2, 1)},
      {"minutes", at(2020, 1, 1, 23, 30), {-45, BaseUnit::Minutes}, at(2020, 1, 1, 22, 45)},
      {"seconds", at(2020, 1, 1), {3600, BaseUnit::Seconds}, at(2020, 1, 1, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.from + c.span, c.expected);
    Instant t = c.from;
    t += c.span;
    EXPECT_EQ(t, c.expected);
    // Subtracting the negated span must equal adding the span, month ends included: 31 Mar 2019
    // plus -1 month and 31 Mar 2019 minus 1 month both give 28 Feb.
    EXPECT_EQ(c.from - BaseSpan(-c.span.count, c.span.unit), c.expected);
  }
}

TEST(TimeBase, RepeatedMonthAdditionAppliesTheRuleAfresh) {
  // A reduced day does not stick for an iterator, but each addition starts
  // from the date it is given: 30 Jan -> 28 Feb (a month end) -> 31 Mar.
  Instant t = at(2019, 1, 30);
  // Two single steps therefore differ from one count of two: unitsBetween takes 30 Jan to 30 Mar
  // as two whole months, while the steps here end on the 31st.
  t += BaseSpan(1, BaseUnit::Months);
  t += BaseSpan(1, BaseUnit::Months);
  EXPECT_EQ(t, at(2019, 3, 31));
}

TEST(TimeBase, SpecialInstantsStayUnchanged) {
  for (const Instant special : {Instant(boost::posix_time::not_a_date_time), Instant(boost::posix_time::neg_infin),
                                Instant(boost::posix_time::pos_infin)}) {
    // The casts run through the values 0 to 6; -1 and 7, just outside them, are refused in the
    // next test.
    for (int u = 0; u <= 6; ++u) {
      SCOPED_TRACE(u);
      EXPECT_EQ(special + BaseSpan(3, BaseUnit(u)), special);
      EXPECT_EQ(special - BaseSpan(3, BaseUnit(u)), special);
      // A distance from a special instant is 0, even from an infinity; it does not saturate as an
      // overlong finite distance does.
      EXPECT_EQ(unitsBetween(special, at(2020, 1, 1), BaseUnit(u)), 0);
    }
  }
}

TEST(TimeBase, InvalidUnitsAndOutOfRangeResultsAreRefused) {
  EXPECT_THROW(at(2020, 1, 1) + BaseSpan(1, BaseUnit(7)), std::range_error);
  EXPECT_THROW(at(2020, 1, 1) - BaseSpan(1, BaseUnit(-1)), std::range_error);
  EXPECT_THROW(unitsBetween(at(2020, 1, 1), at(2020, 1, 2), BaseUnit(9)), std::runtime_error);
  // The throw itself is asserted above with the same expression; this block pins the message. The
  // wording differs between span arithmetic and unitsBetween, so each has its own check.
  try {
    at(2020, 1, 1) + BaseSpan(1, BaseUnit(7));
  } catch (const std::range_error& e) {
    EXPECT_STREQ(e.what(), "invalid base unit type");
  }
  try {
    unitsBetween(at(2020, 1, 1), at(2020, 1, 2), BaseUnit(9));
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "invalid base unit type specified");
  }
  EXPECT_THROW(at(9999, 6, 1) + BaseSpan(1, BaseUnit::Years), std::out_of_range);
  EXPECT_THROW(at(9999, 12, 31) + BaseSpan(1, BaseUnit::Days), std::out_of_range);
  EXPECT_THROW(at(1400, 1, 1) - BaseSpan(1, BaseUnit::Hours), std::out_of_range);
  // Two billion weeks are 14,000,000,000 days, too many for 32 bits. A product that wrapped round
  // could land on a plausible date instead of throwing.
  EXPECT_THROW(at(2020, 1, 1) + BaseSpan(2'000'000'000, BaseUnit::Weeks), std::out_of_range);
}

TEST(TimeBase, UnitsBetweenCountsWholeUnits) {
  struct Case {
    const char* name;
    Instant from;
    Instant to;
    BaseUnit unit;
    int expected;
  };
  // Days compare dates alone, so 23:00 to 01:00 is one day though only two hours pass. Hours use
  // the elapsed time: 10:00 back to 08:30 is -1.5, cut to -1. From 30 Apr, a month end, the next
  // step is 31 May, so 30 May is still 0 months. 29 Feb 2020 reaches 28 Feb in 2021, 2022 and
  // 2023, but 29 Feb in 2024, so 28 Feb 2024 makes 3 years. Seconds over 8,599 years exceed an int
  // and stop at its maximum.
  const Case cases[] = {
      {"days ignore the time of day", at(2020, 1, 1, 23), at(2020, 1, 2, 1), BaseUnit::Days, 1},
      {"same day is zero days", at(2020, 1, 1, 1), at(2020, 1, 1, 23), BaseUnit::Days, 0},
      {"13 days is one week", at(2020, 1, 1), at(2020, 1, 14), BaseUnit::Weeks, 1},
      {"minus 13 days is minus one week", at(2020, 1, 14), at(2020, 1, 1), BaseUnit::Weeks, -1},
      {"hours truncate toward zero", at(2020, 1, 1, 10), at(2020, 1, 1, 8, 30), BaseUnit::Hours, -1},
      {"minutes", at(2020, 1, 1, 10), at(2020, 1, 1, 11, 30), BaseUnit::Minutes, 90},
      {"seconds", at(2020, 1, 1), at(2020, 1, 2), BaseUnit::Seconds, 86400},
      {"31 Jan to 28 Feb is a month", at(2019, 1, 31), at(2019, 2, 28), BaseUnit::Months, 1},
      {"15 Jan to 14 Feb is not a month", at(2019, 1, 15), at(2019, 2, 14), BaseUnit::Months, 0},
      {"15 Feb back to 15 Jan", at(2019, 2, 15), at(2019, 1, 15), BaseUnit::Months, -1},
      {"15 Feb back to 16 Jan", at(2019, 2, 15), at(2019, 1, 16), BaseUnit::Months, 0},
      {"month ends step on month ends", at(2019, 4, 30), at(2019, 5, 30), BaseUnit::Months, 0},
      {"a reduced day does not stick", at(2019, 1, 30), at(2019, 3, 30), BaseUnit::Months, 2},
      {"years", at(2020, 2, 29), at(2024, 2, 28), BaseUnit::Years, 3},
      {"years backwards", at(2024, 2, 29), at(2021, 2, 28), BaseUnit::Years, -3},
      {"years to a month end from a month end", at(2023, 2, 28), at(2024, 2, 28), BaseUnit::Years, 0},
      {"seconds saturate", at(1400, 1, 1), at(9999, 1, 1), BaseUnit::Seconds, 2147483647},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(unitsBetween(c.from, c.to, c.unit), c.expected);
  }
}

// The closed form must reproduce the month iterator step for step.
TEST(TimeBase, MonthsBetweenMatchesSteppingAnIterator) {
  // The starts cover month ends of 28, 29, 30 and 31 days, the 30th, which February cuts, and two
  // days that no month cuts.
  const date starts[] = {date(2019, 1, 30), date(2019, 1, 31), date(2020, 2, 29), date(2019, 2, 28),
                         date(2019, 4, 30), date(2019, 3, 15), date(2019, 3, 1)};
  for (const date& start : starts) {
    SCOPED_TRACE(boost::gregorian::to_simple_string(start));
    // 800 days are a little over two years, so the yearly count gets past its first step in both
    // directions.
    for (int offset = -800; offset <= 800; offset += 3) {
      const date to = start + boost::gregorian::days(offset);
      int expected = 0;
      if (to > start) {
        // The iterator is moved before each comparison, so the start itself is not counted, while
        // a step landing exactly on the target is. It remembers the starting day: 30 Jan goes to
        // 28 Feb and then to 30 Mar.
        boost::gregorian::month_iterator it(start, 1);
        while (*(++it) <= to) ++expected;
      } else if (to < start) {
        boost::gregorian::month_iterator it(start, 1);
        while (*(--it) >= to) --expected;
      }
      ASSERT_EQ(monthsBetween(ptime(start), ptime(to)), expected) << "to " << to;
      int expectedYears = 0;
      if (to > start) {
        // A year is modelled as a step of 12 months, so leap days follow the month-end rule too.
        boost::gregorian::month_iterator it(start, 12);
        while (*(++it) <= to) ++expectedYears;
      } else if (to < start) {
        boost::gregorian::month_iterator it(start, 12);
        while (*(--it) >= to) --expectedYears;
      }
      ASSERT_EQ(yearsBetween(ptime(start), ptime(to)), expectedYears) << "to " << to;
    }
  }
}

TEST(TimeBase, SpansCompareByCountAndUnitOnly) {
  EXPECT_EQ(BaseSpan(2, BaseUnit::Days), BaseSpan(2, BaseUnit::Days));
  // Equal length is not equality: 48 hours and 2 days differ, because no unit is converted before
  // comparing.
  EXPECT_NE(BaseSpan(2, BaseUnit::Days), BaseSpan(48, BaseUnit::Hours));
  EXPECT_NE(BaseSpan(2, BaseUnit::Days), BaseSpan(2, BaseUnit::Weeks));
  EXPECT_EQ(BaseSpan().unit, BaseUnit::Days);
}

TEST(TimeBase, ScalingASpanDropsTheFraction) {
  // The product is cut toward zero, not rounded or floored: 2.97 gives 2, and -2.97 gives -2 where
  // flooring would give -3.
  EXPECT_EQ(BaseSpan(3, BaseUnit::Days) * 0.99, BaseSpan(2, BaseUnit::Days));
  EXPECT_EQ(BaseSpan(-3, BaseUnit::Days) * 0.99, BaseSpan(-2, BaseUnit::Days));
  EXPECT_EQ(BaseSpan(5, BaseUnit::Hours) * 0.5, BaseSpan(2, BaseUnit::Hours));
  EXPECT_EQ(BaseSpan(-5, BaseUnit::Days) * 0.5, BaseSpan(-2, BaseUnit::Days));
  EXPECT_EQ(BaseSpan(0, BaseUnit::Days) * 0.5, BaseSpan(0, BaseUnit::Days));
  // C++ leaves converting NaN or an oversized double to an integer undefined, so these products
  // must be refused before the cast.
  EXPECT_THROW(BaseSpan(5, BaseUnit::Days) * std::nan(""), std::range_error);
  EXPECT_THROW(BaseSpan(5, BaseUnit::Days) * 1e300, std::range_error);
}

TEST(TimeBase, RealBasePeriodCountsItsUnits) {
  const Period wholeDay(at(2020, 3, 2), at(2020, 3, 3));
  EXPECT_EQ(RealBasePeriod(wholeDay, BaseUnit::Days).count, 1);
  // The end is the midnight that closes the day, not its last microsecond. Counting to that last
  // microsecond would truncate 24 hours to 23.
  EXPECT_EQ(RealBasePeriod(wholeDay, BaseUnit::Days).end, at(2020, 3, 3));
  EXPECT_EQ(RealBasePeriod(wholeDay, BaseUnit::Hours).count, 24);
  // Reversed instants are accepted and give a negative count: seven days back is -1 week.
  EXPECT_EQ(RealBasePeriod(at(2020, 3, 9), at(2020, 3, 2), BaseUnit::Weeks).count, -1);
}

TEST(TimeBase, UnitNames) {
  // The flag selects lower case, and the count selects the singular for 1 and -1 alone, so 0 takes
  // the plural.
  EXPECT_EQ(baseUnitToString(BaseUnit::Days, true, 1), "day");
  EXPECT_EQ(baseUnitToString(BaseUnit::Days, true, -1), "day");
  EXPECT_EQ(baseUnitToString(BaseUnit::Days, true, 0), "days");
  EXPECT_EQ(baseUnitToString(BaseUnit::Weeks, false, 2), "Weeks");
  EXPECT_EQ(baseUnitToString(BaseUnit::Seconds, false, 1), "Second");
  // Unlike the arithmetic, the naming functions answer an unknown unit with a placeholder text
  // instead of throwing.
  EXPECT_EQ(baseUnitToString(BaseUnit(7), false, 1), "[invalid type]");
  EXPECT_EQ(baseUnitToAdjective(BaseUnit::Hours), "Hourly");
  EXPECT_EQ(baseUnitToAdjective(BaseUnit::Minutes), "By Minutes");
  EXPECT_EQ(baseUnitToAdjective(BaseUnit::Years), "Yearly");
  EXPECT_EQ(baseUnitToAdjective(BaseUnit(-1)), "[invalid type]");
}
