// One paint of the column header strip as the header window makes it: the
// white fill of an 800 x 36 RGB24 image, the header pass over the layout's
// table, the flush and the sort of the regions. The schedule is the generated
// one grouped by two codes (GroupedChartView), so the header has the margin of
// two code options; the table is the default one (five columns) and a wide one
// of forty columns. The header never depends on the schedule's size: the
// figures at 1,000 and 100,000 activities must agree.
//
// Each case paints 2,000 times (ORVANTO_BENCH_ITERATIONS gives another count).
// Counters: milliseconds per paint of queuing
// and of the flush, operations and regions per paint.
#include "benchsizes.h"
#include "columnheaders.h"
#include "elapsedtime.h"
#include "groupedchartview.h"
#include "layout/layout.h"
#include "layout/tablemanager.h"
#include "mouseregionlist.h"
#include "projectmanager.h"
#include "quietbenchmarks.h"
#include "schedulevisualizer.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <string>

namespace {

using namespace visualization;
using Clock = std::chrono::steady_clock;

constexpr int stripWidth = 800;
constexpr int stripHeight = 36;
constexpr int paints = 2'000;

void widenTable(schedule::TableManager& table, int columns) {
  const std::vector<schedule::TableColumn> defaults = table.getColumns();
  for (int k = static_cast<int>(defaults.size()); k < columns; ++k) {
    schedule::TableColumn column = defaults[static_cast<std::size_t>(k) % defaults.size()];
    column.label += "\n" + std::to_string(k);
    table.addColumn(column);
  }
}

void BM_PaintColumnHeaders(benchmark::State& state) {
  GroupedChartView view(static_cast<std::int32_t>(state.range(0)));
  schedule::TableManager& table = view.project->getActiveLayout()->getTableManager();
  widenTable(table, static_cast<int>(state.range(1)));
  ScheduleVisualizer visualizer(&view);
  visualizer.attachView(&view);
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, stripWidth, stripHeight);
  cairo_t* cr = cairo_create(image);
  const RenderContext context = makeRenderContext(cr, stripWidth, stripHeight, 96, 96);
  MouseRegionList regions;

  std::int64_t drawn = 0;
  std::size_t regionCount = 0;
  double queueing = 0.0;
  double flushing = 0.0;
  std::int64_t paint = 0;
  for (auto _ : state) {
    regions.clear();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const Clock::time_point queued = Clock::now();
    drawColumnHeaders(visualizer, context, regions, table);
    queueing += millisecondsSince(queued);
    const Clock::time_point flushed = Clock::now();
    drawn += visualizer.renderOperations(cr);
    cairo_surface_flush(image);
    regions.sort();
    flushing += millisecondsSince(flushed);
    regionCount += regions.size();
    ++paint;
  }
  const auto count = static_cast<double>(paint);
  state.counters["queue ms"] = queueing / count;
  state.counters["flush ms"] = flushing / count;
  state.counters["operations"] = static_cast<double>(drawn) / count;
  state.counters["regions"] = static_cast<double>(regionCount) / count;
  cairo_destroy(cr);
  cairo_surface_destroy(image);
}

}  // namespace

BENCHMARK(BM_PaintColumnHeaders)
    ->Args({1'000, 5})
    ->Args({1'000, 40})
    ->Args({100'000, 5})
    ->Args({100'000, 40})
    ->Apply(fixedIterations<paints>)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
