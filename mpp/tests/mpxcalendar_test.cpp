/*
 * Checks what a default-constructed calendar holds: two working ranges from Monday to Friday, none
 * at the weekend, and no exceptions or base calendar.
 */
#include "mpxcalendar.h"

#include <gtest/gtest.h>

TEST(MpxCalendar, NewCalendarIsTheOfficeWeek) {
  const mpp::MpxCalendar calendar;
  EXPECT_EQ(calendar.baseCalendarUid, -1);
  EXPECT_TRUE(calendar.exceptions.empty());
  // Times are seconds since midnight: 8 * 3600 = 28800 is 08:00.
  const mpp::MpxTimeRange morning{{false, 8 * 3600, false}, {false, 12 * 3600, false}};
  const mpp::MpxTimeRange afternoon{{false, 13 * 3600, false}, {false, 17 * 3600, false}};
  for (int weekday = 0; weekday < 7; ++weekday) {
    SCOPED_TRACE(weekday);
    const mpp::MpxCalendarDay& day = calendar.days[weekday];
    if (weekday == 0 || weekday == 6) {
      EXPECT_EQ(day.dayType, mpp::kMpxNonWorkingDay);
      EXPECT_EQ(day.rangeCount, 0);
    } else {
      EXPECT_EQ(day.dayType, mpp::kMpxWorkingDay);
      ASSERT_EQ(day.rangeCount, 2);
      EXPECT_EQ(day.ranges[0], morning);
      EXPECT_EQ(day.ranges[1], afternoon);
    }
    // Slots past rangeCount must equal a default range, so that no stale times remain.
    for (int r = day.rangeCount; r < mpp::kMpxMaxTimeRanges; ++r) EXPECT_EQ(day.ranges[r], mpp::MpxTimeRange{});
  }
}
