#include "barrelationship.h"

#include "activity.h"
#include "activitymanager.h"
#include "calendar.h"
#include "layout/hsl.h"
#include "layout/layout.h"
#include "mouseregionlist.h"
#include "mouseregionsactivity.h"
#include "mouseregionshapes.h"
#include "organization/organizedbarrelationship.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"
#include "storepoint.h"
#include "visualizerview.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace visualization {

namespace {

using schedule::Activity;
using schedule::Instant;
using schedule::LineStyle;
using schedule::OrganizedBarRelationship;
using schedule::Relationship;
using schedule::rgb_t;

constexpr rgb_t ordinaryColour(0.706, 0.706, 0.706, 1.0);
constexpr rgb_t retainedLogicColour(0.659, 0.223, 1.0, 1.0);
constexpr rgb_t ignoredColour(0.902, 0.902, 0.902, 1.0);
constexpr double lineWidth = 2.0;
constexpr double segmentTolerance = 2.0;

constexpr int drivingLayer = 341;
constexpr int retainedLogicLayer = 340;
constexpr int ignoredLayer = 343;
constexpr int ordinaryLayer = 342;

// Where the line enters the successor. A driving link into work in progress
// ends where the remaining work starts, which is where the successor's bar
// continues.
Instant successorPoint(schedule::ProjectManager& project, const schedule::StorepointComparison& key,
                       const OrganizedBarRelationship& line, const Activity& successor) {
  if (!line.toStart) return successor.getCurrentFinish();
  if (successor.isStarted() && !successor.isFinished() && line.driving && !line.ignoredByRetainedLogic) {
    schedule::Storepoint* storepoint = project.getStorepoint(key.uuid);
    const std::shared_ptr<schedule::Calendar> calendar =
        storepoint && storepoint->activityManager ? storepoint->activityManager->getCalendar(&successor) : nullptr;
    if (calendar)
      return calendar->addWorkingTime(successor.getCurrentFinish(),
                                      schedule::negated(successor.getRemainingDuration()));
  }
  return successor.getCurrentStart();
}

rgb_t lineColour(const schedule::Layout& layout, const OrganizedBarRelationship& line, const Activity& predecessor,
                 const Activity& successor) {
  if (line.retainedLogic) return retainedLogicColour;
  if (line.ignoredByRetainedLogic) return ignoredColour;
  if (line.driving && layout.getCriticalRelationships() && layout.isCritical(&predecessor) &&
      layout.isCritical(&successor))
    return layout.getCriticalColor();
  return ordinaryColour;
}

int lineLayer(const OrganizedBarRelationship& line) {
  if (line.driving) return drivingLayer;
  if (line.retainedLogic) return retainedLogicLayer;
  if (line.ignoredByRetainedLogic) return ignoredLayer;
  return ordinaryLayer;
}

// The arrowhead's outline: the line's colour darker in lightness, never below
// black.
rgb_t outlineColour(const rgb_t& colour) {
  schedule::hsl_t hsl = schedule::toHsl(colour);
  hsl.lightness = std::max(0.0, hsl.lightness - 0.31);
  return schedule::toRgb(hsl);
}

// The height of the successor's marker on the line's side; the bar's when
// there is none.
int arrowTargetHeight(const OrganizedBarRelationship& line) {
  if (!line.successorDrawingInfo) return 0;
  const schedule::BarDrawingInfo& style = *line.successorDrawingInfo;
  const schedule::EndpointInfo& end = line.toStart ? style.getLeftEndpoint() : style.getRightEndpoint();
  if (end.getType() != schedule::EndpointInfo::None) return static_cast<int>(end.getHeight());
  return style.getBarInfo().getHeight();
}

bool isDirect(const OrganizedBarRelationship& line, double xp, double xs) {
  const std::int32_t type = line.relationship.getType();
  const bool fromFinish = type == Relationship::FS || type == Relationship::FF;
  const bool fromStart = type == Relationship::SS || type == Relationship::SF;
  return (xs >= xp && fromFinish) || (xp > xs && fromStart);
}

}  // namespace

bool drawBarRelationship(ScheduleVisualizer& visualizer, const RenderContext& context,
                         const OrganizedBarRelationship& line, const schedule::StorepointComparison& keyComparison,
                         std::size_t band, std::size_t bands, MouseRegionList& regions) {
  VisualizerView* view = visualizer.getView();
  schedule::ProjectManager* project = view ? view->getVisualizedProject() : nullptr;
  const schedule::Layout* layout = project ? project->getActiveLayout() : nullptr;
  const Activity* predecessor = line.relationship.getPredecessor();
  const Activity* successor = line.relationship.getSuccessor();
  if (!layout || !predecessor || !successor || bands == 0 || band == 0) return false;

  const Instant from = line.fromStart ? predecessor->getCurrentStart() : predecessor->getCurrentFinish();
  const Instant to = successorPoint(*project, keyComparison, line, *successor);
  // The rows draw no bar for an unset date, so no line may lead there.
  if (from.is_special() || to.is_special()) return false;
  const double xp = visualizer.getDevUnitsForDate(from);
  const double xs = visualizer.getDevUnitsForDate(to);
  const double left = context.paintedX;
  const double right = context.paintedX + context.paintedWidth;
  const double top = context.paintedY;
  const double bottom = context.paintedY + context.paintedHeight;
  if (std::max(xp, xs) < left || std::min(xp, xs) > right) return false;

  const auto bandHeight = static_cast<std::int64_t>(std::trunc(line.predecessorHeight / static_cast<double>(bands)));
  const double offset = static_cast<double>(static_cast<std::int64_t>(band - 1) * bandHeight);
  const double half = static_cast<double>(bandHeight / 2);
  const double predecessorTop = line.predecessorTop;
  const double successorTop = line.successorTop;
  const double predecessorMiddle = predecessorTop + half + offset;
  const double successorMiddle = successorTop + half + offset;

  const rgb_t colour = lineColour(*layout, line, *predecessor, *successor);
  const LineStyle style(colour, lineWidth, line.driving ? LineStyle::Solid : LineStyle::Dot);
  const int layer = lineLayer(line);

  std::vector<MR_Line> segments;
  const auto segment = [&](double x1, double y1, double x2, double y2) {
    visualizer.queue<RO_Line>(context.cairo, x1, y1, x2, y2, layer, style);
    segments.emplace_back(RegionPoint{x1, y1}, RegionPoint{x2, y2}, segmentTolerance, static_cast<double>(layer));
  };
  if (isDirect(line, xp, xs)) {
    if (predecessorTop <= bottom && predecessorTop + static_cast<double>(bandHeight) >= top)
      segment(xp, predecessorMiddle, xs, predecessorMiddle);
    if (xs - 2.0 <= right && xs + 4.0 >= left && std::min(predecessorTop, successorTop) <= bottom &&
        std::max(predecessorTop, successorTop) >= top)
      segment(xs, predecessorMiddle, xs, successorMiddle);
  } else {
    const double edge = successorTop > predecessorTop
                            ? predecessorTop + static_cast<double>(bandHeight * static_cast<std::int64_t>(bands))
                            : predecessorTop;
    segment(xp, predecessorMiddle, xp, edge);
    segment(xp, edge, xs, edge);
    segment(xs, edge, xs, successorMiddle);
  }
  if (!segments.empty()) {
    regions.add(std::make_unique<MR_Relationship>(predecessor, successor, line.relationship.getType(),
                                                  line.retainedLogic, line.ignoredByRetainedLogic, std::move(segments),
                                                  static_cast<double>(layer)));
  }

  const int arrowHalf = arrowTargetHeight(line) / 2;
  double apex = 0.0;
  double base = 0.0;
  if (predecessorTop > successorTop) {
    // The successor lies above: the arrow points up into its lower edge.
    apex = successorMiddle + arrowHalf - 1.0;
    base = successorMiddle + arrowHalf + 4.0;
  } else {
    apex = successorMiddle - arrowHalf;
    base = apex - 5.0;
  }
  visualizer.queue<RO_Triangle>(context.cairo, xs, apex, xs - 3.0, base, xs + 3.0, base, layer,
                                LineStyle(outlineColour(colour), 1.0, LineStyle::Solid),
                                schedule::FillStyle(colour, schedule::FillStyle::Solid));
  return true;
}

}  // namespace visualization
