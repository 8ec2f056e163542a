/*
 * Draws a rolled-up heading as one summary band per storepoint comparison, stacked below the
 * heading's title. For each band the summary of the heading's activities over the painted dates is
 * fetched from the pass caches or built, and its masks, rows of flags per calendar unit, are
 * turned into bars and endpoint markers queued on the visualizer. Critical variants are made as
 * recoloured copies of the layout's styles. Row height, layout and project are reached through the
 * visualizer's view, so without them nothing is drawn.
 */
#include "rolledupheading.h"

#include "chartpasscaches.h"
#include "layout/layout.h"
#include "organization/activitycodebarorganization.h"
#include "organization/organizedactivitycodevalue.h"
#include "projectmanager.h"
#include "rolledupsummary.h"
#include "schedulevisualizer.h"
#include "storepoint.h"
#include "visualizerview.h"

#include <glog/logging.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace visualization {

namespace {

using schedule::BarDrawingInfo;
using schedule::FillStyle;
using schedule::Instant;
using schedule::WorkMask;

constexpr int summaryBarLayer = 150;
constexpr double markerHeight = 10.0;

schedule::ProjectManager* projectOf(const ScheduleVisualizer& visualizer) {
  VisualizerView* view = visualizer.getView();
  return view ? view->getVisualizedProject() : nullptr;
}

// Gives 0 when there is no view, project or active layout.
double rowHeightOf(const ScheduleVisualizer& visualizer) {
  schedule::ProjectManager* project = projectOf(visualizer);
  const schedule::Layout* layout = project ? project->getActiveLayout() : nullptr;
  return layout ? static_cast<double>(layout->getCustomRowSize()) : 0.0;
}

// Band k's top: the title band's end is taken as an unsigned whole number.
double bandTop(const schedule::OrganizedActivityCodeValue& heading, std::size_t band, double rowHeight) {
  // Bands count from 1, as band - 1 is unsigned and would wrap for 0. With a title ending at 120.6
  // and rows of 18, band 1 starts at 120 and band 2 at 138.
  const auto titleEnd = static_cast<std::uint32_t>(
      static_cast<std::int64_t>(std::trunc(static_cast<double>(heading.top) + heading.headingHeight)));
  return static_cast<double>(band - 1) * rowHeight + static_cast<double>(titleEnd);
}

// Works on its own copy of the part and changes nothing but the body's colour. A transparent body
// is returned as it came, so a part without a fill does not gain one.
template <class Part>
Part inColour(Part part, const schedule::rgb_t& colour) {
  FillStyle body = part.getBody();
  if (body.style == FillStyle::Transparent) return part;
  body.color = colour;
  part.setBody(body);
  return part;
}

std::shared_ptr<BarDrawingInfo> withCriticalEndpoints(const schedule::Layout& layout, const BarDrawingInfo& style,
                                                      bool coloured) {
  // The layout's style is copied, never edited, since the normal marks are drawn from it too. The
  // copy is returned even when no colouring is wanted, so callers can use the result without a
  // null check.
  auto critical = std::make_shared<BarDrawingInfo>(style);
  if (!coloured) return critical;
  critical->setLeftEndpoint(inColour(style.getLeftEndpoint(), layout.getCriticalColor()));
  critical->setRightEndpoint(inColour(style.getRightEndpoint(), layout.getCriticalColor()));
  return critical;
}

// The styles of one storepoint's summary; the lookups throw when one is
// missing.
struct SummaryStyles {
  std::shared_ptr<BarDrawingInfo> bar;
  std::shared_ptr<BarDrawingInfo> completed;
  std::shared_ptr<BarDrawingInfo> startMilestone;
  std::shared_ptr<BarDrawingInfo> finishMilestone;
  std::shared_ptr<BarDrawingInfo> startFlag;
  std::shared_ptr<BarDrawingInfo> finishFlag;
};

// The active storepoint takes its styles from the layout's own bars, the others from those of
// their comparison. A missing name throws out of here, and drawRolledUpHeading catches it.
SummaryStyles stylesOf(schedule::Layout& layout, const schedule::StorepointComparison& comparison, bool active) {
  const auto get = [&](const std::string& name) {
    return active ? layout.getBar(name) : layout.getComparisonBar(comparison, name);
  };
  // The compared storepoints have no completed style of their own.
  return SummaryStyles{get("Bar Activity"),    get(active ? "Completed Activity" : "Start Milestone"),
                       get("Start Milestone"), get("Finish Milestone"),
                       get("Start Flag"),      get("Finish Flag")};
}

void drawSummary(ScheduleVisualizer& visualizer, const RenderContext& context, const schedule::Layout& layout,
                 const RolledUpSummary& summary, const SummaryStyles& styles,
                 const schedule::OrganizedActivityCodeValue& heading, std::size_t band) {
  // The three bar passes share one layer, where marks of one operation class draw in queue order.
  // The full-height bars must therefore be queued first, or they would cover the thinner critical
  // and completed bars.
  const auto& masks = summary.masks;
  drawMaskBars(visualizer, context, masks[RolledUpSummary::All], *styles.bar, 10, heading, band);
  drawMaskBars(visualizer, context, masks[RolledUpSummary::Critical], *getCriticalBar(layout, *styles.bar), 4, heading,
               band);
  drawMaskBars(visualizer, context, masks[RolledUpSummary::Completed], *styles.completed, 4, heading, band);
  // These pointers own the critical copies and must outlive the table below, which holds its
  // endpoints by reference.
  const auto criticalStartMilestone = getCriticalMilestone(layout, *styles.startMilestone);
  const auto criticalFinishMilestone = getCriticalMilestone(layout, *styles.finishMilestone);
  const auto criticalStartFlag = getCriticalFlag(layout, *styles.startFlag);
  const auto criticalFinishFlag = getCriticalFlag(layout, *styles.finishFlag);
  const struct {
    RolledUpSummary::Mask mask;
    const schedule::EndpointInfo& endpoint;
  } markers[] = {
      {RolledUpSummary::StartMilestones, styles.startMilestone->getLeftEndpoint()},
      {RolledUpSummary::CriticalStartMilestones, criticalStartMilestone->getLeftEndpoint()},
      {RolledUpSummary::FinishMilestones, styles.finishMilestone->getRightEndpoint()},
      {RolledUpSummary::CriticalFinishMilestones, criticalFinishMilestone->getRightEndpoint()},
      {RolledUpSummary::StartFlags, styles.startFlag->getLeftEndpoint()},
      {RolledUpSummary::CriticalStartFlags, criticalStartFlag->getLeftEndpoint()},
      {RolledUpSummary::FinishFlags, styles.finishFlag->getRightEndpoint()},
      {RolledUpSummary::CriticalFinishFlags, criticalFinishFlag->getRightEndpoint()},
  };
  for (const auto& marker : markers)
    drawMaskEndpoints(visualizer, context, masks[marker.mask], marker.endpoint, heading, band);
}

// The unit i units after the mask's origin, or not-a-date-time beyond the
// calendar's years.
Instant unitStart(const WorkMask& mask, std::size_t i) {
  // The date arithmetic throws outside the calendar's range. Turning that into a special value
  // lets the callers skip one run or marker and go on with the rest.
  try {
    return schedule::addUnits(mask.getOrigin(), static_cast<std::int64_t>(i), mask.getUnit());
  } catch (const std::exception&) {
    return Instant(boost::date_time::not_a_date_time);
  }
}

}  // namespace

// With critical tasks switched off in the layout this is a plain copy, so critical stretches are
// still drawn, in the style's normal colour.
std::shared_ptr<BarDrawingInfo> getCriticalBar(const schedule::Layout& layout, const BarDrawingInfo& style) {
  auto critical = std::make_shared<BarDrawingInfo>(style);
  if (layout.getCriticalTasks()) critical->setBarInfo(inColour(style.getBarInfo(), layout.getCriticalColor()));
  return critical;
}

std::shared_ptr<BarDrawingInfo> getCriticalMilestone(const schedule::Layout& layout, const BarDrawingInfo& style) {
  return withCriticalEndpoints(layout, style, layout.getCriticalMilestones());
}

// Unlike bars and milestones, flags have no layout switch here and always take the critical
// colour.
std::shared_ptr<BarDrawingInfo> getCriticalFlag(const schedule::Layout& layout, const BarDrawingInfo& style) {
  return withCriticalEndpoints(layout, style, true);
}

// Joins neighbouring set flags into one bar each. Flags 0 1 1 0 1 give two runs, units 1 to 2 and
// unit 4, each ending at the start of the unit after it.
void drawMaskBars(ScheduleVisualizer& visualizer, const RenderContext& context, const WorkMask& mask,
                  const BarDrawingInfo& style, int height, const schedule::OrganizedActivityCodeValue& heading,
                  std::size_t band) {
  const double rowHeight = rowHeightOf(visualizer);
  // Centres the bar in its band: a band top of 120, rows of 20 and a height of 10 give y = 125.
  const double y = std::trunc(bandTop(heading, band, rowHeight) + rowHeight * 0.5 - static_cast<double>(height / 2));
  const std::vector<std::int32_t>& flags = mask.getFlags();
  std::size_t i = 0;
  while (i < flags.size()) {
    if (flags[i] == 0) {
      ++i;
      continue;
    }
    const std::size_t first = i;
    while (i < flags.size() && flags[i] != 0) ++i;
    const Instant from = unitStart(mask, first);
    const Instant to = unitStart(mask, i);
    // The index already stands past the run, so skipping here cannot loop forever.
    if (from.is_special() || to.is_special()) continue;
    const double x0 = std::trunc(visualizer.getDevUnitsForDate(from));
    const double x1 = std::trunc(visualizer.getDevUnitsForDate(to));
    // The ends may come in either order. One is added so that a run whose ends truncate to the
    // same position still shows: 100.7 and 140.2 give x = 100 and a length of 41.
    visualizer.addActivityBar(context, std::min(x0, x1), y, style.getBarInfo(), std::abs(x1 - x0) + 1.0,
                              summaryBarLayer, height);
  }
}

// Puts a marker at the start of each set unit; neighbouring flags are not joined as they are for
// bars. The markers keep a fixed height, centred in the band whatever the row height.
void drawMaskEndpoints(ScheduleVisualizer& visualizer, const RenderContext& context, const WorkMask& mask,
                       const schedule::EndpointInfo& endpoint, const schedule::OrganizedActivityCodeValue& heading,
                       std::size_t band) {
  const double rowHeight = rowHeightOf(visualizer);
  const double centre = bandTop(heading, band, rowHeight) + rowHeight * 0.5;
  const std::vector<std::int32_t>& flags = mask.getFlags();
  for (std::size_t i = 0; i < flags.size(); ++i) {
    if (flags[i] == 0) continue;
    const Instant at = unitStart(mask, i);
    if (at.is_special()) continue;
    visualizer.addActivityEndpoint(context, visualizer.getDevUnitsForDate(at), centre - markerHeight / 2.0, 0.0,
                                   markerHeight, endpoint, false);
  }
}

bool drawRolledUpHeading(ScheduleVisualizer& visualizer, const RenderContext& context,
                         const schedule::OrganizedActivityCodeValue& heading) {
  if (!heading.rolledUp) return false;
  schedule::ProjectManager* project = projectOf(visualizer);
  schedule::Layout* layout = project ? project->getActiveLayout() : nullptr;
  const schedule::Storepoint* activeStorepoint = project ? project->getActiveStorepoint() : nullptr;
  if (!layout || !activeStorepoint) return false;
  // Left of the chart start there is no date: the summary starts there.
  const Instant firstShown = visualizer.getDateForDevUnits(std::max(context.paintedX, 0.0));
  const Instant lastShown = visualizer.getDateForDevUnits(context.paintedX + context.paintedWidth);
  if (firstShown.is_special() || lastShown.is_special()) return false;

  // The view needs no check here, since a project was found through it. Under any other kind of
  // organization the cast gives null, and summaries are then built for this call without being
  // kept.
  const auto* organization =
      dynamic_cast<const schedule::ActivityCodeBarOrganization*>(visualizer.getView()->getActiveOrganization());
  ChartPassCaches& caches = visualizer.getPassCaches();
  const schedule::BaseUnit unit = project->getBaseUnit();
  // Collected at the first summary that has to be built and reused for later comparisons; when all
  // are found in the caches, the heading's activities are not gathered at all.
  std::optional<std::vector<schedule::Uuid>> activities;
  std::optional<RolledUpSummary> unkept;

  const std::vector<schedule::StorepointComparison> comparisons = layout->getComparisons();
  std::size_t band = 0;
  for (const schedule::StorepointComparison& comparison : comparisons) {
    ++band;
    // The shown dates are part of the key, so scrolling to other dates looks up another summary.
    const ChartPassCaches::SummaryKey key{&heading, comparison.uuid, unit, firstShown, lastShown};
    const RolledUpSummary* summary = organization ? caches.findSummary(*organization, key) : nullptr;
    if (summary == nullptr) {
      if (!activities) activities = heading.collectActivities();
      RolledUpSummary built =
          summarizeGroup(*project, *layout, comparison.uuid, *activities, firstShown, lastShown, unit);
      // Without caches, unkept owns the summary and the next comparison replaces it, so the
      // pointer holds for this pass of the loop only.
      summary = organization ? &caches.keepSummary(key, std::move(built)) : &unkept.emplace(std::move(built));
    }
    // Ends the whole heading, not just this band; marks queued for earlier bands stay queued.
    if (summary->listed == 0) return false;

    SummaryStyles styles;
    try {
      styles = stylesOf(*layout, comparison, comparison.uuid == activeStorepoint->uuid);
    } catch (const std::exception&) {
      LOG(ERROR) << "Unable to find needed bars";
      return false;
    }
    drawSummary(visualizer, context, *layout, *summary, styles, heading, band);
  }
  return true;
}

}  // namespace visualization
