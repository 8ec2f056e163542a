/*
 * Checks importXerActivityCodes, which turns the ACTVTYPE, ACTVCODE and TASKACTV tables of one
 * project into activity codes, code values and assignments. A test builds XER text, loads it
 * through XerImportFixture into an SQLite database, maps task ids to activities and runs the
 * import. The helpers then flatten the manager's state into one string, so a single comparison
 * covers names, order and extra fields. LogCapture has to exist before the import runs, because
 * the log is part of what is checked.
 */
#include "xer/xercodes.h"

#include "activity.h"
#include "activitycode.h"
#include "logcapture.h"
#include "userdefinedfield.h"
#include "xerimportfixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>
#include <vector>

using namespace prj_convert;
using schedule::ActivityCode;
using xertest::XerImportFixture;
using xertest::xerTable;
using xertest::xerText;

namespace {

// Rows are matched to these names by position, so {"1", "7", "1", "Area", ""} is type 1 of project
// 7 with seq_num 1, named Area and without a short length.
const std::vector<std::string> kTypeFields{"actv_code_type_id", "proj_id", "seq_num", "actv_code_type",
                                           "actv_short_len"};
const std::vector<std::string> kValueFields{"actv_code_id", "actv_code_type_id", "seq_num", "actv_code_name",
                                            "short_name"};
// A row {"100", "1", "12", "7"} gives task 100 the value 12 of type 1, in project 7.
const std::vector<std::string> kAssignmentFields{"task_id", "actv_code_type_id", "actv_code_id", "proj_id"};

// The text of a value's field, or "" when unset.
std::string valueText(const schedule::ActivityManager& manager, const ActivityCode& code, const schedule::Uuid& value,
                      const std::string& fieldName) {
  // The manager holds the field definition, while the code holds the data under the pair of value
  // uuid and field uuid. That is why it takes two lookups.
  const schedule::UserDefinedField* field = manager.getCodeValueUserDefinedFields().findByName(fieldName);
  if (field == nullptr) return "";
  const auto data = code.getValueUserDefinedData(value, field->uuid);
  // std::get throws if the stored data is not a string, so a field written with another type fails
  // the test instead of reading as unset.
  return data ? std::get<std::string>(*data) : "";
}

// "Phase(10): 'Phase 1' [short P1], 'P1' [was Phase 1, short P1]", codes in
// library order, "(10)" the code's short length when set.
std::string describeCodes(const schedule::ActivityManager& manager) {
  std::string text;
  // Looked up once for all codes. It is null when no imported type had a short length, and then no
  // code gets a number in brackets.
  const schedule::UserDefinedField* shortLength = manager.getCodeUserDefinedFields().findByName("XER: Short Length");
  for (const ActivityCode& code : manager.getActivityCodes()) {
    if (!text.empty()) text += " | ";
    text += code.getName();
    if (shortLength != nullptr) {
      // The length is stored as a double and cut to an int for the text, so 10.0 reads as "(10)".
      if (const auto length = code.getUserDefinedData(shortLength->uuid))
        text += "(" + std::to_string(int(std::get<double>(*length))) + ")";
    }
    text += ":";
    // The blank after the colon comes with the first value, so a code without values reads "Area:"
    // with nothing behind it.
    for (std::size_t i = 0; i < code.getValues().size(); ++i) {
      const ActivityCode::Value& value = code.getValues()[i];
      text += std::string(i == 0 ? " " : ", ") + "'" + value.name + "'";
      const std::string original = valueText(manager, code, value.uuid, "XER meta: Original Name");
      const std::string shortName = valueText(manager, code, value.uuid, "XER: Short Name");
      if (!original.empty() || !shortName.empty()) {
        text += " [";
        // The comma is written only when a short name follows: "[was North]" alone, but "[was
        // North, short N]" with both.
        if (!original.empty()) text += "was " + original + (shortName.empty() ? "" : ", ");
        if (!shortName.empty()) text += "short " + shortName;
        text += "]";
      }
    }
  }
  return text;
}

// Activities A<task id> for the given task ids, as the activity step maps them.
XerActivityByTaskId addActivities(schedule::ActivityManager& manager, const std::vector<std::int32_t>& taskIds) {
  XerActivityByTaskId byTaskId;
  for (std::int32_t taskId : taskIds) {
    const schedule::Activity* activity =
        manager.addActivity(schedule::Activity("A" + std::to_string(taskId), schedule::BaseUnit::Days));
    // The map is the only link between a task id in the XER rows and an activity in the schedule.
    // The import resolves TASKACTV rows through it.
    byTaskId[taskId] = activity->getUuid();
  }
  return byTaskId;
}

// "A100=P1, A101=Phase 11", activities by task id, values of every code.
std::string describeAssignments(schedule::ActivityManager& manager, const XerActivityByTaskId& byTaskId) {
  // Collecting into a std::map sorts by task id, so the expected text does not depend on the
  // iteration order of byTaskId.
  std::map<std::int32_t, std::string> ordered;
  for (const auto& [taskId, uuid] : byTaskId) {
    for (const auto& [code, value] : manager.getCodeAssignments(uuid)) {
      const ActivityCode* assigned = manager.getActivityCode(code);
      // Values of several codes on one activity are joined with "+". An activity without
      // assignments never gets an entry here and so is missing from the text.
      ordered[taskId] += (ordered[taskId].empty() ? "" : "+") + assigned->findValue(value)->name;
    }
  }
  std::string text;
  for (const auto& [taskId, values] : ordered)
    text += (text.empty() ? "" : ", ") + std::string("A") + std::to_string(taskId) + "=" + values;
  return text;
}

}  // namespace

TEST(XerCodes, CodeTypesAndValuesBecomeCodesAndAssignments) {
  struct Case {
    const char* name;
    std::string text;
    std::string codes;
    std::string assignments;
  };
  // Names must be unique within a code. In the first case three values are called Phase 1 with
  // short name P1: the first keeps its name, the second takes P1, and the third, finding both
  // taken, becomes Phase 11, the name with a 1 added. Without a short name the number comes at
  // once, as in North1.
  const Case cases[] = {
      {"values sharing the name Phase 1 become Phase 1, P1 and Phase 11; assignments follow the stored names",
       xertest::xerFixtureText("phase-values-sharing-one-name.xer"),
       "Phase(10): 'Phase 1' [short P1], 'P1' [was Phase 1, short P1], 'Phase 11' [was Phase 1, short P1]",
       "A100=P1, A101=Phase 11, A102=Phase 1"},
      {"values without names are one blank, then two",
       xerText({xerTable("ACTVTYPE", kTypeFields, {{"1", "7", "1", "Area", ""}}),
                xerTable("ACTVCODE", kValueFields, {{"11", "1", "1", "", ""}, {"12", "1", "2", "", ""}}),
                xerTable("TASKACTV", kAssignmentFields, {{"100", "1", "12", "7"}})}),
       "Area: ' ', '  '", "A100=  "},
      {"without a short length the field is not made",
       xerText({xerTable("ACTVTYPE", kTypeFields, {{"1", "7", "1", "Area", ""}}),
                xerTable("ACTVCODE", kValueFields, {{"11", "1", "1", "North", ""}})}),
       "Area: 'North'", ""},
      {"a taken name with an empty short name is stored with a number",
       xerText({xerTable("ACTVTYPE", kTypeFields, {{"1", "7", "1", "Area", ""}}),
                xerTable("ACTVCODE", kValueFields, {{"11", "1", "1", "North", ""}, {"12", "1", "2", "North", ""}}),
                xerTable("TASKACTV", kAssignmentFields, {{"100", "1", "12", "7"}})}),
       "Area: 'North', 'North1' [was North]", "A100=North1"},
      {"a name the model keeps for itself is stored under the short name",
       xerText({xerTable("ACTVTYPE", kTypeFields, {{"1", "7", "1", "Area", ""}}),
                xerTable("ACTVCODE", kValueFields, {{"11", "1", "1", "<none>", "NO"}})}),
       "Area: 'NO' [was <none>, short NO]", ""},
      {"code types and values in ascending seq_num",
       xerText({xerTable("ACTVTYPE", kTypeFields, {{"1", "7", "2", "Second", ""}, {"2", "7", "1", "First", "4"}}),
                xerTable("ACTVCODE", kValueFields,
                         {{"11", "1", "2", "Late", ""}, {"12", "1", "1", "Early", ""}, {"13", "2", "1", "Only", ""}})}),
       "First(4): 'Only' | Second: 'Early', 'Late'", ""},
      {"global code types and other projects' types are not imported",
       xerText({xerTable("ACTVTYPE", kTypeFields, {{"1", "", "1", "Global", ""}, {"2", "8", "1", "Theirs", ""}}),
                xerTable("ACTVCODE", kValueFields, {{"11", "1", "1", "G", ""}, {"12", "2", "1", "T", ""}})}),
       "", ""},
      {"a task not imported, another project's row and another type's row are passed over",
       xerText({xerTable("ACTVTYPE", kTypeFields, {{"1", "7", "1", "Area", ""}}),
                xerTable("ACTVCODE", kValueFields, {{"11", "1", "1", "North", ""}}),
                xerTable("TASKACTV", kAssignmentFields,
                         {{"999", "1", "11", "7"}, {"100", "1", "11", "8"}, {"101", "2", "11", "7"}})}),
       "Area: 'North'", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerImportFixture f(c.text);
    // All cases get the same three activities, so a row for task 999 has no match, and activities
    // without a row don't show in the expected text.
    const XerActivityByTaskId byTaskId = addActivities(f.manager, {100, 101, 102});
    LogCapture log;
    // The 7 is the proj_id to import. Rows with 8 or an empty proj_id must leave no trace.
    EXPECT_TRUE(importXerActivityCodes(*f.storepoint, f.database, 7, byTaskId));
    EXPECT_EQ(describeCodes(f.manager), c.codes);
    EXPECT_EQ(describeAssignments(f.manager, byTaskId), c.assignments);
    // Passing over a row is silent. The warning is kept for a mapped activity that the manager
    // cannot find.
    EXPECT_EQ(log.count(google::GLOG_WARNING, "Could not look up activity"), 0);
  }
}

// Projects combined into one storepoint: a code type of the same name is one
// code, and a value whose name the code already has gets another name.
TEST(XerCodes, ALaterProjectReusesCodesAndRenamesTakenValues) {
  // Both projects sit in one database with separate type ids, 1 and 2, and separate value ids, 11
  // and 21. Only the names collide.
  XerImportFixture f(
      xerText({xerTable("ACTVTYPE", kTypeFields, {{"1", "7", "1", "Area", ""}, {"2", "8", "1", "Area", ""}}),
               xerTable("ACTVCODE", kValueFields, {{"11", "1", "1", "North", "N"}, {"21", "2", "1", "North", "N"}}),
               xerTable("TASKACTV", kAssignmentFields, {{"100", "1", "11", "7"}, {"200", "2", "21", "8"}})}));
  const XerActivityByTaskId byTaskId = addActivities(f.manager, {100, 200});
  // The order decides who keeps the name: project 7 stores North first, so the North of project 8
  // falls back to its short name N.
  ASSERT_TRUE(importXerActivityCodes(*f.storepoint, f.database, 7, byTaskId));
  ASSERT_TRUE(importXerActivityCodes(*f.storepoint, f.database, 8, byTaskId));
  EXPECT_EQ(describeCodes(f.manager), "Area: 'North' [short N], 'N' [was North, short N]");
  // Task 200 must end on N. Matching its value by the original name would have put it on the North
  // of project 7.
  EXPECT_EQ(describeAssignments(f.manager, byTaskId), "A100=North, A200=N");
}

TEST(XerCodes, AnActivityTheScheduleDoesNotHoldIsWarnedAbout) {
  XerImportFixture f(xerText({xerTable("ACTVTYPE", kTypeFields, {{"1", "7", "1", "Area", ""}}),
                              xerTable("ACTVCODE", kValueFields, {{"11", "1", "1", "North", ""}}),
                              xerTable("TASKACTV", kAssignmentFields, {{"100", "1", "11", "7"}})}));
  // This uuid was never added to the manager, so task 100 is found in the map but its activity is
  // not found in the schedule.
  const schedule::Uuid stranger = schedule::newUuid();
  LogCapture log;
  // The missing activity costs only its assignment. The import as a whole still succeeds.
  EXPECT_TRUE(importXerActivityCodes(*f.storepoint, f.database, 7, XerActivityByTaskId{{100, stranger}}));
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "Could not look up activity \"" + schedule::uuidToString(stranger) +
                                                     "\" for code assignment in XER Import"));
}

TEST(XerCodes, BlankValueNamesGrowUntilFree) {
  XerImportFixture f(xerText({}));
  // No code named Area exists yet, and a single blank is the answer then too.
  EXPECT_EQ(blankCodeValueName(f.manager, "Area"), " ");
  const ActivityCode* area = f.manager.findOrAddActivityCode("Area");
  const schedule::Uuid areaUuid = area->getUuid();
  EXPECT_EQ(blankCodeValueName(f.manager, "Area"), " ");
  ASSERT_TRUE(f.manager.addActivityCodeValue(areaUuid, {" ", schedule::newUuid()}));
  // Three blanks are taken before two are, which leaves a gap in the lengths.
  ASSERT_TRUE(f.manager.addActivityCodeValue(areaUuid, {"   ", schedule::newUuid()}));
  // The shortest free length wins, not one more than the longest: with lengths 1 and 3 taken the
  // result is 2 blanks. Once 2 is taken as well, it is 4.
  EXPECT_EQ(blankCodeValueName(f.manager, "Area"), "  ");
  ASSERT_TRUE(f.manager.addActivityCodeValue(areaUuid, {"  ", schedule::newUuid()}));
  EXPECT_EQ(blankCodeValueName(f.manager, "Area"), "    ");
}

TEST(XerCodes, ADatabaseErrorWhileSteppingFailsTheStep) {
  const std::string text = xerText({xerTable("ACTVTYPE", kTypeFields, {{"1", "7", "1", "Area", ""}}),
                                    xerTable("ACTVCODE", kValueFields, {{"11", "1", "1", "North", ""}}),
                                    xerTable("TASKACTV", kAssignmentFields, {{"100", "1", "11", "7"}})});
  // The smallest 64-bit integer has no positive counterpart, so SQLite's abs() raises an integer
  // overflow. That happens when the row is computed, not when the statement is prepared.
  const std::string failing = "abs(-9223372036854775807 - 1)";
  struct Case {
    const char* name;
    std::string sql;
  };
  // A view takes over the table's name and adds one failing row behind the real ones. The added
  // SELECT needs one expression for each column of the staged table, or SQLite rejects the UNION
  // ALL.
  const Case cases[] = {
      {"in the code types",
       "ALTER TABLE ACTVTYPE RENAME TO STAGED; CREATE VIEW ACTVTYPE AS SELECT * FROM STAGED UNION "
       "ALL SELECT 7, " +
           failing + ", 'Bad', NULL, 2;"},
      {"in the values",
       "ALTER TABLE ACTVCODE RENAME TO STAGED; CREATE VIEW ACTVCODE AS SELECT * FROM STAGED UNION ALL "
       "SELECT NULL, " +
           failing + ", 'Bad', NULL, 1, 2;"},
      {"in the assignments",
       "ALTER TABLE TASKACTV RENAME TO STAGED; CREATE VIEW TASKACTV AS SELECT * FROM STAGED "
       "UNION ALL SELECT 7, " +
           failing + ", 1, 11;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerImportFixture f(text);
    // Creating the view does not compute its rows, so this succeeds and the overflow waits for the
    // import's own query.
    ASSERT_TRUE(f.database.execute(c.sql.c_str())) << f.database.errorMessage();
    const XerActivityByTaskId byTaskId = addActivities(f.manager, {100});
    LogCapture log;
    // An error halfway through the rows makes the import return false, unlike a table that cannot
    // be selected at all, which is logged and skipped.
    EXPECT_FALSE(importXerActivityCodes(*f.storepoint, f.database, 7, byTaskId));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "SQLITE3 error"));
  }
}

TEST(XerCodes, UnreadableTablesAreReportedAndSkipped) {
  struct Case {
    const char* name;
    const char* sql;
    const char* error;
    std::string codes;
  };
  // Without types there is nothing to hang values on, so no code appears. Without values the code
  // itself is still made and reads "Area:".
  const Case cases[] = {
      {"code types", "DROP TABLE ACTVTYPE;", "Could not select activity codes: ", ""},
      {"values", "DROP TABLE ACTVCODE;", "Could not select activity code assignments. Skipping: ", "Area:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerImportFixture f(xerText({xerTable("ACTVTYPE", kTypeFields, {{"1", "7", "1", "Area", ""}}),
                                xerTable("ACTVCODE", kValueFields, {{"11", "1", "1", "North", ""}})}));
    ASSERT_TRUE(f.database.execute(c.sql));
    LogCapture log;
    EXPECT_TRUE(importXerActivityCodes(*f.storepoint, f.database, 7, {}));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.error));
    EXPECT_EQ(describeCodes(f.manager), c.codes);
  }
  // Assignments that cannot be read leave the values unassigned.
  XerImportFixture f(xertest::xerFixtureText("phase-values-sharing-one-name.xer"));
  ASSERT_TRUE(f.database.execute("DROP TABLE TASKACTV;"));
  // With the table in place this activity gets P1 from the same fixture, so the empty text below
  // shows the effect of the dropped table.
  const XerActivityByTaskId byTaskId = addActivities(f.manager, {100});
  EXPECT_TRUE(importXerActivityCodes(*f.storepoint, f.database, 7, byTaskId));
  EXPECT_EQ(describeAssignments(f.manager, byTaskId), "");
}

TEST(XerCodes, TheShortLengthFieldIsMadeOnlyForATypeThatHasOne) {
  struct Case {
    const char* name;
    std::string shortLength;
    bool fieldMade;
  };
  // An empty cell in the XER text arrives as NULL in the database, which has to be told apart from
  // a length.
  const Case cases[] = {{"NULL actv_short_len", "", false}, {"actv_short_len 6", "6", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerImportFixture f(xerText({xerTable("ACTVTYPE", kTypeFields, {{"1", "7", "1", "Area", c.shortLength}})}));
    EXPECT_TRUE(importXerActivityCodes(*f.storepoint, f.database, 7, {}));
    EXPECT_EQ(f.manager.getCodeUserDefinedFields().containsName("XER: Short Length"), c.fieldMade);
    // Holds in both cases: with no value rows, the fields for original and short names are not
    // made either.
    EXPECT_TRUE(f.manager.getCodeValueUserDefinedFields().empty());
  }
}

TEST(XerCodes, ARowForATaskThatWasNotImportedIsIgnoredWithoutAMessage) {
  XerImportFixture f(xerText({xerTable("ACTVTYPE", kTypeFields, {{"1", "7", "1", "Area", ""}}),
                              xerTable("ACTVCODE", kValueFields, {{"11", "1", "1", "North", ""}}),
                              xerTable("TASKACTV", kAssignmentFields, {{"999", "1", "11", "7"}})}));
  const XerActivityByTaskId byTaskId = addActivities(f.manager, {100});
  LogCapture log;
  EXPECT_TRUE(importXerActivityCodes(*f.storepoint, f.database, 7, byTaskId));
  // A task id that is not in the map is passed over quietly, in contrast to a mapped uuid that the
  // schedule does not hold.
  EXPECT_EQ(log.count(google::GLOG_WARNING, ""), 0);
  EXPECT_EQ(log.count(google::GLOG_ERROR, ""), 0);
  EXPECT_EQ(describeAssignments(f.manager, byTaskId), "");
}
