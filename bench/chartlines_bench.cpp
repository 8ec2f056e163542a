// The passes drawn behind and over the bar chart's rows: data date, shared
// non-work shading, project start, project finish and today lines,
// sightlines, one balloon note and the rubber band of a box selection, queued
// and flushed on a 1920 x 1080 image at eight scroll positions. None of them
// walks the schedule, so the figures must not grow with it.

#include "activitymanager.h"
#include "balloonnote.h"
#include "chartoverlays.h"
#include "clock.h"
#include "datelines.h"
#include "generatedschedule.h"
#include "layout/layout.h"
#include "mouseregionlist.h"
#include "nonworkshading.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"
#include "sightlinegrid.h"
#include "storepoint.h"
#include "surface.h"
#include "visualizerview.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace visualization;

constexpr int screenWidth = 1920;
constexpr int screenHeight = 1080;
// Two horizontal offsets at each of four heights. The loop that builds the contexts counts on this
// product: with 10, its last pair would scroll to 4/3 of the range, past the chart's bottom.
constexpr std::size_t scrollPositions = 8;

// Owns the generated project, the note and the gesture the passes ask for. Null, false and -1
// answers leave nothing organized, selected, focused or in editing.
class LinesView : public VisualizerView {
 public:
  explicit LinesView(std::int32_t size) : note("Open start", "This activity has no predecessor.", 0x1000 | 0x4000) {
    auto current = generateScheduledStorepoint(size, "Current");
    // Taken before the move below, which leaves `current` empty; the storepoint itself stays at
    // the same address.
    schedule::Storepoint* storepoint = current.get();
    project.addStorepoint(std::move(current));
    project.addDefaultLayout();
    // Every activity on the default five-day calendar, so that weekends are
    // shaded.
    schedule::ActivityManager& manager = *storepoint->activityManager;
    std::vector<schedule::Activity*> activities;
    manager.getActivities(activities);
    // Walks a list gathered beforehand, so changing assignments cannot disturb the iteration.
    for (const schedule::Activity* activity : activities)
      if (!manager.usesDefaultCalendar(activity)) manager.unassignCalendar(activity);
    storepoint->proposedDataDate = storepoint->dataDate + schedule::BaseSpan(5, schedule::BaseUnit::Days);
    schedule::Layout* layout = project.getActiveLayout();
    // A copy: the changes reach the layout only through setSightlines below.
    schedule::Sightlines sightlines = layout->getSightlines();
    sightlines.nonWorkVisibility = schedule::Sightlines::Shared;
    sightlines.todayShown = true;
    layout->setSightlines(sightlines);
    note.setShown(true);
    // Only the kind of gesture is fixed here; the paint loop sets its rectangle for each scroll
    // position.
    gesture.type = GestureRecord::BoxSelection;
    gesture.source = GestureRecord::BarChart;
  }

  schedule::ProjectManager* getVisualizedProject() override { return &project; }
  const schedule::Organization* getActiveOrganization() const override { return nullptr; }
  bool isActivitySelected(const schedule::Activity*) const override { return false; }
  bool isUpdateInProgress() const override { return false; }
  // The const method sees a const note while the interface asks for mutable pointers. The view
  // still owns the note, so callers must not delete it.
  std::vector<BalloonNote*> getBalloonNotes() const override { return {const_cast<BalloonNote*>(&note)}; }
  GestureRecord getGesture() const override { return gesture; }
  schedule::rgb_t getHighlightColour() const override { return schedule::rgb_t(0.2, 0.4, 0.8, 1.0); }
  schedule::rgb_t getHighlightTextColour() const override { return schedule::rgb_t(1.0, 1.0, 1.0, 1.0); }
  const schedule::Activity* getFocusedActivity() const override { return nullptr; }
  const schedule::Column* getFocusedColumn() const override { return nullptr; }
  std::int32_t getEditedLooseTextId() const override { return -1; }
  std::int32_t getSelectedLooseImageId() const override { return -1; }
  InPlaceTextField getInPlaceTextField(const schedule::Activity*) const override { return InPlaceTextField::None; }
  cairo_surface_t* getLooseImageSurface(const schedule::LooseImage&) override { return nullptr; }

  schedule::ProjectManager project;
  BalloonNote note;
  GestureRecord gesture;
};

// Only queues operations on the visualizer; nothing reaches the image until renderOperations runs.
// The data date and the balloon notes also receive the region list.
void queueLines(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions) {
  drawDataDate(visualizer, context, regions);
  drawNonWorkShading(visualizer, context);
  drawProjectStartLine(visualizer, context);
  drawProjectFinishLine(visualizer, context);
  drawTodayLine(visualizer, context);
  drawSightlines(visualizer, context);
  drawBalloonNotes(visualizer, context, regions, schedule::Layout::BarChart);
  drawMouseActionOverlay(visualizer, context);
}

// With queueOnly the flush runs outside the timing.
void paintLines(benchmark::State& state, bool queueOnly) {
  // Holds the current time at midnight on 3 June 2024, so the today line does not move from one
  // run to the next.
  const base::ClockOverride clock([] { return boost::posix_time::ptime(boost::gregorian::date(2024, 6, 3)); });
  LinesView view(static_cast<std::int32_t>(state.range(0)));
  // Declared after the view it points to, and so destroyed before it.
  ScheduleVisualizer visualizer(&view);
  visualizer.attachView(&view);
  zorbel::image::Surface surface(screenWidth, screenHeight, CAIRO_FORMAT_ARGB32);
  cairo_t* cr = surface.getContext();
  MouseRegionList regions;

  // Top, two middles and bottom of a chart of 18-unit rows; at the chart start
  // and around the data date.
  const double chartHeight = 18.0 * static_cast<double>(state.range(0));
  const schedule::Storepoint& storepoint = *view.project.getActiveStorepoint();
  const double dataDateX = visualizer.getDevUnitsForDate(storepoint.dataDate);
  std::vector<RenderContext> contexts;
  for (std::size_t p = 0; p < scrollPositions; ++p) {
    // Even positions start at the chart's left edge; odd ones put the data date 900 units into the
    // 1920-wide window, or less where the chart's start limits the scroll.
    const double left = p % 2 == 0 ? 0.0 : std::max(0.0, dataDateX - 900.0);
    // The integer division p / 2 gives each height to two neighbouring positions. With 1,000
    // activities the chart is 18,000 high and scrolls by 16,920, so the tops are 0, 5,640, 11,280
    // and 16,920. A chart shorter than the window stays at 0.
    const double top = std::max(0.0, chartHeight - screenHeight) * static_cast<double>(p / 2) / 3.0;
    contexts.push_back(makeAreaRenderContext(cr, left, top, screenWidth, screenHeight));
  }
  // Set once, in chart coordinates, so unlike the selection box the note does not follow the
  // scrolling.
  view.note.setOrigin({static_cast<int>(dataDateX), 400});

  std::size_t paint = 0;
  std::int64_t drawn = 0;
  // Stays 0 when no ninth paint takes place; the growth counter is then left out, as it would
  // report the whole capacity as growth.
  std::size_t settledCapacity = 0;
  for (auto _ : state) {
    // Read before the ninth paint queues anything, when each position has been painted exactly
    // once.
    if (paint == scrollPositions) settledCapacity = visualizer.getRenderCapacity();
    const RenderContext& context = contexts[paint++ % scrollPositions];
    // Moves the box with the window, 100 units in from its corner, so that every paint has a
    // rubber band to draw. It must be set before queueLines, which reads the gesture through the
    // view.
    view.gesture.boxX = context.paintedX + 100;
    view.gesture.boxY = context.paintedY + 100;
    view.gesture.boxWidth = 300;
    view.gesture.boxHeight = 200;
    regions.clear();
    // Drops the previous paint's translation, which would otherwise add up. The translation below
    // then brings the context's painted corner to pixel 0,0.
    cairo_identity_matrix(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_translate(cr, -context.paintedX, -context.paintedY);
    queueLines(visualizer, context, regions);
    // Sorting the regions is left out of the timing as well; clearing them and filling the image
    // white stay in it.
    if (queueOnly) state.PauseTiming();
    drawn += visualizer.renderOperations(cr);
    regions.sort();
    if (queueOnly) state.ResumeTiming();
  }
  state.counters["operations/paint"] = static_cast<double>(drawn) / static_cast<double>(paint);
  // Room the queue took after every scroll position was painted once: 0 when
  // memory stays flat however many paints follow.
  if (paint > scrollPositions)
    state.counters["capacity growth"] =
        static_cast<double>(visualizer.getRenderCapacity()) - static_cast<double>(settledCapacity);
}

void BM_PaintChartLines(benchmark::State& state) { paintLines(state, false); }
// Set against BM_PaintChartLines at the same size, this shows how much of a paint is the flush and
// the sorting.
void BM_QueueChartLines(benchmark::State& state) { paintLines(state, true); }

}  // namespace

// Sizes a factor of ten apart, so that a cost growing with the schedule would stand out between
// the rows of results.
BENCHMARK(BM_PaintChartLines)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueueChartLines)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
