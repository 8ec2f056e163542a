// Writing the activity table CSV of a generated, scheduled storepoint into
// memory with every column the project offers: the built-in ones, one per
// activity code (two codes of 50 values) and the resource columns of one
// crew assigned to every tenth activity. The project is built once per size;
// each run is one export, as the command makes it.
#include "benchsizes.h"
#include "csv_export/csvexport.h"
#include "generatedschedule.h"
#include "projectmanager.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

void BM_ExportActivitiesCsv(benchmark::State& state) {
  schedule::ProjectManager& project = exportedProject(static_cast<std::int32_t>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream out;
    const bool written = prj_convert::exportActivitiesCsv(project, out);
    bytes = out.tellp();
    benchmark::DoNotOptimize(written);
  }
  state.counters["activities"] = static_cast<double>(state.range(0));
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_WriteRelationshipsCsv(benchmark::State& state) {
  schedule::ProjectManager& project = exportedProject(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    std::ostringstream out;
    benchmark::DoNotOptimize(prj_convert::writeRelationshipsCsv(project, out));
  }
  state.counters["activities"] = static_cast<double>(state.range(0));
}

}  // namespace

BENCHMARK(BM_ExportActivitiesCsv)
    ->ArgName("activities")
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRelationshipsCsv)
    ->ArgName("activities")
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
