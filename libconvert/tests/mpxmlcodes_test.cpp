/*
 * Checks how imported Microsoft Project tasks turn into activity codes. The tests fill an
 * MsRecord, import it and look at the codes, their values, the values assigned to activities and
 * the active layout's code options. From Project XML, summary tasks supply values for codes named
 * after outline levels; from the default record, which stands for MPX, tasks stay activities and
 * extra text fields supply the codes instead.
 */
#include "msproject/mpxmlcodes.h"

#include "mpxmlimportfixture.h"

#include "activitycode.h"
#include "layout/layout.h"

#include <gtest/gtest.h>

using namespace prj_convert;
using namespace prj_convert::testing;

namespace {

mpp::MpxTask& addOutlineTask(MsRecord& record, std::int32_t uid, const std::string& name,
                             const std::string& outlineNumber, bool summary) {
  mpp::MpxTask& task = record.addTask(uid, name);
  task.outlineNumber = outlineNumber;
  // The level is the number of dots plus one: "1" gives 1 and "1.10.1" gives 3. An empty number
  // would also give 1.
  task.outlineLevel = static_cast<std::int32_t>(std::count(outlineNumber.begin(), outlineNumber.end(), '.') + 1);
  task.summary = summary;
  return task;
}

std::vector<std::string> valueNames(const schedule::ActivityCode& code) {
  std::vector<std::string> names;
  for (const auto& value : code.getValues()) names.push_back(value.name);
  return names;
}

// Answers false both for a code that does not exist and for one without an option in the active
// layout, so a test that expects false should first check that the code was found.
bool isShown(const MsImported& imported, const std::string& code) {
  const schedule::ActivityCode* found = imported.schedule().findActivityCodeByName(code);
  for (const schedule::CodeOption& option : imported.project->getActiveLayout()->getCodeOptions())
    if (found != nullptr && option.codeUuid == found->getUuid()) return option.shown;
  return false;
}

}  // namespace

TEST(MpxmlCodes, ProjectXmlSummaryTasksBecomeOutlineCodeValues) {
  MsRecord record(MsProjectSource::ProjectXml);
  record.addCalendar(1, "Standard");
  addOutlineTask(record, 1, "Phase A", "1", true);
  addOutlineTask(record, 2, "Design", "1.1", true);
  addOutlineTask(record, 3, "Sketch", "1.1.1", false);
  addOutlineTask(record, 4, "Loose end", "2", false);
  const MsImported imported = importRecord(record);

  EXPECT_FALSE(imported.schedule().hasActivity("1"));
  EXPECT_FALSE(imported.schedule().hasActivity("2"));
  // The deepest summary sits at level 2, so two codes appear; Sketch at level 3 is an activity and
  // adds no third code.
  ASSERT_EQ(imported.schedule().getActivityCodes().size(), 2u);
  EXPECT_EQ(imported.schedule().getActivityCodes()[0].getName(), "1");
  EXPECT_EQ(imported.schedule().getActivityCodes()[1].getName(), "2");
  EXPECT_EQ(codeValueOf(imported, "3", "1"), "Phase A");
  EXPECT_EQ(codeValueOf(imported, "3", "2"), "Design");
  // Loose end has no summary above it, so it gets no value on either level.
  EXPECT_EQ(codeValueOf(imported, "4", "1"), "<none>");
  EXPECT_EQ(codeValueOf(imported, "4", "2"), "<none>");
  EXPECT_TRUE(isShown(imported, "1"));
  EXPECT_TRUE(isShown(imported, "2"));
}

TEST(MpxmlCodes, OutlineValuesFollowTheOutlineOrderNotTheUniqueIds) {
  MsRecord record(MsProjectSource::ProjectXml);
  record.addCalendar(1, "Standard");
  addOutlineTask(record, 1, "Phase", "1", true);
  // Sorting by unique ID, or by the number as text, would put 1.10 before 1.2; the expected order
  // compares the parts as numbers, 2 before 10.
  addOutlineTask(record, 2, "Tenth", "1.10", true);
  addOutlineTask(record, 3, "Second", "1.2", true);
  addOutlineTask(record, 4, "Under the tenth", "1.10.1", false);
  const MsImported imported = importRecord(record);
  const schedule::ActivityCode* level2 = imported.schedule().findActivityCodeByName("2");
  ASSERT_NE(level2, nullptr);
  EXPECT_EQ(valueNames(*level2), (std::vector<std::string>{"Second", "Tenth"}));
  EXPECT_EQ(codeValueOf(imported, "4", "2"), "Tenth");
}

TEST(MpxmlCodes, AnMpxFileMakesEveryTaskAnActivityAndNoOutlineCodes) {
  MsRecord record;
  record.addCalendar(1, "Standard");
  addOutlineTask(record, 1, "Phase A", "1", true);
  addOutlineTask(record, 2, "Sketch", "1.1", false);
  const MsImported imported = importRecord(record);
  EXPECT_TRUE(imported.schedule().hasActivity("1"));
  EXPECT_TRUE(imported.schedule().hasActivity("2"));
  EXPECT_TRUE(imported.schedule().getActivityCodes().empty());
}

TEST(MpxmlCodes, MpxText1AndText2AreAssignedAndShownOtherTextsOnlyBecomeCodes) {
  MsRecord record;
  record.addCalendar(1, "Standard");
  // Names and extraValues pair up by position: in the first task "Lot 4" belongs to Text3, "North"
  // to Text1 and "East" to the seventh field, Text2.
  record.data.taskExtraFieldNames = {"Text3", "Text1", "Cost1", "Flag1", "Number1", "Date1", "Text2"};
  auto fields = [](std::vector<std::string> values) { return values; };
  record.addTask(1, "Dig").extraValues = fields({"Lot 4", "North", "", "", "", "", "East"});
  record.addTask(2, "Fill").extraValues = fields({"Lot 5", "South", "", "", "", "", "West"});
  record.addTask(3, "Roll").extraValues = fields({"", "North", "", "", "", "", ""});
  const MsImported imported = importRecord(record);

  EXPECT_EQ(codeValueOf(imported, "1", "Text1"), "North");
  EXPECT_EQ(codeValueOf(imported, "2", "Text1"), "South");
  EXPECT_EQ(codeValueOf(imported, "3", "Text1"), "North");
  EXPECT_EQ(codeValueOf(imported, "1", "Text3"), "<unassigned>");
  const schedule::ActivityCode* text3 = imported.schedule().findActivityCodeByName("Text3");
  ASSERT_NE(text3, nullptr);
  // The third task's empty Text3 adds no value, which leaves two.
  EXPECT_EQ(valueNames(*text3), (std::vector<std::string>{"Lot 4", "Lot 5"}));
  // The seventh field is not read, whatever its name.
  EXPECT_EQ(imported.schedule().findActivityCodeByName("Text2"), nullptr);
  EXPECT_TRUE(isShown(imported, "Text1"));
  EXPECT_FALSE(isShown(imported, "Text3"));
  // One code used: the activities' lines move down by one.
  EXPECT_EQ(imported.project->getActiveLayout()->getNetworkLine(imported.activity("1").getUuid()), 2);
}
