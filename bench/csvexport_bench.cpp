// Writing the activity table CSV of a generated, scheduled storepoint into
// memory with every column the project offers: the built-in ones, one per
// activity code (two codes of 50 values) and the resource columns of one
// crew assigned to every tenth activity. The project is built once per size;
// each run is one export, as the command makes it.
#include "activitymanager.h"
#include "csv_export/csvexport.h"
#include "generatedschedule.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "resourcelibrary.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::unique_ptr<schedule::ProjectManager> makeExportedProject(std::int32_t activities) {
  auto project = std::make_unique<schedule::ProjectManager>();
  auto storepoint = generateScheduledStorepoint(activities, "Current");
  schedule::ActivityManager& schedule = *storepoint->activityManager;
  assignGroupingCodes(schedule, 2, 50);
  auto crew = std::make_shared<schedule::Resource>("Crew", schedule::Resource::Labor, "hours", schedule::BaseUnit::Days,
                                                   16.0, 8.0, schedule::currency_t(45000), schedule::currency_t(0));
  schedule.getResourceLibrary().addResource(crew);
  std::vector<schedule::Activity*> all;
  schedule.getActivities(all);
  for (std::size_t n = 0; n < all.size(); n += 10)
    schedule.getResourceLibrary().addAssignment(schedule::ResourceAssignment(
        all[n], crew, schedule::ResourceAssignment::Total, 24.0, schedule::ResourceAssignment::Prorated));
  project->addStorepoint(std::move(storepoint));
  project->addDefaultLayout();
  return project;
}

schedule::ProjectManager& exportedProject(std::int32_t activities) {
  static std::map<std::int32_t, std::unique_ptr<schedule::ProjectManager>> projects;
  auto& project = projects[activities];
  if (project == nullptr) project = makeExportedProject(activities);
  return *project;
}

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

BENCHMARK(BM_ExportActivitiesCsv)->ArgName("activities")->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRelationshipsCsv)->ArgName("activities")->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
