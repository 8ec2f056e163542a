#include "cscanning.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace mpp {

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

std::optional<bool> booleanWord(std::string_view text) {
  static constexpr std::pair<std::string_view, bool> kWords[] = {
      {"true", true}, {"yes", true}, {"1", true}, {"false", false}, {"no", false}, {"0", false},
  };
  bool value = false;
  if (!lookUpName(kWords, text, value)) return std::nullopt;
  return value;
}

}  // namespace mpp
