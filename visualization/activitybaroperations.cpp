/*
 * Draws schedule bars and their endpoint symbols with cairo, with a bevelled edge. Each shape is
 * painted as three nested layers, a dark rim, a light rim and the body colour, all derived from
 * one base colour by bevelColours(); later layers cover the middle of earlier ones, so their order
 * matters. A bar keeps its stretches as segments from left to right and is drawn either as one
 * block across all of them or as blocks joined by narrower necks.
 */
#include "activitybaroperations.h"

#include "layout/hsl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace visualization {
namespace {

using schedule::rgb_t;

// Added to or taken from each colour channel on the 0 to 1 scale.
constexpr double rimStep = 0.0745;

void setSource(cairo_t* cr, const rgb_t& c) { cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha); }

void fillRectangle(cairo_t* cr, double x, double y, double width, double height, const rgb_t& colour) {
  cairo_rectangle(cr, x, y, width, height);
  setSource(cr, colour);
  cairo_fill(cr);
}

// Clamps each channel, so 0.95 raised by 0.0745 stops at 1.0. The alpha is kept.
rgb_t shifted(const rgb_t& c, double step) {
  auto channel = [step](double v) { return std::clamp(v + step, 0.0, 1.0); };
  return rgb_t(channel(c.red), channel(c.green), channel(c.blue), c.alpha);
}

// Where one of the three walks of an interrupted bar runs, relative to the
// segments and the bar's top and height.
struct Walk {
  double translate;
  double startInset;
  double endInset;
  double topInset;
  double bottomInset;
};

// Traces one closed path: left to right along the tops, stepping down to a neck across each gap,
// then back along the bottoms. A single segment gives a plain rectangle, and with no segments
// nothing is drawn.
void traceInterrupted(cairo_t* cr, const BarSegments& segments, double y, double h, const Walk& walk) {
  const std::size_t n = segments.size();
  const double top = y + walk.topInset;
  const double bottom = y + h - walk.bottomInset;
  // The neck takes the middle three fifths of the height. With y 0, h 20 and insets of 1 it runs
  // from 5 to 15.
  const double neckTop = std::round(y + h / 5.0 + walk.topInset);
  const double neckBottom = std::round(y + h / 5.0 * 4.0 - walk.bottomInset);
  auto start = [&](std::size_t i) { return segments[i].x + walk.startInset; };
  auto end = [&](std::size_t i) { return segments[i].x + segments[i].length - walk.endInset; };
  for (std::size_t i = 0; i < n; ++i) {
    if (i == 0) {
      cairo_move_to(cr, start(i), top);
    } else {
      cairo_line_to(cr, start(i), top);
    }
    cairo_line_to(cr, end(i), top);
    if (i + 1 < n) {
      cairo_line_to(cr, end(i), neckTop);
      cairo_line_to(cr, start(i + 1), neckTop);
    }
  }
  // The index is unsigned, so it is tested before it is lowered; a test for i >= 0 would never end
  // the loop.
  for (std::size_t i = n; i-- > 0;) {
    cairo_line_to(cr, end(i), bottom);
    cairo_line_to(cr, start(i), bottom);
    if (i > 0) {
      cairo_line_to(cr, start(i), neckBottom);
      cairo_line_to(cr, end(i - 1), neckBottom);
    }
  }
  cairo_close_path(cr);
}

}  // namespace

BevelColours bevelColours(const rgb_t& colour) {
  const schedule::hsl_t hsl = schedule::toHsl(colour);
  const double l = hsl.lightness;
  // The contrast shrinks as the colour gets lighter. Lightness 0.5 gives 0.13125, so dark is
  // 0.36875 and light 0.63125; at 1.0 the step is 0 and both equal the base lightness.
  const double d = (-l * l * l + 1.0) * 0.15;
  BevelColours bevel;
  bevel.dark = schedule::hslToRgb(hsl.hue, hsl.saturation, std::max(l - d, 0.0), colour.alpha);
  bevel.light = schedule::hslToRgb(hsl.hue, hsl.saturation, std::min(l + d, 1.0), colour.alpha);
  bevel.lightRim = shifted(bevel.light, rimStep);
  bevel.endpointRim = shifted(bevel.dark, -rimStep);
  return bevel;
}

// A bar in one piece is stored as a single segment, so drawing has one form to handle. BarSegment
// takes the length before the position.
RO_ActivityBar::RO_ActivityBar(cairo_t* context, const schedule::BarDrawingInfo::BarInfo& bar, int layer, double x,
                               double y, double length, double height)
    : RenderOperation(context, layer),
      colour_(bar.getBody().color),
      nonWorkBehaviour_(static_cast<int>(bar.getNonWorkBehavior())),
      segments_{BarSegment{length, x}},
      y_(y),
      height_(height) {}

RO_ActivityBar::RO_ActivityBar(cairo_t* context, const schedule::BarDrawingInfo::BarInfo& bar, BarSegments&& segments,
                               double y, double height, int layer)
    : RenderOperation(context, layer),
      colour_(bar.getBody().color),
      nonWorkBehaviour_(static_cast<int>(bar.getNonWorkBehavior())),
      segments_(std::move(segments)),
      y_(y),
      height_(height) {}

// The cases are the numeric values of the bar's non-work setting, cast in the constructors, so
// they have to follow its numbering.
void RO_ActivityBar::draw(cairo_t* cr) const {
  switch (nonWorkBehaviour_) {
    case 1:
      drawInterrupted(cr);
      break;
    case 2:
    case 3:
      // Lightened and darkened non-work time are drawn by the rows themselves.
      break;
    default:
      drawContinuous(cr);
      break;
  }
}

void RO_ActivityBar::drawContinuous(cairo_t* cr) const {
  if (segments_.empty()) return;
  const double x0 = segments_.front().x;
  // Spans from the first segment to the end of the last, gaps included, which relies on the
  // segments being in order.
  const double w = segments_.back().x + segments_.back().length - x0;
  const double h = height_;
  const double y = y_;
  const BevelColours bevel = bevelColours(colour_);
  cairo_translate(cr, 0.5, 0.5);
  // The half units cancel the translation, so each layer lies one unit further in: a bar from 10
  // to 30 gets its rim from 11 to 29 and its body from 12 to 28.
  fillRectangle(cr, x0 - 0.5, y - 0.5, w, h, bevel.dark);
  fillRectangle(cr, x0 + 0.5, y + 0.5, w - 2.0, h - 2.0, bevel.lightRim);
  fillRectangle(cr, x0 + 1.5, y + 1.5, w - 4.0, h - 4.0, colour_);
}

void RO_ActivityBar::drawInterrupted(cairo_t* cr) const {
  const BevelColours bevel = bevelColours(colour_);
  const Walk outline{-0.5, 0.0, 0.0, 0.0, 0.0};
  const Walk innerOutline{-0.5, 1.0, 1.0, 1.0, 1.0};
  // Filled, not stroked, hence the different insets. For a segment at 10 of length 20 the strokes
  // cover 9 to 10 and 10 to 11 on the left, 28 to 29 and 29 to 30 on the right, and the body fills
  // 11 to 28 exactly between them.
  const Walk body{-1.0, 2.0, 1.0, 2.0, 1.0};
  for (const Walk* walk : {&outline, &innerOutline}) {
    cairo_save(cr);
    cairo_translate(cr, walk->translate, walk->translate);
    traceInterrupted(cr, segments_, y_, height_, *walk);
    setSource(cr, walk == &outline ? bevel.dark : bevel.lightRim);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, body.translate, body.translate);
  traceInterrupted(cr, segments_, y_, height_, body);
  setSource(cr, colour_);
  cairo_fill(cr);
  cairo_restore(cr);
}

RO_ActivityEndpoint::RO_ActivityEndpoint(cairo_t* context, const schedule::EndpointInfo& endpoint, double x, double y,
                                         double width, double height, int layer)
    : RenderOperation(context, layer), endpoint_(endpoint), x_(x), y_(y), width_(width), height_(height) {}

void RO_ActivityEndpoint::draw(cairo_t* cr) const {
  if (endpoint_.getType() != schedule::EndpointInfo::Vector) return;
  constexpr double pi = std::numbers::pi;
  const double ew = endpoint_.getWidth();
  const double eh = endpoint_.getHeight();
  const double x0 = x_ + width_ / 2.0 - ew / 2.0 + 0.5;
  const double y0 = y_ + height_ / 2.0 - eh / 2.0 + 0.5;
  const BevelColours bevel = bevelColours(endpoint_.getBody().color);
  // From the outside in; the loops below use the index both as colour and as inset.
  const rgb_t* colours[3] = {&bevel.endpointRim, &bevel.lightRim, &endpoint_.getBody().color};
  cairo_translate(cr, 0.5, 0.5);
  switch (endpoint_.getShape()) {
    case schedule::EndpointInfo::Rectangle:
      for (int i = 0; i < 3; ++i) {
        fillRectangle(cr, x0 - 0.5 + i, y0 - 0.5 + i, ew - 2.0 * i, eh - 2.0 * i, *colours[i]);
      }
      break;
    case schedule::EndpointInfo::Circle: {
      // The height alone sizes the circle; the width only moves it.
      const double radius = eh / 2.0;
      cairo_translate(cr, x0 + radius, y0 + radius);
      for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, 0.0, 0.0, radius - i, 0.0, 2.0 * pi);
        setSource(cr, *colours[i]);
        cairo_fill(cr);
      }
      break;
    }
    case schedule::EndpointInfo::Triangle:
    case schedule::EndpointInfo::InvertedTriangle: {
      const double apexSign = endpoint_.getShape() == schedule::EndpointInfo::Triangle ? -1.0 : 1.0;
      const double sin60 = std::sin(pi / 3.0);
      // Side of an equilateral triangle about eh high, rounded to a whole number: a height of 10
      // gives 11.55, so 12.
      const double side = std::trunc(eh / sin60 + 0.5);
      const double cx = x_ + width_ / 2.0;
      const double cy = y_ + height_ / 2.0;
      for (int i = 0; i < 3; ++i) {
        // Each layer is 3 shorter in side but keeps the same centre, so the rims are equally wide
        // on all three sides. For side 12, half is 6, the apex lies 6.93 from the centre and the
        // base 3.46.
        const double half = (side - 3.0 * i) / 2.0;
        const double toCorner = half / sin60;
        cairo_move_to(cr, cx, cy + apexSign * toCorner);
        cairo_line_to(cr, cx + half, cy - apexSign * toCorner / 2.0);
        cairo_line_to(cr, cx - half, cy - apexSign * toCorner / 2.0);
        cairo_close_path(cr);
        setSource(cr, *colours[i]);
        cairo_fill(cr);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace visualization
