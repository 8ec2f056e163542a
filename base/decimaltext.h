#pragma once
// Numbers in files, settings and documents: read from and written to text in
// the classic form (digits, "." as the decimal point, no grouping), whatever
// the process locale says. A reader takes the whole text or nothing; what it
// tolerates around the digits is the caller's rule, stated once per format.
//
//   base::readInteger<std::int32_t>("-42");                          // -42
//   base::readInteger<std::int32_t>("+7");                           // none: the default takes no "+"
//   constexpr base::IntegerRule kSetting{.signs = base::Signs::PlusOrMinus, .blanks = base::Blanks::Surrounding};
//   base::readInteger<std::int32_t>(" +7 ", kSetting);               // 7
//   base::readInteger<std::int32_t>("99999999999", {.overflow = base::Overflow::Clamp});  // 2147483647
//
//   base::readReal("1e3");                                           // 1000.0
//   base::realText(0.1);                                             // "0.1"
//   base::realText(0.1, base::RealDigits::Seventeen);                // "0.10000000000000001"

#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace base {

// The signs a number may carry in front of its digits. A sign is always
// followed by a digit (or, for a real, what from_chars takes there): "+-1",
// "--1" and "+" alone are never numbers.
enum class Signs {
  None,         // digits only: "12"
  Minus,        // "-12" too, as std::from_chars reads it
  PlusOrMinus,  // "+12" and "-12"
};

// Where blanks of the classic locale (space, \t, \n, \v, \f, \r) may stand.
enum class Blanks {
  None,
  Leading,      // before the number, as strtol and strtod skip them
  Surrounding,  // before and after it
};

// What a number outside the range of its type answers.
enum class Overflow {
  Refuse,  // no value
  Clamp,   // the nearest value of the type: strtol's and strtod's answer
};

// An integer's rule. The default is std::from_chars over the whole text.
struct IntegerRule {
  Signs signs = Signs::Minus;
  Blanks blanks = Blanks::None;
  Overflow overflow = Overflow::Refuse;
};

// A real's rule. The default is std::from_chars over the whole text.
struct RealRule {
  Signs signs = Signs::Minus;
  Blanks blanks = Blanks::None;
  // Clamp: a magnitude too large for a double gives infinity, one too small
  // gives zero, each with the number's sign.
  Overflow overflow = Overflow::Refuse;
  // Whether "inf", "infinity" and "nan" (in any case) are numbers. Without
  // them the number starts with a digit or ".".
  bool infinityAndNan = true;
};

namespace detail {

// Inline, as every reader of a file's fields goes through them once per value.

constexpr bool isClassicBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// `text` without the blanks the rule allows; the rest must be the number.
inline std::string_view numberPart(std::string_view text, Blanks blanks) {
  if (blanks == Blanks::None) return text;
  while (!text.empty() && isClassicBlank(text.front())) text.remove_prefix(1);
  if (blanks == Blanks::Surrounding)
    while (!text.empty() && isClassicBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Takes a "+" off the front of `number` and checks the sign against the rule;
// a "-" stays for from_chars to read. False when the sign is not allowed, or
// when no digit can follow it.
inline bool takeSign(std::string_view& number, Signs signs, bool& negative) {
  negative = false;
  if (number.empty()) return false;
  std::size_t signLength = 0;
  if (number.front() == '+') {
    if (signs != Signs::PlusOrMinus) return false;
    number.remove_prefix(1);
  } else if (number.front() == '-') {
    if (signs == Signs::None) return false;
    negative = true;
    signLength = 1;
  }
  // from_chars reads one minus of its own; a second sign, or none at all
  // after the first, is never a number.
  return number.size() > signLength && number[signLength] != '+' && number[signLength] != '-';
}

}  // namespace detail

// The whole text as a T in decimal by `rule`; none for anything else: an
// empty text, trailing or inner characters, a sign or blank the rule does not
// allow, a value beyond T under Overflow::Refuse. Leading zeros are taken
// ("007" is 7). An unsigned T takes no minus sign, not even "-0". T is any
// integer type but bool.
template <std::integral T>
std::optional<T> readInteger(std::string_view text, IntegerRule rule = {}) {
  std::string_view number = detail::numberPart(text, rule.blanks);
  bool negative = false;
  if (!detail::takeSign(number, rule.signs, negative)) return std::nullopt;
  T value{};
  const char* const last = number.data() + number.size();
  const auto [end, error] = std::from_chars(number.data(), last, value);
  if (end != last) return std::nullopt;
  if (error == std::errc::result_out_of_range && rule.overflow == Overflow::Clamp)
    return negative ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
  if (error != std::errc()) return std::nullopt;
  return value;
}

// The integer a text starts with, read as the C library's atoi family reads
// it: blanks skipped, an optional sign, then the digits up to the first other
// character; 0 when no digit follows. A value beyond the int range gives the
// nearest end of it. For fields typed by hand, where "12a" means 12.
//
//   base::leadingInteger("  -12 days");   // -12
//   base::leadingInteger("abc");          // 0
std::int32_t leadingInteger(std::string_view text);

// The whole text as a double by `rule`, read as std::from_chars reads the
// general form ("12", "-0.5", ".5", "5.", "1e3", "1E-3"); none for anything
// else, hexadecimal included.
std::optional<double> readReal(std::string_view text, RealRule rule = {});

// How many significant digits a real is written with.
enum class RealDigits {
  // The fewest that read back as the same double: 0.1 -> "0.1", 1e20 -> "1e+20".
  Shortest,
  // Always 17, the text of printf's "%.17g": 0.1 -> "0.10000000000000001".
  // Every double reads back unchanged from it too; formats that were first
  // written that way keep it so that their files stay byte for byte the same.
  Seventeen,
};

// Room enough for any real's text from writeReal ("-2.2250738585072014e-308"
// is 24 characters).
inline constexpr std::size_t kRealTextCapacity = 32;

// Writes the real's text to `out`, which has room for kRealTextCapacity
// characters, and returns the end of the text; nothing else is written (no
// terminating zero). Infinities are "inf" and "-inf", not-a-number "nan" or
// "-nan".
char* writeReal(char* out, double value, RealDigits digits = RealDigits::Shortest);

// The same text as a string.
std::string realText(double value, RealDigits digits = RealDigits::Shortest);

}  // namespace base
