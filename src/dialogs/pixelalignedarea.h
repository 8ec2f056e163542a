#pragma once
// Makes a cairo context draw in units of 1/96 inch on the screen a window is
// on, and answers the user-space rectangle that covers an image drawn through
// it, rounded outwards to whole units, so that a preview looks the same at
// every screen resolution:
//
//   cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 300, 30);
//   cairo_t* cr = cairo_create(surface);
//   PixelAlignedArea area = makePixelAlignedArea(page, cr, 300, 30);   // 0, 0, 200, 20 at 144 PPI
//
// The form that takes the resolution needs no display. GUI thread only for
// the window form.

#include "screenresolution.h"

#include <cairo.h>

class wxWindow;

namespace orvanto {

struct PixelAlignedArea {
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;
  // Not owned: the context that was scaled.
  cairo_t* cairo = nullptr;
  int ppiX = 96;
  int ppiY = 96;
};

// Scales `cairo` by (ppi.x / 96, ppi.y / 96), each resolution cut to a whole
// number first, on top of its current transformation, and converts the image
// (0, 0, width, height) in pixels to user units: the top left rounded down,
// the bottom right up.
PixelAlignedArea makePixelAlignedArea(PixelsPerInch ppi, cairo_t* cairo, int width, int height);
// The same at the resolution of the window's screen.
PixelAlignedArea makePixelAlignedArea(wxWindow& window, cairo_t* cairo, int width, int height);

}  // namespace orvanto
