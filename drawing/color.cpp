/*
 * Hands a colour to cairo and derives lighter and darker shades as new values, leaving the
 * original untouched.
 */
#include "color.h"

#include "surface.h"

namespace zorbel {

void Color::setAsSource(SurfaceBase& surface) const {
  cairo_set_source_rgba(surface.getContext(), red, green, blue, alpha);
}

Color Color::lighter(double amount) const {
  auto raise = [amount](double component) {
    const double sum = component + amount;
    // The comparison is false for NaN, so a NaN sum comes out as 1.0.
    return sum < 1.0 ? sum : 1.0;
  };
  return Color(raise(red), raise(green), raise(blue), alpha);
}

Color Color::darker(double amount) const {
  auto lower = [amount](double component) {
    const double difference = component - amount;
    return difference > 0.0 ? difference : 0.0;
  };
  return Color(lower(red), lower(green), lower(blue), alpha);
}

}  // namespace zorbel
