#pragma once
// The chart-wide shading of non-working time: one rectangle per base unit of
// the painted range that no calendar in use works.
//
//   drawNonWorkShading(visualizer, context);   // before the rows are flushed
//
// A unit is shaded when the default calendar and every calendar an activity
// uses call it non-work, whatever the layout's non-work visibility (that
// setting is for the bars). Units 5 device units wide or narrower are not
// shaded. The range starts at the painted left edge, or at the chart start
// when that lies left of it; a right edge past the last date the axis can
// name draws nothing.

#include "rendercontext.h"

namespace visualization {

class ScheduleVisualizer;

inline constexpr int kNonWorkShadingLayer = 562;

// True when it queued the range's shading (possibly none), false when the
// scale, the project or the range refused it.
bool drawNonWorkShading(ScheduleVisualizer& visualizer, const RenderContext& context);

}  // namespace visualization
