// One paint of the bar chart's rows and relationships passes (activity rows,
// rolled-up headings, relationship lines) and the flush onto a 1920 x 1080
// image. The schedule is generated and compared with a baseline, grouped by
// two codes (the first of 3 values, so a heading holds a third of the
// activities) with a tenth of the headings rolled up, that third among them.
// The view is scrolled to 8 places in turn: four heights (top, a quarter,
// the middle, the bottom) at two horizontal offsets (the chart start and
// around the data date). The rows cost what the window shows, the same for
// 10k and 100k activities; the lines cost what crosses the window, and the
// generator's codes put most predecessors and successors in different groups,
// so that many long lines cross every window of a large chart.
//
// Counters: milliseconds per paint of queuing the rows, of queuing the lines
// and of the flush; operations, queued lines, arrowheads and regions per
// paint.
#include "groupedchartview.h"
#include "mouseregionlist.h"
#include "organizedpasses.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"
#include "storepoint.h"
#include "surface.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

using namespace visualization;
using Clock = std::chrono::steady_clock;

constexpr int screenWidth = 1920;
constexpr int screenHeight = 1080;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

enum class Lines { Shown, Hidden };

// With coldCaches every paint follows a clearCaches, as after an update that
// changed activities: the searches and the rolled-up summaries are rebuilt.
// Lines::Hidden switches the relationship lines off: the rows alone.
void paintChart(benchmark::State& state, bool coldCaches, Lines lines = Lines::Shown) {
  GroupedChartView view(static_cast<std::int32_t>(state.range(0)));
  view.project->getActiveLayout()->setShowRelationships(lines == Lines::Shown);
  ScheduleVisualizer visualizer(&view);
  visualizer.attachView(&view);
  zorbel::image::Surface surface(screenWidth, screenHeight, CAIRO_FORMAT_ARGB32);
  cairo_t* cr = surface.getContext();
  MouseRegionList regions;

  const double height = view.organization.getTotalHeight(*view.project);
  const double dataDateX = visualizer.getDevUnitsForDate(view.project->getActiveStorepoint()->dataDate);
  const std::vector<RenderContext> contexts = chartScrollPlaces(cr, height, dataDateX, screenWidth, screenHeight);

  std::size_t paint = 0;
  std::int64_t drawn = 0;
  std::size_t regionCount = 0;
  double queueingRows = 0.0;
  double queueingLines = 0.0;
  double flushing = 0.0;
  std::size_t lineCount = 0;
  std::size_t triangleCount = 0;
  for (auto _ : state) {
    const RenderContext& context = contexts[paint++ % contexts.size()];
    if (coldCaches) visualizer.clearCaches();
    regions.clear();
    cairo_identity_matrix(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_translate(cr, -context.paintedX, -context.paintedY);
    const Clock::time_point rowsQueued = Clock::now();
    drawOrganizedItems(visualizer, context, regions, 0, true);
    queueingRows += millisecondsSince(rowsQueued);
    const Clock::time_point linesQueued = Clock::now();
    drawRelationships(visualizer, context, regions, 0);
    queueingLines += millisecondsSince(linesQueued);
    lineCount += visualizer.getPools().pool<RO_Line>().size();
    for (const RO_ColumnLines& columns : visualizer.getPools().pool<RO_ColumnLines>())
      lineCount += columns.getLines().size();
    triangleCount += visualizer.getPools().pool<RO_Triangle>().size();
    const Clock::time_point flushed = Clock::now();
    drawn += visualizer.renderOperations(cr);
    regions.sort();
    flushing += millisecondsSince(flushed);
    regionCount += regions.size();
  }
  const auto paints = static_cast<double>(paint);
  state.counters["queue rows ms"] = queueingRows / paints;
  state.counters["queue lines ms"] = queueingLines / paints;
  state.counters["flush ms"] = flushing / paints;
  state.counters["operations"] = static_cast<double>(drawn) / paints;
  state.counters["lines"] = static_cast<double>(lineCount) / static_cast<double>(paint);
  state.counters["arrowheads"] = static_cast<double>(triangleCount) / static_cast<double>(paint);
  state.counters["regions"] = static_cast<double>(regionCount) / paints;
  state.counters["rows"] = static_cast<double>(view.organization.getRowCount());
  state.counters["rolled up"] = static_cast<double>(view.rolledUp);
}

void BM_PaintChartPasses(benchmark::State& state) { paintChart(state, false); }
void BM_PaintChartPassesAfterClearCaches(benchmark::State& state) { paintChart(state, true); }
void BM_PaintChartRowsOnly(benchmark::State& state) { paintChart(state, false, Lines::Hidden); }

}  // namespace

BENCHMARK(BM_PaintChartPasses)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintChartPassesAfterClearCaches)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintChartRowsOnly)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
