/*
 * Shades the units of the painted range in which no used calendar works, by turning the painted
 * edges into unit numbers from the anchor and testing the units one by one.
 */
#include "nonworkshading.h"

#include "activitymanager.h"
#include "datelines.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"

#include <algorithm>
#include <exception>

namespace visualization {
namespace {

// A unit no wider than this would be all border.
constexpr double kNarrowestShadedUnit = 5.0;

}  // namespace

bool drawNonWorkShading(ScheduleVisualizer& visualizer, const RenderContext& context) {
  const double scale = visualizer.getDevUnitsPerBaseUnit();
  if (scale <= kNarrowestShadedUnit) return false;
  const ChartInputs inputs = chartInputs(visualizer);
  if (!inputs.layout || !inputs.schedule) return false;

  const double left = std::max(context.paintedX, 0.0);
  const double right = context.paintedX + context.paintedWidth;
  if (visualizer.getDateForDevUnits(right).is_special()) return false;
  // Both ends are included, so a unit cut by either painted edge is tested too.
  const std::int32_t first = visualizer.getBaseUnitsForDevUnits(left);
  const std::int32_t last = visualizer.getBaseUnitsForDevUnits(right);
  if (first > last) return false;

  const schedule::Sightlines& lines = inputs.layout->getSightlines();
  const schedule::LineStyle border(lines.nonWorkBorder, 1.0, schedule::LineStyle::Solid);
  const schedule::FillStyle background(lines.nonWorkBackground, schedule::FillStyle::Solid);
  const schedule::BaseUnit unit = inputs.project->getBaseUnit();
  const schedule::Instant& anchor = visualizer.getAnchor();
  // Puts the horizontal borders one device unit outside the visible area, leaving only the
  // vertical ones in it: visibleY 100 and height 400 give 99 to 501.
  const double top = context.visibleY - 1.0;
  const double height = context.visibleHeight + 2.0;
  // Date arithmetic may throw partway through the range; rectangles queued before that stay queued
  // and the result is still true.
  try {
    for (std::int32_t n = first; n <= last; ++n) {
      const schedule::Instant start = anchor + schedule::BaseSpan(n, unit);
      const schedule::Period period(start, start + schedule::BaseSpan(1, unit));
      // A true answer means the unit is worked somewhere and stays unshaded.
      if (!inputs.schedule->checkUsedCalendars(period, unit)) continue;
      visualizer.queue<RO_Rectangle>(context.cairo, visualizer.getDevUnitsForDate(start), top, scale, height,
                                     kNonWorkShadingLayer, border, background);
    }
  } catch (const std::exception&) {
    // Past the calendar's last year there is nothing left to shade.
  }
  return true;
}

}  // namespace visualization
