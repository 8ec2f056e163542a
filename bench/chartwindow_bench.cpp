// What the chart window adds to the passes of every paint, and the
// bookkeeping of a vertical scroll.
//
// BM_ChartWindowOverhead: one paint's frame on a 1920 x 1080 window without
// the passes: the image made white, the context scaled, translated and
// clipped to the visible chart, restored, and one SOURCE copy of the whole
// image onto a screen-sized surface.
//
// BM_ScrollToRow: the offset of the first row after a scroll to row 99,000 of
// the ungrouped bar chart of 100k generated activities (ORVANTO_BENCH_SIZES
// gives other sizes, the last row standing for row 99,000): the check
// that the prefix sums are current and the look-up. BM_RowOffsetsRebuild is
// what an organize or a zoom change costs once; BM_SummedRowOffset the same
// offset summed row by row, as the toolkit would without the sums.
#include "benchsizes.h"
#include "chartimage.h"
#include "chartunits.h"
#include "generatedschedule.h"
#include "layout/layout.h"
#include "organization/activitycodebarorganization.h"
#include "projectmanager.h"
#include "quietbenchmarks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>

namespace {

using namespace visualization;

constexpr int screenWidth = 1920;
constexpr int screenHeight = 1080;
constexpr std::size_t scrolledRow = 99'000;

void BM_ChartWindowOverhead(benchmark::State& state) {
  ChartImage image;
  cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_RGB24, screenWidth, screenHeight);
  cairo_t* screenContext = cairo_create(screen);
  const ChartFrame frame{screenWidth, screenHeight, 4'500.0, 90'000.0, 1.2, 96, 96};
  for (auto _ : state) {
    const RenderContext context = image.begin(frame);
    benchmark::DoNotOptimize(context.visibleX);
    image.restore();
    image.copyTo(screenContext);
  }
  cairo_surface_flush(screen);
  benchmark::DoNotOptimize(cairo_image_surface_get_data(screen));
  cairo_destroy(screenContext);
  cairo_surface_destroy(screen);
}
BENCHMARK(BM_ChartWindowOverhead)->Unit(benchmark::kMillisecond);

// The generated, compared project with its codes not shown: one row per
// activity.
struct UngroupedChart {
  explicit UngroupedChart(std::int32_t activities) : project(generateComparedProject(activities)) {
    schedule::Layout& layout = *project->getActiveLayout();
    std::vector<schedule::CodeOption> options = layout.getCodeOptions();
    for (schedule::CodeOption& option : options) option.shown = false;
    layout.setCodeOptions(options);
    organization.organize(*project, [](const std::string&, const schedule::font_t&) {
      return schedule::size_g<double>{20.0, 12.0};
    });
  }
  std::unique_ptr<schedule::ProjectManager> project;
  schedule::ActivityCodeBarOrganization organization;
};

// Generating the project takes seconds: build each size once.
UngroupedChart& chartOf(std::int64_t activities) {
  static std::map<std::int64_t, std::unique_ptr<UngroupedChart>> charts;
  std::unique_ptr<UngroupedChart>& chart = charts[activities];
  if (!chart) chart = std::make_unique<UngroupedChart>(static_cast<std::int32_t>(activities));
  return *chart;
}

std::size_t targetRow(const UngroupedChart& view) {
  return std::min<std::size_t>(scrolledRow, view.organization.getRowCount() - 1);
}

void BM_ScrollToRow(benchmark::State& state) {
  UngroupedChart& view = chartOf(state.range(0));
  RowOffsets offsets;
  offsets.refresh(view.organization, *view.project, 1.0, 1.0);
  const std::size_t row = targetRow(view);
  for (auto _ : state) {
    offsets.refresh(view.organization, *view.project, 1.0, 1.0);
    benchmark::DoNotOptimize(offsets.topOf(row));
  }
  state.counters["rows"] = static_cast<double>(view.organization.getRowCount());
  state.counters["row"] = static_cast<double>(row);
}
BENCHMARK(BM_ScrollToRow)->Apply(scheduleSizes<100'000>)->Unit(benchmark::kMicrosecond);

void BM_RowOffsetsRebuild(benchmark::State& state) {
  UngroupedChart& view = chartOf(state.range(0));
  RowOffsets offsets;
  double zoom = 1.0;
  for (auto _ : state) {
    // A different zoom every time: every refresh rebuilds.
    zoom = zoom == 1.0 ? 1.1 : 1.0;
    offsets.refresh(view.organization, *view.project, zoom, 1.0);
    benchmark::DoNotOptimize(offsets.totalHeight());
  }
}
BENCHMARK(BM_RowOffsetsRebuild)->Apply(scheduleSizes<100'000>)->Unit(benchmark::kMillisecond);

void BM_SummedRowOffset(benchmark::State& state) {
  UngroupedChart& view = chartOf(state.range(0));
  const std::size_t row = targetRow(view);
  for (auto _ : state) {
    std::int64_t top = 0;
    for (std::size_t r = 0; r < row; ++r) {
      top += rowPixels(1.0, view.organization.getRowHeight(static_cast<int>(r), *view.project), 1.0);
    }
    benchmark::DoNotOptimize(top);
  }
}
BENCHMARK(BM_SummedRowOffset)->Apply(scheduleSizes<100'000>)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
