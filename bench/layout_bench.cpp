// Placing a new network: every activity of a schedule of N is asked for its
// network line one by one, none stored yet, so each is put on a new line below
// the others, as a network view does on first showing a schedule. Then the
// lines of a paste of N activities into a layout that holds N already, and
// their removal on Undo, each from cold caches under ORVANTO_BENCH_COLD=1.
#include "coldcaches.h"
#include "layout/layout.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

using namespace schedule;

namespace {

std::vector<Uuid> newUuids(benchmark::State& state) {
  std::vector<Uuid> uuids(static_cast<std::size_t>(state.range(0)));
  for (Uuid& uuid : uuids) uuid = newUuid();
  return uuids;
}

void scheduleSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(10'000)->Arg(20'000)->Arg(100'000)->ArgName("activities")->Unit(benchmark::kMillisecond);
}

void BM_PlaceNewNetworkLines(benchmark::State& state) {
  const std::vector<Uuid> activities = newUuids(state);
  std::optional<Layout> layout;
  for (auto _ : state) {
    state.PauseTiming();
    // Making and freeing the layout is not part of the placing.
    layout.emplace("Network", newUuid());
    state.ResumeTiming();
    for (const Uuid& activity : activities) benchmark::DoNotOptimize(layout->getNetworkLine(activity));
    state.PauseTiming();
    layout.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlaceNewNetworkLines)->Apply(scheduleSizes)->Complexity();

// The floor: the same uuids stored in a bare map of the layout's kind, so that
// the growth the map brings itself (cache misses once it outgrows the caches)
// is told apart from the layout's own.
void BM_StoreLinesInBareMap(benchmark::State& state) {
  const std::vector<Uuid> activities = newUuids(state);
  std::optional<std::unordered_map<Uuid, std::int32_t, UuidHash>> lines;
  for (auto _ : state) {
    state.PauseTiming();
    lines.emplace();
    state.ResumeTiming();
    std::int32_t line = 0;
    for (const Uuid& activity : activities) benchmark::DoNotOptimize(lines->emplace(activity, ++line));
    state.PauseTiming();
    lines.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StoreLinesInBareMap)->Apply(scheduleSizes);

// A layout with N lines stored one by one, and the lines of N pasted
// activities, sorted by uuid as a paste gives them, below the others.
struct PastedLines {
  explicit PastedLines(benchmark::State& state) {
    std::int32_t line = 0;
    for (const Uuid& activity : newUuids(state)) layout.setNetworkLine(activity, ++line);
    for (const Uuid& activity : newUuids(state)) pasted.emplace_back(activity, 0);
    std::sort(pasted.begin(), pasted.end());
    for (auto& entry : pasted) entry.second = ++line;
    for (const auto& entry : pasted) uuids.push_back(entry.first);
  }
  Layout layout{"Network", newUuid()};
  std::vector<std::pair<Uuid, std::int32_t>> pasted;
  std::vector<Uuid> uuids;
};

void BM_SetPastedNetworkLines(benchmark::State& state) {
  PastedLines lines(state);
  for (auto _ : state) {
    coldStep(state);
    lines.layout.setNetworkLines(lines.pasted);
    state.PauseTiming();
    lines.layout.removeNetworkLines(lines.uuids);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SetPastedNetworkLines)->Apply(scheduleSizes);

void BM_RemovePastedNetworkLines(benchmark::State& state) {
  PastedLines lines(state);
  for (auto _ : state) {
    state.PauseTiming();
    lines.layout.setNetworkLines(lines.pasted);
    evictCaches();
    state.ResumeTiming();
    lines.layout.removeNetworkLines(lines.uuids);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RemovePastedNetworkLines)->Apply(scheduleSizes);

}  // namespace

BENCHMARK_MAIN();
