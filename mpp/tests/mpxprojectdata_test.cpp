/*
 * Pins the starting values, insertion rules and header reset of the in-memory project that the
 * readers fill. The tests go from an empty object through two sets of reading defaults to maps
 * filled with tasks, resources, calendars and assignments. A record is created, gets its key field
 * set and is then added; a second record under a used key is refused and the first one stays. The
 * last test covers the partial reset of the project header.
 */
#include "mpxprojectdata.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

using mpp::MpxDuration;
using mpp::MpxProjectData;
using mpp::MpxRate;

static_assert(!std::is_copy_constructible_v<MpxProjectData>, "a record is never copied as a whole");
static_assert(!std::is_copy_assignable_v<MpxProjectData>, "a record is never assigned as a whole");

// Construction does not apply the reading defaults: hoursPerDay is an empty duration here and
// becomes 28,800 seconds once one of the two setters tested below has run.
TEST(MpxProjectData, ConstructionIsEmpty) {
  const MpxProjectData data;
  EXPECT_TRUE(data.fileInfo.codePage.empty());
  EXPECT_TRUE(data.currency.symbol.empty());
  EXPECT_EQ(data.defaults.hoursPerDay, MpxDuration{});
  EXPECT_EQ(data.dateTime.dateOrder, 0);
  EXPECT_TRUE(data.taskFields.none());
  EXPECT_TRUE(data.resourceFields.none());
  EXPECT_TRUE(data.calendars.empty());
  EXPECT_TRUE(data.resources.empty());
  EXPECT_TRUE(data.tasks.empty());
  EXPECT_TRUE(data.projectNames.empty());
  EXPECT_TRUE(data.ddeLinks.empty());
}

// An ID of -1 means not set yet, which keeps a new record apart from one whose ID is 0. The -1 is
// still an ordinary key for addTask, as the ordering test below shows.
TEST(MpxProjectData, NewRecordsHaveTheirDocumentedValues) {
  const mpp::MpxTask task;
  EXPECT_EQ(task.id, -1);
  EXPECT_EQ(task.uid, -1);
  EXPECT_EQ(task.priority, 500);
  EXPECT_EQ(task.fixedCostAccrual, 2);
  EXPECT_EQ(task.constraintType, mpp::kMpxAsSoonAsPossible);
  EXPECT_EQ(task.duration, MpxDuration{});
  EXPECT_FALSE(task.milestone);

  const mpp::MpxResource resource;
  EXPECT_EQ(resource.id, -1);
  EXPECT_EQ(resource.uid, -1);
  EXPECT_EQ(resource.type, 1);
  EXPECT_EQ(resource.maxUnits, 1.0);
  EXPECT_TRUE(resource.canLevel);
  EXPECT_EQ(resource.accrueAt, 2);
  EXPECT_EQ(resource.calendar, nullptr);
  EXPECT_EQ(resource.standardRate, MpxRate{});

  const mpp::MpxAssignment assignment;
  EXPECT_EQ(assignment.resourceUid, -1);
  EXPECT_EQ(assignment.units, 1.0);

  const mpp::MpxRelation relation;
  EXPECT_EQ(relation.type, mpp::kMpxFinishToStart);
  EXPECT_EQ(relation.lag, MpxDuration{});
  // A link that a file lists keeps this 2, while the reader gives 0 to the mirrored link on the
  // other task, so the default suits the listed side.
  EXPECT_EQ(relation.lagFormat, 2);
  EXPECT_FALSE(relation.crossProject);

  EXPECT_EQ(mpp::MpxTaskBaseline{}.durationFormat, 2);
  EXPECT_EQ(mpp::MpxAvailabilityPeriod{}.availableUnits, 1.0);
}

TEST(MpxProjectData, ReadersStartFromTheirDocumentedSettings) {
  struct Case {
    const char* name;
    // A pointer to member function lets both setters run through the same expectations; the three
    // fields after it hold what differs between them.
    void (MpxProjectData::*set)();
    MpxRate defaultRate;
    bool twentyFourHourClock;
    std::uint8_t fiscalYearStartMonth;
  };
  const Case cases[] = {
      {"MPX", &MpxProjectData::setMpxReadingDefaults, MpxRate{}, false, 1},
      {"Project XML", &MpxProjectData::setProjectXmlReadingDefaults, MpxRate{0, mpp::kMpxRateHours}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MpxProjectData data;
    (data.*c.set)();

    const MpxProjectData::Defaults& d = data.defaults;
    EXPECT_EQ(d.durationUnits, mpp::kMpxUnitDays);
    EXPECT_EQ(d.workUnits, mpp::kMpxUnitDays);
    // 28,800 seconds are 8 hours and the 144,000 below are 40 hours, so a week counts as five such
    // days.
    EXPECT_EQ(d.hoursPerDay, (MpxDuration{false, 28'800, false}));
    EXPECT_EQ(d.hoursPerWeek, (MpxDuration{false, 144'000, false}));
    EXPECT_EQ(d.daysPerMonth, 20);
    EXPECT_EQ(d.standardRate, c.defaultRate);
    EXPECT_EQ(d.overtimeRate, c.defaultRate);
    EXPECT_EQ(d.taskType, 0);
    EXPECT_EQ(d.fixedCostAccrual, 2);
    EXPECT_TRUE(d.taskUpdatesResource && d.splitsInProgressTasks && d.autoAddNewResourcesAndTasks && d.autolink &&
                d.honorConstraints && d.newTasksEffortDriven && d.newTasksEstimated);
    // The settings are joined with ||, so a single one that is on fails the line, but the message
    // does not tell which.
    EXPECT_FALSE(d.insertedProjectsLikeSummary || d.defaultTaskEvMethod || d.earnedValueMethod ||
                 d.editableActualCosts || d.moveCompletedEndsBack || d.moveCompletedEndsForward ||
                 d.moveRemainingStartsBack || d.moveRemainingStartsForward || d.multipleCriticalPaths ||
                 d.newTaskStartDate || d.spreadActualCost || d.spreadPercentComplete);

    EXPECT_EQ(data.currency.symbol, "$");
    EXPECT_EQ(data.currency.symbolPosition, mpp::kMpxSymbolBefore);
    EXPECT_EQ(data.currency.digits, 2);
    EXPECT_EQ(data.currency.thousandsSeparator, ",");
    EXPECT_EQ(data.currency.decimalSeparator, ".");

    const MpxProjectData::DateTimeSettings& t = data.dateTime;
    EXPECT_EQ(t.dateOrder, mpp::kMpxDateMonthDayYear);
    EXPECT_EQ(t.timeFormat, c.twentyFourHourClock);
    EXPECT_EQ(t.weekStartDay, 0);
    EXPECT_EQ(t.fiscalYearStartMonth, c.fiscalYearStartMonth);
    EXPECT_FALSE(t.fiscalYearStart);
    // Times of day are seconds after midnight: 28,800 is 08:00 and 61,200 is 17:00.
    EXPECT_EQ(t.defaultStartTime, (MpxDuration{false, 28'800, false}));
    EXPECT_EQ(t.defaultFinishTime, (MpxDuration{false, 61'200, false}));
    EXPECT_EQ(t.dateSeparator, "/");
    EXPECT_EQ(t.timeSeparator, ":");
    EXPECT_EQ(t.amText, "AM");
    EXPECT_EQ(t.pmText, "PM");
    EXPECT_EQ(t.dateFormat, 0);
    EXPECT_EQ(t.barTextDateFormat, 0);
  }
}

TEST(MpxProjectData, UniqueInsertionKeepsTheFirstRecord) {
  MpxProjectData data;
  auto first = data.newTask();
  first->uid = 4;
  first->name = "first";
  auto second = data.newTask();
  second->uid = 4;
  second->name = "second";
  // The key is taken from the record when it is added, so uid has to be set before this call. The
  // return value is the sign of a duplicate: true for the first uid 4, false for the second, whose
  // name is dropped with it.
  EXPECT_TRUE(data.addTask(first));
  EXPECT_FALSE(data.addTask(second));
  ASSERT_EQ(data.tasks.size(), 1u);
  EXPECT_EQ(data.tasks.at(4)->name, "first");

  auto standard = std::make_shared<mpp::MpxCalendar>();
  standard->name = "Standard";
  standard->uid = 1;
  auto again = std::make_shared<mpp::MpxCalendar>();
  again->name = "Standard";
  again->uid = 2;
  // Calendars are keyed by name, not by unique ID, so the second one is refused although its uid
  // is 2 and not 1.
  EXPECT_TRUE(data.addCalendar(standard));
  EXPECT_FALSE(data.addCalendar(again));
  EXPECT_EQ(data.calendars.at("Standard")->uid, 1);

  auto resource = data.newResource();
  resource->uid = 9;
  resource->name = "first";
  auto duplicate = data.newResource();
  duplicate->uid = 9;
  EXPECT_TRUE(data.addResource(resource));
  EXPECT_FALSE(data.addResource(duplicate));
  EXPECT_EQ(data.resources.at(9)->name, "first");

  // A null record is refused like a duplicate, with false and no new map entry, so the one task
  // from above is still the only one.
  EXPECT_FALSE(data.addTask(nullptr));
  EXPECT_FALSE(data.addResource(nullptr));
  EXPECT_FALSE(data.addCalendar(nullptr));
  EXPECT_EQ(data.tasks.size(), 1u);
}

TEST(MpxProjectData, TasksIterateInUniqueIdOrderWhateverTheReadingOrder) {
  MpxProjectData data;
  // The signed -1 sorts before 2, so a task without a unique ID comes first in the iteration.
  for (int uid : {30, 2, 17, -1, 5}) {
    auto task = data.newTask();
    task->uid = uid;
    ASSERT_TRUE(data.addTask(task));
  }
  std::vector<int> order;
  for (const auto& [uid, task] : data.tasks) order.push_back(task->uid);
  EXPECT_EQ(order, (std::vector<int>{-1, 2, 5, 17, 30}));
}

TEST(MpxProjectData, AssignmentMapsTakeUniqueInsertionToo) {
  mpp::MpxTask task;
  auto first = std::make_shared<mpp::MpxAssignment>();
  first->uid = 1;
  auto second = std::make_shared<mpp::MpxAssignment>();
  second->uid = 2;
  // Here the caller passes the key, since 7 appears nowhere in the assignment. In the reader's
  // results this key is the resource's unique ID.
  EXPECT_TRUE(mpp::insertUnique(task.assignments, 7, first));
  EXPECT_FALSE(mpp::insertUnique(task.assignments, 7, second));
  EXPECT_EQ(task.assignments.at(7)->uid, 1);
  EXPECT_EQ(second.use_count(), 1) << "the dropped record is not kept anywhere";
}

// The values are sized from the name lists when the record is created, so the names must be in
// place before newTask or newResource is called. Value i belongs to name i: three task names give
// three empty strings.
TEST(MpxProjectData, NewRecordsHaveOneExtraValuePerExtraFieldName) {
  MpxProjectData data;
  data.taskExtraFieldNames = {"Text1", "Text2", "Flag1"};
  data.resourceExtraFieldNames = {"Text5"};
  EXPECT_EQ(data.newTask()->extraValues, (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(data.newResource()->extraValues, (std::vector<std::string>{""}));
}

// The fields are first set to values other than their defaults, so that the reset shows. Title,
// current date and scheduleFromFinish must survive it.
TEST(MpxProjectData, HeaderRecordClearsNumbersButKeepsTextsAndCurrentDate) {
  MpxProjectData::ProjectHeader header;
  header.title = "Bridge";
  header.currentDate = 1'000;
  header.scheduleFromFinish = true;
  header.calendarUid = 3;
  header.calendarName = "Standard";
  header.startDate = header.finishDate = header.baselineStart = header.actualFinish = 5;
  header.duration = header.work = header.finishVariance = MpxDuration{true, 60, true};
  header.cost = header.baselineCost = header.actualCost = 125'000;
  header.percentComplete = header.workPercent = 0.5;
  header.revision = 2;
  header.statusDate = header.creationDate = 7;
  header.projectServerFlag = true;

  header.clearNumbersForMpxHeader();

  EXPECT_EQ(header.title, "Bridge");
  EXPECT_EQ(header.currentDate, 1'000);
  EXPECT_TRUE(header.scheduleFromFinish);
  EXPECT_EQ(header.calendarUid, 0);
  EXPECT_EQ(header.calendarName, "") << "the calendar goes with its unique ID";
  // One sum is enough for the four dates: they were set to 5, so a date left uncleared would make
  // the total at least 5.
  EXPECT_EQ(header.startDate + header.finishDate + header.baselineStart + header.actualFinish, 0);
  EXPECT_EQ(header.duration, MpxDuration{});
  EXPECT_EQ(header.work, MpxDuration{});
  EXPECT_EQ(header.finishVariance, MpxDuration{});
  EXPECT_EQ(header.cost + header.baselineCost + header.actualCost, 0);
  EXPECT_EQ(header.percentComplete, 0.0);
  EXPECT_EQ(header.workPercent, 0.0);
  EXPECT_EQ(header.revision, 0);
  EXPECT_EQ(header.statusDate + header.creationDate, 0);
  EXPECT_FALSE(header.projectServerFlag);
}
