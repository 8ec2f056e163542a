/*
 * Checks the text that the XER export writes into single cells. The column lists for projects,
 * calendars, WBS nodes, tasks and relationships are read through a Row, which carries the object
 * to write, the export options and an IdAllocator for the ids. Most tests set up a model object,
 * attach it to a Row and read cells by column name; the form helpers for hours, amounts, percents
 * and guids are called directly. Rows that refer to each other need the same IdAllocator.
 */
#include "xerexportfixture.h"

#include "logcapture.h"
#include "xer/xercolumnforms.h"
#include "xer/xerprojectcolumns.h"
#include "xer/xerresourcecolumns.h"
#include "xer/xertaskcolumns.h"
#include "xer_export/xerwbstree.h"

#include <gtest/gtest.h>

using namespace xerexport;
using prj_convert::XerExportOptions;
using prj_convert::xer::Columns;
using prj_convert::xer::IdAllocator;
using prj_convert::xer::Row;
using schedule::Activity;
using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::Period;

namespace {

// A name that no column has fails the test but does not end it. The failure matters, because the
// empty text returned would otherwise satisfy a check for an empty cell.
std::string cell(const Columns& columns, const std::string& name, const Row& row) {
  for (const auto* column : columns)
    if (column->getName() == name) return column->valueOf(row);
  ADD_FAILURE() << "no column " << name;
  return {};
}

// Keeps the order of the columns, which is what the checks on first, last and numbered positions
// rely on.
std::vector<std::string> names(const Columns& columns) {
  std::vector<std::string> list;
  for (const auto* column : columns) list.push_back(column->getName());
  return list;
}

}  // namespace

TEST(XerColumnForms, HoursOfASpanFollowItsUnitOnEightHourDays) {
  struct Case {
    BaseSpan span;
    const char* hours;
  };
  // A day counts 8 hours and a week 40, so 5 days give 40 and 5400 seconds give 5400 / 3600 = 1.5.
  // Months and years count as one day each: 2 months are 2 * 8 = 16.
  const Case cases[] = {
      {{5, BaseUnit::Days}, "40"},      {{-2, BaseUnit::Days}, "-16"},      {{5, BaseUnit::Hours}, "5"},
      {{30, BaseUnit::Minutes}, "0.5"}, {{5400, BaseUnit::Seconds}, "1.5"}, {{1, BaseUnit::Weeks}, "40"},
      {{0, BaseUnit::Days}, "0"},       {{2, BaseUnit::Months}, "16"},      {{1, BaseUnit::Years}, "8"},
  };
  IdAllocator ids;
  const Row row(ids, nullptr);
  for (const Case& c : cases) EXPECT_EQ(prj_convert::xerHoursOfSpan(row, c.span), c.hours) << c.span.count;
}

TEST(XerColumnForms, MonthsAndYearsWarnOncePerExport) {
  LogCapture log;
  IdAllocator first;
  const Row row(first, nullptr);
  // The month, the year and the days below share one row and allocator, and together they may log
  // the warning only once.
  prj_convert::xerHoursOfSpan(row, {1, BaseUnit::Months});
  prj_convert::xerHoursOfSpan(row, {1, BaseUnit::Years});
  prj_convert::xerHoursOfSpan(row, {3, BaseUnit::Days});
  EXPECT_EQ(log.count(google::GLOG_WARNING, "XER export: months and years are written as days of 8 hours"), 1);
  // A new allocator and row stand for a second export, so the warning is due again and the total
  // rises to 2.
  IdAllocator second;
  prj_convert::xerHoursOfSpan(Row(second, nullptr), {1, BaseUnit::Months});
  EXPECT_EQ(log.count(google::GLOG_WARNING, "XER export: months and years are written as days of 8 hours"), 2);
}

TEST(XerColumnForms, NumbersAmountsAndPercents) {
  EXPECT_EQ(prj_convert::xerDecimal(0.125), "0.125");
  EXPECT_EQ(prj_convert::xerDecimal(2.0), "2");
  // The text carries 17 significant digits, enough to read back the same double. 0.1 therefore
  // shows its binary rounding, while 0.125 is exact and stays short.
  EXPECT_EQ(prj_convert::xerDecimal(0.1), "0.10000000000000001");
  // currency_t counts thousandths here: 150250 is 150.25, written with two decimals.
  EXPECT_EQ(prj_convert::xerAmount(schedule::currency_t(150250)), "150.25");
  EXPECT_EQ(prj_convert::xerAmount(schedule::currency_t(0)), "0.00");
  // Two decimals are the rule, so 0.4 gives "40.00". Only the ends are written bare, and fractions
  // within a tiny distance of 0 or 1 count as the ends: 0.9999995 gives "100".
  const std::pair<double, const char*> percents[] = {{0.455, "45.50"}, {1.0, "100"},       {0.0, "0"},
                                                     {0.0000005, "0"}, {0.9999995, "100"}, {0.4, "40.00"}};
  for (const auto& [fraction, text] : percents) EXPECT_EQ(prj_convert::xer::xerPercentComplete(fraction), text);
}

TEST(XerColumnForms, WbsShortNamesReadAsSequenceNumbers) {
  // The whole text must be an optional sign followed by digits. Blanks, letters or a lone sign
  // give 0, and so does 99999999999, which is beyond the 32-bit maximum of 2147483647.
  const std::pair<const char*, std::int32_t> cases[] = {{"12", 12}, {"-3", -3},        {"+7", 7}, {"007", 7},
                                                        {"A1", 0},  {" 5", 0},         {"", 0},   {"5 ", 0},
                                                        {"+", 0},   {"99999999999", 0}};
  for (const auto& [text, number] : cases) EXPECT_EQ(prj_convert::xer::xerSequenceNumberOf(text), number) << text;
}

TEST(XerColumnForms, GuidIsBase64WithoutPadding) {
  EXPECT_EQ(prj_convert::xer::xerGuid(schedule::Uuid{}), "AAAAAAAAAAAAAAAAAAAAAA");
  schedule::Uuid uuid{};
  // The 16 bytes run from F0 to FF. The first three, F0 F1 F2, split into the 6-bit groups 60, 15,
  // 7 and 50, which are "8PHy". In all, 128 bits need 22 characters, and the "==" that would fill
  // up to 24 is left off.
  for (std::size_t i = 0; i < uuid.size(); ++i) uuid.data[i] = static_cast<std::uint8_t>(0xF0 + i);
  EXPECT_EQ(prj_convert::xer::xerGuid(uuid), "8PHy8/T19vf4+fr7/P3+/w");
}

TEST(XerProjectColumns, DatesLayoutSettingsAndDefaultCalendar) {
  XerExportProject demo = makeEmptyExportProject();
  // The odd times of day, 14:30 here and 10:15 below, show that the cells replace them with 08:00
  // and do not copy them.
  demo.storepoint->setDataDate(at(2015, 3, 4, 14, 30));
  demo.schedule->setProjectStart(at(2015, 3, 2, 10, 15));
  schedule::Layout& layout = *demo.project->getActiveLayout();
  // In a project counted in days the threshold of 2 is written as 2 * 8 = 16 hours.
  layout.setCriticalThreshold(2);
  layout.setCriticalityMethod(1);
  // Two flags are derived from this one number: 1 sets only sched_progress_override, and 2, set
  // further down, sets neither.
  layout.getScheduleOptions().outOfSequenceLogic = 1;
  // Shares its name with the fixture's calendar on purpose, so that comparing names would flag
  // both as the default.
  const auto other = weekCalendar("Standard", {0});
  demo.schedule->addCalendar(other);
  XerExportOptions options;
  options.unlinkDurations = true;
  IdAllocator ids;
  Row row(ids, &options);
  row.setProject(demo.project.get());
  row.setStorepoint(demo.storepoint);
  const Columns& project = prj_convert::xer::projectColumns();
  EXPECT_EQ(cell(project, "last_recalc_date", row), "2015-03-04 08:00");
  EXPECT_EQ(cell(project, "plan_start_date", row), "2015-03-02 08:00");
  // Never scheduled and no activities: the project start with its own time.
  EXPECT_EQ(cell(project, "scd_end_date", row), "2015-03-02 10:15");
  EXPECT_EQ(cell(project, "critical_drtn_hr_cnt", row), "16");
  EXPECT_EQ(cell(project, "critical_path_type", row), "CT_DrivPath");
  EXPECT_EQ(cell(project, "rem_target_link_flag", row), "N");
  const Columns& scheduleOptions = prj_convert::xer::scheduleOptionsColumns();
  EXPECT_EQ(cell(scheduleOptions, "sched_retained_logic", row), "N");
  EXPECT_EQ(cell(scheduleOptions, "sched_progress_override", row), "Y");
  // The row is not rebuilt. The cells read the layout when they are asked, so the new setting
  // shows at once.
  layout.getScheduleOptions().outOfSequenceLogic = 2;
  EXPECT_EQ(cell(scheduleOptions, "sched_retained_logic", row), "N");
  EXPECT_EQ(cell(scheduleOptions, "sched_progress_override", row), "N");

  // Two calendars of one name are told apart by object.
  row.setCalendar(demo.standard);
  EXPECT_EQ(cell(prj_convert::xer::calendarColumns(), "default_flag", row), "Y");
  row.setCalendar(other);
  EXPECT_EQ(cell(prj_convert::xer::calendarColumns(), "default_flag", row), "N");
}

TEST(XerProjectColumns, HourBasedCriticalThresholdIsWrittenInHours) {
  // The project's unit decides how the threshold is read: 6 in an hour-based project stays 6 and
  // is not multiplied by 8.
  XerExportProject hours = makeEmptyExportProject(BaseUnit::Hours);
  hours.project->getActiveLayout()->setCriticalThreshold(6);
  IdAllocator ids;
  Row row(ids, nullptr);
  row.setProject(hours.project.get());
  row.setStorepoint(hours.storepoint);
  EXPECT_EQ(cell(prj_convert::xer::projectColumns(), "critical_drtn_hr_cnt", row), "6");
}

TEST(XerProjectColumns, WithoutActiveLayoutTheSettingsOfANewLayoutAreWritten) {
  auto project = prj_convert::makeEmptyProject();
  // The project gets a storepoint but no active layout, so the columns have to fall back to
  // default settings and must not follow a null layout.
  schedule::Storepoint* storepoint = project->createStorepoint("Current", false);
  IdAllocator ids;
  Row row(ids, nullptr);
  row.setProject(project.get());
  row.setStorepoint(storepoint);
  EXPECT_EQ(cell(prj_convert::xer::projectColumns(), "critical_drtn_hr_cnt", row), "0");
  EXPECT_EQ(cell(prj_convert::xer::projectColumns(), "critical_path_type", row), "CT_TotFloat");
  EXPECT_EQ(cell(prj_convert::xer::scheduleOptionsColumns(), "sched_retained_logic", row), "Y");
  EXPECT_EQ(cell(prj_convert::xer::scheduleOptionsColumns(), "sched_progress_override", row), "N");
}

TEST(XerProjectColumns, WbsRowsNameTheirParent) {
  prj_convert::WbsNode root("DEMO", "Demo");
  // The parent takes ownership of the node. The returned pointer is good only as long as root
  // lives.
  prj_convert::WbsNode* child = root.addChild(std::make_unique<prj_convert::WbsNode>("1", "Phase 1"));
  // One allocator serves both rows. With separate ones the child's parent_wbs_id could not be
  // relied on to match the root's wbs_id.
  IdAllocator ids;
  Row rootRow(ids, nullptr);
  rootRow.setWbsNode(&root);
  Row childRow(ids, nullptr);
  childRow.setWbsNode(child);
  const Columns& wbs = prj_convert::xer::projectWbsColumns();
  EXPECT_EQ(cell(wbs, "proj_node_flag", rootRow), "Y");
  EXPECT_EQ(cell(wbs, "parent_wbs_id", rootRow), "");
  // The sequence number is read from the short name: "DEMO" is not a number and gives 0, while the
  // child's "1" gives 1.
  EXPECT_EQ(cell(wbs, "seq_num", rootRow), "0");
  const std::string rootId = cell(wbs, "wbs_id", rootRow);
  EXPECT_EQ(cell(wbs, "proj_node_flag", childRow), "N");
  EXPECT_EQ(cell(wbs, "parent_wbs_id", childRow), rootId);
  EXPECT_EQ(cell(wbs, "wbs_name", childRow), "Phase 1");
  EXPECT_EQ(cell(wbs, "seq_num", childRow), "1");
}

namespace {

// An activity outside any schedule, with the periods a run would give it.
struct TaskRow {
  // Rows point at these options, so a test can change them between two lookups.
  XerExportOptions options;
  // Kept outside the rows so that ids stay the same across the many rows one test makes.
  IdAllocator ids;
  std::shared_ptr<schedule::Calendar> calendar = weekCalendar("Standard", {0, 6});
  Activity activity{"A1", BaseUnit::Days};

  // Makes a new row for each lookup, so a change to the activity, calendar or options is seen by
  // the next cell read. The row points into this object and must not outlive it.
  Row row() {
    Row made(ids, &options);
    made.setActivity(&activity);
    made.setCalendar(calendar);
    return made;
  }
  // Uses the column list with the resource column, so that rsrc_id can be looked up as well.
  std::string operator[](const std::string& name) { return cell(prj_convert::xer::taskColumns(true), name, row()); }
  std::string assignmentDate(const std::string& name) {
    return cell(prj_convert::xer::assignmentDateColumns(), name, row());
  }
};

}  // namespace

TEST(XerTaskColumns, FieldLineHasTheResourceColumnOnlyWhenAsked) {
  // The count and the last name pin the layout: rsrc_id is appended after reend_date and does not
  // shift the columns before it.
  EXPECT_EQ(prj_convert::xer::taskColumns(false).size(), 41u);
  EXPECT_EQ(names(prj_convert::xer::taskColumns(false)).back(), "reend_date");
  EXPECT_EQ(names(prj_convert::xer::taskColumns(true)).back(), "rsrc_id");
  EXPECT_EQ(names(prj_convert::xer::resourceColumns())[6], "def_qty_per_hr");
}

TEST(XerTaskColumns, UnfinishedTaskDatesStartAtEightAndFinishAtFive) {
  TaskRow t;
  t.activity.setOriginalDuration({3, BaseUnit::Days});
  // The end of a period is exclusive. An end on 14 March means work through 13 March, which is
  // written as 2024-03-13 17:00.
  t.activity.setCurrentPeriod(Period(at(2024, 3, 11), at(2024, 3, 14)));
  t.activity.setEarlyPeriod(Period(at(2024, 3, 11), at(2024, 3, 14)));
  t.activity.setLatePeriod(Period(at(2024, 3, 12), at(2024, 3, 15)));
  t.activity.setTotalFloat({1, BaseUnit::Days});
  EXPECT_EQ(t["status_code"], "TK_NotStart");
  EXPECT_EQ(t["act_start_date"], "");
  EXPECT_EQ(t["act_end_date"], "");
  EXPECT_EQ(t["total_float_hr_cnt"], "8");
  EXPECT_EQ(t["late_start_date"], "2024-03-12 08:00");
  EXPECT_EQ(t["late_end_date"], "2024-03-14 17:00");
  EXPECT_EQ(t["early_start_date"], "2024-03-11 08:00");
  EXPECT_EQ(t["target_end_date"], "2024-03-13 17:00");
  EXPECT_EQ(t["restart_date"], "2024-03-11 08:00");
  EXPECT_EQ(t["reend_date"], "2024-03-13 17:00");
  // The remaining late start on the assignment follows the late period, just as the task's own
  // late start does.
  EXPECT_EQ(t.assignmentDate("rem_late_start_date"), "2024-03-12 08:00");
  EXPECT_EQ(t["rsrc_id"], "");
}

TEST(XerTaskColumns, FinishedTaskKeepsOnlyActualAndTargetEnd) {
  TaskRow t;
  t.activity.setOriginalDuration({2, BaseUnit::Days});
  t.activity.setCurrentPeriod(Period(at(2024, 3, 4), at(2024, 3, 6)));
  // An actual period with both ends makes the activity finished. The assertion below guards this,
  // since the expected blanks depend on it.
  t.activity.setActualPeriod(Period(at(2024, 3, 4), at(2024, 3, 6)));
  t.activity.setEarlyPeriod(Period(at(2024, 3, 4), at(2024, 3, 6)));
  t.activity.setLatePeriod(Period(at(2024, 3, 4), at(2024, 3, 6)));
  ASSERT_TRUE(t.activity.isFinished());
  EXPECT_EQ(t["status_code"], "TK_Complete");
  EXPECT_EQ(t["act_start_date"], "2024-03-04 08:00");
  EXPECT_EQ(t["act_end_date"], "2024-03-05 17:00");
  EXPECT_EQ(t["target_end_date"], "2024-03-05 17:00");
  // The early, late and current periods are all set above, so these blanks come from the finished
  // state and not from missing data.
  for (const char* empty : {"total_float_hr_cnt", "free_float_hr_cnt", "late_start_date", "late_end_date",
                            "early_start_date", "early_end_date", "target_start_date", "restart_date", "reend_date"})
    EXPECT_EQ(t[empty], "") << empty;
}

TEST(XerTaskColumns, FinishMilestoneStandsAtTheEndOfItsDay) {
  TaskRow t;
  t.activity.setType(Activity::FinishMilestone);
  // A milestone has no length, so start and end are the same instant. Read as a finish, 11 March
  // becomes 10 March 17:00, and even the start columns show that.
  t.activity.setCurrentPeriod(Period(at(2015, 3, 11), at(2015, 3, 11)));
  t.activity.setEarlyPeriod(Period(at(2015, 3, 11), at(2015, 3, 11)));
  t.activity.setLatePeriod(Period(at(2015, 3, 13), at(2015, 3, 13)));
  EXPECT_EQ(t["task_type"], "TT_FinMile");
  EXPECT_EQ(t["target_drtn_hr_cnt"], "0");
  for (const char* finish : {"early_start_date", "early_end_date", "target_start_date", "restart_date"})
    EXPECT_EQ(t[finish], "2015-03-10 17:00") << finish;
  // The late start column is the exception: it gives the morning of the finishing day, 08:00 on 12
  // March, while the assignment's remaining late start gives 17:00.
  EXPECT_EQ(t["late_start_date"], "2015-03-12 08:00");
  EXPECT_EQ(t["late_end_date"], "2015-03-12 17:00");
  EXPECT_EQ(t.assignmentDate("rem_late_start_date"), "2015-03-12 17:00");
}

TEST(XerTaskColumns, NeverScheduledActivityHasNoLateOrRemainingDates) {
  TaskRow t;
  // Only a duration is set and no periods, as for an activity that no schedule run has touched.
  t.activity.setOriginalDuration({2, BaseUnit::Days});
  EXPECT_EQ(t["late_start_date"], "");
  EXPECT_EQ(t["late_end_date"], "");
  EXPECT_EQ(t["reend_date"], "");
  EXPECT_EQ(t["restart_date"], "");
  // No current start: no planned end either, never "not-a-date-time".
  EXPECT_EQ(t["target_end_date"], "");
}

TEST(XerTaskColumns, InfiniteLateDatesAreWrittenOnlyInTheLateColumns) {
  TaskRow t;
  t.activity.setOriginalDuration({1, BaseUnit::Days});
  t.activity.setCurrentPeriod(Period(at(2024, 3, 11), at(2024, 3, 12)));
  // Positive infinity has no calendar day, so it can be given neither 08:00 nor 17:00. The late
  // column writes it as "+infinity" and the assignment's dates stay empty.
  t.activity.setLatePeriod(
      Period(schedule::Instant(boost::posix_time::pos_infin), schedule::Instant(boost::posix_time::pos_infin)));
  EXPECT_EQ(t["late_start_date"], "+infinity");
  EXPECT_EQ(t.assignmentDate("rem_late_start_date"), "");
  EXPECT_EQ(t.assignmentDate("rem_late_end_date"), "");
}

TEST(XerTaskColumns, TypesConstraintsAndPercentType) {
  TaskRow t;
  // Flags have no task type of their own here and are written as plain tasks. A hammock becomes
  // TT_LOE.
  const std::pair<Activity::Type, const char*> types[] = {{Activity::Task, "TT_Task"},
                                                          {Activity::StartMilestone, "TT_Mile"},
                                                          {Activity::FinishMilestone, "TT_FinMile"},
                                                          {Activity::StartFlag, "TT_Task"},
                                                          {Activity::FinishFlag, "TT_Task"},
                                                          {Activity::Hammock, "TT_LOE"}};
  for (const auto& [type, text] : types) {
    t.activity.setType(type);
    EXPECT_EQ(t["task_type"], text);
  }
  // The loop above ends on Hammock, so this shows that a hammock's total float stays empty even
  // when one is set.
  t.activity.setTotalFloat({2, BaseUnit::Days});
  EXPECT_EQ(t["total_float_hr_cnt"], "");

  t.activity.setType(Activity::Task);
  using schedule::ConstraintType;
  // All constraints get the same date, 4 March at 10:30. A start constraint keeps that time, a
  // finish constraint moves to 17:00 of the same day, and the two types that need no date write
  // none.
  const struct {
    ConstraintType type;
    const char* date;
    const char* text;
  } constraints[] = {{ConstraintType::StartNoEarlier, "2015-03-04 10:30", "CS_MSOA"},
                     {ConstraintType::FinishNoLater, "2015-03-04 17:00", "CS_MEOB"},
                     {ConstraintType::MustFinishOn, "2015-03-04 17:00", "CS_MANDFIN"},
                     {ConstraintType::AsLateAsPossible, "", "CS_ALAP"},
                     {ConstraintType::AsSoonAsPossible, "", ""}};
  for (const auto& c : constraints) {
    t.activity.setConstraint(c.type, at(2015, 3, 4, 10, 30));
    EXPECT_EQ(t["cstr_date"], c.date);
    EXPECT_EQ(t["cstr_type"], c.text);
  }
  EXPECT_EQ(t["complete_pct_type"], "CP_Drtn");
  // The next cell read picks this up through the row's pointer to the options; 1 stands for
  // physical percent complete.
  t.options.percentCompleteType = 1;
  EXPECT_EQ(t["complete_pct_type"], "CP_Phys");
}

TEST(XerTaskColumns, RelationshipRowsNameSuccessorFirst) {
  Activity predecessor("A1", BaseUnit::Days);
  Activity successor("A2", BaseUnit::Days);
  schedule::Relationship relationship(&predecessor, &successor);
  relationship.setType(schedule::Relationship::FS);
  relationship.setLag({2, BaseUnit::Days});
  IdAllocator ids;
  Row row(ids, nullptr);
  row.setRelationship(relationship);
  const Columns& columns = prj_convert::xer::relationshipColumns();
  // Ids are handed out on first request from one counter, so the order of these checks matters:
  // the relationship gets 1000, the successor 1001 and the predecessor 1002.
  EXPECT_EQ(cell(columns, "task_pred_id", row), "1000");
  EXPECT_EQ(cell(columns, "task_id", row), "1001");
  EXPECT_EQ(cell(columns, "pred_task_id", row), "1002");
  // Asking again for the successor returns the id it already has and does not draw a new one.
  EXPECT_EQ(ids.getTaskId(&successor), 1001);
  EXPECT_EQ(cell(columns, "pred_type", row), "PR_FS");
  EXPECT_EQ(cell(columns, "lag_hr_cnt", row), "16");
  relationship.setType(schedule::Relationship::SF);
  // The relationship is set again after its type changes, so the check does not depend on whether
  // the row keeps a copy.
  row.setRelationship(relationship);
  EXPECT_EQ(cell(columns, "pred_type", row), "PR_SF");
}
