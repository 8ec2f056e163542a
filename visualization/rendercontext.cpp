/*
 * Turns a device size, or a ready chart rectangle, into the context the passes read; the first way
 * ends in the second, which fills the visible and painted areas from the same numbers.
 */
#include "rendercontext.h"

#include <algorithm>
#include <cmath>

namespace visualization {

RenderContext makeRenderContext(cairo_t* cairo, double deviceWidth, double deviceHeight, int dpiX, int dpiY) {
  // A rotation is never set on a chart context, but taking all four corners
  // keeps the area right for any transformation.
  double xs[4] = {0.0, deviceWidth, 0.0, deviceWidth};
  double ys[4] = {0.0, 0.0, deviceHeight, deviceHeight};
  for (int i = 0; i < 4; ++i) cairo_device_to_user(cairo, &xs[i], &ys[i]);
  const double left = std::floor(*std::min_element(xs, xs + 4));
  const double top = std::floor(*std::min_element(ys, ys + 4));
  const double right = std::ceil(*std::max_element(xs, xs + 4));
  const double bottom = std::ceil(*std::max_element(ys, ys + 4));
  // The width is taken between the rounded edges: corners at 10.4 and 110.2 give 10 and 111, so a
  // width of 101.
  RenderContext context = makeAreaRenderContext(cairo, left, top, right - left, bottom - top);
  // makeAreaRenderContext leaves the resolution at its default of 96, so it is set afterwards.
  context.dpiX = dpiX;
  context.dpiY = dpiY;
  return context;
}

RenderContext makeAreaRenderContext(cairo_t* cairo, double x, double y, double width, double height) {
  RenderContext context;
  context.cairo = cairo;
  context.visibleX = context.paintedX = x;
  context.visibleY = context.paintedY = y;
  context.visibleWidth = context.paintedWidth = width;
  context.visibleHeight = context.paintedHeight = height;
  return context;
}

}  // namespace visualization
