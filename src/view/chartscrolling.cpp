/*
 * Computes zoom steps and scroll targets as plain arithmetic on scroll units. For a target, both
 * axes are first reduced to margins; a position inside both leaves the view alone, otherwise each
 * axis gets its own new first unit.
 */
#include "view/chartscrolling.h"

#include <algorithm>
#include <cmath>

namespace orvanto {

namespace {

constexpr double kZoomStep = 0.1;

struct AxisMargins {
  int first;
  int last;
  int span;
  int margin;
};

AxisMargins marginsOf(ScrollSpan visible) {
  const int last = visible.first + visible.count - 1;
  const int span = last - visible.first;
  // Adding 0.5 before the cast rounds to nearest: 20 visible rows from 0 give last 19, span 19 and
  // margin 3, so rows 4 to 15 count as inside.
  return {visible.first, last, span, static_cast<int>(span * 0.15 + 0.5)};
}

bool isInside(int position, const AxisMargins& axis) {
  return axis.first + axis.margin < position && position < axis.last - axis.margin;
}

int uncentredFirst(int position, const AxisMargins& axis) {
  if (position < axis.first + axis.margin) return position - axis.margin;
  // Row 30 with those margins gives 30 - 19 + 3 = 14.
  if (position > axis.last - axis.margin) return position - axis.span + axis.margin;
  return axis.first;
}

}  // namespace

double zoomStepped(double zoom, double unit, int direction) {
  const double stepped = zoom + direction * kZoomStep;
  // The negated comparison also catches NaN.
  if (!(unit > 0.0) || !std::isfinite(unit)) return stepped;
  return std::round(stepped * unit) / unit;
}

ChartScrollTarget scrollTargetFor(ScrollCell position, ScrollSpan rows, ScrollSpan columns, bool centre) {
  const AxisMargins rowAxis = marginsOf(rows);
  const AxisMargins columnAxis = marginsOf(columns);
  ChartScrollTarget target;
  if (!centre && isInside(position.row, rowAxis) && isInside(position.column, columnAxis)) {
    target.row = rows.first;
    target.column = columns.first;
    return target;
  }
  target.moves = true;
  if (centre) {
    target.row = position.row - rowAxis.span / 2;
    target.column = position.column - columnAxis.span / 2;
  } else {
    target.row = uncentredFirst(position.row, rowAxis);
    target.column = uncentredFirst(position.column, columnAxis);
  }
  target.row = std::max(target.row, 0);
  target.column = std::max(target.column, 0);
  return target;
}

}  // namespace orvanto
