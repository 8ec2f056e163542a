// The whole XER import of one generated P6 project, at 10k and 100k
// activities: read, converted, staged, and every step from the project facts
// to the relationships. Each activity has 1.5 predecessors, two code values
// and two resource assignments, and its TASK row carries the many columns P6
// writes that the import does not read, so that the file has the size of a
// real one (about 1 kB per activity).
#include "activitymanager.h"
#include "benchmarkmemory.h"
#include "benchsizes.h"
#include "generatedxer.h"
#include "projectmanager.h"
#include "quietbenchmarks.h"
#include "storepoint.h"
#include "xer/xerimport.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

namespace {

void BM_ImportXer(benchmark::State& state) {
  const int activities = static_cast<int>(state.range(0));
  const std::string file = generatedXer(activities);
  const prj_convert::XerProjectChooser chooser =
      [](const prj_convert::XerProjectList&) -> prj_convert::XerImportChoice {
    return prj_convert::XerImportOptions{};
  };
  for (auto _ : state) {
    state.PauseTiming();
    auto input = std::make_unique<std::istringstream>(file);
    state.ResumeTiming();
    // An observer that takes every report, as the import dialog's does.
    auto project = prj_convert::importXer(*input, chooser, prj_convert::XerProgress([](double, const std::string&) {}));
    if (!project || project->getStorepoints().empty() ||
        project->getStorepoints().front()->activityManager->getActivityCount() != static_cast<std::size_t>(activities))
      state.SkipWithError("activities missing");
    state.PauseTiming();
    project.reset();
    input.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * activities);
  state.counters["fileMB"] = static_cast<double>(file.size()) / 1e6;
  state.counters["peakMB"] = static_cast<double>(platform::peakResidentBytes()) / 1e6;
}

}  // namespace

BENCHMARK(BM_ImportXer)
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
