/*
 * Checks the columns that show one resource's units, costs and accrual on each activity, together
 * with the number formatting and the uuid lookup they go with. A column is made for a resource,
 * finds that resource's assignment on the activity in the storepoint it is given, and turns it
 * into a text and a typed value. ResourceProject supplies a project with known assignments, and
 * ComparedProject adds a cloned baseline to compare with. Expected numbers follow from those
 * assignments, so changing an allocation, a rate or a duration there shifts figures throughout the
 * tests. Some columns also hold the project and read its resourceStatusing whenever they are asked
 * for a figure.
 */
#include "columns/resourcecolumns.h"

#include "columntestproject.h"
#include "logcapture.h"
#include "resourcelibrary.h"
#include "resources.h"
#include "scheduletime.h"
#include "schedulingsupport.h"

#include <gtest/gtest.h>

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace schedule;

namespace {

using columntest::ColumnTestProject;
using scheduletest::at;
using scheduletest::lastInstantBefore;

// ColumnValue has no == of its own (periods do not compare).
testing::AssertionResult holds(const std::optional<ColumnValue>& actual, const ColumnValue& expected) {
  // An absent value fails at once, so a passing check also proves that the cell carries a value.
  if (!actual) return testing::AssertionFailure() << "no value";
  // The alternatives must agree before the contents are compared: std::get below would throw on a
  // mismatch. It also keeps an int 2 from passing for a double 2.0.
  if (actual->index() != expected.index()) {
    return testing::AssertionFailure() << "alternative " << actual->index() << ", expected " << expected.index();
  }
  // Only the expected value is visited. Its type T then also names the alternative in the actual
  // one, since the indexes were found equal.
  return std::visit(
      [&](const auto& wanted) {
        using T = std::decay_t<decltype(wanted)>;
        // A plain if would not compile for alternatives without ==, because the visitor is built
        // for each of them. Meeting such a type counts as a failure, so it cannot slip through as
        // a match.
        if constexpr (std::equality_comparable<T>) {
          if (std::get<T>(*actual) == wanted) return testing::AssertionSuccess();
          return testing::AssertionFailure()
                 << testing::PrintToString(std::get<T>(*actual)) << ", expected " << testing::PrintToString(wanted);
        } else {
          return testing::AssertionFailure() << "values of this alternative do not compare";
        }
      },
      expected);
}

using columntest::idsOf;

// The column test project with a Labor crew, a Non-Labor crane and Material
// concrete:
//   A1000 Design  crew  Base  2.5/day  Prorated    crane Total 3 Start
//   A1010 Build   crew  Total 20       End
//   A1020 Test    crew  Total 8        Start       concrete Total 7.49 End
//   A1030 Manual  crane Total 1        End
// Crew costs $50 an hour at 8 hours a unit plus $100 per use: $400 a unit.
struct ResourceProject : ColumnTestProject {
  // Amounts are in thousandths of a dollar: 50'000 is $50 an hour and 100'000 is $100 per use.
  // With 8.0 hours to a unit, one unit comes to 8 x 50 = $400.
  std::shared_ptr<Resource> crew = std::make_shared<Resource>(
      "Crew", Resource::Labor, "hours", schedule::BaseUnit::Hours, 10.0, 8.0, currency_t(50'000), currency_t(100'000));
  std::shared_ptr<Resource> crane = std::make_shared<Resource>(
      "Crane", Resource::NonLabor, "days", schedule::BaseUnit::Days, 1.0, 1.0, currency_t(200'000), currency_t(0));
  std::shared_ptr<Resource> concrete = std::make_shared<Resource>(
      "Concrete", Resource::Material, "m3", schedule::BaseUnit::Days, 100.0, 1.0, currency_t(10'500), currency_t(0));
  // Refers to the library inside the base class's schedule, which is complete before the members
  // here are initialised.
  ResourceLibrary& library = schedule.getResourceLibrary();

  // Resources enter the library before the assignments that name them. Manual and the two
  // milestones get no crew, which makes them the unassigned rows for the crew columns. Six
  // assignments result, a total the edit test relies on.
  ResourceProject() {
    library.addResource(crew);
    library.addResource(crane);
    library.addResource(concrete);
    assign(design, crew, ResourceAssignment::Base, 2.5, ResourceAssignment::Prorated);
    assign(design, crane, ResourceAssignment::Total, 3.0, ResourceAssignment::Start);
    assign(build, crew, ResourceAssignment::Total, 20.0, ResourceAssignment::End);
    assign(test, crew, ResourceAssignment::Total, 8.0, ResourceAssignment::Start);
    assign(test, concrete, ResourceAssignment::Total, 7.49, ResourceAssignment::End);
    assign(manual, crane, ResourceAssignment::Total, 1.0, ResourceAssignment::End);
  }

  // ASSERT_TRUE leaves the enclosing function with a bare return, so this has to be void. A
  // failure ends only this call: the constructor or test that made it runs on.
  void assign(Activity* activity, const std::shared_ptr<Resource>& resource, ResourceAssignment::FixedType fixed,
              double allocation, ResourceAssignment::AccrueAt accrual) {
    ASSERT_TRUE(library.addAssignment(ResourceAssignment(activity, resource, fixed, allocation, accrual)));
  }

  // The lookup result is dereferenced unchecked, so the resource must be assigned to the activity.
  // The activity is matched as an object: a copy with the same id does not count.
  const ResourceAssignment& assignment(const Activity* activity, const std::shared_ptr<Resource>& resource) const {
    return *library.findAssignment(activity, resource->getUuid());
  }
};

// A second storepoint holding the project's schedule as it is, to compare against.
struct ComparedProject : ResourceProject {
  // The base class is complete at this point, so the clone already holds the six assignments. The
  // two references below point into it and must stay declared after it.
  std::unique_ptr<Storepoint> baseline = storepoint.cloneAs("Baseline");
  ActivityManager& baselineSchedule = *baseline->activityManager;
  ResourceLibrary& baselineLibrary = baselineSchedule.getResourceLibrary();

  // The clone has activity objects of its own, so the match goes by id. The id must exist in the
  // baseline, as the result is dereferenced directly.
  Activity* counterpart(const Activity* activity) const { return *baselineSchedule.getActivity(activity->getId()); }

  // Replaces the counterpart's assignment of the resource (of the same uuid) by one of `allocation` total units.
  void reassign(const Activity* activity, const std::shared_ptr<Resource>& resource, double allocation) {
    Activity* other = counterpart(activity);
    // The baseline's library holds its own copy of the resource, and the new assignment must name
    // that copy. The uuid is what both copies share.
    const auto own = baselineLibrary.findResource(resource->getUuid());
    baselineLibrary.eraseAssignment(other, resource->getUuid());
    ASSERT_TRUE(baselineLibrary.addAssignment(
        ResourceAssignment(other, own, ResourceAssignment::Total, allocation, ResourceAssignment::Start)));
  }
};

TEST(ResourceColumns, NamesFlagsAndValueTypes) {
  using enum schedule::Column::Flag;
  ResourceProject p;
  ProjectManager* project = &p.project;
  struct Case {
    std::shared_ptr<schedule::Column> column;
    const char* name;
    std::uint8_t flags;
  };
  // The order matters: the checks after the loop pick entries 4, 5, 10 and 12 by position.
  const std::vector<Case> cases = {
      {std::make_shared<schedule::ResourceOriginalUnitsColumn>(p.crew), "Resource Crew Original Units",
       Variance | Sortable},
      {std::make_shared<schedule::ResourceAtCompletionUnitsColumn>(p.crew), "Resource Crew At Completion Units",
       Variance | Sortable},
      {std::make_shared<schedule::ResourceActualUnitsColumn>(p.crew, project), "Resource Crew Actual Units",
       Variance | Sortable},
      {std::make_shared<schedule::ResourceRemainingUnitsColumn>(p.crew, project), "Resource Crew Remaining Units",
       Variance | Sortable},
      {std::make_shared<schedule::ResourceDailyUnitsColumn>(p.crew, project), "Resource Crew Daily Units",
       Editable | Variance | Sortable},
      {std::make_shared<schedule::ResourceAccrueAtColumn>(p.crew), "Resource Crew Accrue At",
       Editable | Variance | Sortable},
      {std::make_shared<schedule::ResourceOriginalCostColumn>(p.crew), "Resource Crew Original Cost",
       Variance | Sortable},
      {std::make_shared<schedule::ResourceAtCompletionCostColumn>(p.crew), "Resource Crew At Completion Cost",
       Variance | Sortable},
      {std::make_shared<schedule::ResourceActualCostColumn>(p.crew, project), "Resource Crew Actual Cost",
       Variance | Sortable},
      {std::make_shared<schedule::ResourceRemainingCostColumn>(p.crew, project), "Resource Crew Remaining Cost",
       Variance | Sortable},
      {std::make_shared<schedule::ResourceDailyCostColumn>(p.crew, project), "Resource Crew Daily Cost",
       Variance | Sortable},
      {std::make_shared<schedule::ResourceAccrueStartColumn>(p.crew), "Resource Crew Accrue Start",
       Variance | Sortable},
      {std::make_shared<schedule::ResourceAccrueFinishColumn>(p.crew), "Resource Crew Accrue Finish",
       Variance | Sortable},
  };
  // One column for each value type: double, currency, instant and string. They are made for the
  // crane while the table uses the crew, so a match cannot depend on sharing a resource.
  const auto units = std::make_shared<schedule::ResourceOriginalUnitsColumn>(p.crane);
  const auto cost = std::make_shared<schedule::ResourceOriginalCostColumn>(p.crane);
  const auto date = std::make_shared<schedule::ResourceAccrueStartColumn>(p.crane);
  const auto accrual = std::make_shared<schedule::ResourceAccrueAtColumn>(p.crane);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.column->name(), c.name);
    EXPECT_EQ(c.column->getFlags(), c.flags);
    // Exactly one of the four value types matches.
    const int matches = c.column->isSameValueType(units) + c.column->isSameValueType(cost) +
                        c.column->isSameValueType(date) + c.column->isSameValueType(accrual);
    EXPECT_EQ(matches, 1);
  }
  // The sum above does not say which type matched, so one column of each type is checked by name.
  EXPECT_TRUE(cases[4].column->isSameValueType(units));    // Daily Units: double
  EXPECT_TRUE(cases[10].column->isSameValueType(cost));    // Daily Cost: currency
  EXPECT_TRUE(cases[12].column->isSameValueType(date));    // Accrue Finish: instant
  EXPECT_TRUE(cases[5].column->isSameValueType(accrual));  // Accrue At: string
}

TEST(ResourceColumns, CellsOfFiguresAndAccruals) {
  ResourceProject p;
  ProjectManager* project = &p.project;
  const schedule::ResourceOriginalUnitsColumn original(p.crew);
  const schedule::ResourceAtCompletionUnitsColumn atCompletion(p.crew);
  const schedule::ResourceDailyUnitsColumn daily(p.crew, project);
  const schedule::ResourceDailyUnitsColumn craneDaily(p.crane, project);
  const schedule::ResourceOriginalUnitsColumn concreteUnits(p.concrete);
  const schedule::ResourceOriginalCostColumn originalCost(p.crew);
  const schedule::ResourceDailyCostColumn dailyCost(p.crew, project);
  const schedule::ResourceAccrueAtColumn accrueAt(p.crew);
  const schedule::ResourceAccrueStartColumn accrueStart(p.crew);
  const schedule::ResourceAccrueFinishColumn accrueFinish(p.crew);

  struct Case {
    const char* name;
    // A reference to one of the columns above, which have to outlive the table.
    const schedule::Column& column;
    const Activity* activity;
    std::string text;
    ColumnValue value;
    schedule::HAlign alignment;
  };
  const auto right = schedule::HAlign::Right;
  const auto left = schedule::HAlign::Left;
  // Daily units spread the allocation over the activity's days: 8 over Test's four days is 2 a
  // day, and 1 over Manual's three days is a third. The daily cost is 2.5 x $400 = $1,000, with
  // the per-use $100 left out, while the original cost includes it: 12.5 x 400 + 100 = $5,100.
  const std::vector<Case> cases = {
      // 2.5 a day over the 5 original days: 12.5 units, rounded half away from zero.
      {"original units round half up", original, p.design, "13", ColumnValue(12.5), right},
      {"total units", original, p.build, "20", ColumnValue(20.0), right},
      {"7.49 rounds down", concreteUnits, p.test, "7", ColumnValue(7.49), right},
      {"at completion units", atCompletion, p.test, "8", ColumnValue(8.0), right},
      {"daily units keep fractions", daily, p.design, "2.5", ColumnValue(2.5), right},
      {"daily units whole", daily, p.test, "2", ColumnValue(2.0), right},
      {"daily units 17 digits", craneDaily, p.manual, "0.33333333333333331", ColumnValue(1.0 / 3.0), right},
      // $400 a unit: 12.5 units and one use.
      {"original cost", originalCost, p.design, "$5,100.00", ColumnValue(currency_t(5'100'000)), right},
      {"daily cost", dailyCost, p.design, "$1,000.00", ColumnValue(currency_t(1'000'000)), right},
      {"accrue at", accrueAt, p.design, "Prorated", ColumnValue(std::string("Prorated")), left},
      {"accrue at end", accrueAt, p.build, "End", ColumnValue(std::string("End")), left},
      {"accrue at start", accrueAt, p.test, "Start", ColumnValue(std::string("Start")), left},
      // Design runs 1 to 5 January, Build's current dates end on Wednesday 17 and
      // Test starts on Thursday 18.
      {"accrue start prorated", accrueStart, p.design, "01/01/24", ColumnValue(at(2024, 1, 1)), right},
      {"accrue finish prorated", accrueFinish, p.design, "01/05/24", ColumnValue(lastInstantBefore(at(2024, 1, 6))),
       right},
      {"accrue start at end", accrueStart, p.build, "01/17/24", ColumnValue(lastInstantBefore(at(2024, 1, 18))), right},
      {"accrue finish at start", accrueFinish, p.test, "01/18/24", ColumnValue(at(2024, 1, 18)), right},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ColumnCell cell = c.column.getCell(*c.activity, p.context);
    EXPECT_EQ(cell.text, c.text);
    ASSERT_TRUE(cell.value.has_value());
    // The value is checked apart from the text because it stays unrounded: Design shows 13 but
    // carries 12.5, the figure that sorting and comparing need.
    EXPECT_TRUE(holds(cell.value, c.value));
    EXPECT_EQ(cell.alignment, c.alignment);
    EXPECT_FALSE(cell.dimmed);
  }
  // The same column follows each assignment's accrual kind: Build accrues at its end and shows
  // 01/17/24, Design is prorated and shows its first day.
  EXPECT_NE(accrueStart.getCell(*p.build, p.context).text, accrueStart.getCell(*p.design, p.context).text);
}

TEST(ResourceColumns, UnassignedActivitiesShowEmptyCells) {
  ResourceProject p;
  ProjectManager* project = &p.project;
  // The accrue-at column is left out of this list because its unassigned cell differs: it has a
  // value, the empty string.
  const std::vector<std::shared_ptr<schedule::Column>> figures = {
      std::make_shared<schedule::ResourceOriginalUnitsColumn>(p.crew),
      std::make_shared<schedule::ResourceAtCompletionUnitsColumn>(p.crew),
      std::make_shared<schedule::ResourceActualUnitsColumn>(p.crew, project),
      std::make_shared<schedule::ResourceRemainingUnitsColumn>(p.crew, project),
      std::make_shared<schedule::ResourceDailyUnitsColumn>(p.crew, project),
      std::make_shared<schedule::ResourceOriginalCostColumn>(p.crew),
      std::make_shared<schedule::ResourceAtCompletionCostColumn>(p.crew),
      std::make_shared<schedule::ResourceActualCostColumn>(p.crew, project),
      std::make_shared<schedule::ResourceRemainingCostColumn>(p.crew, project),
      std::make_shared<schedule::ResourceDailyCostColumn>(p.crew, project),
      std::make_shared<schedule::ResourceAccrueStartColumn>(p.crew),
      std::make_shared<schedule::ResourceAccrueFinishColumn>(p.crew),
  };
  const schedule::ResourceAccrueAtColumn accrueAt(p.crew);
  const std::vector<Activity*> group = p.rows();
  const Activity copyOfBuild = *p.build;
  for (const auto& column : figures) {
    SCOPED_TRACE(column->name());
    // Manual does have an assignment, but of the crane. The crew columns must look for their own
    // resource and not for just any assignment.
    EXPECT_EQ(column->getCell(*p.manual, p.context).text, "");
    EXPECT_FALSE(column->getCell(*p.manual, p.context).value.has_value());
    // A copy of an assigned activity is not the activity the assignment names.
    EXPECT_FALSE(column->getCell(copyOfBuild, p.context).value.has_value());
    // The group contains Design, Build and Test, which do have the crew, so the empty summary is
    // not for want of figures.
    EXPECT_FALSE(column->getSummaryCell(group, p.context).value.has_value());
    EXPECT_EQ(column->getSummaryCell(group, p.context).text, "");
  }
  const ColumnCell accrual = accrueAt.getCell(*p.manual, p.context);
  EXPECT_EQ(accrual.text, "");
  // An empty string instead of no value, so the cell still has the type the column edits and
  // compares.
  EXPECT_TRUE(holds(accrual.value, ColumnValue(std::string())));
  EXPECT_EQ(accrueAt.getValue(*p.manual, &p.storepoint), std::string());
  EXPECT_EQ(accrueAt.getSummaryCell(group, p.context).text, "");
}

TEST(ResourceColumns, FiguresFollowTheProjectsResourceStatusing) {
  ResourceProject p;
  ProjectManager* project = &p.project;
  Activity* build = p.build;
  // Set while the project still uses its first method, so the figures read next show that this
  // percentage has no say until the method changes.
  build->setPhysicalPercentComplete(percent_t(0.25));
  const schedule::ResourceOriginalUnitsColumn original(p.crew);
  const schedule::ResourceAtCompletionCostColumn atCompletionCost(p.crew);
  const schedule::ResourceActualUnitsColumn actual(p.crew, project);
  const schedule::ResourceRemainingUnitsColumn remaining(p.crew, project);
  const schedule::ResourceActualCostColumn actualCost(p.crew, project);
  const schedule::ResourceRemainingCostColumn remainingCost(p.crew, project);
  const ResourceAssignment& assignment = p.assignment(build, p.crew);

  // Despite its name, this reads the cell at the moment of the call. The uses below must therefore
  // stay ahead of the change of resourceStatusing.
  const auto before = [&](const schedule::Column& column) { return column.getCell(*build, p.context).value; };
  const ColumnValue originalBefore = *before(original);
  const ColumnValue atCompletionBefore = *before(atCompletionCost);
  // Ties the column to the assignment's own figures under the project's first setting, before the
  // method is switched.
  EXPECT_TRUE(holds(before(actual), ColumnValue(assignment.getActualUnits(0))));
  EXPECT_TRUE(holds(before(remainingCost), ColumnValue(assignment.getRemainingCost(0))));

  // The columns were made before this change. They follow it because they keep a pointer to the
  // project and ask for the method again with each cell, instead of storing it when they are made.
  p.project.resourceStatusing = CostToDateMethod::PhysicalPercentComplete;
  // A quarter of the 20 units is done by the physical measure.
  EXPECT_TRUE(holds(actual.getCell(*build, p.context).value, ColumnValue(5.0)));
  EXPECT_EQ(actual.getCell(*build, p.context).text, "5");
  // The rest of the 20 units: 20 - 5 = 15, so actual and remaining always add up to the total.
  EXPECT_TRUE(holds(remaining.getCell(*build, p.context).value, ColumnValue(15.0)));
  EXPECT_EQ(remaining.getCell(*build, p.context).text, "15");
  // $400 a unit; the per-use $100 is spent once the activity has started.
  EXPECT_TRUE(holds(actualCost.getCell(*build, p.context).value, ColumnValue(currency_t(2'100'000))));
  // 15 units at $400 make $6,000, with no per-use cost because that is already counted as actual.
  // With the $2,100 above this gives the full $8,100.
  EXPECT_TRUE(holds(remainingCost.getCell(*build, p.context).value, ColumnValue(currency_t(6'000'000))));
  // Original and at-completion figures describe the whole assignment, so the way progress is
  // measured must not move them.
  EXPECT_TRUE(holds(original.getCell(*build, p.context).value, originalBefore));
  EXPECT_TRUE(holds(atCompletionCost.getCell(*build, p.context).value, atCompletionBefore));

  // The sort follows too: Design, complete by duration, is a tenth done by the physical measure.
  p.design->setPhysicalPercentComplete(percent_t(0.1));
  p.project.resourceStatusing = CostToDateMethod::AtCompletionPercentComplete;
  std::vector<Activity*> rows = {p.design, build};
  actual.sort(rows, true, p.context);
  // By duration Design has used its full 12.5 units, more than Build has used so far, so it comes
  // last.
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A1010", "A1000"}));
  p.project.resourceStatusing = CostToDateMethod::PhysicalPercentComplete;
  actual.sort(rows, true, p.context);
  // By the physical measure Design stands at a tenth of 12.5, that is 1.25 units, against Build's
  // 5, and the order turns round.
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A1000", "A1010"}));
}

TEST(ResourceColumns, SortByFiguresDatesAndAccruals) {
  ResourceProject p;
  const schedule::ResourceAtCompletionUnitsColumn units(p.crew);
  const schedule::ResourceAtCompletionCostColumn cost(p.crew);
  const schedule::ResourceAccrueAtColumn accrueAt(p.crew);
  const schedule::ResourceAccrueStartColumn accrueStart(p.crew);
  struct Case {
    const char* name;
    const schedule::Column& column;
    bool ascending;
    std::vector<std::string> ids;
  };
  // The crew units are 8 for Test, 12.5 for Design and 20 for Build. Their costs of $3,300, $5,100
  // and $8,100 rank the same way. Each descending result is the full mirror of the ascending one,
  // which is why rows without a date come first there.
  const std::vector<Case> cases = {
      // Unassigned activities count as 0 and keep their order among themselves.
      {"units ascending", units, true, {"M1000", "M1010", "A1030", "A1020", "A1000", "A1010"}},
      {"units descending reverses ties", units, false, {"A1010", "A1000", "A1020", "A1030", "M1010", "M1000"}},
      {"cost ascending", cost, true, {"M1000", "M1010", "A1030", "A1020", "A1000", "A1010"}},
      // Start 0 (and the unassigned), End 1, Prorated 2.
      {"accrue at ascending", accrueAt, true, {"M1000", "A1020", "M1010", "A1030", "A1010", "A1000"}},
      {"accrue at descending", accrueAt, false, {"A1000", "A1010", "A1030", "M1010", "A1020", "M1000"}},
      // Unassigned activities have no date, which sorts after every date.
      {"accrue start ascending", accrueStart, true, {"A1000", "A1010", "A1020", "M1000", "M1010", "A1030"}},
      {"accrue start descending", accrueStart, false, {"A1030", "M1010", "M1000", "A1020", "A1010", "A1000"}},
  };
  // The expected date order needs this. Build accrues at its last instant and Test at its start,
  // and the two lie right next to each other.
  ASSERT_TRUE(schedule::engine::isEarlier(p.build->getCurrentLast(), p.test->getCurrentStart()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Activity*> rows = p.rows();
    c.column.sort(rows, c.ascending, p.context);
    EXPECT_EQ(idsOf(rows), c.ids);
  }
  // An empty list must pass through the sort unharmed.
  std::vector<Activity*> none;
  units.sort(none, true, p.context);
  EXPECT_TRUE(none.empty());
}

TEST(ResourceColumns, FigureComparisonsAreDifferencesAndNeverEmpty) {
  ComparedProject p;
  ProjectManager* project = &p.project;
  // Only the baseline changes, from 8 to 10.5 units, so the differences below come from this
  // single assignment.
  p.reassign(p.test, p.crew, 10.5);
  const schedule::ResourceAtCompletionUnitsColumn units(p.crew);
  const schedule::ResourceDailyUnitsColumn daily(p.crew, project);
  const schedule::ResourceAtCompletionCostColumn cost(p.crew);
  Storepoint* current = &p.storepoint;
  Storepoint* baseline = p.baseline.get();
  struct Case {
    const char* name;
    const schedule::Column& column;
    const Activity* activity;
    // Each activity travels with the storepoint it belongs to, since the assignment is looked up
    // in that storepoint's library. Turning a comparison round means swapping both pairs.
    Storepoint* storepoint;
    const Activity* counterpart;
    Storepoint* comparedStorepoint;
    std::string text;
    ColumnValue value;
  };
  // A figure comparison is the first side minus the second: 8 - 10.5 = -2.5, shown as -3. Over
  // Test's four days that is 2 - 2.625 = -0.625 a day, and at $400 a unit it is -$1,000. Negative
  // money appears in brackets. Manual has no crew and counts as $0 against Build's 20 x 400 + 100
  // = $8,100.
  const std::vector<Case> cases = {
      {"8 against 10.5 rounds away from zero", units, p.test, current, p.counterpart(p.test), baseline, "-3",
       ColumnValue(-2.5)},
      {"10.5 against 8", units, p.counterpart(p.test), baseline, p.test, current, "3", ColumnValue(2.5)},
      {"same figures", units, p.build, current, p.counterpart(p.build), baseline, "0", ColumnValue(0.0)},
      {"daily units", daily, p.test, current, p.counterpart(p.test), baseline, "-0.625", ColumnValue(-0.625)},
      // $400 a unit: 1 000 less, the per-use cost on both sides.
      {"cost", cost, p.test, current, p.counterpart(p.test), baseline, "($1,000.00)",
       ColumnValue(currency_t(-1'000'000))},
      // An unassigned side counts as zero.
      {"unassigned against assigned", cost, p.manual, current, p.build, current, "($8,100.00)",
       ColumnValue(currency_t(-8'100'000))},
      {"both unassigned", units, p.manual, current, p.counterpart(p.manual), baseline, "0", ColumnValue(0.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ColumnCell cell =
        c.column.getComparisonCell(*c.activity, c.storepoint, *c.counterpart, c.comparedStorepoint, p.layout);
    EXPECT_EQ(cell.text, c.text);
    EXPECT_TRUE(holds(cell.value, c.value));
    EXPECT_EQ(cell.alignment, schedule::HAlign::Right);
  }
  const schedule::ResourceAccrueAtColumn accrueAt(p.crew);
  // An accrual kind has no difference to show, so this comparison stays empty even with both sides
  // assigned.
  EXPECT_EQ(accrueAt.getComparisonCell(*p.test, current, *p.counterpart(p.test), baseline, p.layout).text, "");
}

TEST(ResourceColumns, AccrualDateComparisonsCountWorkingTime) {
  ComparedProject p;
  // The baseline's design starts a week later: Monday 8 January.
  Activity* later = p.counterpart(p.design);
  // The end is the midnight after the last day, so 13 January means that work ends on Friday 12.
  later->setCurrentPeriod(schedule::Period(at(2024, 1, 8), at(2024, 1, 13)));
  const schedule::ResourceAccrueStartColumn accrueStart(p.crew);
  const schedule::ResourceAccrueFinishColumn accrueFinish(p.crew);
  Storepoint* current = &p.storepoint;
  Storepoint* baseline = p.baseline.get();

  const ColumnCell forward = accrueStart.getComparisonCell(*p.design, current, *later, baseline, p.layout);
  // Monday 1 to Monday 8 January is seven calendar days but five working days. The sign runs
  // against that of the figures: a date comparison is positive when the second side is later.
  EXPECT_EQ(forward.text, "5");
  EXPECT_TRUE(holds(forward.value, ColumnValue(scheduletest::days(5))));
  EXPECT_EQ(forward.alignment, schedule::HAlign::Right);
  // Swapping the sides, each with its storepoint, only turns the sign.
  EXPECT_EQ(accrueStart.getComparisonCell(*later, baseline, *p.design, current, p.layout).text, "-5");
  EXPECT_EQ(accrueFinish.getComparisonCell(*p.design, current, *later, baseline, p.layout).text, "5");

  // Either side without the assignment: nothing to compare.
  p.baselineLibrary.eraseAssignment(later, p.crew->getUuid());
  // No date can be counted from a missing one, so the result is empty whichever side lacks the
  // assignment. The unit and cost columns take a missing side as zero instead.
  EXPECT_FALSE(accrueStart.getComparisonCell(*p.design, current, *later, baseline, p.layout).value.has_value());
  EXPECT_FALSE(accrueStart.getComparisonCell(*later, baseline, *p.design, current, p.layout).value.has_value());
  // An assigned activity without dates.
  ResourceProject q;
  Activity* undated = q.schedule.addActivity(columntest::plannedTask("A2000", "Undated", 2));
  q.assign(undated, q.crew, ResourceAssignment::Total, 1.0, ResourceAssignment::Start);
  ASSERT_TRUE(undated->getCurrentStart().is_special());
  EXPECT_EQ(accrueStart.getComparisonCell(*undated, &q.storepoint, *q.design, &q.storepoint, q.layout).text, "");
}

TEST(ResourceColumns, AccrueAtEdits) {
  struct Case {
    const char* name;
    std::optional<ColumnValue> value;
    bool onCopy;
    bool changed;
    ResourceAssignment::AccrueAt accrual;
    const char* error;
  };
  // Build starts out as End in each case. Letter case is ignored, but blanks are not trimmed and
  // the whole text must be a kind. A string that cannot be read leaves one error in the log,
  // whereas a value of another type, a missing value or an unassigned target is refused silently.
  const std::vector<Case> cases = {
      {"capitals", ColumnValue(std::string("PRORATED")), false, true, ResourceAssignment::Prorated, nullptr},
      {"mixed case", ColumnValue(std::string("sTaRt")), false, true, ResourceAssignment::Start, nullptr},
      {"the kind it has", ColumnValue(std::string("end")), false, false, ResourceAssignment::End, nullptr},
      {"trailing blank", ColumnValue(std::string("prorated ")), false, false, ResourceAssignment::End,
       "cannot convert unknown string to ResourceAssignment::AccrueAt type"},
      {"leading blank", ColumnValue(std::string(" start")), false, false, ResourceAssignment::End,
       "cannot convert unknown string to ResourceAssignment::AccrueAt type"},
      {"two words", ColumnValue(std::string("start end")), false, false, ResourceAssignment::End,
       "cannot convert unknown string to ResourceAssignment::AccrueAt type"},
      {"no kind", ColumnValue(std::string("Labour")), false, false, ResourceAssignment::End,
       "cannot convert unknown string to ResourceAssignment::AccrueAt type"},
      {"empty text", ColumnValue(std::string()), false, false, ResourceAssignment::End,
       "cannot convert unknown string to ResourceAssignment::AccrueAt type"},
      {"not a string", ColumnValue(2), false, false, ResourceAssignment::End, nullptr},
      {"no value", std::nullopt, false, false, ResourceAssignment::End, nullptr},
      {"a copy of the activity", ColumnValue(std::string("Start")), true, false, ResourceAssignment::End, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh project for each case, so that the accrual is End again and the counts below cover a
    // single edit.
    ResourceProject p;
    int added = 0;
    int removed = 0;
    // Connected after the project is built, so its six assignments are not counted. The
    // connections are destroyed before the counters and the library they refer to, as they are
    // declared later.
    boost::signals2::scoped_connection onAdded = p.library.connectAssignmentAdded([&](const auto&) { ++added; });
    boost::signals2::scoped_connection onRemoved = p.library.connectAssignmentRemoved([&](auto) { ++removed; });
    const schedule::ResourceAccrueAtColumn column(p.crew);
    Activity copy = *p.build;
    // The copy has Build's id but no assignment. The checks below still look at the real Build,
    // which must stay as it was.
    Activity& target = c.onCopy ? copy : *p.build;
    LogCapture log;
    EXPECT_EQ(column.setValue(target, p.context, c.value), c.changed);
    // Fetched after the edit, so the checks see what the library holds now.
    const ResourceAssignment& after = p.assignment(p.build, p.crew);
    EXPECT_EQ(after.getAccrueAt(), c.accrual);
    // An edit of the accrual must carry the allocation and its type over unchanged.
    EXPECT_EQ(after.getAllocation(), 20.0);
    EXPECT_EQ(after.getFixedType(), ResourceAssignment::Total);
    // Still six: the edited assignment takes the place of the old one. Listeners hear of it as one
    // addition with no removal, and a refused edit sends neither.
    EXPECT_EQ(p.library.getAssignmentCount(), 6u);
    EXPECT_EQ(added, c.changed ? 1 : 0);
    EXPECT_EQ(removed, 0);
    if (c.error != nullptr) {
      // Exactly one message: a second one would mean that the same refusal is reported twice.
      EXPECT_EQ(log.count(google::GLOG_ERROR, c.error), 1);
    } else {
      EXPECT_FALSE(log.contains(google::GLOG_ERROR, ""));
    }
    // Indexed by the AccrueAt value, so the texts must stand in the order of the enumeration:
    // Start 0, End 1, Prorated 2.
    const char* const shown[] = {"Start", "End", "Prorated"};
    EXPECT_EQ(column.getCell(*p.build, p.context).text, shown[c.accrual]);
  }
}

TEST(ResourceColumns, AccrueAtCellGoesBackThroughSetValue) {
  ResourceProject p;
  const schedule::ResourceAccrueAtColumn column(p.crew);
  // Moves Build away from End and from Test's Start, so the copy that follows is a real change and
  // returns true.
  ASSERT_TRUE(column.setValue(*p.build, p.context, ColumnValue(std::string("PRORATED"))));
  EXPECT_EQ(column.getCell(*p.build, p.context).text, "Prorated");
  // The fill command: Test's kind copied onto Build.
  EXPECT_TRUE(column.copyValue(*p.test, *p.build, p.context));
  EXPECT_EQ(p.assignment(p.build, p.crew).getAccrueAt(), ResourceAssignment::Start);
  // An unassigned activity takes nothing.
  EXPECT_FALSE(column.copyValue(*p.test, *p.manual, p.context));
  // The refusal must not leave an assignment behind that did not exist before.
  EXPECT_FALSE(p.library.hasAssignment(p.manual, p.crew));
}

TEST(ResourceColumns, FiguresRefuseEveryValue) {
  ResourceProject p;
  ProjectManager* project = &p.project;
  const schedule::ResourceDailyUnitsColumn daily(p.crew, project);
  const schedule::ResourceAtCompletionCostColumn cost(p.crew);
  const schedule::ResourceAccrueStartColumn accrueStart(p.crew);
  // The Editable flag does not promise that setValue accepts anything: this column carries the
  // flag and still refuses each value given here.
  EXPECT_TRUE(daily.isEditable());
  // The value has the column's own type and differs from the current 2 a day, so neither a wrong
  // type nor an unchanged figure explains the refusal.
  EXPECT_FALSE(daily.setValue(*p.test, p.context, ColumnValue(4.0)));
  EXPECT_FALSE(daily.copyValue(*p.design, *p.test, p.context));
  EXPECT_FALSE(cost.setValue(*p.test, p.context, ColumnValue(currency_t(1))));
  EXPECT_FALSE(accrueStart.setValue(*p.test, p.context, ColumnValue(at(2024, 2, 1))));
  // Neither the refused edit nor the refused copy from Design has touched the allocation.
  EXPECT_EQ(p.assignment(p.test, p.crew).getAllocation(), 8.0);
}

TEST(ResourceColumns, ARemovedResourceLeavesActivitiesUnassigned) {
  ComparedProject p;
  ProjectManager* project = &p.project;
  const schedule::ResourceAtCompletionUnitsColumn units(p.crew);
  const schedule::ResourceDailyCostColumn dailyCost(p.crew, project);
  const schedule::ResourceAccrueAtColumn accrueAt(p.crew);
  const schedule::ResourceAccrueStartColumn accrueStart(p.crew);
  // Removing the resource takes its assignments along. The columns made above share ownership of
  // the crew object and so can still be asked about it.
  ASSERT_TRUE(p.library.removeResource(p.crew));

  EXPECT_FALSE(units.getCell(*p.design, p.context).value.has_value());
  EXPECT_FALSE(dailyCost.getCell(*p.design, p.context).value.has_value());
  EXPECT_FALSE(accrueStart.getCell(*p.design, p.context).value.has_value());
  // The accrue-at column keeps its special case: an empty string, not a missing value.
  EXPECT_TRUE(holds(accrueAt.getCell(*p.design, p.context).value, ColumnValue(std::string())));
  EXPECT_FALSE(accrueAt.setValue(*p.design, p.context, ColumnValue(std::string("End"))));
  // The baseline still has the crew: the comparison counts this side as zero.
  const ColumnCell difference =
      units.getComparisonCell(*p.design, &p.storepoint, *p.counterpart(p.design), p.baseline.get(), p.layout);
  // Nothing on this side against the baseline's 2.5 x 5 = 12.5 units gives -12.5.
  EXPECT_TRUE(holds(difference.value, ColumnValue(-12.5)));
  // Dates have no zero to stand in for the missing side, so this comparison is empty where the
  // units gave a number.
  EXPECT_FALSE(
      accrueStart.getComparisonCell(*p.design, &p.storepoint, *p.counterpart(p.design), p.baseline.get(), p.layout)
          .value.has_value());
  std::vector<Activity*> rows = p.rows();
  units.sort(rows, true, p.context);
  // Each row now counts as 0, and an ascending sort of equal rows keeps the project order.
  EXPECT_EQ(rows, p.rows());
  accrueStart.sort(rows, false, p.context);
  // Without a single date left the rows are equal again, and descending reverses them into the
  // exact mirror of the project order.
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A1030", "M1010", "A1020", "A1010", "A1000", "M1000"}));
}

TEST(ResourceColumns, DisplayNameIsFrozenAndClonesKeepEverything) {
  ResourceProject p;
  ProjectManager* project = &p.project;
  // Made before the rename, because the column builds its name once from what the resource is
  // called at that moment.
  const auto actual = std::make_shared<schedule::ResourceActualCostColumn>(p.crew, project);
  ASSERT_TRUE(p.library.renameResource(p.crew, "Gang"));
  EXPECT_STREQ(actual->name(), "Resource Crew Actual Cost");
  const std::shared_ptr<schedule::Column> clone = actual->clone();
  EXPECT_NE(clone.get(), actual.get());
  EXPECT_STREQ(clone->name(), "Resource Crew Actual Cost");
  EXPECT_EQ(clone->getFlags(), actual->getFlags());
  // Same resource and project: the renamed crew's figures, following the statusing.
  p.project.resourceStatusing = CostToDateMethod::PhysicalPercentComplete;
  p.build->setPhysicalPercentComplete(percent_t(0.5));
  // Half of Build's 20 units at $400 plus the $100 per use: 10 x 400 + 100 = $4,100. The figure
  // shows that the clone kept both the resource and the project, since it also obeys the method
  // set after cloning.
  EXPECT_TRUE(holds(clone->getCell(*p.build, p.context).value, ColumnValue(currency_t(4'100'000))));
  EXPECT_EQ(clone->getCell(*p.build, p.context).text, actual->getCell(*p.build, p.context).text);
  // A column made now takes the new name, so the freeze belongs to each column and not to the
  // resource.
  EXPECT_STREQ(schedule::ResourceActualCostColumn(p.crew, project).name(), "Resource Gang Actual Cost");
}

TEST(ResourceColumns, FigureTextsRoundOrKeepSeventeenDigits) {
  struct Case {
    const char* name;
    double value;
    schedule::FigureText style;
    const char* text;
  };
  // Halves move away from zero on both sides, unlike printf's usual rounding to even, which would
  // turn 2.5 into 2. A small negative must give 0 without a minus sign. Seventeen significant
  // digits are enough to read a double back exactly, yet 2.5 and 8 gain no trailing digits.
  const std::vector<Case> cases = {
      {"half up", 2.5, schedule::FigureText::WholeNumber, "3"},
      {"negative half", -2.5, schedule::FigureText::WholeNumber, "-3"},
      {"below half", 7.49, schedule::FigureText::WholeNumber, "7"},
      {"small negative is zero", -0.4, schedule::FigureText::WholeNumber, "0"},
      {"no separators", 1234567.0, schedule::FigureText::WholeNumber, "1234567"},
      {"whole", 8.0, schedule::FigureText::SignificantDigits, "8"},
      {"fraction", 2.5, schedule::FigureText::SignificantDigits, "2.5"},
      {"a third", 1.0 / 3.0, schedule::FigureText::SignificantDigits, "0.33333333333333331"},
      {"large", 1e21, schedule::FigureText::SignificantDigits, "1e+21"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(schedule::figureText(c.value, c.style), c.text);
  }
  // The amount is in thousandths, so this is -1,234.567 dollars: rounded to cents, grouped by
  // thousands and put in brackets in place of a minus sign.
  EXPECT_EQ(schedule::figureText(currency_t(-1'234'567), schedule::FigureText::Currency), "($1,234.57)");
}

TEST(ResourceLibrary, FindResourceByUuidFollowsTheLibrary) {
  ResourceLibrary library;
  auto crew = std::make_shared<Resource>("Crew", Resource::Labor, "h", schedule::BaseUnit::Hours, 1.0, 1.0,
                                         currency_t(0), currency_t(0));
  // Copying a resource copies its uuid too, so the library is about to hold two different objects
  // under one key.
  auto twin = std::make_shared<Resource>(*crew);  // same uuid
  twin->setName("Crew 2");
  auto crane = std::make_shared<Resource>("Crane", Resource::NonLabor, "d", schedule::BaseUnit::Days, 1.0, 1.0,
                                          currency_t(0), currency_t(0));
  ASSERT_TRUE(library.addResource(crew));
  // The library takes a second resource with a uuid it already holds, so a lookup by uuid has to
  // choose between them.
  ASSERT_TRUE(library.addResource(twin));
  ASSERT_TRUE(library.addResource(crane));
  const schedule::Uuid crewUuid = crew->getUuid();

  // The first in library order wins; the twin takes over when it leaves.
  EXPECT_EQ(library.findResource(crewUuid), crew);
  ASSERT_TRUE(library.removeResource(crew));
  // Removal goes by object, not by uuid, or the twin would have gone together with the crew. The
  // lookup must not remember the resource that left.
  EXPECT_EQ(library.findResource(crewUuid), twin);
  ASSERT_TRUE(library.removeResource(twin));
  // An unknown uuid gives a null pointer, so callers have to check before using the result.
  EXPECT_EQ(library.findResource(crewUuid), nullptr);

  // Assigning another resource's values gives the held crane that one's uuid.
  const schedule::Uuid craneUuid = crane->getUuid();
  auto replacement = std::make_shared<Resource>("Hoist", Resource::NonLabor, "d", schedule::BaseUnit::Days, 1.0, 1.0,
                                                currency_t(0), currency_t(0));
  *crane = *replacement;
  // The uuid changed on an object the library already held, without a call to the library. The
  // lookup has to go by the uuid the resource has now, not the one it was added with.
  EXPECT_EQ(library.findResource(craneUuid), nullptr);
  // The result is the crane object itself: replacement only lent its values and was not added to
  // the library.
  EXPECT_EQ(library.findResource(replacement->getUuid()), crane);

  // A copied library finds its own copies.
  ResourceLibrary copy;
  copy = library;
  // Stops the test on a null result, since the last check dereferences the same lookup.
  ASSERT_NE(copy.findResource(replacement->getUuid()), nullptr);
  // Assigning a library copies its resources as new objects under the same uuids, so a lookup in
  // the copy must not lead back to the original's crane.
  EXPECT_NE(copy.findResource(replacement->getUuid()), crane);
  EXPECT_EQ(copy.findResource(replacement->getUuid())->getName(), "Hoist");
}

}  // namespace
