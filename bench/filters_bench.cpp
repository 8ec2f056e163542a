// The applied filter chain on generated schedules, as a view update runs it:
// a text filter (descriptions containing "pour", any case), then every
// activity whose early dates touch the next three months, then without the
// activities of one phase (an activity code of 20 values). Also the chain
// asked about each activity on its own, as the drawing code does.
#include "activitymanager.h"
#include "filters/appliedfilters.h"
#include "generatedschedule.h"

#include <benchmark/benchmark.h>
#include <glog/logging.h>
#include <boost/date_time/gregorian/gregorian.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace schedule;

namespace {

// A scheduled schedule with descriptions (a third mention "Pour") and a
// "Phase" code whose values P0..P19 spread over the activities.
struct Filtered {
  GeneratedSchedule generated;
  std::vector<Activity*> all;

  explicit Filtered(std::int32_t size) : generated(generateSchedule(size)) {
    ActivityManager& manager = *generated.manager;
    manager.schedule(generated.dataDate, ScheduleOptions(), base::silentProgress());

    const schedule::Uuid phase = manager.findOrAddActivityCode("Phase")->getUuid();
    std::vector<schedule::Uuid> values;
    for (int i = 0; i < 20; ++i) values.push_back(*manager.findOrAddCodeValue(phase, "P" + std::to_string(i)));

    const std::vector<std::string> descriptions = {"Pour concrete slab, level ", "Install formwork, level ",
                                                   "Cure and strip slab, level "};
    manager.getActivities(all);
    for (std::size_t n = 0; n < all.size(); ++n) {
      Activity edited(*all[n]);
      edited.setDescription(descriptions[n % 3] + std::to_string(n / 3));
      manager.setActivity(edited);
      manager.assignActivityCode(all[n]->getUuid(), phase, values[(n * 7) % values.size()]);
    }
  }

  AppliedFilters chain() const {
    ActivityFilter pour("Pour", true);
    pour.addCriterion(FilterCriterion("Description", CriteriaComparison::Contains, "pour"));

    ActivityFilter lookahead("Lookahead", true);
    const schedule::Instant from = generated.dataDate;
    lookahead.addCriterion(
        FilterCriterion("Early Dates", CriteriaComparison::WithinRange, from, from + boost::gregorian::months(3)));

    ActivityFilter phase("Phase P3", true);
    phase.addCriterion(FilterCriterion("Phase", CriteriaComparison::IsEqualTo, "P3"));

    AppliedFilters chain;
    chain.addFilter(AppliedFilter(pour));
    chain.addFilter(AppliedFilter(lookahead, true, AppliedFilter::Include));
    chain.addFilter(AppliedFilter(phase, false, AppliedFilter::Exclude));
    return chain;
  }
};

Filtered& filteredOf(std::int32_t size) {
  static std::map<std::int32_t, std::unique_ptr<Filtered>> schedules;
  auto& filtered = schedules[size];
  if (!filtered) filtered = std::make_unique<Filtered>(size);
  return *filtered;
}

void BM_ApplyThreeFilterChain(benchmark::State& state) {
  Filtered& filtered = filteredOf(static_cast<std::int32_t>(state.range(0)));
  const AppliedFilters chain = filtered.chain();
  std::vector<Activity*> shown;
  for (auto _ : state) {
    chain.apply(*filtered.generated.manager, filtered.all, shown);
    benchmark::DoNotOptimize(shown.data());
  }
  state.counters["shown"] = static_cast<double>(shown.size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ApplyThreeFilterChain)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->ArgName("activities")
    ->Unit(benchmark::kMillisecond);

void BM_ApplyToEachActivity(benchmark::State& state) {
  Filtered& filtered = filteredOf(static_cast<std::int32_t>(state.range(0)));
  const AppliedFilters chain = filtered.chain();
  for (auto _ : state) {
    std::int64_t shown = 0;
    for (const Activity* activity : filtered.all) shown += chain.applyToManager(*filtered.generated.manager, activity);
    benchmark::DoNotOptimize(shown);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ApplyToEachActivity)->Arg(1'000)->Arg(10'000)->ArgName("activities")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
