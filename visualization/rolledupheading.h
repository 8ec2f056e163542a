#pragma once
// The summary row of a rolled-up activity-code heading: per compared
// storepoint, in that storepoint's band of the row, one bar per stretch that
// any Task or Hammock of the group covers, the critical and completed work as
// thinner bars over it, and a marker for every milestone and flag.
//
//   drawRolledUpHeading(visualizer, context, heading);   // from the rows pass
//
// Only the painted dates count: activities wholly outside them are left out.
// The summaries are kept between paints (ChartPassCaches) until the next
// organize or clearCaches.

#include "layout/bardrawinginfo.h"
#include "rendercontext.h"
#include "workmask.h"

#include <memory>

namespace schedule {
class Layout;
class OrganizedActivityCodeValue;
}  // namespace schedule

namespace visualization {

class ScheduleVisualizer;

// False, queuing nothing, when the heading is not rolled up, lists no
// activity, the painted range has no date (the right edge left of the chart
// start) or the view has no project; false also when a bar style is missing
// ("Unable to find needed bars"), keeping what earlier storepoints queued.
bool drawRolledUpHeading(ScheduleVisualizer& visualizer, const RenderContext& context,
                         const schedule::OrganizedActivityCodeValue& heading);

// New styles: the bar body in the critical colour under "critical_tasks"; the
// end markers' bodies under "critical_milestones"; a flag's markers always.
// Transparent fills are kept.
std::shared_ptr<schedule::BarDrawingInfo> getCriticalBar(const schedule::Layout& layout,
                                                         const schedule::BarDrawingInfo& style);
std::shared_ptr<schedule::BarDrawingInfo> getCriticalMilestone(const schedule::Layout& layout,
                                                               const schedule::BarDrawingInfo& style);
std::shared_ptr<schedule::BarDrawingInfo> getCriticalFlag(const schedule::Layout& layout,
                                                          const schedule::BarDrawingInfo& style);

// One bar of height h at layer 150 per run of working units of the mask, in
// band k (from 1) of the heading's summary row.
void drawMaskBars(ScheduleVisualizer& visualizer, const RenderContext& context, const schedule::WorkMask& mask,
                  const schedule::BarDrawingInfo& style, int height,
                  const schedule::OrganizedActivityCodeValue& heading, std::size_t band);
// One end marker at layer 120 per working unit of the mask, at the unit's start.
void drawMaskEndpoints(ScheduleVisualizer& visualizer, const RenderContext& context, const schedule::WorkMask& mask,
                       const schedule::EndpointInfo& endpoint, const schedule::OrganizedActivityCodeValue& heading,
                       std::size_t band);

}  // namespace visualization
