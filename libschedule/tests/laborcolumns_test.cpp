/*
 * Tests for eight labor columns: units and cost, each as original, at completion, actual and
 * remaining figures. LaborProject fills a small project with labor, non-labor and material
 * assignments, and Columns builds the eight columns over it. The tests then ask a column for a
 * cell, a comparison cell, a summary or a sort, and check the shown text, the typed value behind
 * it or the resulting row order. Actual and remaining figures also depend on the project's
 * resourceStatusing, which must be set before the cell is asked for. Each test declares the
 * project before the columns, because four columns hold a pointer to it.
 */
#include "columns/laborcolumns.h"

#include "columntestproject.h"
#include "resourcelibrary.h"
#include "resources.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace schedule;

namespace {

using columntest::ColumnTestProject;

using columntest::idsOf;

// A null result becomes nullopt, so a cell without a double fails its comparison instead of being
// dereferenced. An empty optional also differs from 0.0, which lets the tests tell a real zero
// from a missing value.
std::optional<double> unitsOf(const ColumnCell& cell) {
  const double* units = schedule::columnValueAs<double>(cell.value);
  return units ? std::optional<double>(*units) : std::nullopt;
}

// Amounts count thousandths of a dollar: currency_t(3'660'000) is the value behind the text
// "$3,660.00".
std::optional<currency_t> amountOf(const ColumnCell& cell) {
  const currency_t* amount = schedule::columnValueAs<currency_t>(cell.value);
  return amount ? std::optional<currency_t>(*amount) : std::nullopt;
}

// The column test project with two Labor resources, a Non-Labor crane and
// Material concrete:
//   A1000 Design  crew  Base  2.5/day        crane Total 3
//   A1010 Build   crew  Total 20
//   A1020 Test    crew  Total 8   inspector Total 4.5   concrete Total 7.49
//   A1030 Manual  crane Total 1   concrete Total 2
// Crew: $400 a unit plus $100 per use; inspector: $80 a unit.
struct LaborProject : ColumnTestProject {
  // A crew unit is 8 hours at $50 an hour, which gives the $400 a unit; the last argument is the
  // $100 per use.
  std::shared_ptr<Resource> crew = labor("Crew", 8.0, currency_t(50'000), currency_t(100'000));
  // With one hour per unit and no per-use charge, 4.5 inspector units cost exactly 4.5 x $80 =
  // $360.
  std::shared_ptr<Resource> inspector = labor("Inspector", 1.0, currency_t(80'000), currency_t(0));
  std::shared_ptr<Resource> crane = std::make_shared<Resource>(
      "Crane", Resource::NonLabor, "days", schedule::BaseUnit::Days, 1.0, 1.0, currency_t(200'000), currency_t(0));
  std::shared_ptr<Resource> concrete = std::make_shared<Resource>(
      "Concrete", Resource::Material, "m3", schedule::BaseUnit::Days, 100.0, 1.0, currency_t(10'500), currency_t(0));
  // The base class is constructed first, so the object exists when this reference is bound. Plain
  // schedule means that object here, while schedule:: still reaches the namespace, because name
  // lookup before :: ignores objects.
  ResourceLibrary& library = schedule.getResourceLibrary();

  // The Labor type is what brings a resource into the sums. The crane and the concrete are built
  // with other types and so stay out of them.
  static std::shared_ptr<Resource> labor(const std::string& name, double unitsPerBase, currency_t rate,
                                         currency_t perUse) {
    return std::make_shared<Resource>(name, Resource::Labor, "hours", schedule::BaseUnit::Hours, 10.0, unitsPerBase,
                                      rate, perUse);
  }

  // Resources enter the library before any assignment refers to them. Eight assignments follow,
  // the count that NothingCanBeEdited checks after its rejected edits.
  LaborProject() {
    for (const auto& resource : {crew, inspector, crane, concrete}) library.addResource(resource);
    assign(design, crew, ResourceAssignment::Base, 2.5);
    assign(design, crane, ResourceAssignment::Total, 3.0);
    assign(build, crew, ResourceAssignment::Total, 20.0);
    assign(test, crew, ResourceAssignment::Total, 8.0);
    assign(test, inspector, ResourceAssignment::Total, 4.5);
    assign(test, concrete, ResourceAssignment::Total, 7.49);
    assign(manual, crane, ResourceAssignment::Total, 1.0);
    assign(manual, concrete, ResourceAssignment::Total, 2.0);
  }

  // ASSERT_TRUE returns from the enclosing function, so it needs a void function and cannot stand
  // in the constructor itself. A failure leaves just this call; the constructor goes on with the
  // next assignment.
  void assign(Activity* activity, const std::shared_ptr<Resource>& resource, ResourceAssignment::FixedType fixed,
              double allocation) {
    ASSERT_TRUE(
        library.addAssignment(ResourceAssignment(activity, resource, fixed, allocation, ResourceAssignment::Prorated)));
  }
};

// One instance of each column, held as the base class so that the tests can treat units and costs
// alike.
struct Columns {
  // Actual and remaining figures depend on the project's statusing method, so these four columns
  // take the project. They use the method in force when a cell is made: tests change it after
  // construction and expect new figures. The project must outlive them.
  explicit Columns(ProjectManager* project)
      : actualUnits(std::make_shared<schedule::LaborResourcesActualUnitsColumn>(project)),
        remainingUnits(std::make_shared<schedule::LaborResourcesRemainingUnitsColumn>(project)),
        actualCost(std::make_shared<schedule::LaborResourcesActualCostColumn>(project)),
        remainingCost(std::make_shared<schedule::LaborResourcesRemainingCostColumn>(project)) {}

  std::shared_ptr<schedule::Column> originalUnits = std::make_shared<schedule::LaborResourcesOriginalUnitsColumn>();
  std::shared_ptr<schedule::Column> atCompletionUnits =
      std::make_shared<schedule::LaborResourcesAtCompletionUnitsColumn>();
  std::shared_ptr<schedule::Column> actualUnits;
  std::shared_ptr<schedule::Column> remainingUnits;
  std::shared_ptr<schedule::Column> originalCost = std::make_shared<schedule::LaborResourcesOriginalCostColumn>();
  std::shared_ptr<schedule::Column> atCompletionCost =
      std::make_shared<schedule::LaborResourcesAtCompletionCostColumn>();
  std::shared_ptr<schedule::Column> actualCost;
  std::shared_ptr<schedule::Column> remainingCost;

  // The order matters: NamesFlagsValueTypesAndClones pairs the entries with its names by index and
  // expects the four unit columns before the four cost columns.
  std::vector<std::shared_ptr<schedule::Column>> all() const {
    return {originalUnits, atCompletionUnits, actualUnits, remainingUnits,
            originalCost,  atCompletionCost,  actualCost,  remainingCost};
  }
};

TEST(LaborColumns, NamesFlagsValueTypesAndClones) {
  LaborProject p;
  const Columns columns(&p.project);
  const std::vector<const char*> names = {
      "Original Labor Units", "At Completion Labor Units", "Actual Labor Units", "Remaining Labor Units",
      "Original Labor Cost",  "At Completion Labor Cost",  "Actual Labor Cost",  "Remaining Labor Cost"};
  const auto all = columns.all();
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_STREQ(all[i]->name(), names[i]);
    EXPECT_EQ(all[i]->getFlags(), Column::Variance | Column::Sortable);
    // The first four hold units, the last four amounts.
    EXPECT_EQ(all[i]->isSameValueType(columns.originalUnits), i < 4);
    // Together with the check against originalUnits this shows that units and amounts count as
    // different value types, so a column matches exactly one of the two.
    EXPECT_EQ(all[i]->isSameValueType(columns.originalCost), i >= 4);
    // A clone must be a separate object that gives the same cells. Build is partly done, with 5
    // units actual and 15 remaining, so a clone that mixed up those figures would show a different
    // text.
    const std::shared_ptr<schedule::Column> clone = all[i]->clone();
    EXPECT_NE(clone.get(), all[i].get());
    EXPECT_STREQ(clone->name(), names[i]);
    EXPECT_EQ(clone->getFlags(), Column::Variance | Column::Sortable);
    EXPECT_EQ(clone->getCell(*p.build, p.context).text, all[i]->getCell(*p.build, p.context).text);
  }
}

// Had the concrete been counted, Test would show 12.5 + 7.49 = 19.99, thus "20" instead of "13".
// Had the crane been counted, Design would reach 12.5 + 3 = 15.5, thus "16".
TEST(LaborColumns, CellsSumOnlyLaborAssignments) {
  LaborProject p;
  const Columns columns(&p.project);
  struct Case {
    const char* name;
    std::shared_ptr<schedule::Column> column;
    const Activity* activity;
    std::string text;
  };
  const std::vector<Case> cases = {
      // 8 + 4.5 = 12.5, rounded half away from zero; the concrete is left out.
      {"two labor assignments", columns.originalUnits, p.test, "13"},
      {"labor beside non-labor", columns.originalUnits, p.design, "13"},
      {"one assignment", columns.atCompletionUnits, p.build, "20"},
      // Crew 8 x $400 + $100, inspector 4.5 x $80.
      {"original cost", columns.originalCost, p.test, "$3,660.00"},
      {"at completion cost", columns.atCompletionCost, p.build, "$8,100.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ColumnCell cell = c.column->getCell(*c.activity, p.context);
    EXPECT_EQ(cell.text, c.text);
    EXPECT_TRUE(cell.value.has_value());
    EXPECT_EQ(cell.alignment, schedule::HAlign::Right);
    EXPECT_FALSE(cell.dimmed);
  }
  // Rounding affects the text alone. The value keeps the half unit that the "13" above hides.
  EXPECT_EQ(unitsOf(columns.originalUnits->getCell(*p.test, p.context)), 12.5);
  EXPECT_EQ(amountOf(columns.originalCost->getCell(*p.test, p.context)), currency_t(3'660'000));

  // Each column sums its own figure of the labor assignments. Design: crew 2.5 a
  // day over 5 days, all done; Build: 20 crew units, 2 of its 8 days at
  // completion done; Test: crew 8 and inspector 4.5, not started. A crew unit
  // costs $400 plus $100 per use, once the activity has started. No physical
  // percent is entered, so under physical statusing nothing is done but the
  // started activities' per-use charge.
  struct Sums {
    const char* name;
    CostToDateMethod statusing;
    const Activity* activity;
    double originalUnits, atCompletionUnits, actualUnits, remainingUnits;
    currency_t originalCost, atCompletionCost, actualCost, remainingCost;
  };
  // Build under at completion statusing: 2 of 8 days is a quarter, so 5 of 20 units are actual and
  // cost 5 x $400 + $100 = $2,100. The remaining 15 units cost $6,000 without a second per-use
  // charge, so actual and remaining add up to the $8,100 at completion.
  const Sums sums[] = {
      {"Design, at completion statusing", CostToDateMethod::AtCompletionPercentComplete, p.design, 12.5, 12.5, 12.5,
       0.0, currency_t(5'100'000), currency_t(5'100'000), currency_t(5'100'000), currency_t(0)},
      {"Build, at completion statusing", CostToDateMethod::AtCompletionPercentComplete, p.build, 20.0, 20.0, 5.0, 15.0,
       currency_t(8'100'000), currency_t(8'100'000), currency_t(2'100'000), currency_t(6'000'000)},
      {"Test, at completion statusing", CostToDateMethod::AtCompletionPercentComplete, p.test, 12.5, 12.5, 0.0, 12.5,
       currency_t(3'660'000), currency_t(3'660'000), currency_t(0), currency_t(3'660'000)},
      {"Design, physical statusing", CostToDateMethod::PhysicalPercentComplete, p.design, 12.5, 12.5, 0.0, 12.5,
       currency_t(5'100'000), currency_t(5'100'000), currency_t(100'000), currency_t(5'000'000)},
      {"Build, physical statusing", CostToDateMethod::PhysicalPercentComplete, p.build, 20.0, 20.0, 0.0, 20.0,
       currency_t(8'100'000), currency_t(8'100'000), currency_t(100'000), currency_t(8'000'000)},
      {"Test, physical statusing", CostToDateMethod::PhysicalPercentComplete, p.test, 12.5, 12.5, 0.0, 12.5,
       currency_t(3'660'000), currency_t(3'660'000), currency_t(0), currency_t(3'660'000)},
  };
  for (const Sums& s : sums) {
    SCOPED_TRACE(s.name);
    // Set before the lambdas below run, since they fetch a new cell at each call. The unit sums
    // compare exactly because 2.5, 4.5 and 12.5 have exact binary forms.
    p.project.resourceStatusing = s.statusing;
    const auto units = [&](const auto& column) { return unitsOf(column->getCell(*s.activity, p.context)); };
    const auto cost = [&](const auto& column) { return amountOf(column->getCell(*s.activity, p.context)); };
    EXPECT_EQ(units(columns.originalUnits), s.originalUnits);
    EXPECT_EQ(units(columns.atCompletionUnits), s.atCompletionUnits);
    EXPECT_EQ(units(columns.actualUnits), s.actualUnits);
    EXPECT_EQ(units(columns.remainingUnits), s.remainingUnits);
    EXPECT_EQ(cost(columns.originalCost), s.originalCost);
    EXPECT_EQ(cost(columns.atCompletionCost), s.atCompletionCost);
    EXPECT_EQ(cost(columns.actualCost), s.actualCost);
    EXPECT_EQ(cost(columns.remainingCost), s.remainingCost);
  }
}

// An activity without labor gives an empty cell with no value, not a zero. Comparison cells differ
// here: they show "0" even when neither side has labor.
TEST(LaborColumns, ActivitiesWithoutLaborShowEmptyCells) {
  LaborProject p;
  const Columns columns(&p.project);
  // The copy has Test's data but none of its labor: assignments belong to the activity object they
  // were added for, not to another object with equal contents.
  const Activity copyOfTest = *p.test;
  for (const auto& column : columns.all()) {
    SCOPED_TRACE(column->name());
    // Manual has only crane and concrete; the milestones have nothing.
    for (const Activity* activity : std::vector<const Activity*>{p.manual, p.start, &copyOfTest}) {
      const ColumnCell cell = column->getCell(*activity, p.context);
      EXPECT_EQ(cell.text, "");
      EXPECT_FALSE(cell.value.has_value());
    }
    // These rows include Design, Build and Test, which do have labor, so the empty summary means
    // that the columns give no totals at all.
    EXPECT_EQ(column->getSummaryCell(p.rows(), p.context).text, "");
    EXPECT_FALSE(column->getSummaryCell(p.rows(), p.context).value.has_value());
  }
}

TEST(LaborColumns, StatusingChangesActualAndRemainingOnly) {
  LaborProject p;
  const Columns columns(&p.project);
  // Build's physical percent equals its share by duration, 2 of 8 days, so its actual units stay
  // at 5 under both methods. Design drops from 12.5 to 1.25 units, and that alone turns the sort
  // order around.
  p.build->setPhysicalPercentComplete(percent_t(0.25));
  p.design->setPhysicalPercentComplete(percent_t(0.1));
  const auto unitsText = [&](const std::shared_ptr<schedule::Column>& column, const Activity* activity) {
    return column->getCell(*activity, p.context).text;
  };
  // Both texts are taken before the switch, to show afterwards that original and at completion
  // figures ignore the statusing method.
  const std::string originalBefore = unitsText(columns.originalUnits, p.build);
  const std::string atCompletionCostBefore = unitsText(columns.atCompletionCost, p.build);
  std::vector<Activity*> rows = {p.design, p.build};
  columns.actualUnits->sort(rows, true, p.context);
  // By duration Design is done (12.5 units) and Build only started.
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A1010", "A1000"}));

  p.project.resourceStatusing = CostToDateMethod::PhysicalPercentComplete;
  // A quarter of Build's 20 units; a tenth of Design's 12.5.
  EXPECT_EQ(unitsText(columns.actualUnits, p.build), "5");
  EXPECT_EQ(unitsText(columns.remainingUnits, p.build), "15");
  // 5 x $400 plus the $100 per use; the remaining 15 units cost 15 x $400.
  EXPECT_EQ(unitsText(columns.actualCost, p.build), "$2,100.00");
  EXPECT_EQ(unitsText(columns.remainingCost, p.build), "$6,000.00");
  EXPECT_EQ(unitsText(columns.originalUnits, p.build), originalBefore);
  EXPECT_EQ(unitsText(columns.atCompletionCost, p.build), atCompletionCostBefore);
  // The rows still stand in the order of the first sort, so Design can move to the front only if
  // the sort uses the new figures: 1.25 against 5.
  columns.actualUnits->sort(rows, true, p.context);
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A1000", "A1010"}));
}

// A comparison cell shows the activity's own sum minus the counterpart's, with a side without
// labor taken as zero.
TEST(LaborColumns, ComparisonsCountMissingLaborAsZero) {
  LaborProject p;
  const Columns columns(&p.project);
  // The clone owns its own activities and library, so removing an assignment there leaves the
  // current project alone. The raw pointers below stay valid only as long as baseline lives.
  const std::unique_ptr<Storepoint> baseline = p.storepoint.cloneAs("Baseline");
  ActivityManager& other = *baseline->activityManager;
  ResourceLibrary& otherLibrary = other.getResourceLibrary();
  Activity* otherTest = *other.getActivity("A1020");
  Activity* otherBuild = *other.getActivity("A1010");
  Activity* otherManual = *other.getActivity("A1030");
  // The baseline's Test had no inspector.
  otherLibrary.eraseAssignment(otherTest, p.inspector->getUuid());
  Storepoint* current = &p.storepoint;
  struct Case {
    const char* name;
    std::shared_ptr<schedule::Column> column;
    const Activity* activity;
    Storepoint* storepoint;
    const Activity* counterpart;
    Storepoint* comparedStorepoint;
    std::string text;
  };
  // Test has 12.5 units against 8 in the baseline. The difference of 4.5 rounds away from zero in
  // both directions, to "5" and, with the sides swapped, "-5". A negative cost appears in
  // parentheses: $0 - $8,100 gives "($8,100.00)". The crew's cost cancels out in the last case,
  // which leaves the inspector's $360.
  const std::vector<Case> cases = {
      {"one more assignment", columns.originalUnits, p.test, current, otherTest, baseline.get(), "5"},
      {"one fewer assignment", columns.originalUnits, otherTest, baseline.get(), p.test, current, "-5"},
      {"equal sums", columns.atCompletionUnits, p.build, current, otherBuild, baseline.get(), "0"},
      {"equal costs", columns.originalCost, p.build, current, otherBuild, baseline.get(), "$0.00"},
      {"against no labor", columns.atCompletionCost, p.build, current, otherManual, baseline.get(), "$8,100.00"},
      {"no labor against labor", columns.originalCost, p.manual, current, otherBuild, baseline.get(), "($8,100.00)"},
      {"no labor on either side", columns.remainingUnits, p.manual, current, otherManual, baseline.get(), "0"},
      {"inspector cost", columns.originalCost, p.test, current, otherTest, baseline.get(), "$360.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ColumnCell cell =
        c.column->getComparisonCell(*c.activity, c.storepoint, *c.counterpart, c.comparedStorepoint, p.layout);
    EXPECT_EQ(cell.text, c.text);
    EXPECT_TRUE(cell.value.has_value());
    EXPECT_EQ(cell.alignment, schedule::HAlign::Right);
  }
  // The exact difference stays in the value, although the text says "5".
  EXPECT_EQ(unitsOf(columns.originalUnits->getComparisonCell(*p.test, current, *otherTest, baseline.get(), p.layout)),
            4.5);
}

// The descending order is the ascending one read backwards, ties included. Design and Test both
// have 12.5 units: A1000 comes before A1020 when ascending and after it when descending.
TEST(LaborColumns, SortComputesSumsWithTiesReversedWhenDescending) {
  LaborProject p;
  const Columns columns(&p.project);
  struct Case {
    const char* name;
    std::shared_ptr<schedule::Column> column;
    bool ascending;
    std::vector<std::string> ids;
  };
  // Original units: Design 12.5, Build 20, Test 12.5; the rest 0.
  const std::vector<Case> cases = {
      {"units ascending", columns.originalUnits, true, {"M1000", "M1010", "A1030", "A1000", "A1020", "A1010"}},
      {"units descending", columns.originalUnits, false, {"A1010", "A1020", "A1000", "A1030", "M1010", "M1000"}},
      // Design $5,100, Build $8,100, Test $3,660.
      {"cost ascending", columns.originalCost, true, {"M1000", "M1010", "A1030", "A1020", "A1000", "A1010"}},
      {"cost descending", columns.originalCost, false, {"A1010", "A1000", "A1020", "A1030", "M1010", "M1000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from fresh rows, because sort reorders the vector in place and the order of
    // ties could otherwise carry over from the case before.
    std::vector<Activity*> rows = p.rows();
    c.column->sort(rows, c.ascending, p.context);
    EXPECT_EQ(idsOf(rows), c.ids);
  }
  std::vector<Activity*> single = {p.test};
  columns.originalUnits->sort(single, false, p.context);
  EXPECT_EQ(idsOf(single), (std::vector<std::string>{"A1020"}));
}

// The figures are derived from assignments, so copying and setting must both report failure,
// whichever activity they target.
TEST(LaborColumns, NothingCanBeEdited) {
  LaborProject p;
  const Columns columns(&p.project);
  for (const auto& column : columns.all()) {
    SCOPED_TRACE(column->name());
    EXPECT_FALSE(column->isEditable());
    EXPECT_FALSE(column->copyValue(*p.build, *p.test, p.context));
    // Both value types are tried on every column, so each one refuses a value of its own type as
    // well as one of the other.
    EXPECT_FALSE(column->setValue(*p.test, p.context, ColumnValue(1.0)));
    EXPECT_FALSE(column->setValue(*p.test, p.context, ColumnValue(currency_t(1))));
  }
  EXPECT_EQ(p.library.getAssignmentCount(), 8u);
}

}  // namespace
