// Dashed lines on whole pixels are filled with a tile of their dashes instead
// of stroked, and solid ones written into the image: every case must give
// exactly the pixels of cairo's own stroke of the same line, and the fill must
// refuse every line where it could not.
#include "dashedlinefill.h"

#include "renderoperation.h"
#include "shapeoperations.h"
#include "surface.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace visualization {
namespace {

using schedule::LineStyle;
using schedule::rgb_t;

constexpr unsigned kSide = 96;

// A background of many colours, so that a pixel the fill wrongly touches, even
// with a transparent one, shows.
void paintStripes(zorbel::image::Surface& surface) {
  cairo_t* cr = surface.getContext();
  cairo_save(cr);
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, kSide, kSide / 3.0);
  cairo_pattern_add_color_stop_rgb(gradient, 0, 0.9, 0.2, 0.1);
  cairo_pattern_add_color_stop_rgb(gradient, 1, 0.1, 0.5, 0.9);
  cairo_pattern_set_extend(gradient, CAIRO_EXTEND_REFLECT);
  cairo_set_source(cr, gradient);
  cairo_paint(cr);
  cairo_pattern_destroy(gradient);
  cairo_restore(cr);
}

struct DashedCase {
  std::string name;
  double x1;
  double y1;
  double x2;
  double y2;
  LineStyle style;
  // The user space's shift; a scale when not 1.
  double shiftX = 0.0;
  double shiftY = 0.0;
  double scale = 1.0;
  // Replaces the style's dash pattern when set.
  std::vector<double> dashes = {};
  double dashOffset = 0.0;
  // A clip rectangle in user units.
  std::optional<std::array<double, 4>> clip = std::nullopt;
  bool fills = true;
};

// What the operation and the fill are given: the ends rounded as RO_Line
// rounds them, the style applied and the case's context set.
struct PreparedLine {
  double ax;
  double ay;
  double bx;
  double by;
};

PreparedLine prepare(cairo_t* cr, const DashedCase& c) {
  cairo_translate(cr, c.shiftX, c.shiftY);
  cairo_scale(cr, c.scale, c.scale);
  if (c.clip) {
    cairo_rectangle(cr, (*c.clip)[0], (*c.clip)[1], (*c.clip)[2], (*c.clip)[3]);
    cairo_clip(cr);
  }
  applyLineStyle(cr, c.style);
  if (!c.dashes.empty()) cairo_set_dash(cr, c.dashes.data(), static_cast<int>(c.dashes.size()), c.dashOffset);
  const double offset = oddWidthOffset(std::lround(c.style.width));
  const auto round = [offset](double v) { return std::trunc(v + 0.5) - offset; };
  return PreparedLine{round(c.x1), round(c.y1), round(c.x2), round(c.y2)};
}

// Draws the case's line with `fill` on one image and strokes it on another:
// the fill must take the line exactly when the case says so, leave the image
// untouched when it refuses, and give the stroke's pixels when it takes it.
template <class Fill>
void expectFilledAsStroked(const DashedCase& c, Fill&& fill) {
  zorbel::image::Surface filled(kSide, kSide, CAIRO_FORMAT_ARGB32);
  zorbel::image::Surface stroked(kSide, kSide, CAIRO_FORMAT_ARGB32);
  paintStripes(filled);
  paintStripes(stroked);
  cairo_t* cr = filled.getContext();
  cairo_save(cr);
  const bool took = fill(cr, prepare(cr, c));
  cairo_restore(cr);
  EXPECT_EQ(took, c.fills);
  if (took) {
    cairo_t* reference = stroked.getContext();
    cairo_save(reference);
    const PreparedLine same = prepare(reference, c);
    cairo_move_to(reference, same.ax, same.ay);
    cairo_line_to(reference, same.bx, same.by);
    cairo_stroke(reference);
    cairo_restore(reference);
  }
  EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
  unsigned differing = 0;
  for (unsigned y = 0; y < kSide; ++y)
    for (unsigned x = 0; x < kSide; ++x) differing += filled.pixel(x, y) != stroked.pixel(x, y) ? 1u : 0u;
  EXPECT_EQ(differing, 0u);
}

TEST(DashedLineFill, FillsExactlyWhatCairoStrokesAndRefusesWhatItCannot) {
  const rgb_t grey(0.706, 0.706, 0.706, 1.0);
  const rgb_t violet(0.659, 0.223, 1.0, 1.0);
  const LineStyle dot(grey, 2.0, LineStyle::Dot);
  const std::vector<DashedCase> cases = {
      {"down from a whole unit", 20, 3, 20, 90, dot},
      {"up, length no whole period", 30, 88, 30, 7, dot},
      {"up, ending inside a dash", 31, 88, 31, 9, dot},
      {"right", 2, 40, 93, 40, LineStyle(violet, 2.0, LineStyle::Dot)},
      {"left", 93, 41, 5, 41, dot},
      {"shifted window far down the chart", 40, 100'003, 40, 100'090, dot, -11, -100'000},
      {"from far above to far below the image", 50, -400'001, 50, 500'000, dot, 0, -7},
      {"rounded ends", 60.4, 2.6, 60.4, 70.49, dot},
      {"long dashes", 70, 1, 70, 95, LineStyle(violet, 2.0, LineStyle::LongDash)},
      {"short dashes, 4 wide", 10, 20, 90, 20, LineStyle(grey, 4.0, LineStyle::ShortDash)},
      {"dots and dashes", 80, 95, 80, 0, LineStyle(grey, 2.0, LineStyle::DotDash)},
      {"odd count of dashes, with an offset", 12, 4, 12, 93, dot, 0, 0, 1.0, {3.0, 2.0, 1.0}, 5.0},
      {"negative offset", 14, 90, 14, 4, dot, 0, 0, 1.0, {2.0, 3.0}, -7.0},
      {"clipped on whole units", 24, 0, 24, 96, dot, 0, 0, 1.0, {}, 0.0, std::array<double, 4>{0, 10, 96, 50}},
      {"clipped across the line", 34, 0, 34, 96, dot, 0, 0, 1.0, {}, 0.0, std::array<double, 4>{34, 0, 20, 96}},
      {"clipped on fractions", 44, 0, 44, 96, dot, 0, 0, 1.0, {}, 0.0, std::array<double, 4>{0.5, 10.25, 96, 50.5}},
      {"wholly outside the clip", 54, 0, 54, 96, dot, 0, 0, 1.0, {}, 0.0, std::array<double, 4>{0, 0, 20, 20}},
      {"beside the image", 200, 0, 200, 96, dot},
      {"odd width: dash ends on half pixels",
       20,
       3,
       20,
       90,
       LineStyle(grey, 1.0, LineStyle::Dot),
       0,
       0,
       1.0,
       {},
       0.0,
       std::nullopt,
       false},
      {"translucent",
       20,
       3,
       20,
       90,
       LineStyle(rgb_t(0.2, 0.3, 0.4, 0.5), 2.0, LineStyle::Dot),
       0,
       0,
       1.0,
       {},
       0.0,
       std::nullopt,
       false},
      {"zoomed", 20, 3, 20, 40, dot, 0, 0, 2.0, {}, 0.0, std::nullopt, false},
      {"shifted by half a pixel", 20, 3, 20, 90, dot, 0.5, 0, 1.0, {}, 0.0, std::nullopt, false},
      {"fractional dashes", 20, 3, 20, 90, dot, 0, 0, 1.0, {1.5, 2.5}, 0.0, std::nullopt, false},
      {"slanted", 3, 3, 90, 60, dot, 0, 0, 1.0, {}, 0.0, std::nullopt, false},
      {"no length", 20, 30, 20, 30, dot, 0, 0, 1.0, {}, 0.0, std::nullopt, false},
  };
  for (const DashedCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectFilledAsStroked(c, [&c](cairo_t* cr, const PreparedLine& line) {
      return fillDashedLine(cr, line.ax, line.ay, line.bx, line.by, c.style.color);
    });
  }
}

// Solid lines are written straight into an image where their stroke covers
// whole pixels, and refused wherever it would not.
TEST(SolidLineFill, WritesExactlyWhatCairoStrokesAndRefusesWhatItCannot) {
  const rgb_t grey(0.706, 0.706, 0.706, 1.0);
  const rgb_t red(0.9, 0.05, 0.1, 1.0);
  const LineStyle solid(grey, 2.0, LineStyle::Solid);
  const auto clip = [](double x, double y, double w, double h) { return std::array<double, 4>{x, y, w, h}; };
  const std::vector<DashedCase> cases = {
      {"down", 20, 3, 20, 90, solid},
      {"up", 30, 88, 30, 7, solid},
      {"right", 2, 40, 93, 40, LineStyle(red, 2.0, LineStyle::Solid)},
      {"left", 93, 41, 5, 41, solid},
      {"four wide", 50, 10, 50, 60, LineStyle(red, 4.0, LineStyle::Solid)},
      {"shifted window far down the chart", 40, 100'003, 40, 100'090, solid, -11, -100'000},
      {"from far above to far below the image", 50, -400'001, 50, 500'000, solid, 0, -7},
      {"rounded ends", 60.4, 2.6, 60.4, 70.49, solid},
      {"at the image's edge", 0, 10, 0, 80, solid},
      {"clipped on whole units", 24, 0, 24, 96, solid, 0, 0, 1.0, {}, 0.0, clip(0, 10, 96, 50)},
      {"clipped across the line", 34, 0, 34, 96, solid, 0, 0, 1.0, {}, 0.0, clip(34, 0, 20, 96)},
      {"wholly outside the clip", 54, 0, 54, 96, solid, 0, 0, 1.0, {}, 0.0, clip(0, 0, 20, 20)},
      {"beside the image", 200, 0, 200, 96, solid},
      {"clipped on fractions", 44, 0, 44, 96, solid, 0, 0, 1.0, {}, 0.0, clip(0.5, 10.25, 96, 50.5), false},
      {"odd width: ends on half pixels",
       20,
       3,
       20,
       90,
       LineStyle(grey, 1.0, LineStyle::Solid),
       0,
       0,
       1.0,
       {},
       0.0,
       std::nullopt,
       false},
      {"translucent",
       20,
       3,
       20,
       90,
       LineStyle(rgb_t(0.2, 0.3, 0.4, 0.5), 2.0, LineStyle::Solid),
       0,
       0,
       1.0,
       {},
       0.0,
       std::nullopt,
       false},
      {"zoomed", 20, 3, 20, 40, solid, 0, 0, 2.0, {}, 0.0, std::nullopt, false},
      {"shifted by half a pixel", 20, 3, 20, 90, solid, 0.5, 0, 1.0, {}, 0.0, std::nullopt, false},
      {"dashed", 20, 3, 20, 90, LineStyle(grey, 2.0, LineStyle::Dot), 0, 0, 1.0, {}, 0.0, std::nullopt, false},
      {"slanted", 3, 3, 90, 60, solid, 0, 0, 1.0, {}, 0.0, std::nullopt, false},
      {"no length", 20, 30, 20, 30, solid, 0, 0, 1.0, {}, 0.0, std::nullopt, false},
  };
  for (const DashedCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectFilledAsStroked(c, [&c](cairo_t* cr, const PreparedLine& line) {
      const DashedLineEnds ends{line.ax, line.ay, line.bx, line.by};
      return fillSolidLines(cr, std::span(&ends, 1), c.style.color);
    });
  }
}

// Solid lines of many colours and widths crossing each other, drawn as RO_Lines
// one after another, whether written directly or stroked: the later line lies
// over the earlier one wherever they cross, as cairo's strokes leave them.
TEST(SolidLineFill, CrossingLinesOfManyColoursLookAsStrokedInTheirOrder) {
  zorbel::image::Surface drawn(kSide, kSide, CAIRO_FORMAT_ARGB32);
  zorbel::image::Surface stroked(kSide, kSide, CAIRO_FORMAT_ARGB32);
  paintStripes(drawn);
  paintStripes(stroked);
  for (int i = 0; i < 120; ++i) {
    const rgb_t colour((i % 7) / 7.0, (i % 5) / 5.0, (i % 3) / 3.0, i % 17 == 0 ? 0.5 : 1.0);
    const double width = 1.0 + i % 4;
    const LineStyle style(colour, width, LineStyle::Solid);
    const double along = 1.0 + (i * 37) % 94;
    const double from = (i * 13) % 50 - 10.0;
    const double to = from + (i % 9 == 0 ? 0.0 : 20.0 + (i * 7) % 90);
    const bool vertical = i % 2 == 0;
    const bool reversed = i % 3 == 0;
    const double a = reversed ? to : from;
    const double b = reversed ? from : to;
    const double x1 = vertical ? along : a;
    const double y1 = vertical ? a : along;
    const double x2 = vertical ? along : b;
    const double y2 = vertical ? b : along;
    RO_Line(drawn.getContext(), x1, y1, x2, y2, 341, style).render(drawn.getContext());
    cairo_t* cr = stroked.getContext();
    cairo_save(cr);
    applyLineStyle(cr, style);
    const double offset = oddWidthOffset(std::lround(width));
    cairo_move_to(cr, x1 - offset, y1 - offset);
    cairo_line_to(cr, x2 - offset, y2 - offset);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  unsigned differing = 0;
  for (unsigned y = 0; y < kSide; ++y)
    for (unsigned x = 0; x < kSide; ++x) differing += drawn.pixel(x, y) != stroked.pixel(x, y) ? 1u : 0u;
  EXPECT_EQ(differing, 0u);
}

// More colours and phases than the fill keeps tiles for: the tiles made again
// must still be the right ones, and a dotted RO_Line draws through the fill.
TEST(DashedLineFill, ManyColoursAndPhasesInOnePaintLookAsStroked) {
  zorbel::image::Surface filled(kSide, kSide, CAIRO_FORMAT_ARGB32);
  zorbel::image::Surface stroked(kSide, kSide, CAIRO_FORMAT_ARGB32);
  paintStripes(filled);
  paintStripes(stroked);
  for (int i = 0; i < 90; ++i) {
    const rgb_t colour((i % 7) / 7.0, (i % 5) / 5.0, (i % 3) / 3.0, 1.0);
    const LineStyle style(colour, 2.0, i % 2 == 0 ? LineStyle::Dot : LineStyle::LongDash);
    const double x = 2.0 + i;
    const double top = i % 13;
    const double bottom = 95 - (i % 11);
    const bool down = i % 3 != 0;
    RO_Line(filled.getContext(), x, down ? top : bottom, x, down ? bottom : top, 342, style)
        .render(filled.getContext());
    cairo_t* cr = stroked.getContext();
    cairo_save(cr);
    applyLineStyle(cr, style);
    cairo_move_to(cr, x, down ? top : bottom);
    cairo_line_to(cr, x, down ? bottom : top);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  unsigned differing = 0;
  for (unsigned y = 0; y < kSide; ++y)
    for (unsigned x = 0; x < kSide; ++x) differing += filled.pixel(x, y) != stroked.pixel(x, y) ? 1u : 0u;
  EXPECT_EQ(differing, 0u);
}

// Vertical lines gathered in one operation are drawn at once where the image
// allows it, and line by line otherwise: either way every pixel must be what
// cairo's strokes of the lines, one after the other, give.
TEST(ColumnLines, LookAsTheirLinesStrokedOneByOneOnEveryKindOfTarget) {
  const rgb_t grey(0.706, 0.706, 0.706, 1.0);
  const LineStyle dot(grey, 2.0, LineStyle::Dot);
  const LineStyle solid(grey, 2.0, LineStyle::Solid);
  using Line = RO_ColumnLines::Line;
  // Both directions, every phase, neighbours sharing pixels, ends rounded,
  // one reaching far past the image and one beside it.
  const std::vector<Line> lines = {{10, 3, 90}, {11, 4, 60},       {13, 95, 2},  {20, 5.4, 70.6},
                                   {30, 8, 9},  {40, -9000, 9000}, {52, 50, 20}, {60, 1, 95},
                                   {61, 3, 93}, {75, 7, 88},       {200, 0, 96}};
  struct Case {
    const char* name;
    LineStyle style;
    std::vector<Line> lines;
    // 0 none, 1 two whole rectangles, 2 a rectangle on fractions, 3 a circle
    int clip = 0;
    double shiftX = 0.0;
    double shiftY = 0.0;
    bool group = false;
    cairo_format_t format = CAIRO_FORMAT_ARGB32;
    bool deviceOffset = false;
  };
  std::vector<Line> withoutLength = lines;
  withoutLength.push_back({70, 40, 40});
  // Lines over one another in one column, in every phase and both directions,
  // overlapping in part, nested, meeting end to end, and through others; one
  // beside them sharing a pixel column.
  const std::vector<Line> oneColumn = {{30, 8, 80},  {30, 11, 50},    {30, 9, 100}, {30, 90, 20}, {30, 45, 47},
                                       {30, 80, 85}, {31, 10, 60},    {50, 3, 40},  {50, 60, 90}, {50, 41, 62},
                                       {50, 20, 30}, {70, -400, 400}, {70, 33, 35}};
  const Case cases[] = {
      {"dotted on an image", dot, lines},
      {"violet long dashes", LineStyle(rgb_t(0.659, 0.223, 1.0, 1.0), 2.0, LineStyle::LongDash), lines},
      {"a window shifted down the chart", dot, lines, 0, -3, -40},
      {"clipped to two whole rectangles", dot, lines, 1},
      {"clipped on fractions", dot, lines, 2},
      {"clipped to a circle", dot, lines, 3},
      {"inside a group", dot, lines, 0, 0, 0, true},
      {"inside a group clipped to two rectangles", dot, lines, 1, 0, 0, true},
      {"an image without alpha", dot, lines, 0, 0, 0, false, CAIRO_FORMAT_RGB24},
      {"an image with a device offset", dot, lines, 0, 0, 0, false, CAIRO_FORMAT_ARGB32, true},
      {"a line without length among them", dot, withoutLength},
      {"lines over one another in one column", dot, oneColumn},
      {"long dashes over one another in one column", LineStyle(rgb_t(0.659, 0.223, 1.0, 1.0), 2.0, LineStyle::LongDash),
       oneColumn},
      {"lines over one another in one column, clipped to two whole rectangles", dot, oneColumn, 1},
      {"solid lines over one another in one column", solid, oneColumn},
      {"translucent", LineStyle(rgb_t(0.2, 0.3, 0.4, 0.5), 2.0, LineStyle::Dot), lines},
      {"odd width", LineStyle(grey, 1.0, LineStyle::Dot), lines},
      {"solid", solid, lines},
      {"solid, a window shifted down the chart", solid, lines, 0, -3, -40},
      {"solid, clipped to two whole rectangles", solid, lines, 1},
      {"solid, clipped on fractions", solid, lines, 2},
      {"solid, clipped to a circle", solid, lines, 3},
      {"solid, inside a group clipped to two rectangles", solid, lines, 1, 0, 0, true},
      {"solid, an image without alpha", solid, lines, 0, 0, 0, false, CAIRO_FORMAT_RGB24},
      {"solid, an image with a device offset", solid, lines, 0, 0, 0, false, CAIRO_FORMAT_ARGB32, true},
      {"solid, a line without length among them", solid, withoutLength},
      {"solid, four wide", LineStyle(rgb_t(0.9, 0.05, 0.1, 1.0), 4.0, LineStyle::Solid), lines},
      {"solid, odd width", LineStyle(grey, 3.0, LineStyle::Solid), lines},
      {"solid, translucent", LineStyle(rgb_t(0.2, 0.3, 0.4, 0.5), 2.0, LineStyle::Solid), lines},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zorbel::image::Surface filled(kSide, kSide, c.format);
    zorbel::image::Surface stroked(kSide, kSide, c.format);
    paintStripes(filled);
    paintStripes(stroked);
    const auto draw = [&c](cairo_t* cr, const auto& drawLines) {
      cairo_save(cr);
      if (c.deviceOffset) cairo_surface_set_device_offset(cairo_get_target(cr), 3, 5);
      if (c.clip == 1) {
        cairo_rectangle(cr, 0, 10, 50, 30);
        cairo_rectangle(cr, 55, 20, 41, 70);
      } else if (c.clip == 2) {
        cairo_rectangle(cr, 0.5, 10.25, 90, 60.5);
      } else if (c.clip == 3) {
        cairo_arc(cr, 48, 48, 40, 0, 7);
      }
      if (c.clip != 0) cairo_clip(cr);
      if (c.group) cairo_push_group(cr);
      cairo_translate(cr, c.shiftX, c.shiftY);
      drawLines(cr);
      if (c.group) {
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
      }
      cairo_restore(cr);
      if (c.deviceOffset) cairo_surface_set_device_offset(cairo_get_target(cr), 0, 0);
    };
    std::size_t shown = 0;
    draw(filled.getContext(), [&](cairo_t* cr) {
      for (std::size_t first = 0; first < c.lines.size(); first += RO_ColumnLines::maxLines) {
        const RO_ColumnLines operation(cr, std::span(c.lines).subspan(first), 342, c.style);
        shown += operation.getLines().size();
        operation.render(cr);
      }
    });
    EXPECT_EQ(shown, c.lines.size());
    draw(stroked.getContext(), [&](cairo_t* cr) {
      const double offset = oddWidthOffset(std::lround(c.style.width));
      const auto round = [offset](double v) { return std::trunc(v + 0.5) - offset; };
      for (const Line& line : c.lines) {
        cairo_save(cr);
        applyLineStyle(cr, c.style);
        cairo_move_to(cr, round(line.x), round(line.from));
        cairo_line_to(cr, round(line.x), round(line.to));
        cairo_stroke(cr);
        cairo_restore(cr);
      }
    });
    EXPECT_EQ(cairo_status(filled.getContext()), CAIRO_STATUS_SUCCESS);
    unsigned differing = 0;
    for (unsigned y = 0; y < kSide; ++y)
      for (unsigned x = 0; x < kSide; ++x) differing += filled.pixel(x, y) != stroked.pixel(x, y) ? 1u : 0u;
    EXPECT_EQ(differing, 0u);
  }
}

// An operation holds at most maxLines lines; the rest are the caller's to
// queue in another.
TEST(ColumnLines, KeepTheFirstLinesUpToTheirRoom) {
  std::vector<RO_ColumnLines::Line> lines;
  for (std::size_t i = 0; i < RO_ColumnLines::maxLines + 3; ++i)
    lines.push_back({static_cast<double>(i), 0.0, 10.0 + static_cast<double>(i)});
  const RO_ColumnLines held(nullptr, lines, 342, LineStyle());
  ASSERT_EQ(held.getLines().size(), RO_ColumnLines::maxLines);
  EXPECT_TRUE(std::equal(held.getLines().begin(), held.getLines().end(), lines.begin()));
  EXPECT_EQ(RO_ColumnLines(nullptr, std::span(lines).first(2), 342, LineStyle()).getLines().size(), 2u);
}

}  // namespace
}  // namespace visualization
