// Staging a Primavera XER file in the in-memory database, as the import does,
// at 10k and 100k activities: per activity a TASK row, three TASKPRED rows, an
// assignment, a code assignment and a user-field value (a table the import
// drops), the shape of the large files P6 writes.
#include "benchmarkmemory.h"
#include "generatedschedule.h"
#include "xer/xerdatabase.h"
#include "xerbenchrows.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>

namespace {

// Measures loadXerIntoDatabase alone, from a finished text in memory to a filled database.
// generatedXer writes the tables one after another, xerOf turns the line ends into CR LF where
// asked and keeps the result, and BM_StageXer loads that same text in every iteration. Nothing is
// paused inside the loop, so destroying the database at the end of an iteration is part of the
// time. The rows only have to look like P6's and fit their columns, as no import step reads them
// afterwards.
std::string generatedXer(int activities) {
  std::string text =
      "ERMHDR\t19.12\t2026-12-01\tProject\tadmin\tAdministrator\tdbxDatabaseNoName\tProject Management\tUSD\n";
  text += "%T\tPROJECT\n%F\tproj_id\tproj_short_name\tplan_start_date\tlast_recalc_date\tguid\n";
  appendXerRow(text, {"1", "GENERATED", "2026-01-05 00:00", "2026-01-05 00:00", "kZl2g0Xv3E2"});
  text += "%T\tCALENDAR\n%F\tclndr_id\tdefault_flag\tclndr_name\tday_hr_cnt\tclndr_type\tclndr_data\n";
  appendXerRow(text, {"1", "Y", "Standard", "8", "CA_Base", "(0||CalendarData()())"});
  const int wbsNodes = activities / 50 + 1;
  text += "%T\tPROJWBS\n%F\twbs_id\tproj_id\tseq_num\tproj_node_flag\twbs_name\tparent_wbs_id\n";
  // Halving the number gives a binary tree: node 1 gets parent 0, which is no node, 2 and 3 get 1,
  // 4 and 5 get 2. The 201 nodes of 10'000 activities are eight levels deep.
  for (int w = 1; w <= wbsNodes; ++w)
    appendXerRow(text, {std::to_string(w), "1", std::to_string(w * 10), w == 1 ? "Y" : "N", "WBS " + std::to_string(w),
                        std::to_string(w / 2)});
  text +=
      "%T\tTASK\n%F\ttask_id\tproj_id\twbs_id\tclndr_id\tphys_complete_pct\ttask_type\tduration_type\tstatus_code\t"
      "task_code\ttask_name\ttotal_float_hr_cnt\tfree_float_hr_cnt\tremain_drtn_hr_cnt\ttarget_drtn_hr_cnt\t"
      "cstr_type\tcstr_date\tact_start_date\tact_end_date\tlate_start_date\tlate_end_date\tearly_start_date\t"
      "early_end_date\ttarget_start_date\ttarget_end_date\tguid\n";
  for (int a = 1; a <= activities; ++a) {
    // Stays within 10 to 27, so the day always has two digits and exists in February: activity 17
    // falls on the 27th and activity 18 on the 10th.
    const std::string day = std::to_string(10 + a % 18);
    // The 25 values follow the names after %F in order. The four empty ones hold the places of the
    // constraint's type and date and of the actual start and end; without them the dates would
    // slide into the wrong columns.
    appendXerRow(text, {std::to_string(a),
                        "1",
                        std::to_string(a % wbsNodes + 1),
                        "1",
                        "0",
                        "TT_Task",
                        "DT_FixedDUR2",
                        "TK_NotStart",
                        "A" + std::to_string(a * 10),
                        "Generated activity " + std::to_string(a),
                        "16",
                        "0",
                        "40",
                        "40",
                        "",
                        "",
                        "",
                        "",
                        "2026-02-" + day + " 08:00",
                        "2026-02-" + day + " 17:00",
                        "2026-02-" + day + " 08:00",
                        "2026-02-" + day + " 17:00",
                        "2026-02-" + day + " 08:00",
                        "2026-02-" + day + " 17:00",
                        "Zx9" + std::to_string(a)});
  }
  text += "%T\tTASKPRED\n%F\ttask_pred_id\ttask_id\tpred_task_id\tproj_id\tpred_proj_id\tpred_type\tlag_hr_cnt\n";
  for (int a = 1, id = 1; a <= activities; ++a) {
    // Each activity follows the three before it. Where there are fewer, the last activity takes
    // the place, so that no row names a number below 1 and the count is exactly three per
    // activity: activity 2 gets 1 and then the last one twice.
    for (int back = 1; back <= 3; ++back)
      appendXerRow(text, {std::to_string(id++), std::to_string(a), std::to_string(a > back ? a - back : activities),
                          "1", "1", "PR_FS", back == 3 ? "8" : "0"});
  }
  text +=
      "%T\tTASKRSRC\n%F\ttaskrsrc_id\ttask_id\tproj_id\trsrc_id\tremain_qty\ttarget_qty\tremain_qty_per_hr\t"
      "target_qty_per_hr\n";
  for (int a = 1; a <= activities; ++a)
    appendXerRow(text, {std::to_string(a), std::to_string(a), "1", std::to_string(a % 40 + 1), "40", "40", "1", "1"});
  text += "%T\tTASKACTV\n%F\ttask_id\tactv_code_type_id\tactv_code_id\tproj_id\n";
  // Spreads the activities over code values 1 to 12 of a single code type.
  for (int a = 1; a <= activities; ++a) appendXerRow(text, {std::to_string(a), "1", std::to_string(a % 12 + 1), "1"});
  text += "%T\tUDFVALUE\n%F\tudf_type_id\tfk_id\tproj_id\tudf_text\n";
  for (int a = 1; a <= activities; ++a) appendXerRow(text, {"300", std::to_string(a), "1", "Risk register item"});
  text += "%E\n";
  return text;
}

// P6 on Windows ends its lines with CR LF. One text is kept at a time, so
// that the peak memory counts the staging of that text alone.
const std::string& xerOf(int activities, bool crlf) {
  // Begins as {0, false}, which matches none of the registered sizes, so the first call always
  // builds the text.
  static std::pair<int, bool> madeFor;
  static std::string text;
  // The reference returned is to the one static string, which a call with other arguments
  // overwrites: a caller must be done with it before asking for another text.
  if (madeFor == std::pair{activities, crlf}) return text;
  text = generatedXer(activities);
  if (crlf) {
    std::string withCarriageReturns;
    // Leaves a twentieth more room, enough for the added characters as long as lines average 20
    // characters or more: 1'000 characters get room for 50 carriage returns. The long TASK rows
    // keep the average above that.
    withCarriageReturns.reserve(text.size() * 21 / 20);
    for (const char c : text) {
      if (c == '\n') withCarriageReturns += '\r';
      withCarriageReturns += c;
    }
    // Moves instead of copying, so that the text with bare line feeds is not kept beside the
    // converted one while staging is measured.
    text = std::move(withCarriageReturns);
  }
  madeFor = {activities, crlf};
  return text;
}

void BM_StageXer(benchmark::State& state) {
  const std::string& text = xerOf(static_cast<int>(state.range(0)), state.range(1) != 0);
  const prj_convert::XerProgress progress = [](double, const std::string&) {};
  for (auto _ : state) {
    prj_convert::SqliteDatabase database = prj_convert::loadXerIntoDatabase(text, ":memory:", false, progress);
    benchmark::DoNotOptimize(database.get());
  }
  // Counts the text as staged, carriage returns included, so the CR LF runs have slightly more
  // bytes for the same rows.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
  state.counters["peakMB"] = static_cast<double>(platform::peakResidentBytes()) / 1e6;
}

}  // namespace

// Runs both sizes with both kinds of line end, four runs in all; the second argument is the crlf
// flag, 0 or 1. UseRealTime makes the bytes per second follow the wall clock.
BENCHMARK(BM_StageXer)
    ->ArgsProduct({{10'000, 100'000}, {0, 1}})
    ->ArgNames({"activities", "crlf"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
