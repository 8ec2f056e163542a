#pragma once
// Reading numbers and words from MPX fields and Project XML texts the way the
// C library does in the "C" locale, without touching any locale: the program's
// own locale may use a decimal comma, and a file's numbers never do.
//
//   integerPrefix(" -12x", 0);   // value -12, end 4, converted
//   booleanWord("YES");          // true

#include "asciicase.h"
#include "decimaltext.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace mpp {

// strtol in base 10 over a whole field: leading blanks, a sign, digits and
// nothing after them, the value clamped to its type.
inline constexpr base::IntegerRule kStrtolField{
    .signs = base::Signs::PlusOrMinus, .blanks = base::Blanks::Leading, .overflow = base::Overflow::Clamp};

// The blanks strtol and strtod skip in the "C" locale.
constexpr bool isCBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

inline std::size_t skipCBlanks(std::string_view text, std::size_t pos) {
  while (pos < text.size() && isCBlank(text[pos])) ++pos;
  return pos;
}

// A number read from the front of a text: its value and where it stopped.
// Without a digit nothing is converted and end stays where reading began.
template <class T>
struct NumberPrefix {
  T value{};
  std::size_t end = 0;
  bool converted = false;
};

// The value of the name that equals text when lower-cased by ASCII rules
// alone; the tables hold lower-case names and are short enough to search in
// order, without copying the text.
template <class T, std::size_t N>
constexpr bool lookUpName(const std::pair<std::string_view, T> (&table)[N], std::string_view text, T& value) {
  for (const auto& [name, v] : table) {
    if (name.size() != text.size()) continue;
    std::size_t i = 0;
    while (i < text.size() && base::toAsciiLower(text[i]) == name[i]) ++i;
    if (i == text.size()) {
      value = v;
      return true;
    }
  }
  return false;
}

// strtol in base 10 from `start`, clamped to 32 bits instead of to long.
NumberPrefix<std::int32_t> integerPrefix(std::string_view text, std::size_t start);

// strtod from `start` as in the "C" locale: blanks, a sign, then the decimal
// or hexadecimal form, "inf" or "nan". A value beyond the range of double
// becomes infinity or zero with its sign, as strtod's HUGE_VAL and underflow do.
NumberPrefix<double> floatingPrefix(std::string_view text, std::size_t start);

// "true", "yes", "1", "false", "no" or "0" in any case; nothing for any other text.
std::optional<bool> booleanWord(std::string_view text);

}  // namespace mpp
