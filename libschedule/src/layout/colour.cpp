/*
 * Converts colours to and from the text "rgb(r, g, b)". Writing goes through the stream operator,
 * which the string functions reuse, so their output is identical. The readers share one pattern
 * and one digit conversion but differ on large numbers: the stream operator accepts whatever fits
 * an int, parseRgbText stops at 255, and parseRgb treats a number too long for an int as 255 and
 * rejects other values above 255.
 */
#include "layout/colour.h"

#include "decimaltext.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>

namespace schedule {

namespace {

// Nothing is clamped: 0.682 gives 173.91 and is written as 174, while 2.0 is written as 510, which
// the stream operator reads back but the two parse functions refuse.
void appendComponent(std::string& text, double component) {
  // Room for any 64-bit integer with its sign, at most 20 characters.
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, std::lround(component * 255.0));
  if (error == std::errc()) text.append(digits, end);
}

// Explicit classes rather than \d and \s, which follow the global locale.
const std::regex& colourForm() {
  // Compiled once and shared. The groups take digits only, so a signed number does not match, and
  // the blank class leaves out the newline.
  static const std::regex form(R"(^rgb\(([0-9]+),[ \t\v\f\r]*([0-9]+),[ \t\v\f\r]*([0-9]+)\)$)");
  return form;
}

// The digits as an int; nothing when they do not fit.
template <class Match>
std::optional<int> wholeNumber(const Match& digits) {
  // Dereferencing digits.first relies on each group holding at least one digit, which the pattern
  // ensures. The view borrows the matched text, which must still be alive.
  return base::readInteger<int>(std::string_view(&*digits.first, static_cast<std::size_t>(digits.length())));
}

bool readComponent(const std::ssub_match& digits, double& component) {
  const std::optional<int> value = wholeNumber(digits);
  if (!value) return false;
  component = *value / 255.0;
  return true;
}

// The graph definitions count a number too long for an int as 255, and refuse
// anything above 1.
std::optional<double> boundedComponent(const std::ssub_match& digits) {
  // "256" gives about 1.004 and is refused below, while a thirty-digit number falls back to 255
  // and gives 1.0.
  const double component = wholeNumber(digits).value_or(255) / 255.0;
  if (component < 0.0 || component > 1.0) return std::nullopt;
  return component;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const rgb_t& colour) {
  // Assembled first and inserted as one string, so a field width set on the stream pads the whole
  // text, not just its first piece.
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
  std::string line;
  if (!std::getline(in, line)) return in;
  std::smatch parts;
  // Parsing into a copy carries the old alpha over and keeps colour intact when, say, the third
  // number fails after two were read.
  rgb_t read = colour;
  if (!std::regex_match(line, parts, colourForm()) || !readComponent(parts[1], read.red) ||
      !readComponent(parts[2], read.green) || !readComponent(parts[3], read.blue)) {
    in.setstate(std::ios_base::failbit);
    return in;
  }
  colour = read;
  return in;
}

std::optional<std::string> formatRgb(const rgb_t& colour) { return rgbText(colour); }

std::string rgbText(const rgb_t& colour) {
  std::ostringstream text;
  text << colour;
  return text.str();
}

std::optional<rgb_t> parseRgbText(std::string_view text) {
  // std::smatch works on std::string iterators only, so a view needs its own match type.
  std::match_results<std::string_view::const_iterator> parts;
  if (!std::regex_match(text.begin(), text.end(), parts, colourForm())) return std::nullopt;
  double components[3] = {};
  for (int i = 0; i < 3; ++i) {
    const std::optional<int> value = wholeNumber(parts[i + 1]);
    // Checked before dividing, so each component ends within 0..1. Numbers from 0 to 255 survive
    // being read and written again unchanged.
    if (!value || *value > 255) return std::nullopt;
    components[i] = *value / 255.0;
  }
  return rgb_t(components[0], components[1], components[2], 1.0);
}

std::optional<rgb_t> parseRgb(const std::string& text) {
  std::smatch parts;
  if (!std::regex_match(text, parts, colourForm())) return std::nullopt;
  const std::optional<double> red = boundedComponent(parts[1]);
  const std::optional<double> green = boundedComponent(parts[2]);
  const std::optional<double> blue = boundedComponent(parts[3]);
  if (!red || !green || !blue) return std::nullopt;
  return rgb_t(*red, *green, *blue, 1.0);
}

}  // namespace schedule
