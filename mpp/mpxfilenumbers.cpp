#include "mpxfilenumbers.h"

#include "asciicase.h"

#include <string>

namespace mpp {

namespace {

bool separatorAt(std::string_view text, std::size_t pos, std::string_view separator) {
  return !separator.empty() && text.substr(pos).starts_with(separator);
}

// A group separator stands between a digit and exactly three more digits.
bool groupSeparatorAt(std::string_view text, std::size_t pos, std::string_view separator) {
  if (!separatorAt(text, pos, separator)) return false;
  const std::size_t digits = pos + separator.size();
  if (text.size() < digits + 3) return false;
  for (std::size_t i = digits; i < digits + 3; ++i)
    if (!isDigit(text[i])) return false;
  return digits + 3 == text.size() || !isDigit(text[digits + 3]);
}

std::size_t digitsEnd(std::string_view text, std::size_t pos) {
  while (pos < text.size() && isDigit(text[pos])) ++pos;
  return pos;
}

}  // namespace

NumberPrefix<double> fileNumberPrefix(std::string_view text, std::size_t start, MpxNumberSeparators separators) {
  const std::size_t signAt = skipCBlanks(text, start);
  std::size_t pos = signAt;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  // strtod's words and hexadecimal have no separators of a file's own.
  const bool hex = text.size() - pos > 1 && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X');
  if (hex || (pos < text.size() && base::toAsciiLower(text[pos]) >= 'a' && base::toAsciiLower(text[pos]) <= 'z'))
    return floatingPrefix(text, start);

  // The number in strtod's form, built only when the file's separators differ
  // from it: most fields are read in place.
  std::string classic;
  bool rewritten = false;
  const auto keep = [&](std::size_t from, std::size_t to) {
    if (rewritten) classic.append(text.substr(from, to - from));
  };
  const auto rewrite = [&](std::size_t upTo) {
    if (!rewritten) classic.assign(text.substr(signAt, upTo - signAt));
    rewritten = true;
  };

  bool anyDigit = false;
  for (;;) {
    const std::size_t end = digitsEnd(text, pos);
    anyDigit = anyDigit || end > pos;
    keep(pos, end);
    pos = end;
    if (!anyDigit || !groupSeparatorAt(text, pos, separators.thousands)) break;
    rewrite(pos);
    pos += separators.thousands.size();
  }
  if (separatorAt(text, pos, separators.decimal)) {
    const std::size_t decimals = pos + separators.decimal.size();
    const std::size_t end = digitsEnd(text, decimals);
    if (anyDigit || end > decimals) {
      if (separators.decimal != ".") rewrite(pos);
      if (rewritten) classic.push_back('.');
      keep(decimals, end);
      pos = end;
      anyDigit = true;
    }
  }
  if (!anyDigit) return {0.0, start, false};
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    std::size_t digits = pos + 1;
    if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) ++digits;
    const std::size_t end = digitsEnd(text, digits);
    if (end > digits) {
      keep(pos, end);
      pos = end;
    }
  }
  // In strtod's form already, the number is read in place, cut where this
  // scan ended: strtod would read on past a "." that is not the file's.
  if (!rewritten) return floatingPrefix(text.substr(0, pos), start);
  NumberPrefix<double> result = floatingPrefix(classic, 0);
  result.end = pos;
  return result;
}

}  // namespace mpp
