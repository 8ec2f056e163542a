// Edit > Copy on generated schedules of 1.5 relationships per activity, with
// two activity codes and a resource on every activity, all of them selected:
// the bundle (gathering the copies and printing the text) and the CSV text of
// a new layout's table columns.
#include "clipboard/activitiescsv.h"
#include "clipboard/activitybundle.h"
#include "clipboard/copiedactivities.h"
#include "coldcaches.h"
#include "generatedschedule.h"
#include "layout/tablemanager.h"
#include "quietbenchmarks.h"
#include "resources.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace schedule;

namespace {

struct CopiedSchedule {
  std::unique_ptr<Storepoint> storepoint;
  std::vector<const Activity*> activities;
};

CopiedSchedule copiedSchedule(std::int32_t size) {
  CopiedSchedule copied{generateScheduledStorepoint(size, "Current"), {}};
  ActivityManager& manager = *copied.storepoint->activityManager;
  assignGroupingCodes(manager, 2, 50);
  auto crew = std::make_shared<Resource>("Crew", Resource::Labor, "hours", BaseUnit::Hours, 4.0, 8.0, currency_t(0),
                                         currency_t(0));
  manager.getResourceLibrary().addResource(crew);
  for (auto a = manager.activitiesBegin(); a != manager.activitiesEnd(); ++a) {
    copied.activities.push_back(*a);
    manager.getResourceLibrary().addAssignment(
        ResourceAssignment(*a, crew, ResourceAssignment::Base, 1.0, ResourceAssignment::Prorated));
  }
  return copied;
}

void BM_CopyBundle(benchmark::State& state) {
  const CopiedSchedule copied = copiedSchedule(static_cast<std::int32_t>(state.range(0)));
  Layout layout("Layout", newUuid());
  std::size_t bytes = 0;
  for (auto _ : state) {
    coldStep(state);
    const prj_convert::ActivityBundle bundle =
        prj_convert::copyActivities(copied.activities, *copied.storepoint->activityManager, layout);
    const std::string text = prj_convert::writeBundle(bundle);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bundle_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_CopyCsv(benchmark::State& state) {
  const CopiedSchedule copied = copiedSchedule(static_cast<std::int32_t>(state.range(0)));
  std::vector<std::shared_ptr<Column>> columns;
  const TableManager table;
  for (const TableColumn& entry : table.getColumns()) columns.push_back(entry.column);
  std::size_t bytes = 0;
  for (auto _ : state) {
    coldStep(state);
    const std::string csv = prj_convert::activitiesToCsvText(copied.activities, columns, *copied.storepoint);
    bytes = csv.size();
    benchmark::DoNotOptimize(csv.data());
  }
  state.counters["csv_MB"] = static_cast<double>(bytes) / 1e6;
}

}  // namespace

BENCHMARK(BM_CopyBundle)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyCsv)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
