#pragma once
// Short spellings of the instants and spans that schedule tests are full of.
//
//   at(2024, 1, 1)        // Monday 1 January 2024, midnight
//   at(2024, 1, 1, 8)     // the same day at 08:00
//   days(3)               // a span of 3 days
//   lastInstantBefore(at(2024, 1, 6))   // the last microsecond of Friday 5 January
//
// Every date is written out in full, so that a test reads the same instants
// as the next one.

#include "timebase.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdint>

namespace scheduletest {

inline schedule::Instant at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return schedule::Instant(
      boost::gregorian::date(year, month, day),
      boost::posix_time::hours(hour) + boost::posix_time::minutes(minute) + boost::posix_time::seconds(second));
}

// The last instant inside a period that ends (exclusively) at `end`: what an
// activity's finish date shows.
inline schedule::Instant lastInstantBefore(const schedule::Instant& end) {
  return end - boost::posix_time::microseconds(1);
}

inline schedule::BaseSpan days(std::int32_t count) { return schedule::BaseSpan(count, schedule::BaseUnit::Days); }

}  // namespace scheduletest
