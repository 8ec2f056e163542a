/*
 * Exercises importXerResources, which fills a storepoint's resource library from the RSRC,
 * RSRCRATE and TASKRSRC tables of a staged SQLite database. Most tests write tab-separated rows,
 * stage them, run the import through one wrapper and compare the library's resources and
 * assignments with the expected ones; states that staging cannot produce are built with direct
 * SQL. Activities are added to the schedule before the import that refers to them, because the map
 * from task ids to activities is an input of the import. Rows lacking a required value are skipped
 * with a warning and leave the result true, while a database error makes it false and keeps what
 * was already added. Each log capture starts just before the imports it watches.
 */
#include "xer/xerresources.h"

#include "logcapture.h"
#include "native/currencyunits.h"
#include "resourcelibrary.h"
#include "resources.h"
#include "xerstepschedule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace prj_convert;
using prj_convert::testing::addLinkedProjects;
using prj_convert::testing::stageXer;
using prj_convert::testing::stageXerFixture;
using prj_convert::testing::warningsAndErrors;
using prj_convert::testing::XerStepSchedule;
using prj_convert::testing::xerTable;
using prj_convert::testing::xerText;
using schedule::Resource;
using schedule::ResourceAssignment;

namespace {

// A row must give its six fields in the order of this header, separated by tabs. An empty field,
// as in "1\t1\tConcrete\tCO\t\tRT_Mat", stages as NULL, which is how the tests express a missing
// value.
std::string rsrcTable(const std::vector<std::string>& rows) {
  return xerTable("RSRC", "rsrc_id\trsrc_seq_num\trsrc_name\trsrc_short_name\tdef_qty_per_hr\trsrc_type", rows);
}
// The second field links the rate to its resource: "1\t1\t50\t2" gives resource 1 a cost of 50 and
// a maximum of 2 per hour.
std::string rateTable(const std::vector<std::string>& rows) {
  return xerTable("RSRCRATE", "rsrc_rate_id\trsrc_id\tcost_per_qty\tmax_qty_per_hr", rows);
}
// The row "1\t70001\t10\t1\t10\t40\t1\t5" assigns resource 1 to task 70001 of project 10, with 10
// remaining of a target of 40, and 1 remaining and 5 target per hour. The tests for missing values
// blank one of these fields at a time.
std::string assignmentTable(const std::vector<std::string>& rows) {
  return xerTable(
      "TASKRSRC",
      "taskrsrc_id\ttask_id\tproj_id\trsrc_id\tremain_qty\ttarget_qty\tremain_qty_per_hr\ttarget_qty_per_hr", rows);
}

// A null storepoint stands for the schedule's own one, so callers can pass an optional second
// storepoint straight through. The activity map is the same for either target; only the project id
// and the storepoint change between calls.
bool importResources(XerStepSchedule& schedule, const SqliteDatabase& database, std::int32_t projectId = 10,
                     schedule::Storepoint* storepoint = nullptr) {
  return importXerResources(storepoint ? *storepoint : *schedule.storepoint, database, projectId,
                            schedule.maps.taskIdByActivity);
}

// Keeps the library's order, so a comparison with the result checks the order of the resources as
// well as their names.
std::vector<std::string> resourceNames(const schedule::ResourceLibrary& library) {
  std::vector<std::string> names;
  for (const auto& resource : library.getResources()) names.push_back(resource->getName());
  return names;
}

// Every assignment as "activity resource allocation", in the library's order.
std::vector<std::string> assignmentsOf(const schedule::ResourceLibrary& library) {
  // The allocation is cut to a whole number, so 40.5 would also read "40"; use whole quantities in
  // rows that are checked through this text.
  std::vector<std::string> texts;
  for (const ResourceAssignment& a : library)
    texts.push_back(a.getActivity()->getId() + " " + a.getResource()->getName() + " " +
                    std::to_string(static_cast<int>(a.getAllocation())));
  return texts;
}

}  // namespace

TEST(XerResources, RowsBecomeResourcesWithPerDayQuantities) {
  // One resource row, with or without rate rows, and the values the imported resource must then
  // have. Hourly quantities in the file become daily ones at 8 hours a day.
  struct Case {
    const char* name;
    std::string text;
    Resource::Type type;
    // Taken from max_qty_per_hr: 2 per hour times 8 gives 16. Without a rate row it is 0.
    double maximum;
    // Taken from def_qty_per_hr: 0.5 per hour times 8 gives 4. A NULL quantity counts as 1 per
    // hour and gives 8.
    double unitsPerBase;
    // Taken from cost_per_qty without the factor of 8, because it is a price per unit and not per
    // hour. Without a rate row it is 0, and of two rate rows the first one counts, so 50 and not
    // 70.
    double rate;
  };
  const std::vector<Case> cases = {
      {"labor with a rate row", xerText({rsrcTable({"1\t1\tCrew\tCR\t1\tRT_Labor"}), rateTable({"1\t1\t50\t2"})}),
       Resource::Labor, 16, 8, 50},
      {"equipment without a rate row", xerText({rsrcTable({"1\t1\tCrane\tCN\t0.5\tRT_Equip"})}), Resource::NonLabor, 0,
       4, 0},
      {"material with NULL default quantity", xerText({rsrcTable({"1\t1\tConcrete\tCO\t\tRT_Mat"})}),
       Resource::Material, 0, 8, 0},
      {"the first of two rate rows",
       xerText({rsrcTable({"1\t1\tCrew\tCR\t1\tRT_Labor"}), rateTable({"1\t1\t50\t2", "2\t1\t70\t3"})}),
       Resource::Labor, 16, 8, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerStepSchedule schedule;
    ASSERT_TRUE(importResources(schedule, stageXer(c.text)));
    const auto resources = schedule.manager->getResourceLibrary().getResources();
    // Stops the test here on a wrong count, since the next line reads element 0.
    ASSERT_EQ(resources.size(), 1u);
    const Resource& r = *resources[0];
    EXPECT_EQ(r.getType(), c.type);
    EXPECT_EQ(r.getUnitsLabel(), "units");
    EXPECT_DOUBLE_EQ(r.getMaximum(), c.maximum);
    EXPECT_EQ(r.getMonetaryBase(), schedule::BaseUnit::Days);
    EXPECT_DOUBLE_EQ(r.getUnitsPerBase(), c.unitsPerBase);
    EXPECT_EQ(r.getMonetaryRate(), currencyFromUnits(c.rate));
    EXPECT_EQ(r.getMonetaryCostPerUse(), currencyFromUnits(0.0));
  }
}

// The rows are given out of order, with sequence numbers 30, NULL, 10 and 20, so neither file
// order nor id order would pass. The row without a number comes first, as SQLite sorts NULL before
// every number in ascending order.
TEST(XerResources, ResourcesFollowTheirSequenceNumbers) {
  XerStepSchedule schedule;
  ASSERT_TRUE(importResources(
      schedule, stageXer(xerText({rsrcTable({"1\t30\tThird\tT\t1\tRT_Labor", "2\t\tUnnumbered\tU\t1\tRT_Labor",
                                             "3\t10\tFirst\tF\t1\tRT_Labor", "4\t20\tSecond\tS\t1\tRT_Labor"})}))));
  EXPECT_EQ(resourceNames(schedule.manager->getResourceLibrary()),
            (std::vector<std::string>{"Unnumbered", "First", "Second", "Third"}));
}

// Each case is one resource row (Crew of id 1 when it passes) and one
// assignment row of A1000 (task 70001).
TEST(XerResources, RowsMissingWhatTheyNeedAreSkipped) {
  // Exactly one of the two rows is bad in each case, so the expected message can be traced to a
  // single field.
  struct Case {
    const char* name;
    const char* resource;
    const char* assignment;
    // The ending in parentheses matters: a NULL or zero resource id is worded alike for both
    // tables, and only "(skipping resource)" or "(skipping resource assignment)" tells which row
    // was rejected.
    const char* message;
  };
  // The valid rows that the cases combine with a bad one. Cases with a bad assignment must use
  // this very pointer, because the check on the resource count below compares addresses and not
  // text.
  const char* const crew = "1\t1\tCrew\tCR\t1\tRT_Labor";
  const char* const assignment = "1\t70001\t10\t1\t10\t40\t1\t5";
  const std::vector<Case> cases = {
      {"zero id", "0\t1\tCrew\tCR\t1\tRT_Labor", assignment, "0 or non-numeric resource id (skipping resource)"},
      {"NULL name", "1\t1\t\tCR\t1\tRT_Labor", assignment, "NULL resource name (skipping resource)"},
      {"NULL short name", "1\t1\tCrew\t\t1\tRT_Labor", assignment, "NULL resource short name (skipping resource)"},
      {"NULL type", "1\t1\tCrew\tCR\t1\t", assignment, "NULL resource type (skipping resource)"},
      {"type in other letter case", "1\t1\tCrew\tCR\t1\tRT_labor", assignment,
       "Invalid resource type (skipping resource)"},
      {"NULL resource id", crew, "1\t70001\t10\t\t10\t40\t1\t5", "NULL resource id (skipping resource assignment)"},
      {"zero resource id", crew, "1\t70001\t10\t0\t10\t40\t1\t5",
       "0 or non-numeric resource id (skipping resource assignment)"},
      {"NULL remaining quantity", crew, "1\t70001\t10\t1\t\t40\t1\t5",
       "NULL remaining quantity (skipping resource assignment)"},
      {"NULL target quantity", crew, "1\t70001\t10\t1\t10\t\t1\t5",
       "NULL target quantity (skipping resource assignment)"},
      {"NULL remaining quantity per hour", crew, "1\t70001\t10\t1\t10\t40\t\t5",
       "NULL remaining quantity per hour (skipping resource assignment)"},
      {"NULL target quantity per hour", crew, "1\t70001\t10\t1\t10\t40\t1\t",
       "NULL target quantity per hour (skipping resource assignment)"},
      {"resource not imported", crew, "1\t70001\t10\t9\t10\t40\t1\t5",
       "Could not look up resource by id: 9 (skipping resource assignment)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerStepSchedule schedule;
    // The activity exists in every case, so a missing activity cannot be the reason why an
    // assignment is absent.
    schedule.addActivity(70001, "A1000");
    LogCapture log;
    ASSERT_TRUE(
        importResources(schedule, stageXer(xerText({rsrcTable({c.resource}), assignmentTable({c.assignment})}))));
    const schedule::ResourceLibrary& library = schedule.manager->getResourceLibrary();
    // Skipping an assignment must not remove its resource, so the count is 1 when the good
    // resource row was used and 0 when the resource row itself was bad.
    EXPECT_EQ(library.getResourceCount(), c.resource == crew ? 1u : 0u);
    EXPECT_EQ(library.getAssignmentCount(), 0u);
    // When the resource row is bad, its assignment also fails the lookup and is skipped, so other
    // warnings can be logged too; only the expected one is counted.
    EXPECT_EQ(log.count(google::GLOG_WARNING, c.message), 1);
  }
}

// The staging cannot hold these ids (rsrc_id is its row key) nor an empty
// name (an empty field stages as NULL), so the table is made by hand.
TEST(XerResources, RowsTheStagingNeverHoldsAreSkippedToo) {
  struct Case {
    const char* name;
    // The rsrc_id and rsrc_name of the bad row as SQL text, pasted into the INSERT statement
    // before the fixed short name and type.
    const char* values;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"NULL id", "NULL, 'Crew'", "NULL resource id (skipping resource)"},
      {"non-numeric id", "'x7', 'Crew'", "0 or non-numeric resource id (skipping resource)"},
      {"empty name", "5, ''", "Blank resource name (skipping resource)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerStepSchedule schedule;
    const SqliteDatabase database = SqliteDatabase::open(":memory:");
    // The columns of RSRC have no declared type and no key, which lets rsrc_id hold NULL or the
    // text 'x7'. The row with id 6 follows the bad one in each case and shows that the import
    // carries on after a skipped row. TASKRSRC stays empty but has to exist, as the import fails
    // without it.
    const std::string sql =
        "CREATE TABLE RSRC (rsrc_id, rsrc_seq_num, rsrc_name, rsrc_short_name, def_qty_per_hr, cost_qty_type, "
        "active_flag, auto_compute_acts_flag, def_cost_qty_link_flag, rsrc_type);"
        "CREATE TABLE RSRCRATE (rsrc_id INTEGER PRIMARY KEY, cost_per_qty REAL, max_qty_per_hr REAL);"
        "CREATE TABLE TASKRSRC (proj_id, task_id, rsrc_id, remain_qty, target_qty, remain_qty_per_hr, "
        "target_qty_per_hr);"
        "INSERT INTO RSRC (rsrc_id, rsrc_name, rsrc_short_name, rsrc_type) VALUES (" +
        std::string(c.values) + ", 'CR', 'RT_Labor'), (6, '  ', 'BL', 'RT_Labor');";
    ASSERT_TRUE(database.execute(sql.c_str()));
    LogCapture log;
    ASSERT_TRUE(importResources(schedule, database));
    // A name of blanks is not empty.
    EXPECT_EQ(resourceNames(schedule.manager->getResourceLibrary()), std::vector<std::string>{"  "});
    EXPECT_EQ(log.count(google::GLOG_WARNING, c.message), 1);
  }
}

// The allocation is the target quantity, 40, and not the remaining quantity, 10, although a NULL
// in either one gets the row skipped. The hourly quantities, 1 and 5, do not change the total.
TEST(XerResources, AssignmentRowsBecomeTotalProratedAssignments) {
  XerStepSchedule schedule;
  schedule::Activity* pour = schedule.addActivity(70001, "A1000");
  ASSERT_TRUE(importResources(schedule, stageXer(xerText({rsrcTable({"1\t1\tCrew\tCR\t1\tRT_Labor"}),
                                                          assignmentTable({"1\t70001\t10\t1\t10\t40\t1\t5"})}))));
  const schedule::ResourceLibrary& library = schedule.manager->getResourceLibrary();
  // Dereferencing begin() below needs at least one assignment, so a wrong count ends the test
  // here.
  ASSERT_EQ(library.getAssignmentCount(), 1u);
  const ResourceAssignment& assignment = *library.begin();
  EXPECT_EQ(assignment.getActivity(), pour);
  EXPECT_EQ(assignment.getResource(), library.findResourceByName("Crew"));
  EXPECT_EQ(assignment.getFixedType(), ResourceAssignment::Total);
  EXPECT_DOUBLE_EQ(assignment.getAllocation(), 40.0);
  EXPECT_EQ(assignment.getAccrueAt(), ResourceAssignment::Prorated);
}

// The resource has no short name and is never added, so its id 5 is unknown when the assignment
// row is read. The assignment is skipped by the ordinary failed lookup, and the import still
// succeeds.
TEST(XerResources, SkippedResourceTakesItsAssignmentsAlong) {
  XerStepSchedule schedule;
  schedule.addActivity(70001, "A1000");
  LogCapture log;
  ASSERT_TRUE(importResources(schedule, stageXer(xerText({rsrcTable({"5\t1\tCrew\t\t1\tRT_Labor"}),
                                                          assignmentTable({"1\t70001\t10\t5\t10\t40\t1\t5"})}))));
  EXPECT_EQ(schedule.manager->getResourceLibrary().getAssignmentCount(), 0u);
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "Could not look up resource by id: 5 (skipping resource assignment)"));
}

// Text without an RSRC section still gets as far as the assignment rows once staged, and each of
// the two logs its own failed lookup. A database that has no RSRC table at all behaves
// differently: there the import ends quietly before the assignments.
TEST(XerResources, FileWithoutResourcesSkipsEveryAssignment) {
  XerStepSchedule schedule;
  schedule.addActivity(70001, "A1000");
  schedule.addActivity(70002, "A1010");
  LogCapture log;
  ASSERT_TRUE(importResources(
      schedule,
      stageXer(xerText({assignmentTable({"1\t70001\t10\t1\t10\t40\t1\t5", "2\t70002\t10\t2\t10\t40\t1\t5"})}))));
  EXPECT_EQ(schedule.manager->getResourceLibrary().getResourceCount(), 0u);
  // The searched text stops before the id, so it matches the warnings for resource 1 and resource
  // 2 alike.
  EXPECT_EQ(log.count(google::GLOG_WARNING, "Could not look up resource by id: "), 2);
}

// The two rows differ only in their row id and target quantity, 40 and 60. The first one stays as
// it is: the quantities are neither added up to 100 nor replaced by the later 60.
TEST(XerResources, SecondRowForTheSameActivityAndResourceIsDropped) {
  XerStepSchedule schedule;
  schedule.addActivity(70001, "A1000");
  ASSERT_TRUE(importResources(
      schedule,
      stageXer(xerText({rsrcTable({"1\t1\tCrew\tCR\t1\tRT_Labor"}),
                        assignmentTable({"1\t70001\t10\t1\t10\t40\t1\t5", "2\t70001\t10\t1\t10\t60\t1\t5"})}))));
  EXPECT_EQ(assignmentsOf(schedule.manager->getResourceLibrary()), std::vector<std::string>{"A1000 Crew 40"});
}

// The row of project 20 names a known activity and an imported resource, so the project id is the
// only thing that can keep it out. Both resources are read whatever the project, as RSRC rows
// carry no project id here.
TEST(XerResources, OnlyTheProjectsAssignmentsAreRead) {
  XerStepSchedule schedule;
  schedule.addActivity(70001, "A1000");
  ASSERT_TRUE(importResources(
      schedule,
      stageXer(xerText({rsrcTable({"1\t1\tCrew\tCR\t1\tRT_Labor", "2\t2\tCrane\tCN\t1\tRT_Equip"}),
                        assignmentTable({"1\t70001\t10\t1\t10\t40\t1\t5", "2\t70001\t20\t2\t10\t60\t1\t5"})}))));
  EXPECT_EQ(assignmentsOf(schedule.manager->getResourceLibrary()), std::vector<std::string>{"A1000 Crew 40"});
}

// Two rows of one name: both ids name the library's one resource, so no
// assignment points outside the library.
TEST(XerResources, RepeatedNameInTheFileMapsToTheFirstResource) {
  XerStepSchedule schedule;
  schedule.addActivity(70001, "A1000");
  schedule.addActivity(70002, "A1010");
  LogCapture log;
  ASSERT_TRUE(importResources(
      schedule,
      stageXer(xerText({rsrcTable({"1\t1\tCrew\tCR\t1\tRT_Labor", "2\t2\tCrew\tCR2\t3\tRT_Labor"}),
                        assignmentTable({"1\t70001\t10\t1\t10\t40\t1\t5", "2\t70002\t10\t2\t10\t60\t1\t5"})}))));
  const schedule::ResourceLibrary& library = schedule.manager->getResourceLibrary();
  ASSERT_EQ(library.getResourceCount(), 1u);
  // The second row has 3 per hour, which would give 24; 8 shows that the values of the first row
  // were kept.
  EXPECT_DOUBLE_EQ(library.getResources()[0]->getUnitsPerBase(), 8.0);
  // The second assignment names resource id 2, whose row added no resource of its own, and still
  // ends up on Crew.
  EXPECT_EQ(assignmentsOf(library), (std::vector<std::string>{"A1000 Crew 40", "A1010 Crew 60"}));
  // Looking up the stored uuid must lead back to the very object the assignment points to, which
  // would fail for a resource that was created but not added to the library.
  for (const ResourceAssignment& a : library) EXPECT_EQ(library.findResource(a.getResourceUuid()), a.getResource());
  EXPECT_EQ(log.count(google::GLOG_WARNING, "repeats the resource name 'Crew'"), 1);
}

// Projects 10 and 20 combined into one storepoint: the second call reads the
// whole RSRC table again and finds every name already held.
TEST(XerResources, CombinedProjectsShareTheLibrarysResources) {
  XerStepSchedule schedule;
  schedule.addActivity(70001, "A1000");
  const SqliteDatabase database =
      stageXer(xerText({rsrcTable({"1\t1\tCrew\tCR\t1\tRT_Labor", "2\t2\tCrane\tCN\t1\tRT_Equip"}),
                        assignmentTable({"1\t70001\t10\t1\t10\t40\t1\t5", "2\t80001\t20\t2\t10\t60\t1\t5"})}));
  ASSERT_TRUE(importResources(schedule, database, 10));
  // Added between the two calls, so the second import has to work with the map as it stands at
  // that moment.
  schedule.addActivity(80001, "B1000");
  // Started after the first import, so it records the second one alone.
  LogCapture log;
  ASSERT_TRUE(importResources(schedule, database, 20));
  const schedule::ResourceLibrary& library = schedule.manager->getResourceLibrary();
  EXPECT_EQ(resourceNames(library), (std::vector<std::string>{"Crew", "Crane"}));
  EXPECT_EQ(assignmentsOf(library), (std::vector<std::string>{"A1000 Crew 40", "B1000 Crane 60"}));
  for (const ResourceAssignment& a : library) EXPECT_EQ(library.findResource(a.getResourceUuid()), a.getResource());
  // Finding a name that an earlier call added is expected and logs nothing, unlike a name repeated
  // within one reading of the table. The streamed text is evaluated only when the check fails, so
  // front() is not called on an empty list.
  EXPECT_TRUE(warningsAndErrors(log).empty()) << warningsAndErrors(log).front().text;
}

// Resources belong to no project, so both libraries receive Crew and Crane even though each
// project assigns only one of them. The assignments are split by project id, and each goes to the
// storepoint given in its call.
TEST(XerResources, EachStorepointOfItsOwnReceivesEveryResource) {
  XerStepSchedule schedule;
  schedule::Storepoint* second = schedule.addStorepoint("Second project");
  schedule.addActivity(70001, "A1000");
  schedule.addActivity(80001, "B1000", schedule::Activity::Task, second);
  const SqliteDatabase database =
      stageXer(xerText({rsrcTable({"1\t1\tCrew\tCR\t1\tRT_Labor", "2\t2\tCrane\tCN\t1\tRT_Equip"}),
                        assignmentTable({"1\t70001\t10\t1\t10\t40\t1\t5", "2\t80001\t20\t2\t10\t60\t1\t5"})}));
  ASSERT_TRUE(importResources(schedule, database, 10));
  ASSERT_TRUE(importResources(schedule, database, 20, second));
  const schedule::ResourceLibrary& secondLibrary = second->activityManager->getResourceLibrary();
  EXPECT_EQ(resourceNames(schedule.manager->getResourceLibrary()), (std::vector<std::string>{"Crew", "Crane"}));
  EXPECT_EQ(resourceNames(secondLibrary), (std::vector<std::string>{"Crew", "Crane"}));
  EXPECT_EQ(assignmentsOf(schedule.manager->getResourceLibrary()), std::vector<std::string>{"A1000 Crew 40"});
  EXPECT_EQ(assignmentsOf(secondLibrary), std::vector<std::string>{"B1000 Crane 60"});
}

// The two missing tables are treated differently: without RSRC there is nothing to import, which
// counts as success, while a missing TASKRSRC is an error. Both blocks use the same schedule,
// which works because the first one adds nothing to it.
TEST(XerResources, StatementsThatDoNotPrepare) {
  XerStepSchedule schedule;
  schedule.addActivity(70001, "A1000");
  {
    SCOPED_TRACE("no RSRC table: nothing imported, success");
    LogCapture log;
    // This database has no TASKRSRC table either, so the silent success also shows that the import
    // stops before it prepares the assignments statement.
    EXPECT_TRUE(importResources(schedule, SqliteDatabase::open(":memory:")));
    EXPECT_TRUE(warningsAndErrors(log).empty());
  }
  {
    SCOPED_TRACE("no TASKRSRC table: the resources stay, failure");
    const SqliteDatabase database = SqliteDatabase::open(":memory:");
    ASSERT_TRUE(database.execute(
        "CREATE TABLE RSRC (rsrc_id INTEGER PRIMARY KEY, rsrc_seq_num INTEGER, rsrc_name TEXT, rsrc_short_name TEXT, "
        "def_qty_per_hr REAL, cost_qty_type, active_flag, auto_compute_acts_flag, def_cost_qty_link_flag, rsrc_type);"
        "CREATE TABLE RSRCRATE (rsrc_id INTEGER PRIMARY KEY, cost_per_qty REAL, max_qty_per_hr REAL);"
        "INSERT INTO RSRC (rsrc_id, rsrc_seq_num, rsrc_name, rsrc_short_name, rsrc_type) "
        "VALUES (1, 1, 'Crew', 'CR', 'RT_Labor');"));
    LogCapture log;
    EXPECT_FALSE(importResources(schedule, database));
    // Resources are added before the assignments statement is prepared and are not rolled back
    // when that fails.
    EXPECT_EQ(schedule.manager->getResourceLibrary().getResourceCount(), 1u);
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not prepare resource assignments statement"));
  }
}

// Views whose second row overflows make the database fail in mid-read.
TEST(XerResources, DatabaseErrorsFailAndKeepWhatWasAdded) {
  // The second row holds the smallest 64-bit integer, whose absolute value does not fit, so abs(n)
  // raises an overflow error when that row is computed. For the first row abs(0) adds nothing and
  // the id stays 1. The index lets the database walk the rows by sequence number; a separate sort
  // would need the failing row before it could hand out the first one.
  const char* const resources =
      "CREATE TABLE base (n INTEGER, rsrc_id INTEGER, rsrc_seq_num INTEGER, rsrc_name TEXT);"
      "INSERT INTO base VALUES (0, 1, 1, 'Crew'), (-9223372036854775807 - 1, 2, 2, 'Crane');"
      "CREATE VIEW RSRC AS SELECT rsrc_id + abs(n) AS rsrc_id, rsrc_seq_num, rsrc_name, 'S' AS rsrc_short_name, "
      "1.0 AS def_qty_per_hr, NULL AS cost_qty_type, NULL AS active_flag, NULL AS auto_compute_acts_flag, "
      "NULL AS def_cost_qty_link_flag, 'RT_Labor' AS rsrc_type FROM base;"
      "CREATE INDEX base_order ON base (rsrc_seq_num);"
      "CREATE TABLE RSRCRATE (rsrc_id INTEGER PRIMARY KEY, cost_per_qty REAL, max_qty_per_hr REAL);";
  // Here RSRC is a plain table, so both resources are read without trouble, and the same overflow
  // sits in the second row of TASKRSRC. The first row, Crew on task 70001, is added before the
  // error appears.
  const char* const assignments =
      "CREATE TABLE RSRC (rsrc_id INTEGER PRIMARY KEY, rsrc_seq_num INTEGER, rsrc_name TEXT, rsrc_short_name TEXT, "
      "def_qty_per_hr REAL, cost_qty_type, active_flag, auto_compute_acts_flag, def_cost_qty_link_flag, rsrc_type);"
      "CREATE TABLE RSRCRATE (rsrc_id INTEGER PRIMARY KEY, cost_per_qty REAL, max_qty_per_hr REAL);"
      "INSERT INTO RSRC (rsrc_id, rsrc_seq_num, rsrc_name, rsrc_short_name, rsrc_type) VALUES "
      "(1, 1, 'Crew', 'CR', 'RT_Labor'), (2, 2, 'Crane', 'CN', 'RT_Equip');"
      "CREATE TABLE base (n INTEGER, proj_id INTEGER, task_id INTEGER, rsrc_id INTEGER);"
      "INSERT INTO base VALUES (0, 10, 70001, 1), (-9223372036854775807 - 1, 10, 70001, 2);"
      "CREATE VIEW TASKRSRC AS SELECT proj_id, task_id, rsrc_id + abs(n) AS rsrc_id, 1.0 AS remain_qty, "
      "40.0 AS target_qty, 1.0 AS remain_qty_per_hr, 1.0 AS target_qty_per_hr FROM base;";
  struct Case {
    const char* name;
    const char* sql;
    // Number of resources, and below it of assignments, that must remain in the library after the
    // failure: the rows read before the overflowing one.
    std::size_t resources;
    std::size_t assignments;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"while reading resources", resources, 1, 0, "SQLITE3 error"},
      {"while reading assignments", assignments, 2, 1, "SQLITE3 error during resource assignments: integer overflow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerStepSchedule schedule;
    schedule.addActivity(70001, "A1000");
    const SqliteDatabase database = SqliteDatabase::open(":memory:");
    ASSERT_TRUE(database.execute(c.sql));
    LogCapture log;
    // The result alone does not tell which reading broke off; the two counts and the message below
    // do.
    EXPECT_FALSE(importResources(schedule, database));
    EXPECT_EQ(schedule.manager->getResourceLibrary().getResourceCount(), c.resources);
    EXPECT_EQ(schedule.manager->getResourceLibrary().getAssignmentCount(), c.assignments);
    EXPECT_TRUE(log.contains(google::GLOG_WARNING, c.message));
  }
}

// Crew (500) has two rate rows and a namesake (502); Crane (501) one rate row.
TEST(XerResources, LinkedProjectsShareOneLibraryOrEachGetsEveryResource) {
  // The same file is imported twice, once for project 10 and once for project 20, either into one
  // storepoint or into two.
  struct Case {
    const char* name;
    bool ownStorepoints;
    std::vector<std::string> first;   // assignments of the first storepoint
    std::vector<std::string> second;  // of the second, when there is one
  };
  const std::vector<Case> cases = {
      {"combined", false, {"A1000 Crew 40", "A1010 Crane 16", "B1000 Crew 24", "B1010 Crew 8"}, {}},
      {"a storepoint per project", true, {"A1000 Crew 40", "A1010 Crane 16"}, {"B1000 Crew 24", "B1010 Crew 8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerStepSchedule schedule;
    // Null in the combined case, where the import wrapper then falls back to the schedule's own
    // storepoint for project 20 too.
    schedule::Storepoint* second = c.ownStorepoints ? schedule.addStorepoint("Project 20") : nullptr;
    addLinkedProjects(schedule, second);
    const SqliteDatabase database = stageXerFixture("two-projects-linked-sharing-resources.xer");
    LogCapture log;
    ASSERT_TRUE(importResources(schedule, database, 10));
    ASSERT_TRUE(importResources(schedule, database, 20, second));
    // Every library is checked for the full set of resources, whichever project it was filled for.
    std::vector<const schedule::ResourceLibrary*> libraries = {&schedule.manager->getResourceLibrary()};
    if (second) libraries.push_back(&second->activityManager->getResourceLibrary());
    for (const schedule::ResourceLibrary* library : libraries) {
      EXPECT_EQ(resourceNames(*library), (std::vector<std::string>{"Crew", "Crane"}));
      const auto crew = library->findResourceByName("Crew");
      EXPECT_EQ(crew->getMonetaryRate(), currencyFromUnits(50));
      // A maximum of 2 per hour at 8 hours a day. The rate of 50 and this maximum must not be
      // replaced by the second rate row or by the namesake.
      EXPECT_DOUBLE_EQ(crew->getMaximum(), 16.0);
      EXPECT_EQ(library->findResourceByName("Crane")->getMonetaryRate(), currencyFromUnits(120));
      for (const ResourceAssignment& a : *library)
        EXPECT_EQ(library->findResource(a.getResourceUuid()), a.getResource());
    }
    // In the combined case the assignments of project 20 follow those of project 10, in the order
    // of the two calls.
    EXPECT_EQ(assignmentsOf(*libraries[0]), c.first);
    if (second) {
      EXPECT_EQ(assignmentsOf(*libraries[1]), c.second);
    }
    // The namesake is warned about once per reading of the table.
    EXPECT_EQ(log.count(google::GLOG_WARNING, "resource id 502 repeats the resource name 'Crew'"), 2);
  }
}
