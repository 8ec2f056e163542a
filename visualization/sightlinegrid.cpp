#include "sightlinegrid.h"

#include "activitymanager.h"
#include "datelines.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"

#include <glog/logging.h>

#include <cmath>
#include <exception>
#include <optional>

namespace visualization {
namespace {

using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::Instant;

struct GridSet {
  int lineStyle;
  std::int32_t spread;
  const schedule::rgb_t& colour;
  bool major;
};

// The grid points up to the painted right edge, from the first one the walk
// back from the anchor and one step forward finds. A left edge far right of
// the anchor is reached in one jump, not step by step, so the cost follows the
// lines drawn, not the scroll position.
bool drawGrid(ScheduleVisualizer& visualizer, const RenderContext& context, const GridSet& set, BaseUnit unit,
              Instant t) {
  const Instant left = visualizer.getDateForDevUnits(std::max(context.paintedX, 0.0));
  const Instant right = visualizer.getDateForDevUnits(context.paintedX + context.paintedWidth);
  if (left.is_special() || right.is_special() || t.is_special()) return false;

  const BaseSpan step(set.spread, unit);
  const schedule::LineStyle style(set.colour, 1.0, set.lineStyle);
  const int layer = set.major ? kMajorSightlineLayer : kMinorSightlineLayer;
  const double top = context.visibleY;
  const double bottom = context.visibleY + context.visibleHeight;
  try {
    if (left < t) {
      while (left < t) t -= step;
      t += step;
    } else {
      // Right of the anchor the walk would draw every point from the anchor
      // on; those left of the edge are off the painted range, so jump to the
      // last point at or before the edge instead of stepping there.
      const Instant anchor = t;
      const std::int64_t steps = schedule::unitsBetween(anchor, left, unit) / set.spread;
      t = schedule::addUnits(anchor, steps * set.spread, unit);
      while (t > left) t -= step;
      while (t + step <= left) t += step;
      if (t < left || t == anchor) t += step;
    }
    for (; t <= right; t += step) {
      const double x = std::trunc(visualizer.getDevUnitsForDate(t));
      visualizer.queue<RO_Line>(context.cairo, x, top, x, bottom, layer, style);
    }
  } catch (const std::exception&) {
    // The calendar's last year ends the grid.
  }
  return true;
}

std::optional<Instant> projectStart(const ScheduleVisualizer& visualizer) {
  const ChartInputs inputs = chartInputs(visualizer);
  if (!inputs.schedule || inputs.schedule->getProjectStart().is_special()) return std::nullopt;
  return inputs.schedule->getProjectStart();
}

}  // namespace

bool drawSightlines(ScheduleVisualizer& visualizer, const RenderContext& context) {
  const ChartInputs inputs = chartInputs(visualizer);
  if (!inputs.layout) return false;
  const schedule::Sightlines lines = inputs.layout->getSightlines();
  if (lines.majorShown)
    drawSightlineSet(visualizer, context, lines.majorLineType, lines.majorSpread, lines.majorUnit, lines.majorColor,
                     true);
  if (lines.minorShown)
    drawSightlineSet(visualizer, context, lines.minorLineType, lines.minorSpread, lines.minorUnit, lines.minorColor,
                     false);
  return true;
}

bool drawSightlineSet(ScheduleVisualizer& visualizer, const RenderContext& context, std::string_view lineType,
                      std::int32_t spread, BaseUnit unit, const schedule::rgb_t& colour, bool major) {
  const std::optional<int> code = lineTypeCode(lineType);
  if (!code) {
    LOG(ERROR) << "Unknown line type for sightlines";
    return false;
  }
  // Stepping by nothing, or backwards, would never reach the right edge.
  if (spread < 1) {
    LOG(ERROR) << "Invalid spread for sightlines";
    return false;
  }
  switch (unit) {
    case BaseUnit::Years:
      return drawYearSightlines(visualizer, context, *code, spread, colour, major);
    case BaseUnit::Months:
      return drawMonthSightlines(visualizer, context, *code, spread, colour, major);
    case BaseUnit::Weeks:
      return drawWeekSightlines(visualizer, context, *code, spread, colour, major);
    case BaseUnit::Days:
      return drawDaySightlines(visualizer, context, *code, spread, colour, major);
    default:
      LOG(ERROR) << "Unknown units for sightlines";
      return false;
  }
}

bool drawYearSightlines(ScheduleVisualizer& visualizer, const RenderContext& context, int lineStyle,
                        std::int32_t spread, const schedule::rgb_t& colour, bool major) {
  const std::optional<Instant> start = projectStart(visualizer);
  if (!start) return false;
  const Instant anchor(boost::gregorian::date(start->date().year(), 1, 1));
  return drawGrid(visualizer, context, GridSet{lineStyle, spread, colour, major}, BaseUnit::Years, anchor);
}

bool drawMonthSightlines(ScheduleVisualizer& visualizer, const RenderContext& context, int lineStyle,
                         std::int32_t spread, const schedule::rgb_t& colour, bool major) {
  const std::optional<Instant> start = projectStart(visualizer);
  if (!start) return false;
  const Instant anchor(boost::gregorian::date(start->date().year(), start->date().month(), 1));
  return drawGrid(visualizer, context, GridSet{lineStyle, spread, colour, major}, BaseUnit::Months, anchor);
}

bool drawWeekSightlines(ScheduleVisualizer& visualizer, const RenderContext& context, int lineStyle,
                        std::int32_t spread, const schedule::rgb_t& colour, bool major) {
  const std::optional<Instant> start = projectStart(visualizer);
  if (!start) return false;
  const boost::gregorian::date day = start->date();
  // day_of_week counts from Sunday; Monday starts the week.
  const int sinceMonday = (day.day_of_week().as_number() + 6) % 7;
  const Instant anchor(day - boost::gregorian::days(sinceMonday));
  return drawGrid(visualizer, context, GridSet{lineStyle, spread, colour, major}, BaseUnit::Weeks, anchor);
}

bool drawDaySightlines(ScheduleVisualizer& visualizer, const RenderContext& context, int lineStyle, std::int32_t spread,
                       const schedule::rgb_t& colour, bool major) {
  const std::optional<Instant> start = projectStart(visualizer);
  if (!start) return false;
  return drawGrid(visualizer, context, GridSet{lineStyle, spread, colour, major}, BaseUnit::Days,
                  Instant(start->date()));
}

}  // namespace visualization
