/*
 * Checks how readProjectXml turns Project XML into an MpxProjectData: links, numbering, rates,
 * calendars, assignments, baselines, code mappings and refused values. A test reads a fixture file
 * with readFixture or a document built in place with readText, then finds records by UID through
 * task and resource and compares their fields. Those lookups return references into the data
 * object, so a test has to keep the returned unique_ptr alive while it checks them. Expected dates
 * go through at and plain durations through seconds, which puts both in the record's unit of
 * seconds.
 */
#include "formaterror.h"
#include "mpxcivildate.h"
#include "mpxprojectdata.h"
#include "projectxmlreader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace mpp {
namespace {

// Binary mode hands the reader the bytes of the file with no newline translation. The open check
// is an EXPECT because the ASSERT macros return without a value and cannot be used in a function
// that returns one; after a failed open the read therefore still runs, on a stream in a failed
// state.
std::unique_ptr<MpxProjectData> readFixture(const std::string& name) {
  std::ifstream file(std::string(ORVANTO_TEST_DATA_DIR) + "/mspdi/" + name, std::ios::binary);
  EXPECT_TRUE(file.is_open()) << name;
  auto data = std::make_unique<MpxProjectData>();
  readProjectXml(file, *data);
  return data;
}

// Same path as readFixture but from a string, so a case can state its whole input beside its
// expected value. Whatever readProjectXml throws passes through to the caller, which the
// refused-value test depends on.
std::unique_ptr<MpxProjectData> readText(const std::string& document) {
  std::istringstream stream(document);
  auto data = std::make_unique<MpxProjectData>();
  readProjectXml(stream, *data);
  return data;
}

// A document of one task with UID 1 whose further children are `children`.
std::string oneTask(const std::string& children) {
  // The children are pasted in unescaped, so they must already be well-formed XML. The UID is
  // fixed at 1, which is why the table cases look up task 1.
  return "<Project><Tasks><Task><UID>1</UID>" + children + "</Task></Tasks></Project>";
}

std::string oneResource(const std::string& children) {
  return "<Project><Resources><Resource><UID>1</UID>" + children + "</Resource></Resources></Project>";
}

// Throws when the UID is missing, because a function returning a reference cannot leave through an
// ASSERT macro. GoogleTest reports the exception as a failure of the running test. The reference
// points into data and dies with it.
const MpxTask& task(const MpxProjectData& data, std::int32_t uid) {
  const auto found = data.tasks.find(uid);
  if (found == data.tasks.end()) throw std::out_of_range("no task " + std::to_string(uid));
  return *found->second;
}

const MpxResource& resource(const MpxProjectData& data, std::int32_t uid) {
  const auto found = data.resources.find(uid);
  if (found == data.resources.end()) throw std::out_of_range("no resource " + std::to_string(uid));
  return *found->second;
}

// Gives the position of a name in the list of extra field names. The same position holds the value
// in a record's extraValues, so the two vectors have to stay equally long and equally ordered. An
// unknown name throws instead of yielding an index past the end.
std::size_t extraIndex(const std::vector<std::string>& names, const std::string& name) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return i;
  }
  throw std::out_of_range("no extra field " + name);
}

// Minutes and seconds are fixed at 0, so only times on the full hour can be expected through this
// helper; without an hour it means midnight.
std::int64_t at(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour = 0) {
  return secondsFromCivil({year, month, day, hour, 0, 0});
}

// The first member, the elapsed flag, is left false; elapsed durations are spelled out as
// MpxDuration. The sign can sit in two places: a link lead has a positive count with the negative
// flag set, while variances and slacks have a negative count with the flag clear. So
// seconds(28800, true) and seconds(-28800) are different values.
MpxDuration seconds(std::int64_t count, bool negative = false) { return MpxDuration{false, count, negative}; }

TEST(ProjectXmlTaskHandlers, LinksKeepTypeLagAndFormatAndAMissingTypeIsFinishToStart) {
  const auto data = readFixture("task_links_with_missing_type_and_lead.xml");

  const MpxTask& pour = task(*data, 2);
  // The size is asserted, not just expected, so that a missing link ends the test here instead of
  // indexing past the end of the vector below.
  ASSERT_EQ(pour.predecessors.size(), 1u);
  EXPECT_EQ(pour.predecessors[0].predecessorUid, 1);
  EXPECT_EQ(pour.predecessors[0].type, kMpxStartToStart);
  EXPECT_EQ(pour.predecessors[0].lag, seconds(28800, true));  // LinkLag -4800: a lead of one 8-hour day
  EXPECT_EQ(pour.predecessors[0].lagFormat, 2);               // Project XML 7: days
  EXPECT_FALSE(pour.predecessors[0].crossProject);

  const MpxTask& cure = task(*data, 3);
  ASSERT_EQ(cure.predecessors.size(), 3u);
  EXPECT_EQ(cure.predecessors[0].predecessorUid, 2);
  EXPECT_EQ(cure.predecessors[0].type, kMpxFinishToStart);  // no Type element
  EXPECT_EQ(cure.predecessors[0].lag, seconds(90));         // LinkLag 15
  EXPECT_EQ(cure.predecessors[0].lagFormat, 1);             // Project XML 5: hours
  // The next link starts from the defaults again, not from the link before.
  EXPECT_EQ(cure.predecessors[1].predecessorUid, 1);
  EXPECT_EQ(cure.predecessors[1].type, kMpxFinishToFinish);
  EXPECT_EQ(cure.predecessors[1].lag, seconds(0));
  EXPECT_EQ(cure.predecessors[1].lagFormat, 2);
  EXPECT_TRUE(cure.predecessors[2].crossProject);
  EXPECT_EQ(cure.predecessors[2].crossProjectName, "C:\\Plans\\Other.mpp\\5");
  EXPECT_EQ(cure.predecessors[2].predecessorUid, 99);

  // Mirrored in UID order of the linking tasks; the cross-project link is not.
  const MpxTask& dig = task(*data, 1);
  ASSERT_EQ(dig.successors.size(), 2u);
  // A mirrored link uses the same fields as a predecessor link, so predecessorUid here holds the
  // UID of the task at the other end, the one that follows. Type and lag are carried over
  // unchanged.
  EXPECT_EQ(dig.successors[0].predecessorUid, 2);
  EXPECT_EQ(dig.successors[0].type, kMpxStartToStart);
  EXPECT_EQ(dig.successors[0].lag, seconds(28800, true));
  EXPECT_EQ(dig.successors[1].predecessorUid, 3);
  EXPECT_EQ(dig.successors[1].type, kMpxFinishToFinish);
  ASSERT_EQ(pour.successors.size(), 1u);
  EXPECT_EQ(pour.successors[0].predecessorUid, 3);
  EXPECT_EQ(pour.successors[0].type, kMpxFinishToStart);
  EXPECT_TRUE(cure.successors.empty());

  // 57600 seconds are 16 hours, two working days of 8 hours. The elapsed duration below is 48
  // hours, two days of 24 hours, and only its flag tells a reader of the record to count it that
  // way.
  EXPECT_EQ(dig.duration, seconds(57600));                       // DurationFormat 7: days
  EXPECT_EQ(pour.duration, (MpxDuration{true, 172800, false}));  // DurationFormat 8: elapsed days
}

TEST(ProjectXmlTaskHandlers, TasksAndResourcesWithoutIdsAreNumberedInDocumentOrder) {
  const auto data = readFixture("summary_task_tree_with_outline_numbers.xml");

  struct Expected {
    std::int32_t uid;
    std::int32_t id;
    const char* name;
    const char* outlineNumber;
    std::int32_t outlineLevel;
    const char* wbs;
    std::int16_t wbsLevel;
    bool summary;
  };
  // UID and ID are separate numberings: Permit has UID 40 but ID 3, between Survey and Phase B.
  // The outline numbers are text, since Roof's 2.10 and Frame's 2.1 would be the same value if
  // they were read as numbers.
  const Expected expected[] = {
      {0, 0, "Outline", "0", 0, "", 0, true},       {1, 1, "Phase A", "1", 1, "A", 1, true},
      {2, 2, "Survey", "1.1", 2, "A.1", 2, false},  {4, 4, "Phase B", "2", 1, "B", 1, true},
      {5, 5, "Roof", "2.10", 2, "B.10", 2, false},  {10, 10, "Frame", "2.1", 2, "B.1", 2, false},
      {40, 3, "Permit", "1.2", 2, "A.2", 2, false},
  };
  // The lookup by UID in the loop would not notice a surplus task, so the count is compared first.
  ASSERT_EQ(data->tasks.size(), std::size(expected));
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    const MpxTask& t = task(*data, e.uid);
    EXPECT_EQ(t.id, e.id);
    EXPECT_EQ(t.name, e.name);
    EXPECT_EQ(t.outlineNumber, e.outlineNumber);
    EXPECT_EQ(t.outlineLevel, e.outlineLevel);
    EXPECT_EQ(t.wbs, e.wbs);
    EXPECT_EQ(t.wbsLevel, e.wbsLevel);
    EXPECT_EQ(t.summary, e.summary);
    EXPECT_EQ(t.priority, 500);
    // A task has one slot for every extra field name, filled or not. This is what makes an index
    // from extraIndex valid for extraValues, which other tests subscript without a bounds check.
    EXPECT_EQ(t.extraValues.size(), data->taskExtraFieldNames.size());
  }

  // The resources count from 1 on their own.
  ASSERT_EQ(data->resources.size(), 2u);
  EXPECT_EQ(resource(*data, 1).id, 1);
  EXPECT_EQ(resource(*data, 1).name, "Crew");
  EXPECT_EQ(resource(*data, 1).type, 1);
  EXPECT_EQ(resource(*data, 2).id, 2);
  EXPECT_EQ(resource(*data, 2).name, "Crane");
  EXPECT_EQ(resource(*data, 2).type, 0);
  EXPECT_EQ(resource(*data, 2).extraValues.size(), data->resourceExtraFieldNames.size());
}

TEST(ProjectXmlTaskHandlers, ManuallyScheduledTaskReadsItsKnownElementsAndSkipsTheRest) {
  // ManualFinish holds no date and the timephased data no number: neither is
  // in the tables, so neither is parsed, and the Type and UID inside the
  // timephased data do not reach the task.
  const auto data = readFixture("manually_scheduled_task.xml");

  ASSERT_EQ(data->tasks.size(), 1u);
  const MpxTask& order = task(*data, 1);
  EXPECT_EQ(order.name, "Order steel");
  EXPECT_EQ(order.type, 0);
  EXPECT_EQ(order.start, at(2024, 3, 4, 8));
  EXPECT_EQ(order.finish, at(2024, 3, 8, 17));
  // 144000 seconds are 40 hours, the five 8-hour days from March 4 to March 8.
  EXPECT_EQ(order.duration, seconds(144000));  // DurationFormat 53 is odd: not elapsed
  EXPECT_EQ(order.constraintType, kMpxStartNoEarlierThan);
  EXPECT_EQ(order.constraintDate, at(2024, 3, 4, 8));
  EXPECT_EQ(order.fixedCostAccrual, 1);
  EXPECT_EQ(order.extraValues[extraIndex(data->taskExtraFieldNames, "IgnoreResourceCalendar")], "0");
}

TEST(ProjectXmlResourceHandlers, RatesPeriodsAndCalendarsFollowTheirRules) {
  const auto data = readFixture("resources_with_rates_and_base_calendar_chain.xml");
  ASSERT_EQ(data->resources.size(), 3u);

  const MpxResource& welder = resource(*data, 1);
  EXPECT_EQ(welder.name, "Welder");
  EXPECT_EQ(welder.initials, "W");
  EXPECT_EQ(welder.group, "Trades");
  EXPECT_DOUBLE_EQ(welder.maxUnits, 2.5);
  // Rates are held in ten-thousandths of a currency unit per named unit of time: 50 an hour times
  // 8 hours is 400 a day, stored as 4000000. The overtime rate stays hourly, so 755000 is 75.5 an
  // hour.
  EXPECT_EQ(welder.standardRate, (MpxRate{4000000, kMpxRateDays}));  // 50 an hour, 8-hour days
  EXPECT_EQ(welder.overtimeRate, (MpxRate{755000, kMpxRateHours}));
  EXPECT_EQ(welder.costPerUse, 125000);
  EXPECT_EQ(welder.accrueAt, 1);  // Project XML 2: at the end
  // Must hold before the next line dereferences the calendar; a null pointer there would crash the
  // test program instead of failing one test.
  ASSERT_TRUE(welder.calendar);
  EXPECT_EQ(welder.calendar->uid, 3);
  EXPECT_EQ(welder.baseCalendar, "Standard");
  // Extra fields keep their text, so the sign and the decimals are compared as characters and not
  // as a number.
  EXPECT_EQ(welder.extraValues[extraIndex(data->resourceExtraFieldNames, "SV")], "-12.5");
  EXPECT_EQ(welder.extraValues[extraIndex(data->resourceExtraFieldNames, "WorkGroup")], "0");
  ASSERT_EQ(welder.baselines.size(), 1u);  // the second baseline 2 is dropped
  // Baselines are keyed by their baseline number, so at(2) asks for baseline 2 and not for a third
  // entry. It throws if that number is missing.
  EXPECT_EQ(welder.baselines.at(2)->work, seconds(18000));
  EXPECT_EQ(welder.baselines.at(2)->cost, 100000);
  EXPECT_EQ(welder.baselines.at(2)->bcwp, 110000);
  EXPECT_EQ(welder.baselines.at(2)->bcws, 120000);
  ASSERT_EQ(welder.extendedAttributes.size(), 1u);
  EXPECT_EQ(welder.extendedAttributes[0].uid, 31);
  EXPECT_EQ(welder.extendedAttributes[0].fieldId, 205520904);
  EXPECT_EQ(welder.extendedAttributes[0].value, "PT16H0M0S");
  EXPECT_EQ(welder.extendedAttributes[0].durationFormat, 2);
  ASSERT_EQ(welder.outlineCodes.size(), 1u);
  EXPECT_EQ(welder.outlineCodes[0].uid, -1);
  EXPECT_EQ(welder.outlineCodes[0].fieldId, "205521056");
  EXPECT_EQ(welder.outlineCodes[0].valueId, 2);

  ASSERT_EQ(welder.availabilityPeriods.size(), 2u);
  EXPECT_EQ(welder.availabilityPeriods[0].availableFrom, at(2024, 1, 1));
  EXPECT_EQ(welder.availabilityPeriods[0].availableTo, at(2024, 7, 1));
  EXPECT_DOUBLE_EQ(welder.availabilityPeriods[0].availableUnits, 2.0);
  // The second period starts at the same second the first one ends, and both limits are stored as
  // given, with neither moved to avoid the overlap.
  EXPECT_EQ(welder.availabilityPeriods[1].availableFrom, at(2024, 7, 1));
  EXPECT_DOUBLE_EQ(welder.availabilityPeriods[1].availableUnits, 1.0);  // reset per period

  // The second Rate names only its dates and standard rate: the rest, the
  // standard rate's unit included, carries over from the first.
  ASSERT_EQ(welder.rates.size(), 2u);
  EXPECT_EQ(welder.rates[0].rateTable, 0);
  EXPECT_EQ(welder.rates[0].ratesFrom, at(2024, 1, 1));
  EXPECT_EQ(welder.rates[0].standardRate, (MpxRate{4000000, kMpxRateDays}));
  EXPECT_EQ(welder.rates[0].overtimeRate, (MpxRate{600000, kMpxRateHours}));
  EXPECT_EQ(welder.rates[0].costPerUse, 125000);
  EXPECT_EQ(welder.rates[1].ratesFrom, at(2024, 7, 1));
  EXPECT_EQ(welder.rates[1].ratesTo, at(2024, 12, 31));
  // 4400000 is 440 a day, or 55 an hour over 8 hours. The amount depends on the carried unit as
  // well as the label: as an hourly rate the same 55 would be 550000. Availability periods differ
  // from this, since their units start afresh for each period.
  EXPECT_EQ(welder.rates[1].standardRate, (MpxRate{4400000, kMpxRateDays}));
  EXPECT_EQ(welder.rates[1].overtimeRate, (MpxRate{600000, kMpxRateHours}));
  EXPECT_EQ(welder.rates[1].costPerUse, 125000);

  // A base calendar has no base calendar name to give.
  const MpxResource& night = resource(*data, 2);
  ASSERT_TRUE(night.calendar);
  EXPECT_EQ(night.calendar->uid, 4);
  EXPECT_EQ(night.baseCalendar, "");
  EXPECT_EQ(night.accrueAt, 2);
  // On the same scale as the welder's rates this is 1600 a week.
  EXPECT_EQ(night.standardRate, (MpxRate{16000000, kMpxRateWeeks}));

  // A calendar UID that matches nothing leaves both unset.
  const MpxResource& concrete = resource(*data, 3);
  EXPECT_FALSE(concrete.calendar);
  EXPECT_EQ(concrete.baseCalendar, "");
  EXPECT_EQ(concrete.accrueAt, 0);
  EXPECT_EQ(concrete.type, 0);
  EXPECT_EQ(concrete.materialLabel, "m3");
  EXPECT_FALSE(concrete.canLevel);
}

TEST(ProjectXmlAssignmentHandlers, AssignmentsJoinTasksAlreadyReadAndTheFirstOfAPairStays) {
  const auto data = readFixture("assignments_before_and_after_tasks.xml");

  // Before any task: one without TaskUID has no task, and the one naming task
  // 9 comes before task 9 is read. Neither is kept.
  const MpxTask& pour = task(*data, 9);
  // A task's assignments are keyed by resource UID, so it can hold only one for a given resource.
  // The key 5 below is the resource, while the uid compared after it is the assignment's own.
  ASSERT_EQ(pour.assignments.size(), 1u);
  const MpxAssignment& pump = *pour.assignments.at(5);
  EXPECT_EQ(pump.uid, 3);  // not the second assignment of resource 5 to task 9
  EXPECT_EQ(pump.taskUid, 9);
  EXPECT_DOUBLE_EQ(pump.units, 0.5);
  EXPECT_EQ(pump.work, seconds(43200));
  EXPECT_EQ(pump.delay, seconds(4800));
  EXPECT_EQ(pump.workVariance, seconds(-2400));
  EXPECT_EQ(pump.start, at(2024, 3, 4, 8));
  EXPECT_EQ(pump.cost, 1205000);
  EXPECT_TRUE(pump.confirmed);
  EXPECT_EQ(pump.workContour, 2);
  EXPECT_EQ(pump.notes, "Morning pour only");
  ASSERT_EQ(pump.baselines.size(), 1u);
  const MpxAssignmentBaseline& baseline = *pump.baselines.at(0);
  EXPECT_EQ(baseline.start, at(2024, 3, 4, 8));
  EXPECT_EQ(baseline.finish, at(2024, 3, 5, 8));
  EXPECT_EQ(baseline.work, seconds(36000));
  EXPECT_EQ(baseline.cost, 1000000);
  EXPECT_EQ(baseline.bcwp, 400000);
  EXPECT_EQ(baseline.bcws, 500000);
  ASSERT_EQ(pump.extendedAttributes.size(), 1u);
  EXPECT_EQ(pump.extendedAttributes[0].uid, 7);
  EXPECT_EQ(pump.extendedAttributes[0].valueId, "12");
  EXPECT_EQ(pump.extendedAttributes[0].fieldId, 255852719);
  EXPECT_EQ(pump.extendedAttributes[0].value, "night");
  EXPECT_EQ(pump.extendedAttributes[0].durationFormat, 2);

  // Without TaskUID an assignment belongs to the task read last; one whose
  // task is not in the document is dropped.
  const MpxTask& strip = task(*data, 12);
  // An unmatched assignment must not end up on this task either, so the count matters as much as
  // the entry found under resource 6.
  ASSERT_EQ(strip.assignments.size(), 1u);
  EXPECT_EQ(strip.assignments.at(6)->uid, 6);
  // The task's UID is filled in on the assignment although its TaskUID element was absent, so
  // later code can rely on the field.
  EXPECT_EQ(strip.assignments.at(6)->taskUid, 12);
}

TEST(ProjectXmlTaskHandlers, DuplicateUidKeepsTheFirstRecordAndLinksReachIt) {
  const auto data = readFixture("tasks_and_resources_with_duplicate_uids.xml");

  ASSERT_EQ(data->tasks.size(), 3u);
  const MpxTask& seven = task(*data, 7);
  EXPECT_EQ(seven.name, "First seven");
  ASSERT_EQ(seven.predecessors.size(), 1u);
  EXPECT_EQ(seven.predecessors[0].type, kMpxFinishToStart);
  ASSERT_EQ(seven.successors.size(), 1u);
  EXPECT_EQ(seven.successors[0].predecessorUid, 8);
  ASSERT_EQ(task(*data, 3).successors.size(), 1u);  // nothing from the dropped task
  EXPECT_EQ(task(*data, 3).successors[0].type, kMpxFinishToStart);
  // Assignments find their task by UID as well, so they too must reach the record that was kept.
  EXPECT_EQ(seven.assignments.size(), 1u);

  ASSERT_EQ(data->resources.size(), 1u);
  EXPECT_EQ(resource(*data, 2).name, "First two");
}

TEST(ProjectXmlTaskHandlers, BaselinesCustomValuesAndExtraTextsAreKept) {
  const auto data = readFixture("task_baselines_and_custom_fields.xml");
  const MpxTask& inspect = task(*data, 5);

  EXPECT_EQ(inspect.name, "Inspect & sign off");
  EXPECT_EQ(inspect.priority, 700);
  EXPECT_EQ(inspect.cost, 12345678);
  EXPECT_DOUBLE_EQ(inspect.percentComplete, 50.0);
  EXPECT_TRUE(inspect.critical);
  EXPECT_FALSE(inspect.milestone);
  // Link lags come in units of six seconds, where 4800 would become 28800. Slack is not scaled
  // that way, so the written number is stored as the count.
  EXPECT_EQ(inspect.freeSlack, seconds(4800));    // as written, not converted
  EXPECT_EQ(inspect.totalSlack, seconds(-9600));  // a negative count, not the flag
  EXPECT_EQ(inspect.workVariance, seconds(-150));

  // Starts with one untouched string per name and sets just the three fields expected from the
  // fixture. Comparing the whole vector then also proves that no other extra field received a
  // value.
  std::vector<std::string> extras(data->taskExtraFieldNames.size());
  extras[extraIndex(data->taskExtraFieldNames, "CalendarUID")] = "3";
  extras[extraIndex(data->taskExtraFieldNames, "Hyperlink")] = "Site photos";
  extras[extraIndex(data->taskExtraFieldNames, "ResumeValid")] = "1";
  EXPECT_EQ(inspect.extraValues, extras);
  // Pins the order of the name table. A name inserted or removed before ResumeValid would shift
  // this index, which the checks by name above would not notice.
  EXPECT_EQ(extraIndex(data->taskExtraFieldNames, "ResumeValid"), 15u);

  // Two values of one field are both kept, in document order.
  ASSERT_EQ(inspect.extendedAttributes.size(), 2u);
  EXPECT_EQ(inspect.extendedAttributes[0].fieldId, 188743731);
  EXPECT_EQ(inspect.extendedAttributes[0].value, "North wing");
  EXPECT_EQ(inspect.extendedAttributes[0].durationFormat, 2);
  EXPECT_EQ(inspect.extendedAttributes[1].fieldId, 188743731);
  EXPECT_EQ(inspect.extendedAttributes[1].value, "South wing");
  EXPECT_EQ(inspect.extendedAttributes[1].durationFormat, 34);  // elapsed days

  ASSERT_EQ(inspect.outlineCodes.size(), 1u);
  EXPECT_EQ(inspect.outlineCodes[0].uid, 11);
  EXPECT_EQ(inspect.outlineCodes[0].fieldId, "188743767");
  EXPECT_EQ(inspect.outlineCodes[0].valueId, 4);

  // The first baseline 1 stays; baseline 0 feeds the earned value fields.
  ASSERT_EQ(inspect.baselines.size(), 2u);
  const MpxTaskBaseline& first = *inspect.baselines.at(1);
  EXPECT_EQ(first.start, at(2024, 3, 11, 8));
  EXPECT_EQ(first.finish, at(2024, 3, 15, 17));
  EXPECT_EQ(first.duration, seconds(144000));
  // The estimated form is the plain days code 2 plus 16, as the elapsed days code 34 above is 2
  // plus 32.
  EXPECT_EQ(first.durationFormat, 18);  // estimated days
  EXPECT_EQ(first.cost, 9000000);
  EXPECT_EQ(first.bcwp, 4500000);
  EXPECT_EQ(first.bcws, 5005000);
  EXPECT_TRUE(first.interim);
  const MpxTaskBaseline& current = *inspect.baselines.at(0);
  // The estimated flag is independent of the format: it is set here although the format is 2,
  // plain days.
  EXPECT_TRUE(current.estimatedDuration);
  EXPECT_EQ(current.durationFormat, 2);
  // The task's own baseline fields must come from baseline 0, whichever other baselines exist. The
  // values tell the two apart: March 4 to 8 and a cost of 10000000 here, against March 11 to 15
  // and 9000000 in baseline 1.
  EXPECT_EQ(inspect.baselineStart, at(2024, 3, 4, 8));
  EXPECT_EQ(inspect.baselineFinish, at(2024, 3, 8, 17));
  EXPECT_EQ(inspect.baselineDuration, seconds(144000));
  EXPECT_EQ(inspect.baselineWork, seconds(288000));
  EXPECT_EQ(inspect.baselineCost, 10000000);
}

// Codes that Project XML numbers otherwise than the record, one document each.
TEST(ProjectXmlTaskHandlers, CodesAreMappedToTheRecordNumbering) {
  // The lambdas return by value, so the result does not refer to the data object, which is
  // destroyed at the end of each pass through the loop.
  const auto constraint = [](const MpxProjectData& d) { return task(d, 1).constraintType; };
  const auto fixedCost = [](const MpxProjectData& d) { return task(d, 1).fixedCostAccrual; };
  const auto accrueAt = [](const MpxProjectData& d) { return resource(d, 1).accrueAt; };
  struct Case {
    const char* name;
    std::string document;
    // Gives lambdas of different closure types one common type, so they fit in one table, and
    // converts the different code fields to a 32-bit integer for the comparison.
    std::function<std::int32_t(const MpxProjectData&)> field;
    std::int32_t expected;
  };
  // The two accrual elements number end and prorated the other way round: end is 3 in
  // FixedCostAccrual but 2 in AccrueAt. Both must come out as 0 for start, 1 for end and 2 for
  // prorated, so they cannot share a mapping. The unknown accrual codes tested give prorated,
  // whereas an unknown constraint leaves the earlier one in place; those cases set 3 first so that
  // the kept value shows.
  const Case cases[] = {
      {"as soon as possible", oneTask("<ConstraintType>0</ConstraintType>"), constraint, kMpxAsSoonAsPossible},
      {"as late as possible", oneTask("<ConstraintType>1</ConstraintType>"), constraint, kMpxAsLateAsPossible},
      {"must start on", oneTask("<ConstraintType>2</ConstraintType>"), constraint, kMpxMustStartOn},
      {"must finish on", oneTask("<ConstraintType>3</ConstraintType>"), constraint, kMpxMustFinishOn},
      {"start no earlier than", oneTask("<ConstraintType>4</ConstraintType>"), constraint, kMpxStartNoEarlierThan},
      {"start no later than", oneTask("<ConstraintType>5</ConstraintType>"), constraint, kMpxStartNoLaterThan},
      {"finish no earlier than", oneTask("<ConstraintType>6</ConstraintType>"), constraint, kMpxFinishNoEarlierThan},
      {"finish no later than", oneTask("<ConstraintType>7</ConstraintType>"), constraint, kMpxFinishNoLaterThan},
      {"unknown constraint keeps the one before",
       oneTask("<ConstraintType>3</ConstraintType><ConstraintType>8</ConstraintType>"), constraint, kMpxMustFinishOn},
      {"negative constraint keeps the one before",
       oneTask("<ConstraintType>3</ConstraintType><ConstraintType>-1</ConstraintType>"), constraint, kMpxMustFinishOn},
      {"fixed cost at start", oneTask("<FixedCostAccrual>1</FixedCostAccrual>"), fixedCost, 0},
      {"fixed cost prorated", oneTask("<FixedCostAccrual>2</FixedCostAccrual>"), fixedCost, 2},
      {"fixed cost at end", oneTask("<FixedCostAccrual>3</FixedCostAccrual>"), fixedCost, 1},
      {"fixed cost unknown", oneTask("<FixedCostAccrual>0</FixedCostAccrual>"), fixedCost, 2},
      {"resource cost at start", oneResource("<AccrueAt>1</AccrueAt>"), accrueAt, 0},
      {"resource cost at end", oneResource("<AccrueAt>2</AccrueAt>"), accrueAt, 1},
      {"resource cost prorated", oneResource("<AccrueAt>3</AccrueAt>"), accrueAt, 2},
      {"resource cost unknown", oneResource("<AccrueAt>9</AccrueAt>"), accrueAt, 2},
  };
  for (const Case& c : cases) {
    // Adds the case name to any failure inside the loop, since the line number is the same for
    // every case.
    SCOPED_TRACE(c.name);
    const auto data = readText(c.document);
    EXPECT_EQ(c.field(*data), c.expected);
  }
}

// Durations and numbers that are kept as written or taken apart, not parsed
// as durations.
TEST(ProjectXmlTaskHandlers, SpecialDurationsAreReadAsTheirElementsSay) {
  // at(0) throws if the link was not stored, so a lost link fails the test instead of reading past
  // the vector.
  const auto lag = [](const MpxProjectData& d) { return task(d, 1).predecessors.at(0).lag; };
  const auto duration = [](const MpxProjectData& d) { return task(d, 1).duration; };
  const auto workVariance = [](const MpxProjectData& d) { return task(d, 1).workVariance; };
  // The task names itself as predecessor, which lets a single task carry a link to a UID that
  // exists.
  const auto link = [](const std::string& lagText) {
    return "<Project><Tasks><Task><UID>1</UID><PredecessorLink><PredecessorUID>1</PredecessorUID><LinkLag>" + lagText +
           "</LinkLag></PredecessorLink></Task></Tasks></Project>";
  };
  constexpr auto int64Max = std::numeric_limits<std::int64_t>::max();
  constexpr auto int64Min = std::numeric_limits<std::int64_t>::min();
  struct Case {
    const char* name;
    std::string document;
    std::function<MpxDuration(const MpxProjectData&)> field;
    MpxDuration expected;
  };
  // A lag unit is a tenth of a minute, so 15 gives 90 seconds and -1 gives 6 with the negative
  // flag. The largest 32-bit lag times 6 is 12884901882, which needs 64-bit arithmetic. Formats 4,
  // 8 and 42 set the elapsed flag and 7 does not. Work variance is read as a floating-point number
  // and cut to an integer: -2.9 becomes -2, and values beyond the 64-bit range, infinity included,
  // stop at its limits.
  const Case cases[] = {
      {"lead of one day", link("-4800"), lag, {false, 28800, true}},
      {"lag of a minute and a half", link("15"), lag, {false, 90, false}},
      {"lead of six seconds", link("-1"), lag, {false, 6, true}},
      {"largest lag does not overflow", link("2147483647"), lag, {false, 12884901882, false}},
      {"elapsed days",
       oneTask("<Duration>PT8H0M0S</Duration><DurationFormat>8</DurationFormat>"),
       duration,
       {true, 28800, false}},
      {"days",
       oneTask("<Duration>PT8H0M0S</Duration><DurationFormat>7</DurationFormat>"),
       duration,
       {false, 28800, false}},
      {"elapsed minutes",
       oneTask("<Duration>PT1H0M0S</Duration><DurationFormat>4</DurationFormat>"),
       duration,
       {true, 3600, false}},
      {"estimated elapsed weeks",
       oneTask("<Duration>PT40H0M0S</Duration><DurationFormat>42</DurationFormat>"),
       duration,
       {true, 144000, false}},
      {"work variance truncates toward zero",
       oneTask("<WorkVariance>-2.9</WorkVariance>"),
       workVariance,
       {false, -2, false}},
      {"huge work variance saturates",
       oneTask("<WorkVariance>1e300</WorkVariance>"),
       workVariance,
       {false, int64Max, false}},
      {"infinite negative work variance saturates",
       oneTask("<WorkVariance>-1e999</WorkVariance>"),
       workVariance,
       {false, int64Min, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto data = readText(c.document);
    EXPECT_EQ(c.field(*data), c.expected);
  }
}

TEST(ProjectXmlTaskHandlers, PriorityAndWbsLevelKeepTheLowSixteenBits) {
  const auto data = readText(oneTask("<Priority>70000</Priority><WBSLevel>-1</WBSLevel>"));
  // 70000 minus 65536 is 4464, so the value wraps instead of being clamped or refused. The WBS
  // level of -1 has all sixteen low bits set and reads back as -1 in the signed field.
  EXPECT_EQ(task(*data, 1).priority, 4464);
  EXPECT_EQ(task(*data, 1).wbsLevel, -1);
}

TEST(ProjectXmlTaskHandlers, RecurringIsReadAndIgnored) {
  // The text is no number, so the read would fail here if the element's content were parsed.
  // Reaching the next line shows that it is not.
  const auto data = readText(oneTask("<Recurring>every now and then</Recurring>"));
  EXPECT_EQ(task(*data, 1).recurring, 0);
}

// A value its parser refuses stops the read at the end tag of its element.
TEST(ProjectXmlTaskHandlers, RefusedValueStopsAtItsEndTag) {
  struct Case {
    const char* name;
    std::string document;
    std::string endTag;
    std::string expected;
  };
  // A value has to match in full: a trailing blank after an integer, a letter after a decimal
  // number and a date without a time are all refused. The last column is the kind of value the
  // error must report as expected.
  const Case cases[] = {
      {"task flag", oneTask("\n<Milestone>maybe</Milestone>"), "</Milestone>", "<boolean>"},
      {"task duration", oneTask("\n<Work>8 hours</Work>"), "</Work>", "<duration>"},
      {"link type with a trailing blank",
       oneTask("<PredecessorLink>\n<PredecessorUID>1</PredecessorUID><Type>1 </Type></PredecessorLink>"), "</Type>",
       "<integer>"},
      {"task baseline date", oneTask("<Baseline>\n<Start>soon</Start></Baseline>"), "</Start>", "<time>"},
      {"resource rate", oneResource("\n<StandardRate>1.2x</StandardRate>"), "</StandardRate>", "<currency>"},
      {"rate table format", oneResource("<Rates><Rate>\n<StandardRateFormat>x</StandardRateFormat></Rate></Rates>"),
       "</StandardRateFormat>", "<integer>"},
      {"availability units",
       oneResource("<AvailabilityPeriods><AvailabilityPeriod>\n<AvailableUnits>most</"
                   "AvailableUnits></AvailabilityPeriod></AvailabilityPeriods>"),
       "</AvailableUnits>", "<number>"},
      {"assignment date",
       "<Project><Assignments><Assignment>\n<Start>2024-03-04</Start></Assignment></Assignments></Project>", "</Start>",
       "<time>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every document puts the bad element on its second line.
    const std::size_t lineStart = c.document.find('\n') + 1;
    const int column = static_cast<int>(c.document.find(c.endTag) - lineStart);
    try {
      readText(c.document);
      // Reached only if the read succeeded. The failure is recorded without leaving the loop, so
      // the remaining cases still run. An exception of another type is not caught here and ends
      // the whole test.
      ADD_FAILURE() << "no format error";
    } catch (const format_error& e) {
      EXPECT_EQ(e.line, 2);
      EXPECT_EQ(e.column, column);
      EXPECT_EQ(e.expected, c.expected);
      EXPECT_EQ(e.found, "");
    }
  }
}

}  // namespace
}  // namespace mpp
