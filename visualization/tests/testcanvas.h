#pragma once
// A white test image and where dark ink landed on it: tests never know glyph
// shapes, only that ink starts and ends on certain rows or columns.

#include "surface.h"

#include <cairo.h>

#include <cstdint>

namespace visualization::testing {

// A white image to draw dark text on.
inline void paintWhite(zorbel::image::Surface& surface) {
  cairo_t* cr = surface.getContext();
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_restore(cr);
}

// A white ARGB image, as the chart paints on.
struct Canvas {
  explicit Canvas(unsigned width = 200, unsigned height = 100) : surface(width, height, CAIRO_FORMAT_ARGB32) {
    paintWhite(surface);
  }
  cairo_t* cr() const { return surface.getContext(); }
  std::uint32_t rgb(unsigned x, unsigned y) const { return surface.pixel(x, y) & 0xFFFFFFu; }
  // The grey level of a pixel (its red channel), 0 to 1.
  double grey(unsigned x, unsigned y) const { return ((surface.pixel(x, y) >> 16) & 0xFF) / 255.0; }
  zorbel::image::Surface surface;
};

inline bool isInk(const zorbel::image::Surface& surface, unsigned x, unsigned y) {
  return (surface.pixel(x, y) & 0xFF) < 0x80;
}

// First and last rows (or columns) holding ink; both -1 on a clean image.
struct InkSpan {
  int first = -1;
  int last = -1;
};

// Scans rows (or columns) in order for the first and last one holding ink.
inline InkSpan inkSpan(const zorbel::image::Surface& surface, bool rows) {
  const auto lines = static_cast<unsigned>(rows ? surface.getHeight() : surface.getWidth());
  const auto across = static_cast<unsigned>(rows ? surface.getWidth() : surface.getHeight());
  InkSpan span;
  for (unsigned line = 0; line < lines; ++line) {
    for (unsigned i = 0; i < across; ++i) {
      if (!(rows ? isInk(surface, i, line) : isInk(surface, line, i))) continue;
      if (span.first < 0) span.first = static_cast<int>(line);
      span.last = static_cast<int>(line);
      break;
    }
  }
  return span;
}

inline InkSpan inkRows(const zorbel::image::Surface& surface) { return inkSpan(surface, true); }
inline InkSpan inkColumns(const zorbel::image::Surface& surface) { return inkSpan(surface, false); }

}  // namespace visualization::testing
