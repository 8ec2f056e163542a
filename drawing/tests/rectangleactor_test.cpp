/*
 * Paints rectangles straight onto small in-memory surfaces, without a stage, and reads the pixels
 * back to check outline, fill and decorators. Surfaces are painted white first so that untouched
 * pixels can be told from painted ones. The state of the cairo context is compared before and
 * after, since a rectangle shares that context with whatever is painted next.
 */
#include "rectangleactor.h"

#include "decorators.h"
#include "surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

namespace {

using zorbel::ActorParameters;
using zorbel::Color;

ActorParameters placed(double x, double y, double width, double height) {
  ActorParameters p;
  p.x = x;
  p.y = y;
  p.width = width;
  p.height = height;
  return p;
}

void paintWhite(zorbel::image::Surface& surface) {
  cairo_set_source_rgb(surface.getContext(), 1, 1, 1);
  cairo_paint(surface.getContext());
}

// Drops the alpha byte, leaving red, green and blue from high to low.
std::uint32_t rgb(const zorbel::image::Surface& surface, unsigned x, unsigned y) {
  return surface.pixel(x, y) & 0xFFFFFF;
}

static_assert(std::is_base_of_v<zorbel::Fillable, zorbel::Rectangle>);
static_assert(std::is_base_of_v<zorbel::Strokable, zorbel::Rectangle>);
// Checked while compiling: neither base may gain a data member or a virtual function.
static_assert(std::is_empty_v<zorbel::Fillable> && std::is_empty_v<zorbel::Strokable>);

TEST(Rectangle, FillsInsideAnOutlineWhoseOuterEdgeIsTheBox) {
  zorbel::Rectangle box(placed(0, 0, 10, 10), Color(1, 0, 0));
  EXPECT_EQ(box.getFillColour(), Color(1, 0, 0));
  // Four pixels wider and higher than the box, so paint that spills over would show.
  zorbel::image::Surface surface(14, 14);
  paintWhite(surface);
  EXPECT_EQ(box.paint(surface), 1);

  for (unsigned i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    // Two-pixel black outline on every side, exactly inside the box.
    EXPECT_EQ(rgb(surface, i, 0), 0x000000u);
    EXPECT_EQ(rgb(surface, i, 1), 0x000000u);
    EXPECT_EQ(rgb(surface, i, 8), 0x000000u);
    EXPECT_EQ(rgb(surface, i, 9), 0x000000u);
    EXPECT_EQ(rgb(surface, 0, i), 0x000000u);
    EXPECT_EQ(rgb(surface, 9, i), 0x000000u);
    // Nothing outside the box.
    EXPECT_EQ(rgb(surface, i, 10), 0xFFFFFFu);
    EXPECT_EQ(rgb(surface, 10, i), 0xFFFFFFu);
  }
  // The fill takes what two outline pixels on each side leave of ten: 2 to 7.
  for (unsigned y = 2; y < 8; ++y)
    for (unsigned x = 2; x < 8; ++x) EXPECT_EQ(rgb(surface, x, y), 0xFF0000u) << x << "," << y;
}

TEST(Rectangle, PaintsWithItsDecoratorsAndLeavesTheContextAsItFoundIt) {
  zorbel::Rectangle box(placed(4, 4, 10, 10), Color(0, 0, 1, 0.5));
  box.addDecorator(zorbel::BoxFilled(Color(0, 1, 0)));
  zorbel::image::Surface surface(20, 20);
  paintWhite(surface);
  cairo_t* context = surface.getContext();
  // Sets a line width and source unlike those the box needs, so a missing restore would be
  // noticed.
  cairo_set_line_width(context, 7.0);
  cairo_set_source_rgb(context, 0.25, 0.5, 0.75);
  box.paint(surface);

  EXPECT_EQ(cairo_get_line_width(context), 7.0);
  double r = 0, g = 0, b = 0, a = 0;
  // Succeeds only for a plain colour source; without it the components below would mean nothing.
  ASSERT_EQ(cairo_pattern_get_rgba(cairo_get_source(context), &r, &g, &b, &a), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(r, 0.25);
  EXPECT_EQ(b, 0.75);
  // Half-transparent blue over the decorator's green.
  EXPECT_NEAR((rgb(surface, 9, 9) >> 8) & 0xFF, 0x80, 2);
  // Half of 255 is about 0x80 in green and in blue; the margin of 2 allows for rounding in the
  // blend.
  EXPECT_NEAR(rgb(surface, 9, 9) & 0xFF, 0x80, 2);
  // The box starts at 4, so this pixel must stay white.
  EXPECT_EQ(rgb(surface, 2, 2), 0xFFFFFFu);
}

}  // namespace
