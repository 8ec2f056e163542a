// Hit tests and the per-paint rebuild of a window's mouse regions: bars with
// their handles and relationship polylines, as the bar chart registers them.
#include "activity.h"
#include "mouseregionlist.h"
#include "mouseregionsactivity.h"
#include "mouseregionshapes.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

using namespace visualization;

constexpr double kRowHeight = 20.0;

// Half bars (layer 150), half three-segment relationships (layer 340), in row
// order as the passes register them: the layers arrive interleaved.
void fill(MouseRegionList& list, const schedule::Activity& activity, int count) {
  for (int i = 0; i < count; ++i) {
    const int row = i / 2;
    const double top = row * kRowHeight;
    const double start = (row * 37) % 3000;
    if (i % 2 == 0) {
      list.add(std::make_unique<MR_BarchartActivity>(
          nullptr, &activity, std::make_unique<MR_Rectangle>(start - 4, top + 6, 8, 8),
          std::make_unique<MR_Rectangle>(start + 116, top + 6, 8, 8),
          std::make_unique<MR_Rectangle>(start, top + 4, 120, 12), RegionPoint{start, top + 10}, 150.0));
    } else {
      const double end = start + 120;
      std::vector<MR_Line> segments{MR_Line({end, top + 10}, {end + 10, top + 10}),
                                    MR_Line({end + 10, top + 10}, {end + 10, top + 30}),
                                    MR_Line({end + 10, top + 30}, {end + 40, top + 30})};
      list.add(std::make_unique<MR_Relationship>(&activity, &activity, 2, false, false, std::move(segments), 340.0));
    }
  }
}

std::vector<RegionPoint> pointsOverBars(int count) {
  std::mt19937 random(7);
  std::vector<RegionPoint> points;
  for (int i = 0; i < 1024; ++i) {
    const int row = std::uniform_int_distribution<int>(0, count / 2 - 1)(random);
    points.push_back({static_cast<double>((row * 37) % 3000 + 60), row * kRowHeight + 10});
  }
  return points;
}

void BM_FindFirstAtHit(benchmark::State& state) {
  const schedule::Activity activity("A100", schedule::BaseUnit::Days);
  MouseRegionList list;
  fill(list, activity, static_cast<int>(state.range(0)));
  list.sort();
  const std::vector<RegionPoint> points = pointsOverBars(static_cast<int>(state.range(0)));
  std::size_t next = 0;
  for (auto _ : state) {
    const RegionPoint p = points[next++ % points.size()];
    benchmark::DoNotOptimize(list.findFirstAt(p.x, p.y));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindFirstAtHit)->Arg(5'000)->Arg(10'000)->Arg(100'000);

// The worst case: nothing under the pointer, every region is tried.
void BM_FindFirstAtMiss(benchmark::State& state) {
  const schedule::Activity activity("A100", schedule::BaseUnit::Days);
  MouseRegionList list;
  fill(list, activity, static_cast<int>(state.range(0)));
  list.sort();
  for (auto _ : state) benchmark::DoNotOptimize(list.findFirstAt(-500.0, -500.0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FindFirstAtMiss)->Arg(5'000)->Arg(10'000)->Arg(100'000);

// One paint's worth: clear, register every region, and (Arg 1) sort.
void BM_RebuildRegions(benchmark::State& state) {
  const schedule::Activity activity("A100", schedule::BaseUnit::Days);
  const int count = static_cast<int>(state.range(0));
  const bool sorted = state.range(1) != 0;
  MouseRegionList list;
  for (auto _ : state) {
    list.clear();
    fill(list, activity, count);
    if (sorted) list.sort();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RebuildRegions)->ArgsProduct({{5'000, 10'000, 100'000}, {0, 1}});

}  // namespace

BENCHMARK_MAIN();
