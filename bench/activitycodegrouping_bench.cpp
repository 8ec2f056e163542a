// Grouping generated schedules by two shown activity codes of 50 values each
// (assignGroupingCodes), as the grouped exports, renumbering and the network's
// "group by codes" do.
#include "activitymanager.h"
#include "benchsizes.h"
#include "columns/sortactivities.h"
#include "generatedschedule.h"
#include "layout/layout.h"
#include "organization/activitycodegrouping.h"
#include "organization/networklinesbycodes.h"
#include "storepoint.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace schedule;

namespace {

// Everything a benchmark needs, built once before its timed loop. The activity pointers come from
// the storepoint's manager, so the storepoint is held beside them for as long as they are used.
// The codes are assigned before the layout is handed to a grouping, since the layout's code
// options are what assignGroupingCodes returns.
struct Grouped {
  std::unique_ptr<Storepoint> storepoint;
  Layout layout{"Grouped", newUuid()};
  std::vector<Activity*> all;

  explicit Grouped(std::int32_t size) {
    storepoint = generateScheduledStorepoint(size, "Current");
    ActivityManager& manager = *storepoint->activityManager;
    layout.setCodeOptions(assignGroupingCodes(manager, 2, 50));
    manager.getActivities(all);
  }
};

// The sort every grouping starts with, for comparison.
void BM_SortActivitiesAlone(benchmark::State& state) {
  Grouped grouped(static_cast<std::int32_t>(state.range(0)));
  // The context only points at the storepoint and the layout, so grouped has to outlive it.
  ColumnContext context;
  context.storepoint = grouped.storepoint.get();
  context.layout = &grouped.layout;
  for (auto _ : state) {
    // Each pass sorts a fresh copy, since sorting in place would hand later passes an already
    // ordered list. The copy of the pointers is part of the measured time.
    std::vector<Activity*> sorted = grouped.all;
    sortActivities(sorted, context);
    benchmark::DoNotOptimize(sorted.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The list is passed from grouped on every pass without a copy made here. DoNotOptimize keeps the
// compiler from dropping a result that nothing else reads.
void BM_OrganizeByActivityCodes(benchmark::State& state) {
  Grouped grouped(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(organizeByActivityCodes(grouped.all, *grouped.storepoint, grouped.layout));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Takes the same inputs as BM_OrganizeByActivityCodes, so the two times can be compared directly
// at each size.
void BM_OrderActivitiesByActivityCodes(benchmark::State& state) {
  Grouped grouped(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(orderActivitiesByActivityCodes(grouped.all, *grouped.storepoint, grouped.layout));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Unlike the others it passes no activity list, only the layout and the storepoint. The items
// counted are still the generated size, as in the other three, so the rates share one unit.
void BM_AssignAllNetworkLinesByActivityCodes(benchmark::State& state) {
  Grouped grouped(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(assignAllNetworkLinesByActivityCodes(grouped.layout, *grouped.storepoint));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// The four share the same sizes and unit, so their rows can be read against each other; a change
// to one set should be made to all.
BENCHMARK(BM_SortActivitiesAlone)->Apply(scheduleSizes<10'000, 100'000>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrganizeByActivityCodes)->Apply(scheduleSizes<10'000, 100'000>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderActivitiesByActivityCodes)->Apply(scheduleSizes<10'000, 100'000>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssignAllNetworkLinesByActivityCodes)
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
