// One whole network paint as the chart window makes it: the background passes
// of the network view (renderBackground: the rows pass with the boxes and
// their relationship lines, the date lines, shading and sightlines), then the
// network passes (code headings, loose texts, loose images), and the flush onto
// a 1920 x 1080 image. The schedule is generated and compared with a baseline
// and organized by NetworkOrganization in two shapes: lines as the layout
// gives them (one activity per line) and twenty activities per line; code
// headings (labels and outlines) over two codes, one loose text and one image
// (NetworkChartView). The view is scrolled to 8 places in turn: four heights
// (top, a quarter, the middle, the bottom) at two horizontal offsets (the
// chart start and around the data date).
//
// Each case paints 200 times (ORVANTO_BENCH_ITERATIONS gives another count).
// Counters, per paint: milliseconds of queuing (and of the code headings
// alone) and of the flush, operations and regions, and the rows (boxes and
// loose copies) and relationship entries the rows pass visited, and the
// relationship lines it drew. The rows pass visits what can reach the window:
// the visits follow the lines that cross it.
#include "benchsizes.h"
#include "chartbackground.h"
#include "chartbench.h"
#include "chartpasscaches.h"
#include "groupedchartview.h"
#include "mouseregionlist.h"
#include "mouseregionsactivity.h"
#include "networkchartview.h"
#include "networkcodeheadings.h"
#include "networklooseitems.h"
#include "schedulevisualizer.h"
#include "storepoint.h"
#include "surface.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using namespace visualization;
constexpr int screenWidth = 1920;
constexpr int screenHeight = 1080;

void BM_PaintNetwork(benchmark::State& state) {
  NetworkChartView view(static_cast<std::int32_t>(state.range(0)), static_cast<int>(state.range(1)));
  ScheduleVisualizer visualizer(&view);
  visualizer.attachView(&view);
  zorbel::image::Surface surface(screenWidth, screenHeight, CAIRO_FORMAT_ARGB32);
  cairo_t* cr = surface.getContext();
  MouseRegionList regions;
  const double dataDateX = visualizer.getDevUnitsForDate(view.project->getActiveStorepoint()->dataDate);
  const std::vector<RenderContext> contexts =
      chartScrollPlaces(cr, view.height(), dataDateX, screenWidth, screenHeight);

  std::size_t paint = 0;
  double queueing = 0.0;
  double headings = 0.0;
  double flushing = 0.0;
  std::int64_t drawn = 0;
  std::size_t regionCount = 0;
  std::size_t rows = 0;
  std::size_t entries = 0;
  std::size_t lines = 0;
  for (auto _ : state) {
    const RenderContext& context = contexts[paint++ % contexts.size()];
    const PaintTimes times = paintPass(visualizer, cr, context, regions, [&] {
      renderBackground(visualizer, context, regions, schedule::Layout::Network);
      const auto started = std::chrono::steady_clock::now();
      drawNetworkCodeHeadings(visualizer, context, regions, view.bars);
      headings += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
      drawNetworkLooseTexts(visualizer, context, regions);
      drawNetworkLooseImages(visualizer, context, regions);
    });
    queueing += times.queueMs;
    flushing += times.flushMs;
    drawn += times.operations;
    regionCount += regions.size();
    rows += visualizer.getPassCaches().lastNetworkWalk().rows;
    entries += visualizer.getPassCaches().lastNetworkWalk().entries;
    for (const auto& region : regions.getRegions())
      lines += dynamic_cast<const MR_Relationship*>(region.get()) != nullptr ? 1 : 0;
  }
  const auto count = static_cast<double>(paint);
  state.counters["queue ms"] = queueing / count;
  state.counters["headings ms"] = headings / count;
  state.counters["flush ms"] = flushing / count;
  state.counters["operations"] = static_cast<double>(drawn) / count;
  state.counters["regions"] = static_cast<double>(regionCount) / count;
  state.counters["rows"] = static_cast<double>(rows) / count;
  state.counters["entries"] = static_cast<double>(entries) / count;
  state.counters["lines drawn"] = static_cast<double>(lines) / count;
}

}  // namespace

BENCHMARK(BM_PaintNetwork)
    ->ArgNames({"activities", "perLine"})
    ->ArgsProduct({{1'000, 10'000, 100'000}, {0, 20}})
    ->Apply(fixedIterations<200>)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
