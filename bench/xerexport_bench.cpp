// Writing a whole XER file into memory from generated, scheduled storepoints:
// a WBS grouped by two shown activity codes of 50 values each and a resource
// assigned to every tenth activity. The project is built once per size; each
// run is one export, as the command makes it. The text goes into memory sized
// from an estimate of the file, so that growing one 40 MB string does not
// weigh in the export's figures.
#include "benchsizes.h"
#include "generatedschedule.h"
#include "projectmanager.h"
#include "xer_export/xerwriter.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <utility>

namespace {

void BM_WriteXer(benchmark::State& state) {
  const schedule::ProjectManager& project = exportedProject(static_cast<std::int32_t>(state.range(0)));
  prj_convert::XerExportOptions options;
  options.projectName = "Generated";
  options.shortName = "GEN";
  options.wbsSource = prj_convert::XerExportOptions::kWbsFromShownCodes;
  // About 390 bytes per activity in the generated files; a few more leave room.
  constexpr std::size_t kBytesPerActivity = 448;
  const std::size_t estimate = static_cast<std::size_t>(state.range(0)) * kBytesPerActivity + 65'536;
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string room;
    room.reserve(estimate);
    std::ostringstream out(std::move(room));
    const bool written = prj_convert::writeXer(out, project, options);
    bytes = out.tellp();
    benchmark::DoNotOptimize(written);
  }
  state.counters["activities"] = static_cast<double>(state.range(0));
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

}  // namespace

BENCHMARK(BM_WriteXer)
    ->ArgName("activities")
    ->Apply(scheduleSizes<1'000, 10'000, 100'000>)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
