#pragma once
// Hue, saturation and lightness: the form in which the drawing code lightens
// and darkens layout colours (a bar's body a shade lighter than its outline, a
// selected row a shade darker) without shifting their hue.
//
//   hsl_t red = toHsl(rgb_t(1.0, 0.0, 0.0, 1.0));            // hue 0, saturation 1, lightness 0.5
//   rgb_t pale = lightenColour(rgb_t(0.2, 0.4, 0.8, 1.0), 0.2);
//   rgb_t dark = lightenColour(pale, -0.4);

#include "layout/colour.h"

namespace schedule {

// Each component nominally in 0..1. Hue is a fraction of the colour circle:
// 0 and 1 are both red, 1/3 green, 2/3 blue.
struct hsl_t {
  double hue = 0.0;
  double saturation = 0.0;
  double lightness = 0.0;
  double alpha = 1.0;

  // Opaque black.
  constexpr hsl_t() = default;
  constexpr hsl_t(double h, double s, double l, double a) : hue(h), saturation(s), lightness(l), alpha(a) {}

  // Exact comparison of all four components.
  friend constexpr bool operator==(const hsl_t&, const hsl_t&) = default;
};

// The classic conversion. A grey (the three channels within 1e-6 of one
// another) has hue 0 and saturation 0; otherwise hue lies in 0..1. Alpha is
// copied.
hsl_t rgbToHsl(double red, double green, double blue, double alpha);
hsl_t toHsl(const rgb_t& colour);

// The inverse of rgbToHsl (within the rounding of doubles). A saturation
// within 1e-6 of 0 gives the grey of the lightness. Alpha is copied.
rgb_t hslToRgb(double hue, double saturation, double lightness, double alpha);
rgb_t toRgb(const hsl_t& colour);

// One channel of hslToRgb: the channel's level between m1 and m2 at hue h,
// which is first brought into 0..1 by one turn at most.
double hueToRgb(double m1, double m2, double h);

// The colour with its lightness raised by the amount, at most to 1 (white);
// a negative amount darkens and has no lower bound, so it can leave channels
// below 0. Hue, saturation and alpha stay.
rgb_t lightenColour(const rgb_t& colour, double amount);

}  // namespace schedule
