/*
 * Draws activity bars and endpoint figures onto small in-memory canvases and compares single
 * pixels with shades worked out by hand. The bevel tests pin the four shades derived from one body
 * colour; the bar tests then use the mid-grey shades to tell rims from body in the picture. Small
 * builders give each test one bar or endpoint style, and the operations are rendered straight onto
 * a canvas's cairo context with no visualizer or queue between. Tests that expect an empty picture
 * also check the cairo status, because a failed context would draw nothing too.
 */
#include "activitybaroperations.h"

#include "testcanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace visualization {
namespace {

using schedule::BarDrawingInfo;
using schedule::EndpointInfo;
using schedule::FillStyle;
using schedule::rgb_t;

const rgb_t midGrey(0.5, 0.5, 0.5, 1.0);
const rgb_t red(1.0, 0.0, 0.0, 1.0);

// Takes one value for all three channels, so it fits greys only. Channels may differ by rounding,
// within 1e-9, while alpha must match exactly because the shades are expected to carry it over
// unchanged.
void expectColour(const rgb_t& actual, double grey, double alpha = 1.0) {
  EXPECT_NEAR(actual.red, grey, 1e-9);
  EXPECT_NEAR(actual.green, grey, 1e-9);
  EXPECT_NEAR(actual.blue, grey, 1e-9);
  EXPECT_EQ(actual.alpha, alpha);
}

TEST(BevelColours, LightenAndDarkenByLessTheDarkerTheColour) {
  struct Case {
    const char* name;
    rgb_t colour;
    // lightRim is light plus 0.0745 and endpointRim is dark minus 0.0745, each held between 0 and
    // 1: white's 1.0745 is cut to 1.0 and black's -0.0745 is raised to 0.0.
    double dark, light, lightRim, endpointRim;
  };
  // The 0.125 below is 0.5 cubed. Cubing the other greys in the same formula gives 0.15 * (1 - 1)
  // = 0 for white, which leaves both its shades at 1.0, and 0.15 * (1 - 0) = 0.15 for black, whose
  // dark shade would fall to -0.15 and stops at 0.
  const Case cases[] = {
      // d = 0.15 * (1 - 0.125) = 0.13125
      {"mid grey", midGrey, 0.36875, 0.63125, 0.63125 + 0.0745, 0.36875 - 0.0745},
      {"white is not lightened, its rim stays white", rgb_t(1, 1, 1, 1), 1.0, 1.0, 1.0, 1.0 - 0.0745},
      {"black darkens no further", rgb_t(0, 0, 0, 1), 0.0, 0.15, 0.15 + 0.0745, 0.0},
      {"alpha is carried", rgb_t(0.5, 0.5, 0.5, 0.25), 0.36875, 0.63125, 0.63125 + 0.0745, 0.36875 - 0.0745},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BevelColours bevel = bevelColours(c.colour);
    expectColour(bevel.dark, c.dark, c.colour.alpha);
    expectColour(bevel.light, c.light, c.colour.alpha);
    expectColour(bevel.lightRim, c.lightRim, c.colour.alpha);
    expectColour(bevel.endpointRim, c.endpointRim, c.colour.alpha);
  }
}

TEST(BevelColours, KeepTheHue) {
  // In HSL pure red has lightness 0.5, so it moves by the same 0.13125 as mid grey. At full
  // saturation, lightness 0.36875 gives red 2 * 0.36875 = 0.7375 with green 0, and lightness
  // 0.63125 gives red 1 with green 2 * 0.63125 - 1 = 0.2625.
  const BevelColours bevel = bevelColours(red);
  EXPECT_NEAR(bevel.dark.red, 0.36875 * 2, 1e-9);
  EXPECT_EQ(bevel.dark.green, 0.0);
  EXPECT_NEAR(bevel.light.red, 1.0, 1e-9);
  EXPECT_NEAR(bevel.light.green, 0.2625, 1e-9);
}

BarDrawingInfo::BarInfo barOf(const rgb_t& colour, BarDrawingInfo::BarInfo::NonWorkBehavior behaviour) {
  BarDrawingInfo::BarInfo bar;
  bar.setType(BarDrawingInfo::BarInfo::Rectangle);
  bar.setBody(FillStyle(colour, FillStyle::Solid));
  bar.setNonWorkBehavior(behaviour);
  return bar;
}

using visualization::testing::Canvas;

struct GreyPixel {
  unsigned x;
  unsigned y;
  double grey;
  const char* what;
};

void expectGreys(const Canvas& canvas, const std::vector<GreyPixel>& pixels) {
  for (const GreyPixel& p : pixels) {
    // The tolerance is one 8-bit step: a grey such as 0.36875 is 94.03 of 255 and cannot be stored
    // exactly.
    EXPECT_NEAR(canvas.grey(p.x, p.y), p.grey, 1.0 / 255.0) << p.what << " at (" << p.x << ", " << p.y << ")";
  }
}

// The mid-grey row of the bevel table again, as the shades the drawn rims must show.
constexpr double darkRim = 0.36875;
constexpr double lightRim = 0.63125 + 0.0745;

using Behaviour = BarDrawingInfo::BarInfo::NonWorkBehavior;

TEST(RO_ActivityBar, ContinuousBarShowsDarkRimLightRimAndBody) {
  Canvas canvas(100, 40);
  // x 10 and width 40 cover columns 10 to 49, y 10 and height 12 cover rows 10 to 21. Both rims
  // lie inside that area, one pixel each, which leaves columns 12 to 47 to the body.
  RO_ActivityBar(nullptr, barOf(midGrey, Behaviour::Ignored), 150, 10.0, 10.0, 40.0, 12.0).render(canvas.cr());
  expectGreys(canvas, {
                          {9, 16, 1.0, "left of the bar"},
                          {10, 16, darkRim, "outer rim"},
                          {11, 16, lightRim, "inner rim"},
                          {12, 16, 0.5, "body"},
                          {47, 16, 0.5, "body"},
                          {48, 16, lightRim, "inner rim"},
                          {49, 16, darkRim, "outer rim"},
                          {50, 16, 1.0, "right of the bar"},
                          {30, 9, 1.0, "above"},
                          {30, 10, darkRim, "top rim"},
                          {30, 21, darkRim, "bottom rim"},
                          {30, 22, 1.0, "below"},
                      });
}

TEST(RO_ActivityBar, ContinuousBarSpansItsSegmentsGapsIncluded) {
  Canvas canvas(100, 40);
  // A segment is {length, x}, so these run from 10 to 30 and from 50 to 80. This constructor takes
  // y, height and layer after the segments, while the one for a plain box takes the layer before
  // its position.
  RO_ActivityBar(nullptr, barOf(midGrey, Behaviour::Ignored), BarSegments{{20.0, 10.0}, {30.0, 50.0}}, 10.0, 12.0, 151)
      .render(canvas.cr());
  expectGreys(canvas, {{40, 16, 0.5, "body across the gap"},
                       {79, 16, darkRim, "end of the last segment"},
                       {80, 16, 1.0, "right of the bar"}});
}

// Segments [10, 30) and [50, 80) at y 100, height 10. The outline's necks lie
// at round(100 + 2) = 102 and round(100 + 8) = 108; stroked 1 wide after the
// half-unit shift they fill pixel rows 101 and 107.
TEST(RO_ActivityBar, InterruptedBarNarrowsToNecksAcrossGaps) {
  Canvas canvas(100, 120);
  // The interrupted outline lies one pixel row higher than the continuous bar's: here an edge at
  // 100 darkens row 99, while the continuous bar at y 10 starts on row 10.
  RO_ActivityBar(nullptr, barOf(midGrey, Behaviour::Neck), BarSegments{{20.0, 10.0}, {30.0, 50.0}}, 100.0, 10.0, 151)
      .render(canvas.cr());
  EXPECT_EQ(cairo_status(canvas.cr()), CAIRO_STATUS_SUCCESS);
  expectGreys(canvas, {
                          {40, 100, 1.0, "above the neck"},
                          {40, 101, darkRim, "neck top, outline at 102"},
                          {40, 102, lightRim, "neck top, inner outline at 103"},
                          {40, 103, 0.5, "neck body"},
                          {40, 105, 0.5, "neck body"},
                          {40, 106, lightRim, "neck bottom, inner outline at 107"},
                          {40, 107, darkRim, "neck bottom, outline at 108"},
                          {40, 108, 1.0, "below the neck"},
                          {20, 99, darkRim, "segment top, outline at 100"},
                          {20, 100, lightRim, "segment top, inner outline"},
                          {20, 101, 0.5, "segment body"},
                          {20, 107, 0.5, "segment body"},
                          {20, 108, lightRim, "segment bottom, inner outline"},
                          {20, 109, darkRim, "segment bottom, outline at 110"},
                          {20, 110, 1.0, "below the segment"},
                      });
}

TEST(RO_ActivityBar, DrawsNothingForShadedNonWorkOrWithoutSegments) {
  struct Case {
    const char* name;
    Behaviour behaviour;
    BarSegments segments;
  };
  const Case cases[] = {
      {"lightened non-work", Behaviour::Lighten, BarSegments{{40.0, 10.0}}},
      {"darkened non-work", Behaviour::Darken, BarSegments{{40.0, 10.0}}},
      {"continuous without segments", Behaviour::Ignored, BarSegments{}},
      {"interrupted without segments", Behaviour::Neck, BarSegments{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(60, 30);
    // The table is const, so a copy is made that can be moved into the operation.
    BarSegments segments = c.segments;
    RO_ActivityBar(nullptr, barOf(midGrey, c.behaviour), std::move(segments), 10.0, 10.0, 151).render(canvas.cr());
    EXPECT_EQ(cairo_status(canvas.cr()), CAIRO_STATUS_SUCCESS);
    // Every third pixel is enough to meet a bar 40 by 10. ASSERT ends the test at the first stray
    // pixel instead of reporting up to 200 of them.
    for (unsigned x = 0; x < 60; x += 3) {
      for (unsigned y = 0; y < 30; y += 3) ASSERT_EQ(canvas.rgb(x, y), 0xFFFFFFu) << x << ", " << y;
    }
  }
}

// Type and shape are plain ints, which lets a test pass a code that belongs to no shape.
EndpointInfo endpointOf(int type, int shape, double width, double height) {
  EndpointInfo endpoint;
  endpoint.setType(type);
  endpoint.setShape(shape);
  endpoint.setSize(width, height);
  endpoint.setBody(FillStyle(red, FillStyle::Solid));
  return endpoint;
}

struct ColourPixel {
  unsigned x;
  unsigned y;
  // A drawn pixel must merely differ from white, so rims and partly covered edge pixels count as
  // drawn.
  bool white;  // else: drawn
};

TEST(RO_ActivityEndpoint, DrawsItsShapeCentredInTheBox) {
  struct Case {
    const char* name;
    EndpointInfo endpoint;
    // Points on either side of the figure's edges. The 10-wide rectangle runs from 5.5 to 15.5, so
    // column 4 stays white and column 6 is drawn. The inverted triangle mirrors the upright one
    // about 10.5, with its base at 7.04 and its apex at 17.43.
    std::vector<ColourPixel> pixels;
    // 0 skips the check at (10, 10): for the circle, whose centre lies elsewhere, and for the
    // cases that draw nothing.
    std::uint32_t bodyAtCentre;
  };
  // The box is (0, 0, 20, 20); figures are shifted by half a unit.
  const Case cases[] = {
      {"rectangle",
       endpointOf(EndpointInfo::Vector, EndpointInfo::Rectangle, 10.0, 10.0),
       {{4, 10, true}, {6, 10, false}, {14, 10, false}, {16, 10, true}, {10, 4, true}, {10, 16, true}},
       0xFF0000},
      // Radius 3 from the height; the left edge where a 10-wide box starts
      // (6), the centre at 9, not 11.
      {"circle sized by its height",
       endpointOf(EndpointInfo::Vector, EndpointInfo::Circle, 10.0, 6.0),
       {{5, 11, true}, {7, 11, false}, {12, 11, true}, {9, 7, true}, {9, 14, true}},
       0},
      // Side 12 around (10.5, 10.5): apex at 3.57, base at 13.96.
      {"triangle",
       endpointOf(EndpointInfo::Vector, EndpointInfo::Triangle, 10.0, 10.0),
       {{10, 2, true}, {10, 8, false}, {10, 15, true}, {3, 13, true}},
       0xFF0000},
      {"inverted triangle",
       endpointOf(EndpointInfo::Vector, EndpointInfo::InvertedTriangle, 10.0, 10.0),
       {{10, 5, true}, {10, 12, false}, {10, 18, true}, {3, 7, true}},
       0xFF0000},
      {"bitmap draws nothing here",
       endpointOf(EndpointInfo::Bitmap, EndpointInfo::Rectangle, 10.0, 10.0),
       {{10, 10, true}, {6, 10, true}},
       0},
      {"text draws nothing here",
       endpointOf(EndpointInfo::Text, EndpointInfo::Rectangle, 10.0, 10.0),
       {{10, 10, true}},
       0},
      {"unknown shape draws nothing", endpointOf(EndpointInfo::Vector, 7, 10.0, 10.0), {{10, 10, true}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(20, 20);
    RO_ActivityEndpoint(nullptr, c.endpoint, 0.0, 0.0, 20.0, 20.0, 120).render(canvas.cr());
    EXPECT_EQ(cairo_status(canvas.cr()), CAIRO_STATUS_SUCCESS);
    for (const ColourPixel& p : c.pixels) {
      if (p.white) {
        EXPECT_EQ(canvas.rgb(p.x, p.y), 0xFFFFFFu) << "at (" << p.x << ", " << p.y << ")";
      } else {
        EXPECT_NE(canvas.rgb(p.x, p.y), 0xFFFFFFu) << "at (" << p.x << ", " << p.y << ")";
      }
    }
    if (c.bodyAtCentre != 0) {
      EXPECT_EQ(canvas.rgb(10, 10), c.bodyAtCentre);
    }
  }
}

TEST(RO_ActivityEndpoint, TinyFiguresLeaveTheContextUsable) {
  // A figure 1 by 1 leaves little or no room inside its rim. Cairo keeps an error once it is set
  // and ignores later drawing on that context, so one bad figure would cost the rest of the
  // picture. Each shape code gets its own canvas, so a failure points to its shape.
  for (int shape = 0; shape < 4; ++shape) {
    SCOPED_TRACE(shape);
    Canvas canvas(20, 20);
    RO_ActivityEndpoint(nullptr, endpointOf(EndpointInfo::Vector, shape, 1.0, 1.0), 0.0, 0.0, 20.0, 20.0, 120)
        .render(canvas.cr());
    EXPECT_EQ(cairo_status(canvas.cr()), CAIRO_STATUS_SUCCESS);
  }
}

}  // namespace
}  // namespace visualization
