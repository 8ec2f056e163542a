// The relationships and resources steps of the XER import at 10k and 100k
// activities: 1.5 TASKPRED rows and one TASKRSRC row per activity, staged in
// memory as the import does, into a schedule whose activities and maps the
// activities step would have made.
#include "activity.h"
#include "activitymanager.h"
#include "calendar.h"
#include "native/costaccountsxml.h"
#include "native/projectfile.h"
#include "storepoint.h"
#include "xer/xerdatabase.h"
#include "xer/xerimportmaps.h"
#include "xer/xerrelationships.h"
#include "xer/xerresources.h"
#include "xerbenchrows.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

// Measures two steps of the import separately, each on its own database staged from the same
// generated text, which holds the tables of both. Every iteration builds a new ImportTarget with
// the timer paused, runs one step into it and frees it with the timer paused again. The target
// stands in for the earlier steps: its activities are numbered from 1 like the task_id values in
// the rows, and its maps link those numbers to the activities' UUIDs. This constant is the number
// the rows carry as proj_id, so it has to change together with them.
constexpr std::int32_t kProject = 1;

// Every activity follows the one before it; every other one also the one two
// before, start to start, with a lag of a day and a half.
std::string generatedXer(int activities) {
  std::string text =
      "ERMHDR\t19.12\t2026-12-01\tProject\tadmin\tAdministrator\tdbxDatabaseNoName\tProject Management\tUSD\n";
  text += "%T\tTASKPRED\n%F\ttask_pred_id\ttask_id\tpred_task_id\tproj_id\tpred_proj_id\tpred_type\tlag_hr_cnt\n";
  // Starts at 2 because activity 1 has no predecessor; the first odd number reached is 3, so a - 2
  // is never below 1. For 10'000 activities this makes 9'999 finish-to-start and 4'999
  // start-to-start rows, 14'998 in all, with id running on through both kinds.
  for (int a = 2, id = 1; a <= activities; ++a) {
    appendXerRow(text, {std::to_string(id++), std::to_string(a), std::to_string(a - 1), "1", "1", "PR_FS", "0"});
    if (a % 2 == 1)
      appendXerRow(text, {std::to_string(id++), std::to_string(a), std::to_string(a - 2), "1", "1", "PR_SS", "12"});
  }
  text += "%T\tRSRC\n%F\trsrc_id\trsrc_seq_num\trsrc_name\trsrc_short_name\tdef_qty_per_hr\trsrc_type\n";
  for (int r = 1; r <= 40; ++r)
    appendXerRow(text, {std::to_string(r), std::to_string(r), "Resource " + std::to_string(r), "R" + std::to_string(r),
                        "1", "RT_Labor"});
  text +=
      "%T\tTASKRSRC\n%F\ttaskrsrc_id\ttask_id\tproj_id\trsrc_id\tremain_qty\ttarget_qty\tremain_qty_per_hr\t"
      "target_qty_per_hr\n";
  // One assignment per activity, spread over resources 1 to 40: activity 39 gets resource 40 and
  // activity 40 gets resource 1.
  for (int a = 1; a <= activities; ++a)
    appendXerRow(text, {std::to_string(a), std::to_string(a), "1", std::to_string(a % 40 + 1), "40", "40", "1", "1"});
  return text + "%E\n";
}

struct ImportTarget {
  std::unique_ptr<schedule::ProjectManager> project = prj_convert::makeEmptyProject();
  schedule::Storepoint* storepoint = nullptr;
  prj_convert::XerImportMaps maps;

  // Sets up the cost account and the default calendar first, then adds the activities one by one.
  explicit ImportTarget(int activities) {
    storepoint = project->createStorepoint("Current", false);
    schedule::ActivityManager& manager = *storepoint->activityManager;
    manager.setRootCostAccount(prj_convert::makeTotalProjectCostAccount(&manager));
    auto calendar = std::make_shared<schedule::Calendar>("Standard");
    manager.addCalendar(calendar);
    manager.setDefaultCalendar(calendar);
    // At 8 hours a day the 12-hour lag in the rows is a day and a half.
    maps.calendarHours[calendar] = 8.0;
    for (int a = 1; a <= activities; ++a) {
      const schedule::Activity* added =
          manager.addActivity(schedule::Activity("A" + std::to_string(a * 10), schedule::BaseUnit::Days));
      // Both directions are filled because the steps look from different sides: the relationships
      // step is given the map from task number to UUID, the resources step the one from UUID to
      // task number.
      maps.activityByTaskId[a] = added->getUuid();
      maps.taskIdByActivity[added->getUuid()] = a;
    }
  }
};

void BM_ImportXerRelationships(benchmark::State& state) {
  const int activities = static_cast<int>(state.range(0));
  const std::string text = generatedXer(activities);
  const prj_convert::SqliteDatabase database =
      prj_convert::loadXerIntoDatabase(text, ":memory:", false, base::silentProgress());
  std::int64_t rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto target = std::make_unique<ImportTarget>(activities);
    // The observer writes each fraction here, and DoNotOptimize below keeps those writes from
    // being dropped as unused.
    double reported = 0;
    state.ResumeTiming();
    const bool imported = prj_convert::importXerRelationships(
        *target->storepoint, database, kProject, false, target->maps.activityByTaskId, target->maps.calendarHours,
        prj_convert::XerProgress([&](double fraction, const std::string&) { reported = fraction; }));
    benchmark::DoNotOptimize(imported);
    benchmark::DoNotOptimize(reported);
    state.PauseTiming();
    // Counts what the storepoint really holds, not the rows of the file, so relationships that
    // were not imported lower the counter. The reading is done with the timer paused.
    std::vector<schedule::Relationship> added;
    target->storepoint->activityManager->getRelationships(added);
    rows = static_cast<std::int64_t>(added.size());
    target.reset();
    state.ResumeTiming();
  }
  state.counters["relationships"] = static_cast<double>(rows);
  // Uses the count of the last run for all of them, which holds because every run imports the same
  // database into an equal target.
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ImportXerRelationships)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_ImportXerResources(benchmark::State& state) {
  const int activities = static_cast<int>(state.range(0));
  const std::string text = generatedXer(activities);
  const prj_convert::SqliteDatabase database =
      prj_convert::loadXerIntoDatabase(text, ":memory:", false, base::silentProgress());
  for (auto _ : state) {
    state.PauseTiming();
    // The resources step needs its own new target per run too, or assignments would pile up from
    // one run to the next.
    auto target = std::make_unique<ImportTarget>(activities);
    state.ResumeTiming();
    benchmark::DoNotOptimize(
        prj_convert::importXerResources(*target->storepoint, database, kProject, target->maps.taskIdByActivity));
    state.PauseTiming();
    target.reset();
    state.ResumeTiming();
  }
  // With one TASKRSRC row per activity, the number of activities is also the number of assignments
  // read.
  state.SetItemsProcessed(state.iterations() * activities);
}
BENCHMARK(BM_ImportXerResources)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
