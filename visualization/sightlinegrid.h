#pragma once
// The major and minor sightlines: vertical grid lines every `spread` years,
// months, weeks or days, counted in calendar time from an anchor at the
// project start (1 January of its year, the first of its month, the Monday on
// or before it, its day).
//
//   drawSightlines(visualizer, context);   // the layout's major set, then its minor set
//
// Lines span the visible area at whole (truncated) positions, over the
// painted range from its left edge, or the chart start when that lies left of
// it; a right edge past the last date the axis can name draws nothing. A set
// with a spread below 1, an unknown line type or a unit other than days to
// years is refused with an ERROR and draws nothing; the other set still draws.

#include "layout/colour.h"
#include "rendercontext.h"
#include "timebase.h"

#include <cstdint>
#include <string_view>

namespace visualization {

class ScheduleVisualizer;

inline constexpr int kMajorSightlineLayer = 510;
inline constexpr int kMinorSightlineLayer = 511;

// Draws the shown sets; true once both are handled.
bool drawSightlines(ScheduleVisualizer& visualizer, const RenderContext& context);

// One set; false when it was refused or had nothing to draw from.
bool drawSightlineSet(ScheduleVisualizer& visualizer, const RenderContext& context, std::string_view lineType,
                      std::int32_t spread, schedule::BaseUnit unit, const schedule::rgb_t& colour, bool major);

// The drawers of one unit, with the line style code already known and the
// spread at least 1.
bool drawYearSightlines(ScheduleVisualizer& visualizer, const RenderContext& context, int lineStyle,
                        std::int32_t spread, const schedule::rgb_t& colour, bool major);
bool drawMonthSightlines(ScheduleVisualizer& visualizer, const RenderContext& context, int lineStyle,
                         std::int32_t spread, const schedule::rgb_t& colour, bool major);
bool drawWeekSightlines(ScheduleVisualizer& visualizer, const RenderContext& context, int lineStyle,
                        std::int32_t spread, const schedule::rgb_t& colour, bool major);
bool drawDaySightlines(ScheduleVisualizer& visualizer, const RenderContext& context, int lineStyle, std::int32_t spread,
                       const schedule::rgb_t& colour, bool major);

}  // namespace visualization
