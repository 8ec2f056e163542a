#pragma once
// Zone-free conversion between a civil (proleptic Gregorian) date and time and
// a signed 64-bit count of seconds since 1970-01-01 00:00:00. Both Microsoft
// Project readers store dates this way, so the value never depends on the
// machine's time zone or daylight-saving rules, and dates after 2038 keep
// their meaning.
//
//   mpp::secondsFromCivil({2003, 1, 2});            // 1041465600
//   mpp::secondsFromCivil({2024, 3, 5, 8, 0, 0});   // 1709625600
//   mpp::civilFromSeconds(-1);                      // {1969, 12, 31, 23, 59, 59}
//   mpp::secondsFromCivil({2020, 13, 1});           // same as {2021, 1, 1}
//
// Like the C library's mktime, a month, day, hour, minute or second outside
// its usual range carries into the next larger part (month 13 is January of
// the next year, day 0 the last day of the month before). Years are plain
// numbers: 1 is the year 1, 0 the year before it. Parts up to the 32-bit
// range cannot overflow the 64-bit result.

#include <cstdint>

namespace mpp {

struct CivilDateTime {
  std::int64_t year = 1970;
  std::int64_t month = 1;  // 1 to 12 when normal
  std::int64_t day = 1;    // 1 to 31 when normal
  std::int64_t hour = 0;
  std::int64_t minute = 0;
  std::int64_t second = 0;

  friend constexpr bool operator==(const CivilDateTime&, const CivilDateTime&) = default;
};

namespace civil_detail {

// Division that rounds toward minus infinity, so eras before 1970 count right.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
constexpr std::int64_t floorMod(std::int64_t a, std::int64_t b) { return a - floorDiv(a, b) * b; }

// The count works in 400-year eras that start on 1 March, so the leap day is
// the last day of its year and the month lengths follow a fixed pattern.
constexpr std::int64_t daysFromNormalCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
  const std::int64_t y = year - (month <= 2 ? 1 : 0);
  const std::int64_t era = floorDiv(y, 400);
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

}  // namespace civil_detail

inline constexpr std::int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 to the date; parts out of range carry as described above.
constexpr std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
  using namespace civil_detail;
  const std::int64_t normalYear = year + floorDiv(month - 1, 12);
  const std::int64_t normalMonth = floorMod(month - 1, 12) + 1;
  return daysFromNormalCivil(normalYear, normalMonth, 1) + (day - 1);
}

// The date (time 00:00:00) that lies the given number of days after 1970-01-01.
constexpr CivilDateTime civilFromDays(std::int64_t days) {
  using namespace civil_detail;
  const std::int64_t z = days + 719468;
  const std::int64_t era = floorDiv(z, 146097);
  const std::int64_t dayOfEra = z - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // 0 is March
  CivilDateTime civil;
  civil.day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  civil.month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  civil.year = yearOfEra + era * 400 + (civil.month <= 2 ? 1 : 0);
  return civil;
}

// Seconds since 1970-01-01 00:00:00 of the date and time, no time zone.
constexpr std::int64_t secondsFromCivil(const CivilDateTime& t) {
  return daysFromCivil(t.year, t.month, t.day) * kSecondsPerDay + t.hour * 3600 + t.minute * 60 + t.second;
}

// The normal date and time of a count of seconds since 1970-01-01 00:00:00.
constexpr CivilDateTime civilFromSeconds(std::int64_t seconds) {
  using namespace civil_detail;
  const std::int64_t days = floorDiv(seconds, kSecondsPerDay);
  const std::int64_t secondOfDay = seconds - days * kSecondsPerDay;
  CivilDateTime civil = civilFromDays(days);
  civil.hour = secondOfDay / 3600;
  civil.minute = secondOfDay / 60 % 60;
  civil.second = secondOfDay % 60;
  return civil;
}

}  // namespace mpp
