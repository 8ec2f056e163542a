// Edit > Copy on generated schedules of 1.5 relationships per activity, with
// two activity codes and a resource on every activity, all of them selected:
// the bundle (gathering the copies and printing the text) and the CSV text of
// a new layout's table columns.
#include "benchmarkmemory.h"
#include "clipboard/activitiescsv.h"
#include "clipboard/activitybundle.h"
#include "clipboard/copiedactivities.h"
#include "coldcaches.h"
#include "generatedschedule.h"
#include "layout/tablemanager.h"
#include "quietbenchmarks.h"
#include "resources.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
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
  // Each first touch of a page is a fault, and a costly one under a
  // hypervisor: the faults show how much of the time is fresh memory.
  std::int64_t faults = 0;
  for (auto _ : state) {
    coldStep(state);
    const std::int64_t before = platform::minorPageFaults();
    {
      const prj_convert::ActivityBundle bundle =
          prj_convert::copyActivities(copied.activities, *copied.storepoint->activityManager, layout);
      const std::string text = prj_convert::writeBundle(bundle);
      bytes = text.size();
      benchmark::DoNotOptimize(text.data());
    }
    faults += platform::minorPageFaults() - before;
  }
  state.counters["bundle_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["faults"] =
      static_cast<double>(faults) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// The two halves of the bundle apart: gathering the copies (their release
// untimed) and printing the text of one gathered bundle.
void BM_CopyGather(benchmark::State& state) {
  const CopiedSchedule copied = copiedSchedule(static_cast<std::int32_t>(state.range(0)));
  Layout layout("Layout", newUuid());
  std::size_t count = 0;
  for (auto _ : state) {
    coldStep(state);
    auto bundle = std::make_unique<prj_convert::ActivityBundle>(
        prj_convert::copyActivities(copied.activities, *copied.storepoint->activityManager, layout));
    count = bundle->activities.size();
    state.PauseTiming();
    bundle.reset();
    state.ResumeTiming();
  }
  state.counters["activities"] = static_cast<double>(count);
}

void BM_CopyPrint(benchmark::State& state) {
  const CopiedSchedule copied = copiedSchedule(static_cast<std::int32_t>(state.range(0)));
  Layout layout("Layout", newUuid());
  const prj_convert::ActivityBundle bundle =
      prj_convert::copyActivities(copied.activities, *copied.storepoint->activityManager, layout);
  std::size_t bytes = 0;
  for (auto _ : state) {
    coldStep(state);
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
BENCHMARK(BM_CopyGather)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyPrint)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyCsv)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
