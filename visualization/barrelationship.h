#pragma once
// One relationship line of the bar chart: an orthogonal line from the
// predecessor's end to the successor's, in the key storepoint's band of both
// rows, with an arrowhead on the successor bar's edge and a clickable region
// along its segments.
//
//   drawBarRelationship(visualizer, context, line, layout.getKeyComparison(), k, n, regions);
//
// The line runs two segments (across, then down or up into the successor) when
// the successor's end lies on the far side of the predecessor's end, else three
// around the predecessor row's top or bottom edge. Driving lines are solid at
// layer 341; the others dotted, at 340 (retained logic, violet), 343 (ignored
// by retained logic, pale) or 342 (grey). A segment is queued only as far as
// it can show in the painted area, and the arrowhead only when it can show;
// the region keeps the whole segments.

#include "layout/storepointcomparison.h"
#include "rendercontext.h"

#include <cstddef>

namespace schedule {
class OrganizedBarRelationship;
}

namespace visualization {

class MouseRegionList;
class ScheduleVisualizer;

// False, queuing nothing, when either end date is unset or the line lies
// wholly left or right of the painted area; true otherwise. `band` is the key
// comparison's place (from 1) among the `bands` comparisons.
bool drawBarRelationship(ScheduleVisualizer& visualizer, const RenderContext& context,
                         const schedule::OrganizedBarRelationship& line,
                         const schedule::StorepointComparison& keyComparison, std::size_t band, std::size_t bands,
                         MouseRegionList& regions);

}  // namespace visualization
