/*
 * Renders shape operations through cairo onto in-memory surfaces and checks the pixels they leave.
 * Fixed expectations go through checkShapeCases, which gives each table entry a fresh white
 * surface and compares chosen pixels. The run and far-line tests hold no expected pixels; they
 * draw the same geometry twice, once in a plain reference way and once through the behaviour under
 * test, and compare the two images. Such comparisons also pass when both images are blank, so
 * several tests add a check that something was drawn. A few tests build operations with a null
 * context and look only at the stored geometry.
 */
#include "shapeoperations.h"

#include "logcapture.h"
#include "surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace visualization {
namespace {

using schedule::FillStyle;
using schedule::LineStyle;
using schedule::rgb_t;

// Written as 0xRRGGBB with no alpha, so a value read from a surface has to be masked with 0xFFFFFF
// before it is compared with one of these.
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
  const char* name;
  std::function<void(cairo_t* cr)> draw;
  std::vector<Pixel> pixels;
};

// A new surface for each case keeps ink, and any cairo error, from carrying over into the next
// one.
void checkShapeCases(const std::vector<ShapeCase>& cases) {
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    zorbel::image::Surface surface(20, 20);
    cairo_t* cr = surface.getContext();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    c.draw(cr);
    // A cairo context keeps its first error and ignores later drawing, so one check after the draw
    // covers the calls made before it. It also tells a failed context apart from a wrong shape
    // when the pixels below mismatch.
    EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
    for (const Pixel& p : c.pixels) {
      // The mask drops the top byte, so what the surface holds there does not matter to these
      // cases.
      EXPECT_EQ(surface.pixel(p.x, p.y) & 0xFFFFFFu, p.rgb) << "at (" << p.x << ", " << p.y << ")";
    }
  }
}

LineStyle outline(double width, int style = LineStyle::Solid) { return LineStyle(blackColour, width, style); }
// The colour is red although nothing should be painted with it: a fill drawn by mistake shows up
// as red where the cases expect white or black.
const FillStyle noFill(redColour, FillStyle::Transparent);
const FillStyle redFill(redColour, FillStyle::Solid);

TEST(RO_Rectangle, FillsTheGivenBoxAndOutlinesTheRoundedBox) {
  auto rectangle = [](double x, double y, double w, double h, LineStyle line, FillStyle fill) {
    // Captures by value because the returned function is called later, from checkShapeCases, when
    // the parameters of the outer lambda are gone.
    return [=](cairo_t* cr) { RO_Rectangle(cr, x, y, w, h, 0, line, fill).render(cr); };
  };
  // Row 7 lies well inside the box, which spans y 5 to 10, so a pixel there is touched by the left
  // or right side and not by the top or bottom. A width 1 outline at x 10 is centred on 9.5 and
  // fills column 9 exactly; a width 2 outline is centred on 10 and fills columns 9 and 10. The
  // fill keeps the box as given: x 10 to 15 paints columns 10 to 14.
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

TEST(RO_RoundedRectangle, CutsItsCornersByTheRadius) {
  auto rounded = [](LineStyle line, FillStyle fill) {
    return [=](cairo_t* cr) { RO_RoundedRectangle(cr, 2.0, 2.0, 16.0, 16.0, 5.0, 0, line, fill).render(cr); };
  };
  // The corner pixels are chosen to lie wholly outside the arc, so antialiasing cannot tint them.
  // The top left arc is centred on (7, 7) with radius 5, and the nearest point of pixel (2, 2) is
  // (3, 3), about 5.66 away. The outline sits half a unit up and left of the box, which is why it
  // blackens column 1 and row 1 and leaves column 2 white.
  checkShapeCases({
      {"fill",
       rounded(outline(1.0, LineStyle::Transparent), redFill),
       {{2, 2, white}, {17, 17, white}, {2, 10, red}, {10, 10, red}, {10, 2, red}}},
      {"outline on the aligned box",
       rounded(outline(1.0), noFill),
       {{1, 10, black}, {10, 1, black}, {2, 10, white}, {1, 1, white}, {10, 10, white}}},
  });
}

TEST(RO_Circle, FillsAndOutlinesAroundTheCentreOfItsSquare) {
  // The first two numbers are the top left of the enclosing square, not the centre: 5 plus the
  // radius 5 puts the centre at (10, 10) and the circle spans 5 to 15. A width 2 outline covers
  // radii 4 to 6, so on row 10 columns 5 and 14 are fully black.
  checkShapeCases({
      {"filled",
       [](cairo_t* cr) { RO_Circle(cr, 5.0, 5.0, 5.0, 0, outline(1.0, LineStyle::Transparent), redFill).render(cr); },
       {{10, 10, red}, {13, 10, red}, {5, 5, white}, {16, 10, white}}},
      {"outlined",
       [](cairo_t* cr) { RO_Circle(cr, 5.0, 5.0, 5.0, 0, outline(2.0), noFill).render(cr); },
       {{10, 10, white}, {5, 10, black}, {14, 10, black}}},
  });
}

TEST(RO_Triangle, ExplicitCornersAreFilledAndOutlined) {
  // The long side runs along x + y = 20. Pixel (9, 10) is cut corner to corner by it, and its
  // farthest corners are about 0.71 away, less than the half width of 1, so it is fully black
  // rather than blended.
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
    // The apex comes first and the others follow clockwise on the screen, where y grows downward.
    // The truncation makes the figure slightly lopsided: with the apex up, the base offsets +5 and
    // -5 become 5 and -4, giving x 55 and 46.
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
    // The corners are worked out without a drawing context, so null is enough as long as the
    // triangle is not rendered.
    const RO_Triangle triangle(nullptr, 3, 50.0, 50.0, 10.0, c.angle, outline(1.0), redFill);
    EXPECT_EQ(triangle.getLayer(), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(triangle.corner(i), c.corners[i]) << "corner " << i;
    }
  }
}

TEST(RO_Line, EndsRoundToWholeUnitsLessTheOddWidthOffset) {
  auto line = [](double x1, double y1, double x2, double y2, LineStyle style) {
    return [=](cairo_t* cr) { RO_Line(cr, x1, y1, x2, y2, 0, style).render(cr); };
  };
  // A line differs from a rectangle's outline in two ways shown here: its dash style is honoured,
  // and the Transparent style still leaves black pixels. The dotdash pattern repeats every 12
  // units: on for 0 to 2, off to 4, on to 10, off to 12, so column 12 starts it again.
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

// Runs of shading units: a run must leave exactly the pixels its rectangles
// leave when each is drawn alone, in order, on an ARGB image as the chart uses.
struct RunDrawing {
  // Neighbouring units share an edge, so n units need n + 1 values, in ascending order.
  std::vector<double> edges;
  double y = 5.0;
  double height = 15.0;
  LineStyle border;
  FillStyle fill;
};

std::vector<double> unitEdges(double x, double unitWidth, std::size_t units) {
  std::vector<double> edges;
  // Multiplying from the start, rather than adding the width repeatedly, keeps rounding errors
  // from building up along a long run. Three units of 6 from x 10 give 10, 16, 22, 28.
  for (std::size_t i = 0; i <= units; ++i) edges.push_back(x + unitWidth * static_cast<double>(i));
  return edges;
}

void drawOneByOne(cairo_t* cr, const RunDrawing& d) {
  // Comparing i + 1 with the size, instead of i with size - 1, avoids unsigned wraparound when
  // there are no edges.
  for (std::size_t i = 0; i + 1 < d.edges.size(); ++i)
    RO_Rectangle(cr, d.edges[i], d.y, d.edges[i + 1] - d.edges[i], d.height, 0, d.border, d.fill).render(cr);
}

// Runs longer than an operation holds continue in the next one from the same edge.
std::vector<RO_Rectangle> runsOf(cairo_t* cr, const RunDrawing& d) {
  std::vector<RO_Rectangle> runs;
  const std::span<const double> all(d.edges);
  // Stepping by one less than the limit repeats the last edge of a piece as the first of the next.
  // If the limit were 4, seven edges would split into edges 0 to 3 and 3 to 6. The loop ends while
  // fewer than two edges remain, so no piece is left with a single edge.
  for (std::size_t first = 0; first + 1 < all.size(); first += RO_Rectangle::maxRunEdges - 1) {
    const std::size_t count = std::min(all.size() - first, RO_Rectangle::maxRunEdges);
    runs.emplace_back(cr, all.subspan(first, count), d.y, d.height, 0, d.border, d.fill);
  }
  return runs;
}

// The shortcut taken blindly: one fill of the whole run, one stroke of every outline.
void drawJoinedBlindly(cairo_t* cr, const RunDrawing& d) {
  cairo_rectangle(cr, d.edges.front(), d.y, d.edges.back() - d.edges.front(), d.height);
  cairo_set_source_rgba(cr, d.fill.color.red, d.fill.color.green, d.fill.color.blue, d.fill.color.alpha);
  cairo_fill(cr);
  // All outlines are collected in one path and stroked once, so a side shared by two units is
  // painted once here but twice when the units are drawn singly. With a partly transparent border
  // that alone changes the pixels.
  for (std::size_t i = 0; i + 1 < d.edges.size(); ++i) {
    const double left = std::round(d.edges[i]) - 0.5;
    // The right side is computed through the width, as drawOneByOne passes it. In floating point
    // left + (right - left) need not equal right exactly, and near a half that could round to a
    // different unit.
    const double right = std::round(d.edges[i] + (d.edges[i + 1] - d.edges[i])) - 0.5;
    cairo_rectangle(cr, left, std::round(d.y) - 0.5, right - left, std::round(d.y + d.height) - std::round(d.y));
  }
  cairo_set_source_rgba(cr, d.border.color.red, d.border.color.green, d.border.color.blue, d.border.color.alpha);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

struct RunImage {
  // The image may be smaller than the drawing: at scale 3, 14 units of 6.6 from x 10.7 end near
  // column 309, past the 260 here, and the comparison covers just the part that fits.
  explicit RunImage(double scale) : surface(260, 80, CAIRO_FORMAT_ARGB32) {
    cairo_set_source_rgb(surface.getContext(), 1, 1, 1);
    cairo_paint(surface.getContext());
    cairo_scale(surface.getContext(), scale, scale);
  }
  cairo_t* cr() const { return surface.getContext(); }
  zorbel::image::Surface surface;
};

// Byte for byte; the first differing pixel is reported.
::testing::AssertionResult samePixels(const RunImage& a, const RunImage& b) {
  // The bounds repeat the size set in the RunImage constructor and have to change with it. Whole
  // 32-bit values are compared, alpha included.
  for (unsigned y = 0; y < 80; ++y)
    for (unsigned x = 0; x < 260; ++x)
      if (a.surface.pixel(x, y) != b.surface.pixel(x, y))
        return ::testing::AssertionFailure() << "at (" << x << ", " << y << "): " << std::hex << a.surface.pixel(x, y)
                                             << " vs " << b.surface.pixel(x, y);
  return ::testing::AssertionSuccess();
}

// Both colours have alpha 1, which the tests expecting a joined run depend on.
const rgb_t shadingColour(0.85, 0.85, 0.9, 1.0);
const rgb_t shadingBorderColour(0.5, 0.5, 0.6, 1.0);

// A dashed line running far past the image is stroked only where it reaches
// into it: the dashes must land on the same pixels as when the whole line
// lies on a larger image.
TEST(RO_Line, ADashedLineFarPastTheImageDrawsTheSameDashes) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2;
    LineStyle style;
    // Tells whether the line reaches into the small image, and so whether ink is required there.
    // Where it is false the comparison still demands that the image stay blank.
    bool crosses;
  };
  const Case cases[] = {
      {"dotted down, width 2", 103, -600, 103, 600, outline(2.0, LineStyle::Dot), true},
      {"long dashes up, width 1", 77, 580, 77, -550, outline(1.0, LineStyle::LongDash), true},
      {"dot-dash across, width 3", -621, 40, 700, 40, outline(3.0, LineStyle::DotDash), true},
      {"dotted diagonal down to the right", -557, -600, 643, 600, outline(2.0, LineStyle::Dot), true},
      {"short dashes diagonally up to the right", -500, 600, 700, -600, outline(1.0, LineStyle::ShortDash), true},
      {"steep dotted", 150, -600, 50, 600, outline(2.0, LineStyle::Dot), true},
      {"dotted, wholly above", 100, -600, 100, -100, outline(2.0, LineStyle::Dot), false},
  };
  constexpr int width = 200;
  constexpr int height = 100;
  // Large enough to hold the listed lines from end to end: the whole image covers x -700 to 900
  // and y -700 to 800 in the coordinates of the small one. A longer line would be cut on the
  // reference too, and the test would no longer compare against a complete one.
  constexpr int margin = 700;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zorbel::image::Surface small(width, height, CAIRO_FORMAT_ARGB32);
    zorbel::image::Surface whole(width + 2 * margin, height + 2 * margin, CAIRO_FORMAT_ARGB32);
    for (zorbel::image::Surface* surface : {&small, &whole}) {
      cairo_t* cr = surface->getContext();
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_paint(cr);
      cairo_save(cr);
      // The shift is a whole number of pixels, so antialiasing falls the same way on both images
      // and they can be compared exactly.
      if (surface == &whole) cairo_translate(cr, margin, margin);
      RO_Line(cr, c.x1, c.y1, c.x2, c.y2, 0, c.style).render(cr);
      cairo_restore(cr);
      // Finishes pending drawing before the pixels are read from the surface.
      cairo_surface_flush(surface->getSurface());
    }
    // Mismatches are counted and reported once, rather than as a separate failure for up to 20000
    // pixels.
    int inked = 0;
    int differing = 0;
    for (unsigned y = 0; y < height; ++y) {
      for (unsigned x = 0; x < width; ++x) {
        const std::uint32_t expected = whole.pixel(x + margin, y + margin) & 0xFFFFFFu;
        inked += expected != white ? 1 : 0;
        differing += (small.pixel(x, y) & 0xFFFFFFu) != expected ? 1 : 0;
      }
    }
    EXPECT_EQ(differing, 0);
    // Without this, a line missing from both images would count as a match.
    if (c.crosses) {
      EXPECT_GT(inked, 20);
    }
  }
}

TEST(RO_Rectangle, RunLeavesThePixelsOfItsRectanglesDrawnOneByOne) {
  struct Case {
    const char* name;
    double x;
    double unitWidth;
    // Decides whether outlines fall on whole pixels. An outline covering 9 to 10 in user units
    // becomes 27 to 30 at scale 3, three full columns, but 13.5 to 15 at scale 1.5, which covers
    // column 13 by half and blends there.
    double scale;
    bool joined;
  };
  // Fractional edges are the hard part for a joined run. With edges at 10.3 and 16.3, one unit
  // covers 0.3 of column 16 and the next 0.7; drawn in turn they leave 0.7 x 0.3 = 0.21 of the
  // white showing, while a single fill across both would leave none. The joined run has to
  // reproduce that blend.
  const Case cases[] = {
      {"whole x, 6 wide", 10.0, 6.0, 1.0, true},
      {"whole x, 7 wide", 10.0, 7.0, 1.0, true},
      {"x below a half, 6 wide: the fills meet inside pixels", 10.3, 6.0, 1.0, true},
      {"x above a half, 7 wide", 10.7, 7.0, 1.0, true},
      {"x on a half: outlines round away from zero", 10.5, 6.0, 1.0, true},
      {"fractional width: some edges round up, some down", 10.0, 6.4, 1.0, true},
      {"fractional x and width", 10.3, 6.6, 1.0, true},
      {"3x scaled, whole x", 10.0, 6.0, 3.0, true},
      {"3x scaled, fractional x, 7 wide", 10.3, 7.0, 3.0, true},
      {"3x scaled, fractional width", 10.7, 6.6, 3.0, true},
      {"1.5x scaled: outlines cover pixels partly, drawn one by one", 10.0, 6.0, 1.5, false},
  };
  for (const Case& c : cases) {
    for (const std::size_t units : {1u, 2u, 5u, 11u, 14u}) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(units) + " units");
      const RunDrawing drawing{unitEdges(c.x, c.unitWidth, units), 5.0, 15.0,
                               LineStyle(shadingBorderColour, 1.0, LineStyle::Solid),
                               FillStyle(shadingColour, FillStyle::Solid)};
      RunImage oneByOne(c.scale);
      drawOneByOne(oneByOne.cr(), drawing);
      RunImage run(c.scale);
      for (const RO_Rectangle& r : runsOf(run.cr(), drawing)) {
        // Checked apart from the pixels because a run that always fell back to drawing unit by
        // unit would match the reference as well. The answer depends on the context, whose scale
        // differs between cases.
        EXPECT_EQ(r.joinsRunOn(run.cr()), c.joined);
        r.render(run.cr());
      }
      EXPECT_EQ(cairo_status(run.cr()), CAIRO_STATUS_SUCCESS);
      EXPECT_TRUE(samePixels(oneByOne, run));
    }
  }
}

// Separate stretches of one row in one operation: the units at the given
// indices, each stretch started after a gap of at least one unit.
struct StretchDrawing {
  std::vector<double> edges;
  // Bit i marks the interval from edge i to edge i + 1 as a gap, which is neither filled nor
  // outlined.
  std::uint16_t gaps = 0;
  // The same units as left and right pairs, used to draw the reference one rectangle at a time.
  std::vector<std::pair<double, double>> units;
};

StretchDrawing stretchesAt(double x, double unitWidth, const std::vector<int>& indices) {
  StretchDrawing d;
  // Starting at -2 makes index 0 open a stretch; with -1 it would look like a continuation and its
  // left edge would be lost. The indices must be ascending. For 5, 6, 12, 13 with x 10 and width
  // 6, the edges are 40, 46, 52, 82, 88, 94, and bit 2 marks the gap from 52 to 82.
  int previous = -2;
  for (const int k : indices) {
    const double left = x + unitWidth * k;
    const double right = x + unitWidth * (k + 1);
    if (k != previous + 1) {
      // Has to run before the new left edge is added: the last edge at this point is the one where
      // the gap begins. The first stretch has no edge before it and sets no bit.
      if (!d.edges.empty()) d.gaps = static_cast<std::uint16_t>(d.gaps | 1u << (d.edges.size() - 1));
      d.edges.push_back(left);
    }
    d.edges.push_back(right);
    d.units.emplace_back(left, right);
    previous = k;
  }
  return d;
}

TEST(RO_Rectangle, RunOfSeparateStretchesLeavesThePixelsOfItsRectanglesDrawnOneByOne) {
  struct Case {
    const char* name;
    double x;
    double unitWidth;
    double scale;
    double borderWidth;
    std::vector<int> units;
    bool joined;
  };
  const std::vector<int> twoWeekends{5, 6, 12, 13};
  const std::vector<int> runThenSingle{0, 1, 2, 5};
  const std::vector<int> fourWeekends{0, 1, 7, 8, 14, 15, 21, 22};
  // The last three cases make stretches interfere across a gap. At x 10.3 and width 0.7 the gap
  // runs from 11.7 to 12.4; both ends round to 12, so the outlines on either side land on the same
  // column. At x 10.2 and width 0.5 it runs from 11.2 to 11.7, and both fills touch column 11. In
  // the last case each outline reaches 2.5 units into a gap of 4, so they overlap.
  const Case cases[] = {
      {"two weekends a week apart, whole x", 10.0, 6.0, 1.0, 1.0, twoWeekends, true},
      {"two weekends a week apart, fractional x", 10.3, 6.0, 1.0, 1.0, twoWeekends, true},
      {"two weekends a week apart, fractional width", 10.7, 6.6, 1.0, 1.0, twoWeekends, true},
      {"four weekends, fractional x and width", 10.3, 6.4, 1.0, 1.0, fourWeekends, true},
      {"a run then a single unit two units later, whole x", 10.0, 7.0, 1.0, 1.0, runThenSingle, true},
      {"a run then a single unit two units later, fractional x", 10.5, 6.0, 1.0, 1.0, runThenSingle, true},
      {"3x scaled, two weekends, whole x", 10.0, 6.0, 3.0, 1.0, twoWeekends, true},
      {"3x scaled, a run then a single unit, fractional x", 10.3, 6.6, 3.0, 1.0, runThenSingle, true},
      {"1.5x scaled, two weekends: drawn one by one", 10.0, 6.0, 1.5, 1.0, twoWeekends, false},
      {"1.5x scaled, a run then a single unit, fractional x", 10.3, 6.0, 1.5, 1.0, runThenSingle, false},
      {"a gap inside a pixel: the stretches on either side are drawn in turn", 10.3, 0.7, 1.0, 1.0, {0, 1, 3}, true},
      {"no outline, a gap inside a pixel: the fills on either side blend there", 10.2, 0.5, 1.0, 0.0, {0, 1, 3}, true},
      {"3x scaled, an outline wider than the gap", 10.0, 4.0, 3.0, 5.0, {0, 1, 3, 4}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StretchDrawing d = stretchesAt(c.x, c.unitWidth, c.units);
    // The stretches go into a single operation here, with no splitting as in runsOf, so they must
    // fit its limit.
    ASSERT_LE(d.edges.size(), RO_Rectangle::maxRunEdges);
    // A width of 0 draws no outline.
    const LineStyle border(shadingBorderColour, c.borderWidth,
                           c.borderWidth > 0.0 ? LineStyle::Solid : LineStyle::Transparent);
    const FillStyle fill(shadingColour, FillStyle::Solid);
    RunImage oneByOne(c.scale);
    for (const auto& [left, right] : d.units)
      RO_Rectangle(oneByOne.cr(), left, 5.0, right - left, 15.0, 0, border, fill).render(oneByOne.cr());
    RunImage run(c.scale);
    const RO_Rectangle op(run.cr(), std::span<const double>(d.edges), 5.0, 15.0, 0, border, fill, d.gaps);
    EXPECT_EQ(op.joinsRunOn(run.cr()), c.joined);
    op.render(run.cr());
    EXPECT_EQ(cairo_status(run.cr()), CAIRO_STATUS_SUCCESS);
    EXPECT_TRUE(samePixels(oneByOne, run));
    // Guards against a match between two empty images.
    RunImage blank(c.scale);
    EXPECT_FALSE(samePixels(blank, run));
  }
}

// Joining is exact only for opaque colours: a partly transparent colour blends
// again wherever a pixel is painted twice, so such runs draw unit by unit.
TEST(RO_Rectangle, RunWithATransparentColourDrawsUnitByUnit) {
  struct Case {
    const char* name;
    rgb_t fill;
    rgb_t border;
  };
  // One colour is made transparent at a time, so each has to be enough by itself to stop the
  // joining.
  const Case cases[] = {
      {"half-transparent fill", rgb_t(0.85, 0.85, 0.9, 0.5), shadingBorderColour},
      {"half-transparent border", shadingColour, rgb_t(0.5, 0.5, 0.6, 0.5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunDrawing drawing{unitEdges(10.3, 6.0, 5), 5.0, 15.0, LineStyle(c.border, 1.0, LineStyle::Solid),
                             FillStyle(c.fill, FillStyle::Solid)};
    RunImage oneByOne(1.0);
    drawOneByOne(oneByOne.cr(), drawing);
    RunImage run(1.0);
    const RO_Rectangle op(run.cr(), std::span<const double>(drawing.edges), drawing.y, drawing.height, 0,
                          drawing.border, drawing.fill);
    EXPECT_FALSE(op.joinsRunOn(run.cr()));
    op.render(run.cr());
    EXPECT_TRUE(samePixels(oneByOne, run));
    // A counter-check: the blind shortcut must give different pixels for this drawing. If it did
    // not, the match above would say nothing about why joining has to be refused.
    RunImage joined(1.0);
    drawJoinedBlindly(joined.cr(), drawing);
    EXPECT_FALSE(samePixels(oneByOne, joined));
  }
}

TEST(RO_Rectangle, RunSpansItsEdgesAndRefusesTooFew) {
  const std::vector<double> edges{30.0, 36.0, 42.0};
  // The run takes its x from the first edge and its width from first to last, 42 - 30 = 12. Gaps
  // count towards the width too, so the separate stretches below report 54 - 30 = 24.
  const RO_Rectangle run(nullptr, std::span<const double>(edges), 4.0, 18.0, 560, outline(1.0), redFill);
  EXPECT_DOUBLE_EQ(run.getX(), 30.0);
  EXPECT_DOUBLE_EQ(run.getWidth(), 12.0);
  EXPECT_EQ(std::vector<double>(run.getRunEdges().begin(), run.getRunEdges().end()), edges);
  EXPECT_FALSE(run.isRunGap(0));
  EXPECT_FALSE(run.isRunGap(1));
  EXPECT_TRUE(RO_Rectangle(nullptr, 1.0, 2.0, 3.0, 4.0, 0, outline(1.0), redFill).getRunEdges().empty());

  // Gap bits past the last stretch mean nothing and are dropped.
  const std::vector<double> twoStretches{30.0, 36.0, 48.0, 54.0};
  // Four edges bound three intervals, numbered 0 to 2. Bit 1 marks 36 to 48 as a gap; bit 3 would
  // start at the last edge, where there is no interval.
  const RO_Rectangle separate(nullptr, std::span<const double>(twoStretches), 4.0, 18.0, 560, outline(1.0), redFill,
                              0b1010);
  EXPECT_DOUBLE_EQ(separate.getWidth(), 24.0);
  EXPECT_FALSE(separate.isRunGap(0));
  EXPECT_TRUE(separate.isRunGap(1));
  EXPECT_FALSE(separate.isRunGap(2));
  EXPECT_FALSE(separate.isRunGap(3));

  // A single edge bounds no unit. Construction still yields an object that can be rendered, but it
  // draws nothing, and exactly one error is logged across both steps.
  const std::vector<double> one{30.0};
  ::LogCapture log;
  const RO_Rectangle refused(nullptr, std::span<const double>(one), 4.0, 18.0, 560, outline(1.0), redFill);
  RunImage image(1.0);
  refused.render(image.cr());
  // Columns 29 and 30 are where a box starting at x 30 would show its outline and its fill, and
  // row 10 lies inside its height of 4 to 22.
  EXPECT_EQ(image.surface.pixel(29, 10), 0xFFFFFFFFu);
  EXPECT_EQ(image.surface.pixel(30, 10), 0xFFFFFFFFu);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "needs at least two edges"), 1);
}

}  // namespace
}  // namespace visualization
