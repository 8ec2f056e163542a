#pragma once
// The view's zoom steps and the scroll position that brings an activity into
// sight, without a window, so that the arithmetic can be checked on its own.
//
//   layout.setZoom(zoomStepped(layout.getZoom(), 18.0, +1));   // 1.0 → 20/18
//   const ChartScrollTarget target = scrollTargetFor({30, 5}, {0, 20}, {0, 40}, false);
//   if (target.moves) { ... scroll to target.row, target.column ... }

namespace orvanto {

// One zoom step (+1 in, -1 out) from `zoom`, adjusted so that `unit` device
// units (a row, a network line) stay whole: round((zoom ± 0.1) × unit) / unit,
// halves away from zero. A unit that is not positive (or not finite) gives
// a plain step of 0.1. The caller's layout applies its limits.
double zoomStepped(double zoom, double unit, int direction);

// The visible part of one axis, in scroll units.
struct ScrollSpan {
  int first = 0;
  int count = 0;
};

struct ScrollCell {
  int row = 0;
  int column = 0;
};

struct ChartScrollTarget {
  // False when the position already lies inside the margins: nothing moves.
  bool moves = false;
  int row = 0;
  int column = 0;
};

// Where the chart scrolls to show the scroll position (row, column): centred
// when asked, else each axis only as far as keeps the position 15 % of the
// visible span inside the edge. Negative results become 0.
ChartScrollTarget scrollTargetFor(ScrollCell position, ScrollSpan rows, ScrollSpan columns, bool centre);

}  // namespace orvanto
