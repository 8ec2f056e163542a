/*
 * Checks how chart measures turn into whole screen pixels, and how a frame is painted off screen
 * and then copied. The unit tests feed plain numbers to free functions, while the row test
 * compares stored offsets with its own running sum over a fixture's project. The image tests call
 * begin, draw, and finish with end or copyTo.
 */
#include "chartunits.h"

#include "barchartfixture.h"
#include "chartimage.h"
#include "organization/activitycodebarorganization.h"
#include "textmeasuring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace visualization {
namespace {

// The density is cut to a whole number before the division by 96, so 143.7 gives 143 / 96 and not
// 1.5. Zero, negative and NaN densities count as 96.
TEST(ChartUnits, TheScaleIsTheWholePixelsPerInchOver96AndUnsnapped) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double ppi;
    int whole;
    double scale;
  } cases[] = {{96, 96, 1.0},   {120, 120, 1.25}, {144, 144, 1.5},          {143.7, 143, 143.0 / 96.0},
               {192, 192, 2.0}, {72, 72, 0.75},   {95.99, 95, 95.0 / 96.0}, {0, 96, 1.0},
               {-5, 96, 1.0},   {nan, 96, 1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ppi);
    EXPECT_EQ(wholePpi(c.ppi), c.whole);
    EXPECT_DOUBLE_EQ(screenScale(c.ppi), c.scale);
  }
}

// Rounding comes after scaling: 144 ppi gives 15 × 1.5 = 22.5, so 23, while 143.7 is cut to 143
// first and gives 22.34, so 22.
TEST(ChartUnits, AColumnFollowsTheTruncatedScreenDensity) {
  const struct {
    double ppi;
    int expected;
  } cases[] = {{96.0, 15}, {120.0, 19}, {144.0, 23}, {143.7, 22}, {0.0, 15}, {-20.0, 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ppi);
    EXPECT_EQ(columnPixels(1.0, c.ppi), c.expected);
  }
  EXPECT_EQ(columnPixels(1.5, 96.0), 23);  // round(22.5)
}

// The larger of two counts wins: the columns that cover the window plus one, or 4/3 of those up to
// the latest finish, cut to a whole number. NaN means there is no finish.
TEST(ChartUnits, ColumnsFillTheWindowOrReachAThirdPastTheLatestFinish) {
  const double none = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(chartColumnCount(800, none), 54u);     // 800 / 15 + 1
  EXPECT_EQ(chartColumnCount(800, 300.0), 54u);    // 300 / 15 × 4/3 = 26
  EXPECT_EQ(chartColumnCount(800, 1500.0), 133u);  // 1500 / 15 × 4/3
  EXPECT_EQ(chartColumnCount(0, none), 1u);
}

TEST(RowOffsets, TopsArePrefixSumsOfTheScaledRowsAndSpareRowsFollow) {
  testing::BarChartFixture fixture;
  schedule::ActivityCodeBarOrganization bars;
  bars.organize(fixture.view.project, [](const std::string&, const schedule::font_t&) {
    return schedule::size_g<double>{10.0, 10.0};
  });
  ASSERT_GE(bars.getRowCount(), 3u);
  RowOffsets offsets;
  EXPECT_TRUE(offsets.refresh(bars, fixture.view.project, 1.5, 1.25));
  // Unchanged arguments report false; the new factor at the end of the test reports true again.
  EXPECT_FALSE(offsets.refresh(bars, fixture.view.project, 1.5, 1.25));
  std::int64_t top = 0;
  // Each height is rounded before it is summed, so a row starts exactly where the one before it
  // ends.
  for (std::uint32_t row = 0; row < bars.getRowCount(); ++row) {
    EXPECT_EQ(offsets.topOf(row), top);
    const int height = rowPixels(1.5, bars.getRowHeight(static_cast<int>(row), fixture.view.project), 1.25);
    EXPECT_EQ(offsets.heightOf(row), height);
    top += height;
  }
  const int spare = static_cast<int>(std::round(1.5 * 18 * 1.25));  // 33.75
  EXPECT_EQ(offsets.heightOf(bars.getRowCount() + 3), spare);
  EXPECT_EQ(offsets.topOf(bars.getRowCount() + 2), top + 2 * spare);
  EXPECT_TRUE(offsets.refresh(bars, fixture.view.project, 1.0, 1.25));
}

TEST(ChartImage, GrowsToTheClientOnlyAndMapsTheScrolledChart) {
  ChartImage image;
  ChartFrame frame{200, 100, 30.0, 60.0, 2.0, 144, 144};
  const RenderContext context = image.begin(frame);
  // 30 and 60 pixels at 2 × 1.5 are 10 and 20 chart units.
  EXPECT_DOUBLE_EQ(context.visibleX, 10.0);
  EXPECT_DOUBLE_EQ(context.visibleY, 20.0);
  EXPECT_DOUBLE_EQ(context.visibleWidth, 67.0);  // ceil(10 + 66.67) - 10
  // 100 / 3 is 33.33, so the bottom edge at 53.33 goes up to 54, less the top at 20.
  EXPECT_DOUBLE_EQ(context.visibleHeight, 34.0);
  image.restore();
  image.end();
  cairo_surface_t* first = image.getImage();
  EXPECT_EQ(image.width(), 200);

  frame.clientWidth = 150;
  image.begin(frame);
  image.end();
  EXPECT_EQ(image.getImage(), first);
  EXPECT_EQ(image.width(), 200);

  frame.clientWidth = 250;
  image.begin(frame);
  image.end();
  EXPECT_EQ(image.width(), 250);
  EXPECT_EQ(image.height(), 100);
}

TEST(ChartImage, CopiesTheWholeImageOverTheTarget) {
  ChartImage image;
  image.begin({4, 4, 0.0, 0.0, 1.0, 96, 96});
  cairo_set_source_rgb(image.context(), 0.0, 0.0, 0.0);
  cairo_rectangle(image.context(), 0, 0, 2, 2);
  cairo_fill(image.context());
  image.restore();
  cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
  cairo_t* target = cairo_create(screen);
  cairo_set_source_rgba(target, 1.0, 0.0, 0.0, 0.5);
  cairo_paint(target);
  // copyTo also finishes the drawing, so no end call comes before it.
  image.copyTo(target);
  EXPECT_EQ(image.context(), nullptr);
  cairo_surface_flush(screen);
  const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(screen));
  // Cairo gives the stride in bytes; a quarter of it counts 32-bit pixels.
  const int stride = cairo_image_surface_get_stride(screen) / 4;
  EXPECT_EQ(pixels[0], 0xFF000000u);               // black, opaque
  EXPECT_EQ(pixels[3 * stride + 3], 0xFFFFFFFFu);  // white replaces the red
  cairo_destroy(target);
  cairo_surface_destroy(screen);
}

}  // namespace
}  // namespace visualization
