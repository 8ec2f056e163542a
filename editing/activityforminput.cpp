#include "activityforminput.h"

#include "relationshiplag.h"

#include <charconv>
#include <sstream>

namespace editing {

namespace {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The characters a run of decimal digits takes from the front of `text`.
std::size_t digitRun(std::string_view text) {
  std::size_t length = 0;
  while (length < text.size() && isDigit(text[length])) ++length;
  return length;
}

}  // namespace

std::optional<std::int32_t> readDurationCount(std::string_view text) {
  // A duration is typed as a lag is: a bare count in the stored unit.
  return readLagCount(text);
}

std::optional<schedule::currency_t> readAmount(std::string_view text) {
  // The currency reader stops at a blank and skips leading ones; the field
  // must hold the amount and nothing else.
  if (text.empty() || text.find_first_of(" \t\n\v\f\r") != std::string_view::npos) return std::nullopt;
  std::istringstream in{std::string(text)};
  schedule::currency_t amount;
  if (!(in >> std::noskipws >> amount)) return std::nullopt;
  if (in.peek() != std::istringstream::traits_type::eof()) return std::nullopt;
  return amount;
}

std::optional<schedule::percent_t> readPercent(std::string_view text) {
  std::string_view rest = text;
  if (!rest.empty() && rest.back() == '%') rest.remove_suffix(1);
  // from_chars takes no leading '+'.
  std::string_view number = rest;
  if (!number.empty() && (number.front() == '+' || number.front() == '-')) number.remove_prefix(1);
  const std::size_t whole = digitRun(number);
  std::size_t fraction = 0;
  std::size_t length = whole;
  if (length < number.size() && number[length] == '.') {
    fraction = digitRun(number.substr(length + 1));
    length += 1 + fraction;
  }
  if (whole + fraction == 0 || length != number.size()) return std::nullopt;
  double value = 0.0;
  const char* end = number.data() + number.size();
  auto [stop, error] = std::from_chars(number.data(), end, value, std::chars_format::fixed);
  if (error != std::errc() || stop != end) return std::nullopt;
  if (rest.front() == '-') value = -value;
  return schedule::percent_t(value / 100.0);
}

std::string formatCount(const schedule::BaseSpan& span) { return std::to_string(span.count); }

std::string formatPercent(schedule::percent_t percent) {
  std::ostringstream out;
  out << percent;
  return out.str();
}

std::string formatAmount(schedule::currency_t amount) {
  std::ostringstream out;
  out << amount;
  return out.str();
}

}  // namespace editing
