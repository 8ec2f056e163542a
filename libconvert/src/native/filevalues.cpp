/*
 * Turns dates, spans, numbers, identifiers and truth values into the file's text and back. The
 * *Value writers build the text in a ValueText, and most string forms just copy that, so both give
 * the same characters. The parse functions eat a string_view from the front or hand it to a shared
 * number or timestamp reader, and answer nullopt unless the whole text fits. The require functions
 * wrap them and end in refuse, which throws with the offending text.
 */
#include "native/filevalues.h"

#include "asciicase.h"
#include "datetextpieces.h"
#include "decimaltext.h"
#include "native/enumerationtexts.h"
#include "timestamp.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace prj_convert {

using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::Instant;

namespace {

// Hexadecimal digit values by byte, -1 for every other byte: one look-up
// per character instead of three range tests that the branch predictor
// cannot learn for random digits.
constexpr std::array<std::int8_t, 256> kHexDigitValues = [] {
  std::array<std::int8_t, 256> values{};
  values.fill(-1);
  for (int digit = 0; digit < 10; ++digit) values['0' + digit] = static_cast<std::int8_t>(digit);
  for (int letter = 0; letter < 6; ++letter) {
    values['a' + letter] = static_cast<std::int8_t>(10 + letter);
    values['A' + letter] = static_cast<std::int8_t>(10 + letter);
  }
  return values;
}();

// The cast matters where char is signed: a byte above 127 would otherwise become a negative index.
int hexDigitValue(char c) { return kHexDigitValues[static_cast<unsigned char>(c)]; }

// The 8-4-4-4-12 form every writer of the file uses, read without the
// general parser's exceptions: a file holds one uuid per activity and code
// value, and refusals must stay cheap too. Null for any other form.
std::optional<schedule::Uuid> parseHyphenatedUuid(std::string_view text) {
  // The fixed length, 32 digits and 4 hyphens, keeps every text[at] and text[at + 1] below inside
  // the text.
  if (text.size() != 36) return std::nullopt;
  schedule::Uuid id;
  std::size_t at = 0;
  for (auto& byte : id.data) {
    // Each byte takes two characters, so at lands exactly on every hyphen: after four bytes it is
    // 8, then after the hyphen and two more bytes 13, and so on.
    if (at == 8 || at == 13 || at == 18 || at == 23) {
      if (text[at] != '-') return std::nullopt;
      ++at;
    }
    const int high = hexDigitValue(text[at]);
    const int low = hexDigitValue(text[at + 1]);
    // -1 has all its bits set, so the combined value is negative as soon as either digit is not
    // hexadecimal.
    if ((high | low) < 0) return std::nullopt;
    byte = static_cast<std::uint8_t>(high << 4 | low);
    at += 2;
  }
  return id;
}

// The file's numbers: an optional sign, "+" too, then digits (and for a real
// its fraction and exponent), nothing else.
constexpr base::IntegerRule kFileInteger{.signs = base::Signs::PlusOrMinus};
constexpr base::RealRule kFileReal{.signs = base::Signs::PlusOrMinus};

// Files before 0.53 wrote days without a leading zero ("Mon, 2 Mar 2015") and
// no special values.
constexpr base::TimestampRule kLegacyTimestamp{.oneDigitDay = true, .specialValues = false};

// Never returns, which lets the require functions end with this call and no return value. A null
// text is shown as "(missing)", since building a string from null is not allowed.
[[noreturn]] void refuse(const char* what, const char* text) {
  throw conversion_error(std::string("Could not convert ") + what + " '" + (text ? text : "(missing)") + "'");
}

}  // namespace

ValueText::ValueText(std::string_view text) { append(text); }

void ValueText::append(std::string_view text) {
  // size_ never passes kCapacity, so the subtraction cannot wrap and the extra byte of text_ is
  // left for the closing zero.
  const std::size_t n = std::min(text.size(), kCapacity - size_);
  std::copy_n(text.data(), n, text_ + size_);
  size_ += n;
  text_[size_] = '\0';
}

namespace {

// Pads with zeros on the left up to width: 7 at width 2 gives "07", and width 0 pads nothing. The
// zeros would go in front of a minus sign, so a width suits only values that are not negative.
void appendNumber(ValueText& text, long long value, int width = 0) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  for (auto pad = width - (end - digits); pad > 0; --pad) text.append("0");
  text.append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

}  // namespace

// The date library prints the fraction through the global locale, which may
// group its digits ("08:00:00.000.120"), so the text is put together here.
ValueText dateTimeValue(const Instant& t) {
  // The special values come first because they have no calendar date or time of day to take apart.
  if (t.is_not_a_date_time()) return ValueText("not-a-date-time");
  if (t.is_pos_infinity()) return ValueText("+infinity");
  if (t.is_neg_infinity()) return ValueText("-infinity");
  const boost::gregorian::date::ymd_type date = t.date().year_month_day();
  const boost::posix_time::time_duration time = t.time_of_day();
  // Scales the library's ticks to microseconds whatever its resolution. At 1,000,000 ticks a
  // second, 120 milliseconds are 120000 and print as ".120000"; padding to six digits keeps 120
  // microseconds apart as ".000120".
  const auto fraction = time.fractional_seconds() * 1000000 / boost::posix_time::time_duration::ticks_per_second();
  ValueText text;
  appendNumber(text, date.year, 4);
  text.append("-");
  appendNumber(text, date.month, 2);
  text.append("-");
  appendNumber(text, date.day, 2);
  text.append("T");
  appendNumber(text, time.hours(), 2);
  text.append(":");
  appendNumber(text, time.minutes(), 2);
  text.append(":");
  appendNumber(text, time.seconds(), 2);
  if (fraction != 0) {
    text.append(".");
    appendNumber(text, fraction, 6);
  }
  return text;
}

ValueText spanValue(const BaseSpan& span) {
  ValueText text;
  appendNumber(text, span.count);
  text.append(" ");
  text.append(schedule::baseUnitToString(span.unit, true, span.count));
  return text;
}

// Seventeen significant digits are enough for any finite double to read back as the same value.
ValueText doubleValue(double value) {
  char buffer[base::kRealTextCapacity];
  const char* const end = base::writeReal(buffer, value, base::RealDigits::Seventeen);
  return ValueText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

// The 8-4-4-4-12 form in lower-case hexadecimal digits, as uuidToString gives it.
ValueText uuidValue(const schedule::Uuid& id) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  char buffer[36];
  std::size_t at = 0;
  for (std::size_t i = 0; i < id.size(); ++i) {
    // These are byte indexes, not character positions: the hyphen before byte 4 lands at character
    // 8. With 32 digits and 4 hyphens the buffer is filled exactly.
    if (i == 4 || i == 6 || i == 8 || i == 10) buffer[at++] = '-';
    buffer[at++] = kDigits[id.data[i] >> 4];
    buffer[at++] = kDigits[id.data[i] & 0x0f];
  }
  return ValueText(std::string_view(buffer, at));
}

std::string dateTimeText(const Instant& t) { return std::string(dateTimeValue(t).view()); }

std::string spanText(const BaseSpan& span) { return std::string(spanValue(span).view()); }

std::string doubleText(double value) { return std::string(doubleValue(value).view()); }

const char* boolText(bool value) { return value ? "true" : "false"; }

std::string integerText(std::int64_t value) {
  // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
  // of room and its error code needs no test.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

const char* weekdayText(int weekday) {
  // The range test comes before the cast to size_t, which would turn a negative day into a huge
  // index.
  if (weekday < 0 || weekday >= static_cast<int>(base::kEnglishDayNames.size())) return nullptr;
  // The names are literals, so their views end in a zero.
  return base::kEnglishDayNames[static_cast<std::size_t>(weekday)].data();
}

std::string constraintTypeName(std::int32_t type) {
  return std::string(enumerationText(kConstraintTypeNames, type).value_or(""));
}

// Every take call removes what it matched from the front of text, so the order of the calls is the
// format itself. Once the time is read, only a fraction of one to six digits may be left.
std::optional<Instant> parseDateTimeText(std::string_view text) {
  int year = 0;
  int month = 0;
  int day = 0;
  if (!base::takeDigits(text, 4, year) || !base::takeLiteral(text, "-") || !base::takeDigits(text, 2, month) ||
      !base::takeLiteral(text, "-") || !base::takeDigits(text, 2, day) || !base::takeLiteral(text, "T"))
    return std::nullopt;
  const auto date = base::checkedDate(year, month, day);
  auto time = base::takeTimeOfDay(text);
  if (!date || !time) return std::nullopt;
  if (base::takeLiteral(text, ".")) {
    if (text.empty() || text.size() > 6) return std::nullopt;
    int fraction = 0;
    const std::size_t digits = text.size();
    if (!base::takeDigits(text, digits, fraction)) return std::nullopt;
    // Brings a short fraction up to microseconds: ".12" is read as 12 and four rounds make it
    // 120000.
    for (std::size_t i = digits; i < 6; ++i) fraction *= 10;
    *time += boost::posix_time::microseconds(fraction);
  }
  // Without a fraction, anything after the seconds is still here and refuses the text.
  if (!text.empty()) return std::nullopt;
  return Instant(*date, *time);
}

std::optional<Instant> parseLegacyDateTime(std::string_view text) {
  return base::readTimestamp(text, kLegacyTimestamp);
}

std::optional<Instant> parseLegacyDate(std::string_view text) {
  const auto date = base::readTimestampDate(text, kLegacyTimestamp);
  if (!date) return std::nullopt;
  return Instant(*date);
}

std::optional<Instant> parseIsoDate(std::string_view text) {
  int year = 0;
  int month = 0;
  int day = 0;
  if (!base::takeDigits(text, 4, year) || !base::takeLiteral(text, "-") || !base::takeDigits(text, 2, month) ||
      !base::takeLiteral(text, "-") || !base::takeDigits(text, 2, day) || !text.empty())
    return std::nullopt;
  const auto date = base::checkedDate(year, month, day);
  if (!date) return std::nullopt;
  return Instant(*date);
}

// Two-digit years below 69 fall in the 2000s, the others in the 1900s: "03/02/68" is 2 March 2068
// and "03/02/69" is 2 March 1969.
std::optional<Instant> parseLocaleDate(std::string_view text) {
  int month = 0;
  int day = 0;
  int year = 0;
  if (!base::takeDigits(text, 2, month) || !base::takeLiteral(text, "/") || !base::takeDigits(text, 2, day) ||
      !base::takeLiteral(text, "/") || !base::takeDigits(text, 2, year) || !text.empty())
    return std::nullopt;
  // The C library's rule for two-digit years.
  const auto date = base::checkedDate(year < 69 ? 2000 + year : 1900 + year, month, day);
  if (!date) return std::nullopt;
  return Instant(*date);
}

BaseUnit parseUnitName(std::string_view text) {
  // The position in this list is cast to BaseUnit, so the order must stay that of the
  // enumeration's values.
  constexpr std::array<std::string_view, 7> names = {"seconds", "minutes", "hours", "days", "weeks", "months", "years"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (base::equalsIgnoringAsciiCase(text, names[i])) return static_cast<BaseUnit>(i);
  }
  return BaseUnit::Days;
}

BaseSpan parseLegacySpan(std::string_view text) {
  // Case decides here and must not be folded: 'm' is minutes and 'M' is months.
  const auto unitOf = [](char letter) -> std::optional<BaseUnit> {
    switch (letter) {
      case 's':
        return BaseUnit::Seconds;
      case 'm':
        return BaseUnit::Minutes;
      case 'H':
        return BaseUnit::Hours;
      case 'd':
        return BaseUnit::Days;
      case 'W':
        return BaseUnit::Weeks;
      case 'M':
        return BaseUnit::Months;
      case 'Y':
        return BaseUnit::Years;
      default:
        return std::nullopt;
    }
  };
  if (text.empty()) return BaseSpan(0, BaseUnit::Days);
  std::optional<BaseUnit> unit;
  std::string_view count;
  // A letter in front wins over one at the back. "d5" splits into d and "5"; "-3d" starts with a
  // sign, so its last letter is used and the count "-3" gives -3 days.
  if (std::isalpha(static_cast<unsigned char>(text.front()))) {
    unit = unitOf(text.front());
    count = text.substr(1);
  } else if (std::isalpha(static_cast<unsigned char>(text.back()))) {
    unit = unitOf(text.back());
    count = text.substr(0, text.size() - 1);
  }
  // Reached without a unit for an unknown letter and for a text with no letter at either end: "12"
  // gives 0 days, not 12.
  if (!unit) return BaseSpan(0, BaseUnit::Days);
  // A count that is not a whole 32-bit number becomes 0 but keeps the unit, so "H" alone is 0
  // hours.
  return BaseSpan(parseInt32(count).value_or(0), *unit);
}

std::optional<std::int32_t> parseInt32(std::string_view text) {
  return base::readInteger<std::int32_t>(text, kFileInteger);
}

std::optional<std::int64_t> parseInt64(std::string_view text) {
  return base::readInteger<std::int64_t>(text, kFileInteger);
}

std::optional<double> parseDouble(std::string_view text) { return base::readReal(text, kFileReal); }

std::optional<schedule::Uuid> parseUuidText(std::string_view text) {
  // The common form is tried first; whatever it refuses still gets its chance with the general
  // parser, so the shortcut narrows nothing.
  if (auto id = parseHyphenatedUuid(text)) return id;
  return schedule::uuidFromString(text);
}

std::optional<int> parseWeekdayText(std::string_view text) {
  std::string_view rest = text;
  const std::optional<int> weekday = base::takeName(rest, base::kEnglishDayNames);
  // The name must be the whole text: "Monday" leaves "day" over and is refused.
  if (!weekday || !rest.empty()) return std::nullopt;
  return weekday;
}

std::optional<bool> parseDigitBool(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const char last = text.back();
  // Testing the last character first also refuses a lone sign. For "001" the last digit gives true
  // and the "00" before it passes the loop below; for "10" the "1" left over refuses the text.
  if (last != '0' && last != '1') return std::nullopt;
  const bool value = last == '1';
  text.remove_suffix(1);
  // A minus sign only in front of a false value: "-1" is not a truth value.
  if (!text.empty() && (text.front() == '+' || (text.front() == '-' && !value))) text.remove_prefix(1);
  for (const char c : text)
    if (c != '0') return std::nullopt;
  return value;
}

Instant requireDateTime(const char* text) {
  if (text != nullptr) {
    if (auto value = parseDateTimeText(text)) return *value;
  }
  refuse("date-time", text);
}

std::int32_t requireInt32(const char* text) {
  if (text != nullptr) {
    if (auto value = parseInt32(text)) return *value;
  }
  refuse("integer", text);
}

std::int32_t requireWrappedInt32(const char* text) {
  if (text != nullptr) {
    // Texts in the signed range are settled here, so only larger ones reach the unwrapping.
    if (auto value = parseInt32(text)) return *value;
    if (auto wide = parseInt64(text)) {
      // Takes only 2147483648 to 4294967295, the range that unsigned printing gives negative
      // numbers. 4294967295 becomes -1 and 2147483648 becomes -2147483648; anything above, or
      // below the signed minimum, is refused.
      if (*wide > std::numeric_limits<std::int32_t>::max() && *wide <= std::numeric_limits<std::uint32_t>::max())
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(*wide));
    }
  }
  refuse("integer", text);
}

std::int64_t requireInt64(const char* text) {
  if (text != nullptr) {
    if (auto value = parseInt64(text)) return *value;
  }
  refuse("integer", text);
}

double requireDouble(const char* text) {
  if (text != nullptr) {
    if (auto value = parseDouble(text)) return *value;
  }
  refuse("number", text);
}

bool requireDigitBool(const char* text) {
  if (text != nullptr) {
    if (auto value = parseDigitBool(text)) return *value;
  }
  refuse("truth value", text);
}

schedule::Uuid requireUuid(const char* text) {
  if (text != nullptr) {
    if (auto value = parseUuidText(text)) return *value;
  }
  refuse("identifier", text);
}

}  // namespace prj_convert
