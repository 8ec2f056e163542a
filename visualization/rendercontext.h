#pragma once
// What every drawing pass receives: the part of the chart to draw, in chart
// units, and the cairo context to queue operations for.
//
//   RenderContext context = makeRenderContext(cr, clientWidth, clientHeight, 96, 96);
//   visualizer.addActivityBar(context, x, y, bar, length);
//   visualizer.renderOperations(cr);
//
// The window's paint and the printout build one per paint or page; a pass takes
// it by reference and never keeps it.

#include <cairo.h>

namespace visualization {

struct RenderContext {
  // The part of the chart the window shows, in chart units.
  double visibleX = 0.0;
  double visibleY = 0.0;
  double visibleWidth = 0.0;
  double visibleHeight = 0.0;
  // Equal to the visible area wherever a context is made. The row,
  // relationship, shading and sightline passes take their ranges from here, the
  // date lines and the network band from the visible area.
  double paintedX = 0.0;
  double paintedY = 0.0;
  double paintedWidth = 0.0;
  double paintedHeight = 0.0;
  // The context the passes queue for; every operation remembers it (text is
  // measured on it). Not owned.
  cairo_t* cairo = nullptr;
  // The screen's resolution; the context is already scaled by dpi / 96.
  int dpiX = 96;
  int dpiY = 96;
};

// The context of a paint of deviceWidth x deviceHeight device pixels through
// `cairo`, whose transformation (zoom, dpi scale, scroll) is already set. The
// device corners are converted to chart units and rounded outward (the floor of
// the top-left, the ceiling of the bottom-right), so that a partly visible unit
// is painted; the painted area equals the visible one.
RenderContext makeRenderContext(cairo_t* cairo, double deviceWidth, double deviceHeight, int dpiX, int dpiY);

// The context of a paint of the chart area at (x, y), width x height chart
// units, through `cairo`; the painted area equals the visible one.
RenderContext makeAreaRenderContext(cairo_t* cairo, double x, double y, double width, double height);

}  // namespace visualization
