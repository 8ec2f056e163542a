// One event of a rubber band dragged over 5,000 rows of the bar chart (the
// whole chart when it has fewer), on the grouped, compared chart of the chart
// passes' benchmark: the regions wholly inside the band, their activities,
// and the selection rebuilt from them. The regions are those the rows pass
// registers for the painted area and the band, whose rows it finds by binary
// search; the pass itself is measured as well, apart, since it belongs to the
// paint that follows each event.
//
// 200 events each (ORVANTO_BENCH_ITERATIONS gives another count). Counters:
// milliseconds of the event and of the rows pass, the regions the
// pass registered, and the activities the band selected.
#include "activityselection.h"
#include "benchsizes.h"
#include "chartbench.h"
#include "groupedchartview.h"
#include "mouseregionlist.h"
#include "organizedpasses.h"
#include "projectmanager.h"
#include "quietbenchmarks.h"
#include "schedulevisualizer.h"
#include "storepoint.h"
#include "surface.h"
#include "view/selectiongesturerules.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>

namespace {

using namespace visualization;
using Clock = std::chrono::steady_clock;

constexpr int screenWidth = 1920;
constexpr int screenHeight = 1080;
constexpr double bandRows = 5'000.0;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct BandedChart {
  explicit BandedChart(std::int32_t activities) : view(activities), visualizer(&view) {
    visualizer.attachView(&view);
    const double height = view.organization.getTotalHeight(*view.project);
    const double bandHeight = std::min(height, bandRows * view.organization.activityRowHeight());
    // From the middle of the chart down, or the whole of a short one; wide
    // enough to hold every bar.
    band = {0.0, std::max(0.0, std::floor(height / 2 - bandHeight / 2)), 1e9, bandHeight};
    view.gesture.type = GestureRecord::BoxSelection;
    view.gesture.source = GestureRecord::BarChart;
    view.gesture.boxX = band.x;
    view.gesture.boxY = band.y;
    view.gesture.boxWidth = band.width;
    view.gesture.boxHeight = band.height;
    context = makeAreaRenderContext(surface.getContext(), 0.0, band.y + band.height - screenHeight, screenWidth,
                                    screenHeight);
  }

  // The rows pass of one paint; answers its milliseconds, without the flush
  // that empties the queue after it.
  double registerRows() {
    return paintPass(visualizer, context.cairo, context, regions,
                     [&] {
                       drawOrganizedItems(visualizer, context, regions, 0, true,
                                          RubberBand{band.x, band.y, band.width, band.height});
                     })
        .queueMs;
  }

  GroupedChartView view;
  ScheduleVisualizer visualizer;
  zorbel::image::Surface surface{screenWidth, screenHeight, CAIRO_FORMAT_ARGB32};
  RenderContext context;
  MouseRegionList regions;
  orvanto::BoxBand band;
};

void BM_BoxSelectEvent(benchmark::State& state) {
  BandedChart chart(static_cast<std::int32_t>(state.range(0)));
  chart.registerRows();
  editing::ActivitySelection selection(chart.view.project->getActiveStorepoint()->activityManager.get());
  const orvanto::BoxSelectionStart start(selection, false, false);
  double eventTime = 0.0;
  std::int64_t events = 0;
  for (auto _ : state) {
    const Clock::time_point began = Clock::now();
    const orvanto::BoxBand& band = chart.band;
    const auto inside = chart.regions.findAllInside(band.x, band.y, band.width, band.height);
    start.apply(selection, orvanto::boxedActivities(inside), true);
    eventTime += millisecondsSince(began);
    ++events;
  }
  double passTime = 0.0;
  constexpr int passes = 20;
  for (int k = 0; k < passes; ++k) passTime += chart.registerRows();
  state.counters["event ms"] = eventTime / static_cast<double>(events);
  state.counters["rows pass ms"] = passTime / passes;
  state.counters["regions"] = static_cast<double>(chart.regions.size());
  state.counters["selected"] = static_cast<double>(selection.size());
}

}  // namespace

BENCHMARK(BM_BoxSelectEvent)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Apply(fixedIterations<200>)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
