// Building a schedule through the store's public interface, as a reader or an
// importer does: N activities with a 5-day calendar, then 1.5 N relationships
// between near neighbours (the shape of a real project network), with and
// without the loop check (freeing the schedule included); then a deep copy and
// deleting a tenth of it; and activities entering the store copied or moved.
#include "activitymanager.h"
#include "calendar.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace schedule;

namespace {

struct Link {
  int predecessor;
  int successor;
};

// Every activity after the first gets one predecessor among the 50 before it,
// every other one a second: 1.5 relationships per activity, no loop. Listed
// by successor, the order in which a planner extends a network.
std::vector<Link> makeLinks(int count) {
  std::mt19937 random(42);
  std::vector<Link> links;
  links.reserve(count + count / 2);
  for (int successor = 1; successor < count; ++successor) {
    const int reach = std::min(successor, 50);
    std::uniform_int_distribution<int> back(1, reach);
    const int first = successor - back(random);
    links.push_back({first, successor});
    if (successor % 2 == 0 && reach > 1) {
      int second = successor - back(random);
      if (second == first) second = first == successor - 1 ? successor - 2 : successor - 1;
      if (second >= 0) links.push_back({second, successor});
    }
  }
  return links;
}

std::vector<Activity> makeActivities(int count) {
  std::vector<Activity> activities;
  activities.reserve(count);
  const Instant start(boost::gregorian::date(2025, 1, 6));
  for (int i = 0; i < count; ++i) {
    std::string id = "A";
    id += std::to_string(1000 + 10 * i);
    Activity a(id, BaseUnit::Days);
    a.setOriginalDuration(BaseSpan(1 + i % 20, BaseUnit::Days));
    a.setCurrentPeriod(Period(start + boost::gregorian::days(i % 700), start + boost::gregorian::days(i % 700 + 5)));
    activities.push_back(std::move(a));
  }
  return activities;
}

void build(ActivityManager& manager, const std::vector<Activity>& activities, const std::vector<Link>& links,
           bool checkLoops) {
  auto calendar = makeDefaultCalendars().front();
  manager.addCalendar(calendar);
  manager.setDefaultCalendar(calendar);
  std::vector<Activity*> stored;
  stored.reserve(activities.size());
  for (const Activity& a : activities) stored.push_back(manager.addActivity(a));
  for (const Link& link : links) {
    Relationship r(stored[link.predecessor], stored[link.successor]);
    r.setType(Relationship::FS);
    manager.addRelationship(r, checkLoops);
  }
}

void BM_BuildSchedule(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool checkLoops = state.range(1) != 0;
  const auto activities = makeActivities(count);
  const auto links = makeLinks(count);
  for (auto _ : state) {
    ActivityManager manager(BaseUnit::Days);
    build(manager, activities, links, checkLoops);
    benchmark::DoNotOptimize(manager.getActivityCount());
  }
  state.counters["relationships"] = static_cast<double>(links.size());
  state.SetItemsProcessed(state.iterations() * (count + static_cast<std::int64_t>(links.size())));
}
// Each size first runs unmeasured for a while, on memory the process keeps
// (see main): the smaller sizes repeat many times on memory the process
// already holds, and the largest would otherwise be measured once, on memory
// the system still has to hand over page by page.
constexpr double warmUpSeconds = 2.0;

BENCHMARK(BM_BuildSchedule)
    ->ArgsProduct({{1'000, 10'000, 100'000, 1'000'000}, {0, 1}})
    ->ArgNames({"activities", "loopCheck"})
    ->MinWarmUpTime(warmUpSeconds)
    ->Unit(benchmark::kMillisecond);

void BM_CopySchedule(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ActivityManager source(BaseUnit::Days);
  build(source, makeActivities(count), makeLinks(count), false);
  for (auto _ : state) {
    ActivityManager copy(source);
    benchmark::DoNotOptimize(copy.getActivityCount());
  }
}
BENCHMARK(BM_CopySchedule)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->ArgName("activities")
    ->MinWarmUpTime(warmUpSeconds)
    ->Unit(benchmark::kMillisecond);

// Activities entering the store as a file reader hands them over, with texts
// long enough to live on the heap: copied (moved 0) or moved in (moved 1).
void BM_EnterReadActivities(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool moved = state.range(1) != 0;
  std::vector<Activity> read = makeActivities(count);
  for (Activity& a : read) {
    a.setDescription("Install the services of level " + a.getId() + " after the walls are closed");
    a.setNotes("Checked with the site engineer");
  }
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<Activity> handed = read;
    auto manager = std::make_unique<ActivityManager>(BaseUnit::Days);
    state.ResumeTiming();
    for (Activity& a : handed)
      benchmark::DoNotOptimize(moved ? manager->addActivity(std::move(a)) : manager->addActivity(a));
    state.PauseTiming();
    manager.reset();
    handed = std::vector<Activity>();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EnterReadActivities)
    ->ArgsProduct({{10'000, 100'000}, {0, 1}})
    ->ArgNames({"activities", "moved"})
    ->Unit(benchmark::kMillisecond);

void BM_DeleteTenth(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const auto activities = makeActivities(count);
  const auto links = makeLinks(count);
  for (auto _ : state) {
    state.PauseTiming();
    ActivityManager manager(BaseUnit::Days);
    build(manager, activities, links, false);
    std::vector<Activity*> all;
    manager.getActivities(all);
    state.ResumeTiming();
    for (std::size_t i = 0; i < all.size(); i += 10) manager.deleteActivity(all[i]);
    benchmark::DoNotOptimize(manager.getActivityCount());
  }
}
BENCHMARK(BM_DeleteTenth)->Arg(1'000)->Arg(10'000)->Arg(100'000)->ArgName("activities")->Unit(benchmark::kMillisecond);

// Every activity holds one value of one code, then all are deleted, as the
// undo of a paste of the whole schedule does: each deletion leaves the
// value's holders, so the whole run must stay linear in the holders.
void BM_DeleteAllHoldersOfOneCodeValue(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const auto activities = makeActivities(count);
  const auto links = makeLinks(count);
  for (auto _ : state) {
    state.PauseTiming();
    ActivityManager manager(BaseUnit::Days);
    build(manager, activities, links, false);
    const Uuid code = manager.findOrAddActivityCode("Phase")->getUuid();
    const Uuid value = *manager.findOrAddCodeValue(code, "Design");
    std::vector<Activity*> all;
    manager.getActivities(all);
    for (const Activity* activity : all) manager.assignActivityCode(activity->getUuid(), code, value);
    benchmark::DoNotOptimize(manager.getActivitiesWithCodeValue(code, value).size());
    state.ResumeTiming();
    for (const Activity* activity : all) manager.deleteActivity(activity);
    benchmark::DoNotOptimize(manager.getActivitiesWithCodeValue(code, value).size());
  }
}
BENCHMARK(BM_DeleteAllHoldersOfOneCodeValue)
    ->Arg(10'000)
    ->Arg(100'000)
    ->ArgName("activities")
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Freed blocks stay with the process instead of going back to the system,
  // so that every size is measured on memory it has touched before.
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
