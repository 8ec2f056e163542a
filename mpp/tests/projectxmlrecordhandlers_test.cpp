/*
 * Checks that the text of task, resource and assignment elements lands in the right member of the
 * right record, in the right unit. A table of element names and member pointers drives the main
 * tests: it writes a document with a known value per element, the whole reader runs over it, and
 * the same table then works out the expected values again and compares them. Elements that need a
 * conversion of their own, and the extra texts kept in a list beside the record, are tested
 * separately.
 */
#include "projectxmlrecordhandlers.h"

#include "mpxcivildate.h"
#include "mpxprojectdata.h"
#include "projectxmlreader.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace mpp {
namespace {

// The data is handed over once it is filled. A refused document throws out of here, so a test
// never goes on with half-read data.
std::unique_ptr<MpxProjectData> readText(const std::string& document) {
  std::istringstream stream(document);
  auto data = std::make_unique<MpxProjectData>();
  readProjectXml(stream, *data);
  return data;
}

// Pairs an element name with a pointer to the member it fills, so one entry serves both to write
// the element and to check the member.
template <class Field, class Record>
using Elements = std::vector<std::pair<const char*, Field Record::*>>;

// The elements a record stores unchanged into its field of the same name, by
// parser. Each element gets a value of its own, so an element that fills
// another element's field shows.
template <class Record>
struct PlainFields {
  // The tests fill these lists by position in nested braces, so the order of the members here is
  // the order of the groups there: integers, texts, flags, dates, numbers, currencies, durations.
  // Reordering them means reordering the three tables as well.
  Elements<std::int32_t, Record> integers;
  Elements<std::string, Record> texts;
  Elements<bool, Record> flags;
  Elements<std::int64_t, Record> dates;
  Elements<double, Record> numbers;
  // Dates and currencies point to the same member type, so swapping the two groups in a table
  // still compiles; an amount would then be written where the reader expects a date.
  Elements<std::int64_t, Record> currencies;
  Elements<MpxDuration, Record> durations;

  // Gives the child elements without the record element around them, which the caller adds. Values
  // depend on the position in the list, and expectRead repeats the same arithmetic, so a change to
  // a formula here needs the same change there.
  std::string document() const {
    const Record defaults{};
    std::string xml;
    const auto add = [&xml](const char* element, const std::string& value) {
      xml += "<" + std::string(element) + ">" + value + "</" + element + ">";
    };
    // Counting from 100 keeps the values away from zero, which a field that was never stored might
    // hold.
    for (std::size_t i = 0; i < integers.size(); ++i) add(integers[i].first, std::to_string(100 + i));
    for (const auto& [element, field] : texts) add(element, std::string(element) + " text");
    // A flag is written as the opposite of its default, since a flag equal to its default would
    // look the same whether or not it was read.
    for (const auto& [element, field] : flags) add(element, defaults.*field ? "0" : "1");
    // The position becomes the day of January 2024, the first entry being the 1st, so a date list
    // can have at most 31 entries. The longest one here, for tasks, has 15.
    for (std::size_t i = 0; i < dates.size(); ++i) add(dates[i].first, "2024-01-" + day(i) + "T08:00:00");
    for (std::size_t i = 0; i < numbers.size(); ++i) add(numbers[i].first, std::to_string(i + 1) + ".5");
    // The first amount is 1.25 and must be stored as 12500, in ten-thousandths.
    for (std::size_t i = 0; i < currencies.size(); ++i) add(currencies[i].first, std::to_string(i + 1) + ".25");
    // The first duration is one and a half hours, so 5400 seconds; the half hour shows that
    // minutes are counted too.
    for (std::size_t i = 0; i < durations.size(); ++i) add(durations[i].first, "PT" + std::to_string(i + 1) + "H30M0S");
    return xml;
  }

  // The element name is added to the message of a failed check, because the checks run in loops
  // and the line alone would not tell which element went wrong.
  void expectRead(const Record& record) const {
    const Record defaults{};
    for (std::size_t i = 0; i < integers.size(); ++i) {
      EXPECT_EQ(record.*integers[i].second, static_cast<std::int32_t>(100 + i)) << integers[i].first;
    }
    for (const auto& [element, field] : texts) EXPECT_EQ(record.*field, std::string(element) + " text") << element;
    for (const auto& [element, field] : flags) EXPECT_EQ(record.*field, !(defaults.*field)) << element;
    for (std::size_t i = 0; i < dates.size(); ++i) {
      EXPECT_EQ(record.*dates[i].second, secondsFromCivil({2024, 1, static_cast<std::int64_t>(i + 1), 8, 0, 0}))
          << dates[i].first;
    }
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      // The expected halves, such as 1.5 and 2.5, are exact in binary, so no rounding of the
      // test's own gets in.
      EXPECT_DOUBLE_EQ(record.*numbers[i].second, static_cast<double>(i + 1) + 0.5) << numbers[i].first;
    }
    for (std::size_t i = 0; i < currencies.size(); ++i) {
      EXPECT_EQ(record.*currencies[i].second, static_cast<std::int64_t>(i + 1) * 10000 + 2500) << currencies[i].first;
    }
    for (std::size_t i = 0; i < durations.size(); ++i) {
      // The whole duration is compared, so both of its flags have to be false as well as the
      // seconds right.
      const MpxDuration expected{false, static_cast<std::int64_t>(i + 1) * 3600 + 1800, false};
      EXPECT_EQ(record.*durations[i].second, expected) << durations[i].first;
    }
  }

  // Pads to the two digits a date needs: position 0 gives 01, 8 gives 09 and 9 gives 10.
  static std::string day(std::size_t i) { return (i < 9 ? "0" : "") + std::to_string(i + 1); }
};

TEST(ProjectXmlRecordHandlers, TaskElementsFillTheFieldsOfTheirNames) {
  // Type and OutlineLevel get 102 and 103 from their positions. The numbers need not make sense as
  // types or levels, because the reader is expected to store them unchanged. EarnedValueMethod
  // stands among the flags, so it is written as 0 or 1.
  const PlainFields<MpxTask> fields{
      {{"ID", &MpxTask::id},
       {"UID", &MpxTask::uid},
       {"Type", &MpxTask::type},
       {"OutlineLevel", &MpxTask::outlineLevel}},
      {{"Name", &MpxTask::name},
       {"WBS", &MpxTask::wbs},
       {"OutlineNumber", &MpxTask::outlineNumber},
       {"Notes", &MpxTask::notes},
       {"Contact", &MpxTask::contact}},
      {{"Milestone", &MpxTask::milestone},
       {"Rollup", &MpxTask::rollup},
       {"Summary", &MpxTask::summary},
       {"HideBar", &MpxTask::hideBar},
       {"Critical", &MpxTask::critical},
       {"EarnedValueMethod", &MpxTask::earnedValueMethod},
       {"EffortDriven", &MpxTask::effortDriven},
       {"Estimated", &MpxTask::estimated},
       {"LevelAssignments", &MpxTask::levelAssignments},
       {"LevelingCanSplit", &MpxTask::levelingCanSplit},
       {"OverAllocated", &MpxTask::overallocated}},
      {{"CreateDate", &MpxTask::createDate},
       {"ConstraintDate", &MpxTask::constraintDate},
       {"Deadline", &MpxTask::deadline},
       {"Start", &MpxTask::start},
       {"ActualStart", &MpxTask::actualStart},
       {"EarlyStart", &MpxTask::earlyStart},
       {"LateStart", &MpxTask::lateStart},
       {"PreleveledStart", &MpxTask::preleveledStart},
       {"Finish", &MpxTask::finish},
       {"ActualFinish", &MpxTask::actualFinish},
       {"EarlyFinish", &MpxTask::earlyFinish},
       {"LateFinish", &MpxTask::lateFinish},
       {"PreleveledFinish", &MpxTask::preleveledFinish},
       {"Stop", &MpxTask::stop},
       {"Resume", &MpxTask::resume}},
      {{"PercentComplete", &MpxTask::percentComplete},
       {"PhysicalPercentComplete", &MpxTask::physicalPercentComplete},
       {"PercentWorkComplete", &MpxTask::percentWorkComplete}},
      {{"Cost", &MpxTask::cost},
       {"ActualCost", &MpxTask::actualCost},
       {"RemainingCost", &MpxTask::remainingCost},
       {"OvertimeCost", &MpxTask::overtimeCost},
       {"ActualOvertimeCost", &MpxTask::actualOvertimeCost},
       {"RemainingOvertimeCost", &MpxTask::remainingOvertimeCost},
       {"FixedCost", &MpxTask::fixedCost}},
      {{"Duration", &MpxTask::duration},
       {"ActualDuration", &MpxTask::actualDuration},
       {"RemainingDuration", &MpxTask::remainingDuration},
       {"Work", &MpxTask::work},
       {"ActualWork", &MpxTask::actualWork},
       {"RemainingWork", &MpxTask::remainingWork},
       {"RegularWork", &MpxTask::regularWork},
       {"OvertimeWork", &MpxTask::overtimeWork},
       {"ActualOvertimeWork", &MpxTask::actualOvertimeWork},
       {"RemainingOvertimeWork", &MpxTask::remainingOvertimeWork}},
  };
  const auto data = readText("<Project><Tasks><Task>" + fields.document() + "</Task></Tasks></Project>");
  ASSERT_EQ(data->tasks.size(), 1u);
  // UID is second in its list and so gets 101; taking the single task from the map spares the test
  // from repeating that number as a key.
  fields.expectRead(*data->tasks.begin()->second);
}

TEST(ProjectXmlRecordHandlers, ResourceElementsFillTheFieldsOfTheirNames) {
  // Members do not always follow the spelling of their elements, as NTAccount and OverAllocated
  // show. StandardRate is left out, because the reader multiplies it by the hours in its unit and
  // so does not store it unchanged.
  const PlainFields<MpxResource> fields{
      {{"ID", &MpxResource::id}, {"UID", &MpxResource::uid}, {"Type", &MpxResource::type}},
      {{"Name", &MpxResource::name},
       {"Initials", &MpxResource::initials},
       {"Phonetics", &MpxResource::phonetics},
       {"Group", &MpxResource::group},
       {"Notes", &MpxResource::notes},
       {"EmailAddress", &MpxResource::emailAddress},
       {"Code", &MpxResource::code},
       {"NTAccount", &MpxResource::ntAccount},
       {"MaterialLabel", &MpxResource::materialLabel}},
      {{"CanLevel", &MpxResource::canLevel},
       {"IsGeneric", &MpxResource::isGeneric},
       {"IsInactive", &MpxResource::isInactive},
       {"OverAllocated", &MpxResource::overallocated}},
      {{"AvailableFrom", &MpxResource::availableFrom},
       {"AvailableTo", &MpxResource::availableTo},
       {"Start", &MpxResource::start},
       {"Finish", &MpxResource::finish}},
      {{"MaxUnits", &MpxResource::maxUnits},
       {"PeakUnits", &MpxResource::peakUnits},
       {"PercentWorkComplete", &MpxResource::percentWorkComplete}},
      {{"Cost", &MpxResource::cost},
       {"ActualCost", &MpxResource::actualCost},
       {"RemainingCost", &MpxResource::remainingCost},
       {"OvertimeCost", &MpxResource::overtimeCost},
       {"ActualOvertimeCost", &MpxResource::actualOvertimeCost},
       {"RemainingOvertimeCost", &MpxResource::remainingOvertimeCost},
       {"CostVariance", &MpxResource::costVariance},
       {"CostPerUse", &MpxResource::costPerUse}},
      {{"Work", &MpxResource::work},
       {"ActualWork", &MpxResource::actualWork},
       {"RemainingWork", &MpxResource::remainingWork},
       {"RegularWork", &MpxResource::regularWork},
       {"OvertimeWork", &MpxResource::overtimeWork},
       {"ActualOvertimeWork", &MpxResource::actualOvertimeWork},
       {"RemainingOvertimeWork", &MpxResource::remainingOvertimeWork}},
  };
  const auto data =
      readText("<Project><Resources><Resource>" + fields.document() + "</Resource></Resources></Project>");
  ASSERT_EQ(data->resources.size(), 1u);
  fields.expectRead(*data->resources.begin()->second);
}

TEST(ProjectXmlRecordHandlers, AssignmentElementsFillTheFieldsOfTheirNames) {
  // CV and VAC are plain numbers, while CostVariance, ACWP, BCWP and BCWS are amounts of money.
  // CV, third in its list, is written as 3.5 and stays 3.5; ACWP, eighth in its list, is written
  // as 8.25 and becomes 82500.
  const PlainFields<MpxAssignment> fields{
      {{"UID", &MpxAssignment::uid},
       {"CostRateTable", &MpxAssignment::costRateTable},
       {"WorkContour", &MpxAssignment::workContour}},
      {{"Hyperlink", &MpxAssignment::hyperlink},
       {"HyperlinkAddress", &MpxAssignment::hyperlinkAddress},
       {"HyperlinkSubAddress", &MpxAssignment::hyperlinkSubAddress},
       {"Notes", &MpxAssignment::notes}},
      {{"Confirmed", &MpxAssignment::confirmed},
       {"ResponsePending", &MpxAssignment::responsePending},
       {"UpdateNeeded", &MpxAssignment::updateNeeded},
       {"FixedMaterial", &MpxAssignment::fixedMaterial},
       {"HasFixedRateUnits", &MpxAssignment::hasFixedRateUnits},
       {"LinkedFields", &MpxAssignment::linkedFields},
       {"Milestone", &MpxAssignment::milestone},
       {"OverAllocated", &MpxAssignment::overallocated}},
      {{"Start", &MpxAssignment::start},
       {"ActualStart", &MpxAssignment::actualStart},
       {"Finish", &MpxAssignment::finish},
       {"ActualFinish", &MpxAssignment::actualFinish},
       {"Stop", &MpxAssignment::stop},
       {"Resume", &MpxAssignment::resume}},
      {{"Units", &MpxAssignment::units},
       {"PercentWorkComplete", &MpxAssignment::percentWorkComplete},
       {"CV", &MpxAssignment::cv},
       {"VAC", &MpxAssignment::vac}},
      {{"Cost", &MpxAssignment::cost},
       {"ActualCost", &MpxAssignment::actualCost},
       {"OvertimeCost", &MpxAssignment::overtimeCost},
       {"ActualOvertimeCost", &MpxAssignment::actualOvertimeCost},
       {"RemainingCost", &MpxAssignment::remainingCost},
       {"RemainingOvertimeCost", &MpxAssignment::remainingOvertimeCost},
       {"CostVariance", &MpxAssignment::costVariance},
       {"ACWP", &MpxAssignment::acwp},
       {"BCWP", &MpxAssignment::bcwp},
       {"BCWS", &MpxAssignment::bcws}},
      {{"Work", &MpxAssignment::work},
       {"ActualWork", &MpxAssignment::actualWork},
       {"RegularWork", &MpxAssignment::regularWork},
       {"OvertimeWork", &MpxAssignment::overtimeWork},
       {"ActualOvertimeWork", &MpxAssignment::actualOvertimeWork},
       {"RemainingWork", &MpxAssignment::remainingWork},
       {"RemainingOvertimeWork", &MpxAssignment::remainingOvertimeWork}},
  };
  // An assignment is kept on its task, so task 3 comes first in the document and the assignment
  // refers to it by TaskUID. The elements written out here are those that do not suit the table,
  // either as keys or because of their unit.
  const auto data = readText(
      "<Project><Tasks><Task><UID>3</UID></Task></Tasks><Assignments><Assignment><TaskUID>3</TaskUID>"
      "<ResourceUID>4</ResourceUID><Delay>11</Delay><LevelingDelay>12</LevelingDelay><StartVariance>13</StartVariance>"
      "<FinishVariance>14</FinishVariance><WorkVariance>15.9</WorkVariance>" +
      fields.document() + "</Assignment></Assignments></Project>");
  const MpxTask& task = *data->tasks.at(3);
  ASSERT_EQ(task.assignments.size(), 1u);
  // The assignments of a task are keyed by resource uid, here 4, and not by the assignment's own
  // UID of 100.
  const MpxAssignment& assignment = *task.assignments.at(4);
  fields.expectRead(assignment);
  EXPECT_EQ(assignment.taskUid, 3);
  EXPECT_EQ(assignment.resourceUid, 4);
  // Seconds as written, not durations.
  EXPECT_EQ(assignment.delay.seconds, 11);
  EXPECT_EQ(assignment.levelingDelay.seconds, 12);
  EXPECT_EQ(assignment.startVariance.seconds, 13);
  EXPECT_EQ(assignment.finishVariance.seconds, 14);
  // The document says 15.9; the fraction is dropped, where rounding would give 16.
  EXPECT_EQ(assignment.workVariance.seconds, 15);
}

TEST(ProjectXmlRecordHandlers, TaskSecondsAreKeptAsWritten) {
  // These elements hold a bare number of seconds, not the PT form that durations use. Five
  // different values show a mix-up between the fields.
  const auto data = readText(
      "<Project><Tasks><Task><LevelingDelay>21</LevelingDelay><StartVariance>22</StartVariance>"
      "<FinishVariance>23</FinishVariance><FreeSlack>24</FreeSlack><TotalSlack>25</TotalSlack></Task></Tasks>"
      "</Project>");
  // The document gives this task no UID, and it is found under uid 1.
  const MpxTask& task = *data->tasks.at(1);
  EXPECT_EQ(task.levelingDelay.seconds, 21);
  EXPECT_EQ(task.startVariance.seconds, 22);
  EXPECT_EQ(task.finishVariance.seconds, 23);
  EXPECT_EQ(task.freeSlack.seconds, 24);
  EXPECT_EQ(task.totalSlack.seconds, 25);
}

// The part of the path after the last slash is looked up among the names without regard to case,
// and the text goes into the slot of values with the same index. Names and values therefore have
// to stay in step.
TEST(ProjectXmlRecordHandlers, ExtraTextIsFoundByItsLowerCasedName) {
  // The names as the reader declares them, so the test also shows that the
  // list is in the order the search needs.
  const auto declared = readText("<Project/>");
  const std::vector<std::string>& names = declared->taskExtraFieldNames;
  struct Case {
    const char* name;
    const char* path;
    int index;  // -1: nothing stored
  };
  // The cases cover both ends of the sorted list and near misses: hyper must not match a longer
  // name that begins with it, and a path without a slash is taken as a name whole.
  const Case cases[] = {
      {"first name", "/project/tasks/task/acwp", 0},
      {"mixed-case name in the list", "/project/tasks/task/calendaruid", 3},
      {"name after a prefix of it", "/project/tasks/task/issubprojectreadonly", 14},
      {"upper-case path", "/PROJECT/TASKS/TASK/RESUMEVALID", 15},
      {"last name", "/project/tasks/task/subprojectname", 16},
      {"name not in the list", "/project/tasks/task/manual", -1},
      {"prefix of a name", "/project/tasks/task/hyper", -1},
      {"path without a slash", "cv", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> values(names.size());
    projectxml::storeExtraText(values, names, c.path, "stored");
    // The full list is compared, so a text put in a second or a wrong slot fails the case as
    // surely as a missing one.
    std::vector<std::string> expected(names.size());
    if (c.index >= 0) expected[static_cast<std::size_t>(c.index)] = "stored";
    EXPECT_EQ(values, expected);
  }

  // A record whose values are fewer than the names loses the text, no more.
  std::vector<std::string> shortValues(2);
  // ResumeValid has index 15, far past the two slots, so the index has to be checked against the
  // size of values and not just that of names.
  projectxml::storeExtraText(shortValues, names, "/project/tasks/task/resumevalid", "stored");
  EXPECT_EQ(shortValues, std::vector<std::string>(2));
}

}  // namespace
}  // namespace mpp
