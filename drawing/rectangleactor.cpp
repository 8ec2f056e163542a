/*
 * Paints a filled, outlined box and answers hit tests against the same edges.
 */
#include "rectangleactor.h"

#include "surface.h"

#include <cairo.h>

namespace zorbel {

Rectangle::Rectangle(const ActorParameters& parameters, const Color& colour) : Actor(parameters), fillColour(colour) {}

int Rectangle::paintContent(SurfaceBase& surface) {
  cairo_t* context = surface.getContext();
  cairo_save(context);
  // At x 40 and width 120 the path runs from 41 to 159, so the 2-unit stroke reaches exactly 40
  // and 160.
  cairo_rectangle(context, getX() + 1, getY() + 1, getWidth() - 2, getHeight() - 2);
  fillColour.setAsSource(surface);
  cairo_fill_preserve(context);
  cairo_set_source_rgb(context, 0, 0, 0);
  cairo_set_line_width(context, 2.0);
  cairo_stroke(context);
  cairo_restore(context);
  return 1;
}

bool Rectangle::contains(double x, double y) {
  return getX() <= x && x <= getRight() && getY() <= y && y <= getBottom();
}

}  // namespace zorbel
