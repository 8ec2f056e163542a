/*
 * Draws the basic shapes of the chart with cairo: lines, plain and rounded boxes, circles and
 * triangles. Constructors only store the geometry and styles; draw() later builds the path on the
 * context it is given and paints it. Filled shapes paint the fill before the outline, so the
 * outline's inner half lies on top, and a Transparent style skips its step. Both kinds of box
 * share fillThenOutline() and differ in the path function they hand it.
 */
#include "shapeoperations.h"

#include <cmath>
#include <numbers>

namespace orvanto {
namespace {

using schedule::FillStyle;
using schedule::LineStyle;

void setSource(cairo_t* cr, const schedule::rgb_t& c) { cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha); }

// Circles and triangles: the fill keeps the path for the outline.
void fillPreserveThenStroke(cairo_t* cr, const LineStyle& outline, const FillStyle& fill) {
  if (fill.style != FillStyle::Transparent) {
    setSource(cr, fill.color);
    cairo_fill_preserve(cr);
  }
  if (outline.style != LineStyle::Transparent) {
    setSource(cr, outline.color);
    cairo_set_line_width(cr, outline.width);
    cairo_stroke(cr);
  }
}

// The unused last parameter, a radius, keeps the signature equal to that of
// roundedRectanglePath(), so either can be passed as a BoxPath.
void rectanglePath(cairo_t* cr, double x, double y, double width, double height, double) {
  cairo_rectangle(cr, x, y, width, height);
}

// Runs clockwise from the top left corner, since y grows downward. cairo_arc() joins each arc to
// the current point with a straight line, which draws the sides; the path must be empty at the
// start, or a stray line would lead to the first arc.
void roundedRectanglePath(cairo_t* cr, double x, double y, double width, double height, double r) {
  constexpr double pi = std::numbers::pi;
  cairo_arc(cr, x + r, y + r, r, pi, 3.0 * pi / 2.0);
  cairo_arc(cr, x + width - r, y + r, r, 3.0 * pi / 2.0, 2.0 * pi);
  cairo_arc(cr, x + width - r, y + height - r, r, 0.0, pi / 2.0);
  cairo_arc(cr, x + r, y + height - r, r, pi / 2.0, pi);
  cairo_close_path(cr);
}

// Adds a half and cuts off the fraction: 2.4 gives 2 and 2.5 gives 3. The cut goes toward zero, so
// -2.5 gives -2 where std::round() gives -3.
double roundHalfUpTruncated(double v) { return std::trunc(v + 0.5); }

}  // namespace

RO_Line::RO_Line(cairo_t* context, double x1, double y1, double x2, double y2, int layer, const LineStyle& style)
    : RenderOperation(context, layer), x1_(x1), y1_(y1), x2_(x2), y2_(y2), style_(style) {}

void RO_Line::draw(cairo_t* cr) const {
  // Cairo centres a stroke on its path, so at scale 1 a line of width 1 on a whole coordinate
  // would spread over two rows of pixels. The shift depends on the width rounded to a whole
  // number.
  const double offset = oddWidthOffset(static_cast<long>(roundHalfUpTruncated(style_.width)));
  cairo_move_to(cr, roundHalfUpTruncated(x1_) - offset, roundHalfUpTruncated(y1_) - offset);
  cairo_line_to(cr, roundHalfUpTruncated(x2_) - offset, roundHalfUpTruncated(y2_) - offset);
  applyLineStyle(cr, style_);
  cairo_stroke(cr);
}

RO_Rectangle::RO_Rectangle(cairo_t* context, double x, double y, double width, double height, int layer,
                           const LineStyle& outline, const FillStyle& fill)
    : RenderOperation(context, layer), x_(x), y_(y), width_(width), height_(height), outline_(outline), fill_(fill) {}

void RO_Rectangle::fillThenOutline(cairo_t* cr, BoxPath path, double radius) const {
  if (fill_.style != FillStyle::Transparent) {
    // The fill uses the exact coordinates and the outline rounded ones, so the path is built
    // separately for each.
    path(cr, x_, y_, width_, height_, radius);
    setSource(cr, fill_.color);
    cairo_fill(cr);
  }
  if (outline_.style != LineStyle::Transparent) {
    const double offset = oddWidthOffset(std::lround(outline_.width));
    // Edges are rounded, not the size: x 10.4 and width 20.3 give edges 10 and 31, so the outline
    // is 21 wide. The offset cancels out in the differences.
    const double left = std::round(x_) - offset;
    const double top = std::round(y_) - offset;
    const double right = std::round(x_ + width_) - offset;
    const double bottom = std::round(y_ + height_) - offset;
    path(cr, left, top, right - left, bottom - top, radius);
    setSource(cr, outline_.color);
    cairo_set_line_width(cr, outline_.width);
    cairo_stroke(cr);
  }
}

void RO_Rectangle::draw(cairo_t* cr) const { fillThenOutline(cr, rectanglePath, 0.0); }

RO_RoundedRectangle::RO_RoundedRectangle(cairo_t* context, double x, double y, double width, double height,
                                         double radius, int layer, const LineStyle& outline, const FillStyle& fill)
    : RO_Rectangle(context, x, y, width, height, layer, outline, fill), radius_(radius) {}

void RO_RoundedRectangle::draw(cairo_t* cr) const { fillThenOutline(cr, roundedRectanglePath, radius_); }

RO_Circle::RO_Circle(cairo_t* context, double x, double y, double radius, int layer, const LineStyle& outline,
                     const FillStyle& fill)
    : RenderOperation(context, layer), x_(x), y_(y), radius_(radius), outline_(outline), fill_(fill) {}

void RO_Circle::draw(cairo_t* cr) const {
  // The stored point is the corner of the circle's bounding box: x 10 with radius 4 puts the
  // centre at 14.
  cairo_translate(cr, x_ + radius_, y_ + radius_);
  cairo_arc(cr, 0.0, 0.0, radius_, 0.0, 2.0 * std::numbers::pi);
  fillPreserveThenStroke(cr, outline_, fill_);
}

RO_Triangle::RO_Triangle(cairo_t* context, double x1, double y1, double x2, double y2, double x3, double y3, int layer,
                         const LineStyle& outline, const FillStyle& fill)
    : RenderOperation(context, layer), corners_{{x1, y1}, {x2, y2}, {x3, y3}}, outline_(outline), fill_(fill) {}

// Builds an equilateral triangle around its centre, pointing up at 0 degrees. Side 6 gives the
// offsets (0, -3.46), (3, 1.73) and (-3, 1.73) before rounding. As y grows downward, positive
// angles turn it clockwise: at 90 degrees the first corner points right.
RO_Triangle::RO_Triangle(cairo_t* context, int layer, double centreX, double centreY, double side, double angleDegrees,
                         const LineStyle& outline, const FillStyle& fill)
    : RenderOperation(context, layer), outline_(outline), fill_(fill) {
  constexpr double pi = std::numbers::pi;
  const double half = side / 2.0;
  const double toCorner = half / std::sin(pi / 3.0);
  const double below = toCorner * std::sin(pi / 6.0);
  const ChartPoint offsets[3] = {{0.0, -toCorner}, {half, below}, {-half, below}};
  const double a = angleDegrees * pi / 180.0;
  const double cosA = std::cos(a);
  const double sinA = std::sin(a);
  for (int i = 0; i < 3; ++i) {
    const ChartPoint& d = offsets[i];
    // Only the turned offset is rounded, not the centre, so triangles of equal side and angle have
    // the same shape wherever they stand.
    corners_[i].x = centreX + roundHalfUpTruncated(cosA * d.x - sinA * d.y);
    corners_[i].y = centreY + roundHalfUpTruncated(sinA * d.x + cosA * d.y);
  }
}

void RO_Triangle::draw(cairo_t* cr) const {
  cairo_move_to(cr, corners_[0].x, corners_[0].y);
  cairo_line_to(cr, corners_[1].x, corners_[1].y);
  cairo_line_to(cr, corners_[2].x, corners_[2].y);
  cairo_close_path(cr);
  fillPreserveThenStroke(cr, outline_, fill_);
}

}  // namespace orvanto
