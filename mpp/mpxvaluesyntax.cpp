#include "mpxvaluesyntax.h"

#include "formaterror.h"
#include "mpxcivildate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace mpp {

namespace {

[[noreturn]] void fail(MpxFieldPosition where, const char* expected, std::string_view field) {
  throw format_error(where.line, where.column, expected, std::string(field));
}

// The blanks strtol and strtod skip in the "C" locale.
bool isCBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipCBlanks(std::string_view text, std::size_t pos) {
  while (pos < text.size() && isCBlank(text[pos])) ++pos;
  return pos;
}

std::string asciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// A number read from the front of a text: its value and where it stopped.
// Without a digit nothing is converted and end stays where reading began.
template <class T>
struct NumberPrefix {
  T value{};
  std::size_t end = 0;
  bool converted = false;
};

// strtol in base 10, clamped to 32 bits instead of to long.
NumberPrefix<std::int32_t> integerPrefix(std::string_view text, std::size_t start) {
  NumberPrefix<std::int32_t> result;
  result.end = start;
  std::size_t pos = skipCBlanks(text, start);
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  if (pos >= text.size() || !isDigit(text[pos])) return result;
  std::uint64_t magnitude = 0;
  const char* first = text.data() + pos;
  const char* last = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(first, last, magnitude);
  if (ec == std::errc::result_out_of_range) magnitude = std::numeric_limits<std::uint64_t>::max();
  constexpr std::uint64_t kMaxMagnitude = std::uint64_t{1} << 31;
  if (negative) {
    result.value =
        magnitude >= kMaxMagnitude ? std::numeric_limits<std::int32_t>::min() : -static_cast<std::int32_t>(magnitude);
  } else {
    result.value =
        magnitude >= kMaxMagnitude ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(magnitude);
  }
  result.end = static_cast<std::size_t>(ptr - text.data());
  result.converted = true;
  return result;
}

// strtod as in the "C" locale. A value beyond the range of double becomes
// infinity or zero with its sign, as strtod's HUGE_VAL and underflow do.
NumberPrefix<double> floatingPrefix(std::string_view text, std::size_t start) {
  NumberPrefix<double> result;
  result.end = start;
  std::size_t pos = skipCBlanks(text, start);
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  // from_chars takes a sign of its own, which strtod would not take twice.
  if (pos >= text.size() || text[pos] == '-' || text[pos] == '+') return result;
  const char* last = text.data() + text.size();
  const char* first = text.data() + pos;
  std::chars_format format = std::chars_format::general;
  const bool hexPrefix = text.size() - pos > 2 && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X') &&
                         text[pos + 2] != '-' && text[pos + 2] != '+';
  double value = 0.0;
  std::from_chars_result parsed{first, std::errc::invalid_argument};
  if (hexPrefix) {
    parsed = std::from_chars(first + 2, last, value, std::chars_format::hex);
    format = std::chars_format::hex;
    if (parsed.ec == std::errc::invalid_argument) format = std::chars_format::general;
  }
  if (format == std::chars_format::general) parsed = std::from_chars(first, last, value, format);
  if (parsed.ec == std::errc::invalid_argument) return result;
  if (parsed.ec == std::errc::result_out_of_range) {
    long double wide = 0.0L;
    const char* from = format == std::chars_format::hex ? first + 2 : first;
    const auto retry = std::from_chars(from, last, wide, format);
    const bool overflow = retry.ec == std::errc{} ? std::fabs(wide) >= 1.0L : true;
    value = overflow ? std::numeric_limits<double>::infinity() : 0.0;
  }
  result.value = negative ? -value : value;
  result.end = static_cast<std::size_t>(parsed.ptr - text.data());
  result.converted = true;
  return result;
}

// Lower-cased names and their values; a short linear search is all it needs.
template <class T, std::size_t N>
bool lookUpName(const std::pair<std::string_view, T> (&table)[N], std::string_view lowerName, T& value) {
  for (const auto& [name, v] : table) {
    if (name == lowerName) {
      value = v;
      return true;
    }
  }
  return false;
}

}  // namespace

std::int32_t parseMpxInteger(std::string_view field, MpxFieldPosition where) {
  const NumberPrefix<std::int32_t> n = integerPrefix(field, 0);
  if (!n.converted || n.end != field.size()) fail(where, "<integer>", field);
  return n.value;
}

std::int16_t parseMpxInteger16(std::string_view field, MpxFieldPosition where) {
  return static_cast<std::int16_t>(parseMpxInteger(field, where));
}

double parseMpxNumber(std::string_view field, MpxFieldPosition where) {
  const NumberPrefix<double> n = floatingPrefix(field, 0);
  if (!n.converted || n.end != field.size()) fail(where, "<number>", field);
  return n.value;
}

bool parseMpxBoolean(std::string_view field, MpxFieldPosition where) {
  static constexpr std::pair<std::string_view, bool> kNames[] = {
      {"true", true}, {"yes", true}, {"1", true}, {"false", false}, {"no", false}, {"0", false},
  };
  bool value = false;
  if (!lookUpName(kNames, asciiLower(field), value)) fail(where, "<boolean>", field);
  return value;
}

}  // namespace mpp
