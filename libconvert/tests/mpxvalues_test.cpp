/*
 * Checks that ptimeToUnixSeconds turns an instant into whole seconds since 1970, dropping the
 * fraction and giving 0 for an unset instant.
 */
#include "msproject/mpxvalues.h"

#include "scheduletime.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>
#include <vector>

using namespace prj_convert;
using schedule::Instant;
using scheduletest::at;

TEST(MpxValues, UnixSecondsTruncateTowardZero) {
  using boost::posix_time::microseconds;
  struct Case {
    const char* name;
    Instant t;
    std::int64_t seconds;
  };
  // One microsecond before 1970 gives 0 and 1.5 seconds before gives -1, where rounding down would
  // give -1 and -2. The value for 2200 is above 4'294'967'295, so a 32-bit step would show.
  const std::vector<Case> cases = {
      {"epoch", at(1970, 1, 1), 0},
      {"a fraction after the epoch", at(1970, 1, 1) + microseconds(999'999), 0},
      {"a fraction before the epoch", at(1970, 1, 1) - microseconds(1), 0},
      {"a second and a half before", at(1970, 1, 1) - microseconds(1'500'000), -1},
      {"time of day counts", at(2024, 3, 5, 8), 1'709'625'600},
      {"beyond 32 bits", at(2200, 1, 1), 7'258'118'400},
      {"unset", Instant(boost::date_time::not_a_date_time), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ptimeToUnixSeconds(c.t), c.seconds);
  }
}
