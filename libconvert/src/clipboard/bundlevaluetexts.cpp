/*
 * Converts the span, percent and currency texts of copied activities into values; each reader
 * either uses up the whole text or returns nullopt, so no partly read value gets through.
 */
#include "clipboard/bundlevaluetexts.h"

#include "decimaltext.h"
#include "native/readertext.h"

#include <cmath>
#include <sstream>
#include <string>

namespace prj_convert {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<schedule::BaseSpan> readBundleSpan(std::string_view text) {
  std::size_t end = 0;
  if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
  while (end < text.size() && isDigit(text[end])) ++end;
  // For "-3 days", end stops at 2, so readInteger gets "-3" and the word below is "days".
  const auto count =
      base::readInteger<std::int32_t>(text.substr(0, end), base::IntegerRule{.signs = base::Signs::PlusOrMinus});
  if (!count) return std::nullopt;
  while (end < text.size() && isBlank(text[end])) ++end;
  const std::string_view word = text.substr(end);
  if (word.empty()) return std::nullopt;
  // A blank inside or after the word, as in "2 days ", refuses the text before parseUnitText sees
  // it.
  for (char c : word) {
    if (isBlank(c)) return std::nullopt;
  }
  const auto unit = parseUnitText(word);
  if (!unit) return std::nullopt;
  return schedule::BaseSpan(*count, *unit);
}

std::optional<double> readBundlePercent(std::string_view text) {
  if (!text.empty() && text.back() == '%') text.remove_suffix(1);
  const auto number = base::readReal(text);
  if (!number || !std::isfinite(*number)) return std::nullopt;
  return *number / 100.0;
}

std::optional<schedule::currency_t> readBundleCurrency(std::string_view text) {
  if (text.empty() || isBlank(text.front()) || text.front() == '+') return std::nullopt;
  std::istringstream in{std::string(text)};
  schedule::currency_t amount;
  if (!(in >> std::noskipws >> amount)) return std::nullopt;
  // Reading must stop exactly at the end; characters left over after the amount refuse the whole
  // text.
  if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;
  return amount;
}

}  // namespace prj_convert
