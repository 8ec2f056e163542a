/*
 * Reads date and time texts from the front: a piece that matches is cut off the caller's view, so
 * calls joined with && walk through the text in order. Taking digits checks only their form;
 * ranges are tested once the numbers are known.
 */
#include "datetextpieces.h"

#include <boost/date_time/gregorian/gregorian.hpp>

namespace base {

bool takeLiteral(std::string_view& text, std::string_view literal) {
  if (!text.starts_with(literal)) return false;
  text.remove_prefix(literal.size());
  return true;
}

bool takeDigits(std::string_view& text, std::size_t count, int& value) {
  if (text.size() < count) return false;
  int read = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    read = read * 10 + (c - '0');
  }
  // Reached only when every digit has passed, so "1x" with a count of 2 changes neither the value
  // nor the text.
  value = read;
  text.remove_prefix(count);
  return true;
}

std::optional<int> takeName(std::string_view& text, std::span<const std::string_view> names) {
  // In a table with both "Jun" and "June" the longer name must stand first, or it is never
  // reached.
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (takeLiteral(text, names[i])) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<boost::posix_time::time_duration> takeTimeOfDay(std::string_view& text) {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  if (!takeDigits(text, 2, hours) || !takeLiteral(text, ":") || !takeDigits(text, 2, minutes) ||
      !takeLiteral(text, ":") || !takeDigits(text, 2, seconds))
    return std::nullopt;
  if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
  return boost::posix_time::time_duration(hours, minutes, seconds);
}

std::optional<boost::gregorian::date> checkedDate(int year, int month, int day) {
  // The date library's own limits, checked here so that nothing throws.
  if (year < 1400 || year > 9999 || month < 1 || month > 12 || day < 1) return std::nullopt;
  const auto y = static_cast<unsigned short>(year);
  const auto m = static_cast<unsigned short>(month);
  // Compared as int before the narrowing cast, so day 65537 is refused instead of wrapping to 1.
  // Leap years count: 29 February passes for 2024, not for 2023.
  if (day > boost::gregorian::gregorian_calendar::end_of_month_day(y, m)) return std::nullopt;
  return boost::gregorian::date(y, m, static_cast<unsigned short>(day));
}

}  // namespace base
