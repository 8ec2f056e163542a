#pragma once
// A colour of a layout: bar fills and outlines, texts, criticality. Components are
// doubles nominally in 0..1; the text form that every layout file stores carries
// red, green and blue only, as whole 0-255 numbers.
//
//   rgb_t red(1.0, 0.0, 0.0, 1.0);
//   std::cout << red;                                                   // "rgb(255, 0, 0)"
//   rgb_t faint(0.0, 0.0, 0.0, 0.5);
//   std::istringstream("rgb(0, 0, 255)") >> faint;                      // blue, alpha still 0.5
//   boost::lexical_cast<rgb_t>("rgb(1,2)");                             // throws bad_lexical_cast

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace schedule {

struct rgb_t {
  double red = 0.0;
  double green = 0.0;
  double blue = 0.0;
  double alpha = 1.0;

  // Opaque black.
  constexpr rgb_t() = default;
  constexpr rgb_t(double r, double g, double b, double a) : red(r), green(g), blue(b), alpha(a) {}

  // Exact comparison of all four components, alpha included.
  friend constexpr bool operator==(const rgb_t&, const rgb_t&) = default;
};

// Writes "rgb(r, g, b)": each component times 255, rounded half away from zero,
// as a whole number in the classic form whatever the stream's locale. Alpha is
// not written.
std::ostream& operator<<(std::ostream& out, const rgb_t& colour);

// Reads one line (to the next newline or the end) and expects exactly
// "rgb(r, g, b)" with whole numbers (blanks allowed after the commas only); each
// number divided by 255 becomes a component and alpha keeps its value. Anything
// else, or a number too large for an int, sets the fail state and leaves the
// colour unchanged.
std::istream& operator>>(std::istream& in, rgb_t& colour);

// The text form as an optional attribute value: "rgb(r, g, b)" exactly as the
// stream operator writes it.
std::optional<std::string> formatRgb(const rgb_t& colour);

// The stricter reading of the graph definitions: the whole text must be
// "rgb(r, g, b)" as the stream operator reads it (a number with more digits
// than an int holds counts as 255), and each component must come out within
// 0..1. Gives the colour with alpha 1, or nothing.
std::optional<rgb_t> parseRgb(const std::string& text);

// "rgb(r, g, b)", each component times 255 rounded half away from zero: the
// text the project file stores for a graph's combined curve.
std::string rgbText(const rgb_t& colour);

// Reads that text strictly: the whole text must be "rgb(r, g, b)" with whole
// numbers (blanks allowed after the commas only), each at most 255. Gives the
// colour with alpha 1, or nothing.
std::optional<rgb_t> parseRgbText(std::string_view text);

}  // namespace schedule
