// The rows of the predecessor pane for one task of a generated, scheduled
// schedule of 1k, 10k and 100k activities, with 10 and with 2,000
// predecessors: texts, dates in the layout's format, Type choices, driving
// flags and retained logic. It must grow with the relationships, not the
// schedule.
#include "benchsizes.h"
#include "predsuccbench.h"
#include "predsuccrows.h"
#include "quietbenchmarks.h"

#include <benchmark/benchmark.h>

#include <map>
#include <utility>

namespace {

PredSuccBenchProject& projectOf(std::int32_t activities, std::size_t relationships) {
  static std::map<std::pair<std::int32_t, std::size_t>, PredSuccBenchProject> made;
  PredSuccBenchProject& project = made[{activities, relationships}];
  if (!project.project) project = predSuccBenchProject(activities, relationships);
  return project;
}

void BM_PredSuccRows(benchmark::State& state) {
  const auto relationships = static_cast<std::size_t>(state.range(1));
  PredSuccBenchProject& bench = projectOf(static_cast<std::int32_t>(state.range(0)), relationships);
  std::size_t rows = 0;
  for (auto _ : state) {
    const editing::PredSuccRows shown =
        editing::predSuccRows(*bench.project, bench.shown[0], editing::PredSuccSide::Predecessors);
    rows = shown.rows.size();
    benchmark::DoNotOptimize(shown.rows.data());
  }
  state.counters["rows"] = static_cast<double>(rows);
  if (rows < relationships) state.SkipWithError("fewer relationships than asked for");
}
BENCHMARK(BM_PredSuccRows)
    ->ArgNames({"activities", "relationships"})
    ->Apply([](benchmark::internal::Benchmark* b) {
      applyScheduleSizes(b, {1'000, 10'000, 100'000}, {{10, 2'000}});
    })
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
