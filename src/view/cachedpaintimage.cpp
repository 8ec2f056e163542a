/*
 * Draws a window's content into a cairo image surface and copies it to the screen in one step.
 * beginRender and endRender bracket the drawing, and copyTo follows once the image is flushed. The
 * object owns both the surface and the context, so a returned RenderContext is good only until
 * endRender.
 */
#include "view/cachedpaintimage.h"

#include "gtksurface.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace orvanto {

CachedPaintImage::~CachedPaintImage() {
  endRender();
  if (image_) cairo_surface_destroy(image_);
}

visualization::RenderContext CachedPaintImage::beginRender(const wxSize& client, double zoom, PixelsPerInch ppi,
                                                           double scrollX, double scrollY) {
  // A render left open is closed first, since its context draws on the image that may be replaced
  // below.
  endRender();
  // An empty client area still gets an image of one pixel.
  const int width = std::max(client.GetWidth(), 1);
  const int height = std::max(client.GetHeight(), 1);
  if (image_ && (width > width_ || height > height_)) {
    cairo_surface_destroy(image_);
    image_ = nullptr;
  }
  if (!image_) {
    image_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    width_ = width;
    height_ = height;
  }
  context_ = cairo_create(image_);
  // The white goes on before any scale or clip, so it covers the whole image, including parts
  // beyond the client area.
  cairo_set_source_rgb(context_, 1.0, 1.0, 1.0);
  cairo_paint(context_);
  cairo_save(context_);
  cairo_scale(context_, zoom, zoom);
  cairo_scale(context_, chartScaleForPpi(ppi.x), chartScaleForPpi(ppi.y));
  double offsetX = scrollX;
  double offsetY = scrollY;
  // The scroll offset is in device pixels and must be converted after both scales are set: at zoom
  // 2 and chart scale 1, an offset of 100 becomes 50 units.
  cairo_device_to_user_distance(context_, &offsetX, &offsetY);
  cairo_translate(context_, -offsetX, -offsetY);
  visualization::RenderContext context = visualization::makeRenderContext(
      context_, width, height, static_cast<int>(std::trunc(ppi.x > 0.0 ? ppi.x : 96.0)),
      static_cast<int>(std::trunc(ppi.y > 0.0 ? ppi.y : 96.0)));
  cairo_rectangle(context_, context.paintedX, context.paintedY, context.paintedWidth, context.paintedHeight);
  cairo_clip(context_);
  return context;
}

void CachedPaintImage::endRender() {
  if (!context_) return;
  cairo_restore(context_);
  cairo_destroy(context_);
  context_ = nullptr;
  // cairo needs the flush before the surface's pixels are read by other means.
  cairo_surface_flush(image_);
}

void CachedPaintImage::copyTo(wxDC& dc, const wxSize& client) const {
  if (!image_) return;
  const zorbel::gtk::Surface screen(dc, static_cast<unsigned>(std::max(client.GetWidth(), 0)),
                                    static_cast<unsigned>(std::max(client.GetHeight(), 0)));
  cairo_t* cr = screen.getContext();
  if (!cr) return;
  cairo_save(cr);
  cairo_set_source_surface(cr, image_, 0.0, 0.0);
  // SOURCE replaces the window's old pixels instead of blending with them.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_rectangle(cr, 0.0, 0.0, std::min(client.GetWidth(), width_), std::min(client.GetHeight(), height_));
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace orvanto
