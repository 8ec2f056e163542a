// Exporting a generated, scheduled schedule as an Excel workbook, as the
// Export command runs it: every available column of every activity, the
// relationship rows with their lookups, the model replayed into the writing
// library and the file written to the temporary folder. The process's peak
// memory is reported beside the times; each size is best run in a process of
// its own (--benchmark_filter=.../100000) so that its peak is its own.
#include "benchmarkmemory.h"
#include "benchsizes.h"
#include "excel_export/excelexport.h"
#include "generatedschedule.h"
#include "native/projectfile.h"
#include "projectmanager.h"
#include "storepoint.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

namespace {

void BM_ExcelExport(benchmark::State& state) {
  auto project = prj_convert::makeEmptyProject();
  project->addStorepoint(generateScheduledStorepoint(static_cast<std::int32_t>(state.range(0)), "Current"));
  project->addDefaultLayout();
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("orvanto_excel_bench_" + std::to_string(::getpid()) + ".xlsx");
  const auto beforeExport = platform::currentResidentBytes();
  bool written = false;
  for (auto _ : state) {
    written = prj_convert::exportScheduleToExcel(*project, path);
    benchmark::DoNotOptimize(written);
  }
  if (!written) state.SkipWithError("the workbook was not written");
  std::error_code ignored;
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path, ignored)) / 1e6;
  std::filesystem::remove(path, ignored);
  state.counters["columns"] = static_cast<double>(prj_convert::makeExportColumns(*project).size());
  state.counters["projectBytes"] = static_cast<double>(beforeExport);
  state.counters["peakMemoryBytes"] = static_cast<double>(platform::peakResidentBytes());
}

}  // namespace

BENCHMARK(BM_ExcelExport)->Apply(scheduleSizes<10'000, 100'000>)->ArgName("activities")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
