/*
 * Checks the replaceable source of the current time. Overrides act through their lifetime:
 * constructing one redirects currentTime, and leaving its scope restores the reading in force
 * before, so they have to end in reverse order of creation.
 */
#include "clock.h"

#include "logcapture.h"
#include "manualclock.h"
#include "scheduletime.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

using namespace schedule;

using scheduletest::at;
using scheduletest::ManualClock;

TEST(Clock, WithoutAnOverrideReadsTheLocalWallClockInWholeSeconds) {
  // Readings before and after enclose the tested one, so a second that ticks over in between does
  // no harm.
  const Instant before = boost::posix_time::second_clock::local_time();
  const Instant reading = currentTime();
  const Instant after = boost::posix_time::second_clock::local_time();
  EXPECT_LE(before, reading);
  EXPECT_LE(reading, after);
  EXPECT_EQ(reading.time_of_day().fractional_seconds(), 0);
}

TEST(Clock, OverridesNestAndEachBringsBackTheClockBeforeIt) {
  const Instant outerTime = at(2001, 2, 3, 4, 5, 6);
  const Instant innerTime = at(2002, 3, 4, 5, 6, 7);
  {
    // The reader captures outerTime by reference, so that variable has to outlive the override.
    const ClockOverride outer([&] { return outerTime; });
    EXPECT_EQ(currentTime(), outerTime);
    {
      const ClockOverride inner([&] { return innerTime; });
      EXPECT_EQ(currentTime(), innerTime);
    }
    EXPECT_EQ(currentTime(), outerTime);
  }
  // The wall clock again: not the overrides' readings of long ago.
  EXPECT_GT(currentTime(), innerTime);
}

TEST(Clock, OverrideWithoutAReaderIsLoggedAndLeavesTheClock) {
  const ManualClock clock(at(2024, 3, 4, 9));
  {
    LogCapture log;
    // The braces make this an object; with parentheses it would declare a function.
    const ClockOverride empty{ClockReader()};
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "without a reader"));
    EXPECT_EQ(currentTime(), at(2024, 3, 4, 9));
  }
  // Ending the rejected override must not remove the manual clock beneath it.
  EXPECT_EQ(currentTime(), at(2024, 3, 4, 9));
}

TEST(Clock, ManualClockMovesOnlyWhenTold) {
  ManualClock clock(at(2024, 3, 4, 9));
  EXPECT_EQ(currentTime(), at(2024, 3, 4, 9));
  EXPECT_EQ(currentTime(), at(2024, 3, 4, 9));
  clock.advance(boost::posix_time::seconds(90));
  EXPECT_EQ(currentTime(), at(2024, 3, 4, 9, 1, 30));
  clock.set(at(2023, 12, 31, 23, 59, 59));
  EXPECT_EQ(currentTime(), at(2023, 12, 31, 23, 59, 59));
  EXPECT_EQ(clock.now(), currentTime());
}
