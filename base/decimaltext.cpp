#include "decimaltext.h"

#include <algorithm>
#include <cstdint>

namespace base {

namespace {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the magnitude of a decimal number that from_chars found beyond a
// double is at least 1 (too large) rather than below it (too small). Such a
// number has a digit other than zero, so its order of magnitude decides: the
// count of integer digits from the first that is not zero, or minus the
// zeros right after the point, plus the exponent.
bool beyondDoubleIsLarge(std::string_view number) {
  std::size_t at = 0;
  if (at < number.size() && number[at] == '-') ++at;
  std::int64_t order = 0;
  bool significant = false;
  for (; at < number.size() && isDigit(number[at]); ++at) {
    significant = significant || number[at] != '0';
    if (significant) ++order;
  }
  if (at < number.size() && number[at] == '.') {
    for (++at; at < number.size() && isDigit(number[at]); ++at) {
      if (significant) continue;
      if (number[at] != '0') {
        significant = true;
      } else {
        --order;
      }
    }
  }
  if (at < number.size() && (number[at] == 'e' || number[at] == 'E')) {
    ++at;
    bool negativeExponent = false;
    if (at < number.size() && (number[at] == '+' || number[at] == '-')) negativeExponent = number[at++] == '-';
    // Saturated far beyond any order a text can make up for.
    constexpr std::int64_t kCeiling = std::int64_t{1} << 40;
    std::int64_t exponent = 0;
    for (; at < number.size() && isDigit(number[at]); ++at)
      exponent = std::min(exponent * 10 + (number[at] - '0'), kCeiling);
    order += negativeExponent ? -exponent : exponent;
  }
  return order > 0;
}

}  // namespace

std::int32_t leadingInteger(std::string_view text) {
  const std::string_view rest = detail::numberPart(text, Blanks::Leading);
  std::size_t length = (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) ? 1 : 0;
  const std::size_t digitsStart = length;
  while (length < rest.size() && isDigit(rest[length])) ++length;
  if (length == digitsStart) return 0;
  constexpr IntegerRule kLeading{.signs = Signs::PlusOrMinus, .overflow = Overflow::Clamp};
  return readInteger<std::int32_t>(rest.substr(0, length), kLeading).value_or(0);
}

std::optional<double> readReal(std::string_view text, RealRule rule) {
  std::string_view number = detail::numberPart(text, rule.blanks);
  bool negative = false;
  if (!detail::takeSign(number, rule.signs, negative)) return std::nullopt;
  if (!rule.infinityAndNan) {
    const char first = number[negative ? 1 : 0];
    if (!isDigit(first) && first != '.') return std::nullopt;
  }
  double value = 0.0;
  const char* const last = number.data() + number.size();
  const auto [end, error] = std::from_chars(number.data(), last, value, std::chars_format::general);
  if (end != last) return std::nullopt;
  if (error == std::errc::result_out_of_range && rule.overflow == Overflow::Clamp) {
    const double magnitude = beyondDoubleIsLarge(number) ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -magnitude : magnitude;
  }
  if (error != std::errc()) return std::nullopt;
  return value;
}

char* writeReal(char* out, double value, RealDigits digits) {
  char* const last = out + kRealTextCapacity;
  if (digits == RealDigits::Seventeen) return std::to_chars(out, last, value, std::chars_format::general, 17).ptr;
  return std::to_chars(out, last, value).ptr;
}

std::string realText(double value, RealDigits digits) {
  char text[kRealTextCapacity];
  return std::string(text, writeReal(text, value, digits));
}

}  // namespace base
