/*
 * Turns texts and numbers into the bytes of fixed-width fields: callers clean a text with sdefText
 * or format a number first, then append the result to a growing line, each field led by one blank.
 */
#include "sdef_export/sdeffields.h"

#include "utf8.h"

#include <charconv>
#include <cmath>

namespace prj_convert {

std::string sdefText(std::string_view text, std::size_t maxBytes) {
  std::string safe(base::capUtf8(text, maxBytes));
  // One byte replaces one byte, so the cut made before still holds.
  for (char& c : safe) {
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  }
  return safe;
}

void appendRight(std::string& line, std::string_view value, std::size_t width) {
  line += ' ';
  if (value.size() < width) line.append(width - value.size(), ' ');
  line += value;
}

void appendLeft(std::string& line, std::string_view value, std::size_t width) {
  line += ' ';
  line += value;
  if (value.size() < width) line.append(width - value.size(), ' ');
}

std::string formatSdefInteger(std::int64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, end);
}

std::string formatSdefFixed(double value, int decimals) {
  if (!std::isfinite(value)) value = 0.0;
  // A negative zero would print "-0.00".
  if (value == 0.0) value = 0.0;
  // Room for the largest double, 309 digits before the point, with its sign and decimals.
  char digits[400];
  const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return "0";
  return std::string(digits, result.ptr);
}

}  // namespace prj_convert
