/*
 * Draws shape operations onto small cairo surfaces and compares chosen pixels with expected
 * colours, which pins down how fills and outlines line up with whole pixels. The tests build
 * tables of named cases, whose draw functions construct an operation and render it at once, and
 * the shared checker runs each case on its own surface. The centre form of the triangle is checked
 * without drawing, by reading back its computed corners. Odd-width outlines are expected half a
 * unit off the whole coordinate, so that a stroke fills whole pixels.
 */
#include "shapeoperations.h"

#include "surface.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace orvanto {
namespace {

using schedule::FillStyle;
using schedule::LineStyle;
using schedule::rgb_t;

constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t red = 0xFF0000;

const rgb_t blackColour(0.0, 0.0, 0.0, 1.0);
const rgb_t redColour(1.0, 0.0, 0.0, 1.0);

struct Pixel {
  unsigned x;
  unsigned y;
  std::uint32_t rgb;
};

// Draws one operation on a white 20 x 20 surface and checks the pixels.
struct ShapeCase {
  // Shown by the failure trace, since the cases share the checker's expectations.
  const char* name;
  std::function<void(cairo_t* cr)> draw;
  std::vector<Pixel> pixels;
};

void checkShapeCases(const std::vector<ShapeCase>& cases) {
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new surface for each case keeps pixels and context settings of one case out of the next.
    zorbel::image::Surface surface(20, 20);
    cairo_t* cr = surface.getContext();
    // White stays the current source after the paint, so an operation that forgot to set its own
    // colour would draw invisibly and miss the black or red pixels.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    c.draw(cr);
    // A cairo context keeps its first error and ignores later drawing, so one check after the draw
    // covers the calls before it.
    EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
    for (const Pixel& p : c.pixels) {
      // The mask drops the top byte, leaving the 0xRRGGBB value that the colour constants use.
      EXPECT_EQ(surface.pixel(p.x, p.y) & 0xFFFFFFu, p.rgb) << "at (" << p.x << ", " << p.y << ")";
    }
  }
}

LineStyle outline(double width, int style = LineStyle::Solid) { return LineStyle(blackColour, width, style); }
// Red although transparent, so that a fill drawn by mistake shows up where a case expects white.
const FillStyle noFill(redColour, FillStyle::Transparent);
const FillStyle redFill(redColour, FillStyle::Solid);

// The fill from x 10 with width 5 takes pixels 10 to 14. A width 1 outline is centred on 9.5 and
// takes only pixel 9, while width 2 is centred on 10 and takes 9 and 10.
TEST(RO_Rectangle, FillsTheGivenBoxAndOutlinesTheRoundedBox) {
  auto rectangle = [](double x, double y, double w, double h, LineStyle line, FillStyle fill) {
    // Captures by value, because the function runs later, inside the checker, when these arguments
    // are gone.
    return [=](cairo_t* cr) { RO_Rectangle(cr, x, y, w, h, 0, line, fill).render(cr); };
  };
  checkShapeCases({
      {"outline width 1 at x 10",
       rectangle(10.0, 5.0, 5.0, 5.0, outline(1.0), noFill),
       {{9, 7, black}, {10, 7, white}}},
      {"outline width 2 at x 10",
       rectangle(10.0, 5.0, 5.0, 5.0, outline(2.0), noFill),
       {{9, 7, black}, {10, 7, black}}},
      {"fill alone",
       rectangle(10.0, 5.0, 5.0, 5.0, outline(1.0, LineStyle::Transparent), redFill),
       {{9, 7, white}, {10, 7, red}, {14, 7, red}, {15, 7, white}}},
      {"transparent fill and outline draw nothing",
       rectangle(2.0, 2.0, 16.0, 16.0, outline(1.0, LineStyle::Transparent), noFill),
       {{1, 10, white}, {2, 10, white}, {10, 10, white}}},
      {"outline halves round away from zero: 10.5 becomes 11, then 10.5",
       rectangle(10.5, 5.0, 4.0, 5.0, outline(1.0), noFill),
       {{10, 7, black}, {11, 7, white}}},
      {"outline ignores its dash style",
       rectangle(10.0, 5.0, 5.0, 5.0, outline(1.0, LineStyle::DotDash), noFill),
       {{9, 5, black}, {9, 6, black}, {9, 7, black}, {9, 8, black}}},
      {"fill under the outline", rectangle(10.0, 5.0, 5.0, 5.0, outline(1.0), redFill), {{9, 7, black}, {11, 7, red}}},
  });
}

// The box runs from 2 to 18. The centre of pixel (2, 2) lies about 6.4 from the corner arc's
// centre (7, 7), beyond the radius 5, so it stays white, while (10, 2) on the straight top edge is
// filled.
TEST(RO_RoundedRectangle, CutsItsCornersByTheRadius) {
  auto rounded = [](LineStyle line, FillStyle fill) {
    return [=](cairo_t* cr) { RO_RoundedRectangle(cr, 2.0, 2.0, 16.0, 16.0, 5.0, 0, line, fill).render(cr); };
  };
  checkShapeCases({
      {"fill",
       rounded(outline(1.0, LineStyle::Transparent), redFill),
       {{2, 2, white}, {17, 17, white}, {2, 10, red}, {10, 10, red}, {10, 2, red}}},
      {"outline on the aligned box",
       rounded(outline(1.0), noFill),
       {{1, 10, black}, {10, 1, black}, {2, 10, white}, {1, 1, white}, {10, 10, white}}},
  });
}

// Corner (5, 5) and radius 5 put the centre at (10, 10). The width 2 outline covers distances 4 to
// 6 from it, and pixels 5 and 14 of row 10 have their centres about 4.5 away, on either side.
TEST(RO_Circle, FillsAndOutlinesAroundTheCentreOfItsSquare) {
  checkShapeCases({
      {"filled",
       [](cairo_t* cr) { RO_Circle(cr, 5.0, 5.0, 5.0, 0, outline(1.0, LineStyle::Transparent), redFill).render(cr); },
       {{10, 10, red}, {13, 10, red}, {5, 5, white}, {16, 10, white}}},
      {"outlined",
       [](cairo_t* cr) { RO_Circle(cr, 5.0, 5.0, 5.0, 0, outline(2.0), noFill).render(cr); },
       {{10, 10, white}, {5, 10, black}, {14, 10, black}}},
  });
}

// The long side is the line x + y = 20. Pixel (9, 10) has its centre (9.5, 10.5) exactly on it,
// and a width 2 stroke covers that pixel completely.
TEST(RO_Triangle, ExplicitCornersAreFilledAndOutlined) {
  checkShapeCases({
      {"filled",
       [](cairo_t* cr) {
         RO_Triangle(cr, 0.0, 0.0, 20.0, 0.0, 0.0, 20.0, 0, outline(1.0, LineStyle::Transparent), redFill).render(cr);
       },
       {{3, 3, red}, {15, 2, red}, {16, 16, white}}},
      {"transparent fill",
       [](cairo_t* cr) { RO_Triangle(cr, 0.0, 0.0, 20.0, 0.0, 0.0, 20.0, 0, outline(2.0), noFill).render(cr); },
       {{3, 3, white}, {9, 10, black}}},
  });
}

TEST(RO_Triangle, CentreFormTurnsItsApexClockwiseAndRoundsCornerOffsets) {
  struct Case {
    const char* name;
    double angle;
    ChartPoint corners[3];
  };
  // Side 10: corners 5.7735 from the centre, the base 2.8868 below it; each
  // offset is (v + 0.5) truncated toward zero, so -4.5 becomes -4.
  const Case cases[] = {
      {"apex up", 0.0, {{50.0, 45.0}, {55.0, 53.0}, {46.0, 53.0}}},
      {"apex down", 180.0, {{50.0, 56.0}, {46.0, 48.0}, {55.0, 48.0}}},
      {"apex right", 90.0, {{56.0, 50.0}, {48.0, 55.0}, {48.0, 46.0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Never rendered, so it needs no cairo context.
    const RO_Triangle triangle(nullptr, 3, 50.0, 50.0, 10.0, c.angle, outline(1.0), redFill);
    EXPECT_EQ(triangle.getLayer(), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(triangle.corner(i), c.corners[i]) << "corner " << i;
    }
  }
}

// For width 1, y 5.0 stays 5 and loses 0.5, so the stroke is centred on 4.5 and fills row 4. The
// ends shift too: 19.6 becomes 20, then 19.5, which is why the case looks at pixel 18 and not 19.
TEST(RO_Line, EndsRoundToWholeUnitsLessTheOddWidthOffset) {
  auto line = [](double x1, double y1, double x2, double y2, LineStyle style) {
    return [=](cairo_t* cr) { RO_Line(cr, x1, y1, x2, y2, 0, style).render(cr); };
  };
  checkShapeCases({
      {"width 1 on y 5 covers row 4",
       line(0.4, 5.0, 19.6, 5.0, outline(1.0)),
       {{0, 4, black}, {18, 4, black}, {10, 5, white}}},
      {"width 2 on y 5 covers rows 4 and 5",
       line(0.0, 5.0, 20.0, 5.0, outline(2.0)),
       {{10, 4, black}, {10, 5, black}, {10, 6, white}}},
      {"(v + 0.5) truncated: 5.5 becomes 6", line(0.0, 5.5, 20.0, 5.5, outline(1.0)), {{10, 5, black}, {10, 4, white}}},
      {"width 2.4 rounds to 2: no offset", line(0.0, 5.0, 20.0, 5.0, outline(2.4)), {{10, 4, black}, {10, 5, black}}},
      {"transparent is still stroked",
       line(0.0, 5.0, 20.0, 5.0, outline(1.0, LineStyle::Transparent)),
       {{10, 4, black}}},
      {"dotdash at width 2 dashes 2, 2, 6, 2",
       line(0.0, 5.0, 20.0, 5.0, outline(2.0, LineStyle::DotDash)),
       {{0, 5, black},
        {1, 5, black},
        {2, 5, white},
        {3, 5, white},
        {4, 5, black},
        {9, 5, black},
        {10, 5, white},
        {11, 5, white},
        {12, 5, black},
        {13, 5, black},
        {14, 5, white},
        {16, 5, black}}},
  });
}

}  // namespace
}  // namespace orvanto
