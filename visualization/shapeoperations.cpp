#include "shapeoperations.h"

#include "dashedlinefill.h"

#include <glog/logging.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <numeric>

namespace visualization {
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

void rectanglePath(cairo_t* cr, double x, double y, double width, double height, double) {
  cairo_rectangle(cr, x, y, width, height);
}

void roundedRectanglePath(cairo_t* cr, double x, double y, double width, double height, double r) {
  constexpr double pi = std::numbers::pi;
  cairo_arc(cr, x + r, y + r, r, pi, 3.0 * pi / 2.0);
  cairo_arc(cr, x + width - r, y + r, r, 3.0 * pi / 2.0, 2.0 * pi);
  cairo_arc(cr, x + width - r, y + height - r, r, 0.0, pi / 2.0);
  cairo_arc(cr, x + r, y + height - r, r, pi / 2.0, pi);
  cairo_close_path(cr);
}

double roundHalfUpTruncated(double v) { return std::trunc(v + 0.5); }

using PathOf = void (*)(cairo_t*, double, double, double, double, double);

// Adds the outline's path: the box rounded to whole units (halves away from
// zero) and moved by the odd-width offset.
void addOutlinePath(cairo_t* cr, PathOf path, double radius, double x, double y, double width, double height,
                    const LineStyle& outline) {
  const double offset = oddWidthOffset(std::lround(outline.width));
  const double left = std::round(x) - offset;
  const double top = std::round(y) - offset;
  const double right = std::round(x + width) - offset;
  const double bottom = std::round(y + height) - offset;
  path(cr, left, top, right - left, bottom - top, radius);
}

void strokeOutline(cairo_t* cr, const LineStyle& outline) {
  setSource(cr, outline.color);
  cairo_set_line_width(cr, outline.width);
  cairo_stroke(cr);
}

// Fills the box unrounded, then strokes its outline.
void fillThenOutlineBox(cairo_t* cr, PathOf path, double radius, double x, double y, double width, double height,
                        const LineStyle& outline, const FillStyle& fill) {
  if (fill.style != FillStyle::Transparent) {
    path(cr, x, y, width, height, radius);
    setSource(cr, fill.color);
    cairo_fill(cr);
  }
  if (outline.style != LineStyle::Transparent) {
    addOutlinePath(cr, path, radius, x, y, width, height, outline);
    strokeOutline(cr, outline);
  }
}

bool isWhole(double v) { return v == std::floor(v); }

// cairo keeps path points in fixed point: close to a whole value means on it.
bool isNearlyWhole(double v) { return std::abs(v - std::round(v)) < 1e-6; }

bool isOpaque(const schedule::rgb_t& c) { return c.alpha >= 1.0; }

// Where cairo puts the end of `rectangle(x, y, width, height)`'s first edge, as
// user coordinates that land on the same fixed-point position again.
void firstEdgeEnd(cairo_t* cr, double x, double y, double width, double& endX, double& endY) {
  cairo_move_to(cr, x, y);
  cairo_rel_line_to(cr, width, 0.0);
  cairo_get_current_point(cr, &endX, &endY);
  cairo_new_path(cr);
}

double deviceX(cairo_t* cr, double x, double y) {
  cairo_user_to_device(cr, &x, &y);
  return x;
}

}  // namespace

RO_Line::RO_Line(cairo_t* context, double x1, double y1, double x2, double y2, int layer, const LineStyle& style)
    : RenderOperation(context, layer), x1_(x1), y1_(y1), x2_(x2), y2_(y2), style_(style) {}

namespace {

// How far a dashed line may run past the clip before only its part within the
// clip is stroked.
constexpr double kDashedOverrun = 64.0;
// Longer patterns than the line styles make are stroked whole.
constexpr std::size_t kMostDashes = 16;

// Cairo strokes every dash of a dashed line, inside the clip or not: a
// relationship line across a whole network diagram would cost its full length
// on every paint. Shortens the line from (ax, ay) to (bx, by) to the part
// that reaches into the clip (with room for the caps), cutting it only where
// both coordinates are whole again, and moves the dash pattern's start along
// by the length cut off, so that every dash stays where it was. False when no
// part of the line reaches into the clip.
bool shortenDashedLine(cairo_t* cr, double width, double& ax, double& ay, double& bx, double& by) {
  const int dashCount = cairo_get_dash_count(cr);
  if (dashCount <= 0 || dashCount > static_cast<int>(kMostDashes)) return true;
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
  cairo_clip_extents(cr, &left, &top, &right, &bottom);
  const double margin = width + 2.0;
  left -= margin;
  top -= margin;
  right += margin;
  bottom += margin;
  const double dx = bx - ax;
  const double dy = by - ay;
  // Whole steps between points of the line with whole coordinates (the ends
  // have them, less the same offset): a cut there keeps the stroke's edges.
  const double steps = std::abs(dx) < 1e9 && std::abs(dy) < 1e9
                           ? static_cast<double>(std::gcd(static_cast<std::int64_t>(std::abs(dx)),
                                                          static_cast<std::int64_t>(std::abs(dy))))
                           : 0.0;
  const bool overruns = std::min(ax, bx) < left - kDashedOverrun || std::max(ax, bx) > right + kDashedOverrun ||
                        std::min(ay, by) < top - kDashedOverrun || std::max(ay, by) > bottom + kDashedOverrun;
  if (!overruns || !(steps >= 1.0) || !std::isfinite(steps)) return true;
  // The line's parameter range [t0, t1] within the clip (Liang-Barsky).
  double t0 = 0.0;
  double t1 = 1.0;
  const auto within = [&](double p, double q) {
    if (p == 0.0) return q >= 0.0;
    const double t = q / p;
    if (p < 0.0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  if (!within(-dx, ax - left) || !within(dx, right - ax) || !within(-dy, ay - top) || !within(dy, bottom - ay))
    return false;
  const double first = std::floor(t0 * steps);
  const double last = std::min(steps, std::ceil(t1 * steps));
  if (first > 0.0) {
    std::array<double, kMostDashes> dashes{};
    double dashOffset = 0.0;
    cairo_get_dash(cr, dashes.data(), &dashOffset);
    cairo_set_dash(cr, dashes.data(), dashCount, dashOffset + std::hypot(dx, dy) * first / steps);
  }
  const double fromX = ax;
  const double fromY = ay;
  ax = fromX + dx * first / steps;
  ay = fromY + dy * first / steps;
  bx = fromX + dx * last / steps;
  by = fromY + dy * last / steps;
  return true;
}

}  // namespace

void RO_Line::draw(cairo_t* cr) const {
  const double offset = oddWidthOffset(static_cast<long>(roundHalfUpTruncated(style_.width)));
  double ax = roundHalfUpTruncated(x1_) - offset;
  double ay = roundHalfUpTruncated(y1_) - offset;
  double bx = roundHalfUpTruncated(x2_) - offset;
  double by = roundHalfUpTruncated(y2_) - offset;
  applyLineStyle(cr, style_);
  // Dashes on whole pixels are filled as a tile, not stroked one by one.
  if (style_.style != LineStyle::Solid && cairo_get_dash_count(cr) > 0 &&
      fillDashedLine(cr, ax, ay, bx, by, style_.color))
    return;
  if (style_.style == LineStyle::Solid) {
    const DashedLineEnds ends{ax, ay, bx, by};
    if (fillSolidLines(cr, std::span(&ends, 1), style_.color)) return;
  }
  if (!shortenDashedLine(cr, style_.width, ax, ay, bx, by)) return;
  cairo_move_to(cr, ax, ay);
  cairo_line_to(cr, bx, by);
  cairo_stroke(cr);
}

RO_ColumnLines::RO_ColumnLines(cairo_t* context, std::span<const Line> lines, int layer, const LineStyle& style)
    : RenderOperation(context, layer), count_(std::min(lines.size(), maxLines)), style_(style) {
  std::copy_n(lines.begin(), count_, lines_.begin());
}

void RO_ColumnLines::draw(cairo_t* cr) const {
  const double offset = oddWidthOffset(static_cast<long>(roundHalfUpTruncated(style_.width)));
  applyLineStyle(cr, style_);
  const bool solid = style_.style == LineStyle::Solid;
  if (solid || cairo_get_dash_count(cr) > 0) {
    std::array<DashedLineEnds, maxLines> ends{};
    for (std::size_t i = 0; i < count_; ++i) {
      const double x = roundHalfUpTruncated(lines_[i].x) - offset;
      ends[i] = DashedLineEnds{x, roundHalfUpTruncated(lines_[i].from) - offset, x,
                               roundHalfUpTruncated(lines_[i].to) - offset};
    }
    const std::span<const DashedLineEnds> drawn = std::span(ends).first(count_);
    if (solid ? fillSolidLines(cr, drawn, style_.color) : fillDashedLines(cr, drawn, style_.color)) return;
  }
  for (const Line& line : getLines()) RO_Line(cr, line.x, line.from, line.x, line.to, getLayer(), style_).render(cr);
}

RO_Rectangle::RO_Rectangle(cairo_t* context, double x, double y, double width, double height, int layer,
                           const LineStyle& outline, const FillStyle& fill)
    : RenderOperation(context, layer), x_(x), y_(y), width_(width), height_(height), outline_(outline), fill_(fill) {}

RO_Rectangle::RO_Rectangle(cairo_t* context, std::span<const double> edges, double y, double height, int layer,
                           const LineStyle& outline, const FillStyle& fill, std::uint16_t gaps)
    : RenderOperation(context, layer), y_(y), height_(height), outline_(outline), fill_(fill) {
  if (edges.size() < 2) {
    LOG(ERROR) << "A run of rectangles needs at least two edges; got " << edges.size();
    x_ = width_ = 0.0;
    edgeCount_ = 1;  // an empty run: nothing to draw
    return;
  }
  edgeCount_ = static_cast<std::uint16_t>(std::min(edges.size(), edges_.size()));
  std::copy_n(edges.begin(), edgeCount_, edges_.begin());
  gaps_ = static_cast<std::uint16_t>(gaps & ((1u << (edgeCount_ - 1)) - 1u));
  x_ = edges_[0];
  width_ = edges_[edgeCount_ - 1] - x_;
}

void RO_Rectangle::fillThenOutline(cairo_t* cr, BoxPath path, double radius) const {
  fillThenOutlineBox(cr, path, radius, x_, y_, width_, height_, outline_, fill_);
}

void RO_Rectangle::draw(cairo_t* cr) const {
  if (edgeCount_ == 0) {
    fillThenOutline(cr, rectanglePath, 0.0);
  } else if (joinsRunOn(cr)) {
    drawJoinedRun(cr);
  } else {
    for (std::size_t i = 0; i + 1 < edgeCount_; ++i)
      if (!isRunGap(i))
        fillThenOutlineBox(cr, rectanglePath, 0.0, edges_[i], y_, edges_[i + 1] - edges_[i], height_, outline_, fill_);
  }
}

// Joining changes no pixel only when every pixel is either fully covered or not
// touched at all by each outline, and a covered pixel simply takes the colour:
// then painting one twice in a row is painting it once, and an outline pixel
// that a later fill paints over is stroked again by the next rectangle's
// outline, which lies on the same columns.
bool RO_Rectangle::joinsRunOn(cairo_t* cr) const {
  if (edgeCount_ < 2) return false;
  if (fill_.style != FillStyle::Transparent && !isOpaque(fill_.color)) return false;
  if (outline_.style != LineStyle::Transparent &&
      (!isOpaque(outline_.color) || !isWhole(outline_.width) || outline_.width < 1.0))
    return false;
  if (cairo_get_operator(cr) != CAIRO_OPERATOR_OVER || cairo_get_dash_count(cr) != 0 ||
      cairo_get_line_join(cr) != CAIRO_LINE_JOIN_MITER || cairo_get_miter_limit(cr) < std::numbers::sqrt2)
    return false;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  double scaleX = 1.0;
  double scaleY = 1.0;
  double shiftX = 0.0;
  double shiftY = 0.0;
  cairo_surface_t* target = cairo_get_group_target(cr);
  cairo_surface_get_device_scale(target, &scaleX, &scaleY);
  cairo_surface_get_device_offset(target, &shiftX, &shiftY);
  return m.xy == 0.0 && m.yx == 0.0 && m.xx != 0.0 && m.yy != 0.0 && isWhole(m.xx * scaleX) && isWhole(m.yy * scaleY) &&
         isWhole(m.x0 * scaleX + shiftX) && isWhole(m.y0 * scaleY + shiftY);
}

// Stretches whose outlines and fills stay clear of each other's pixels change
// nothing by being filled and stroked together; a gap too narrow for that
// draws the stretches on either side of it in turn instead.
void RO_Rectangle::drawJoinedRun(cairo_t* cr) const {
  double bottomY = 0.0;
  if (fill_.style != FillStyle::Transparent) {
    double unused = 0.0;
    cairo_move_to(cr, edges_[0], y_);
    cairo_rel_line_to(cr, 0.0, height_);
    cairo_get_current_point(cr, &unused, &bottomY);
    cairo_new_path(cr);
  }
  const double outlineWidth = outline_.style != LineStyle::Transparent ? outline_.width : 0.0;
  const std::size_t intervals = edgeCount_ - 1u;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < intervals; ++i) {
    if (isRunGap(i) && edges_[i + 1] - edges_[i] < outlineWidth + 2.0) {
      drawJoinedStretches(cr, begin, i, bottomY);
      begin = i + 1;
    }
  }
  drawJoinedStretches(cr, begin, intervals, bottomY);
}

// The fills of neighbours meeting on a whole device column leave no seam, so
// they are filled as one box with the same fixed-point corners the single
// fills would have; neighbours meeting inside a pixel keep their own fills,
// whose partial covers blend there exactly as before.
void RO_Rectangle::drawJoinedStretches(cairo_t* cr, std::size_t begin, std::size_t end, double bottomY) const {
  if (fill_.style != FillStyle::Transparent) {
    // Probing where cairo puts corners uses the path, so the boxes are all
    // found before any is added.
    struct Box {
      double left;
      double right;
      double top;
      bool blendsWithNext;
    };
    std::array<Box, maxRunEdges> boxes;
    std::size_t boxCount = 0;
    std::size_t first = begin;
    for (std::size_t i = begin; i < end; ++i) {
      if (isRunGap(i)) {
        first = i + 1;
        continue;
      }
      double rightX = edges_[i + 1];
      double topY = y_;
      // Whole edges stay whole under a whole scale and shift, with nothing for
      // cairo to round: the common case needs no probing.
      const bool wholeEdges = isWhole(edges_[i]) && isWhole(edges_[i + 1]);
      if (!wholeEdges) firstEdgeEnd(cr, edges_[i], y_, edges_[i + 1] - edges_[i], rightX, topY);
      const bool unitFollows = i + 1 < end && !isRunGap(i + 1);
      if (unitFollows) {
        if (wholeEdges) continue;
        const double right = deviceX(cr, rightX, topY);
        const double nextLeft = deviceX(cr, edges_[i + 1], y_);
        if (isNearlyWhole(right) && std::abs(right - nextLeft) < 1e-6) continue;
      }
      boxes[boxCount++] = {edges_[first], rightX, topY, unitFollows};
      first = i + 1;
    }
    setSource(cr, fill_.color);
    for (std::size_t b = 0; b < boxCount; ++b) {
      cairo_move_to(cr, boxes[b].left, y_);
      cairo_line_to(cr, boxes[b].right, boxes[b].top);
      cairo_line_to(cr, boxes[b].right, bottomY);
      cairo_line_to(cr, boxes[b].left, bottomY);
      cairo_close_path(cr);
      // Partial covers where neighbours meet inside a pixel blend one over the
      // other, as the single fills would.
      if (boxes[b].blendsWithNext) cairo_fill(cr);
    }
    cairo_fill(cr);
  }
  if (outline_.style != LineStyle::Transparent) {
    for (std::size_t i = begin; i < end; ++i)
      if (!isRunGap(i))
        addOutlinePath(cr, rectanglePath, 0.0, edges_[i], y_, edges_[i + 1] - edges_[i], height_, outline_);
    strokeOutline(cr, outline_);
  }
}

RO_RoundedRectangle::RO_RoundedRectangle(cairo_t* context, double x, double y, double width, double height,
                                         double radius, int layer, const LineStyle& outline, const FillStyle& fill)
    : RO_Rectangle(context, x, y, width, height, layer, outline, fill), radius_(radius) {}

void RO_RoundedRectangle::draw(cairo_t* cr) const { fillThenOutline(cr, roundedRectanglePath, radius_); }

RO_Circle::RO_Circle(cairo_t* context, double x, double y, double radius, int layer, const LineStyle& outline,
                     const FillStyle& fill)
    : RenderOperation(context, layer), x_(x), y_(y), radius_(radius), outline_(outline), fill_(fill) {}

void RO_Circle::draw(cairo_t* cr) const {
  cairo_translate(cr, x_ + radius_, y_ + radius_);
  cairo_arc(cr, 0.0, 0.0, radius_, 0.0, 2.0 * std::numbers::pi);
  fillPreserveThenStroke(cr, outline_, fill_);
}

RO_Triangle::RO_Triangle(cairo_t* context, double x1, double y1, double x2, double y2, double x3, double y3, int layer,
                         const LineStyle& outline, const FillStyle& fill)
    : RenderOperation(context, layer), corners_{{x1, y1}, {x2, y2}, {x3, y3}}, outline_(outline), fill_(fill) {}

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

}  // namespace visualization
