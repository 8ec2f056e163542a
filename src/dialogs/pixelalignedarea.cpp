/*
 * Scales a cairo context to units of 1/96 inch and works out the whole-unit rectangle that covers
 * a pixel image; the window form just looks up the resolution first.
 */
#include "dialogs/pixelalignedarea.h"

#include <cmath>

namespace orvanto {

PixelAlignedArea makePixelAlignedArea(PixelsPerInch ppi, cairo_t* cairo, int width, int height) {
  PixelAlignedArea area;
  area.cairo = cairo;
  area.ppiX = static_cast<int>(ppi.x);
  area.ppiY = static_cast<int>(ppi.y);
  cairo_scale(cairo, area.ppiX / 96.0, area.ppiY / 96.0);
  double left = 0.0;
  double top = 0.0;
  double right = width;
  double bottom = height;
  // With no earlier transformation, 120 PPI scales by 1.25, so 301 pixels become 240.8 units,
  // rounded up to 241.
  cairo_device_to_user(cairo, &left, &top);
  cairo_device_to_user(cairo, &right, &bottom);
  area.x = std::floor(left);
  area.y = std::floor(top);
  area.width = std::ceil(right) - area.x;
  area.height = std::ceil(bottom) - area.y;
  return area;
}

PixelAlignedArea makePixelAlignedArea(wxWindow& window, cairo_t* cairo, int width, int height) {
  return makePixelAlignedArea(getScreenPpi(window), cairo, width, height);
}

}  // namespace orvanto
