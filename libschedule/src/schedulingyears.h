#pragma once
// The years the schedule works in: 1900 to 2200.
//
// The date library holds the years 1400 to 9999, but the calendars keep an
// answer for every day they are asked about: a single date far out in a
// damaged file would make each calendar index millions of days. Every real
// schedule lies well inside these years (and inside what Excel, P6 and
// Microsoft Project take), so the calendars index no day outside them, and
// the importers and the project file reader refuse an activity date outside
// them with the one sentence below.
//
//   isWithinSchedulingYears(Instant(date(2024, 3, 5)));   // true
//   isWithinSchedulingYears(Instant(date(2201, 1, 1)));   // true: the end of 2200
//   isWithinSchedulingYears(Instant(date(2201, 1, 2)));   // false
//   activityDateOutsideSchedulingYears("A100", Instant(date(9999, 12, 30)));
//   // "Activity A100 has the date 9999-12-30, outside the years 1900 to 2200 that can be scheduled."

#include "ticks.h"
#include "timebase.h"

#include <string>
#include <string_view>

namespace schedule {

inline constexpr int firstSchedulingYear = 1900;
inline constexpr int lastSchedulingYear = 2200;
// The day numbers (gregorian.h) of 1 January 1900 and of 1 January 2201, the
// day after the last one.
inline constexpr gregorian::DayNumber firstSchedulingDay = 2'415'021;
inline constexpr gregorian::DayNumber schedulingEndDay = 2'524'959;

// True from the first day's midnight up to the midnight that ends the last day,
// which is where an activity finishing on 31 December 2200 ends. Unset and
// infinite instants are no dates, and pass.
constexpr bool isWithinSchedulingYears(Ticks t) {
  return isSpecialTicks(t) || (t >= midnightTicks(firstSchedulingDay) && t <= midnightTicks(schedulingEndDay));
}
bool isWithinSchedulingYears(const Instant& t);

// The sentence of every refusal of an activity's date outside the years; the
// date is named by its day.
std::string activityDateOutsideSchedulingYears(std::string_view activityId, const Instant& date);
// "<what> <date>, outside the years 1900 to 2200 that can be scheduled": the
// part every such sentence shares.
std::string outsideSchedulingYears(std::string_view what, const Instant& date);

}  // namespace schedule
