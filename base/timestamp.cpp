#include "timestamp.h"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <array>
#include <cstddef>

namespace base {

namespace {

constexpr std::array<std::string_view, 7> kDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::string_view kNotADateTime = "not-a-date-time";
constexpr std::string_view kMinusInfinity = "-infinity";
constexpr std::string_view kPlusInfinity = "+infinity";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

void appendTwoDigits(std::string& text, long value) {
  text.push_back(static_cast<char>('0' + value / 10 % 10));
  text.push_back(static_cast<char>('0' + value % 10));
}

// The readers below take their piece off the front of `text` and answer
// false, leaving the text as it may, when the piece is not there.

bool takeLiteral(std::string_view& text, std::string_view literal) {
  if (!text.starts_with(literal)) return false;
  text.remove_prefix(literal.size());
  return true;
}

bool takeDigits(std::string_view& text, std::size_t count, int& value) {
  if (text.size() < count) return false;
  value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!isDigit(text[i])) return false;
    value = value * 10 + (text[i] - '0');
  }
  text.remove_prefix(count);
  return true;
}

bool takeDay(std::string_view& text, bool oneDigitDay, int& day) {
  const bool twoDigits = !oneDigitDay || (text.size() >= 2 && isDigit(text[1]));
  return takeDigits(text, twoDigits ? 2 : 1, day);
}

// The position of the name in the table.
template <std::size_t N>
bool takeName(std::string_view& text, const std::array<std::string_view, N>& names, int& index) {
  for (std::size_t i = 0; i < N; ++i) {
    if (takeLiteral(text, names[i])) {
      index = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

std::optional<boost::gregorian::date> takeDate(std::string_view& text, bool oneDigitDay) {
  int weekday = 0;
  int day = 0;
  int month = 0;
  int year = 0;
  if (!takeName(text, kDayNames, weekday) || !takeLiteral(text, ", ") || !takeDay(text, oneDigitDay, day) ||
      !takeLiteral(text, " ") || !takeName(text, kMonthNames, month) || !takeLiteral(text, " ") ||
      !takeDigits(text, 4, year))
    return std::nullopt;
  ++month;
  // The date library's own limits, checked here so that nothing throws.
  if (year < 1400 || day < 1) return std::nullopt;
  const auto lastDay = boost::gregorian::gregorian_calendar::end_of_month_day(static_cast<unsigned short>(year),
                                                                              static_cast<unsigned short>(month));
  if (day > lastDay) return std::nullopt;
  return boost::gregorian::date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                                static_cast<unsigned short>(day));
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

std::optional<boost::posix_time::ptime> takeSpecialValue(std::string_view& text) {
  using boost::posix_time::ptime;
  if (takeLiteral(text, kNotADateTime)) return ptime(boost::posix_time::not_a_date_time);
  if (takeLiteral(text, kMinusInfinity)) return ptime(boost::posix_time::neg_infin);
  if (takeLiteral(text, kPlusInfinity)) return ptime(boost::posix_time::pos_infin);
  return std::nullopt;
}

bool endsWell(std::string_view rest, const TimestampRule& rule) { return rest.empty() || rule.ignoreTrailingText; }

}  // namespace

std::string timestampText(const boost::posix_time::ptime& t) {
  if (t.is_not_a_date_time()) return std::string(kNotADateTime);
  if (t.is_neg_infinity()) return std::string(kMinusInfinity);
  if (t.is_pos_infinity()) return std::string(kPlusInfinity);
  const boost::gregorian::date date = t.date();
  const boost::gregorian::date::ymd_type ymd = date.year_month_day();
  const boost::posix_time::time_duration time = t.time_of_day();
  std::string text;
  text.reserve(25);
  text += kDayNames[date.day_of_week().as_number()];
  text += ", ";
  appendTwoDigits(text, ymd.day);
  text += ' ';
  text += kMonthNames[ymd.month - 1];
  text += ' ';
  appendTwoDigits(text, ymd.year / 100);
  appendTwoDigits(text, ymd.year % 100);
  text += ' ';
  appendTwoDigits(text, time.hours());
  text += ':';
  appendTwoDigits(text, time.minutes());
  text += ':';
  appendTwoDigits(text, time.seconds());
  return text;
}

std::optional<boost::posix_time::ptime> readTimestamp(std::string_view text, TimestampRule rule) {
  if (rule.specialValues) {
    std::string_view rest = text;
    if (const auto special = takeSpecialValue(rest)) {
      if (!endsWell(rest, rule)) return std::nullopt;
      return special;
    }
  }
  const auto date = takeDate(text, rule.oneDigitDay);
  if (!date || !takeLiteral(text, " ")) return std::nullopt;
  const auto time = takeTimeOfDay(text);
  if (!time || !endsWell(text, rule)) return std::nullopt;
  return boost::posix_time::ptime(*date, *time);
}

std::optional<boost::gregorian::date> readTimestampDate(std::string_view text, TimestampRule rule) {
  const auto date = takeDate(text, rule.oneDigitDay);
  if (!date || !endsWell(text, rule)) return std::nullopt;
  return date;
}

}  // namespace base
