// One paint of the activity table: its rows and code headings queued with
// their cell regions, then the flush, onto an 800 x 1080 image. The schedule
// is generated and compared with a baseline, with the default table columns;
// ungrouped, or grouped by two codes (the first of 3 values) with a tenth of
// the headings rolled up, the first heading among them. The table is scrolled
// to 8 heights in turn, from the top to the last row. A paint costs what the
// window shows: the same at 1k, 10k and 100k activities.
//
// Counters: milliseconds per paint of queuing and of the flush; operations,
// regions and allocations (operator new calls) per paint.
#include "countingnew.h"
#include "groupedchartview.h"
#include "mouseregionlist.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"
#include "surface.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace visualization;
using Clock = std::chrono::steady_clock;

constexpr int tableWidth = 800;
constexpr int tableHeight = 1080;
constexpr int scrollPlaces = 8;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

schedule::size_g<double> headingText(const std::string&, const schedule::font_t&) { return {20.0, 12.0}; }

// The grouped view's codes hidden: one row per activity, no headings.
void ungroup(GroupedChartView& view) {
  schedule::Layout& layout = *view.project->getActiveLayout();
  std::vector<schedule::CodeOption> options = layout.getCodeOptions();
  for (schedule::CodeOption& option : options) option.shown = false;
  layout.setCodeOptions(options);
  view.organization.organize(*view.project, headingText);
}

void paintTable(benchmark::State& state) {
  GroupedChartView view(static_cast<std::int32_t>(state.range(0)));
  const bool grouped = state.range(1) != 0;
  if (!grouped) ungroup(view);
  ScheduleVisualizer visualizer(&view);
  visualizer.attachView(&view);
  zorbel::image::Surface surface(tableWidth, tableHeight, CAIRO_FORMAT_RGB24);
  cairo_t* cr = surface.getContext();
  MouseRegionList regions;

  const double lastTop = std::max(0.0, view.organization.getTotalHeight(*view.project) - tableHeight);
  std::vector<RenderContext> contexts;
  for (int i = 0; i < scrollPlaces; ++i) {
    RenderContext context;
    context.cairo = cr;
    context.visibleY = context.paintedY = std::floor(lastTop * i / (scrollPlaces - 1));
    context.visibleWidth = context.paintedWidth = tableWidth;
    context.visibleHeight = context.paintedHeight = tableHeight;
    contexts.push_back(context);
  }

  std::size_t paint = 0;
  double queueing = 0.0;
  double flushing = 0.0;
  std::int64_t drawn = 0;
  std::size_t regionCount = 0;
  long long allocations = 0;
  for (auto _ : state) {
    const RenderContext& context = contexts[paint++ % contexts.size()];
    const long long allocationsBefore = countingnew::allocations.load();
    regions.clear();
    cairo_identity_matrix(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_translate(cr, -context.paintedX, -context.paintedY);
    const Clock::time_point queued = Clock::now();
    visualizer.drawColumnRows(context, true, -1, true, regions);
    queueing += millisecondsSince(queued);
    const Clock::time_point flushed = Clock::now();
    drawn += visualizer.renderOperations(cr);
    regions.sort();
    flushing += millisecondsSince(flushed);
    allocations += countingnew::allocations.load() - allocationsBefore;
    regionCount += regions.size();
  }
  const auto paints = static_cast<double>(paint);
  state.counters["queue ms"] = queueing / paints;
  state.counters["flush ms"] = flushing / paints;
  state.counters["operations"] = static_cast<double>(drawn) / paints;
  state.counters["regions"] = static_cast<double>(regionCount) / paints;
  state.counters["allocations"] = static_cast<double>(allocations) / paints;
  state.counters["rows"] = static_cast<double>(view.organization.getRowCount());
}

void BM_PaintTableRows(benchmark::State& state) { paintTable(state); }

}  // namespace

BENCHMARK(BM_PaintTableRows)
    ->ArgNames({"activities", "grouped"})
    ->ArgsProduct({{1'000, 10'000, 100'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
