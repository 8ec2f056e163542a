/*
 * Draws one activity's row of the bar chart, split into one horizontal band per storepoint the
 * layout compares. The entry point, drawBarActivity, copies the row, swaps in critical or
 * highlighted styles, and passes the copy to the text, endpoint and bar steps. Those steps find
 * their layout through the visualizer and visit the bands that have an activity, a style and
 * proper dates. Marks go to the visualizer as render operations, and the active band also adds a
 * mouse region. Bands divide the row height by the number of comparisons, so that number must be
 * checked for zero first.
 */
#include "barchartactivityrow.h"

#include "activity.h"
#include "activitybaroperations.h"
#include "activitymanager.h"
#include "bartexts.h"
#include "calendar.h"
#include "layout/layout.h"
#include "mouseregionlist.h"
#include "mouseregionsactivity.h"
#include "organization/organizedactivity.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"
#include "visualizerview.h"
#include "workmask.h"

#include <glog/logging.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace visualization {

namespace {

using schedule::Activity;
using schedule::BarDrawingInfo;
using schedule::EndpointInfo;
using schedule::FillStyle;
using schedule::Instant;
using schedule::OrganizedBarActivity;

constexpr const char* completedStyleName = "Completed Activity";
constexpr int regionLayer = 150;
constexpr int handleLayer = 120;
constexpr double handleSize = 8.0;
constexpr int nonWorkShadingLayer = 560;
// Below this many device units per unit the activity's own non-work columns
// would be slivers; the shared shading covers that zoom.
constexpr double shadingMinimumScale = 5.0;

// Special instants (unset or infinite) give no position and no working time.
bool isProperDate(const Instant& t) { return !t.is_special(); }

// Both ends are needed: a bar with one special date has no length to draw.
bool hasProperDates(const Activity& activity) {
  return isProperDate(activity.getCurrentStart()) && isProperDate(activity.getCurrentFinish());
}

std::int64_t rowTopOf(const OrganizedBarActivity& row) { return static_cast<std::int64_t>(std::trunc(row.top)); }

// A height that is not a positive number gives an empty row rather than an
// undefined conversion.
std::int64_t rowHeightOf(const OrganizedBarActivity& row) {
  // The comparison is also false for NaN, which therefore gives 0. The conversion drops the
  // fraction, so 20.9 becomes 20.
  return row.height > 0.0 ? static_cast<std::int64_t>(static_cast<std::uint32_t>(row.height)) : 0;
}

// The row's bands in whole units, band k counting from 1.
class RowBands {
 public:
  // The count must not be zero; callers return before this when the layout has no comparisons. The
  // division rounds down: a row at 100 with height 41 and two bands gets bands of 20, with centres
  // at 110 and 130, and the spare unit stays at the bottom.
  RowBands(const OrganizedBarActivity& row, std::size_t count)
      : top_(rowTopOf(row)), bandHeight_(rowHeightOf(row) / static_cast<std::int64_t>(count)) {}

  std::int64_t centre(std::size_t k) const {
    return top_ + bandHeight_ * static_cast<std::int64_t>(k) - bandHeight_ / 2;
  }
  // A bar of height 9 around centre 110 starts at 106, because the half height is rounded down to
  // 4.
  std::int64_t barTop(std::size_t k, int height) const { return centre(k) - height / 2; }

 private:
  std::int64_t top_;
  std::int64_t bandHeight_;
};

// Null as soon as the view, its project or the project's active layout is absent. A non-null
// answer therefore tells callers that the view and the project exist too.
schedule::Layout* activeLayoutOf(const ScheduleVisualizer& visualizer) {
  VisualizerView* view = visualizer.getView();
  schedule::ProjectManager* project = view ? view->getVisualizedProject() : nullptr;
  return project ? project->getActiveLayout() : nullptr;
}

// What one band shows: the storepoint's activity and its style, or nothing.
struct BandContent {
  // Both pointers are borrowed from the row's entry, so the row has to outlive the content.
  const Activity* activity = nullptr;
  const BarDrawingInfo* style = nullptr;
  bool active = false;
};

// Looked up in the row's own list: a storepoint the row does not compare
// leaves its band empty without the lookup's complaint.
BandContent bandContentOf(const OrganizedBarActivity& row, const schedule::Uuid& storepoint) {
  for (const auto& [uuid, entry] : row.getStorepoints()) {
    if (uuid == storepoint)
      return BandContent{entry.activity, entry.drawingInfo.get(), uuid == row.getActiveStorepoint()};
  }
  return BandContent{};
}

// Calls draw(k, content) for every band whose activity has proper dates and
// a style.
template <class Draw>
void forEachDrawableBand(const schedule::Layout& layout, const OrganizedBarActivity& row, Draw&& draw) {
  std::size_t k = 0;
  for (const schedule::StorepointComparison& comparison : layout.getComparisons()) {
    // Counted before the band is tested, so an empty band still takes up its place and the bands
    // after it keep their position.
    ++k;
    const BandContent content = bandContentOf(row, comparison.uuid);
    if (content.activity && content.style && hasProperDates(*content.activity)) draw(k, content);
  }
}

enum class End { Left, Right };

// Serves both ends, which differ in the date, the endpoint and the raising. Having nothing to draw
// is not a failure: the answer is true without a layout or comparisons as well.
bool drawEndpoints(ScheduleVisualizer& visualizer, const RenderContext& context, const OrganizedBarActivity& row,
                   End end) {
  const schedule::Layout* layout = activeLayoutOf(visualizer);
  if (!layout || layout->getComparisonCount() == 0) return true;
  const RowBands bands(row, layout->getComparisonCount());
  forEachDrawableBand(*layout, row, [&](std::size_t k, const BandContent& content) {
    const bool left = end == End::Left;
    const EndpointInfo& endpoint = left ? content.style->getLeftEndpoint() : content.style->getRightEndpoint();
    // An endpoint of type None is still passed on, but with a box of size zero at the date.
    const bool present = endpoint.getType() != EndpointInfo::None;
    const double width = present ? endpoint.getWidth() : 0.0;
    const double height = present ? endpoint.getHeight() : 0.0;
    const Instant& at = left ? content.activity->getCurrentStart() : content.activity->getCurrentFinish();
    const Activity::Type type = content.activity->getType();
    // A start milestone's or start flag's right marker covers its left one.
    const bool raised = !left && content.active && (type == Activity::StartMilestone || type == Activity::StartFlag);
    // The box is centred on the date and on the band. A finish at 340 in a band centred on 110,
    // with an endpoint of 12 by 12, gives the corner (334, 104).
    visualizer.addActivityEndpoint(context, visualizer.getDevUnitsForDate(at) - width / 2.0,
                                   static_cast<double>(bands.centre(k)) - height / 2.0, width, height, endpoint,
                                   raised);
  });
  return true;
}

// The remaining part's working stretches: runs of working units from `start`,
// each closed by a non-working unit or by the mask's last index, which is the
// unit after the finish and never part of a run.
BarSegments remainingSegments(const ScheduleVisualizer& visualizer, schedule::Calendar& calendar, const Instant& start,
                              const Instant& finish, schedule::BaseUnit unit) {
  BarSegments segments;
  const Instant end = finish + schedule::BaseSpan(1, unit);
  const schedule::RealBasePeriod period(start, end, unit);
  // A finish too far before the start leaves no units; going on would make the last index below
  // wrap around, since it is unsigned.
  if (period.count <= 0) return segments;
  const schedule::WorkMask mask = calendar.getWorkMask(period);
  const std::size_t last = static_cast<std::size_t>(period.count) - 1;
  std::size_t run = 0;
  // Take five units: working, working, non-working, working and the extra one. Index 2 closes a
  // run of two starting at unit 0, and index 4 closes a run of one starting at unit 3. At 10
  // device units per unit the segments are 20 long at the start and 10 long at 30 past it.
  for (std::size_t i = 0; i <= last; ++i) {
    // An index beyond the mask counts as non-working and so closes the run.
    if (i != last && i < mask.size() && mask.isWorking(i)) {
      ++run;
      continue;
    }
    if (run > 0) {
      const double a = visualizer.getDevUnitsForDate(schedule::addUnits(start, std::int64_t(i - run), unit));
      const double b = visualizer.getDevUnitsForDate(schedule::addUnits(start, std::int64_t(i), unit));
      segments.push_back(BarSegment{std::round(b - a), std::round(a)});
    }
    run = 0;
  }
  return segments;
}

// The active band: completed part, remaining stretches, then the region. False
// only when the completed style is missing.
bool drawActiveBand(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions,
                    schedule::Layout& layout, const OrganizedBarActivity& row, const RowBands& bands, std::size_t k,
                    const BandContent& content, bool selected) {
  VisualizerView* view = visualizer.getView();
  // The layout passed in was reached through this view and project, so neither is null here. The
  // manager can be, and then there is no calendar.
  schedule::ActivityManager* manager = view->getVisualizedProject()->getActiveActivityManager();
  const Activity& activity = *content.activity;
  const std::shared_ptr<schedule::Calendar> calendar = manager ? manager->getCalendar(&activity) : nullptr;
  // Without a calendar the band stays empty and gets no mouse region, but the row does not count
  // as failed.
  if (!calendar) return true;
  const Instant start = activity.getCurrentStart();
  const Instant finish = activity.getCurrentFinish();
  const schedule::BaseSpan actual = activity.getActualDuration();
  const bool finished = activity.isFinished();

  std::shared_ptr<const BarDrawingInfo> completed;
  try {
    // Looked up before the progress is known, so a missing style stops the band even for an
    // activity with nothing completed. Neither remaining bar nor region is added then.
    completed = layout.getBar(completedStyleName);
  } catch (const std::runtime_error&) {
    LOG(ERROR) << "Could not find bars necessary for rendering";
    return false;
  }
  // This style comes from the layout and not from the row, so the highlighting done on the row's
  // copy has not reached it.
  if (selected) completed = getHighlightedDrawingInfo(*completed);

  const double startX = visualizer.getDevUnitsForDate(start);
  const double finishX = visualizer.getDevUnitsForDate(finish);
  if (actual.count > 0) {
    const Instant progressEnd =
        finished ? calendar->getFinishFromStart(start, actual) : calendar->addWorkingTime(start, actual);
    if (isProperDate(progressEnd)) {
      const BarDrawingInfo::BarInfo& bar = completed->getBarInfo();
      // The extra 1 makes the bar include its end position: from 100 to 150 it is 51 long.
      visualizer.addActivityBar(context, startX, static_cast<double>(bands.barTop(k, bar.getHeight())), bar,
                                visualizer.getDevUnitsForDate(progressEnd) - startX + 1.0,
                                ScheduleVisualizer::segmentedBarLayer);
    }
  }

  const BarDrawingInfo::BarInfo& bar = content.style->getBarInfo();
  if (!finished) {
    // The work to step back from the finish: what remains once the activity has started, otherwise
    // its whole duration at completion. Negated, it makes the calendar count backwards, so the
    // remaining part is measured from the finish and not from the progress end.
    const schedule::BaseSpan done =
        activity.isStarted() ? activity.getRemainingDuration() : activity.getDurationAtCompletion();
    const Instant remainingStart = calendar->addWorkingTime(finish, schedule::negated(done));
    BarSegments segments;
    // With a special start the segments stay empty, as the positions could not be computed.
    if (isProperDate(remainingStart))
      segments = remainingSegments(visualizer, *calendar, remainingStart, finish, activity.getBaseUnit());
    visualizer.addActivityBarSegments(context, std::move(segments), bar,
                                      static_cast<double>(bands.barTop(k, bar.getHeight())));
  }

  // The handles are squares of 8 centred on the bar's ends: a start at 100 gives one from 96 to
  // 104. They take a layer of their own, apart from the body's, which they overlap.
  const double handleTop = static_cast<double>(bands.centre(k)) - handleSize / 2.0;
  // The body spans the activity's whole date range in the row style's bar height, whatever part of
  // it is drawn as completed or left open by gaps.
  auto body = std::make_unique<MR_Rectangle>(startX, static_cast<double>(bands.barTop(k, bar.getHeight())),
                                             finishX - startX + 1.0, bar.getHeight(), regionLayer);
  auto leftEnd =
      std::make_unique<MR_Rectangle>(startX - handleSize / 2.0, handleTop, handleSize, handleSize, handleLayer);
  auto rightEnd =
      std::make_unique<MR_Rectangle>(finishX - handleSize / 2.0, handleTop, handleSize, handleSize, handleLayer);
  // The anchor uses the middle of the whole row, not of this band.
  const RegionPoint anchor{startX, static_cast<double>(rowTopOf(row) + rowHeightOf(row) / 2)};
  regions.add(std::make_unique<MR_BarchartActivity>(view, &activity, std::move(leftEnd), std::move(rightEnd),
                                                    std::move(body), anchor, regionLayer));
  return true;
}

// Behind the row, the units the activity's own calendar does not work, over the
// painted width. Skipped when either end of the painted range has no date
// (left of the chart start).
void drawActivityNonWork(ScheduleVisualizer& visualizer, const RenderContext& context, const schedule::Layout& layout,
                         const OrganizedBarActivity& row, const Activity& activity) {
  const schedule::Sightlines& sightlines = layout.getSightlines();
  if (sightlines.nonWorkVisibility != schedule::Sightlines::PerActivity) return;
  // The negated comparison also stops on a NaN scale.
  if (!(visualizer.getDevUnitsPerBaseUnit() > shadingMinimumScale)) return;
  schedule::ActivityManager* manager = visualizer.getView()->getVisualizedProject()->getActiveActivityManager();
  const std::shared_ptr<schedule::Calendar> calendar = manager ? manager->getCalendar(&activity) : nullptr;
  if (!calendar) return;
  const schedule::BaseUnit unit = activity.getBaseUnit();
  const Instant from = visualizer.getDateForDevUnits(context.paintedX);
  const Instant lastShown = visualizer.getDateForDevUnits(context.paintedX + context.paintedWidth);
  if (!isProperDate(from) || !isProperDate(lastShown)) return;
  // The last shown date may lie inside a unit; the extra unit keeps that one in the period.
  const Instant to = lastShown + schedule::BaseSpan(1, unit);
  const schedule::RealBasePeriod period(from, to, unit);
  if (period.count <= 0) return;
  const schedule::WorkMask mask = calendar->getWorkMask(period);
  const schedule::LineStyle border(sightlines.nonWorkBorder, 1.0, schedule::LineStyle::Solid);
  const FillStyle fill(sightlines.nonWorkBackground, FillStyle::Solid);
  const double top = static_cast<double>(rowTopOf(row));
  const double height = static_cast<double>(rowHeightOf(row));
  const std::size_t count = std::min(static_cast<std::size_t>(period.count), mask.size());
  // Adjacent non-working units go as one run, and the runs of a row share
  // operations as far as they hold, which draws them cheaper than one
  // rectangle each.
  std::array<double, RO_Rectangle::maxRunEdges> edges;
  std::size_t edgeCount = 0;
  // Bit n says that the stretch between edges n and n + 1 is a gap. With units 0, 1 and 4
  // non-working, the edges lie at units 0, 1, 2, 4 and 5, and bit 2 is set for the stretch from 2
  // to 4.
  std::uint16_t gaps = 0;
  // Queues the collected edges as one operation and starts an empty batch. Fewer than two edges
  // enclose nothing and are dropped.
  const auto queueRuns = [&] {
    if (edgeCount > 1)
      visualizer.queue<RO_Rectangle>(context.cairo, std::span<const double>(edges.data(), edgeCount), top, height,
                                     nonWorkShadingLayer, border, fill, gaps);
    edgeCount = 0;
    gaps = 0;
  };
  bool inRun = false;
  for (std::size_t i = 0; i < count; ++i) {
    if (mask.isWorking(i)) {
      inRun = false;
      continue;
    }
    // A continued run needs one more edge, a new run two. If the batch is full in the middle of a
    // run, its last edge also opens the next batch, so that the run shows no hole. That edge must
    // be read before queueRuns resets the count.
    if (edgeCount + (inRun ? 1 : 2) > edges.size()) {
      const double last = edges[edgeCount - 1];
      queueRuns();
      if (inRun) edges[edgeCount++] = last;
    }
    if (!inRun) {
      // Skipped for the first run of a batch, which has no edge before it.
      if (edgeCount > 0) gaps = static_cast<std::uint16_t>(gaps | 1u << (edgeCount - 1));
      edges[edgeCount++] = visualizer.getDevUnitsForDate(schedule::addUnits(from, std::int64_t(i), unit));
    }
    edges[edgeCount++] = visualizer.getDevUnitsForDate(schedule::addUnits(from, std::int64_t(i) + 1, unit));
    inRun = true;
  }
  // The last batch is still waiting when the loop ends.
  queueRuns();
}

// Lightened as the bevel's light shade and made opaque; transparent fills stay.
void lightenFill(FillStyle& fill) {
  if (fill.style == FillStyle::Transparent) return;
  // By the bevel's formula a lightness of 0.5 rises by 0.15 * (1 - 0.125), to about 0.63.
  fill.color = bevelColours(fill.color).light;
  fill.color.alpha = 1.0;
}

// The part is taken by value, so the style it came from keeps its colour.
template <class Part>
Part withLightenedBody(Part part) {
  FillStyle body = part.getBody();
  lightenFill(body);
  part.setBody(body);
  return part;
}

template <class Part>
Part withColouredBody(Part part, const schedule::rgb_t& colour) {
  FillStyle body = part.getBody();
  // Recolouring a transparent body could make it visible, so the part goes back unchanged.
  if (body.style == FillStyle::Transparent) return part;
  body.color = colour;
  part.setBody(body);
  return part;
}

}  // namespace

std::shared_ptr<BarDrawingInfo> getCriticalDrawingInfo(const schedule::Layout& layout, const BarDrawingInfo& style,
                                                       const Activity& activity) {
  auto critical = std::make_shared<BarDrawingInfo>(style);
  const schedule::rgb_t& colour = layout.getCriticalColor();
  // Only the bar of a plain task is recoloured; for other types it keeps the style's colour
  // whatever the switch says.
  if (activity.getType() == Activity::Task && layout.getCriticalTasks())
    critical->setBarInfo(withColouredBody(style.getBarInfo(), colour));
  const bool milestone =
      activity.getType() == Activity::StartMilestone || activity.getType() == Activity::FinishMilestone;
  // Milestones need two switches, other activities one. With critical endpoints on and critical
  // milestones off, a task's endpoints change colour and a finish milestone's do not.
  const bool endpoints = layout.getCriticalEndpoints() && (!milestone || layout.getCriticalMilestones());
  if (endpoints) {
    critical->setLeftEndpoint(withColouredBody(style.getLeftEndpoint(), colour));
    critical->setRightEndpoint(withColouredBody(style.getRightEndpoint(), colour));
  }
  return critical;
}

std::shared_ptr<BarDrawingInfo> getHighlightedDrawingInfo(const BarDrawingInfo& style) {
  auto highlighted = std::make_shared<BarDrawingInfo>(style);
  highlighted->setBarInfo(withLightenedBody(style.getBarInfo()));
  highlighted->setLeftEndpoint(withLightenedBody(style.getLeftEndpoint()));
  highlighted->setRightEndpoint(withLightenedBody(style.getRightEndpoint()));
  // Every text slot is made bold, keeping the rest of its font.
  for (std::size_t slot = 0; slot < BarDrawingInfo::kTextSlotCount; ++slot) {
    const auto textSlot = static_cast<BarDrawingInfo::TextSlot>(slot);
    schedule::TextInfo text = style.getText(textSlot);
    schedule::font_t font = text.getFont();
    font.weight = schedule::font_t::Bold;
    text.setFont(font);
    highlighted->setText(textSlot, text);
  }
  return highlighted;
}

bool drawLeftEndpoints(ScheduleVisualizer& visualizer, const RenderContext& context, const OrganizedBarActivity& row) {
  return drawEndpoints(visualizer, context, row, End::Left);
}

bool drawRightEndpoints(ScheduleVisualizer& visualizer, const RenderContext& context, const OrganizedBarActivity& row) {
  return drawEndpoints(visualizer, context, row, End::Right);
}

bool drawActivityBars(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions,
                      const OrganizedBarActivity& row, bool selected) {
  schedule::Layout* layout = activeLayoutOf(visualizer);
  if (!layout || layout->getComparisonCount() == 0) return true;
  const RowBands bands(row, layout->getComparisonCount());
  bool drawn = true;
  forEachDrawableBand(*layout, row, [&](std::size_t k, const BandContent& content) {
    // After a missing completed style nothing further is drawn for the row.
    if (!drawn) return;
    if (content.active) {
      drawn = drawActiveBand(visualizer, context, regions, *layout, row, bands, k, content, selected);
      return;
    }
    // Bands of the other storepoints get one unbroken bar from start to finish, without a split at
    // the progress and without a mouse region.
    const BarDrawingInfo::BarInfo& bar = content.style->getBarInfo();
    const double startX = visualizer.getDevUnitsForDate(content.activity->getCurrentStart());
    const double finishX = visualizer.getDevUnitsForDate(content.activity->getCurrentFinish());
    visualizer.addActivityBar(context, startX, static_cast<double>(bands.barTop(k, bar.getHeight())), bar,
                              finishX - startX + 1.0, ScheduleVisualizer::segmentedBarLayer);
  });
  return drawn;
}

bool drawBarActivity(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions,
                     const OrganizedBarActivity& row, bool highlightSelection) {
  VisualizerView* view = visualizer.getView();
  schedule::Layout* layout = activeLayoutOf(visualizer);
  const Activity* activity = row.getActivity();
  if (!layout || !activity) return false;
  if (layout->getComparisonCount() == 0) {
    // Each row comes through here, so the message is tied to the first notice to keep it from
    // repeating row by row.
    if (visualizer.isFirstNoticeOfPaint(ScheduleVisualizer::PaintNotice::NoComparison))
      LOG(ERROR) << "The active layout compares no storepoint: no activity bars are drawn";
    return false;
  }

  // Replaced styles go into this copy, and the steps below read it instead of the caller's row.
  OrganizedBarActivity shown = row;
  const schedule::Uuid& active = shown.getActiveStorepoint();
  std::shared_ptr<BarDrawingInfo> style = shown.getDrawingInfo();
  // Critical colouring comes before highlighting, so a selected critical activity shows the
  // critical colour lightened. In the other order the plain critical colour would overwrite the
  // lightened one.
  if (style && layout->getCriticalTasks() && layout->isCritical(activity)) {
    style = getCriticalDrawingInfo(*layout, *style, *activity);
    shown.addDrawingInfo(style, active);
  }
  const bool selected = highlightSelection && view->isActivitySelected(activity);
  if (style && selected) {
    style = getHighlightedDrawingInfo(*style);
    shown.addDrawingInfo(style, active);
  }

  // A row rolled up into its heading keeps its bars but shows no texts.
  const bool texts = !shown.hidden;
  bool result = true;
  if (texts) {
    // The call stands before the && so that it runs even after an earlier failure; one missing
    // text does not suppress the others. The same holds for the steps below.
    for (const auto draw : {drawTopLeftText, drawTopCenterText, drawTopRightText, drawMiddleLeftText})
      result = draw(visualizer, context, *view, shown) && result;
  }
  result = drawLeftEndpoints(visualizer, context, shown) && result;
  result = drawActivityBars(visualizer, context, regions, shown, selected) && result;
  result = drawRightEndpoints(visualizer, context, shown) && result;
  if (texts) {
    for (const auto draw : {drawMiddleRightText, drawBottomLeftText, drawBottomCenterText, drawBottomRightText})
      result = draw(visualizer, context, *view, shown) && result;
  }
  // Queued last, but its own layer decides where it appears. It has no effect on the result.
  drawActivityNonWork(visualizer, context, *layout, shown, *activity);
  return result;
}

}  // namespace visualization
