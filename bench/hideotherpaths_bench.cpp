// Hide Other Paths on generated schedules in which every activity is
// connected to the start milestone, scheduled as a view shows them: building
// the filter of one ID criterion per connected activity, saving it in the
// project and applying it to the layout, then running the layout's filter
// chain over the schedule as a view update does. Once from the start
// milestone alone, once from every activity selected, and once from every
// activity selected after an edit of the network since the last run (which
// leaves the run's network stale); the connected walk of each alone; and the
// bare walk over the same activities reading their IDs, which shows how far
// reading activities alone grows with the schedule.
#include "activitymanager.h"
#include "benchsizes.h"
#include "coldcaches.h"
#include "filters/appliedfilters.h"
#include "generatedschedule.h"
#include "layout/layout.h"
#include "otherpaths.h"
#include "projectmanager.h"
#include "scheduleoptions.h"
#include "storepoint.h"
#include "uuid.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

using namespace schedule;

namespace {

struct PathsProject {
  std::unique_ptr<ProjectManager> project = std::make_unique<ProjectManager>();
  ActivityManager* schedule = nullptr;
  std::vector<Activity*> all;

  PathsProject(std::int32_t size, bool editedSinceRun) {
    // No open starts: every stream hangs on the start milestone.
    GeneratedSchedule generated = generateSchedule(size, 0);
    schedule = generated.manager.get();
    schedule->schedule(generated.dataDate, ScheduleOptions(), base::silentProgress());
    if (editedSinceRun) {
      // One more relationship out of the start milestone: everything stays
      // connected, and the run no longer holds the network.
      Activity* start = schedule->findActivityById("A1000");
      std::vector<Activity*> activities;
      schedule->getActivities(activities);
      schedule->addRelationship(Relationship(start, activities.back()), true);
    }
    auto storepoint = std::make_unique<Storepoint>("Current", std::move(generated.manager));
    const Uuid storepointUuid = storepoint->uuid;
    project->addStorepoint(std::move(storepoint));
    auto layout = std::make_unique<Layout>("Paths", newUuid());
    const Uuid layoutUuid = layout->getUuid();
    layout->setActiveStorepoint(storepointUuid, "Current");
    project->addLayout(std::move(layout));
    project->setActiveLayout(layoutUuid);
    schedule->getActivities(all);
  }
};

PathsProject& pathsOf(std::int32_t size, bool editedSinceRun = false) {
  static std::map<std::pair<std::int32_t, bool>, std::unique_ptr<PathsProject>> projects;
  auto& paths = projects[{size, editedSinceRun}];
  if (!paths) paths = std::make_unique<PathsProject>(size, editedSinceRun);
  return *paths;
}

void hideOtherPaths(benchmark::State& state, bool everySelected, bool editedSinceRun = false) {
  PathsProject& paths = pathsOf(static_cast<std::int32_t>(state.range(0)), editedSinceRun);
  std::vector<const Activity*> selected;
  if (everySelected) {
    selected.assign(paths.all.begin(), paths.all.end());
  } else {
    selected.push_back(paths.schedule->findActivityById("A1000"));
  }
  Layout& layout = *paths.project->getActiveLayout();
  std::vector<Activity*> shown;
  for (auto _ : state) {
    state.PauseTiming();
    // Each run saves its filter as the first run did.
    std::vector<ActivityFilter> none;
    paths.project->setFilters(none);
    evictCaches();
    state.ResumeTiming();
    editing::applyOtherPathsFilter(*paths.project, layout, editing::otherPathsFilter(*paths.schedule, selected));
    layout.getAppliedFilters().apply(*paths.schedule, paths.all, shown);
    benchmark::DoNotOptimize(shown.data());
  }
  if (shown.size() != paths.all.size()) state.SkipWithError("not every activity is shown");
  std::vector<AppliedFilter> applied;
  layout.getAppliedFilters().getFilters(applied);
  state.counters["criteria"] = applied.empty() ? 0.0 : static_cast<double>(applied.front().filter.getCriteria().size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_HideOtherPathsFromTheStart(benchmark::State& state) { hideOtherPaths(state, false); }
void BM_HideOtherPathsFromEverySelected(benchmark::State& state) { hideOtherPaths(state, true); }
void BM_HideOtherPathsFromEverySelectedEditedSinceRun(benchmark::State& state) { hideOtherPaths(state, true, true); }

// The connected walk of both alone, reading each activity's ID as the filter
// does.
void connectedWalk(benchmark::State& state, bool everySelected) {
  const PathsProject& paths = pathsOf(static_cast<std::int32_t>(state.range(0)));
  std::vector<const Activity*> selected;
  if (everySelected) {
    selected.assign(paths.all.begin(), paths.all.end());
  } else {
    selected.push_back(paths.schedule->findActivityById("A1000"));
  }
  std::size_t listed = 0;
  for (auto _ : state) {
    coldStep(state);
    std::size_t sum = 0;
    listed =
        paths.schedule
            ->listConnectedActivities(selected, [&sum](const Activity& activity) { sum += activity.getId().size(); })
            .size();
    benchmark::DoNotOptimize(sum);
  }
  if (listed != paths.all.size()) state.SkipWithError("not every activity is connected");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ConnectedWalkFromTheStart(benchmark::State& state) { connectedWalk(state, false); }
void BM_ConnectedWalkFromEverySelected(benchmark::State& state) { connectedWalk(state, true); }

// The floor of both: a walk over the same activities in storage order that
// reads only their IDs, each one's bytes summed so that every ID is touched.
// "ascending" is the share of steps of the walk that go up in memory: 1 when
// the storage order is the order of memory.
void BM_BareIdWalk(benchmark::State& state) {
  const PathsProject& paths = pathsOf(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    coldStep(state);
    std::size_t sum = 0;
    for (const Activity* activity : paths.all) {
      for (const char c : activity->getId()) sum += static_cast<unsigned char>(c);
    }
    benchmark::DoNotOptimize(sum);
  }
  std::size_t ascending = 0;
  for (std::size_t i = 1; i < paths.all.size(); ++i) ascending += std::less<>()(paths.all[i - 1], paths.all[i]);
  state.counters["ascending"] =
      paths.all.size() < 2 ? 1.0 : static_cast<double>(ascending) / static_cast<double>(paths.all.size() - 1);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_HideOtherPathsFromTheStart)
    ->Apply(scheduleSizes<1'000, 10'000, 100'000>)
    ->ArgName("activities")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HideOtherPathsFromEverySelected)
    ->Apply(scheduleSizes<1'000, 10'000, 100'000>)
    ->ArgName("activities")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HideOtherPathsFromEverySelectedEditedSinceRun)
    ->Apply(scheduleSizes<1'000, 10'000, 100'000>)
    ->ArgName("activities")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConnectedWalkFromTheStart)
    ->Apply(scheduleSizes<1'000, 10'000, 100'000>)
    ->ArgName("activities")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConnectedWalkFromEverySelected)
    ->Apply(scheduleSizes<1'000, 10'000, 100'000>)
    ->ArgName("activities")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareIdWalk)
    ->Apply(scheduleSizes<1'000, 10'000, 100'000>)
    ->ArgName("activities")
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
