/*
 * Tests the cairo state that drawing code sets and leaves behind. The first test applies each line
 * style to a fresh context and reads back dash, width and source. The second renders an operation
 * that disturbs its context on purpose and checks that render hands the context back as it was.
 */
#include "renderoperation.h"

#include "surface.h"

#include <gtest/gtest.h>

#include <vector>

namespace visualization {
namespace {

using schedule::LineStyle;
using schedule::rgb_t;

// The vector is sized from the dash count before cairo fills it, and no dash gives an empty
// vector. The offset starts at -1 so that the check for 0 proves cairo wrote it.
std::vector<double> dashesOf(cairo_t* cr) {
  std::vector<double> dashes(static_cast<std::size_t>(cairo_get_dash_count(cr)));
  double offset = -1.0;
  cairo_get_dash(cr, dashes.data(), &offset);
  EXPECT_EQ(offset, 0.0);
  return dashes;
}

TEST(ApplyLineStyle, SetsColourWidthAndTheDashOfEachStyle) {
  struct Case {
    const char* name;
    int style;
    double width;
    std::vector<double> dashes;
  };
  // None of the styles below produces this pattern, so finding it afterwards means the dash was
  // left alone.
  const std::vector<double> before = {7.0, 3.0};
  // Dash lengths are multiples of the line width: the long part of a dotdash is 3 times the width,
  // 6 at width 2 and 3 at width 1. At width 0 all of them would be 0, which cairo rejects by
  // putting the context into an error state.
  const Case cases[] = {
      {"solid clears the dash", LineStyle::Solid, 2.0, {}},
      {"dot", LineStyle::Dot, 2.0, {2.0, 2.0}},
      {"longdash", LineStyle::LongDash, 2.0, {10.0, 2.0}},
      {"shortdash", LineStyle::ShortDash, 2.0, {6.0, 2.0}},
      {"dotdash", LineStyle::DotDash, 2.0, {2.0, 2.0, 6.0, 2.0}},
      {"dotdash at width 1", LineStyle::DotDash, 1.0, {1.0, 1.0, 3.0, 1.0}},
      {"transparent keeps the dash", LineStyle::Transparent, 2.0, before},
      {"unknown style keeps the dash", 9, 2.0, before},
      {"dashes of zero width would break the context", LineStyle::Dot, 0.0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zorbel::image::Surface surface(4, 4, CAIRO_FORMAT_ARGB32);
    cairo_t* cr = surface.getContext();
    cairo_set_dash(cr, before.data(), 2, 0.0);
    applyLineStyle(cr, LineStyle(rgb_t(0.25, 0.5, 0.75, 0.5), c.width, c.style));
    EXPECT_EQ(dashesOf(cr), c.dashes);
    EXPECT_EQ(cairo_get_line_width(cr), c.width);
    double r = 0, g = 0, b = 0, a = 0;
    ASSERT_EQ(cairo_pattern_get_rgba(cairo_get_source(cr), &r, &g, &b, &a), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(r, 0.25);
    EXPECT_EQ(g, 0.5);
    EXPECT_EQ(b, 0.75);
    EXPECT_EQ(a, 0.5);
    EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
  }
}

// Leaves a clip, a transformation, a source and an open path behind, as a
// careless draw would.
class LitteringOperation final : public RenderOperation {
 public:
  using RenderOperation::RenderOperation;
  // Mutable because draw is const and still has to report what it found.
  mutable bool pathWasEmpty = false;

 private:
  void draw(cairo_t* cr) const override {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    // Extents of all zeros could also come from a degenerate path at the origin, so the current
    // point is checked as well.
    pathWasEmpty = x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0 && !cairo_has_current_point(cr);
    cairo_translate(cr, 5, 5);
    cairo_rectangle(cr, 0, 0, 1, 1);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_move_to(cr, 2, 2);
    cairo_line_to(cr, 3, 3);
  }
};

TEST(RenderOperation, RenderStartsWithAnEmptyPathAndRestoresClipTransformationAndSource) {
  zorbel::image::Surface surface(10, 10, CAIRO_FORMAT_ARGB32);
  cairo_t* cr = surface.getContext();
  cairo_set_source_rgb(cr, 0, 0, 1);
  // Cairo does not save the path with the rest of its state, so this leftover line reaches draw
  // unless render clears it.
  cairo_move_to(cr, 1, 1);
  cairo_line_to(cr, 8, 8);

  LitteringOperation operation(cr, 42);
  EXPECT_EQ(operation.getLayer(), 42);
  EXPECT_EQ(operation.getContext(), cr);
  operation.render(cr);

  EXPECT_TRUE(operation.pathWasEmpty);
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  EXPECT_EQ(matrix.x0, 0.0);
  EXPECT_EQ(matrix.y0, 0.0);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  // The whole surface is 10 wide; the clip set by draw would leave 1.
  EXPECT_EQ(x2 - x1, 10.0);
  double r = 0, g = 0, b = 0, a = 0;
  cairo_pattern_get_rgba(cairo_get_source(cr), &r, &g, &b, &a);
  EXPECT_EQ(b, 1.0);
  EXPECT_EQ(r, 0.0);
}

}  // namespace
}  // namespace visualization
