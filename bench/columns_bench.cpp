// The activity table on generated schedules: sorting every activity by three
// columns (a date, a float and an activity code, the code deciding first), by
// each of those and the ID alone, and computing the cells of one screenful,
// 50 rows by 20 columns.
#include "activitycode.h"
#include "activitymanager.h"
#include "columns/activitycodecolumn.h"
#include "columns/columncatalogue.h"
#include "columns/datecolumns.h"
#include "columns/durationcolumns.h"
#include "columns/identitycolumns.h"
#include "columns/sortactivities.h"
#include "generatedschedule.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "storepoint.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace schedule;

namespace {

// A scheduled storepoint with a "Phase" code of 20 values spread over the
// activities, built once per size.
struct Table {
  ProjectManager project;
  std::unique_ptr<Storepoint> storepoint;
  schedule::Layout layout{"Bench", schedule::newUuid()};
  std::shared_ptr<ActivityCode> phase;
  std::vector<Activity*> rows;

  explicit Table(std::int32_t size) {
    storepoint = generateScheduledStorepoint(size, "Bench");
    ActivityManager& manager = *storepoint->activityManager;

    phase = std::make_shared<ActivityCode>("Phase", schedule::newUuid());
    manager.addActivityCode(*phase);
    std::vector<schedule::Uuid> values;
    for (int i = 0; i < 20; ++i)
      values.push_back(*manager.findOrAddCodeValue(phase->getUuid(), "P" + std::to_string(i)));
    std::size_t n = 0;
    for (auto it = manager.activitiesBegin(); it != manager.activitiesEnd(); ++it, ++n) {
      rows.push_back(*it);
      // Every eleventh activity keeps no value.
      if (n % 11 != 0) manager.assignActivityCode((*it)->getUuid(), phase->getUuid(), values[(n * 7) % values.size()]);
    }
  }

  schedule::ColumnContext context() {
    schedule::ColumnContext c;
    c.storepoint = storepoint.get();
    c.layout = &layout;
    return c;
  }
};

Table& tableOf(std::int32_t size) {
  static std::map<std::int32_t, std::unique_ptr<Table>> tables;
  auto& table = tables[size];
  if (!table) table = std::make_unique<Table>(size);
  return *table;
}

// Sorts a fresh copy of the rows by the layout's sort list each iteration.
void sortEveryRow(benchmark::State& state, Table& table) {
  const schedule::ColumnContext context = table.context();
  for (auto _ : state) {
    std::vector<Activity*> rows = table.rows;
    schedule::sortActivities(rows, context);
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SortByThreeColumns(benchmark::State& state) {
  Table& table = tableOf(static_cast<std::int32_t>(state.range(0)));
  table.layout.setSortColumns({{std::make_shared<schedule::EarlyStartColumn>(), true},
                               {std::make_shared<schedule::TotalFloatColumn>(), true},
                               {std::make_shared<schedule::ActivityCodeColumn>(*table.phase), true}});
  sortEveryRow(state, table);
}
BENCHMARK(BM_SortByThreeColumns)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// One column's sort of the rows as the schedule stores them, without the ID
// order underneath: shows which of the three keys grows with the schedule.
void BM_SortByOneColumn(benchmark::State& state) {
  Table& table = tableOf(static_cast<std::int32_t>(state.range(1)));
  const schedule::ColumnContext context = table.context();
  std::shared_ptr<schedule::Column> column;
  switch (state.range(0)) {
    case 0:
      column = std::make_shared<schedule::IdColumn>();
      break;
    case 1:
      column = std::make_shared<schedule::EarlyStartColumn>();
      break;
    case 2:
      column = std::make_shared<schedule::TotalFloatColumn>();
      break;
    default:
      column = std::make_shared<schedule::ActivityCodeColumn>(*table.phase);
      break;
  }
  state.SetLabel(column->name());
  for (auto _ : state) {
    std::vector<Activity*> rows = table.rows;
    column->sort(rows, true, context);
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(1));
}
BENCHMARK(BM_SortByOneColumn)
    ->ArgsProduct({{0, 1, 2, 3}, {10'000, 100'000}})
    ->ArgNames({"column", "rows"})
    ->Unit(benchmark::kMillisecond);

// The ID order alone: what every sort starts from unless its first entry is the ID.
void BM_SortById(benchmark::State& state) {
  Table& table = tableOf(static_cast<std::int32_t>(state.range(0)));
  table.layout.setSortColumns({});
  sortEveryRow(state, table);
}
BENCHMARK(BM_SortById)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_CellsOfOneScreen(benchmark::State& state) {
  Table& table = tableOf(static_cast<std::int32_t>(state.range(0)));
  const schedule::ColumnContext context = table.context();
  std::vector<std::shared_ptr<schedule::Column>> columns;
  for (const char* id : {"id",
                         "description",
                         "original-duration",
                         "remaining-duration",
                         "current-start",
                         "current-finish",
                         "actual-start",
                         "actual-finish",
                         "early-start",
                         "early-finish",
                         "late-start",
                         "late-finish",
                         "total-float",
                         "free-float",
                         "at-completion-percent-complete",
                         "budgeted-cost",
                         "cost-to-date",
                         "calendar",
                         "predecessors",
                         "critical-path"}) {
    columns.push_back(schedule::makeColumn(&table.project, id));
  }
  // A screenful from the middle of the schedule, where activities are in progress.
  const std::size_t first = table.rows.size() / 2;
  for (auto _ : state) {
    for (std::size_t row = first; row < first + 50 && row < table.rows.size(); ++row) {
      for (const auto& column : columns) benchmark::DoNotOptimize(column->getCell(*table.rows[row], context));
    }
  }
  state.SetItemsProcessed(state.iterations() * 50 * static_cast<std::int64_t>(columns.size()));
}
BENCHMARK(BM_CellsOfOneScreen)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
