// Writing a whole SDEF file into memory from generated, scheduled
// storepoints: two activity codes of 50 values mapped to code fields, a
// resource assigned to every tenth activity. The project is built once per
// size; each run is one export, as the command makes it.
#include "activitymanager.h"
#include "benchsizes.h"
#include "generatedschedule.h"
#include "projectmanager.h"
#include "sdef_export/sdefexport.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

void BM_WriteSdef(benchmark::State& state) {
  const schedule::ProjectManager& project = exportedProject(static_cast<std::int32_t>(state.range(0)));
  prj_convert::SdefExportOptions options;
  options.projectIdentifier = "GEN";
  options.projectName = "Generated";
  options.contractorName = "Contractor";
  options.contractNumber = "C1";
  options.yearlessHolidays = true;
  const auto& codes = project.getActiveActivityManager()->getActivityCodes();
  for (std::size_t n = 0; n < codes.size() && n < 2; ++n) {
    options.codeMapping.emplace(static_cast<std::int32_t>(n + 1), codes[n].getUuid());
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream out;
    const bool written = prj_convert::exportScheduleToSdef(project, out, options);
    bytes = out.tellp();
    benchmark::DoNotOptimize(written);
  }
  state.counters["activities"] = static_cast<double>(state.range(0));
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

}  // namespace

BENCHMARK(BM_WriteSdef)->ArgName("activities")->Apply(scheduleSizes<10'000, 100'000>)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
