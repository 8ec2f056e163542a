/*
 * Decides by plain arithmetic whether a shape meets a point or a rectangle. The helpers work on
 * bare numbers: range comparisons for upright rectangles, and signed cross products for slanted
 * edges, which the triangle and the line build on. The rounded rectangle asks its bounding
 * rectangle first and then refines the answer near the corners. No test changes the shape it runs
 * on, so the order of calls is free.
 */
#include "mouseregionshapes.h"

#include <cmath>

namespace visualization {

namespace {

// Expects sizes of zero or more: with a negative width or height the range is empty and no point
// is accepted.
bool rectangleContains(double x, double y, double w, double h, double px, double py) {
  return x <= px && px <= x + w && y <= py && py <= y + h;
}

// Touching counts: spans 0 to 10 and 10 to 20 overlap.
bool rectanglesOverlap(double x, double y, double w, double h, double rx, double ry, double rw, double rh) {
  return x <= rx + rw && rx <= x + w && y <= ry + rh && ry <= y + h;
}

bool rectangleInside(double x, double y, double w, double h, double rx, double ry, double rw, double rh) {
  return rx <= x && ry <= y && rx + rw >= x + w && ry + rh >= y + h;
}

// The sign tells on which side of the line through the first two points p lies; 0 means on it.
// From (0, 0) to (10, 0), p at (5, 3) gives 30 and at (5, -3) gives -30.
double cross(RegionPoint origin, RegionPoint to, RegionPoint p) {
  return (to.x - origin.x) * (p.y - origin.y) - (to.y - origin.y) * (p.x - origin.x);
}

// Zero belongs to neither side, so in segmentsCross an end point that just touches the other
// segment counts as a crossing.
bool strictlySameSide(double a, double b) { return (a > 0.0 && b > 0.0) || (a < 0.0 && b < 0.0); }

bool segmentsCross(RegionPoint p1, RegionPoint p2, RegionPoint q1, RegionPoint q2) {
  const double directions = (p2.x - p1.x) * (q2.y - q1.y) - (p2.y - p1.y) * (q2.x - q1.x);
  // Zero when the segments are parallel or one has no length. Without this exit, collinear
  // segments lying apart would pass both side tests with cross products of zero.
  if (directions == 0.0) return false;
  if (strictlySameSide(cross(q1, q2, p1), cross(q1, q2, p2))) return false;
  return !strictlySameSide(cross(p1, p2, q1), cross(p1, p2, q2));
}

}  // namespace

// ---- MR_Rectangle ----

MR_Rectangle::MR_Rectangle(double left, double top, double w, double h, double depth)
    : MR_Rectangle(MR_RECTANGLE, left, top, w, h, depth) {}

MR_Rectangle::MR_Rectangle(MouseRegionType type, double left, double top, double w, double h, double depth)
    : MouseRegion(type, depth), rectX(left), rectY(top), rectWidth(w), rectHeight(h) {}

bool MR_Rectangle::intersects(double rx, double ry, double rw, double rh) {
  return rectanglesOverlap(rectX, rectY, rectWidth, rectHeight, rx, ry, rw, rh);
}

bool MR_Rectangle::contains(double px, double py) {
  return rectangleContains(rectX, rectY, rectWidth, rectHeight, px, py);
}

bool MR_Rectangle::isInside(double rx, double ry, double rw, double rh) {
  return rectangleInside(rectX, rectY, rectWidth, rectHeight, rx, ry, rw, rh);
}

// A subclass with its own type needs its own clone, as MR_RoundedRectangle has: this one would
// copy the rectangle fields alone.
std::unique_ptr<MouseRegion> MR_Rectangle::clone() const {
  checkCloneType(m_type, MR_RECTANGLE, "MR_Rectangle::clone", "m_type == MR_RECTANGLE", kWrongCloneMessage);
  return std::make_unique<MR_Rectangle>(*this);
}

// ---- MR_RoundedRectangle ----

MR_RoundedRectangle::MR_RoundedRectangle(double left, double top, double w, double h, double cornerRadius, double depth)
    : MR_Rectangle(MR_ROUNDEDRECTANGLE, left, top, w, h, depth), radius(cornerRadius) {}

bool MR_RoundedRectangle::contains(double px, double py) {
  if (!MR_Rectangle::contains(px, py)) return false;
  const double r = radius;
  const double left = getX(), top = getY(), right = getX() + getWidth(), bottom = getY() + getHeight();
  // The bounding test has passed, so one axis is enough. In a 100 by 40 rectangle at (0, 0) with
  // radius 10, (50, 1) passes here and (1, 20) on the next line. (4, 4) needs the corner test: 8.5
  // from (10, 10), accepted. (1, 1) is 12.7 away, refused.
  if (left + r <= px && px <= right - r) return true;
  if (top + r <= py && py <= bottom - r) return true;
  const RegionPoint centres[] = {
      {left + r, top + r}, {right - r, top + r}, {left + r, bottom - r}, {right - r, bottom - r}};
  for (const RegionPoint& c : centres)
    if (std::hypot(px - c.x, py - c.y) <= r) return true;
  return false;
}

bool MR_RoundedRectangle::intersects(double rx, double ry, double rw, double rh) {
  if (!MR_Rectangle::intersects(rx, ry, rw, rh)) return false;
  const double r = radius;
  const double left = getX(), top = getY(), right = getX() + getWidth(), bottom = getY() + getHeight();
  // trunc drops the fraction toward zero, so a centre at 10.5 becomes 10. The two bands below keep
  // the exact values.
  const double coreLeft = std::trunc(left + r), coreTop = std::trunc(top + r);
  const double coreRight = std::trunc(right - r), coreBottom = std::trunc(bottom - r);
  if (rectanglesOverlap(coreLeft, coreTop, coreRight - coreLeft, coreBottom - coreTop, rx, ry, rw, rh)) return true;
  if (rectanglesOverlap(left + r, top, (right - r) - (left + r), getHeight(), rx, ry, rw, rh)) return true;
  if (rectanglesOverlap(left, top + r, getWidth(), (bottom - r) - (top + r), rx, ry, rw, rh)) return true;
  const RegionPoint centres[] = {
      {coreLeft, coreTop}, {coreRight, coreTop}, {coreLeft, coreBottom}, {coreRight, coreBottom}};
  for (const RegionPoint& c : centres)
    if (MR_Circle::circleMeetsRectangle(c.x, c.y, r, rx, ry, rw, rh)) return true;
  return false;
}

std::unique_ptr<MouseRegion> MR_RoundedRectangle::clone() const {
  checkCloneType(m_type, MR_ROUNDEDRECTANGLE, "MR_RoundedRectangle::clone", "m_type == MR_ROUNDEDRECTANGLE",
                 kWrongCloneMessage);
  return std::make_unique<MR_RoundedRectangle>(*this);
}

// ---- MR_Circle ----

MR_Circle::MR_Circle(double centreX, double centreY, double radius, double depth)
    : MouseRegion(MR_CIRCLE, depth), cx(centreX), cy(centreY), r(radius) {}

bool MR_Circle::circleMeetsRectangle(double cx, double cy, double r, double rx, double ry, double rw, double rh) {
  if (rectangleContains(rx, ry, rw, rh, cx, cy)) return true;
  const bool withinX = rx <= cx && cx <= rx + rw;
  const bool withinY = ry <= cy && cy <= ry + rh;
  // The centre is outside from here on. When it is level with the rectangle in x, the nearest
  // point lies straight above or below, so the vertical distance decides.
  if (withinX) return std::min(std::abs(cy - ry), std::abs(cy - (ry + rh))) <= r;
  if (withinY) return std::min(std::abs(cx - rx), std::abs(cx - (rx + rw))) <= r;
  // What remains is a centre diagonal to a corner, and that corner is the nearest point. With the
  // corner at (0, 0) and the centre at (-3, -4) the distance is 5: radius 5 meets it, 4.9 does
  // not.
  const double nearestX = cx < rx ? rx : rx + rw;
  const double nearestY = cy < ry ? ry : ry + rh;
  return std::hypot(cx - nearestX, cy - nearestY) <= r;
}

bool MR_Circle::intersects(double rx, double ry, double rw, double rh) {
  return circleMeetsRectangle(cx, cy, r, rx, ry, rw, rh);
}

bool MR_Circle::contains(double px, double py) { return std::hypot(px - cx, py - cy) <= r; }

bool MR_Circle::isInside(double rx, double ry, double rw, double rh) {
  return rectangleInside(cx - r, cy - r, 2.0 * r, 2.0 * r, rx, ry, rw, rh);
}

std::unique_ptr<MouseRegion> MR_Circle::clone() const {
  checkCloneType(m_type, MR_CIRCLE, "MR_Circle::clone", "m_type == MR_CIRCLE", kWrongCloneMessage);
  return std::make_unique<MR_Circle>(*this);
}

// ---- MR_Triangle ----

MR_Triangle::MR_Triangle(RegionPoint first, RegionPoint second, RegionPoint third, double depth)
    : MouseRegion(MR_TRIANGLE, depth), a(first), b(second), c(third) {}

bool MR_Triangle::contains(double px, double py) {
  const RegionPoint p{px, py};
  // An inner point lies on the same side of the three edges; either sign is taken, so the vertices
  // may run in either direction. For (0, 0), (10, 0), (0, 10) the point (2, 2) gives 20, 60 and
  // 20.
  const double ab = cross(a, b, p), bc = cross(b, c, p), ca = cross(c, a, p);
  return (ab > 0.0 && bc > 0.0 && ca > 0.0) || (ab < 0.0 && bc < 0.0 && ca < 0.0);
}

bool MR_Triangle::intersects(double rx, double ry, double rw, double rh) {
  if (contains(rx, ry) || contains(rx + rw, ry) || contains(rx, ry + rh) || contains(rx + rw, ry + rh)) return true;
  for (const RegionPoint& v : {a, b, c})
    if (rectangleContains(rx, ry, rw, rh, v.x, v.y)) return true;
  return false;
}

bool MR_Triangle::isInside(double rx, double ry, double rw, double rh) {
  // A rectangle is convex, so one that holds the three vertices holds the whole triangle.
  for (const RegionPoint& v : {a, b, c})
    if (!rectangleContains(rx, ry, rw, rh, v.x, v.y)) return false;
  return true;
}

std::unique_ptr<MouseRegion> MR_Triangle::clone() const {
  checkCloneType(m_type, MR_TRIANGLE, "MR_Triangle::clone", "m_type == MR_TRIANGLE",
                 "Attempting to clone using the wrong clone function. Did you forget to write a new version of clone "
                 "in a subclass?");
  return std::make_unique<MR_Triangle>(*this);
}

// ---- MR_Line ----

MR_Line::MR_Line(RegionPoint first, RegionPoint second, double lineTolerance, double depth)
    : MouseRegion(MR_LINE, depth), p1(first), p2(second), tolerance(lineTolerance) {}

bool MR_Line::contains(double px, double py) {
  const double length = std::ceil(std::hypot(p1.x - p2.x, p1.y - p2.y));
  // Also keeps the division below from dividing by zero.
  if (length == 0.0) return false;
  // The position along the line, counted from p2. On (0, 0) to (100, 0) with tolerance 2, the
  // point (50, 2) gives s = 5000 / 10000 = 0.5, foot (50, 0) and distance 2: a hit. (50, 2.1)
  // rounds up to 3 and misses; (103, 0) gives s = -0.03.
  const double s = ((px - p2.x) * (p1.x - p2.x) + (py - p2.y) * (p1.y - p2.y)) / (length * length);
  if (s < 0.0 || s > 1.0) return false;
  const double footX = std::ceil(p2.x + s * (p1.x - p2.x));
  const double footY = std::ceil(p2.y + s * (p1.y - p2.y));
  return std::ceil(std::hypot(std::ceil(px) - footX, std::ceil(py) - footY)) <= tolerance;
}

bool MR_Line::intersects(double rx, double ry, double rw, double rh) {
  const RegionPoint topLeft{rx, ry}, topRight{rx + rw, ry}, bottomLeft{rx, ry + rh}, bottomRight{rx + rw, ry + rh};
  // For a rectangle from (0, 0) to (20, 10), the segment (5, 5) to (30, 5) crosses the right side
  // and counts; (5, 5) to (15, 5) crosses none. The tolerance plays no part here or in isInside.
  return segmentsCross(p1, p2, topLeft, topRight) || segmentsCross(p1, p2, topRight, bottomRight) ||
         segmentsCross(p1, p2, bottomRight, bottomLeft) || segmentsCross(p1, p2, bottomLeft, topLeft);
}

bool MR_Line::isInside(double rx, double ry, double rw, double rh) {
  return rectangleContains(rx, ry, rw, rh, p1.x, p1.y) && rectangleContains(rx, ry, rw, rh, p2.x, p2.y);
}

std::unique_ptr<MouseRegion> MR_Line::clone() const {
  checkCloneType(m_type, MR_LINE, "MR_Line::clone", "m_type == MR_LINE", kWrongCloneMessage);
  return std::make_unique<MR_Line>(*this);
}

}  // namespace visualization
