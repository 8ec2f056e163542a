#pragma once
// The gutter beside the network chart that numbers the network lines, level
// with the chart's rows:
//
//   drawNetworkLineNumbers(visualizer, context, headerOffset, false);   // then flush onto the gutter
//
// `headerOffset` is how far the chart's first line stands below the gutter's
// top, in chart units: the timescale header's height beside a network view, 0
// on a printed page. The gutter window works it out; this pass only draws.
// Lines up to the organization's highest one are numbered in a darker grey than
// the empty lines below them, so that the gutter runs on to the bottom of the
// visible area; line 0 has a separator but no number.

#include "rendercontext.h"

namespace visualization {

class ScheduleVisualizer;

// Nothing without a project or an active layout. Without a network
// organization every line is an empty one.
void drawNetworkLineNumbers(ScheduleVisualizer& visualizer, const RenderContext& context, double headerOffset,
                            bool leftAligned);

}  // namespace visualization
