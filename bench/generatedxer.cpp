/*
 * Writes a P6 XER file as one string, table by table, with the activity count as its only input:
 * row values are constants or follow from row numbers, so the same count gives the same text. A
 * table is a %T line with its name, a %F line with its fields and %R rows that match those fields
 * by position alone, so a field added or moved needs the same change in its rows. Ids tie the
 * tables together, and a formula that refers to another table must stay within the ids written
 * there.
 */
#include "generatedxer.h"

#include "xerbenchrows.h"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <initializer_list>
#include <string>

namespace {

constexpr int kRowsPerWbsNode = 50;
constexpr int kResources = 40;
constexpr int kCodes = 2;
// Value ids are the code times 100 plus the value, so more than 100 values would run into the ids
// of the next code.
constexpr int kValuesPerCode = 12;
// Columns P6 writes in TASK that no step reads: parsed, not staged.
constexpr int kUnreadTaskColumns = 56;

// Leaves the text at the start of a new line, ready for rows. Names go in unescaped, so they must
// hold no tab or line break.
void appendTable(std::string& text, const char* name, std::initializer_list<const char*> fields) {
  text += "%T\t";
  text += name;
  text += "\n%F";
  for (const char* field : fields) {
    text += '\t';
    text += field;
  }
  text += '\n';
}

}  // namespace

std::string generatedXer(int activities) {
  using boost::gregorian::date;
  using boost::gregorian::days;
  std::string text = "ERMHDR\t19.12\t2026-12-01\tProject\tadmin\tAdministrator\tdbx\tProject Management\tUSD\n";
  appendTable(
      text, "CALENDAR",
      {"clndr_id", "default_flag", "clndr_name", "proj_id", "base_clndr_id", "clndr_type", "day_hr_cnt", "clndr_data"});
  appendXerRow(text, {"1", "Y", "Standard", "", "", "CA_Base", "8",
                      "(0||CalendarData()( (0||DaysOfWeek()( (0||1()()) (0||2()( (0||0(s|08:00|f|16:00)()) )) "
                      "(0||3()( (0||0(s|08:00|f|16:00)()) )) (0||4()( (0||0(s|08:00|f|16:00)()) )) "
                      "(0||5()( (0||0(s|08:00|f|16:00)()) )) (0||6()( (0||0(s|08:00|f|16:00)()) )) (0||7()()) )) "
                      "(0||Exceptions()( (0||0(d|46023)()) (0||1(d|46388)()) )) ))"});
  appendXerRow(
      text, {"2", "N", "Six day", "", "", "CA_Base", "7.5", "(0||CalendarData()( (0||DaysOfWeek()( (0||1()()) )) ))"});
  appendTable(text, "PROJECT", {"proj_id", "proj_short_name", "plan_start_date", "last_recalc_date"});
  appendXerRow(text, {"1", "GENERATED", "2026-01-05 00:00", "2026-03-02 00:00"});

  // Counts the nodes below the root, which take the ids from 2 on: 1,000 activities give 21 nodes,
  // 2 to 22. The added 1 leaves a node for fewer than 50 activities and keeps the modulo in the
  // TASK rows from dividing by zero.
  const int wbsNodes = activities / kRowsPerWbsNode + 1;
  appendTable(text, "PROJWBS", {"wbs_id", "proj_id", "seq_num", "proj_node_flag", "wbs_name", "parent_wbs_id"});
  appendXerRow(text, {"1", "1", "0", "Y", "Generated project", "0"});
  // Nodes 2 to 11 hang on the root and later ones on one of those ten, so a parent is written
  // before its children and the tree ends at three levels. Node 12 goes under 12 % 10 + 2 = 4,
  // node 20 under 2.
  for (int w = 2; w <= wbsNodes + 1; ++w)
    appendXerRow(text, {std::to_string(w), "1", std::to_string(w), "N", "Work package " + std::to_string(w),
                        w <= 11 ? "1" : std::to_string(w % 10 + 2)});

  // Written by hand because appendTable ends the field line, which has to stay open for the
  // numbered columns.
  text +=
      "%T\tTASK\n%F\ttask_id\tproj_id\twbs_id\tclndr_id\ttask_type\tstatus_code\ttask_code\ttask_name\t"
      "total_float_hr_cnt\tfree_float_hr_cnt\tremain_drtn_hr_cnt\ttarget_drtn_hr_cnt\tcstr_type\tcstr_date\t"
      "act_start_date\tact_end_date\tlate_start_date\tlate_end_date\tearly_start_date\tearly_end_date\t"
      "restart_date\treend_date\tphys_complete_pct";
  for (int c = 0; c < kUnreadTaskColumns; ++c) text += "\tp6_column_" + std::to_string(c);
  text += '\n';
  for (int a = 1; a <= activities; ++a) {
    // The base date is a Monday, so offsets 0 to 4 are the working days of one week, and the weeks
    // repeat after 40 activities. Activity 41 falls in week 1 and starts on 12 January.
    const date monday = date(2026, 1, 5) + days(7 * (a % 40));
    const auto day = [&](int offset, const char* time) {
      return boost::gregorian::to_iso_extended_string(monday + days(offset)) + time;
    };
    const bool started = a % 10 == 0;
    // A multiple of 20 is also one of 10, so a finished activity counts as started and has both
    // actual dates: 10 is active, 20 complete, 15 not started.
    const bool finished = a % 20 == 0;
    text += "%R";
    // The values follow the order of the 23 named fields. The total float fits the dates: 16 hours
    // are two 8-hour days, from Monday to Wednesday for the start and from Friday to the next
    // Tuesday, offset 8, for the finish. Constraint type and date are filled together, for
    // multiples of 7.
    for (const std::string& field : {std::to_string(a),
                                     std::string("1"),
                                     std::to_string(a % wbsNodes + 2),
                                     std::string(a % 3 ? "1" : "2"),
                                     std::string(a % 25 ? "TT_Task" : "TT_FinMile"),
                                     std::string(finished  ? "TK_Complete"
                                                 : started ? "TK_Active"
                                                           : "TK_NotStart"),
                                     "A" + std::to_string(a * 10),
                                     "Generated activity number " + std::to_string(a),
                                     std::string("16"),
                                     std::string("8"),
                                     std::string(finished ? "0" : "40"),
                                     std::string("40"),
                                     std::string(a % 7 ? "" : "CS_MSOA"),
                                     a % 7 ? std::string() : day(0, " 08:00"),
                                     started ? day(0, " 08:00") : std::string(),
                                     finished ? day(4, " 16:00") : std::string(),
                                     day(2, " 08:00"),
                                     day(8, " 16:00"),
                                     day(0, " 08:00"),
                                     day(4, " 16:00"),
                                     day(0, " 08:00"),
                                     day(4, " 16:00"),
                                     std::string(started ? "50" : "0")}) {
      text += '\t';
      text += field;
    }
    // Has to run as often as the loop that named these columns, or the row would not have one
    // value per field.
    for (int c = 0; c < kUnreadTaskColumns; ++c) {
      text += '\t';
      text += c % 4 == 0 ? "Y" : c % 4 == 1 ? "2026-01-05 08:00" : c % 4 == 2 ? "123.456" : "DT_FixedDUR2";
    }
    text += '\n';
  }

  appendTable(text, "TASKPRED",
              {"task_pred_id", "task_id", "pred_task_id", "proj_id", "pred_proj_id", "pred_type", "lag_hr_cnt"});
  // Predecessors have lower ids than their successors, so there are no cycles; the first odd
  // activity here, 3, reaches back to 1. The row id runs on over both kinds: 5 activities give
  // four PR_FS and two PR_SS rows, ids 1 to 6.
  for (int a = 2, id = 1; a <= activities; ++a) {
    appendXerRow(text, {std::to_string(id++), std::to_string(a), std::to_string(a - 1), "1", "1", "PR_FS", "0"});
    if (a % 2 == 1)
      appendXerRow(text, {std::to_string(id++), std::to_string(a), std::to_string(a - 2), "1", "1", "PR_SS", "12"});
  }

  appendTable(text, "TASKACTV", {"task_id", "actv_code_type_id", "actv_code_id", "proj_id"});
  // Activity 5 gets value 106 of code 1, from (5 + 1) % 12, and 207 of code 2.
  for (int a = 1; a <= activities; ++a)
    for (int c = 1; c <= kCodes; ++c)
      appendXerRow(text,
                   {std::to_string(a), std::to_string(c), std::to_string(c * 100 + (a + c) % kValuesPerCode), "1"});
  // Types and values after the assignments in the file: the staging is by table, not by position.
  appendTable(text, "ACTVTYPE", {"actv_code_type_id", "actv_short_len", "seq_num", "actv_code_type", "proj_id"});
  for (int c = 1; c <= kCodes; ++c)
    appendXerRow(text, {std::to_string(c), "8", std::to_string(c), "Code " + std::to_string(c), "1"});
  appendTable(text, "ACTVCODE",
              {"actv_code_id", "parent_actv_code_id", "actv_code_type_id", "actv_code_name", "short_name", "seq_num"});
  // The value ids must be formed as in the assignments above, or those would point at nothing.
  for (int c = 1; c <= kCodes; ++c)
    for (int v = 0; v < kValuesPerCode; ++v)
      appendXerRow(text, {std::to_string(c * 100 + v), "", std::to_string(c), "Value " + std::to_string(v),
                          "V" + std::to_string(v), std::to_string(v)});

  appendTable(text, "RSRC", {"rsrc_id", "rsrc_seq_num", "rsrc_name", "rsrc_short_name", "def_qty_per_hr", "rsrc_type"});
  // Ids start at 1, as the assignments below expect from their modulo plus 1.
  for (int r = 1; r <= kResources; ++r)
    appendXerRow(text, {std::to_string(r), std::to_string(r), "Resource " + std::to_string(r), "R" + std::to_string(r),
                        "1", "RT_Labor"});
  appendTable(text, "RSRCRATE", {"rsrc_rate_id", "rsrc_id", "cost_per_qty", "max_qty_per_hr"});
  for (int r = 1; r <= kResources; ++r) appendXerRow(text, {std::to_string(r), std::to_string(r), "55.5", "1"});
  appendTable(text, "TASKRSRC",
              {"taskrsrc_id", "task_id", "proj_id", "rsrc_id", "remain_qty", "target_qty", "remain_qty_per_hr",
               "target_qty_per_hr"});
  // The shift of 7 gives an activity two different resources, wrapping at the end: activity 39
  // gets 40 and 7.
  for (int a = 1, id = 1; a <= activities; ++a)
    for (int r = 0; r < 2; ++r)
      appendXerRow(text, {std::to_string(id++), std::to_string(a), "1", std::to_string((a + r * 7) % kResources + 1),
                          "40", "40", "1", "1"});
  // The %E line ends an XER file, so a new table has to be appended before this.
  return text + "%E\n";
}
