#pragma once
// The window side of a chart image: the frame a window's paint opens on the
// image, and the one copy that puts the image on the window.
//
//   wxPaintDC dc(this);
//   const wxSize client = GetClientSize();
//   visualization::RenderContext context =
//       image.begin(chartFrameOf(client, zoom, getScreenPpi(*this), scrollX, scrollY));
//   visualizer.renderOperations(context.cairo);
//   copyChartImage(image, dc, client);
//
// GUI thread only.

#include "chartimage.h"
#include "screenresolution.h"

#include <wx/gdicmn.h>

class wxDC;

namespace orvanto {

// At least one pixel each way, the density truncated to whole pixels per inch.
visualization::ChartFrame chartFrameOf(const wxSize& client, double zoom, PixelsPerInch ppi, double scrollX,
                                       double scrollY);

// Replaces `client` pixels of the DC's window by the image, in one copy, and
// ends the image's paint. An image larger than the client (it only grows)
// reaches no pixel outside it.
void copyChartImage(visualization::ChartImage& image, wxDC& dc, const wxSize& client);

}  // namespace orvanto
