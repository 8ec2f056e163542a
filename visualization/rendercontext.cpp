#include "rendercontext.h"

#include <algorithm>
#include <cmath>

namespace visualization {

RenderContext makeRenderContext(cairo_t* cairo, double deviceWidth, double deviceHeight, int dpiX, int dpiY) {
  RenderContext context;
  context.cairo = cairo;
  context.dpiX = dpiX;
  context.dpiY = dpiY;
  // A rotation is never set on a chart context, but taking all four corners
  // keeps the area right for any transformation.
  double xs[4] = {0.0, deviceWidth, 0.0, deviceWidth};
  double ys[4] = {0.0, 0.0, deviceHeight, deviceHeight};
  for (int i = 0; i < 4; ++i) cairo_device_to_user(cairo, &xs[i], &ys[i]);
  const double left = std::floor(*std::min_element(xs, xs + 4));
  const double top = std::floor(*std::min_element(ys, ys + 4));
  const double right = std::ceil(*std::max_element(xs, xs + 4));
  const double bottom = std::ceil(*std::max_element(ys, ys + 4));
  context.visibleX = context.paintedX = left;
  context.visibleY = context.paintedY = top;
  context.visibleWidth = context.paintedWidth = right - left;
  context.visibleHeight = context.paintedHeight = bottom - top;
  return context;
}

}  // namespace visualization
