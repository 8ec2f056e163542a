// The XER import steps that read a project's calendars, WBS and activity
// codes, at 10k and 100k activities: a WBS of one node per 20 activities three
// levels deep, five code types of 40 values, two code assignments per activity
// and a dozen calendars with a year of holidays each. The staging and the
// activities are made outside the timing.
#include "activity.h"
#include "activitymanager.h"
#include "generatedschedule.h"
#include "native/projectfile.h"
#include "projectmanager.h"
#include "storepoint.h"
#include "xer/xercalendars.h"
#include "xer/xercodes.h"
#include "xer/xerdatabase.h"
#include "xer/xerimportmaps.h"
#include "xer/xerwbs.h"
#include "xerbenchrows.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

namespace {

// Times three import steps as one figure: the calendars, then the WBS codes, then the activity
// codes. generatedXer builds the tables, with calendarData supplying the text of each calendar,
// and stagedFile keeps one loaded database per size for all iterations to share. Each iteration
// starts from an empty project whose activities are added while the timer is paused. Their keys in
// activityByTaskId are the numbers from 1 up that the TASKACTV rows carry as task_id, so the two
// loops over the activities have to count alike.
std::string calendarData() {
  std::string text = "(0||CalendarData()((0||DaysOfWeek()((0||1()())";
  // Days 2 to 6 get one shift from 08:00 to 16:00, the 8 hours that day_hr_cnt states; days 1 and
  // 7 get none.
  for (int day = 2; day <= 6; ++day) text += "(0||" + std::to_string(day) + "()( (0||0(s|08:00|f|16:00)())))";
  text += "(0||7()()))(0||Exceptions()(";
  // The d values run from 45000 to 45249, so no two exceptions of a calendar share one.
  for (int holiday = 0; holiday < 250; ++holiday)
    text += "(0||" + std::to_string(holiday) + "(d|" + std::to_string(45000 + holiday) + ")())";
  return text + ")))";
}

constexpr int kCodeTypes = 5;
constexpr int kValuesPerType = 40;

std::string generatedXer(int activities) {
  std::string text = "ERMHDR\t19.12\t2026-12-01\tProject\tadmin\n";
  text += "%T\tCALENDAR\n%F\tclndr_id\tdefault_flag\tclndr_name\tbase_clndr_id\tday_hr_cnt\tclndr_type\tclndr_data\n";
  const std::string data = calendarData();
  // Calendars 1 to 4 are base calendars that name no other; 5 to 12 are project calendars that
  // name calendar 1 as their base. Only calendar 1 is the default.
  for (int c = 1; c <= 12; ++c)
    appendXerRow(text, {std::to_string(c), c == 1 ? "Y" : "N", "Calendar " + std::to_string(c), c <= 4 ? "" : "1", "8",
                        c <= 4 ? "CA_Base" : "CA_Project", data});
  // Node w hangs under w / 20: a root, 20 children, then 400 grandchildren and so on.
  const int wbsNodes = activities / 20 + 1;
  text += "%T\tPROJWBS\n%F\twbs_id\tproj_id\tseq_num\tproj_node_flag\twbs_name\tparent_wbs_id\n";
  // The parent is (w + 18) / 20 in whole numbers: node 1 gets 0, which is no node, 2 to 21 get 1,
  // and 22 gets 2. A parent's row thus comes before its children's. For 10'000 activities the 501
  // nodes are the root, 20, 400 and 80 on a further level. The sequence number w % 7 repeats, so
  // siblings such as 2 and 9 tie.
  for (int w = 1; w <= wbsNodes; ++w)
    appendXerRow(text, {std::to_string(w), "1", std::to_string(w % 7), w == 1 ? "Y" : "N", "WBS " + std::to_string(w),
                        std::to_string((w + 18) / 20)});
  text += "%T\tACTVTYPE\n%F\tactv_code_type_id\tproj_id\tseq_num\tactv_code_type\tactv_short_len\n";
  for (int t = 1; t <= kCodeTypes; ++t)
    appendXerRow(text, {std::to_string(t), "1", std::to_string(t), "Code " + std::to_string(t), "8"});
  text += "%T\tACTVCODE\n%F\tactv_code_id\tactv_code_type_id\tseq_num\tactv_code_name\tshort_name\n";
  for (int t = 1; t <= kCodeTypes; ++t) {
    // The ID holds type and value, as 2005 for value 5 of type 2, and stays unique while a type
    // has fewer than 1000 values. Names repeat within a type, "Value 1" standing for both 1 and
    // 36, but short names do not.
    for (int v = 1; v <= kValuesPerType; ++v)
      appendXerRow(text, {std::to_string(t * 1000 + v), std::to_string(t), std::to_string(v),
                          "Value " + std::to_string(v % 35), "V" + std::to_string(v)});
  }
  text += "%T\tTASKACTV\n%F\ttask_id\tactv_code_type_id\tactv_code_id\tproj_id\n";
  for (int a = 1; a <= activities; ++a) {
    // Only types 1 and 2 are assigned. The value a % 40 + 1 stays within 1 to 40, so each ID built
    // here has its row in ACTVCODE.
    for (int t = 1; t <= 2; ++t)
      appendXerRow(text,
                   {std::to_string(a), std::to_string(t), std::to_string(t * 1000 + a % kValuesPerType + 1), "1"});
  }
  return text + "%E\n";
}

const prj_convert::SqliteDatabase& stagedFile(int activities) {
  // The library may call a benchmark several times per size to settle the iteration count, and the
  // map saves staging the file again. References into a std::map survive later insertions, so the
  // one returned stays valid when another size is added.
  static std::map<int, prj_convert::SqliteDatabase> staged;
  auto found = staged.find(activities);
  if (found == staged.end()) {
    found = staged
                .emplace(activities, prj_convert::loadXerIntoDatabase(generatedXer(activities), ":memory:", false,
                                                                      base::silentProgress()))
                .first;
  }
  return found->second;
}

void BM_XerCalendarsWbsAndCodes(benchmark::State& state) {
  const int activities = static_cast<int>(state.range(0));
  const prj_convert::SqliteDatabase& database = stagedFile(activities);
  for (auto _ : state) {
    state.PauseTiming();
    auto project = prj_convert::makeEmptyProject();
    schedule::Storepoint* storepoint = project->createStorepoint("XER", false);
    prj_convert::XerImportMaps maps;
    for (int a = 1; a <= activities; ++a) {
      const schedule::Activity* added = storepoint->activityManager->addActivity(
          schedule::Activity("A" + std::to_string(a), schedule::BaseUnit::Days));
      maps.activityByTaskId[a] = added->getUuid();
    }
    const schedule::Storepoint* calendarsHeldBy = nullptr;
    state.ResumeTiming();
    prj_convert::importXerCalendars(*storepoint, database, maps.calendarHours, maps.calendarsById,
                                    maps.calendarWorkingHours, calendarsHeldBy);
    prj_convert::importXerWbsCodes(*storepoint, database, 1, maps.wbsCodes, maps.wbsAncestors);
    prj_convert::importXerActivityCodes(*storepoint, database, 1, maps.activityByTaskId);
    benchmark::DoNotOptimize(storepoint->activityManager->getActivityCodes().size());
    state.PauseTiming();
    // Freed here so that tearing down the project stays out of the timing.
    project.reset();
    state.ResumeTiming();
  }
  // Complexity() at the registration fits the times of the two sizes against this number.
  state.SetComplexityN(activities);
}

}  // namespace

BENCHMARK(BM_XerCalendarsWbsAndCodes)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
