// Organizing generated schedules for the network diagram: the first organize
// of a layout that has no lines yet (every activity is placed), a reorganize
// with every line stored, and a reorganize of a schedule with out-of-sequence
// progress, whose retained-logic relationships add links.
#include "activitymanager.h"
#include "generatedschedule.h"
#include "layout/layout.h"
#include "organization/networkorganization.h"
#include "projectmanager.h"
#include "storepoint.h"

#include <benchmark/benchmark.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <memory>
#include <string>
#include <vector>

using namespace schedule;

namespace {

// Each benchmark builds one NetworkProject outside the timed loop, then calls organize on the same
// NetworkOrganization again and again, with a text measure that returns a default size, so no font
// work is timed. The lines that organize gives stay in the project's layout between calls, so what
// the layout holds when an iteration starts decides which case is timed. The link counts are read
// once after the loop, from the result of the last organize.
size_g<double> measureNothing(const std::string&, const font_t&) { return {}; }

// Finishes every fourth activity in progress on the day it started: its
// predecessors are not finished, so retained logic replaces its relationships.
std::unique_ptr<Storepoint> outOfSequenceStorepoint(std::int32_t size) {
  GeneratedSchedule generated = generateSchedule(size);
  std::vector<Activity*> activities;
  generated.manager->getActivities(activities);
  int started = 0;
  for (Activity* activity : activities) {
    // The counter moves only for started activities, because the first test ends the condition for
    // the others. Of ten started ones, numbers 0, 4 and 8 are changed.
    if (!activity->isStarted() || started++ % 4 != 0) continue;
    const Instant start = activity->getActualStart();
    activity->setActualPeriod(Period(start, start + boost::gregorian::days(1)));
  }
  // The dates are calculated again with the changed progress. This has to come before the next
  // line, which moves the manager away.
  generated.manager->schedule(generated.dataDate, ScheduleOptions(), base::silentProgress());
  return std::make_unique<Storepoint>("Current", std::move(generated.manager));
}

struct NetworkProject {
  ProjectManager project;
  // Borrowed from `project`, so it is usable only as long as that member lives.
  Layout* layout = nullptr;
  std::vector<Uuid> uuids;
  NetworkOrganization network;

  explicit NetworkProject(std::unique_ptr<Storepoint> storepoint) {
    project.addStorepoint(std::move(storepoint));
    project.addDefaultLayout();
    layout = project.getActiveLayout();
    std::vector<Activity*> activities;
    project.getActiveActivityManager()->getActivities(activities);
    // Collected once, because the benchmarks change lines and never the set of activities.
    for (const Activity* activity : activities) uuids.push_back(activity->getUuid());
  }

  void report(benchmark::State& state) const {
    // Items are activities organized over the whole run: 10 iterations at size 1'000 give 10'000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::size_t links = 0;
    std::size_t retained = 0;
    for (Activity* activity : network.getActivities()) {
      // Needs at least one organize before it, since both the activities and their items come from
      // the network's last result.
      for (const NetworkLink& link : static_cast<OrganizedNetworkActivity*>(network.findItem(activity))->links) {
        ++links;
        retained += link.retainedLogic ? 1 : 0;
      }
    }
    state.counters["links"] = static_cast<double>(links);
    state.counters["retained"] = static_cast<double>(retained);
  }
};

void BM_OrganizeNetworkPlacingEveryActivity(benchmark::State& state) {
  NetworkProject p(generateScheduledStorepoint(static_cast<std::int32_t>(state.range(0)), "Current"));
  for (auto _ : state) {
    state.PauseTiming();
    // Without this, only the first iteration would place activities and the later ones would find
    // their lines stored. It is untimed, so just the organize counts.
    p.layout->removeNetworkLines(p.uuids);
    state.ResumeTiming();
    p.network.organize(p.project, measureNothing);
  }
  p.report(state);
}

void BM_OrganizeNetworkWithEveryLineStored(benchmark::State& state) {
  NetworkProject p(generateScheduledStorepoint(static_cast<std::int32_t>(state.range(0)), "Current"));
  // This untimed call stores the lines, so the first timed iteration does the same work as the
  // rest.
  p.network.organize(p.project, measureNothing);
  for (auto _ : state) p.network.organize(p.project, measureNothing);
  p.report(state);
}

void BM_OrganizeNetworkWithRetainedLogic(benchmark::State& state) {
  NetworkProject p(outOfSequenceStorepoint(static_cast<std::int32_t>(state.range(0))));
  // Lines are stored here first, as above, so the timed difference comes from the links and not
  // from placing.
  p.network.organize(p.project, measureNothing);
  for (auto _ : state) p.network.organize(p.project, measureNothing);
  p.report(state);
}

}  // namespace

BENCHMARK(BM_OrganizeNetworkPlacingEveryActivity)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrganizeNetworkWithEveryLineStored)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrganizeNetworkWithRetainedLogic)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
