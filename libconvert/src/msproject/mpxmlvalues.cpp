/*
 * Turns the record's second counts and bytes into the model's dates, day spans and UTF-8 text.
 * Both conversions to an instant go through mpxDateOf, which checks the range, and both
 * conversions to days end in daySpan, which saturates. Apart from a few constant dates nothing is
 * kept between calls.
 */
#include "msproject/mpxmlvalues.h"

#include "mpxprojectdata.h"
#include "utf8.h"
#include "windows1252.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace prj_convert {

namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;

// Rounds down where C++ division rounds toward zero: -1 / 86400 is 0, but here it gives -1, so the
// last second of 1969 falls on 31 December 1969.
std::int64_t floorDiv(std::int64_t value, std::int64_t divisor) {
  const std::int64_t quotient = value / divisor;
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

schedule::BaseSpan daySpan(std::int64_t days) {
  return schedule::BaseSpan(
      static_cast<std::int32_t>(std::clamp<std::int64_t>(days, std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max())),
      schedule::BaseUnit::Days);
}

bool hasHighByte(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

boost::gregorian::date mpxDateOf(std::int64_t seconds) {
  static const boost::gregorian::date epoch(1970, 1, 1);
  static const boost::gregorian::date first(1400, 1, 1);
  static const boost::gregorian::date last(9999, 12, 31);
  const std::int64_t days = floorDiv(seconds, kSecondsPerDay);
  // Compared as a 64-bit count, before the cast to long, which can be narrower.
  if (days < (first - epoch).days() || days > (last - epoch).days())
    throw std::out_of_range("Date out of range: " + std::to_string(seconds) + " seconds since 1970");
  return epoch + boost::gregorian::date_duration(static_cast<long>(days));
}

schedule::Instant mpxDateToInstant(std::int64_t seconds) {
  const boost::gregorian::date day = mpxDateOf(seconds);
  // Lies in 0 to 86399 before 1970 too: -1 second is day -1 and second 86399. mpxDateOf has
  // already thrown for counts whose product could overflow.
  const std::int64_t secondOfDay = seconds - floorDiv(seconds, kSecondsPerDay) * kSecondsPerDay;
  return schedule::Instant(day, boost::posix_time::seconds(static_cast<long>(secondOfDay)));
}

schedule::Instant mpxDateAtMidnight(std::int64_t seconds) { return schedule::Instant(mpxDateOf(seconds)); }

std::int64_t mpxHoursPerDay(const mpp::MpxProjectData& data) {
  const std::int64_t hours = data.defaults.hoursPerDay.seconds / 3600;
  return hours > 0 ? hours : 8;
}

schedule::BaseSpan mpxDurationToDays(const mpp::MpxDuration& duration, const mpp::MpxProjectData& data) {
  const std::int64_t hoursPerDay = duration.elapsed ? 24 : mpxHoursPerDay(data);
  std::int64_t days = (duration.seconds / 3600) / hoursPerDay;
  if (duration.negative) days = -days;
  return daySpan(days);
}

MpxTaskDays mpxTaskDurationToDays(const mpp::MpxDuration& duration, const mpp::MpxProjectData& data) {
  // Seconds, not mpxHoursPerDay, keep a 7.5-hour day exact: 15 hours are 54000 / 27000 = 2 days,
  // where 7 whole hours would make it 3.
  const std::int64_t hoursPerDay = data.defaults.hoursPerDay.seconds;
  const std::int64_t daySeconds = duration.elapsed      ? kSecondsPerDay
                                  : hoursPerDay >= 3600 ? hoursPerDay
                                                        : mpxHoursPerDay(data) * 3600;
  // The magnitude in unsigned arithmetic: the smallest count has none in 64 bits.
  const bool belowZero = duration.seconds < 0;
  const std::uint64_t magnitude =
      belowZero ? 0 - static_cast<std::uint64_t>(duration.seconds) : static_cast<std::uint64_t>(duration.seconds);
  const auto day = static_cast<std::uint64_t>(daySeconds);
  const bool partDay = magnitude % day != 0;
  const auto wholeDays = static_cast<std::int64_t>(magnitude / day + (partDay ? 1 : 0));
  // A count below zero and the `negative` flag cancel out.
  return {daySpan(belowZero != duration.negative ? -wholeDays : wholeDays), partDay};
}

// Pure ASCII reads the same in both encodings and skips the UTF-8 check.
std::string importedText(std::string_view text, MsProjectSource source) {
  if (source == MsProjectSource::ProjectXml || !hasHighByte(text) || base::isValidUtf8(text)) return std::string(text);
  return base::windows1252ToUtf8(text);
}

}  // namespace prj_convert
