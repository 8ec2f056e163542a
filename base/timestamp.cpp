/*
 * Turns a date-time into fixed English text and reads such text back. Writing adds field after
 * field to one string. Reading runs the other way: each step takes its piece from the front of a
 * shared string_view, so the steps must follow the order of the text. A step that fails ends the
 * reading with no value, and only after the last piece does the rule decide whether leftover text
 * matters.
 */
#include "timestamp.h"

#include "datetextpieces.h"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstddef>

namespace base {

namespace {

constexpr std::string_view kNotADateTime = "not-a-date-time";
constexpr std::string_view kMinusInfinity = "-infinity";
constexpr std::string_view kPlusInfinity = "+infinity";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value must lie in 0 to 99: 7 gives "07", while 123 would lose its hundreds and give "23".
void appendTwoDigits(std::string& text, long value) {
  text.push_back(static_cast<char>('0' + value / 10 % 10));
  text.push_back(static_cast<char>('0' + value % 10));
}

// With one-digit days allowed, the second character decides: "3 Mar" takes one digit, "03 Mar"
// two. The size test comes first so that text[1] is not read past the end.
bool takeDay(std::string_view& text, bool oneDigitDay, int& day) {
  const bool twoDigits = !oneDigitDay || (text.size() >= 2 && isDigit(text[1]));
  return takeDigits(text, twoDigits ? 2 : 1, day);
}

std::optional<boost::gregorian::date> takeDate(std::string_view& text, bool oneDigitDay) {
  int day = 0;
  int year = 0;
  if (!takeName(text, kEnglishDayNames) || !takeLiteral(text, ", ") || !takeDay(text, oneDigitDay, day) ||
      !takeLiteral(text, " "))
    return std::nullopt;
  const std::optional<int> month = takeName(text, kEnglishMonthNames);
  if (!month || !takeLiteral(text, " ") || !takeDigits(text, 4, year)) return std::nullopt;
  return checkedDate(year, *month + 1, day);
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
  // The special values have to be gone by here, for they have no year, month or day to take apart.
  const boost::gregorian::date date = t.date();
  const boost::gregorian::date::ymd_type ymd = date.year_month_day();
  const boost::posix_time::time_duration time = t.time_of_day();
  std::string text;
  text.reserve(25);
  text += kEnglishDayNames[date.day_of_week().as_number()];
  text += ", ";
  appendTwoDigits(text, ymd.day);
  text += ' ';
  text += kEnglishMonthNames[ymd.month - 1];
  text += ' ';
  // The year goes out in halves, 2014 as 20 and 14; the padding keeps the zero of 2005 as "05".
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
    // Tried on a copy, so that the date below still starts from the whole text.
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

// A full stamp such as "Tue, 31 Dec 2013 08:00:00" gives its date only when the rule ignores
// trailing text.
std::optional<boost::gregorian::date> readTimestampDate(std::string_view text, TimestampRule rule) {
  const auto date = takeDate(text, rule.oneDigitDay);
  if (!date || !endsWell(text, rule)) return std::nullopt;
  return date;
}

}  // namespace base
