/*
 * Turns P3's raw date and duration numbers into calendar dates and day spans. A date takes two
 * steps: parseP3Date only cuts the digits apart, and makeP3Date then settles whether the calendar
 * has such a day.
 */
#include "p3bridge/p3dates.h"

#include <glog/logging.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace prj_convert {

namespace {

// A piece of the digits read as a number; a piece that is not there reads 0.
int piece(const std::string& digits, std::size_t position, std::size_t length) {
  // A position equal to the size passes and reads 0: 200303 has day 0, while 2003 gets month 0 and
  // then throws for the day at position 6.
  if (position > digits.size()) throw std::out_of_range("invalid string position");
  const std::string text = digits.substr(position, length);
  return text.empty() ? 0 : std::stoi(text);
}

}  // namespace

P3Date parseP3Date(std::int32_t value) {
  if (value <= 0) return {};
  const std::string digits = std::to_string(value);
  P3Date date;
  date.year = piece(digits, 0, 4);
  date.month = piece(digits, 4, 2);
  date.day = piece(digits, 6, 2);
  return date;
}

std::optional<boost::gregorian::date> makeP3Date(const P3Date& date) {
  if (date.isMissing()) return std::nullopt;
  try {
    // Boost's errors for a bad year, month or day all derive from std::out_of_range, so each of
    // them leads to the repair below.
    return boost::gregorian::date(date.year, date.month, date.day);
  } catch (const std::out_of_range&) {
  }
  const int year = std::clamp(date.year, 1500, 5000);
  if (date.month == 2 && date.day > 28) {
    // That year's 28th of February, when the calendar has the year at all.
    const bool yearExists = date.year >= 1400 && date.year <= 9999;
    return boost::gregorian::date(yearExists ? date.year : year, 2, 28);
  }
  // 20031345 ends here as 28 December 2003.
  return boost::gregorian::date(year, std::clamp(date.month, 1, 12), std::clamp(date.day, 1, 28));
}

schedule::BaseSpan p3DurationToSpan(std::int16_t count, schedule::BaseUnit planningUnit) {
  switch (planningUnit) {
    case schedule::BaseUnit::Hours:
      // 3 hours give 0.375 and so 0 days; -20 give -2.5 and so -3.
      return schedule::BaseSpan(static_cast<std::int32_t>(std::round(count * 0.125)), schedule::BaseUnit::Days);
    case schedule::BaseUnit::Days:
      return schedule::BaseSpan(count, schedule::BaseUnit::Days);
    default:
      LOG(ERROR) << "Unsupported P3 base unit";
      return schedule::BaseSpan(count, schedule::BaseUnit::Days);
  }
}

}  // namespace prj_convert
