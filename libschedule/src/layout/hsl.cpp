/*
 * Converts colours between RGB and HSL so that lightness can change on its own: lightenColour goes
 * to HSL, shifts the lightness and converts back. Both directions treat nearly grey colours apart,
 * by the same tolerance.
 */
#include "layout/hsl.h"

#include <algorithm>
#include <cmath>

namespace schedule {

namespace {

constexpr double kNegligible = 1e-6;

}  // namespace

hsl_t rgbToHsl(double red, double green, double blue, double alpha) {
  const double max = std::max({red, green, blue});
  const double min = std::min({red, green, blue});
  const double delta = max - min;
  hsl_t result(0.0, 0.0, (max + min) / 2.0, alpha);
  // Greys must leave here: delta is a divisor below, and for white 2 - max - min is 0 as well.
  if (std::abs(delta) < kNegligible) return result;

  result.saturation = result.lightness < 0.5 ? delta / (max + min) : delta / (2.0 - max - min);
  // For (0.2, 0.4, 0.8) delta is 0.6 and the distances are about 0.667, 0.611 and 0.5; blue is the
  // maximum, so the hue is 2/3 + 0.611 - 0.667 = 0.611.
  const auto distance = [&](double channel) { return ((max - channel) / 6.0 + delta / 2.0) / delta; };
  const double dR = distance(red);
  const double dG = distance(green);
  const double dB = distance(blue);
  if (red == max) {
    result.hue = dB - dG;
  } else if (green == max) {
    result.hue = 1.0 / 3.0 + dR - dB;
  } else if (blue == max) {
    result.hue = 2.0 / 3.0 + dG - dR;
  }
  // Reds that lean to blue come out negative: (1, 0, 1) gives 0.5 - 0.667 = -0.167, which wraps to
  // 0.833.
  if (result.hue < 0.0) result.hue += 1.0;
  if (result.hue > 1.0) result.hue -= 1.0;
  return result;
}

hsl_t toHsl(const rgb_t& colour) { return rgbToHsl(colour.red, colour.green, colour.blue, colour.alpha); }

double hueToRgb(double m1, double m2, double h) {
  if (h < 0.0) h += 1.0;
  if (h > 1.0) h -= 1.0;
  if (6.0 * h < 1.0) return m1 + (m2 - m1) * 6.0 * h;
  if (2.0 * h < 1.0) return m2;
  if (3.0 * h < 2.0) return m1 + (m2 - m1) * (2.0 / 3.0 - h) * 6.0;
  return m1;
}

rgb_t hslToRgb(double hue, double saturation, double lightness, double alpha) {
  if (std::abs(saturation) < kNegligible) return rgb_t(lightness, lightness, lightness, alpha);
  // m2 and m1 are the highest and lowest channel levels, with the lightness halfway between them.
  const double m2 =
      lightness < 0.5 ? lightness * (1.0 + saturation) : (lightness + saturation) - lightness * saturation;
  const double m1 = 2.0 * lightness - m2;
  return rgb_t(hueToRgb(m1, m2, hue + 1.0 / 3.0), hueToRgb(m1, m2, hue), hueToRgb(m1, m2, hue - 1.0 / 3.0), alpha);
}

rgb_t toRgb(const hsl_t& colour) { return hslToRgb(colour.hue, colour.saturation, colour.lightness, colour.alpha); }

rgb_t lightenColour(const rgb_t& colour, double amount) {
  hsl_t hsl = toHsl(colour);
  hsl.lightness = std::min(1.0, hsl.lightness + amount);
  return toRgb(hsl);
}

}  // namespace schedule
