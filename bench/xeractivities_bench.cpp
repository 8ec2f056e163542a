// Importing the TASK rows of one staged P6 project into a new schedule, at
// 10k and 100k activities: every row a five-day task with early, late and
// remaining dates, a tenth of them started, one in twenty finished, on a
// calendar of its own or the default, below a WBS of 1 + n/50 nodes two
// levels deep. The "no task codes" run leaves task_code empty on every row,
// so that every ID is proposed: the case that must not grow quadratically.
#include "activitymanager.h"
#include "benchmarkmemory.h"
#include "benchsizes.h"
#include "calendar.h"
#include "generatedschedule.h"
#include "native/projectfile.h"
#include "nonwork.h"
#include "projectmanager.h"
#include "storepoint.h"
#include "xer/xeractivities.h"
#include "xer/xerdatabase.h"
#include "xer/xerimportmaps.h"

#include <benchmark/benchmark.h>
#include <boost/date_time/gregorian/gregorian.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace {

// Measures the activities step of the import on its own. generatedTasks builds the XER text and
// importTasks stages it once, before the loop; every iteration then gets a fresh Target with the
// timer paused, runs importXerActivities into it and checks the number of activities. The text and
// the Target have to agree on their numbers: the rows name calendars 1 and 2 and WBS nodes from 2
// up, and Target fills the maps under those same keys.
constexpr int kRowsPerWbsNode = 50;

// The tab goes before the field, as the row already begins with %R. An empty field still adds its
// tab, so the values after it keep their columns.
void appendField(std::string& text, const std::string& field) {
  text += '\t';
  text += field;
}

std::string generatedTasks(int activities, bool withTaskCodes) {
  std::string text = "ERMHDR\t19.12\t2026-12-01\tProject\tadmin\tAdministrator\tdbx\tProject Management\tUSD\n";
  text +=
      "%T\tTASK\n%F\ttask_id\tproj_id\twbs_id\tclndr_id\ttask_type\ttask_code\ttask_name\ttotal_float_hr_cnt\t"
      "free_float_hr_cnt\tremain_drtn_hr_cnt\ttarget_drtn_hr_cnt\tcstr_type\tcstr_date\tact_start_date\t"
      "act_end_date\tlate_start_date\tlate_end_date\tearly_start_date\tearly_end_date\trestart_date\treend_date\t"
      "phys_complete_pct\n";
  // Adding one keeps the count above zero for fewer than 50 activities, which the remainder below
  // needs; 10'000 activities make 201 nodes. Target repeats this formula, and the two must stay
  // the same.
  const int wbsNodes = activities / kRowsPerWbsNode + 1;
  for (int a = 1; a <= activities; ++a) {
    // Mondays of 2026 from 5 January on, 40 weeks round.
    const boost::gregorian::date monday = boost::gregorian::date(2026, 1, 5) + boost::gregorian::days(7 * (a % 40));
    // The offset counts from the row's Monday: day(4) is that Friday, day(8) the Tuesday of the
    // week after.
    const auto day = [&](int offset) {
      return boost::gregorian::to_iso_extended_string(monday + boost::gregorian::days(offset));
    };
    const bool started = a % 10 == 0;
    // Every multiple of 20 is also one of 10, so a finished row always has an actual start: row 10
    // is started with 40 hours remaining, row 20 is finished with 0.
    const bool finished = a % 20 == 0;
    text += "%R";
    // From here on the calls follow the order of the 22 names after %F, so a column added or moved
    // there has to be added or moved here too.
    appendField(text, std::to_string(a));
    appendField(text, "1");
    // Gives 2 to wbsNodes + 1 and never the project's own node 1: with 201 nodes, row 200 goes to
    // node 202 and row 201 starts again at node 2.
    appendField(text, std::to_string(a % wbsNodes + 2));
    appendField(text, a % 3 == 0 ? "2" : "1");
    appendField(text, a % 25 == 0 ? "TT_FinMile" : "TT_Task");
    appendField(text, withTaskCodes ? "A" + std::to_string(a * 10) : std::string());
    appendField(text, "Generated activity " + std::to_string(a));
    // Sixteen hours are two days of eight, and the dates below agree on a Monday to Friday week:
    // early start Monday and late start Wednesday, early end Friday and late end Tuesday.
    appendField(text, "16");
    appendField(text, "8");
    appendField(text, finished ? "0" : "40");
    appendField(text, "40");
    // The constraint's type and date hang on the same test, so that a row has both or neither.
    appendField(text, a % 7 == 0 ? "CS_MSOA" : "");
    appendField(text, a % 7 == 0 ? day(0) + " 08:00" : "");
    appendField(text, started ? day(0) + " 08:00" : "");
    appendField(text, finished ? day(4) + " 17:00" : "");
    appendField(text, day(2) + " 08:00");
    appendField(text, day(8) + " 17:00");
    appendField(text, day(0) + " 08:00");
    appendField(text, day(4) + " 17:00");
    appendField(text, day(0) + " 08:00");
    appendField(text, day(4) + " 17:00");
    appendField(text, started ? "50" : "0");
    text += '\n';
  }
  return text + "%E\n";
}

std::shared_ptr<schedule::Calendar> weekdays(const std::string& name) {
  auto calendar = std::make_shared<schedule::Calendar>(name);
  calendar->addNonWork(std::make_shared<schedule::InternalWeekly>(0));
  calendar->addNonWork(std::make_shared<schedule::InternalWeekly>(6));
  return calendar;
}

// A new schedule as the calendars and WBS steps leave it.
struct Target {
  // Members are initialised in the order of their declaration, so project has to stay above
  // storepoint, whose initialiser calls it.
  std::unique_ptr<schedule::ProjectManager> project = prj_convert::makeEmptyProject();
  schedule::Storepoint* storepoint = project->createStorepoint("Current", false);
  prj_convert::XerImportMaps maps;

  explicit Target(int activities) {
    schedule::ActivityManager& manager = *storepoint->activityManager;
    const auto standard = weekdays("Standard");
    const auto sixDay = std::make_shared<schedule::Calendar>("Six day");
    // Only day 0 is off here, while weekdays() takes out 0 and 6, so the rows meet two different
    // work weeks.
    sixDay->addNonWork(std::make_shared<schedule::InternalWeekly>(0));
    manager.addCalendar(standard);
    manager.addCalendar(sixDay);
    manager.setDefaultCalendar(standard);
    maps.calendarsById[1] = standard;
    maps.calendarsById[2] = sixDay;
    maps.calendarHours[standard] = 8.0;
    maps.calendarHours[sixDay] = 7.5;
    // Node 1 is the project, nodes 2.. hang below it in pairs of levels.
    const int wbsNodes = activities / kRowsPerWbsNode + 1;
    manager.findOrAddActivityCodeValue("WBS", "GENERATED");
    maps.wbsCodes[1] = {{"WBS", "GENERATED"}};
    maps.wbsAncestors[1] = {};
    for (int w = 2; w <= wbsNodes + 1; ++w) {
      // These values stand only in the map: the manager gets the bare code "WBS 2" after the loop,
      // whereas the project's "GENERATED" is entered in both.
      maps.wbsCodes[w] = {{"WBS 2", "Node " + std::to_string(w)}};
      maps.wbsAncestors[w] = {1};
    }
    manager.findOrAddActivityCode("WBS 2");
    manager.findOrAddActivityCode("Phase");
  }
};

void importTasks(benchmark::State& state, bool withTaskCodes) {
  const int activities = static_cast<int>(state.range(0));
  const prj_convert::SqliteDatabase database = prj_convert::loadXerIntoDatabase(
      generatedTasks(activities, withTaskCodes), ":memory:", false, base::silentProgress());
  prj_convert::XerImportOptions options;
  options.createComparisonFields = 1;
  for (auto _ : state) {
    state.PauseTiming();
    // A target that has been imported into already holds activities, so each run needs a new one
    // to measure the same work.
    auto target = std::make_unique<Target>(activities);
    state.ResumeTiming();
    const bool imported = prj_convert::importXerActivities(
        *target->storepoint, database, options, 1, "", target->maps.activityByTaskId, target->maps.taskIdByActivity,
        target->maps.wbsCodes, target->maps.wbsAncestors, target->maps.calendarHours, target->maps.calendarsById,
        target->maps.calendarWorkingHours, prj_convert::XerProgress([](double, const std::string&) {}));
    benchmark::DoNotOptimize(imported);
    // Without this check an import that dropped rows would show up as a faster one.
    if (target->storepoint->activityManager->getActivityCount() != static_cast<std::size_t>(activities))
      state.SkipWithError("activities missing");
    state.PauseTiming();
    // Reset by hand while the timer is paused: left to the end of the scope, freeing the whole
    // schedule would be timed.
    target.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * activities);
  state.counters["peakMB"] = static_cast<double>(platform::peakResidentBytes()) / 1e6;
}

void BM_ImportXerActivities(benchmark::State& state) { importTasks(state, true); }
void BM_ImportXerActivitiesWithoutTaskCodes(benchmark::State& state) { importTasks(state, false); }

}  // namespace

BENCHMARK(BM_ImportXerActivities)->Apply(scheduleSizes<10'000, 100'000>)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImportXerActivitiesWithoutTaskCodes)
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
