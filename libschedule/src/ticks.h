#pragma once
// Instants as one signed count, for arithmetic in hot loops.
//
// A tick count is the date library's own count of microseconds: the Julian day
// number times 86 400 000 000 plus the microseconds since midnight. The special
// instants sit where the order of instants puts them:
//
//   minus infinity  <  every proper instant  <  not-a-date-time  <  plus infinity
//
//   Ticks t = toTicks(Instant(date(2024, Jan, 1)));
//   dayOf(t);                              // the Julian day number of 1 January 2024
//   toInstant(t + ticksPerDay);            // 2 January 2024, midnight
//   addCalendarUnits(t, 1, BaseUnit::Months);   // 1 February 2024, checked like Instant + BaseSpan
//
// Comparing two tick counts is comparing the instants in that order, so the
// earlier or later of two instants is std::min or std::max of their ticks.

#include "gregorian.h"
#include "timebase.h"

#include <cstdint>
#include <limits>

namespace schedule {

using Ticks = std::int64_t;

inline constexpr Ticks ticksPerDay = 86'400'000'000LL;
inline constexpr Ticks minusInfinityTicks = std::numeric_limits<Ticks>::min();
inline constexpr Ticks notADateTimeTicks = std::numeric_limits<Ticks>::max() - 1;
inline constexpr Ticks plusInfinityTicks = std::numeric_limits<Ticks>::max();

constexpr bool isSpecialTicks(Ticks t) { return t == minusInfinityTicks || t >= notADateTimeTicks; }

// The date library's first and last days (1 January 1400, 31 December 9999).
inline constexpr gregorian::DayNumber firstProperDay = 2'232'400;
inline constexpr gregorian::DayNumber lastProperDay = 5'373'484;

Ticks toTicks(const Instant& t);
Instant toInstant(Ticks t);

// The day containing a proper instant, and the midnight that starts a day.
constexpr gregorian::DayNumber dayOf(Ticks t) {
  return t >= 0 ? t / ticksPerDay : -((-t + ticksPerDay - 1) / ticksPerDay);
}
constexpr Ticks midnightTicks(gregorian::DayNumber day) { return day * ticksPerDay; }
constexpr Ticks timeOfDayTicks(Ticks t) { return t - midnightTicks(dayOf(t)); }

Ticks addCalendarUnitsChecked(Ticks t, std::int64_t count, BaseUnit unit);

// Calendar-time arithmetic, the same as Instant + BaseSpan (timebase.h):
// special instants come back unchanged, an invalid unit throws
// std::range_error and a result outside the years 1400-9999 throws
// std::out_of_range.
inline Ticks addCalendarUnits(Ticks t, std::int64_t count, BaseUnit unit) {
  // Whole days within the years are the common case, and need no date.
  if (unit == BaseUnit::Days && !isSpecialTicks(t) && count > -1'000'000 && count < 1'000'000) {
    const Ticks result = t + count * ticksPerDay;
    const auto day = dayOf(result);
    if (day >= firstProperDay && day <= lastProperDay) return result;
  }
  return addCalendarUnitsChecked(t, count, unit);
}
// addCalendarUnits for every unit and count.
Ticks addCalendarUnitsChecked(Ticks t, std::int64_t count, BaseUnit unit);

}  // namespace schedule
