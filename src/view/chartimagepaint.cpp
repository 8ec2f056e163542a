/*
 * Turns a window's size, zoom, density and scroll offset into the frame a chart paint starts from,
 * then lays the finished image over the window through cairo.
 */
#include "view/chartimagepaint.h"

#include "chartunits.h"
#include "gtksurface.h"

#include <cairo.h>

#include <algorithm>

namespace orvanto {

visualization::ChartFrame chartFrameOf(const wxSize& client, double zoom, PixelsPerInch ppi, double scrollX,
                                       double scrollY) {
  visualization::ChartFrame frame;
  frame.clientWidth = std::max(client.GetWidth(), 1);
  frame.clientHeight = std::max(client.GetHeight(), 1);
  frame.offsetX = scrollX;
  frame.offsetY = scrollY;
  frame.zoom = zoom;
  frame.dpiX = visualization::wholePpi(ppi.x);
  frame.dpiY = visualization::wholePpi(ppi.y);
  return frame;
}

void copyChartImage(visualization::ChartImage& image, wxDC& dc, const wxSize& client) {
  // A negative size cast to unsigned would become huge, so it stops at 0 here.
  const int width = std::max(client.GetWidth(), 0);
  const int height = std::max(client.GetHeight(), 0);
  const zorbel::gtk::Surface screen(dc, static_cast<unsigned>(width), static_cast<unsigned>(height));
  cairo_t* cr = screen.getContext();
  if (!cr) {
    image.end();
    return;
  }
  // The clip is undone by the restore, so it does not outlive this copy.
  cairo_save(cr);
  cairo_rectangle(cr, 0.0, 0.0, width, height);
  cairo_clip(cr);
  image.copyTo(cr);
  cairo_restore(cr);
}

}  // namespace orvanto
