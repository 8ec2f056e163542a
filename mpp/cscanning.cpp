#include "cscanning.h"

#include "decimaltext.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace mpp {

namespace {

// Whether a number too large or too small even for long double is large: by
// the sign of its exponent, or without one by whether digits come before the
// point.
bool beyondLongDoubleIsLarge(const char* first, const char* last, std::chars_format format) {
  const std::string_view number(first, static_cast<std::size_t>(last - first));
  const std::size_t exponent = number.find_first_of(format == std::chars_format::hex ? "pP" : "eE");
  if (exponent != std::string_view::npos) return exponent + 1 >= number.size() || number[exponent + 1] != '-';
  return number.find_first_not_of("0.") < number.find('.');
}

}  // namespace

NumberPrefix<std::int32_t> integerPrefix(std::string_view text, std::size_t start) {
  NumberPrefix<std::int32_t> result;
  result.end = start;
  const std::size_t signAt = skipCBlanks(text, start);
  std::size_t digitsAt = signAt;
  if (digitsAt < text.size() && (text[digitsAt] == '+' || text[digitsAt] == '-')) ++digitsAt;
  std::size_t end = digitsAt;
  while (end < text.size() && isDigit(text[end])) ++end;
  if (end == digitsAt) return result;
  // The sign and the digits are a whole number by strtol's rule after its blanks.
  const std::string_view number = text.substr(signAt, end - signAt);
  result.value = base::readInteger<std::int32_t>(number, kStrtolField).value_or(0);
  result.end = end;
  result.converted = true;
  return result;
}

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
  const auto isHexDigit = [](char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
  // strtod reads "0x" as hex only when a hex digit or point follows; from_chars
  // would also take a sign or "inf" there.
  const bool hexPrefix = text.size() - pos > 2 && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X') &&
                         (isHexDigit(text[pos + 2]) || text[pos + 2] == '.');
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
    value = (retry.ec == std::errc{} ? std::fabs(wide) >= 1.0L : beyondLongDoubleIsLarge(from, parsed.ptr, format))
                ? std::numeric_limits<double>::infinity()
                : 0.0;
  }
  result.value = negative ? -value : value;
  result.end = static_cast<std::size_t>(parsed.ptr - text.data());
  result.converted = true;
  return result;
}

std::optional<bool> booleanWord(std::string_view text) {
  static constexpr std::pair<std::string_view, bool> kWords[] = {
      {"true", true}, {"yes", true}, {"1", true}, {"false", false}, {"no", false}, {"0", false},
  };
  bool value = false;
  if (!lookUpName(kWords, text, value)) return std::nullopt;
  return value;
}

}  // namespace mpp
