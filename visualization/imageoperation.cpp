/*
 * Holds a borrowed surface and its target rectangle until draw paints them; a null surface draws
 * nothing.
 */
#include "imageoperation.h"

namespace visualization {

RO_Image::RO_Image(cairo_t* context, cairo_surface_t* surface, double x, double y, double width, double height,
                   int layer)
    : RenderOperation(context, layer), surface_(surface), x_(x), y_(y), width_(width), height_(height) {}

void RO_Image::draw(cairo_t* cr) const {
  if (surface_ == nullptr) return;
  // Moves the surface's origin to the rectangle's corner, so both line up.
  cairo_set_source_surface(cr, surface_, x_, y_);
  cairo_rectangle(cr, x_, y_, width_, height_);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_fill(cr);
}

}  // namespace visualization
