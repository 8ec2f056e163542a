#pragma once
// Activity bars and their end markers: the most numerous marks of the bar
// chart. Both give their figure a bevelled look from one colour: a dark outer
// rim, a light inner rim and a body in the style's colour.
//
//   visualizer.addActivityBar(context, x, y, style.getBarInfo(), length);
//   visualizer.addActivityEndpoint(context, x - 6, y, 12, 12, style.getLeftEndpoint(), false);
//
// A bar is drawn continuous (one box over all its segments) or, for the
// non-work behaviour "neck" (1), interrupted: working stretches joined by
// narrow necks across the gaps. Behaviours 2 and 3 draw no bar here. An
// endpoint draws only for the type "Vector" (1), as a rectangle, a circle or a
// triangle pointing up or down, centred in its box.

#include "layout/bardrawinginfo.h"
#include "layout/colour.h"
#include "renderoperation.h"

#include <boost/container/small_vector.hpp>

namespace visualization {

// One working stretch of a bar.
struct BarSegment {
  double length = 0.0;
  double x = 0.0;
};
// In increasing x. Most bars have at most four stretches, kept inline.
using BarSegments = boost::container::small_vector<BarSegment, 4>;

// The colours a bevel is drawn in. With (h, s, l) the colour's HSL and
// d = 0.15 * (1 - l^3), so that dark colours change little and light ones much:
// dark is the colour at lightness l - d (at least 0), light at l + d (at most
// 1); the light rim is light with 0.0745 added to each channel (at most 1);
// the endpoint's outer rim is dark with 0.0745 taken from each channel (at
// least 0). Alpha is the colour's.
struct BevelColours {
  schedule::rgb_t dark;
  schedule::rgb_t light;
  schedule::rgb_t lightRim;
  schedule::rgb_t endpointRim;
};
BevelColours bevelColours(const schedule::rgb_t& colour);

class RO_ActivityBar final : public RenderOperation {
 public:
  // One segment of `length` from x.
  RO_ActivityBar(cairo_t* context, const schedule::BarDrawingInfo::BarInfo& bar, int layer, double x, double y,
                 double length, double height);
  // Takes over the caller's segments.
  RO_ActivityBar(cairo_t* context, const schedule::BarDrawingInfo::BarInfo& bar, BarSegments&& segments, double y,
                 double height, int layer);

  const BarSegments& getSegments() const { return segments_; }
  double getY() const { return y_; }
  double getHeight() const { return height_; }

 private:
  void draw(cairo_t* cr) const override;
  // One box from the first segment's start to the last one's end, gaps ignored.
  void drawContinuous(cairo_t* cr) const;
  // Outline, inner outline and body, each a closed walk along the top edges of
  // the segments, down to a neck across each gap, and back along the bottom.
  void drawInterrupted(cairo_t* cr) const;

  schedule::rgb_t colour_;
  int nonWorkBehaviour_;
  BarSegments segments_;
  double y_;
  double height_;
};

class RO_ActivityEndpoint final : public RenderOperation {
 public:
  // The marker is centred in the box (x, y, width, height).
  RO_ActivityEndpoint(cairo_t* context, const schedule::EndpointInfo& endpoint, double x, double y, double width,
                      double height, int layer);

  // The box the marker is centred in.
  double getX() const { return x_; }
  double getY() const { return y_; }
  double getWidth() const { return width_; }
  double getHeight() const { return height_; }

 private:
  void draw(cairo_t* cr) const override;

  schedule::EndpointInfo endpoint_;
  double x_;
  double y_;
  double width_;
  double height_;
};

}  // namespace visualization
