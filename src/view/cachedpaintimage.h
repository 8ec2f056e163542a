#pragma once
// The off-screen image a schedule window draws into before one copy puts it on
// the screen, so that no half-drawn frame ever shows. The image only grows:
// a smaller client area keeps the larger image, a wider or taller one makes a
// new image of exactly the client size.
//
//   visualization::RenderContext context = image.beginRender(clientSize, zoom, ppi, scrollX, scrollY);
//   drawColumnHeaders(visualizer, context, regions, table);
//   visualizer.renderOperations(context.cairo);
//   image.endRender();
//   wxPaintDC dc(this);
//   image.copyTo(dc, clientSize);
//
// GUI thread only.

#include "rendercontext.h"
#include "screenresolution.h"

#include <wx/gdicmn.h>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
class wxDC;

namespace orvanto {

class CachedPaintImage {
 public:
  CachedPaintImage() = default;
  ~CachedPaintImage();
  CachedPaintImage(const CachedPaintImage&) = delete;
  CachedPaintImage& operator=(const CachedPaintImage&) = delete;

  // Grows the image to the client size when it is smaller, paints it white and
  // opens a context on it in chart units: scaled by zoom and by the chart scale
  // of each density, and moved by the scroll offset (device pixels). The
  // context's state is saved first; the area is the client area in chart
  // units, rounded outward, and drawing is clipped to it.
  visualization::RenderContext beginRender(const wxSize& client, double zoom, PixelsPerInch ppi, double scrollX,
                                           double scrollY);
  // Restores the state saved by beginRender, ends the context and flushes the
  // image. Nothing when no render is open.
  void endRender();
  // Replaces `client` pixels of the DC's window by the image, in one copy.
  void copyTo(wxDC& dc, const wxSize& client) const;

  // Null before the first render.
  cairo_surface_t* getImage() const { return image_; }
  // -1 before the first render.
  int getWidth() const { return width_; }
  int getHeight() const { return height_; }

 private:
  cairo_surface_t* image_ = nullptr;
  cairo_t* context_ = nullptr;
  int width_ = -1;
  int height_ = -1;
};

}  // namespace orvanto
