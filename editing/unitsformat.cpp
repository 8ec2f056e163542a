/*
 * Prints a number with a precision chosen from its decimal exponent.
 */
#include "unitsformat.h"

#include <cmath>
#include <cstdio>

namespace editing {

std::string formatUnits(double value) {
  char text[512];
  const double magnitude = std::fabs(value);
  if (!(magnitude >= 1e-6) || std::isinf(magnitude)) {
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
  }
  const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
  if (exponent >= 0) {
    std::snprintf(text, sizeof text, "%*.0f", exponent + 1, value);
  } else {
    // 0.0123 has exponent -2, so two decimals give "0.01"; 0.096 rounds up to "0.10".
    std::snprintf(text, sizeof text, "%.*f", -exponent, value);
  }
  return text;
}

}  // namespace editing
