#pragma once
// The colour value of the drawing library: four doubles, copied freely.
//
//   zorbel::Color tier(0.2, 0.4, 0.6);            // opaque
//   zorbel::Color border = tier.darker(0.1);      // (0.1, 0.3, 0.5), still opaque
//   border.setAsSource(surface);                  // cairo_set_source_rgba
//
// Components are nominally 0 to 1 and never checked or clamped here: cairo
// clamps what it is given when it draws.

namespace zorbel {

class SurfaceBase;

struct Color {
  double red = 0.0;
  double green = 0.0;
  double blue = 0.0;
  double alpha = 1.0;  // 0 transparent, 1 opaque

  Color() = default;
  Color(double r, double g, double b, double a = 1.0) : red(r), green(g), blue(b), alpha(a) {}

  // Makes this colour the source of the surface's context; touches nothing else
  // of the context (no save, no operator, no path).
  void setAsSource(SurfaceBase& surface) const;

  // Each of red, green and blue raised by `amount` and capped at exactly 1.0;
  // alpha kept. No lower bound: a negative amount can go below 0.
  Color lighter(double amount) const;
  // Each of red, green and blue lowered by `amount`, floored at exactly 0.0;
  // alpha kept. No upper bound: a negative amount can go above 1.
  Color darker(double amount) const;

  bool operator==(const Color&) const = default;
};

}  // namespace zorbel
