/*
 * Checks the conversion between calendar dates and seconds since 1970 in both directions. Fixed
 * values cover the edges, out-of-range parts must carry, Boost serves as an independent reference
 * for every day it is asked about, and extreme parts must not overflow.
 */
#include "mpxcivildate.h"

#include <gtest/gtest.h>
#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <cstdint>
#include <vector>

using mpp::CivilDateTime;
using mpp::civilFromSeconds;
using mpp::secondsFromCivil;

TEST(MpxCivilDate, KnownDatesGiveTheirSecondsBothWays) {
  struct Case {
    const char* name;
    CivilDateTime civil;
    std::int64_t seconds;
  };
  // The rows before 1400 matter because the comparison with Boost starts only there. Negative
  // times need rounding down: -1 belongs to 23:59:59 on the day before the epoch, while a division
  // that truncates toward zero would place it on the epoch's own day.
  const std::vector<Case> cases = {
      {"epoch", {1970, 1, 1}, 0},
      {"a two-digit-year date", {2003, 1, 2}, 1'041'465'600},
      {"time of day", {2024, 3, 5, 8, 0, 0}, 1'709'625'600},
      {"after 32 bits run out", {2040, 1, 1}, 2'208'988'800},
      {"day before the epoch", {1969, 12, 31}, -86'400},
      {"last second before the epoch", {1969, 12, 31, 23, 59, 59}, -1},
      {"leap day of a 400th year", {2000, 2, 29}, 951'782'400},
      {"day after it", {2000, 3, 1}, 951'868'800},
      {"1900 has no leap day", {1900, 3, 1}, -2'203'891'200},
      {"far before 1970", {1400, 1, 1}, -17'987'443'200},
      {"last day of year 9999", {9999, 12, 31}, 253'402'214'400},
      {"first day of year 1", {1, 1, 1}, -62'135'596'800},
      {"year 0 is a leap year", {0, 1, 1}, -62'135'596'800 - 366 * 86'400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(secondsFromCivil(c.civil), c.seconds);
    EXPECT_EQ(civilFromSeconds(c.seconds), c.civil);
  }
}

TEST(MpxCivilDate, PartsOutOfRangeCarryLikeMktime) {
  struct Case {
    const char* name;
    CivilDateTime given;
    CivilDateTime normal;
  };
  // Going to seconds and back yields the normal form. Month 31 of 2020 is 2 * 12 + 7, so it
  // becomes July 2022, and day 31 still fits there.
  const std::vector<Case> cases = {
      {"month 13 is January of the next year", {2020, 13, 1}, {2021, 1, 1}},
      {"month 0 is December of the year before", {2020, 0, 15}, {2019, 12, 15}},
      {"month -11 is January of the year before", {2020, -11, 1}, {2019, 1, 1}},
      {"day 0 is the last day of the month before", {2021, 3, 0}, {2021, 2, 28}},
      {"day 0 in a leap year", {2020, 3, 0}, {2020, 2, 29}},
      {"day 32 runs into the next month", {2020, 1, 32}, {2020, 2, 1}},
      {"31/31/2020 in day-month order", {2020, 31, 31}, {2022, 7, 31}},
      {"hour 24 is the next midnight", {2020, 12, 31, 24, 0, 0}, {2021, 1, 1}},
      {"negative minutes borrow from the hour", {2020, 1, 1, 1, -1, 0}, {2020, 1, 1, 0, 59, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(civilFromSeconds(secondsFromCivil(c.given)), c.normal);
  }
}

TEST(MpxCivilDate, EveryDayFrom1400To9999MatchesTheGregorianCalendar) {
  const boost::gregorian::date epoch(1970, 1, 1);
  const boost::gregorian::date last(9999, 12, 31);
  for (boost::gregorian::date d(1400, 1, 1); d <= last; d += boost::gregorian::days(1)) {
    const std::int64_t days = (d - epoch).days();
    const CivilDateTime civil{d.year(), d.month(), d.day()};
    // ASSERT ends the test at the first mismatch; with over three million days, one wrong rule
    // could otherwise print a flood of failures.
    ASSERT_EQ(mpp::daysFromCivil(civil.year, civil.month, civil.day), days) << days;
    ASSERT_EQ(mpp::civilFromDays(days), civil) << days;
  }
}

// With 2^31 - 1 in each part the sum is roughly 7.4e16 seconds, far below the 64-bit limit of
// about 9.2e18. The sign checks would notice a sum that wrapped around.
TEST(MpxCivilDate, ExtremePartsStayWithin64Bits) {
  const std::int64_t big = 2'147'483'647;
  const CivilDateTime latest{big, big, big, big, big, big};
  const std::int64_t seconds = secondsFromCivil(latest);
  EXPECT_GT(seconds, 0);
  // Compares seconds, not dates, because the date that comes back is normalized and differs from
  // the parts given.
  EXPECT_EQ(secondsFromCivil(civilFromSeconds(seconds)), seconds);
  const CivilDateTime earliest{-big, -big, -big, -big, -big, -big};
  EXPECT_LT(secondsFromCivil(earliest), 0);
  EXPECT_EQ(secondsFromCivil(civilFromSeconds(secondsFromCivil(earliest))), secondsFromCivil(earliest));
}

// Evaluated while compiling, so the build breaks if the function stops being constexpr. The value
// is 12054 days of 86400 seconds.
static_assert(mpp::secondsFromCivil({2003, 1, 2}) == 1'041'465'600, "usable in constant expressions");
