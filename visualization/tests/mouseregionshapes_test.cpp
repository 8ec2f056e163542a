/*
 * Checks the plain shapes with three questions: does the shape contain a point, does it intersect
 * a rectangle, and does it lie inside one. Most cases stand in tables that runCases walks through
 * the MouseRegion interface, while direct checks cover other vertex orders, tolerances and
 * rounding. What counts at an edge differs by shape: rectangles and circles include their bounds,
 * triangles exclude theirs, and lines accept points within a tolerance after rounding up.
 * Rectangles are given as x, y, width and height, with y growing downwards.
 */
#include "mouseregionshapes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace visualization {
namespace {

// One hit test of one shape: a point (contains) or a rectangle (intersects, isInside).
struct ShapeCase {
  // x and y are the point, or the top left corner of a rectangle of size w by h. Contains cases
  // don't read w and h, so the tables put 0 there.
  std::string name;
  enum Test { Contains, Intersects, IsInside } test;
  double x, y, w, h;
  bool expected;
};

// Works on the base type, so one function serves all the shapes. The checks are EXPECT rather than
// ASSERT: a failing case doesn't stop the ones after it, and its name appears in the message
// through the scoped trace.
void runCases(MouseRegion& shape, const std::vector<ShapeCase>& cases) {
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    switch (c.test) {
      case ShapeCase::Contains:
        EXPECT_EQ(shape.contains(c.x, c.y), c.expected);
        break;
      case ShapeCase::Intersects:
        EXPECT_EQ(shape.intersects(c.x, c.y, c.w, c.h), c.expected);
        break;
      case ShapeCase::IsInside:
        EXPECT_EQ(shape.isInside(c.x, c.y, c.w, c.h), c.expected);
        break;
    }
  }
}

TEST(MouseRegionShapes, RectangleIncludesItsBounds) {
  MR_Rectangle rectangle(10, 20, 30, 40);  // x 10..40, y 20..60
  // Touching counts: a rectangle starting at x 40 meets the right edge, one starting at 40.5 does
  // not. For isInside, a width of 29 ends at x 39, short of 40, and a start at y 21 leaves out the
  // top edge at 20.
  runCases(rectangle, {
                          {"point in the middle", ShapeCase::Contains, 25, 40, 0, 0, true},
                          {"top left corner", ShapeCase::Contains, 10, 20, 0, 0, true},
                          {"bottom right corner", ShapeCase::Contains, 40, 60, 0, 0, true},
                          {"just left of the edge", ShapeCase::Contains, 9.99, 40, 0, 0, false},
                          {"just below the bottom", ShapeCase::Contains, 25, 60.01, 0, 0, false},
                          {"rectangle touching the right edge", ShapeCase::Intersects, 40, 0, 5, 100, true},
                          {"rectangle touching the bottom edge", ShapeCase::Intersects, 0, 60, 100, 5, true},
                          {"rectangle just beyond the right", ShapeCase::Intersects, 40.5, 0, 5, 100, false},
                          {"rectangle just above", ShapeCase::Intersects, 0, 0, 100, 19.5, false},
                          {"rectangle enclosing the region", ShapeCase::Intersects, 0, 0, 100, 100, true},
                          {"rectangle inside the region", ShapeCase::Intersects, 20, 30, 1, 1, true},
                          {"exactly its own bounds", ShapeCase::IsInside, 10, 20, 30, 40, true},
                          {"one unit too narrow", ShapeCase::IsInside, 10, 20, 29, 40, false},
                          {"one unit too low", ShapeCase::IsInside, 10, 21, 30, 40, false},
                      });
}

TEST(MouseRegionShapes, RoundedRectangleCutsItsCorners) {
  MR_RoundedRectangle rounded(0, 0, 100, 50, 10);  // corner centres (10,10) (90,10) (10,40) (90,40)
  // A corner is cut by distance from its centre. (4, 2) is 6 and 8 units from (10, 10), exactly
  // the radius of 10, and counts; (2, 2) is 11.3 away and does not. Likewise the rectangle ending
  // at (1, 1) stays 12.7 away and misses, while the one ending at (3, 3) comes within 9.9 and
  // hits. isInside ignores the arcs and compares the bounding box.
  runCases(rounded, {
                        {"middle", ShapeCase::Contains, 50, 25, 0, 0, true},
                        {"top edge between the corners", ShapeCase::Contains, 50, 0, 0, 0, true},
                        {"left edge between the corners", ShapeCase::Contains, 0, 25, 0, 0, true},
                        {"bounding corner is cut away", ShapeCase::Contains, 0, 0, 0, 0, false},
                        {"near the corner but outside the arc", ShapeCase::Contains, 2, 2, 0, 0, false},
                        {"on the corner arc", ShapeCase::Contains, 10 - 6, 10 - 8, 0, 0, true},
                        {"outside the bounding box", ShapeCase::Contains, 101, 25, 0, 0, false},
                        {"rectangle in the cut corner only", ShapeCase::Intersects, -5, -5, 6, 6, false},
                        {"rectangle reaching the top band", ShapeCase::Intersects, 40, -5, 5, 6, true},
                        {"rectangle touching the corner arc", ShapeCase::Intersects, -5, -5, 8, 8, true},
                        {"rectangle beside the box", ShapeCase::Intersects, 101, 0, 5, 50, false},
                        {"rectangle over the whole box", ShapeCase::Intersects, -10, -10, 200, 200, true},
                        {"bounding box counts for inside", ShapeCase::IsInside, 0, 0, 100, 50, true},
                        {"a rectangle one unit short at the top", ShapeCase::IsInside, 1, 1, 99, 49, false},
                    });
}

TEST(MouseRegionShapes, RoundedRectangleCornerCirclesUseTruncatedCentres) {
  // The top left corner centre (10.9, 10.9) truncates to (10, 10): the corner
  // (3.5, 3.5) is 9.05 from the truncated centre but 10.47 from the exact one.
  MR_RoundedRectangle rounded(0.9, 0.9, 100, 100, 10);
  // The rectangle runs from 0.9 to 3.5, so its corner nearest the centre is the very point tested
  // on the next line. The answers differ only because the two tests use different centres.
  EXPECT_TRUE(rounded.intersects(0.9, 0.9, 2.6, 2.6));
  EXPECT_FALSE(rounded.contains(3.5, 3.5)) << "a point test uses the exact centre";
}

TEST(MouseRegionShapes, CircleMeasuresToTheNearestPointOfARectangle) {
  MR_Circle circle(50, 50, 10);
  // The distance runs from the centre to the nearest point of the rectangle, and a distance equal
  // to the radius counts. With x 40 to 60 and y 20 to 40 that point is (50, 40), 10 away; one unit
  // higher it is (50, 39), 11 away. A start at (58, 58) gives 8 and 8 units, or 11.3.
  runCases(circle, {
                       {"centre", ShapeCase::Contains, 50, 50, 0, 0, true},
                       {"on the circle", ShapeCase::Contains, 56, 58, 0, 0, true},
                       {"just outside", ShapeCase::Contains, 57, 58, 0, 0, false},
                       {"rectangle holding the centre", ShapeCase::Intersects, 45, 45, 1, 1, true},
                       {"rectangle above, vertical gap of 10", ShapeCase::Intersects, 40, 20, 20, 20, true},
                       {"rectangle above, vertical gap of 11", ShapeCase::Intersects, 40, 19, 20, 20, false},
                       {"rectangle left, horizontal gap of 10", ShapeCase::Intersects, 30, 45, 10, 10, true},
                       {"rectangle diagonal, corner 7.07 away", ShapeCase::Intersects, 55, 55, 10, 10, true},
                       {"rectangle diagonal, corner 11.3 away", ShapeCase::Intersects, 58, 58, 10, 10, false},
                       {"its bounding square", ShapeCase::IsInside, 40, 40, 20, 20, true},
                       {"a square one unit short", ShapeCase::IsInside, 41, 40, 20, 20, false},
                   });
}

TEST(MouseRegionShapes, TriangleExcludesItsEdges) {
  MR_Triangle triangle({0, 0}, {100, 0}, {0, 100});
  // Intersection needs a rectangle corner inside the triangle or a vertex inside the rectangle.
  // The rectangle from (40, -10) to (50, 190) cuts through the triangle, yet its four corners are
  // outside and it holds no vertex, so the answer is false. For isInside, a width of 99 leaves out
  // the vertex (100, 0).
  runCases(triangle, {
                         {"inside", ShapeCase::Contains, 10, 10, 0, 0, true},
                         {"on the bottom edge", ShapeCase::Contains, 50, 0, 0, 0, false},
                         {"on the hypotenuse", ShapeCase::Contains, 50, 50, 0, 0, false},
                         {"a vertex", ShapeCase::Contains, 0, 0, 0, 0, false},
                         {"beyond the hypotenuse", ShapeCase::Contains, 60, 60, 0, 0, false},
                         {"rectangle corner inside", ShapeCase::Intersects, 20, 20, 50, 50, true},
                         {"rectangle holding a vertex", ShapeCase::Intersects, 90, -5, 20, 10, true},
                         {"edge crossing without corner or vertex", ShapeCase::Intersects, 40, -10, 10, 200, false},
                         {"rectangle far away", ShapeCase::Intersects, 200, 200, 10, 10, false},
                         {"all vertices inside", ShapeCase::IsInside, 0, 0, 100, 100, true},
                         {"one vertex outside", ShapeCase::IsInside, 0, 0, 99, 100, false},
                     });
  // The same triangle with its last two vertices swapped: the order in which they run round must
  // not change the answer.
  MR_Triangle reversed({0, 0}, {0, 100}, {100, 0});
  EXPECT_TRUE(reversed.contains(10, 10)) << "clockwise vertices";
  // The three vertices lie on one line, so there is no interior, and even the middle vertex is
  // refused.
  MR_Triangle flat({0, 0}, {50, 0}, {100, 0});
  EXPECT_FALSE(flat.contains(50, 0)) << "a degenerate triangle holds no point";
}

TEST(MouseRegionShapes, LineAcceptsPointsWithinItsTolerance) {
  MR_Line line({0, 0}, {100, 0});  // tolerance 2
  // The offset keeps its sign and is rounded up before it is compared, so the two sides differ:
  // 2.2 becomes 3 and fails, while -2.5 becomes -2 and passes. A rectangle intersects when a side
  // of it meets the segment; one that holds the whole segment without touching it does not, and
  // isInside is the test for that.
  runCases(line, {
                     {"on the line", ShapeCase::Contains, 50, 0, 0, 0, true},
                     {"2 units off", ShapeCase::Contains, 50, 2, 0, 0, true},
                     {"2 units off on the other side", ShapeCase::Contains, 50, -2, 0, 0, true},
                     {"3 units off", ShapeCase::Contains, 50, 3, 0, 0, false},
                     {"2.2 off rounds up to 3", ShapeCase::Contains, 50, 2.2, 0, 0, false},
                     {"-2.5 off rounds up to -2", ShapeCase::Contains, 50, -2.5, 0, 0, true},
                     {"the first end point", ShapeCase::Contains, 0, 0, 0, 0, true},
                     {"beyond the first end", ShapeCase::Contains, -1, 0, 0, 0, false},
                     {"beyond the second end", ShapeCase::Contains, 101, 0, 0, 0, false},
                     {"rectangle across the line", ShapeCase::Intersects, 40, -5, 10, 10, true},
                     {"rectangle holding the whole segment", ShapeCase::Intersects, -10, -10, 200, 20, false},
                     {"rectangle whose side lies on the line", ShapeCase::Intersects, 40, 0, 10, 10, true},
                     {"rectangle beside the line", ShapeCase::Intersects, 40, 5, 10, 10, false},
                     {"both end points inside", ShapeCase::IsInside, 0, -1, 100, 2, true},
                     {"one end point outside", ShapeCase::IsInside, 1, -1, 100, 2, false},
                 });
}

TEST(MouseRegionShapes, LineRoundsLengthFootAndPointUp) {
  // A diagonal of length 14.14 measured as 15: s shrinks, so the far end of the
  // segment is no longer reached by the point on it.
  MR_Line diagonal({10, 10}, {0, 0}, 0.0);
  // A tolerance of 0 leaves no slack, so the rounding alone decides: the first end point given is
  // missed while the second, (0, 0), is still hit.
  EXPECT_FALSE(diagonal.contains(10, 10)) << "foot lands short of the point once the length is rounded up";
  EXPECT_TRUE(diagonal.contains(0, 0));
  MR_Line custom({0, 0}, {0, 100}, 5.0);
  // The third argument replaces the default tolerance of 2, and the limit itself still counts: 5
  // units off passes, 6 fails.
  EXPECT_TRUE(custom.contains(5, 50));
  EXPECT_FALSE(custom.contains(6, 50));
  MR_Line point({5, 5}, {5, 5});
  // With equal end points there is no direction to measure along, so even the point itself is
  // refused.
  EXPECT_FALSE(point.contains(5, 5)) << "a segment of no length accepts nothing";
}

}  // namespace
}  // namespace visualization
