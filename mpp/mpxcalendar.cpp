/*
 * Builds the default week from one office day, 28800 to 43200 and 46800 to 61200 seconds after
 * midnight.
 */
#include "mpxcalendar.h"

namespace mpp {

namespace {

constexpr std::int64_t kHour = 3600;

MpxCalendarDay officeDay() {
  MpxCalendarDay day;
  day.dayType = kMpxWorkingDay;
  day.rangeCount = 2;
  day.ranges[0] = {{false, 8 * kHour, false}, {false, 12 * kHour, false}};
  day.ranges[1] = {{false, 13 * kHour, false}, {false, 17 * kHour, false}};
  return day;
}

}  // namespace

std::array<MpxCalendarDay, 7> standardMpxWeek() {
  const MpxCalendarDay office = officeDay();
  // A default-constructed day is non-working and has no ranges.
  return {MpxCalendarDay{}, office, office, office, office, office, MpxCalendarDay{}};
}

}  // namespace mpp
