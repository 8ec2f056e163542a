#pragma once
// The plain shapes of mouse regions: rectangle, rounded rectangle, circle,
// triangle and line. Composite regions (bars, network boxes, headers,
// relationships, balloon notes) are built from them.
//
//   MR_Line segment({0, 0}, {100, 0});        // tolerance 2
//   segment.contains(50, 2);                  // true: 2 units off the line
//   segment.contains(103, 0);                 // false: beyond an end point
//
// Every bound is inclusive, except a triangle's: a point on its edge is outside.

#include "mouseregion.h"

namespace visualization {

struct RegionPoint {
  double x = 0.0;
  double y = 0.0;
};

// An axis-aligned rectangle: top left, width and height.
class MR_Rectangle : public MouseRegion {
 public:
  MR_Rectangle(double left, double top, double width, double height, double depth = 0.0);

  bool intersects(double rx, double ry, double rw, double rh) override;
  bool contains(double px, double py) override;
  bool isInside(double rx, double ry, double rw, double rh) override;
  std::unique_ptr<MouseRegion> clone() const override;

  double getX() const { return rectX; }
  double getY() const { return rectY; }
  double getWidth() const { return rectWidth; }
  double getHeight() const { return rectHeight; }

 protected:
  // For the classes that are rectangles with a payload.
  MR_Rectangle(MouseRegionType type, double left, double top, double width, double height, double depth);

 private:
  double rectX;
  double rectY;
  double rectWidth;
  double rectHeight;
};

// A rectangle whose corners are quarter circles of `radius`.
class MR_RoundedRectangle : public MR_Rectangle {
 public:
  MR_RoundedRectangle(double left, double top, double width, double height, double radius, double depth = 0.0);

  // Inside the bounding rectangle and outside the four corner cut-outs.
  bool contains(double px, double py) override;
  // The bounding rectangles overlap and the rectangle reaches the core, one of
  // the two bands or a corner circle. The core and the corner circles use the
  // corner centres truncated to whole units, as the drawing does.
  bool intersects(double rx, double ry, double rw, double rh) override;
  // isInside: that of the bounding rectangle.
  std::unique_ptr<MouseRegion> clone() const override;

  double getRadius() const { return radius; }

 private:
  double radius;
};

class MR_Circle : public MouseRegion {
 public:
  MR_Circle(double centreX, double centreY, double radius, double depth = 0.0);

  bool intersects(double rx, double ry, double rw, double rh) override;
  bool contains(double px, double py) override;
  // The square of side 2 × radius around the centre lies inside.
  bool isInside(double rx, double ry, double rw, double rh) override;
  std::unique_ptr<MouseRegion> clone() const override;

  // The circle test shared with the rounded rectangle's corners: the centre lies
  // in the rectangle, or the nearest point of the rectangle is within `r`.
  static bool circleMeetsRectangle(double cx, double cy, double r, double rx, double ry, double rw, double rh);

 private:
  double cx;
  double cy;
  double r;
};

class MR_Triangle : public MouseRegion {
 public:
  MR_Triangle(RegionPoint a, RegionPoint b, RegionPoint c, double depth = 0.0);

  // Strictly inside: a point on an edge, or any point of a degenerate triangle, is outside.
  bool contains(double px, double py) override;
  // A corner of the rectangle lies in the triangle or a vertex in the rectangle;
  // edges that cross without either do not count.
  bool intersects(double rx, double ry, double rw, double rh) override;
  bool isInside(double rx, double ry, double rw, double rh) override;
  std::unique_ptr<MouseRegion> clone() const override;

 private:
  RegionPoint a;
  RegionPoint b;
  RegionPoint c;
};

// A segment that accepts points within `tolerance` of it, measured in whole
// units: the length, the foot of the perpendicular and the point are rounded up
// before the distance is taken, so a hit does not flicker between neighbouring
// pixels. Final: a relationship region keeps its segments by value and
// empties them on every paint, which then costs no call per segment.
class MR_Line final : public MouseRegion {
 public:
  MR_Line(RegionPoint first, RegionPoint second, double tolerance = 2.0, double depth = 0.0);

  // Between the end points (a degenerate segment accepts nothing) and within the tolerance.
  bool contains(double px, double py) override;
  // The segment crosses one of the rectangle's sides; parallel or collinear
  // sides never cross, and a segment wholly inside crosses none.
  bool intersects(double rx, double ry, double rw, double rh) override;
  // Both end points lie in the rectangle.
  bool isInside(double rx, double ry, double rw, double rh) override;
  std::unique_ptr<MouseRegion> clone() const override;

  RegionPoint getFirst() const { return p1; }
  RegionPoint getSecond() const { return p2; }

 private:
  RegionPoint p1;
  RegionPoint p2;
  double tolerance;
};

}  // namespace visualization
