#include "cscanning.h"

#include "decimaltext.h"

namespace mpp {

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

std::optional<bool> booleanWord(std::string_view text) {
  static constexpr std::pair<std::string_view, bool> kWords[] = {
      {"true", true}, {"yes", true}, {"1", true}, {"false", false}, {"no", false}, {"0", false},
  };
  bool value = false;
  if (!lookUpName(kWords, text, value)) return std::nullopt;
  return value;
}

}  // namespace mpp
