#pragma once
// The arithmetic of the gestures that move the time axis, without a window:
// panning with the middle button, stretching the timescale and dragging the
// proposed data date.
//
//   const int columns = panSteps(lastX, event.GetX(), columnWidth);   // 31 px left, 15 px columns: 2
//   chart->ScrollToColumn(pannedFirst(first, columns));
//   visualizer.setDevUnitsPerBaseUnit(stretchedScale(6.0, 100.0, 200.0));   // 12

#include "timebase.h"

namespace orvanto {

// Whole scroll units a pointer moved from `last` to `now` pans by: the
// rounded pixel distance last - now divided by `unit` pixels, toward zero,
// so that the content follows the pointer. A unit below one pixel pans
// nothing.
int panSteps(double last, double now, int unit);
// The first visible unit after panning `steps` from `first`: never before 0.
int pannedFirst(int first, int steps);
// The device units per base unit of a stretch from `pressX` to `x`: the
// scale at the press times x / pressX, or times x alone when the press lies
// within 0.1 of the axis origin.
double stretchedScale(double scaleAtPress, double pressX, double x);
// The proposed data date for a pointer over `pointerDate`: the start of the
// next base unit of the project, in calendar time. A special date gives
// itself.
schedule::Instant proposedDataDateFor(const schedule::Instant& pointerDate, schedule::BaseUnit unit);

}  // namespace orvanto
