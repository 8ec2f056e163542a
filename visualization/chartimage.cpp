/*
 * Paints each frame into an image surface kept between paints, then copies it to the target in one
 * step. begin opens a cairo context on the image, restore undoes its scaling and clip, and copyTo
 * or end closes it, while the image itself stays for the next frame.
 */
#include "chartimage.h"

#include <algorithm>

namespace visualization {

ChartImage::~ChartImage() {
  end();
  if (image_) cairo_surface_destroy(image_);
}

RenderContext ChartImage::begin(const ChartFrame& frame) {
  end();
  const int width = std::max(frame.clientWidth, 1);
  const int height = std::max(frame.clientHeight, 1);
  // Growing one way may shrink the other: an 800 × 600 image asked for 900 × 500 becomes 900 ×
  // 500.
  if (image_ && (width > width_ || height > height_)) {
    cairo_surface_destroy(image_);
    image_ = nullptr;
  }
  if (!image_) {
    image_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    width_ = width;
    height_ = height;
  }
  cr_ = cairo_create(image_);
  cairo_set_source_rgb(cr_, 1.0, 1.0, 1.0);
  cairo_paint(cr_);
  cairo_save(cr_);
  cairo_scale(cr_, frame.zoom, frame.zoom);
  cairo_scale(cr_, frame.dpiX / 96.0, frame.dpiY / 96.0);
  double offsetX = frame.offsetX;
  double offsetY = frame.offsetY;
  // The offset is in pixels but the translation acts in scaled units: at zoom 2 and 96 dpi, 100
  // becomes 50.
  cairo_device_to_user_distance(cr_, &offsetX, &offsetY);
  cairo_translate(cr_, -offsetX, -offsetY);
  RenderContext context = makeRenderContext(cr_, frame.clientWidth, frame.clientHeight, frame.dpiX, frame.dpiY);
  cairo_rectangle(cr_, context.paintedX, context.paintedY, context.paintedWidth, context.paintedHeight);
  cairo_clip(cr_);
  return context;
}

void ChartImage::restore() {
  // At most once per paint: begin saves once, and an unmatched cairo_restore puts the context into
  // an error state.
  if (cr_) cairo_restore(cr_);
}

void ChartImage::copyTo(cairo_t* target) {
  if (image_ && target) {
    cairo_surface_flush(image_);
    cairo_save(target);
    cairo_set_source_surface(target, image_, 0.0, 0.0);
    cairo_set_operator(target, CAIRO_OPERATOR_SOURCE);
    cairo_paint(target);
    cairo_restore(target);
  }
  end();
}

void ChartImage::end() {
  if (!cr_) return;
  cairo_destroy(cr_);
  cr_ = nullptr;
  cairo_surface_flush(image_);
}

}  // namespace visualization
