#pragma once
// The small value types of the Microsoft Project exchange record, and the
// plain representations every part of it shares:
//
//   text        the file's bytes as read (MPX: its code page; Project XML: UTF-8)
//   date        std::int64_t seconds since 1970-01-01 00:00 of the civil date
//               and time the file names, no time zone; 0 means no date
//   currency    std::int64_t ten-thousandths of the unit (12.5 is 125000)
//   percentage  double; see the readers for when "%" divides by 100
//
//   MpxDuration{false, 3 * 28800, false};   // three 8-hour days of work
//   MpxRate{100000, 2};                      // 10.00 per hour

#include <bitset>
#include <cstdint>

namespace mpp {

// A span of time, also used for a time of day (seconds since midnight).
struct MpxDuration {
  // Elapsed (calendar) time: an "e" before the MPX unit letter, or an elapsed
  // Project XML duration format.
  bool elapsed = false;
  // The MPX reader keeps a negative span negative here.
  std::int64_t seconds = 0;
  // Only the Project XML reader sets this: a negative link lag keeps its
  // magnitude in seconds and the sign here.
  bool negative = false;

  friend bool operator==(const MpxDuration&, const MpxDuration&) = default;
};

// Time units of a rate, numbered as schedule::BaseUnit numbers them.
inline constexpr std::int32_t kMpxRateMinutes = 1;
inline constexpr std::int32_t kMpxRateHours = 2;
inline constexpr std::int32_t kMpxRateDays = 3;
inline constexpr std::int32_t kMpxRateWeeks = 4;
inline constexpr std::int32_t kMpxRateMonths = 5;
inline constexpr std::int32_t kMpxRateYears = 6;

// A cost per time unit.
struct MpxRate {
  std::int64_t amount = 0;  // currency
  std::int32_t unit = 0;    // one of kMpxRate*; 0 until a reader or the export sets it

  friend bool operator==(const MpxRate&, const MpxRate&) = default;
};

// Which MPX task or resource field numbers (0 to 255) a file provides.
using MpxFieldSet = std::bitset<256>;

// A duration-format code: the display unit in the low three bits, plus flags.
inline constexpr std::int32_t kMpxDurationFormatUnitMask = 7;
inline constexpr std::int32_t kMpxDurationFormatEstimated = 16;
inline constexpr std::int32_t kMpxDurationFormatElapsed = 32;

}  // namespace mpp
