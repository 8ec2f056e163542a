// The CPM engine on generated schedules shaped like real ones (see
// generatedschedule.h): a whole run of ActivityManager::schedule, a network
// with 500 open starts, the graph-based scheduler, and the yardstick the
// engine is measured against: bare forward and backward passes over the same
// network as plain integers. Counters: the milliseconds of each pass as the
// run logs them, relationship evaluations of the forward and backward passes
// ("complexity") and peak memory per activity.
#include "activitymanager.h"
#include "benchmarkmemory.h"
#include "benchsizes.h"
#include "generatedschedule.h"
#include "scheduling.h"

#include <benchmark/benchmark.h>
#include <glog/logging.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

using namespace schedule;

namespace {

// Collects the "Time to schedule (<pass>): <n>ms" lines of the runs.
class PassTimes : public google::LogSink {
 public:
  PassTimes() { google::AddLogSink(this); }
  ~PassTimes() override { google::RemoveLogSink(this); }
  void send(google::LogSeverity, const char*, const char*, int, const struct ::tm*, const char* message,
            size_t length) override {
    const std::string text(message, length);
    const std::string prefix = "Time to schedule (";
    if (text.rfind(prefix, 0) != 0) return;
    const auto close = text.find("): ");
    if (close == std::string::npos) return;
    std::lock_guard<std::mutex> lock(mutex);
    totals[text.substr(prefix.size(), close - prefix.size())] += std::stod(text.substr(close + 3));
  }
  void report(benchmark::State& state) {
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& [pass, total] : totals) {
      std::string name;
      for (char c : pass) name += c == ' ' ? '_' : c;
      state.counters[name + "_ms"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    }
    totals.clear();
  }

 private:
  std::mutex mutex;
  std::map<std::string, double> totals;
};

// The process's peak memory once each schedule was generated, before any
// run: what the runs add to the peak is the rest.
std::map<const ActivityManager*, std::size_t>& peakAfterGenerating() {
  static std::map<const ActivityManager*, std::size_t> peaks;
  return peaks;
}

// Generating a million activities takes seconds: build each size once.
GeneratedSchedule& scheduleOf(std::int32_t activities, std::int32_t openStarts = 5) {
  static std::map<std::pair<std::int32_t, std::int32_t>, GeneratedSchedule> cache;
  auto found = cache.find({activities, openStarts});
  if (found == cache.end()) {
    found = cache.emplace(std::pair{activities, openStarts}, generateSchedule(activities, openStarts)).first;
    peakAfterGenerating()[found->second.manager.get()] = platform::peakResidentBytes();
  }
  return found->second;
}

void reportCounters(benchmark::State& state, const ActivityManager& manager) {
  state.counters["complexity"] = manager.getForwardCount();
  state.counters["backwardComplexity"] = manager.getBackwardCount();
  state.counters["bytesPerActivity"] =
      static_cast<double>(platform::peakResidentBytes()) / static_cast<double>(manager.getActivityCount());
  if (const auto peak = peakAfterGenerating().find(&manager); peak != peakAfterGenerating().end())
    state.counters["bytesPerActivityGenerated"] =
        static_cast<double>(peak->second) / static_cast<double>(manager.getActivityCount());
}

void BM_Schedule(benchmark::State& state) {
  auto& generated = scheduleOf(static_cast<std::int32_t>(state.range(0)));
  const ScheduleOptions options;
  PassTimes times;
  for (auto _ : state) {
    const bool scheduled = generated.manager->schedule(generated.dataDate, options, base::silentProgress());
    if (!scheduled) state.SkipWithError("the generated schedule did not schedule");
  }
  reportCounters(state, *generated.manager);
  times.report(state);
}
BENCHMARK(BM_Schedule)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->ArgName("activities")
    ->Unit(benchmark::kMillisecond);

// An activity in the middle of the schedule, where an edit moves much of
// what follows it.
Activity& editedActivity(GeneratedSchedule& generated) {
  auto middle = generated.manager->activitiesBegin();
  std::advance(middle, static_cast<std::ptrdiff_t>(generated.manager->getActivityCount() / 2));
  return **middle;
}

// After a first run of the generated schedule of the state's size, one edit
// and the reschedule every edit triggers, per iteration. The edit flips
// between two values (`flipped` says which), so that every iteration changes
// the schedule; `restore` puts it back for the benchmarks after.
template <typename Edit, typename Restore>
void rescheduleAfterEdits(benchmark::State& state, Edit edit, Restore restore) {
  auto& generated = scheduleOf(static_cast<std::int32_t>(state.range(0)));
  ActivityManager& manager = *generated.manager;
  const ScheduleOptions options;
  manager.schedule(generated.dataDate, options, base::silentProgress());
  PassTimes times;
  bool flipped = false;
  for (auto _ : state) {
    flipped = !flipped;
    edit(manager, flipped);
    if (!manager.schedule(generated.dataDate, options, base::silentProgress()))
      state.SkipWithError("the edited schedule did not schedule");
  }
  restore(manager);
  reportCounters(state, manager);
  times.report(state);
}

// The edit a planner makes most: one activity's duration.
void BM_RescheduleAfterDurationChange(benchmark::State& state) {
  const Activity original = editedActivity(scheduleOf(static_cast<std::int32_t>(state.range(0))));
  rescheduleAfterEdits(
      state,
      [&original](ActivityManager& manager, bool flipped) {
        Activity edited = original;
        edited.setOriginalDuration(BaseSpan(original.getOriginalDuration().count + (flipped ? 1 : 0), BaseUnit::Days));
        manager.setActivity(edited);
      },
      [&original](ActivityManager& manager) { manager.setActivity(original); });
}
BENCHMARK(BM_RescheduleAfterDurationChange)
    ->Apply(scheduleSizes<100'000, 1'000'000>)
    ->ArgName("activities")
    ->Unit(benchmark::kMillisecond);

// One relationship's lag changed (deleted and added again, as the
// relationship commands do): the network changed, so the run packs and
// orders it afresh.
void BM_RescheduleAfterRelationshipChange(benchmark::State& state) {
  const Relationship original =
      editedActivity(scheduleOf(static_cast<std::int32_t>(state.range(0)))).getPredecessors().front();
  Relationship current = original;
  rescheduleAfterEdits(
      state,
      [&](ActivityManager& manager, bool flipped) {
        Relationship changed = original;
        changed.setLag(BaseSpan(original.getLag().count + (flipped ? 1 : 0), original.getLag().unit));
        manager.deleteRelationship(current);
        manager.addRelationship(changed, false);
        current = changed;
      },
      [&](ActivityManager& manager) {
        manager.deleteRelationship(current);
        manager.addRelationship(original, false);
      });
}
BENCHMARK(BM_RescheduleAfterRelationshipChange)
    ->RangeMultiplier(10)
    ->Range(1'000, 1'000'000)
    ->ArgName("activities")
    ->Unit(benchmark::kMillisecond);

void BM_ScheduleManyOpenStarts(benchmark::State& state) {
  auto& generated = scheduleOf(static_cast<std::int32_t>(state.range(0)), 500);
  const ScheduleOptions options;
  for (auto _ : state) generated.manager->schedule(generated.dataDate, options, base::silentProgress());
  reportCounters(state, *generated.manager);
}
BENCHMARK(BM_ScheduleManyOpenStarts)
    ->Apply(scheduleSizes<100'000>)
    ->ArgName("activities")
    ->Unit(benchmark::kMillisecond);

void BM_ScheduleByGraph(benchmark::State& state) {
  auto& generated = scheduleOf(static_cast<std::int32_t>(state.range(0)));
  ScheduleOptions options;
  options.useGraphScheduler = 1;
  for (auto _ : state) generated.manager->schedule(generated.dataDate, options, base::silentProgress());
}
BENCHMARK(BM_ScheduleByGraph)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->ArgName("activities")
    ->Unit(benchmark::kMillisecond);

// The network as plain integers: durations in whole days, each relationship
// as finish-to-start with its lag in days, successors in compressed rows, and
// a topological order of the activities.
struct IntegerNetwork {
  std::vector<std::int32_t> duration;
  std::vector<std::int32_t> firstSuccessor;  // row starts, one more than activities
  std::vector<std::int32_t> successor;
  std::vector<std::int32_t> lag;
  std::vector<std::int32_t> order;
};

IntegerNetwork toIntegers(const ActivityManager& manager) {
  IntegerNetwork network;
  // Activity -> index by binary search: a sorted array adds less to the
  // process's peak memory, which this benchmark reports, than a hash map.
  std::vector<std::pair<const Activity*, std::int32_t>> indexOf;
  indexOf.reserve(manager.getActivityCount());
  for (auto it = manager.activitiesBegin(); it != manager.activitiesEnd(); ++it) {
    indexOf.emplace_back(*it, static_cast<std::int32_t>(network.duration.size()));
    network.duration.push_back((*it)->getOriginalDuration().count);
  }
  std::sort(indexOf.begin(), indexOf.end());
  const auto index = [&indexOf](const Activity* activity) {
    return std::lower_bound(indexOf.begin(), indexOf.end(), std::pair{activity, std::int32_t{0}})->second;
  };
  network.firstSuccessor.push_back(0);
  for (auto it = manager.activitiesBegin(); it != manager.activitiesEnd(); ++it) {
    for (const Relationship& r : (*it)->getSuccessors()) {
      network.successor.push_back(index(r.getSuccessor()));
      network.lag.push_back(r.getLag().count);
    }
    network.firstSuccessor.push_back(static_cast<std::int32_t>(network.successor.size()));
  }

  const auto count = static_cast<std::int32_t>(network.duration.size());
  std::vector<std::int32_t> waiting(count, 0);
  for (std::int32_t s : network.successor) ++waiting[s];
  for (std::int32_t a = 0; a < count; ++a) {
    if (waiting[a] == 0) network.order.push_back(a);
  }
  for (std::size_t next = 0; next < network.order.size(); ++next) {
    const std::int32_t a = network.order[next];
    for (std::int32_t k = network.firstSuccessor[a]; k < network.firstSuccessor[a + 1]; ++k) {
      if (--waiting[network.successor[k]] == 0) network.order.push_back(network.successor[k]);
    }
  }
  return network;
}

void BM_BareIntegerPass(benchmark::State& state) {
  const IntegerNetwork network = toIntegers(*scheduleOf(static_cast<std::int32_t>(state.range(0))).manager);
  if (network.order.size() != network.duration.size()) {
    state.SkipWithError("the generated network has a loop");
    return;
  }
  const std::size_t count = network.duration.size();
  std::vector<std::int32_t> earlyStart(count), earlyFinish(count), lateStart(count), lateFinish(count),
      totalFloat(count);
  std::int32_t projectFinish = 0;
  for (auto _ : state) {
    std::fill(earlyStart.begin(), earlyStart.end(), 0);
    projectFinish = 0;
    for (std::int32_t a : network.order) {
      earlyFinish[a] = earlyStart[a] + network.duration[a];
      projectFinish = std::max(projectFinish, earlyFinish[a]);
      for (std::int32_t k = network.firstSuccessor[a]; k < network.firstSuccessor[a + 1]; ++k) {
        std::int32_t& successorStart = earlyStart[network.successor[k]];
        successorStart = std::max(successorStart, earlyFinish[a] + network.lag[k]);
      }
    }
    for (auto it = network.order.rbegin(); it != network.order.rend(); ++it) {
      const std::int32_t a = *it;
      std::int32_t finish = projectFinish;
      for (std::int32_t k = network.firstSuccessor[a]; k < network.firstSuccessor[a + 1]; ++k)
        finish = std::min(finish, lateStart[network.successor[k]] - network.lag[k]);
      lateFinish[a] = finish;
      lateStart[a] = finish - network.duration[a];
      totalFloat[a] = lateStart[a] - earlyStart[a];
    }
    benchmark::DoNotOptimize(totalFloat.data());
    benchmark::ClobberMemory();
  }
  state.counters["relationships"] = static_cast<double>(network.successor.size());
  state.counters["projectDays"] = projectFinish;
  state.counters["bytesPerActivity"] = static_cast<double>(platform::peakResidentBytes()) / static_cast<double>(count);
}
BENCHMARK(BM_BareIntegerPass)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->ArgName("activities")
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
