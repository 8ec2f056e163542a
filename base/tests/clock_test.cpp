/*
 * Checks that currentTime reads the local wall clock until an override replaces it, and that
 * overrides stack. An override acts from its construction to the end of its scope, so the nested
 * blocks in these tests decide which clock is in force at each check.
 */
#include "clock.h"

#include "logcapture.h"
#include "manualclock.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

namespace {

using base::ClockOverride;
using base::currentTime;
using boost::posix_time::ptime;

ptime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return ptime(boost::gregorian::date(year, month, day), boost::posix_time::time_duration(hour, minute, second));
}

TEST(Clock, WithoutAnOverrideReadsTheLocalWallClockInWholeSeconds) {
  // The outer readings bracket the tested one. Equality is allowed because all three usually fall
  // within the same second.
  const ptime before = boost::posix_time::second_clock::local_time();
  const ptime reading = currentTime();
  const ptime after = boost::posix_time::second_clock::local_time();
  EXPECT_LE(before, reading);
  EXPECT_LE(reading, after);
  EXPECT_EQ(reading.time_of_day().fractional_seconds(), 0);
}

TEST(Clock, OverridesNestAndEachBringsBackTheClockBeforeIt) {
  const ptime outerTime = at(2001, 2, 3, 4, 5, 6);
  const ptime innerTime = at(2002, 3, 4, 5, 6, 7);
  const ptime innermostTime = at(2003, 4, 5, 6, 7, 8);
  {
    // The reader captures by reference, so the times are declared outside the blocks and outlive
    // the overrides.
    const ClockOverride outer([&] { return outerTime; });
    EXPECT_EQ(currentTime(), outerTime);
    {
      const ClockOverride inner([&] { return innerTime; });
      EXPECT_EQ(currentTime(), innerTime);
      {
        const ClockOverride innermost([&] { return innermostTime; });
        EXPECT_EQ(currentTime(), innermostTime);
      }
      EXPECT_EQ(currentTime(), innerTime);
    }
    EXPECT_EQ(currentTime(), outerTime);
  }
  // The wall clock again: not the overrides' readings of long ago.
  EXPECT_GT(currentTime(), innermostTime);
}

TEST(Clock, OverrideWithoutAReaderIsLoggedAndLeavesTheClock) {
  const basetest::ManualClock clock(at(2024, 3, 4, 9));
  {
    // The capture has to exist before the override, whose construction logs the error.
    LogCapture log;
    const ClockOverride empty{base::ClockReader()};
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "without a reader"));
    EXPECT_EQ(currentTime(), at(2024, 3, 4, 9));
  }
  // The end of the ineffective override must not remove the manual clock beneath it.
  EXPECT_EQ(currentTime(), at(2024, 3, 4, 9));
}

TEST(Clock, ManualClockMovesOnlyWhenTold) {
  {
    basetest::ManualClock clock(at(2024, 3, 4, 9));
    EXPECT_EQ(currentTime(), at(2024, 3, 4, 9));
    EXPECT_EQ(currentTime(), at(2024, 3, 4, 9));
    clock.advance(boost::posix_time::seconds(90));
    EXPECT_EQ(currentTime(), at(2024, 3, 4, 9, 1, 30));
    // The clock may also be set backwards, here from 2024 to 2023.
    clock.set(at(2023, 12, 31, 23, 59, 59));
    EXPECT_EQ(currentTime(), at(2023, 12, 31, 23, 59, 59));
    EXPECT_EQ(clock.now(), currentTime());
  }
  EXPECT_GT(currentTime(), at(2024, 3, 4, 9));
}

}  // namespace
