// The network's line-number gutter on generated schedules: one paint of a
// 40 x 1080 gutter, queued and flushed, at eight scroll positions spread over
// the lines. The gutter visits only the visible lines, so the time must stay
// flat from 1k to 100k activities.
#include "chartbench.h"
#include "generatedschedule.h"
#include "layout/layout.h"
#include "networklinenumbers.h"
#include "organization/networkorganization.h"
#include "quietbenchmarks.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>
#include <string>

namespace {

using namespace visualization;

schedule::size_g<double> measureNothing(const std::string&, const schedule::font_t&) { return {}; }

void BM_NetworkGutterPaint(benchmark::State& state) {
  BenchChartView view(generateComparedProject(static_cast<std::int32_t>(state.range(0))));
  schedule::Layout& layout = *view.project->getActiveLayout();
  layout.setViewKind(schedule::Layout::Network);
  schedule::NetworkOrganization network;
  network.organize(*view.project, measureNothing);
  view.shownOrganization = &network;
  ScheduleVisualizer visualizer(&view);
  MouseRegionList regions;

  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 1080);
  cairo_t* cr = cairo_create(image);
  const double h = layout.getNetworkLineHeight();
  const double lines = network.getMaxLine();
  int paint = 0;
  std::int64_t operations = 0;
  for (auto _ : state) {
    RenderContext context;
    context.cairo = cr;
    context.visibleY = context.paintedY = (paint++ % 8) * (lines * h) / 8.0;
    context.visibleWidth = context.paintedWidth = 40.0;
    context.visibleHeight = context.paintedHeight = 1080.0;
    operations += paintPass(visualizer, cr, context, regions, [&] {
                    drawNetworkLineNumbers(visualizer, context, 0.0, false);
                  }).operations;
  }
  state.counters["lines"] = lines;
  state.counters["operations/paint"] = static_cast<double>(operations) / static_cast<double>(state.iterations());
  cairo_destroy(cr);
  cairo_surface_destroy(image);
}
BENCHMARK(BM_NetworkGutterPaint)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
