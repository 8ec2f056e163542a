/*
 * Runs TASK rows of an XER file through the activity import and checks the activities, comparison
 * fields and log messages that come out. The fixture owns the schedule manager, the database and
 * the maps that tie task ids to activities. Most tests hand rows to import; those that need two
 * projects, a file or an altered table fill the database themselves and then call importStaged. A
 * LogCapture has to exist before the import whose messages it counts. Codes and WBS maps that the
 * rows refer to must also be in place by then.
 */
#include "xer/xeractivities.h"

#include "logcapture.h"
#include "xeractivitiesfixture.h"

#include "windows1252.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using namespace prj_convert;
using namespace xer_activities_test;
using schedule::Activity;
using schedule::Instant;

namespace {

using ConstraintTypeAndDate = schedule::ActivityConstraint;

// Separates the two ways a finish is held: the activity has the midnight after its last day, the
// comparison field the microsecond before that midnight.
const boost::posix_time::microseconds kOneMicrosecond(1);

// Reads in binary so that the bytes reach the conversion unchanged. A file that cannot be opened
// fails the expectation, but the test goes on with an empty text.
std::string fixtureText(const std::string& name) {
  std::ifstream in(std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "xer" / name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return base::windows1252ToUtf8(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

// Adds one for each match instead of stopping at the first, so a field added twice shows up as 2.
std::size_t fieldsNamed(const schedule::ActivityManager& manager, const std::string& name) {
  std::size_t count = 0;
  for (const schedule::UserDefinedField& field : manager.getUserDefinedFields()) count += field.name == name;
  return count;
}

// The order here does not matter, since the names are looked up one by one; the order in which the
// import adds the fields is checked in ComparisonFieldsHaveTheirTypes.
const std::vector<std::string> kComparisonFieldNames{"Early Start (XER)", "Late Start (XER)", "Early Finish (XER)",
                                                     "Late Finish (XER)", "Free Float (XER)", "Total Float (XER)"};

}  // namespace

TEST(XerActivities, ProjectWithoutRowsAddsNothingButTheComparisonFields) {
  for (const bool comparisonFields : {false, true}) {
    SCOPED_TRACE(comparisonFields ? "with comparison fields" : "without");
    XerActivitiesFixture f;
    // The one row belongs to project 200, which this import does not ask for, so it is passed
    // over. Finding no rows is still a success.
    EXPECT_TRUE(f.import({taskRow({{"proj_id", "200"}})}, comparisonFields));
    EXPECT_EQ(f.manager().getActivityCount(), 0u);
    EXPECT_TRUE(f.reports.empty());
    EXPECT_TRUE(f.maps.activityByTaskId.empty());
    EXPECT_EQ(f.manager().getUserDefinedFields().size(), comparisonFields ? 6u : 0u);
    // The bool compares as a number: exactly one field of each name when they are wanted, none
    // otherwise.
    for (const std::string& name : kComparisonFieldNames) EXPECT_EQ(fieldsNamed(f.manager(), name), comparisonFields);
  }
}

TEST(XerActivities, ComparisonFieldsHaveTheirTypes) {
  XerActivitiesFixture f;
  // No rows are needed, because the fields are added whether or not an activity follows.
  f.import({}, true);
  std::vector<std::pair<std::string, schedule::UserDefinedType>> fields;
  for (const schedule::UserDefinedField& field : f.manager().getUserDefinedFields())
    fields.emplace_back(field.name, field.type);
  using T = schedule::UserDefinedType;
  // Comparing whole vectors also fixes the order of the fields: early dates, late dates, then
  // floats, with start before finish and free before total.
  const std::vector<std::pair<std::string, T>> expected{
      {"Early Start (XER)", T::Date}, {"Early Finish (XER)", T::Date},   {"Late Start (XER)", T::Date},
      {"Late Finish (XER)", T::Date}, {"Free Float (XER)", T::Duration}, {"Total Float (XER)", T::Duration}};
  EXPECT_EQ(fields, expected);
}

// The schedule keeps field names unique: a second project combined into the
// same storepoint writes P6's values into the six fields the first one added.
TEST(XerActivities, CombinedProjectsShareTheSixComparisonFields) {
  XerActivitiesFixture f;
  std::string text = taskXer({taskRow({{"task_code", "A1"}}),
                              taskRow({{"task_code", "B1"}, {"proj_id", "200"}, {"early_start_date", "2016-03-08"}})});
  // Both projects are loaded into one database, and the last argument of importStaged picks whose
  // rows are read. The prefixes keep the ids of the two projects apart in the shared manager.
  f.database = loadXerIntoDatabase(text, ":memory:", false, base::silentProgress());
  ASSERT_TRUE(f.importStaged(true, "P100 - ", 100));
  ASSERT_TRUE(f.importStaged(true, "P200 - ", 200));
  EXPECT_EQ(f.manager().getUserDefinedFields().size(), 6u);
  for (const std::string& name : kComparisonFieldNames) EXPECT_EQ(fieldsNamed(f.manager(), name), 1u) << name;
  EXPECT_EQ(f.fieldValue(*f.activity("P100 - A1"), "Early Start (XER)"), schedule::UserDefinedValue(at(2016, 3, 7)));
  // B1 was imported when the fields already existed, so a value here shows that the second import
  // found and wrote the first one's field.
  EXPECT_EQ(f.fieldValue(*f.activity("P200 - B1"), "Early Start (XER)"), schedule::UserDefinedValue(at(2016, 3, 8)));
  EXPECT_EQ(f.fieldValue(*f.activity("P200 - B1"), "Total Float (XER)"), schedule::UserDefinedValue(days(0)));
}

TEST(XerActivities, ComparisonFieldOfTheNameButAnotherTypeStaysUnwritten) {
  XerActivitiesFixture f;
  // The field has to be there before the import, which then finds the name taken by a Text field.
  // It warns and leaves that one value out, but still writes the other comparison fields.
  f.manager().addUserDefinedField({schedule::newUuid(), "Early Start (XER)", schedule::UserDefinedType::Text});
  LogCapture log;
  ASSERT_TRUE(f.import({taskRow({})}, true));
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "XER import: field 'Early Start (XER)' holds another type"));
  EXPECT_FALSE(f.fieldValue(*f.activity("A1000"), "Early Start (XER)").has_value());
  EXPECT_TRUE(f.fieldValue(*f.activity("A1000"), "Late Start (XER)").has_value());
}

TEST(XerActivities, IdIsThePrefixFollowedByTheTaskCode) {
  struct Case {
    const char* name;
    std::string prefix;
    std::string code;
    std::string id;
  };
  // Prefix and code are joined as they stand: nothing is put between them and no blanks are
  // trimmed, so any separator has to come with the prefix.
  const std::vector<Case> cases{{"empty prefix keeps the code", "", "A1000", "A1000"},
                                {"project prefix without separator of its own", "BRIDGE - ", "A1000", "BRIDGE - A1000"},
                                {"blanks of the code are kept", "", " A1 ", " A1 "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerActivitiesFixture f;
    ASSERT_TRUE(f.import({taskRow({{"task_code", c.code}})}, false, c.prefix));
    ASSERT_EQ(f.manager().getActivityCount(), 1u);
    EXPECT_EQ((*f.manager().activitiesBegin())->getId(), c.id);
  }
}

TEST(XerActivities, MissingTaskCodeTakesTheProposedId) {
  for (const std::string prefix : {"", "BRIDGE - "}) {
    SCOPED_TRACE("prefix '" + prefix + "'");
    XerActivitiesFixture f;
    LogCapture log;
    ASSERT_TRUE(f.import({taskRow({{"task_code", ""}})}, false, prefix));
    ASSERT_EQ(f.manager().getActivityCount(), 1u);
    // The proposed id is used without the prefix: it is 10 for "BRIDGE - " as well as for no
    // prefix.
    EXPECT_EQ((*f.manager().activitiesBegin())->getId(), "10");
    EXPECT_EQ(log.count(google::GLOG_WARNING, "XER import: NULL task code (id) column"), 1);
  }
}

TEST(XerActivities, RowsWithoutTaskCodeFollowTheHighestNumber) {
  XerActivitiesFixture f;
  ASSERT_TRUE(f.import({taskRow({{"task_code", "10"}}), taskRow({{"task_code", ""}}), taskRow({{"task_code", "45"}}),
                        taskRow({{"task_code", ""}}), taskRow({{"task_code", ""}})}));
  std::vector<std::string> ids;
  for (auto it = f.manager().activitiesBegin(); it != f.manager().activitiesEnd(); ++it) ids.push_back((*it)->getId());
  std::sort(ids.begin(), ids.end());
  // Each proposed id is the highest number so far plus 10. The row after 10 gets 20, 45 is taken
  // as given, and the last two get 55 and 65. The ids are sorted because the test does not rely on
  // the manager's own order.
  EXPECT_EQ(ids, (std::vector<std::string>{"10", "20", "45", "55", "65"}));
}

TEST(XerActivities, TaskTypeTextsCompareExactly) {
  struct Case {
    const char* name;
    std::string text;
    Activity::Type type;
    int warnings;
  };
  // A text that matches none of the four known types, even if only by letter case, becomes a task
  // without any message. Only a missing type is warned about.
  const std::vector<Case> cases{{"task", "TT_Task", Activity::Task, 0},
                                {"start milestone", "TT_Mile", Activity::StartMilestone, 0},
                                {"finish milestone", "TT_FinMile", Activity::FinishMilestone, 0},
                                {"level of effort", "TT_LOE", Activity::Hammock, 0},
                                {"other letter case", "tt_mile", Activity::Task, 0},
                                {"resource dependent", "TT_Rsrc", Activity::Task, 0},
                                {"WBS summary", "TT_WBS", Activity::Task, 0},
                                {"missing", "", Activity::Task, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerActivitiesFixture f;
    LogCapture log;
    ASSERT_TRUE(f.import({taskRow({{"task_type", c.text}})}));
    EXPECT_EQ(f.activity("A1000")->getType(), c.type);
    EXPECT_EQ(log.count(google::GLOG_WARNING, "XER import: NULL task type column (activity 'A1000')"), c.warnings);
  }
}

TEST(XerActivities, StartMilestoneLeavesItsFinishColumnsUnread) {
  XerActivitiesFixture f;
  // M1 has no actual start, so its actual end must not make it finished. M2 has one, which alone
  // decides that it is finished.
  ASSERT_TRUE(f.import({taskRow({{"task_code", "M1"},
                                 {"task_type", "TT_Mile"},
                                 {"early_start_date", "2016-03-07 08:00"},
                                 {"early_end_date", "2016-03-09 17:00"},
                                 {"act_end_date", "2016-03-09 17:00"}}),
                        taskRow({{"task_code", "M2"},
                                 {"task_type", "TT_Mile"},
                                 {"act_start_date", "2016-03-07 08:00"},
                                 {"act_end_date", "2016-03-09 17:00"}})}));
  const Activity* unstarted = f.activity("M1");
  EXPECT_EQ(unstarted->getEarlyStart(), at(2016, 3, 7));
  // The early finish follows the start of 7 March and not the 9 March of the row's early_end_date.
  EXPECT_EQ(unstarted->getEarlyFinish(), at(2016, 3, 7));
  EXPECT_FALSE(unstarted->isStarted());
  EXPECT_FALSE(unstarted->isFinished());
  const Activity* started = f.activity("M2");
  EXPECT_TRUE(started->isFinished());
  // The actual finish is likewise taken from the actual start, on 7 March, although act_end_date
  // says 9 March.
  EXPECT_EQ(started->getActualFinish(), at(2016, 3, 7));
}

TEST(XerActivities, FinishMilestoneKeepsItsEarlyFinish) {
  XerActivitiesFixture f;
  ASSERT_TRUE(f.import({taskRow({{"task_code", "M1"}, {"task_type", "TT_FinMile"}})}));
  const Activity* milestone = f.activity("M1");
  // The milestone sits at its finish: the row's usual early start is 7 March, as A1 in the
  // combined projects shows, but the early start here is 12 March too.
  EXPECT_EQ(milestone->getEarlyStart(), at(2016, 3, 12));
  EXPECT_EQ(milestone->getEarlyFinish(), at(2016, 3, 12));
  EXPECT_EQ(milestone->getCurrentStart(), at(2016, 3, 12));
  EXPECT_EQ(milestone->getCurrentFinish(), at(2016, 3, 12));
}

TEST(XerActivities, DatesReadAsTheMidnightsAroundTheirDay) {
  XerActivitiesFixture f;
  // The time of day does not move a date to another day. D starts at 17:00, the same time as it
  // ends, and still reads as one whole day, from midnight of 4 March to midnight of 5 March.
  ASSERT_TRUE(f.import(
      {taskRow({{"task_code", "E"}, {"early_start_date", "2016-03-04 08:00"}, {"early_end_date", "2016-03-04 17:00"}}),
       taskRow({{"task_code", "D"},
                {"act_start_date", "2016-03-04 17:00"},
                {"act_end_date", "2016-03-04 17:00"},
                {"remain_drtn_hr_cnt", "0"}})},
      true));
  const Activity* early = f.activity("E");
  EXPECT_EQ(early->getEarlyStart(), at(2016, 3, 4));
  EXPECT_EQ(early->getEarlyFinish(), at(2016, 3, 5));
  EXPECT_EQ(f.fieldValue(*early, "Early Start (XER)"), schedule::UserDefinedValue(at(2016, 3, 4)));
  // The field holds 4 March 23:59:59.999999, so its date is still the last day worked, where the
  // activity's own early finish already reads 5 March.
  EXPECT_EQ(f.fieldValue(*early, "Early Finish (XER)"),
            schedule::UserDefinedValue(Instant(at(2016, 3, 5) - kOneMicrosecond)));
  const Activity* done = f.activity("D");
  EXPECT_EQ(done->getActualStart(), at(2016, 3, 4));
  EXPECT_EQ(done->getActualFinish(), at(2016, 3, 5));
}

TEST(XerActivities, UnreadableDateIsLeftUnsetAfterTheParsersMessage) {
  XerActivitiesFixture f;
  LogCapture log;
  // One unreadable date does not fail the import; the rest of the row is still used.
  ASSERT_TRUE(f.import({taskRow({{"early_start_date", "2016-03-xx"}, {"restart_date", "2016-03-08 08:00"}})}, true));
  const Activity* a = f.activity("A1000");
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not create date from string: '2016-03-xx'"));
  EXPECT_FALSE(f.fieldValue(*a, "Early Start (XER)").has_value());
  // With no early start the current start falls back to restart_date.
  EXPECT_EQ(a->getCurrentStart(), at(2016, 3, 8));
}

TEST(XerActivities, CalendarIdsThatDoNotResolveFollowTheDefault) {
  struct Case {
    const char* name;
    std::string clndrId;
    bool defaulted;
    int warnings;
  };
  // Id 597 names the default calendar outright and counts as an assignment, which is not the same
  // as following the default. A sign is accepted, so +598 finds 598. Ids that find no calendar
  // fall back silently, and only a missing id is warned about.
  const std::vector<Case> cases{{"imported calendar", "598", false, 0},
                                {"the default's own id is assigned", "597", false, 0},
                                {"with a sign", "+598", false, 0},
                                {"not a number", "abc", true, 0},
                                {"an id no calendar has", "-1", true, 0},
                                {"not imported", "599", true, 0},
                                {"missing", "", true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerActivitiesFixture f;
    LogCapture log;
    ASSERT_TRUE(f.import({taskRow({{"clndr_id", c.clndrId}})}));
    const Activity* a = f.activity("A1000");
    EXPECT_EQ(f.manager().usesDefaultCalendar(a), c.defaulted);
    EXPECT_EQ(log.count(google::GLOG_WARNING, "XER import: NULL calendar id column (activity 'A1000')"), c.warnings);
  }
}

TEST(XerActivities, MissingTaskNameLeavesTheDescriptionEmpty) {
  XerActivitiesFixture f;
  LogCapture log;
  ASSERT_TRUE(f.import({taskRow({{"task_name", ""}}), taskRow({{"task_code", "A2"}, {"task_name", "Pour"}})}));
  EXPECT_EQ(f.activity("A1000")->getDescription(), "");
  EXPECT_EQ(f.activity("A2")->getDescription(), "Pour");
  // Counted without the activity id, so that a message for A2 would be noticed as well.
  EXPECT_EQ(log.count(google::GLOG_WARNING, "XER import: NULL task name (description) column"), 1);
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "XER import: NULL task name (description) column (activity 'A1000')"));
}

TEST(XerActivities, DatabaseErrorAtTheThirdRowKeepsTheFirstTwo) {
  XerActivitiesFixture f;
  f.database = loadXerIntoDatabase(taskXer({taskRow({{"task_code", "A1"}}), taskRow({{"task_code", "A2"}}),
                                            taskRow({{"task_code", "A3"}}), taskRow({{"task_code", "A4"}})}),
                                   ":memory:", false, base::silentProgress());
  // The third row's proj_id fails to evaluate (integer overflow), which SQLite
  // reports while stepping, after the rows before it came out.
  std::string columns;
  // The view must offer the same column names as the table, with only proj_id replaced. The
  // smallest 64-bit integer has no positive counterpart, so abs fails on it. It is written as a
  // subtraction because its digits alone exceed the largest integer literal.
  for (const std::string& column : taskColumns()) {
    if (!columns.empty()) columns += ", ";
    columns += column == "proj_id"
                   ? "CASE WHEN task_id = 3 THEN abs(-9223372036854775807 - 1) ELSE proj_id END AS proj_id"
                   : column;
  }
  // The table has to give up its name first, since a view cannot be created under a name that is
  // in use. The import then reads the view as TASK.
  ASSERT_TRUE(f.database.execute("ALTER TABLE TASK RENAME TO TASK_ROWS;"));
  ASSERT_TRUE(f.database.execute(("CREATE VIEW TASK AS SELECT " + columns + " FROM TASK_ROWS;").c_str()));
  LogCapture log;
  // The import reports failure but does not take back what it has added: A1 and A2 stay in the
  // manager, and A4 is never reached.
  EXPECT_FALSE(f.importStaged());
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "SQLITE3 error"));
  EXPECT_EQ(f.manager().getActivityCount(), 2u);
  EXPECT_NE(f.manager().findActivityById("A1"), nullptr);
  EXPECT_NE(f.manager().findActivityById("A2"), nullptr);
}

TEST(XerActivities, StatementThatDoesNotPrepareImportsNothing) {
  XerActivitiesFixture f;
  // An empty database has no TASK table, so the select cannot be prepared. The import still
  // returns true, and the comparison fields are added regardless.
  f.database = SqliteDatabase::open(":memory:");
  EXPECT_TRUE(f.importStaged(true));
  EXPECT_EQ(f.manager().getActivityCount(), 0u);
  EXPECT_EQ(f.manager().getUserDefinedFields().size(), 6u);
}

TEST(XerActivities, SampleRowsGiveTheirScheduleFieldByField) {
  XerActivitiesFixture f;
  // The WBS maps below refer to these codes by name, so both must exist before the import assigns
  // their values.
  for (const char* name : {"WBS", "WBS 2"})
    f.manager().addActivityCode(schedule::ActivityCode(name, schedule::newUuid()));
  // Sets up by hand a small tree: 9001 at the top with the value BRIDGE of "WBS", and below it
  // 9002 and 9003 with their own values of "WBS 2". The ancestor lists tie the two lower nodes to
  // the top one.
  f.maps.wbsCodes[9001] = {{"WBS", "BRIDGE"}};
  f.maps.wbsCodes[9002] = {{"WBS 2", "Foundations"}};
  f.maps.wbsCodes[9003] = {{"WBS 2", "Deck"}};
  f.maps.wbsAncestors[9001] = {};
  f.maps.wbsAncestors[9002] = {9001};
  f.maps.wbsAncestors[9003] = {9001};
  f.database = loadXerIntoDatabase(fixtureText("activity-kinds.xer"), ":memory:", false, base::silentProgress());
  LogCapture log;
  ASSERT_TRUE(f.importStaged(false, "", 4513));
  EXPECT_EQ(f.manager().getActivityCount(), 6u);
  // The shortened text matches a warning about any missing column, so a count of 1 means that
  // LOE1's calendar is the only gap reported in the sample.
  EXPECT_EQ(log.count(google::GLOG_WARNING, "XER import: NULL"), 1);
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "XER import: NULL calendar id column (activity 'LOE1')"));

  struct Expected {
    std::string id;
    std::int32_t taskId;
    Activity::Type type;
    // A finish is the midnight after the last day. A1010 runs from Monday 7 March to 12 March,
    // five days on the five-day calendar; A1030 runs from 14 to 21 March, seven days on the
    // seven-day one.
    Instant currentStart, currentFinish;
    // All in days. For A1010 the 2 actual and 3 remaining days add up to the 5 at completion. The
    // hammock LOE1 breaks that sum, with 10 at completion, 5 remaining and 0 actual.
    std::int32_t original, atCompletion, remaining, actual;
    double physical;
    // Empty when the import is expected to leave the float as a new activity has it, which differs
    // from a float of 0.
    std::optional<std::int32_t> totalFloat, freeFloat;
    Instant lateFinish;
    ConstraintTypeAndDate constraint;
    std::shared_ptr<schedule::Calendar> calendar;  // null: follows the default
    std::string wbsValue;                          // of "WBS 2"
  };
  // A default Instant stands for a date that is not set.
  const Instant none;
  using C = schedule::ConstraintType;
  // clang-format off
  const std::vector<Expected> expected{
      // id, task_id, type, current start and finish, OD, DAC, RD, AD,
      // physical %, TF, FF, late finish, constraint, calendar, "WBS 2" value
      {"A1000", 70001, Activity::Task,            at(2016, 2, 29), at(2016, 3, 5),   5,  5, 0, 5,
       1.0, {}, {}, none,            {C::AsSoonAsPossible, none},        f.fiveDay,  "Foundations"},
      {"A1010", 70002, Activity::Task,            at(2016, 3, 7),  at(2016, 3, 12),  5,  5, 3, 2,
       0.4, 2,  1,  at(2016, 3, 16), {C::AsSoonAsPossible, none},        f.fiveDay,  "Foundations"},
      {"A1020", 70003, Activity::FinishMilestone, at(2016, 3, 12), at(2016, 3, 12),  0,  0, 0, 0,
       0.0, 2,  2,  at(2016, 3, 16), {C::FinishNoLater, at(2016, 3, 18)}, f.fiveDay,  "Foundations"},
      {"A1030", 70004, Activity::Task,            at(2016, 3, 14), at(2016, 3, 21),  7,  7, 7, 0,
       0.0, 0,  0,  at(2016, 3, 21), {C::StartNoEarlier, at(2016, 3, 14)}, f.sevenDay, "Deck"},
      {"M0",    70005, Activity::StartMilestone,  at(2016, 2, 29), at(2016, 2, 29),  0,  0, 0, 0,
       1.0, 0,  {}, at(2016, 2, 29), {C::AsSoonAsPossible, none},        f.fiveDay,  "<none>"},
      {"LOE1",  70006, Activity::Hammock,         at(2016, 2, 29), at(2016, 3, 12), 10, 10, 5, 0,
       0.5, {}, 0,  none,            {C::AsSoonAsPossible, none},        nullptr,    "<none>"}};
  // clang-format on
  const Activity fresh("fresh", schedule::BaseUnit::Days);
  const schedule::ActivityCode* wbs2 = f.manager().findActivityCodeByName("WBS 2");
  ASSERT_NE(wbs2, nullptr);
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.id);
    const Activity* a = f.activity(e.id);
    // Guards the dereferences below; a missing activity ends the whole test here, so the rows
    // after it are not checked.
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getType(), e.type);
    EXPECT_EQ(a->getCurrentStart(), e.currentStart);
    EXPECT_EQ(a->getCurrentFinish(), e.currentFinish);
    EXPECT_EQ(a->getOriginalDuration(), days(e.original));
    EXPECT_EQ(a->getDurationAtCompletion(), days(e.atCompletion));
    EXPECT_EQ(a->getRemainingDuration(), days(e.remaining));
    EXPECT_EQ(a->getActualDuration(), days(e.actual));
    EXPECT_DOUBLE_EQ(a->getPhysicalPercentComplete().fraction, e.physical);
    // Comparing with a new activity keeps the test free of whatever value stands for an unset
    // float.
    EXPECT_EQ(a->getTotalFloat(), e.totalFloat ? days(*e.totalFloat) : fresh.getTotalFloat());
    EXPECT_EQ(a->getFreeFloat(), e.freeFloat ? days(*e.freeFloat) : fresh.getFreeFloat());
    EXPECT_EQ(a->getLateFinish(), e.lateFinish);
    EXPECT_EQ(a->getConstraint(), e.constraint);
    EXPECT_EQ(f.manager().usesDefaultCalendar(a), e.calendar == nullptr);
    if (e.calendar) {
      // Compares the pointers, so it has to be the fixture's own calendar object and not an equal
      // copy.
      EXPECT_EQ(f.manager().getCalendar(a), e.calendar);
    }
    // at throws when the task id has no entry, which fails the test instead of quietly adding an
    // empty one.
    EXPECT_EQ(f.maps.activityByTaskId.at(e.taskId), a->getUuid());
    const schedule::ActivityCode::Value* value =
        wbs2->findValue(f.manager().getAssignedCodeValue(a->getUuid(), wbs2->getUuid()));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->name, e.wbsValue);
  }
}
