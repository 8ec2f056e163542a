/*
 * Checks the functions that compute an activity's field values from the activity itself and, where
 * needed, the project settings, layout or storepoint. Tests start from the scheduled column test
 * project, often editing a copy of an activity so that the schedule stays as it was.
 * ResourceProject adds a statused task with two assignments, on which the resource and labor
 * figures are worked out by hand. Changing a project setting between calls shows which figures
 * depend on it, and null arguments or missing assignments show when a field has no value.
 */
#include "fields/costresourcefields.h"

#include "activitycode.h"
#include "columntestproject.h"
#include "costaccount.h"
#include "scheduletime.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace schedule;

namespace {

using namespace schedule::data::activity;
using scheduletest::at;
using scheduletest::days;

// Resources made here differ only in name, type and rate. The rate is in thousandths of the
// currency unit, so 100'000 stands for 100.00 a unit.
std::shared_ptr<Resource> makeResource(const std::string& name, Resource::Type type, std::int64_t ratePerUnit) {
  return std::make_shared<Resource>(name, type, "units", BaseUnit::Days, 10.0, 1.0, currency_t(ratePerUnit),
                                    currency_t(0));
}

// The fixture plus a statused task whose original duration (10 days) and
// duration at completion (8 days) differ, so every statusing method gives its
// own figures: 2 days worked, 6 remaining, 50 % physically complete. A crew
// (Labor, 100.00 a unit) holds 40 units in total, concrete (Material, 10.00 a
// unit) 4 units a day; the library lists concrete, crew, then a crane
// (Non-Labor) that nothing uses.
struct ResourceProject : columntest::ColumnTestProject {
  // Points at the activity held by the schedule, not at the local task it was built from.
  Activity* statused = nullptr;
  std::shared_ptr<Resource> crew = makeResource("Crew", Resource::Labor, 100'000);
  std::shared_ptr<Resource> concrete = makeResource("Concrete", Resource::Material, 10'000);
  std::shared_ptr<Resource> crane = makeResource("Crane", Resource::NonLabor, 50'000);
  // Refers into the schedule of the base class, which is fully constructed and scheduled before
  // this member is bound.
  ResourceLibrary& library = schedule.getResourceLibrary();

  ResourceProject() {
    Activity task("B2000", BaseUnit::Days);
    // The period ends at the start of the 18th, so it covers Monday the 8th to Wednesday the 17th:
    // eight working days, matching the duration at completion and the two worked plus six
    // remaining.
    task.setCurrentPeriod(schedule::Period(at(2024, 1, 8), at(2024, 1, 18)));
    task.setOriginalDuration(days(10));
    task.setDurationAtCompletion(days(8));
    task.markStarted(at(2024, 1, 8));
    task.setActualDuration(days(2));
    task.setRemainingDuration(days(6));
    task.setPhysicalPercentComplete(0.5);
    // The scheduler already ran in the base constructor, so the durations set above are the ones
    // the tests read.
    statused = schedule.addActivity(task);

    // This order is what the test of the library's order expects. The assignments below are made
    // crew first, so a result in assignment order would differ from it.
    for (const auto& resource : {concrete, crew, crane}) library.addResource(resource);
    library.addAssignment(
        ResourceAssignment(statused, crew, ResourceAssignment::Total, 40.0, ResourceAssignment::Prorated));
    library.addAssignment(
        ResourceAssignment(statused, concrete, ResourceAssignment::Base, 4.0, ResourceAssignment::End));
  }
};

// Turns whole currency units into the thousandths that currency_t counts: amount(100) is
// currency_t(100'000).
currency_t amount(std::int64_t wholeUnits) { return currency_t(wholeUnits * 1000); }

}  // namespace

TEST(CostResourceFields, IdentityTextAndTypeCopyTheActivity) {
  columntest::ColumnTestProject p;
  // A copy keeps the UUID, so it still stands for Build while its notes and constraint change
  // without touching the project.
  Activity edited = *p.build;
  edited.setNotes("Pour in two lifts");
  edited.setConstraint(ConstraintType::FinishNoLater, at(2024, 2, 1));
  EXPECT_EQ(getUuid(edited), p.build->getUuid());
  EXPECT_EQ(getId(edited), "A1010");
  EXPECT_EQ(getDescription(edited), "Build");
  EXPECT_EQ(getTaskNotes(edited), "Pour in two lifts");
  EXPECT_EQ(getConstraintType(edited), ConstraintType::FinishNoLater);
  EXPECT_EQ(getActivityType(*p.handover), Activity::FinishMilestone);
  EXPECT_EQ(getPredecessors(*p.build).size(), 1u);
  EXPECT_EQ(getPredecessors(*p.build).front().getPredecessor(), p.design);
  // Design is followed by both Build and Manual. Its link from the start milestone counts as a
  // predecessor and not here.
  EXPECT_EQ(getSuccessors(*p.design).size(), 2u);
}

TEST(CostResourceFields, CostToDateFollowsTheProjectsCalculation) {
  columntest::ColumnTestProject p;
  // 100.00 in total; 13 of 20 original days and 3 of 10 days at completion done; 50 % physically.
  Activity task("B2010", BaseUnit::Days);
  task.setOriginalDuration(days(20));
  task.setDurationAtCompletion(days(10));
  task.markStarted(at(2024, 1, 8));
  // With seven days remaining, 13 of the 20 original days are done, which is 65 %, and 3 of the 10
  // at completion, which is 30 %. The physical 50 % is entered separately, so the three methods
  // give three different costs.
  task.setRemainingDuration(days(7));
  task.setPhysicalPercentComplete(0.5);
  task.setTotalCost(amount(100));
  struct Case {
    std::string name;
    CostToDateMethod method;
    currency_t costToDate;
  };
  const std::vector<Case> cases = {
      {"at completion", CostToDateMethod::AtCompletionPercentComplete, amount(30)},
      {"original", CostToDateMethod::OriginalDurationPercentComplete, amount(65)},
      {"physical", CostToDateMethod::PhysicalPercentComplete, amount(50)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The task stays the same through the loop, so a change in the result can come only from this
    // setting.
    p.project.costToDateCalculation = c.method;
    EXPECT_EQ(getBudgetedCost(task), amount(100));
    EXPECT_EQ(getCostToDate(task, &p.project), c.costToDate);
    // What is left is the total minus the cost to date, for example 100.00 - 65.00 = 35.00 under
    // the original duration.
    EXPECT_EQ(getCostToComplete(task, &p.project), amount(100) - c.costToDate);
    EXPECT_TRUE(getCostToDateCalculated(task));
  }
  // Without a project there is no setting to read, and the result is the at-completion figure.
  EXPECT_EQ(getCostToDate(task, nullptr), amount(30));
}

TEST(CostResourceFields, AnEnteredCostToDateHoldsUnderEveryCalculation) {
  columntest::ColumnTestProject p;
  Activity task("B2020", BaseUnit::Days);
  task.setTotalCost(amount(100));
  // More is billed than the total cost on purpose: the cost to complete is then 100.00 - 150.00 =
  // -50.00 and is not cut off at zero.
  task.setBilled(amount(150), true);
  for (const auto method :
       {CostToDateMethod::AtCompletionPercentComplete, CostToDateMethod::OriginalDurationPercentComplete,
        CostToDateMethod::PhysicalPercentComplete}) {
    p.project.costToDateCalculation = method;
    EXPECT_EQ(getCostToDate(task, &p.project), amount(150));
    EXPECT_EQ(getCostToComplete(task, &p.project), amount(-50));
  }
  // The entered amount also makes the field report that its cost to date is no longer calculated.
  EXPECT_FALSE(getCostToDateCalculated(task));
}

TEST(CostResourceFields, PercentsCompleteMeasureAgainstTheirOwnReference) {
  columntest::ColumnTestProject p;
  // Build: 10 days original, 8 at completion, 6 remaining.
  EXPECT_DOUBLE_EQ(getAtCompletionPercentComplete(*p.build).fraction, 0.25);
  EXPECT_DOUBLE_EQ(getOriginalPercentComplete(*p.build).fraction, 0.4);
  Activity edited = *p.build;
  edited.setPhysicalPercentComplete(0.7);
  EXPECT_DOUBLE_EQ(getPhysicalPercentComplete(edited).fraction, 0.7);
  EXPECT_DOUBLE_EQ(getAtCompletionPercentComplete(*p.design).fraction, 1.0);
}

TEST(CostResourceFields, LongestPathNeedsAValidPathFloatOfAtMostZero) {
  struct Case {
    std::string name;
    std::int32_t pathFloat;
    bool pathFloatInvalid;
    Activity::Type type;
    bool expected;
  };
  // Each row that expects false differs from an accepted one in a single respect: the flag, the
  // sign of the float or the hammock type. The flag wins even over a negative float.
  const std::vector<Case> cases = {
      {"zero path float", 0, false, Activity::Task, true},
      {"negative path float", -2, false, Activity::Task, true},
      {"negative path float with the flag set", -2, true, Activity::Task, false},
      {"positive path float", 1, false, Activity::Task, false},
      {"hammock with zero path float", 0, false, Activity::Hammock, false},
      {"milestone with zero path float", 0, false, Activity::FinishMilestone, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Activity activity("B2030", BaseUnit::Days);
    activity.setType(c.type);
    activity.setPathFloat(BaseSpan(c.pathFloat, BaseUnit::Days), c.pathFloatInvalid);
    EXPECT_EQ(getLongestPath(activity), c.expected);
  }
}

TEST(CostResourceFields, CriticalPathAsksTheLayoutsRule) {
  columntest::ColumnTestProject p;
  const std::int32_t manualFloat = p.manual->getTotalFloat().count;
  // With no float Manual would be critical from the start, and the change of threshold below would
  // prove nothing.
  ASSERT_GT(manualFloat, 0);
  EXPECT_TRUE(getCriticalPath(*p.build, &p.layout));
  EXPECT_FALSE(getCriticalPath(*p.manual, &p.layout));
  // A threshold equal to Manual's float of seven days is enough, so an activity whose float is
  // exactly at the threshold counts as critical.
  p.layout.setCriticalThreshold(manualFloat);
  EXPECT_TRUE(getCriticalPath(*p.manual, &p.layout));
  // Build was critical with the layout a few lines up. Without one there is no rule to ask, and
  // the answer is no.
  EXPECT_FALSE(getCriticalPath(*p.build, nullptr));

  Activity ordered = *p.build;
  ordered.setTopologicalIndex(12);
  EXPECT_EQ(getTopologicalIndex(ordered), 12);
}

TEST(CostResourceFields, CostAccountIsFoundAnywhereInTheTree) {
  columntest::ColumnTestProject p;
  auto root = std::make_shared<schedule::CostAccount>("Project", &p.schedule);
  auto civil = std::make_shared<schedule::CostAccount>("Civil", &p.schedule);
  auto footings = std::make_shared<schedule::CostAccount>("Footings", &p.schedule);
  // Footings sits two levels below the root, so a search of the root's direct children alone would
  // miss it.
  civil->addChild(footings);
  root->addChild(civil);
  ASSERT_TRUE(p.schedule.setRootCostAccount(root));

  Activity charged = *p.build;
  // Only the UUID is stored on the copy. The account object is looked up in the storepoint's tree
  // on each call, which is why an unknown UUID or a missing storepoint gives null.
  charged.setCostAccountUuid(footings->getUuid());
  EXPECT_EQ(getCostAccount(charged, &p.storepoint), footings);
  charged.setCostAccountUuid(root->getUuid());
  EXPECT_EQ(getCostAccount(charged, &p.storepoint), root);
  charged.setCostAccountUuid(schedule::newUuid());
  EXPECT_EQ(getCostAccount(charged, &p.storepoint), nullptr);
  EXPECT_EQ(getCostAccount(charged, nullptr), nullptr);

  const auto calendar = p.schedule.getCalendar(p.build);
  EXPECT_EQ(getCalendar(calendar), calendar);
  EXPECT_EQ(getCalendar(nullptr), nullptr);
}

TEST(CostResourceFields, ResourcesComeInTheLibrarysOrder) {
  ResourceProject p;
  EXPECT_TRUE(getResources(*p.test, &p.storepoint).empty());
  // Assigned in the other order than the statused task's.
  p.library.addAssignment(
      ResourceAssignment(p.test, p.concrete, ResourceAssignment::Total, 1.0, ResourceAssignment::Start));
  p.library.addAssignment(
      ResourceAssignment(p.test, p.crew, ResourceAssignment::Total, 1.0, ResourceAssignment::Start));
  // The crane is in the library but assigned to neither activity, so it does not appear.
  const std::vector<std::shared_ptr<Resource>> libraryOrder{p.concrete, p.crew};
  EXPECT_EQ(getResources(*p.statused, &p.storepoint), libraryOrder);
  EXPECT_EQ(getResources(*p.test, &p.storepoint), libraryOrder);
  EXPECT_TRUE(getResources(*p.statused, nullptr).empty());
}

TEST(CostResourceFields, AssignmentFiguresFollowTheResourceStatusing) {
  ResourceProject p;
  struct Case {
    std::string name;
    CostToDateMethod statusing;
    double dailyUnits;
    double actualUnits;
    double remainingUnits;
  };
  // 40 units in total: per day over the statusing duration (8 days at
  // completion, 10 original); actual by 2 days worked or 50 % physically.
  const std::vector<Case> cases = {
      {"at completion", CostToDateMethod::AtCompletionPercentComplete, 5.0, 10.0, 30.0},
      {"original", CostToDateMethod::OriginalDurationPercentComplete, 4.0, 8.0, 32.0},
      {"physical", CostToDateMethod::PhysicalPercentComplete, 5.0, 20.0, 20.0},
  };
  const Activity& a = *p.statused;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.project.resourceStatusing = c.statusing;
    EXPECT_EQ(getResourceDailyUnits(a, &p.project, &p.storepoint, p.crew), c.dailyUnits);
    EXPECT_EQ(getResourceActualUnits(a, &p.project, &p.storepoint, p.crew), c.actualUnits);
    EXPECT_EQ(getResourceRemainingUnits(a, &p.project, &p.storepoint, p.crew), c.remainingUnits);
    // Costs are the rate times the units of the same row: 5 units a day at 100.00 make 500.00 a
    // day at completion.
    EXPECT_EQ(getResourceDailyCost(a, &p.project, &p.storepoint, p.crew), currency_t(100'000) * c.dailyUnits);
    EXPECT_EQ(getResourceActualCost(a, &p.project, &p.storepoint, p.crew), currency_t(100'000) * c.actualUnits);
    EXPECT_EQ(getResourceRemainingCost(a, &p.project, &p.storepoint, p.crew), currency_t(100'000) * c.remainingUnits);
    // The Original and AtCompletion figures ignore the statusing.
    EXPECT_EQ(getResourceOriginalUnits(a, &p.storepoint, p.crew), 40.0);
    EXPECT_EQ(getResourceAtCompletionCost(a, &p.storepoint, p.crew), amount(4000));
    // Concrete is given per day, so its quantity grows with the duration: 4 x 10 original days =
    // 40 units, but 4 x 8 days at completion = 32. The crew's total of 40 is fixed. At 10.00 a
    // unit the original concrete costs 400.00.
    EXPECT_EQ(getResourceOriginalUnits(a, &p.storepoint, p.concrete), 40.0);
    EXPECT_EQ(getResourceAtCompletionUnits(a, &p.storepoint, p.concrete), 32.0);
    EXPECT_EQ(getResourceOriginalCost(a, &p.storepoint, p.concrete), amount(400));
  }
}

TEST(CostResourceFields, AssignmentAccrualAndItsDates) {
  ResourceProject p;
  const Activity& a = *p.statused;
  EXPECT_EQ(getResourceAccrueAt(a, &p.storepoint, p.crew), ResourceAssignment::Prorated);
  EXPECT_EQ(getResourceAccrueStart(a, &p.storepoint, p.crew), at(2024, 1, 8));
  // A prorated assignment accrues over the whole activity, from its start to getCurrentLast.
  EXPECT_EQ(getResourceAccrueFinish(a, &p.storepoint, p.crew), p.statused->getCurrentLast());
  EXPECT_EQ(getResourceAccrueAt(a, &p.storepoint, p.concrete), ResourceAssignment::End);
  // An assignment that accrues at the end starts accruing only at the activity's last moment, the
  // same one where the prorated crew finishes.
  EXPECT_EQ(getResourceAccrueStart(a, &p.storepoint, p.concrete), p.statused->getCurrentLast());
}

TEST(CostResourceFields, AssignmentFieldsAreEmptyWithoutTheAssignment) {
  ResourceProject p;
  const Activity& a = *p.statused;
  struct Case {
    std::string name;
    const Activity* activity;
    const Storepoint* storepoint;
    std::shared_ptr<Resource> resource;
  };
  // Each row takes away one thing a figure needs and leaves the rest valid, so a field that
  // overlooks that one lookup fails under its own trace name. The crane is known to the library,
  // so being listed there is not enough.
  const std::vector<Case> cases = {
      {"resource not assigned to the activity", &a, &p.storepoint, p.crane},
      {"activity without assignments", p.test, &p.storepoint, p.crew},
      {"no resource", &a, &p.storepoint, nullptr},
      {"no storepoint", &a, nullptr, p.crew},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Activity& x = *c.activity;
    EXPECT_FALSE(getResourceDailyUnits(x, &p.project, c.storepoint, c.resource));
    EXPECT_FALSE(getResourceAccrueAt(x, c.storepoint, c.resource));
    EXPECT_FALSE(getResourceOriginalUnits(x, c.storepoint, c.resource));
    EXPECT_FALSE(getResourceAtCompletionUnits(x, c.storepoint, c.resource));
    EXPECT_FALSE(getResourceActualUnits(x, &p.project, c.storepoint, c.resource));
    EXPECT_FALSE(getResourceRemainingUnits(x, &p.project, c.storepoint, c.resource));
    EXPECT_FALSE(getResourceOriginalCost(x, c.storepoint, c.resource));
    EXPECT_FALSE(getResourceAtCompletionCost(x, c.storepoint, c.resource));
    EXPECT_FALSE(getResourceActualCost(x, &p.project, c.storepoint, c.resource));
    EXPECT_FALSE(getResourceRemainingCost(x, &p.project, c.storepoint, c.resource));
    EXPECT_FALSE(getResourceDailyCost(x, &p.project, c.storepoint, c.resource));
    EXPECT_FALSE(getResourceAccrueStart(x, c.storepoint, c.resource));
    EXPECT_FALSE(getResourceAccrueFinish(x, c.storepoint, c.resource));
  }
}

TEST(CostResourceFields, LaborSumsSkipMaterialAndNonLaborAssignments) {
  ResourceProject p;
  // Physical statusing makes the actual share half of the units whatever the durations are, so
  // used and remaining come out equal.
  p.project.resourceStatusing = CostToDateMethod::PhysicalPercentComplete;
  const Activity& a = *p.statused;
  // Only the crew counts: 40 units, 20 done physically.
  EXPECT_EQ(getLaborResourcesOriginalUnits(a, &p.storepoint), 40.0);
  EXPECT_EQ(getLaborResourcesAtCompletionUnits(a, &p.storepoint), 40.0);
  EXPECT_EQ(getLaborResourcesActualUnits(a, &p.project, &p.storepoint), 20.0);
  EXPECT_EQ(getLaborResourcesRemainingUnits(a, &p.project, &p.storepoint), 20.0);
  EXPECT_EQ(getLaborResourcesOriginalCost(a, &p.storepoint), amount(4000));
  EXPECT_EQ(getLaborResourcesAtCompletionCost(a, &p.storepoint), amount(4000));
  EXPECT_EQ(getLaborResourcesActualCost(a, &p.project, &p.storepoint), amount(2000));
  EXPECT_EQ(getLaborResourcesRemainingCost(a, &p.project, &p.storepoint), amount(2000));

  // A second labor assignment adds to the sums.
  auto surveyor = makeResource("Surveyor", Resource::Labor, 200'000);
  p.library.addResource(surveyor);
  p.library.addAssignment(
      ResourceAssignment(p.statused, surveyor, ResourceAssignment::Total, 5.0, ResourceAssignment::Start));
  // The surveyor's 5 units join the crew's 40. At 200.00 a unit they add 1000.00 to the crew's
  // 4000.00.
  EXPECT_EQ(getLaborResourcesOriginalUnits(a, &p.storepoint), 45.0);
  EXPECT_EQ(getLaborResourcesAtCompletionCost(a, &p.storepoint), amount(5000));
}

TEST(CostResourceFields, LaborSumsAreEmptyWithoutALaborAssignment) {
  ResourceProject p;
  p.library.addAssignment(
      ResourceAssignment(p.test, p.crane, ResourceAssignment::Total, 3.0, ResourceAssignment::Start));
  p.library.addAssignment(
      ResourceAssignment(p.test, p.concrete, ResourceAssignment::Total, 3.0, ResourceAssignment::Start));
  // The two activities reach the empty result differently: Test has assignments but none of them
  // labor, while Manual has none at all.
  for (const Activity* activity : {p.test, p.manual}) {
    SCOPED_TRACE(activity->getId());
    EXPECT_FALSE(getLaborResourcesOriginalUnits(*activity, &p.storepoint));
    EXPECT_FALSE(getLaborResourcesActualUnits(*activity, &p.project, &p.storepoint));
    EXPECT_FALSE(getLaborResourcesRemainingCost(*activity, &p.project, &p.storepoint));
  }

  // A labor assignment worth nothing still makes a sum.
  p.library.addAssignment(
      ResourceAssignment(p.manual, p.crew, ResourceAssignment::Total, 0.0, ResourceAssignment::Start));
  // An empty sum and a sum of zero are different results: the assignment exists, so the field
  // holds a value even though it amounts to nothing.
  EXPECT_EQ(getLaborResourcesOriginalUnits(*p.manual, &p.storepoint), 0.0);
  EXPECT_EQ(getLaborResourcesAtCompletionCost(*p.manual, &p.storepoint), currency_t(0));
}

TEST(CostResourceFields, ActivityCodeValueIsTheHeldValueOfAKnownCode) {
  columntest::ColumnTestProject p;
  const schedule::Uuid phase = schedule::newUuid();
  const ActivityCode::Value designValue{"Design", schedule::newUuid()};
  const ActivityCode::Value buildValue{"Build", schedule::newUuid()};
  ASSERT_TRUE(p.schedule.addActivityCode(ActivityCode("Phase", phase)));
  ASSERT_TRUE(p.schedule.addActivityCodeValue(phase, designValue));
  ASSERT_TRUE(p.schedule.addActivityCodeValue(phase, buildValue));
  // Nobody added this value: the code supplies it with a UUID of its own, so the test has to ask
  // the schedule for it.
  const schedule::Uuid noneValue = p.schedule.getActivityCode(phase)->getNoneValue().uuid;
  ASSERT_TRUE(p.schedule.assignActivityCode(p.build->getUuid(), phase, buildValue.uuid));
  ASSERT_TRUE(p.schedule.assignActivityCode(p.design->getUuid(), phase, noneValue));

  EXPECT_EQ(getActivityCodeValue(*p.build, &p.storepoint, phase), buildValue.uuid);
  // An assigned none value is reported like any other held value, whereas Test, which was never
  // given one, yields nothing.
  EXPECT_EQ(getActivityCodeValue(*p.design, &p.storepoint, phase), noneValue);
  EXPECT_EQ(getActivityCodeValue(*p.test, &p.storepoint, phase), std::nullopt);
  EXPECT_EQ(getActivityCodeValue(*p.build, &p.storepoint, schedule::newUuid()), std::nullopt);
  EXPECT_EQ(getActivityCodeValue(*p.build, nullptr, phase), std::nullopt);

  // Deleting the code empties the field for every row, including Build and Design, which held
  // values a moment ago.
  ASSERT_TRUE(p.schedule.deleteActivityCode(phase));
  for (const Activity* activity : p.rows()) {
    SCOPED_TRACE(activity->getId());
    EXPECT_EQ(getActivityCodeValue(*activity, &p.storepoint, phase), std::nullopt);
  }
}

TEST(CostResourceFields, UserDefinedValueNeedsTheFieldDefinition) {
  columntest::ColumnTestProject p;
  const UserDefinedField room{schedule::newUuid(), "Room", UserDefinedType::Text};
  ASSERT_TRUE(p.schedule.addUserDefinedField(room));
  // The data is written straight onto the scheduled activity under the field's UUID, separately
  // from the definition added above.
  p.build->setUserDefinedData(room.uuid, std::string("North wing"));

  EXPECT_EQ(getUserDefinedValue(*p.build, &p.storepoint, room.uuid), UserDefinedValue(std::string("North wing")));
  EXPECT_EQ(getUserDefinedValue(*p.test, &p.storepoint, room.uuid), std::nullopt);
  EXPECT_EQ(getUserDefinedValue(*p.build, nullptr, room.uuid), std::nullopt);

  ASSERT_TRUE(p.schedule.removeUserDefinedField(room.uuid));
  // The raw data is still on the activity after the definition is gone, so the empty result below
  // is due to the missing definition and not to lost data.
  ASSERT_TRUE(p.build->getUserDefinedData(room.uuid));
  EXPECT_EQ(getUserDefinedValue(*p.build, &p.storepoint, room.uuid), std::nullopt);
}
