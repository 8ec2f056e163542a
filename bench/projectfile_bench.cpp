// Saving and loading the native project file: a generated schedule with two
// activity codes of 50 values, 1,000 resources assigned to every tenth
// activity and the default calendars; with a baseline copy as second
// storepoint when the third argument says so. Each run prints the whole file into memory and parses it back, plain and
// compressed. The file holds every section the native file knows: as more of
// them are written, the figures grow with them.
#include "activitymanager.h"
#include "generatedschedule.h"
#include "native/projectfile.h"
#include "native/projectwriter.h"
#include "projectmanager.h"
#include "resourcelibrary.h"
#include "resources.h"
#include "storepoint.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace schedule;

namespace {

const prj_convert::ProgramIdentity kProgram{"Orvanto Project Manager", "4.6.0.0"};

void addResources(ActivityManager& manager) {
  std::vector<Activity*> all;
  manager.getActivities(all);
  ResourceLibrary& library = manager.getResourceLibrary();
  std::vector<std::shared_ptr<Resource>> resources;
  for (int r = 0; r < 1000; ++r) {
    auto resource = std::make_shared<Resource>("Crew " + std::to_string(r), Resource::Labor, "hours", BaseUnit::Hours,
                                               4.0, 8.0, currency_t(), currency_t());
    library.addResource(resource);
    resources.push_back(resource);
  }
  for (std::size_t n = 0; n < all.size(); n += 10) {
    library.addAssignment(ResourceAssignment(all[n], resources[(n / 10) % resources.size()], ResourceAssignment::Base,
                                             2.0, ResourceAssignment::Prorated));
  }
}

std::unique_ptr<ProjectManager> generatedProject(std::int32_t size, bool withBaseline) {
  auto project = prj_convert::makeEmptyProject();
  auto current = generateScheduledStorepoint(size, "Current");
  assignGroupingCodes(*current->activityManager, 2, 50);
  addResources(*current->activityManager);
  project->addStorepoint(std::move(current));
  project->addDefaultLayout();
  if (withBaseline) project->copyActiveStorepoint("Baseline");
  return project;
}

void BM_SaveProject(benchmark::State& state) {
  const auto project = generatedProject(static_cast<std::int32_t>(state.range(0)), state.range(2) != 0);
  const bool compress = state.range(1) != 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto file = prj_convert::printProjectFile(*project, compress, kProgram);
    bytes = file ? file->size() : 0;
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_LoadProject(benchmark::State& state) {
  const auto project = generatedProject(static_cast<std::int32_t>(state.range(0)), state.range(2) != 0);
  const bool compress = state.range(1) != 0;
  const std::string file = prj_convert::printProjectFile(*project, compress, kProgram).value_or("");
  for (auto _ : state) {
    auto loaded = prj_convert::parseProjectFile(base::silentProgress(), file);
    benchmark::DoNotOptimize(loaded.get());
    // Closing the project is not part of opening it.
    state.PauseTiming();
    loaded.reset();
    state.ResumeTiming();
  }
  state.counters["file_MB"] = static_cast<double>(file.size()) / 1e6;
}

}  // namespace

BENCHMARK(BM_SaveProject)
    ->ArgsProduct({{10'000, 100'000}, {0, 1}, {0, 1}})
    ->ArgNames({"activities", "compressed", "baseline"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProject)
    ->ArgsProduct({{10'000, 100'000}, {0, 1}, {0, 1}})
    ->ArgNames({"activities", "compressed", "baseline"})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
