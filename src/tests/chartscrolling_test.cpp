/*
 * Checks the arithmetic behind the chart's zoom and scrolling through tables of inputs and
 * results, with no window needed. A zoom step is about ten percent, adjusted so that the scaled
 * row size is a whole number. A scroll target is the first row and column to show so that an
 * activity lies clear of the edges or in the middle.
 */
#include "view/chartscrolling.h"

#include <gtest/gtest.h>

#include <limits>

using namespace orvanto;

TEST(ZoomStep, KeepsARowOfTheUnitWhole) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double zoom;
    double unit;
    int direction;
    double expected;
  } cases[] = {
      {1.0, 18.0, +1, 20.0 / 18.0},                                // round(19.8) / 18
      {1.0, 20.0, +1, 1.1},         {1.0, 25.0, +1, 28.0 / 25.0},  // round(27.5) half away from zero
      {1.0, 18.0, -1, 16.0 / 18.0},                                // round(16.2) / 18
      {1.0, 0.0, +1, 1.1},                                         // no row size: a plain step
      {1.0, -18.0, -1, 0.9},        {1.0, nan, +1, 1.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.zoom << " unit " << c.unit << " direction " << c.direction);
    // Results such as 20 / 18 have no exact binary form, so the comparison allows a few units in
    // the last place.
    EXPECT_DOUBLE_EQ(zoomStepped(c.zoom, c.unit, c.direction), c.expected);
  }
}

TEST(ScrollTarget, KeepsTheActivityFifteenPercentInsideTheVisibleSpan) {
  // Rows 0-19 and columns 0-39 visible: margins 3 and 6.
  const ScrollSpan rows{0, 20};
  const ScrollSpan columns{0, 40};
  // Row 30 needs three rows below it, so the first row is 30 + 3 - 20 + 1 = 14 and rows 14 to 33
  // show. Centring gives 30 - 10 + 1 = 21. A negative result, such as 2 - 3, becomes 0.
  const struct {
    const char* name;
    ScrollCell position;
    bool centre;
    ChartScrollTarget expected;
  } cases[] = {
      {"row 30 below the margin", {30, 20}, false, {true, 14, 0}},
      {"row 2 above the margin", {2, 20}, false, {true, 0, 0}},
      {"row 30 centred", {30, 20}, true, {true, 21, 1}},
      {"inside both margins", {10, 20}, false, {false, 0, 0}},
      {"on the margin's edge", {3, 20}, false, {true, 0, 0}},
      {"column beyond the margin only", {10, 36}, false, {true, 0, 3}},
      {"centred near the origin", {4, 5}, true, {true, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ChartScrollTarget target = scrollTargetFor(c.position, rows, columns, c.centre);
    EXPECT_EQ(target.moves, c.expected.moves);
    EXPECT_EQ(target.row, c.expected.row);
    EXPECT_EQ(target.column, c.expected.column);
  }
}
