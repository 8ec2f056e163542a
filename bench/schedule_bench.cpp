// The CPM engine on generated schedules shaped like real ones (see
// generatedschedule.h): a whole run of ActivityManager::schedule, a network
// with 500 open starts, and the graph-based scheduler. Counters: the
// milliseconds of each pass as the run logs them, relationship evaluations of
// the forward and backward passes ("complexity") and peak memory per activity.
#include "activitymanager.h"
#include "generatedschedule.h"
#include "scheduling.h"

#include <benchmark/benchmark.h>
#include <glog/logging.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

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

const ActivityManager::ProgressCallback ignoreProgress = [](std::int32_t, std::int32_t, const std::string&) {};

// Generating a million activities takes seconds: build each size once.
GeneratedSchedule& scheduleOf(std::int32_t activities, std::int32_t openStarts = 5) {
  static std::map<std::pair<std::int32_t, std::int32_t>, GeneratedSchedule> cache;
  auto found = cache.find({activities, openStarts});
  if (found == cache.end())
    found = cache.emplace(std::pair{activities, openStarts}, generateSchedule(activities, openStarts)).first;
  return found->second;
}

void reportCounters(benchmark::State& state, const ActivityManager& manager) {
  state.counters["complexity"] = manager.getForwardCount();
  state.counters["backwardComplexity"] = manager.getBackwardCount();
  state.counters["bytesPerActivity"] =
      static_cast<double>(peakMemoryBytes()) / static_cast<double>(manager.getActivityCount());
}

void BM_Schedule(benchmark::State& state) {
  auto& generated = scheduleOf(static_cast<std::int32_t>(state.range(0)));
  const ScheduleOptions options;
  PassTimes times;
  for (auto _ : state) {
    const bool scheduled = generated.manager->schedule(generated.dataDate, options, ignoreProgress);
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

void BM_ScheduleManyOpenStarts(benchmark::State& state) {
  auto& generated = scheduleOf(static_cast<std::int32_t>(state.range(0)), 500);
  const ScheduleOptions options;
  for (auto _ : state) generated.manager->schedule(generated.dataDate, options, ignoreProgress);
  reportCounters(state, *generated.manager);
}
BENCHMARK(BM_ScheduleManyOpenStarts)->Arg(100'000)->ArgName("activities")->Unit(benchmark::kMillisecond);

void BM_ScheduleByGraph(benchmark::State& state) {
  auto& generated = scheduleOf(static_cast<std::int32_t>(state.range(0)));
  ScheduleOptions options;
  options.useGraphScheduler = 1;
  for (auto _ : state) generated.manager->schedule(generated.dataDate, options, ignoreProgress);
}
BENCHMARK(BM_ScheduleByGraph)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->ArgName("activities")
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
