#pragma once
// A picture on the chart: a cairo image surface drawn at its own size with its
// top-left corner at (x, y), cut to the operation's rectangle.
//
//   visualizer.queue<RO_Image>(context.cairo, surface, x, y, width, height, 200);
//
// The surface is borrowed: its owner (the image cache) keeps it alive at least
// until the flush. It is not scaled, so it must already have the wanted size;
// outside the surface the rectangle stays as it was.

#include "renderoperation.h"

namespace visualization {

class RO_Image final : public RenderOperation {
 public:
  RO_Image(cairo_t* context, cairo_surface_t* surface, double x, double y, double width, double height, int layer);

  cairo_surface_t* getSurface() const { return surface_; }
  double getX() const { return x_; }
  double getY() const { return y_; }
  double getWidth() const { return width_; }
  double getHeight() const { return height_; }

 private:
  void draw(cairo_t* cr) const override;

  cairo_surface_t* surface_;
  double x_;
  double y_;
  double width_;
  double height_;
};

}  // namespace visualization
