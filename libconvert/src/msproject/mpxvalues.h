#pragma once
// The value forms of the Microsoft Project exchange model that the export
// fills: dates as seconds since 1970 and durations as counts of seconds.
//
//   ptimeToUnixSeconds(ptime(date(2024, Mar, 5), hours(8)));   // 1709625600
//   MpxDuration{0, 5 * 28800, 0};                                // five days of 8 hours

#include "timebase.h"

#include <cstdint>

namespace prj_convert {

// A duration of the exchange model. The writers make their texts from the
// seconds alone; the flags only travel with the value.
struct MpxDuration {
  std::uint8_t elapsed = 0;  // an "e" stood before the unit letter in an MPX file
  std::int64_t seconds = 0;
  std::uint8_t secondFlag = 0;

  friend bool operator==(const MpxDuration&, const MpxDuration&) = default;
};

// Whole seconds from 1970-01-01 00:00:00 to the instant, its date and time
// taken as they stand (no time zone), truncated toward zero; negative before
// 1970. A special instant gives 0, which the writers leave out like no date.
std::int64_t ptimeToUnixSeconds(const schedule::Instant& t);

}  // namespace prj_convert
