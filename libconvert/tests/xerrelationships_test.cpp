/*
 * Checks how TASKPRED rows become relationships between activities already in a schedule. The
 * first tests call the conversions of type and lag directly; the later ones stage rows, run the
 * import step through importProject and read the relationships back from the activity manager.
 * Activities have to be added first, because a row finds its two ends through the map from task id
 * to activity. Log lines and progress calls are checked as well, since a dropped row does not make
 * the step fail.
 */
#include "xer/xerrelationships.h"

#include "logcapture.h"
#include "relationship.h"
#include "xerstepschedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace prj_convert;
using prj_convert::testing::addLinkedProjects;
using prj_convert::testing::stageXer;
using prj_convert::testing::stageXerFixture;
using prj_convert::testing::warningsAndErrors;
using prj_convert::testing::XerStepSchedule;
using prj_convert::testing::xerTable;
using prj_convert::testing::xerText;
using schedule::Activity;
using schedule::Relationship;

namespace {

// The order matters to taskpredOfProject10, which puts the two project ids between the task ids
// and the type.
const std::string kTaskpredFields = "task_pred_id\ttask_id\tpred_task_id\tproj_id\tpred_proj_id\tpred_type\tlag_hr_cnt";

// TASKPRED rows given as "successor predecessor type lag" of project 10.
std::string taskpredOfProject10(const std::vector<std::string>& rows) {
  // Numbers each row and inserts project 10 for both ends: "2\t1\tPR_FS\t0" becomes
  // "1\t2\t1\t10\t10\tPR_FS\t0". A row needs at least two tabs, even when its fields are empty;
  // with fewer, the last substr throws.
  std::vector<std::string> full;
  int number = 1;
  for (const std::string& row : rows) {
    const auto tab1 = row.find('\t');
    const auto tab2 = row.find('\t', tab1 + 1);
    full.push_back(std::to_string(number++) + "\t" + row.substr(0, tab2) + "\t10\t10" + row.substr(tab2));
  }
  return xerText({xerTable("TASKPRED", kTaskpredFields, full)});
}

// Keeps the progress calls in order. The callback holds a pointer to this object, which must
// therefore stay in place until the import has returned.
struct Reported {
  std::vector<std::pair<double, std::string>> calls;
  XerProgress callback() {
    return [this](double fraction, const std::string& text) { calls.emplace_back(fraction, text); };
  }
  std::vector<double> fractions() const {
    std::vector<double> values;
    for (const auto& call : calls) values.push_back(call.first);
    return values;
  }
};

// Without a storepoint the schedule's own one is filled. The maps come from the schedule in either
// case, so activities in a second storepoint must be registered there too.
bool importProject(XerStepSchedule& schedule, const SqliteDatabase& database, std::int32_t projectId = 10,
                   bool combined = false, const base::Progress& progress = base::silentProgress(),
                   schedule::Storepoint* storepoint = nullptr) {
  return importXerRelationships(storepoint ? *storepoint : *schedule.storepoint, database, projectId, combined,
                                schedule.maps.activityByTaskId, schedule.maps.calendarHours, progress);
}

std::vector<Relationship> relationshipsOf(const XerStepSchedule& schedule) {
  std::vector<Relationship> relationships;
  schedule.manager->getRelationships(relationships);
  return relationships;
}

// Every relationship of the storepoint as "predecessor type successor lag", sorted.
std::vector<std::string> relationshipTexts(const schedule::Storepoint& storepoint) {
  std::vector<Relationship> relationships;
  storepoint.activityManager->getRelationships(relationships);
  std::vector<std::string> texts;
  for (const Relationship& r : relationships)
    texts.push_back(r.getPredecessor()->getId() + " " + r.getTypeAbbreviation() + " " + r.getSuccessor()->getId() +
                    " " + std::to_string(r.getLag().count));
  std::sort(texts.begin(), texts.end());
  return texts;
}

}  // namespace

// The match is exact: case, blanks and other digits count, and only the suffix "1" gives a second
// form of each name.
TEST(XerRelationships, P6TypeNamesMapExactly) {
  struct Case {
    const char* name;
    const char* predType;
    std::int32_t type;
  };
  const std::vector<Case> cases = {
      {"start to start", "PR_SS", Relationship::SS},   {"start to start, second form", "PR_SS1", Relationship::SS},
      {"start to finish", "PR_SF", Relationship::SF},  {"start to finish, second form", "PR_SF1", Relationship::SF},
      {"finish to start", "PR_FS", Relationship::FS},  {"finish to start, second form", "PR_FS1", Relationship::FS},
      {"finish to finish", "PR_FF", Relationship::FF}, {"finish to finish, second form", "PR_FF1", Relationship::FF},
      {"lower case", "pr_fs", Relationship::None},     {"trailing blank", "PR_FS ", Relationship::None},
      {"other digit", "PR_FS2", Relationship::None},   {"empty", "", Relationship::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(relationshipTypeFromXer(c.predType), c.type);
  }
}

// Exchanging predecessor and successor reads the two letters backwards: a link from P's finish to
// S's start is, seen from S, one from its start to P's finish, so FS becomes SF. SS and FF read
// the same both ways. A value outside the four types gives None.
TEST(XerRelationships, MirroredTypesSwapStartAndFinishEnds) {
  EXPECT_EQ(mirroredRelationshipType(Relationship::SS), Relationship::SS);
  EXPECT_EQ(mirroredRelationshipType(Relationship::SF), Relationship::FS);
  EXPECT_EQ(mirroredRelationshipType(Relationship::FS), Relationship::SF);
  EXPECT_EQ(mirroredRelationshipType(Relationship::FF), Relationship::FF);
  EXPECT_EQ(mirroredRelationshipType(Relationship::None), Relationship::None);
  EXPECT_EQ(mirroredRelationshipType(7), Relationship::None);
}

// 12 / 8 = 1.5 becomes 2 and -12 / 8 = -1.5 becomes -2, while 3.9 / 8 = 0.4875 becomes 0.
// Quotients that do not fit are held at the limits, because converting an out-of-range double to
// an integer is undefined in C++; the same goes for not-a-number, which gives 0.
TEST(XerRelationships, LagHoursRoundToWholeDaysAwayFromZero) {
  struct Case {
    const char* name;
    double hours;
    double hoursPerDay;
    std::int32_t units;
  };
  const std::vector<Case> cases = {
      {"a day and a half rounds up", 12, 8, 2},
      {"a negative day and a half rounds down", -12, 8, -2},
      {"half a day rounds up", 4, 8, 1},
      {"under half a day rounds to zero", 3.9, 8, 0},
      {"fractional hours", 15.0, 7.5, 2},
      {"a 24-hour day", 36, 24, 2},
      {"beyond 32 bits is held at the top", 1e300, 8, std::numeric_limits<std::int32_t>::max()},
      {"beyond 32 bits below is held at the bottom", -1e300, 8, std::numeric_limits<std::int32_t>::min()},
      {"not a number gives zero", std::numeric_limits<double>::quiet_NaN(), 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lagUnitsFromXerHours(c.hours, c.hoursPerDay), c.units);
  }
}

// An unknown type name drops its row without a warning, unlike a NULL type, which
// DroppedRowsSayWhy expects to be logged.
TEST(XerRelationships, EveryP6TypeNameThroughTheImport) {
  struct Case {
    const char* name;
    const char* predType;
    std::int32_t type;  // None: the row adds nothing
  };
  const std::vector<Case> cases = {
      {"PR_FS1 is finish to start", "PR_FS1", Relationship::FS},
      {"PR_SS", "PR_SS", Relationship::SS},
      {"PR_SF1", "PR_SF1", Relationship::SF},
      {"PR_FF", "PR_FF", Relationship::FF},
      {"lower case is dropped", "pr_fs", Relationship::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerStepSchedule schedule;
    Activity* a = schedule.addActivity(1, "A");
    Activity* b = schedule.addActivity(2, "B");
    LogCapture log;
    ASSERT_TRUE(importProject(schedule, stageXer(taskpredOfProject10({std::string("2\t1\t") + c.predType + "\t0"}))));
    const auto relationships = relationshipsOf(schedule);
    if (c.type == Relationship::None) {
      EXPECT_TRUE(relationships.empty());
      // front() is reached only when the check fails, and then the list is not empty, because
      // gtest evaluates a streamed message only on failure.
      EXPECT_TRUE(warningsAndErrors(log).empty()) << warningsAndErrors(log).front().text;
      continue;
    }
    ASSERT_EQ(relationships.size(), 1u);
    EXPECT_EQ(relationships[0].getPredecessor(), a);
    EXPECT_EQ(relationships[0].getSuccessor(), b);
    EXPECT_EQ(relationships[0].getType(), c.type);
  }
}

TEST(XerRelationships, LagCountsDaysOfTheSuccessorsCalendar) {
  struct Case {
    const char* name;
    const char* lag;        // empty: NULL
    double successorHours;  // negative: the successor follows the default calendar (8 hours)
    std::int32_t days;
  };
  // The predecessor's 24-hour calendar would give other counts: 12 / 24 = 0.5 rounds to 1 instead
  // of 2, and 4 / 24 rounds to 0 instead of 1. A mix-up of the two ends therefore shows in the
  // result.
  const std::vector<Case> cases = {
      {"12 hours at 8 a day", "12", 8, 2},
      {"-12 hours at 8 a day", "-12", 8, -2},
      {"4 hours at 8 a day", "4", 8, 1},
      {"NULL lag", "", 8, 0},
      {"fractional hours at 7.5 a day", "15.0", 7.5, 2},
      {"the default calendar when the successor has none", "16", -1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerStepSchedule schedule;
    schedule.manager->setBaseUnit(schedule::BaseUnit::Days);
    Activity* a = schedule.addActivity(1, "A");
    Activity* b = schedule.addActivity(2, "B");
    // The predecessor's calendar must play no part.
    schedule.manager->assignCalendar(a, schedule.addCalendar("Round the clock", 24));
    if (c.successorHours >= 0) schedule.manager->assignCalendar(b, schedule.addCalendar("Site", c.successorHours));
    ASSERT_TRUE(importProject(schedule, stageXer(taskpredOfProject10({std::string("2\t1\tPR_FS\t") + c.lag}))));
    const auto relationships = relationshipsOf(schedule);
    ASSERT_EQ(relationships.size(), 1u);
    EXPECT_EQ(relationships[0].getLag(), schedule::BaseSpan(c.days, schedule::BaseUnit::Days));
  }
}

// The count is still hours divided by hours per day, 16 / 8 = 2; the base unit of the schedule
// decides only the unit the span carries.
TEST(XerRelationships, LagTakesTheSchedulesBaseUnit) {
  XerStepSchedule schedule;
  schedule.manager->setBaseUnit(schedule::BaseUnit::Hours);
  schedule.addActivity(1, "A");
  schedule.addActivity(2, "B");
  ASSERT_TRUE(importProject(schedule, stageXer(taskpredOfProject10({"2\t1\tPR_FS\t16"}))));
  EXPECT_EQ(relationshipsOf(schedule).at(0).getLag(), schedule::BaseSpan(2, schedule::BaseUnit::Hours));
}

// Both successors follow the same calendar, so the warning must come once per calendar and not
// once per row. The lags fall back to 16 / 8 = 2 and 24 / 8 = 3.
TEST(XerRelationships, CalendarWithoutUsableHoursCountsEightWithOneWarning) {
  struct Case {
    const char* name;
    double hours;  // negative: not in the hours map
  };
  const std::vector<Case> cases = {{"not recorded", -1}, {"zero hours", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerStepSchedule schedule;
    schedule.addActivity(1, "A");
    Activity* b = schedule.addActivity(2, "B");
    Activity* d = schedule.addActivity(3, "C");
    const auto odd = schedule.addCalendar("Odd", c.hours);
    schedule.manager->assignCalendar(b, odd);
    schedule.manager->assignCalendar(d, odd);
    LogCapture log;
    ASSERT_TRUE(importProject(schedule, stageXer(taskpredOfProject10({"2\t1\tPR_FS\t16", "3\t1\tPR_FS\t24"}))));
    const auto relationships = relationshipsOf(schedule);
    ASSERT_EQ(relationships.size(), 2u);
    for (const Relationship& r : relationships) EXPECT_EQ(r.getLag().count, r.getSuccessor() == b ? 2 : 3);
    EXPECT_EQ(log.count(google::GLOG_WARNING, "calendar 'Odd' has no usable hours per day"), 1);
  }
}

TEST(XerRelationships, ScheduleWithoutAnyCalendarCountsEightHours) {
  XerStepSchedule schedule;
  schedule::Storepoint* bare = schedule.project->createStorepoint("Without calendars", false);
  // This storepoint is made directly on the project, to have no calendar, so its root cost account
  // is set here by hand before activities are added.
  bare->activityManager->setRootCostAccount(makeTotalProjectCostAccount(bare->activityManager.get()));
  schedule.addActivity(1, "A", Activity::Task, bare);
  schedule.addActivity(2, "B", Activity::Task, bare);
  LogCapture log;
  ASSERT_TRUE(importProject(schedule, stageXer(taskpredOfProject10({"2\t1\tPR_FS\t16"})), 10, false,
                            base::silentProgress(), bare));
  std::vector<Relationship> relationships;
  // Read from the bare storepoint, as relationshipsOf looks only at the schedule's own manager.
  bare->activityManager->getRelationships(relationships);
  ASSERT_EQ(relationships.size(), 1u);
  EXPECT_EQ(relationships[0].getLag().count, 2);
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "no calendar; counting 8 hours per day"));
}

TEST(XerRelationships, TypesTheActivitiesDoNotAllowAreRepaired) {
  struct Case {
    const char* name;
    Activity::Type predecessorType;
    Activity::Type successorType;
    const char* predType;
    // What is added, with the ends named by ID; empty: nothing.
    const char* predecessor;
    const char* successor;
    std::int32_t type;
    std::int32_t lag;
    google::LogSeverity severity;
    const char* message;  // empty: no log line
  };
  // The 16 hours are 2 days, and the sign tells the two repairs apart. Changing the type keeps the
  // ends and the lag: FS from a start milestone becomes SS with 2. Turning the link around swaps
  // the ends, mirrors the type and negates the lag: FS from a hammock becomes SF from the task
  // with -2. Between two hammocks turning around does not help, so the row is dropped with an
  // error, yet the step still succeeds.
  const std::vector<Case> cases = {
      {"start milestone to task becomes start to start", Activity::StartMilestone, Activity::Task, "PR_FS", "P", "S",
       Relationship::SS, 2, google::GLOG_WARNING, "Repairing relationship type for 'P' FS 'S' to Start to Start"},
      {"hammock to task is turned around", Activity::Hammock, Activity::Task, "PR_FS", "S", "P", Relationship::SF, -2,
       google::GLOG_WARNING, "Repairing relationship by flipping for 'P' FS 'S' to 'S' SF 'P'"},
      {"start flag to task is turned around", Activity::StartFlag, Activity::Task, "PR_SF", "S", "P", Relationship::FS,
       -2, google::GLOG_WARNING, "Repairing relationship by flipping for 'P' SF 'S' to 'S' FS 'P'"},
      {"hammock start to start is turned around and stays", Activity::Hammock, Activity::Task, "PR_SS", "S", "P",
       Relationship::SS, -2, google::GLOG_WARNING, "Repairing relationship by flipping for 'P' SS 'S' to 'S' SS 'P'"},
      {"task to hammock finish to finish is unchanged", Activity::Task, Activity::Hammock, "PR_FF", "P", "S",
       Relationship::FF, 2, google::GLOG_WARNING, ""},
      {"two hammocks are dropped", Activity::Hammock, Activity::Hammock, "PR_FS", "", "", Relationship::None, 0,
       google::GLOG_ERROR, "Could not create compatible relationship type for 'P' FS 'S'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerStepSchedule schedule;
    schedule.addActivity(1, "P", c.predecessorType);
    schedule.addActivity(2, "S", c.successorType);
    LogCapture log;
    ASSERT_TRUE(importProject(schedule, stageXer(taskpredOfProject10({std::string("2\t1\t") + c.predType + "\t16"}))));
    const auto relationships = relationshipsOf(schedule);
    if (std::string(c.message).empty())
      EXPECT_TRUE(warningsAndErrors(log).empty()) << warningsAndErrors(log).front().text;
    else
      EXPECT_EQ(log.count(c.severity, c.message), 1);
    if (c.type == Relationship::None) {
      EXPECT_TRUE(relationships.empty());
      continue;
    }
    ASSERT_EQ(relationships.size(), 1u);
    EXPECT_EQ(relationships[0].getPredecessor()->getId(), c.predecessor);
    EXPECT_EQ(relationships[0].getSuccessor()->getId(), c.successor);
    EXPECT_EQ(relationships[0].getType(), c.type);
    EXPECT_EQ(relationships[0].getLag().count, c.lag);
  }
}

// Turned around, the hammock becomes the successor; the lag still counts days
// of the calendar of the activity the file named as successor.
TEST(XerRelationships, FlippedLagUsesTheFilesSuccessorCalendarAndIsNegated) {
  XerStepSchedule schedule;
  Activity* hammock = schedule.addActivity(1, "H", Activity::Hammock);
  Activity* task = schedule.addActivity(2, "T");
  // The two calendars give different counts for 16 hours: 16 / 8 = 2 for the task, but 16 / 24
  // rounds to 1 for the hammock. The expected -2 thus proves which one was used.
  schedule.manager->assignCalendar(hammock, schedule.addCalendar("Round the clock", 24));
  schedule.manager->assignCalendar(task, schedule.addCalendar("Site", 8));
  ASSERT_TRUE(importProject(schedule, stageXer(taskpredOfProject10({"2\t1\tPR_FS\t16"}))));
  const auto relationships = relationshipsOf(schedule);
  ASSERT_EQ(relationships.size(), 1u);
  EXPECT_EQ(relationships[0].getPredecessor(), task);
  EXPECT_EQ(relationships[0].getSuccessor(), hammock);
  EXPECT_EQ(relationships[0].getLag().count, -2);
}

// The cases share one schedule, which works because none of them may add a relationship; one that
// slipped in would fail its own case and those after it.
TEST(XerRelationships, DroppedRowsSayWhy) {
  XerStepSchedule schedule;
  schedule.addActivity(1, "A");
  schedule.addActivity(2, "B");
  // Known to the import but refused by the schedule (its ID was taken).
  const schedule::Uuid refused = schedule::newUuid();
  const schedule::Uuid refusedToo = schedule::newUuid();
  // Tasks 8 and 9 pass the lookup by task id but lead to no activity, which separates the "not
  // found" messages from the "no corresponding activity" one.
  schedule.maps.activityByTaskId[8] = refused;
  schedule.maps.activityByTaskId[9] = refusedToo;
  struct Case {
    const char* name;
    const char* row;
    google::LogSeverity severity;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {"no successor id", "\t1\tPR_FS\t0", google::GLOG_WARNING, {"Invalid predecessor or successor id"}},
      {"no predecessor id", "2\t\tPR_FS\t0", google::GLOG_WARNING, {"Invalid predecessor or successor id"}},
      {"unknown task id",
       "2\t77\tPR_FS\t0",
       google::GLOG_WARNING,
       {"No corresponding orvanto activity matches this xer task id"}},
      {"predecessor not in the schedule",
       "2\t8\tPR_FS\t0",
       google::GLOG_WARNING,
       {"Predecessor '" + schedule::uuidToString(refused) + "' not found for relationship creation"}},
      {"successor not in the schedule",
       "8\t1\tPR_FS\t0",
       google::GLOG_WARNING,
       {"Successor '" + schedule::uuidToString(refused) + "' not found for relationship creation"}},
      {"neither in the schedule, predecessor first",
       "9\t8\tPR_FS\t0",
       google::GLOG_WARNING,
       {"Predecessor '" + schedule::uuidToString(refused) + "' not found for relationship creation",
        "Successor '" + schedule::uuidToString(refusedToo) + "' not found for relationship creation"}},
      {"no type",
       "2\t1\t\t0",
       google::GLOG_WARNING,
       {"XER import: NULL pred type (relationship type) column (relationship 'A Unknown B')"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    ASSERT_TRUE(importProject(schedule, stageXer(taskpredOfProject10({c.row}))));
    EXPECT_TRUE(relationshipsOf(schedule).empty());
    const auto lines = warningsAndErrors(log);
    // The number and order of the lines are fixed too: a row with both ends missing logs the
    // predecessor before the successor, and a row with one end missing logs a single line.
    ASSERT_EQ(lines.size(), c.messages.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].severity, c.severity);
      EXPECT_NE(lines[i].text.find(c.messages[i]), std::string::npos) << lines[i].text;
    }
  }
  // The expected messages are built with uuidToString as well, so they would match even if it gave
  // an empty text. The full length of 36 characters rules that out.
  EXPECT_EQ(schedule::uuidToString(refused).size(), 36u);
}

// The helper gives the rows different task_pred_id values, so they repeat only in ends, type and
// lag. The second is refused with a log line, and the step still succeeds.
TEST(XerRelationships, RepeatedRowAddsOneRelationship) {
  XerStepSchedule schedule;
  schedule.addActivity(1, "A");
  schedule.addActivity(2, "B");
  LogCapture log;
  ASSERT_TRUE(importProject(schedule, stageXer(taskpredOfProject10({"2\t1\tPR_FS\t0", "2\t1\tPR_FS\t0"}))));
  EXPECT_EQ(relationshipsOf(schedule).size(), 1u);
  EXPECT_FALSE(warningsAndErrors(log).empty());
}

// A report carries the zero-based row index divided by the number of rows, so four rows give 0 to
// 0.75 and 1 is not reached. Rows dropped by the id checks have already reported. Rows dropped
// later, for a missing activity or an unusable type, report nothing but still count: with the
// second of three dropped, 0 is followed by 2/3.
TEST(XerRelationships, ProgressCountsRowsAndSkipsLateDrops) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<double> fractions;
  };
  const std::vector<Case> cases = {
      {"four rows that all succeed",
       {"2\t1\tPR_FS\t0", "3\t2\tPR_FS\t0", "4\t3\tPR_FS\t0", "4\t1\tPR_SS\t0"},
       {0.0, 0.25, 0.5, 0.75}},
      {"drops at the id checks still report",
       {"2\t1\tPR_FS\t0", "\t1\tPR_FS\t0", "2\t77\tPR_FS\t0", "4\t3\tPR_FS\t0"},
       {0.0, 0.25, 0.5, 0.75}},
      {"a drop for an activity outside the schedule reports nothing",
       {"2\t1\tPR_FS\t0", "8\t1\tPR_FS\t0", "4\t3\tPR_FS\t0"},
       {0.0, 2.0 / 3.0}},
      {"a drop for a missing type reports nothing", {"2\t1\t\t0", "4\t3\tPR_FS\t0"}, {0.5}},
      {"a drop for an unknown type reports nothing", {"2\t1\tPR_XX\t0", "4\t3\tPR_FS\t0"}, {0.5}},
      {"a drop for two hammocks reports nothing", {"6\t5\tPR_FS\t0", "4\t3\tPR_FS\t0"}, {0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerStepSchedule schedule;
    for (std::int32_t taskId = 1; taskId <= 4; ++taskId) schedule.addActivity(taskId, "A" + std::to_string(taskId));
    schedule.addActivity(5, "H1", Activity::Hammock);
    schedule.addActivity(6, "H2", Activity::Hammock);
    schedule.maps.activityByTaskId[8] = schedule::newUuid();
    Reported reported;
    ASSERT_TRUE(importProject(schedule, stageXer(taskpredOfProject10(c.rows)), 10, false, reported.callback()));
    // The doubles are compared exactly, which is why the thirds in the table are written as
    // quotients and not as rounded decimals.
    EXPECT_EQ(reported.fractions(), c.fractions);
    for (const auto& call : reported.calls) EXPECT_EQ(call.second, "Creating relationships");
  }
}

// Project 10 holds A (task 1) and B (task 2); project 20 holds C (task 3),
// whose predecessors are B of project 10, D (task 4) of project 20 and E
// (task 5) of project 30, which is not imported.
TEST(XerRelationships, CombinedFlagAlsoReadsPredecessorsOfOtherProjects) {
  const std::string text = xerText({xerTable("TASKPRED", kTaskpredFields,
                                             {"1\t2\t1\t10\t10\tPR_FS\t0", "2\t3\t2\t20\t10\tPR_FS\t0",
                                              "3\t3\t4\t20\t20\tPR_SS\t0", "4\t3\t5\t20\t30\tPR_FF\t0"})});
  struct Case {
    const char* name;
    bool combined;
    std::vector<std::string> relationships;
    std::vector<double> fractions;
    int unmatched;
  };
  // Alone, both project columns must be 20, which leaves one row and the single fraction 0.
  // Combined, only the successor's project has to match, so three rows are read; the one naming
  // task 5 has no activity and gives the one warning, but it still reports progress as 2/3.
  const std::vector<Case> cases = {
      {"alone: only the project's own predecessors", false, {"D SS C"}, {0.0}, 0},
      {"combined: every predecessor of the project's successors",
       true,
       {"B FS C", "D SS C"},
       {0.0, 1.0 / 3, 2.0 / 3},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerStepSchedule schedule;
    schedule.addActivity(1, "A");
    schedule.addActivity(2, "B");
    schedule.addActivity(3, "C");
    schedule.addActivity(4, "D");
    const SqliteDatabase database = stageXer(text);
    LogCapture log;
    Reported reported;
    ASSERT_TRUE(importProject(schedule, database, 20, c.combined, reported.callback()));
    std::vector<std::string> names;
    for (const Relationship& r : relationshipsOf(schedule))
      names.push_back(r.getPredecessor()->getId() + " " + r.getTypeAbbreviation() + " " + r.getSuccessor()->getId());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.relationships);
    EXPECT_EQ(reported.fractions(), c.fractions);
    EXPECT_EQ(log.count(google::GLOG_WARNING, "No corresponding orvanto activity matches this xer task id"),
              c.unmatched);
  }
}

// An empty database has no TASKPRED table, so there is nothing to prepare. That counts as a file
// without relationships and gives true, whereas an error during reading gives false.
TEST(XerRelationships, StatementsThatDoNotPrepareImportNothing) {
  XerStepSchedule schedule;
  schedule.addActivity(1, "A");
  const SqliteDatabase empty = SqliteDatabase::open(":memory:");
  EXPECT_TRUE(importProject(schedule, empty));
  EXPECT_TRUE(relationshipsOf(schedule).empty());
}

// A view whose second row overflows makes the database fail in mid-read.
TEST(XerRelationships, DatabaseErrorWhileReadingFailsAndKeepsWhatWasAdded) {
  XerStepSchedule schedule;
  schedule.addActivity(1, "A");
  schedule.addActivity(2, "B");
  schedule.addActivity(3, "C");
  const SqliteDatabase database = SqliteDatabase::open(":memory:");
  // In the first row n is 0 and task_id stays 2. In the second n is the smallest 64-bit integer,
  // for which SQLite's abs() raises an overflow error, so reading stops after one good row. That
  // row's relationship stays in the schedule: the step does not undo its work, and its caller must
  // act on the false.
  ASSERT_TRUE(database.execute(
      "CREATE TABLE rows (n INTEGER, proj_id INTEGER, task_id INTEGER, pred_task_id INTEGER, pred_proj_id INTEGER, "
      "pred_type TEXT, lag_hr_cnt INTEGER);"
      "INSERT INTO rows VALUES (0, 10, 2, 1, 10, 'PR_FS', 0), (-9223372036854775807 - 1, 10, 3, 2, 10, 'PR_FS', 0);"
      "CREATE VIEW TASKPRED AS SELECT proj_id, task_id + abs(n) AS task_id, pred_task_id, pred_proj_id, pred_type, "
      "lag_hr_cnt FROM rows;"));
  LogCapture log;
  EXPECT_FALSE(importProject(schedule, database));
  EXPECT_EQ(relationshipsOf(schedule).size(), 1u);
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "SQLITE3 error"));
}

// Both projects share one storepoint, and the step runs once for each. A row is read with its
// successor's project, so the link from A1010 to B1000 comes from the run for project 20 and
// appears only once.
TEST(XerRelationships, LinkedProjectsCombinedJoinAcrossProjects) {
  XerStepSchedule schedule;
  addLinkedProjects(schedule);
  const SqliteDatabase database = stageXerFixture("two-projects-linked-sharing-resources.xer");
  ASSERT_TRUE(importProject(schedule, database, 10, true));
  ASSERT_TRUE(importProject(schedule, database, 20, true));
  EXPECT_EQ(relationshipTexts(*schedule.storepoint),
            (std::vector<std::string>{"A1000 FS A1010 1", "A1010 FS B1000 2", "B1000 SS B1010 0"}));
}

// Without the combined flag the link between the projects is left out of both runs, because its
// predecessor belongs to the other project. Each storepoint ends up with links among its own
// activities only.
TEST(XerRelationships, LinkedProjectsInStorepointsOfTheirOwnKeepTheirOwnLinks) {
  XerStepSchedule schedule;
  schedule::Storepoint* second = schedule.addStorepoint("Project 20");
  addLinkedProjects(schedule, second);
  const SqliteDatabase database = stageXerFixture("two-projects-linked-sharing-resources.xer");
  ASSERT_TRUE(importProject(schedule, database, 10, false));
  ASSERT_TRUE(importProject(schedule, database, 20, false, base::silentProgress(), second));
  EXPECT_EQ(relationshipTexts(*schedule.storepoint), std::vector<std::string>{"A1000 FS A1010 1"});
  EXPECT_EQ(relationshipTexts(*second), std::vector<std::string>{"B1000 SS B1010 0"});
}
