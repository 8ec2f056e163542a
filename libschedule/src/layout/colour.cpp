#include "layout/colour.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <regex>
#include <string>

namespace schedule {

namespace {

void appendComponent(std::string& text, double component) {
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, std::lround(component * 255.0));
  if (error == std::errc()) text.append(digits, end);
}

bool readComponent(const std::ssub_match& digits, double& component) {
  int value = 0;
  const char* const begin = &*digits.first;
  const char* const end = begin + digits.length();
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || stop != end) return false;
  component = value / 255.0;
  return true;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const rgb_t& colour) {
  std::string text = "rgb(";
  appendComponent(text, colour.red);
  text += ", ";
  appendComponent(text, colour.green);
  text += ", ";
  appendComponent(text, colour.blue);
  text += ")";
  return out << text;
}

std::istream& operator>>(std::istream& in, rgb_t& colour) {
  // Explicit classes rather than \d and \s, which follow the global locale.
  static const std::regex form(R"(^rgb\(([0-9]+),[ \t\v\f\r]*([0-9]+),[ \t\v\f\r]*([0-9]+)\)$)");
  std::string line;
  if (!std::getline(in, line)) return in;
  std::smatch parts;
  rgb_t read = colour;
  if (!std::regex_match(line, parts, form) || !readComponent(parts[1], read.red) ||
      !readComponent(parts[2], read.green) || !readComponent(parts[3], read.blue)) {
    in.setstate(std::ios_base::failbit);
    return in;
  }
  colour = read;
  return in;
}

}  // namespace schedule
