/*
 * Pins the range of instants that scheduling accepts, from the first midnight of 1900 up to and
 * including the midnight that ends 2200. The boundary constants are checked against the year
 * constants first, then a table of instants goes through both forms of isWithinSchedulingYears.
 */
#include "schedulingyears.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include "scheduletime.h"

using namespace schedule;

using scheduletest::at;

TEST(SchedulingYears, RunFromTheFirstMidnightOf1900ToTheMidnightThatEnds2200) {
  EXPECT_EQ(firstSchedulingDay, gregorian::fromYmd(firstSchedulingYear, 1, 1));
  EXPECT_EQ(schedulingEndDay, gregorian::fromYmd(lastSchedulingYear + 1, 1, 1));
  // One microsecond on either side of a boundary shows that both boundary midnights are themselves
  // inside.
  const boost::posix_time::microseconds tick(1);
  struct Case {
    const char* name;
    Instant t;
    bool within;
  };
  // A finish on the last day of 2200 is stored as 2201-01-01 00:00, which is why the end is
  // inclusive. Unset and infinite instants count as within.
  const Case cases[] = {
      {"the last instant of 1899", at(1900, 1, 1) - tick, false},
      {"the first midnight", at(1900, 1, 1), true},
      {"a working morning", at(2026, 3, 5, 8), true},
      {"the end of a finish on 31 December 2200", at(2201, 1, 1), true},
      {"just after it", at(2201, 1, 1) + tick, false},
      {"the date library's first day", at(1400, 1, 1), false},
      {"the date library's last day", at(9999, 12, 30), false},
      {"unset", Instant(), true},
      {"minus infinity", Instant(boost::posix_time::neg_infin), true},
      {"plus infinity", Instant(boost::posix_time::pos_infin), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isWithinSchedulingYears(c.t), c.within);
    // The tick form has to give the same answer, special values included.
    EXPECT_EQ(isWithinSchedulingYears(toTicks(c.t)), c.within);
  }
}
