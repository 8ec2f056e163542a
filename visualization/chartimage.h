#pragma once
// The off-screen picture a chart window paints into: an RGB24 image that only
// grows, filled white at the start of every paint, with a context scaled by
// the zoom and the screen scale and translated by the scroll offset, clipped
// to the visible part of the chart. After the passes and the flush the
// context goes back to device pixels (for the statistics overlay), and the
// image reaches the screen in one SOURCE copy.
//
//   ChartImage image;
//   RenderContext context = image.begin({clientWidth, clientHeight, offsetX, offsetY, zoom, 96, 96});
//   ... passes, visualizer.renderOperations(context.cairo) ...
//   image.restore();                  // device pixels again
//   image.copyTo(screenContext);      // the whole client area in one copy
//
// GUI thread only (or one thread per image).

#include "rendercontext.h"

#include <cairo.h>

namespace visualization {

struct ChartFrame {
  int clientWidth = 0;
  int clientHeight = 0;
  // Pixels scrolled away to the left and at the top.
  double offsetX = 0.0;
  double offsetY = 0.0;
  double zoom = 1.0;
  // Screen densities, truncated.
  int dpiX = 96;
  int dpiY = 96;
};

class ChartImage {
 public:
  ChartImage() = default;
  ~ChartImage();
  ChartImage(const ChartImage&) = delete;
  ChartImage& operator=(const ChartImage&) = delete;

  // Replaces the image by one of exactly the client size when the client is
  // wider or taller than it (or there is none), paints it white, and answers
  // the context of the frame, saved before the scaling so restore goes back.
  RenderContext begin(const ChartFrame& frame);
  // Back to device pixels.
  void restore();
  // The paint's own context; null outside a paint.
  cairo_t* context() const { return cr_; }
  // Flushes the image, paints it at (0, 0) over `target` with the SOURCE
  // operator, and ends the paint.
  void copyTo(cairo_t* target);
  // Ends a paint that reaches no screen; the image's pixels can be read.
  void end();

  cairo_surface_t* getImage() const { return image_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  cairo_surface_t* image_ = nullptr;
  int width_ = -1;
  int height_ = -1;
  cairo_t* cr_ = nullptr;
};

}  // namespace visualization
