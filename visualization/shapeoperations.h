#pragma once
// The plain shapes of the chart: lines, rectangles (square or rounded corners),
// circles and triangles, each drawn from a layout's outline and fill styles.
//
//   visualizer.queue<RO_Line>(context.cairo, x, top, x, bottom, 460, todayLine);
//   visualizer.queue<RO_Rectangle>(context.cairo, x, y, width, height, 562, border, shading);
//   visualizer.queue<RO_Rectangle>(context.cairo, std::span<const double>(edges), y, height, 560, border, shading);
//
// Pixel alignment: outlines whose rounded width is odd are drawn half a unit
// off whole coordinates, so that a 1-wide line covers one pixel row instead of
// two half-covered ones. Lines round their ends as (v + 0.5) truncated toward
// zero; rectangle outlines round halves away from zero; circles and triangles
// are not aligned. Only RO_Line applies the outline's dash style: the outlines
// of the other shapes use the context's pattern (none on the chart). A
// "transparent" line is still stroked; a "transparent" outline (style 5) or
// fill (type 1) of the other shapes is skipped.

#include "layout/fillstyle.h"
#include "layout/linestyle.h"
#include "renderoperation.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace visualization {

struct ChartPoint {
  double x = 0.0;
  double y = 0.0;
  friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

class RO_Line final : public RenderOperation {
 public:
  RO_Line(cairo_t* context, double x1, double y1, double x2, double y2, int layer, const schedule::LineStyle& style);

  ChartPoint getFrom() const { return {x1_, y1_}; }
  ChartPoint getTo() const { return {x2_, y2_}; }
  const schedule::LineStyle& getStyle() const { return style_; }

 private:
  void draw(cairo_t* cr) const override;

  double x1_;
  double y1_;
  double x2_;
  double y2_;
  schedule::LineStyle style_;
};

// Vertical lines of one style and layer, each drawn exactly as an RO_Line
// from (x, from) to (x, to) would be, in their order. Dotted lines on an
// image are written all at once, row by row across them, which costs far
// less than line after line down the columns when many cross the window.
class RO_ColumnLines final : public RenderOperation {
 public:
  // The lines an operation holds inline; more are queued as several.
  static constexpr std::size_t maxLines = 32;
  struct Line {
    double x;
    double from;
    double to;
    friend bool operator==(const Line&, const Line&) = default;
  };

  // Takes the first maxLines of `lines`.
  RO_ColumnLines(cairo_t* context, std::span<const Line> lines, int layer, const schedule::LineStyle& style);

  std::span<const Line> getLines() const { return std::span(lines_).first(count_); }
  const schedule::LineStyle& getStyle() const { return style_; }

 private:
  void draw(cairo_t* cr) const override;

  std::array<Line, maxLines> lines_{};
  std::size_t count_ = 0;
  schedule::LineStyle style_;
};

// The run form stands for a row of equal-height rectangles, one per pair of
// neighbouring edges except the stretches marked as gaps, drawn left to right:
// each one looks exactly as if it were queued alone. Gaps let one operation
// carry several separate stretches of a row. It is cheaper when both colours
// are opaque, the outline width is whole and the device transformation is a
// whole scale and shift: then the fills go in one path (split only where
// neighbours meet inside a pixel), joined between edges on whole device
// columns, and all the outlines are stroked at once. Otherwise it draws the
// rectangles one by one.
class RO_Rectangle : public RenderOperation {
 public:
  // The edges a run holds inline; longer runs are queued as several.
  static constexpr std::size_t maxRunEdges = 12;

  RO_Rectangle(cairo_t* context, double x, double y, double width, double height, int layer,
               const schedule::LineStyle& outline, const schedule::FillStyle& fill);
  // A run: edges ascending, between 2 and maxRunEdges of them (fewer is
  // refused with an ERROR and draws nothing; more are cut at the limit). Bit i
  // of `gaps` set makes the stretch from edge i to edge i + 1 a gap: nothing is
  // drawn there.
  RO_Rectangle(cairo_t* context, std::span<const double> edges, double y, double height, int layer,
               const schedule::LineStyle& outline, const schedule::FillStyle& fill, std::uint16_t gaps = 0);

  // The whole box: for a run, from the first edge to the last.
  double getX() const { return x_; }
  double getY() const { return y_; }
  double getWidth() const { return width_; }
  double getHeight() const { return height_; }
  // Empty for a single rectangle.
  std::span<const double> getRunEdges() const { return {edges_.data(), edgeCount_}; }
  // Whether the stretch from run edge i to edge i + 1 is a gap.
  bool isRunGap(std::size_t i) const { return i < 16 && (gaps_ >> i & 1u) != 0; }
  // Whether drawing on `cr` as it is now takes the cheaper joined way.
  bool joinsRunOn(cairo_t* cr) const;
  const schedule::LineStyle& getOutline() const { return outline_; }
  const schedule::FillStyle& getFill() const { return fill_; }

 protected:
  // The box path from its corner and size; the radius is for the rounded form.
  using BoxPath = void (*)(cairo_t* cr, double x, double y, double width, double height, double radius);

  // Fills the given box unrounded, then strokes the outline on the box rounded
  // to whole units (halves away from zero) and moved by the odd-width offset.
  void fillThenOutline(cairo_t* cr, BoxPath path, double radius) const;

 private:
  void draw(cairo_t* cr) const override;
  void drawJoinedRun(cairo_t* cr) const;
  void drawJoinedStretches(cairo_t* cr, std::size_t begin, std::size_t end, double bottomY) const;

  double x_;
  double y_;
  double width_;
  double height_;
  schedule::LineStyle outline_;
  schedule::FillStyle fill_;
  std::array<double, maxRunEdges> edges_{};
  std::uint16_t edgeCount_ = 0;
  std::uint16_t gaps_ = 0;
};

// Four quarter circles of the corner radius joined by the box's edges.
class RO_RoundedRectangle final : public RO_Rectangle {
 public:
  RO_RoundedRectangle(cairo_t* context, double x, double y, double width, double height, double radius, int layer,
                      const schedule::LineStyle& outline, const schedule::FillStyle& fill);

 private:
  void draw(cairo_t* cr) const override;

  double radius_;
};

// No pass of the chart queues circles today; the pool keeps its place in the
// drawing order.
class RO_Circle final : public RenderOperation {
 public:
  // (x, y) is the top-left corner of the circle's bounding square.
  RO_Circle(cairo_t* context, double x, double y, double radius, int layer, const schedule::LineStyle& outline,
            const schedule::FillStyle& fill);

 private:
  void draw(cairo_t* cr) const override;

  double x_;
  double y_;
  double radius_;
  schedule::LineStyle outline_;
  schedule::FillStyle fill_;
};

class RO_Triangle final : public RenderOperation {
 public:
  // Three explicit corners.
  RO_Triangle(cairo_t* context, double x1, double y1, double x2, double y2, double x3, double y3, int layer,
              const schedule::LineStyle& outline, const schedule::FillStyle& fill);
  // An equilateral triangle around a centre: at angle 0 the apex points up;
  // a positive angle (degrees) turns it clockwise on screen. Each corner's
  // offset from the centre is rounded as (v + 0.5) truncated toward zero.
  RO_Triangle(cairo_t* context, int layer, double centreX, double centreY, double side, double angleDegrees,
              const schedule::LineStyle& outline, const schedule::FillStyle& fill);

  // Corner 0, 1 or 2 in the order given (the centre form: apex, then the
  // corners right and left of it before turning).
  const ChartPoint& corner(int index) const { return corners_[index]; }
  const schedule::LineStyle& getOutline() const { return outline_; }
  const schedule::FillStyle& getFill() const { return fill_; }

 private:
  void draw(cairo_t* cr) const override;

  ChartPoint corners_[3];
  schedule::LineStyle outline_;
  schedule::FillStyle fill_;
};

}  // namespace visualization
