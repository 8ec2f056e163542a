// One whole chart paint as the chart window makes it: every background pass in
// the window's order (renderBackground) and the flush onto a 1920 x 1080
// image. The schedule is generated and compared with a baseline, grouped by
// two codes with a tenth of the headings rolled up, one of them holding a
// third of the activities (GroupedChartView); every activity on the five-day
// calendar, so that weekends are shaded ("Shared"); the default sightlines, the
// data date with a proposed one, project start, finish and today lines, and
// one balloon note in the window. The view is scrolled to 8 places in turn:
// four heights (top, a quarter, the middle, the bottom) at two horizontal
// offsets (the chart start and around the data date).
//
// Each case paints 1,000 times (ORVANTO_BENCH_ITERATIONS gives another count).
// Counters: milliseconds per paint of queuing
// and of the flush (elapsed, and the thread's processor time), operations and
// regions per paint, the relationship lines among those regions, and the
// process's resident memory once every place was painted and after the last
// paint. The generated links between streams run between rows anywhere in the
// chart, so the lines crossing a window of fixed size grow with the schedule:
// "relationship lines" says how much of the paint's growth is drawing them,
// and the same paints with the relationships hidden show what the rest costs.
#include "balloonnote.h"
#include "benchmarkmemory.h"
#include "benchsizes.h"
#include "chartbackground.h"
#include "chartbench.h"
#include "clock.h"
#include "groupedchartview.h"
#include "mouseregionlist.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"
#include "storepoint.h"
#include "surface.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace visualization;
constexpr int screenWidth = 1920;
constexpr int screenHeight = 1080;
constexpr int paints = 1'000;

double megabytes(std::int64_t bytes) { return static_cast<double>(bytes) / 1e6; }

void BM_PaintChartBackground(benchmark::State& state) {
  GroupedChartView view(static_cast<std::int32_t>(state.range(0)));
  showChartBackground(view);
  view.project->getActiveLayout()->setShowRelationships(state.range(1) != 0);
  const schedule::Instant dataDate = view.project->getActiveStorepoint()->dataDate;
  const base::ClockOverride clock([dataDate] { return dataDate + boost::posix_time::hours(48); });
  BalloonNote note("Open start", "This activity has no predecessor.", BalloonNote::Recheck | BalloonNote::Skip);
  note.setShown(true);
  view.notes.push_back(&note);
  ScheduleVisualizer visualizer(&view);
  visualizer.attachView(&view);
  zorbel::image::Surface surface(screenWidth, screenHeight, CAIRO_FORMAT_ARGB32);
  cairo_t* cr = surface.getContext();
  MouseRegionList regions;

  const double height = view.organization.getTotalHeight(*view.project);
  const double dataDateX = visualizer.getDevUnitsForDate(dataDate);
  const std::vector<RenderContext> contexts = chartScrollPlaces(cr, height, dataDateX, screenWidth, screenHeight);

  std::size_t paint = 0;
  std::int64_t drawn = 0;
  std::size_t regionCount = 0;
  std::size_t lineCount = 0;
  double queueing = 0.0;
  double flushing = 0.0;
  double queueingCpu = 0.0;
  double flushingCpu = 0.0;
  std::int64_t settledMemory = 0;
  std::size_t settledCapacity = 0;
  for (auto _ : state) {
    if (paint == contexts.size()) {
      settledMemory = platform::currentResidentBytes();
      settledCapacity = visualizer.getRenderCapacity();
    }
    const RenderContext& context = contexts[paint++ % contexts.size()];
    // The note stands in the window wherever it is scrolled.
    note.setOrigin({static_cast<int>(context.paintedX) + 900, static_cast<int>(context.paintedY) + 400});
    const PaintTimes times = paintPass(visualizer, cr, context, regions, [&] {
      renderBackground(visualizer, context, regions, schedule::Layout::BarChart);
    });
    queueing += times.queueMs;
    flushing += times.flushMs;
    queueingCpu += times.queueCpuMs;
    flushingCpu += times.flushCpuMs;
    drawn += times.operations;
    regionCount += regions.size();
    lineCount += static_cast<std::size_t>(
        std::count_if(regions.getRegions().begin(), regions.getRegions().end(),
                      [](const auto& region) { return region->getType() == MR_RELATIONSHIP; }));
  }
  const auto count = static_cast<double>(paint);
  state.counters["queue ms"] = queueing / count;
  state.counters["flush ms"] = flushing / count;
  state.counters["queue cpu ms"] = queueingCpu / count;
  state.counters["flush cpu ms"] = flushingCpu / count;
  state.counters["operations"] = static_cast<double>(drawn) / count;
  state.counters["regions"] = static_cast<double>(regionCount) / count;
  state.counters["relationship lines"] = static_cast<double>(lineCount) / count;
  state.counters["RSS MB settled"] = megabytes(settledMemory);
  state.counters["RSS MB last"] = megabytes(platform::currentResidentBytes());
  // Room the queue took after every place was painted once: 0 when it stays
  // flat however many paints follow.
  state.counters["capacity growth"] =
      static_cast<double>(visualizer.getRenderCapacity()) - static_cast<double>(settledCapacity);
}

}  // namespace

BENCHMARK(BM_PaintChartBackground)
    ->ArgsProduct({{1'000, 10'000, 100'000}, {1, 0}})
    ->ArgNames({"activities", "relationships"})
    ->Apply(fixedIterations<paints>)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
