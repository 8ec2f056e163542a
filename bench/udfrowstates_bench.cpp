// What the user-defined field pane reads of a selection, without a window,
// over a generated schedule of 1k, 10k and 100k activities with 50 fields of
// every type.
//
// BM_UdfRowStatesSelectAll: a Select All in the worst case: every activity
// holds the same value of every field, so no field differs early and every
// activity's values are read.
// BM_UdfRowStatesOneActivity: one selected activity, as the pane reads it on
// every click in the table.
#include "activity.h"
#include "activitymanager.h"
#include "benchsizes.h"
#include "generatedschedule.h"
#include "quietbenchmarks.h"
#include "udfpanestate.h"
#include "userdefinedfield.h"
#include "userdefinedvalue.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kFields = 50;

// Fields "Field 0" to "Field 49", their types in turn; every activity holds
// the same value of each.
struct FieldSchedule {
  explicit FieldSchedule(std::int32_t activities) : generated(generateSchedule(activities)) {
    schedule::ActivityManager& plan = *generated.manager;
    const schedule::Instant due(boost::gregorian::date(2025, 3, 14), boost::posix_time::hours(8));
    for (int k = 0; k < kFields; ++k) {
      const auto type = static_cast<schedule::UserDefinedType>(k % 7);
      const schedule::UserDefinedField field{schedule::newUuid(), "Field " + std::to_string(k), type};
      plan.addUserDefinedField(field);
      fields.push_back(field);
    }
    const std::vector<schedule::UserDefinedValue> values{std::string("the same remark"),
                                                         due,
                                                         schedule::BaseSpan(5, schedule::BaseUnit::Days),
                                                         schedule::percent_t(0.25),
                                                         schedule::currency_t(12'345),
                                                         true,
                                                         42.5};
    std::vector<schedule::Activity*> all;
    plan.getActivities(all);
    for (schedule::Activity* activity : all) {
      for (const schedule::UserDefinedField& field : fields) {
        activity->setUserDefinedData(field.uuid, values[static_cast<std::size_t>(field.type)]);
      }
      selection.push_back(activity);
    }
    fields = editing::sortedUserDefinedFields(plan.getUserDefinedFields());
  }

  GeneratedSchedule generated;
  std::vector<schedule::UserDefinedField> fields;
  std::vector<const schedule::Activity*> selection;
};

void BM_UdfRowStatesSelectAll(benchmark::State& state) {
  const FieldSchedule schedule(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    std::vector<editing::UdfRowState> states = editing::udfRowStates(schedule.selection, schedule.fields);
    benchmark::DoNotOptimize(states);
  }
  state.counters["activities"] = static_cast<double>(schedule.selection.size());
}

void BM_UdfRowStatesOneActivity(benchmark::State& state) {
  const FieldSchedule schedule(static_cast<std::int32_t>(state.range(0)));
  const std::vector<const schedule::Activity*> one{schedule.selection[schedule.selection.size() / 2]};
  for (auto _ : state) {
    std::vector<editing::UdfRowState> states = editing::udfRowStates(one, schedule.fields);
    benchmark::DoNotOptimize(states);
  }
}

}  // namespace

BENCHMARK(BM_UdfRowStatesSelectAll)->Apply(scheduleSizes<1'000, 10'000, 100'000>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UdfRowStatesOneActivity)->Apply(scheduleSizes<1'000, 10'000, 100'000>)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
