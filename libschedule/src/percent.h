#pragma once
// A progress fraction: 1.0 is 100 %, 0.5 is 50 %. Every percent complete of the
// model is one. The type enforces no range; whoever stores a percent checks it.
//
//   percent_t done = 0.25;
//   std::cout << done + 0.5;          // "75%"
//   std::istringstream("50%") >> done; // done.fraction == 0.5; "50" alone reads the same

#include <compare>
#include <iosfwd>

namespace schedule {

struct percent_t {
  double fraction = 0.0;

  constexpr percent_t() = default;
  // Implicit, so that a plain fraction can be passed wherever a percent is expected.
  constexpr percent_t(double value) : fraction(value) {}

  friend constexpr percent_t operator-(percent_t a, percent_t b) { return a.fraction - b.fraction; }
  friend constexpr percent_t operator*(percent_t a, percent_t b) { return a.fraction * b.fraction; }
  friend constexpr percent_t operator+(percent_t a, double b) { return a.fraction + b; }

  // IEEE comparisons: anything compared with a NaN is false, except !=.
  friend constexpr bool operator==(percent_t a, percent_t b) { return a.fraction == b.fraction; }
  friend constexpr std::partial_ordering operator<=>(percent_t a, percent_t b) { return a.fraction <=> b.fraction; }
};

// Display form: the fraction times 100 as a whole number, then "%" ("50%", "26%"
// for 0.256, "-10%"). Halves round as the C library prints them (0.125 gives
// "12%"); a value that rounds to zero never shows "-0%". The stream's flags and
// precision are left as they were; its width applies to the whole text.
std::ostream& operator<<(std::ostream& out, percent_t value);

// Reads a number optionally followed by "%" ("50%", "50 %" and "50" all give
// 0.5) and expects the text to end there, as a text conversion does. Anything
// else sets the fail state and leaves the target unchanged. A stream that does
// not skip white space refuses a blank between the number and "%". Numbers are
// read in the classic form ("." as the decimal point), whatever the stream's
// locale.
std::istream& operator>>(std::istream& in, percent_t& value);

}  // namespace schedule
