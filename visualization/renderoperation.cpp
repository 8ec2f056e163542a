#include "renderoperation.h"

namespace visualization {

void RenderOperation::render(cairo_t* cr) const {
  cairo_save(cr);
  cairo_new_path(cr);
  draw(cr);
  cairo_restore(cr);
}

void applyLineStyle(cairo_t* cr, const schedule::LineStyle& style) {
  const schedule::rgb_t& c = style.color;
  cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
  const double w = style.width;
  cairo_set_line_width(cr, w);
  // A pattern of zero or negative lengths puts cairo into a lasting error state
  // in which nothing more draws; a style that is not wide enough to dash draws
  // solid instead.
  const int dashStyle = w > 0.0 ? style.style : schedule::LineStyle::Solid;
  switch (dashStyle) {
    case schedule::LineStyle::Solid:
      cairo_set_dash(cr, nullptr, 0, 0.0);
      break;
    case schedule::LineStyle::Dot: {
      const double dashes[] = {w, w};
      cairo_set_dash(cr, dashes, 2, 0.0);
      break;
    }
    case schedule::LineStyle::LongDash: {
      const double dashes[] = {5.0 * w, w};
      cairo_set_dash(cr, dashes, 2, 0.0);
      break;
    }
    case schedule::LineStyle::ShortDash: {
      const double dashes[] = {3.0 * w, w};
      cairo_set_dash(cr, dashes, 2, 0.0);
      break;
    }
    case schedule::LineStyle::DotDash: {
      const double dashes[] = {w, w, 3.0 * w, w};
      cairo_set_dash(cr, dashes, 4, 0.0);
      break;
    }
    default:
      // Transparent and unknown styles keep the context's pattern.
      break;
  }
}

double oddWidthOffset(long roundedWidth) { return roundedWidth % 2 != 0 ? 0.5 : 0.0; }

}  // namespace visualization
