#pragma once
// One activity row of the bar chart: the bars of the active storepoint and of
// every compared storepoint, the completed part and the working stretches of
// the rest, the end markers, the eight bar texts, the activity's own non-work
// shading and the clickable region with its two drag handles.
//
//   for (const OrganizedBarActivity* row : visibleRows)
//     drawBarActivity(visualizer, context, regions, *row, true);   // the printout passes false
//   visualizer.renderOperations(cr);
//
// A row is split into one band of equal height per comparison of the active
// layout, in the layout's order; each storepoint's bar sits in its own band.
// Band k (counted from 1) is centred at row top + band height × k − band
// height / 2 in whole units, and a bar of height h tops at that centre − h / 2.
//
// Critical and selected rows are drawn from private variants of the row's bar
// style: nothing drawn here changes the organization. A layout without any
// comparison draws no row and is logged once per paint; an activity whose
// current start or finish is unset draws no bar, end marker or region.

#include "layout/bardrawinginfo.h"
#include "rendercontext.h"

#include <memory>

namespace schedule {
class Activity;
class Layout;
class OrganizedBarActivity;
}  // namespace schedule

namespace visualization {

class MouseRegionList;
class ScheduleVisualizer;

// Draws the row through the visualizer's view: critical variant, selection
// variant (only when highlightSelection), the top and middle-left texts, left
// end markers, bars and region, right end markers, the remaining texts, then
// the per-activity non-work shading. A rolled-up row draws no texts. True when
// every drawing step succeeded; false for a row without an activity, a view
// without a project or layout, and a layout without comparisons.
bool drawBarActivity(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions,
                     const schedule::OrganizedBarActivity& row, bool highlightSelection);

// A new style with the layout's critical colour on the body (Tasks only, under
// "critical_tasks") and on the end markers (under "critical_endpoints"; a
// milestone also needs "critical_milestones"). Transparent fills and texts are
// kept.
std::shared_ptr<schedule::BarDrawingInfo> getCriticalDrawingInfo(const schedule::Layout& layout,
                                                                 const schedule::BarDrawingInfo& style,
                                                                 const schedule::Activity& activity);

// A new style with the body and end-marker fills lightened as the bevel's light
// shade (L + 0.15 × (1 − L³), at most 1) and made opaque, and every text slot
// bold. Transparent fills are kept.
std::shared_ptr<schedule::BarDrawingInfo> getHighlightedDrawingInfo(const schedule::BarDrawingInfo& style);

// The left (right) end markers of every band at layer 120, each centred on the
// bar's start (finish) in its band. The active storepoint's right marker of a
// Start Milestone or Start Flag is raised to layer 118, in front of the left
// one. A marker of type None is still queued, with a box of size 0. Always
// true.
bool drawLeftEndpoints(ScheduleVisualizer& visualizer, const RenderContext& context,
                       const schedule::OrganizedBarActivity& row);
bool drawRightEndpoints(ScheduleVisualizer& visualizer, const RenderContext& context,
                        const schedule::OrganizedBarActivity& row);

// The bars of every band at layer 151: in the active band the completed part
// in the "Completed Activity" style (lightened when selected, never critical)
// and the remaining part split at non-working units, then the row's
// MR_BarchartActivity; in the other bands one bar from start to finish. Without
// "Completed Activity": logs "Could not find bars necessary for rendering" and
// answers false with no further bars and no region.
bool drawActivityBars(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions,
                      const schedule::OrganizedBarActivity& row, bool selected);

}  // namespace visualization
