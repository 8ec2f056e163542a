#include "projectxmlvalues.h"

#include "cscanning.h"
#include "decimaltext.h"
#include "mpxcivildate.h"

#include <algorithm>
#include <array>
#include <limits>

namespace mpp {

namespace {

// Reads blanks, then a sign and digits as scanf's "%d" with a field width
// (0: unlimited) does; the width counts the sign and digits, not the blanks.
// The value is clamped to 32 bits. Nothing when no digit was found.
std::optional<std::int32_t> scanInteger(std::string_view text, std::size_t& at, std::size_t width = 0) {
  at = skipCBlanks(text, at);
  const std::size_t limit = width == 0 ? text.size() : std::min(text.size(), at + width);
  const NumberPrefix<std::int32_t> n = integerPrefix(text.substr(0, limit), at);
  if (!n.converted) return std::nullopt;
  at = n.end;
  return n.value;
}

bool scanLiteral(std::string_view text, std::size_t& at, char literal) {
  if (at >= text.size() || text[at] != literal) return false;
  ++at;
  return true;
}

// The "%d<sep>%d<sep>..." patterns of the time, date and duration syntaxes:
// each number with its width, each followed by its separator (none after the
// last); the text after the last number is not looked at.
template <std::size_t N>
bool scanNumbers(std::string_view text, std::size_t at, const std::array<std::size_t, N>& widths,
                 std::string_view separators, std::array<std::int32_t, N>& values) {
  for (std::size_t i = 0; i < N; ++i) {
    const auto value = scanInteger(text, at, widths[i]);
    if (!value) return false;
    values[i] = *value;
    if (i + 1 < N && !scanLiteral(text, at, separators[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<std::int32_t> parseInteger(std::string_view text) {
  if (text.empty()) return 0;
  return base::readInteger<std::int32_t>(text, kStrtolField);
}

std::optional<bool> parseBoolean(std::string_view text) { return booleanWord(text); }

std::optional<double> parseNumber(std::string_view text) {
  if (text.empty()) return 0.0;
  // strtod's decimal form and its answers beyond a double (an infinity, or
  // zero), without the words "inf" and "nan" that strtod would also take.
  return base::readReal(text, {.signs = base::Signs::PlusOrMinus,
                               .blanks = base::Blanks::Leading,
                               .overflow = base::Overflow::Clamp,
                               .infinityAndNan = false});
}

std::optional<std::int64_t> parseCurrency(std::string_view text) {
  constexpr std::int64_t saturated = std::numeric_limits<std::int64_t>::max();
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  std::size_t at = 0;
  const bool negative = !whole.empty() && whole[0] == '-';
  if (negative) ++at;
  std::int64_t units = 0;
  for (; at < whole.size(); ++at) {
    if (!isDigit(whole[at])) return std::nullopt;
    units = units > saturated / 10 ? saturated : std::min(units * 10 + (whole[at] - '0'), saturated);
  }
  std::int64_t value = units > saturated / 10000 ? saturated : units * 10000;
  if (point != std::string_view::npos) {
    const std::string_view fraction = text.substr(point + 1, 4);
    std::int64_t weight = 1000;
    for (const char c : fraction) {
      if (!isDigit(c)) return std::nullopt;
      const std::int64_t digit = (c - '0') * weight;
      value = value > saturated - digit ? saturated : value + digit;
      weight /= 10;
    }
  }
  return negative ? -value : value;
}

std::optional<MpxDuration> parseTime(std::string_view text) {
  std::array<std::int32_t, 3> hms{};
  if (!scanNumbers(text, 0, std::array<std::size_t, 3>{2, 2, 2}, "::", hms)) return std::nullopt;
  MpxDuration time;
  time.seconds = std::int64_t{hms[0]} * 3600 + std::int64_t{hms[1]} * 60 + hms[2];
  return time;
}

std::optional<std::int64_t> parseDateTime(std::string_view text) {
  std::array<std::int32_t, 6> parts{};
  if (!scanNumbers(text, 0, std::array<std::size_t, 6>{4, 2, 2, 2, 2, 2}, "--T::", parts)) return std::nullopt;
  return secondsFromCivil({parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]});
}

std::optional<MpxDuration> parseDuration(std::string_view text) {
  if (!text.starts_with("PT")) return std::nullopt;
  std::array<std::int32_t, 3> hms{};
  if (!scanNumbers(text, 2, std::array<std::size_t, 3>{0, 0, 0}, "HM", hms)) return std::nullopt;
  MpxDuration span;
  span.seconds = std::int64_t{hms[0]} * 3600 + std::int64_t{hms[1]} * 60 + hms[2];
  return span;
}

std::int32_t durationFormatCode(std::int32_t projectXmlCode) {
  constexpr std::int32_t none = -1;
  // Indexed by the Project XML code 0 to 53.
  constexpr std::array<std::int32_t, 54> codes{
      none, none, none, 0,  32,   1,    33,   2,    34,   3,    35,   4,    36,   none, none, none, none, none,
      none, 6,    38,   7,  none, none, none, none, none, none, none, none, none, none, none, none, none, 16,
      48,   17,   49,   18, 50,   19,   51,   20,   52,   none, none, none, none, none, none, 22,   54,   7};
  if (projectXmlCode < 0 || projectXmlCode >= static_cast<std::int32_t>(codes.size())) return 2;
  return codes[static_cast<std::size_t>(projectXmlCode)];
}

std::int32_t rateFormatUnit(std::int32_t projectXmlCode) {
  switch (projectXmlCode) {
    case 1:
      return 1;
    case 3:
      return 3;
    case 4:
      return 4;
    case 5:
      return 5;
    case 8:
      return 6;
    default:
      return 2;
  }
}

}  // namespace mpp
