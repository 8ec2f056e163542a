// The activity type column and the four cost columns against the column test
// project, with costs added to it.
#include "columns/activitytypecolumn.h"
#include "columns/costcolumns.h"
#include "columntestproject.h"
#include "logcapture.h"
#include "scheduletime.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace schedule;

namespace {

using columntest::idsOf;

// Gives the cell's amount by value, or nullopt when the cell is empty or holds another kind of
// value. Comparing the result with an amount then simply fails for a missing value, with no null
// pointer to follow.
std::optional<currency_t> currencyOf(const ColumnCell& cell) {
  const currency_t* amount = schedule::columnValueAs<currency_t>(cell.value);
  return amount ? std::optional<currency_t>(*amount) : std::nullopt;
}

// The column test project with costs, its cost to date measured by physical
// percent complete:
//
//   ID     budget    physical  cost to date       cost to complete
//   M1000      0.00              0.00                 0.00
//   A1000    500.00    40 %    200.00               300.00
//   A1010  1,000.00    25 %    250.00               750.00
//   A1020    400.00              0.00               400.00
//   M1010      0.00              0.00                 0.00
//   A1030    300.00            120.00 (entered)     180.00
struct CostProject : columntest::ColumnTestProject {
  // Amounts count thousandths, so currency_t(500'000) shows as $500.00, and percentages are
  // fractions, so percent_t(0.4) is 40 %. Design's cost to date is thus 0.4 * 500'000 = 200'000,
  // and its cost to complete the remaining 300'000.
  CostProject() {
    // The columns read this setting through the project pointer they are given, so a column made
    // without a project does not see it.
    project.costToDateCalculation = CostToDateMethod::PhysicalPercentComplete;
    design->setTotalCost(currency_t(500'000));
    design->setPhysicalPercentComplete(percent_t(0.4));
    build->setTotalCost(currency_t(1'000'000));
    build->setPhysicalPercentComplete(percent_t(0.25));
    // No physical percentage is set here, so the cost to date comes out as 0 and the whole budget
    // is still to complete.
    test->setTotalCost(currency_t(400'000));
    manual->setTotalCost(currency_t(300'000));
    // The second argument marks the amount as entered. From then on it is used as it stands and no
    // progress measure replaces it.
    manual->setBilled(currency_t(120'000), true);
  }
};

// ---- Identity of the columns ----

TEST(TypeCostColumns, NamesFlagsAndValueTypes) {
  using enum schedule::Column::Flag;
  ProjectManager project;
  struct Case {
    std::shared_ptr<schedule::Column> column;
    const char* name;
    // The flags are bits joined into one number, and the check compares the whole set, so an extra
    // flag fails as well as a missing one.
    std::uint8_t flags;
  };
  // Cost to complete is the one column here without Editable, in line with its refusal of values
  // in a later test. Variance goes with the three amounts, the columns whose comparison cells hold
  // a difference.
  const std::vector<Case> cases{
      {std::make_shared<schedule::ActivityTypeColumn>(), "Activity Type", Editable | Sortable},
      {std::make_shared<schedule::BudgetedCostColumn>(), "Budgeted Cost", Editable | Variance | Sortable},
      {std::make_shared<schedule::CostToDateColumn>(&project), "Cost To Date", Editable | Variance | Sortable},
      {std::make_shared<schedule::CostToCompleteColumn>(&project), "Cost To Complete", Variance | Sortable},
      {std::make_shared<schedule::CostToDateCalculatedColumn>(), "Cost To Date Calculated", Editable | Sortable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.column->name(), c.name);
    EXPECT_EQ(c.column->getFlags(), c.flags);
    const auto copy = c.column->clone();
    EXPECT_NE(copy, c.column);
    EXPECT_STREQ(copy->name(), c.name);
    EXPECT_EQ(copy->getFlags(), c.flags);
  }
  // The three amounts share a value type, so cells copy between them.
  EXPECT_TRUE(cases[1].column->isSameValueType(cases[2].column));
  EXPECT_TRUE(cases[2].column->isSameValueType(cases[3].column));
  EXPECT_FALSE(cases[1].column->isSameValueType(cases[4].column));
  EXPECT_FALSE(cases[0].column->isSameValueType(cases[1].column));
}

// ---- Activity type ----

TEST(ActivityTypeColumn, CellsShowTheTypeNameWithTheTypeAsValue) {
  columntest::ColumnTestProject p;
  // The activities taken from the test project below cover a task and the two milestones, so the
  // flags and the hammock are made here, on their own.
  Activity startFlag("F1", schedule::BaseUnit::Days);
  startFlag.setType(Activity::StartFlag);
  Activity finishFlag("F2", schedule::BaseUnit::Days);
  finishFlag.setType(Activity::FinishFlag);
  Activity hammock("H1", schedule::BaseUnit::Days);
  hammock.setType(Activity::Hammock);
  struct Case {
    const char* name;
    const Activity* activity;
    std::string text;
    Activity::Type type;
  };
  const std::vector<Case> cases{
      {"task", p.design, "Task", Activity::Task},
      {"start milestone", p.start, "Start Milestone", Activity::StartMilestone},
      {"finish milestone", p.handover, "Finish Milestone", Activity::FinishMilestone},
      {"start flag", &startFlag, "Start Flag", Activity::StartFlag},
      {"finish flag", &finishFlag, "Finish Flag", Activity::FinishFlag},
      {"hammock", &hammock, "Hammock", Activity::Hammock},
  };
  schedule::ActivityTypeColumn column;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ColumnCell cell = column.getCell(*c.activity, p.context);
    EXPECT_EQ(cell.text, c.text);
    ASSERT_TRUE(cell.value.has_value());
    // The position of the type among the alternatives of the value. Inserting or reordering
    // alternatives before it changes this number, so the check pins their order.
    EXPECT_EQ(cell.value->index(), 7u);
    EXPECT_EQ(std::get<Activity::Type>(*cell.value), c.type);
    EXPECT_EQ(cell.alignment, HAlign::Left);
    EXPECT_FALSE(cell.dimmed);
    EXPECT_EQ(column.getValue(*c.activity, &p.storepoint), c.type);
  }
  // A group of activities has no common type to show, so the summary has neither text nor value,
  // and two types have no difference to give in a comparison.
  EXPECT_EQ(column.getSummaryCell(p.rows(), p.context).text, "");
  EXPECT_FALSE(column.getSummaryCell(p.rows(), p.context).value.has_value());
  EXPECT_FALSE(column.getComparisonCell(*p.design, &p.storepoint, *p.start, &p.storepoint, p.layout).value);
}

TEST(ActivityTypeColumn, ATypeOutsideTheEnumerationIsLoggedAndThrown) {
  columntest::ColumnTestProject p;
  Activity broken("X1", schedule::BaseUnit::Days);
  broken.setType(static_cast<Activity::Type>(9));
  LogCapture log;
  // An unnamed type is an error and not an empty cell. The message is logged before the exception
  // leaves, so it can be checked afterwards.
  EXPECT_THROW(schedule::ActivityTypeColumn().getCell(broken, p.context), std::runtime_error);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid activity type in getCell"));
}

// An edit answers whether the activity changed. Repeating the type, giving no value or giving
// another kind of value answers false and leaves the type alone; the text "Hammock" is not looked
// up as a type name.
TEST(ActivityTypeColumn, EditsChangeTheTypeOnlyToAnotherValidType) {
  columntest::ColumnTestProject p;
  schedule::ActivityTypeColumn column;
  struct Case {
    const char* name;
    const Activity* source;
    std::optional<ColumnValue> value;
    bool changed;
    Activity::Type typeAfter;
  };
  const std::vector<Case> cases{
      {"task becomes a hammock", p.design, toColumnValue(Activity::Hammock), true, Activity::Hammock},
      {"the same type", p.design, toColumnValue(Activity::Task), false, Activity::Task},
      {"no value", p.design, std::nullopt, false, Activity::Task},
      {"another alternative", p.design, toColumnValue(std::string("Hammock")), false, Activity::Task},
      {"a number outside the types", p.design, toColumnValue(static_cast<Activity::Type>(6)), false, Activity::Task},
      {"milestone becomes a task", p.handover, toColumnValue(Activity::Task), true, Activity::Task},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Edits go to a copy, as the same source serves several cases and must still be a task for
    // each.
    Activity copy(*c.source);
    LogCapture log;
    EXPECT_EQ(column.setValue(copy, p.context, c.value), c.changed);
    EXPECT_EQ(copy.getType(), c.typeAfter);
    EXPECT_EQ(log.contains(google::GLOG_ERROR, "not an activity type"),
              std::string(c.name) == "a number outside the types");
  }
  // The edit goes through the type rules: a milestone made a task gets a duration.
  Activity handover(*p.handover);
  ASSERT_TRUE(column.setValue(handover, p.context, toColumnValue(Activity::Task)));
  EXPECT_EQ(handover.getOriginalDuration().count, 1);
}

// The four tasks share a type and keep their project order when ascending. Descending gives the
// exact reverse of the ascending list, so equal types come out last to first: A1030 before A1000.
TEST(ActivityTypeColumn, SortsByTypeNumberAndReversesTiesWhenDescending) {
  columntest::ColumnTestProject p;
  schedule::ActivityTypeColumn column;
  std::vector<Activity*> rows = p.rows();
  column.sort(rows, true, p.context);
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A1000", "A1010", "A1020", "A1030", "M1000", "M1010"}));
  // Sorting works in place and ties depend on the order at the start, so each run begins with the
  // project's own order.
  rows = p.rows();
  column.sort(rows, false, p.context);
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"M1010", "M1000", "A1030", "A1020", "A1010", "A1000"}));
}

// ---- Costs ----

TEST(CostColumns, CellsShowTheAmountsRightAligned) {
  CostProject p;
  const schedule::BudgetedCostColumn budget;
  const schedule::CostToDateColumn toDate(&p.project);
  const schedule::CostToCompleteColumn toComplete(&p.project);
  struct Case {
    const Activity* activity;
    currency_t budget, toDate, toComplete;
    const char *budgetText, *toDateText, *toCompleteText;
  };
  // Cost to date plus cost to complete gives the budget in every row: for the activity with an
  // entered cost, 120'000 + 180'000 = 300'000.
  const std::vector<Case> cases{
      {p.start, 0, 0, 0, "$0.00", "$0.00", "$0.00"},
      {p.design, 500'000, 200'000, 300'000, "$500.00", "$200.00", "$300.00"},
      {p.build, 1'000'000, 250'000, 750'000, "$1,000.00", "$250.00", "$750.00"},
      {p.test, 400'000, 0, 400'000, "$400.00", "$0.00", "$400.00"},
      {p.handover, 0, 0, 0, "$0.00", "$0.00", "$0.00"},
      {p.manual, 300'000, 120'000, 180'000, "$300.00", "$120.00", "$180.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.activity->getId());
    const ColumnCell budgetCell = budget.getCell(*c.activity, p.context);
    const ColumnCell toDateCell = toDate.getCell(*c.activity, p.context);
    const ColumnCell toCompleteCell = toComplete.getCell(*c.activity, p.context);
    EXPECT_EQ(currencyOf(budgetCell), c.budget);
    EXPECT_EQ(currencyOf(toDateCell), c.toDate);
    EXPECT_EQ(currencyOf(toCompleteCell), c.toComplete);
    EXPECT_EQ(toDateCell.text, c.toDateText);
    EXPECT_EQ(budgetCell.text, c.budgetText);
    EXPECT_EQ(toCompleteCell.text, c.toCompleteText);
    for (const ColumnCell* cell : {&budgetCell, &toDateCell, &toCompleteCell}) {
      EXPECT_EQ(cell->alignment, HAlign::Right);
      EXPECT_FALSE(cell->dimmed);
    }
    EXPECT_EQ(budget.getValue(*c.activity, &p.storepoint), c.budget);
    EXPECT_EQ(toDate.getValue(*c.activity, &p.storepoint), c.toDate);
    EXPECT_EQ(toComplete.getValue(*c.activity, &p.storepoint), c.toComplete);
  }
  EXPECT_EQ(budget.getCell(*p.build, p.context).text, "$1,000.00");
}

TEST(CostColumns, SummariesAddTheGroupsAmounts) {
  CostProject p;
  const schedule::BudgetedCostColumn budget;
  const schedule::CostToDateColumn toDate(&p.project);
  const schedule::CostToCompleteColumn toComplete(&p.project);
  struct Case {
    const char* name;
    std::vector<Activity*> group;
    std::optional<currency_t> budget, toDate, toComplete;
    const char* budgetText;
  };
  // The sums follow from the fixture's table: cost to date is 200'000 + 250'000 + 120'000 =
  // 570'000, and cost to complete 2'200'000 - 570'000 = 1'630'000. An empty group gives no amount
  // at all, which is not the same as a sum of zero.
  const std::vector<Case> cases{
      {"empty group", {}, std::nullopt, std::nullopt, std::nullopt, ""},
      {"one activity", {p.build}, 1'000'000, 250'000, 750'000, "$1,000.00"},
      {"whole project", p.rows(), 2'200'000, 570'000, 1'630'000, "$2,200.00"},
      {"entered and calculated", {p.design, p.manual}, 800'000, 320'000, 480'000, "$800.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ColumnCell budgetCell = budget.getSummaryCell(c.group, p.context);
    EXPECT_EQ(currencyOf(budgetCell), c.budget);
    EXPECT_EQ(currencyOf(toDate.getSummaryCell(c.group, p.context)), c.toDate);
    EXPECT_EQ(currencyOf(toComplete.getSummaryCell(c.group, p.context)), c.toComplete);
    EXPECT_EQ(budgetCell.text, c.budgetText);
    EXPECT_EQ(budgetCell.alignment, c.group.empty() ? HAlign::Left : HAlign::Right);
  }
  EXPECT_EQ(budget.getSummaryCell(p.rows(), p.context).text, "$2,200.00");
}

// The counterpart is subtracted from the activity, so the sign tells which is larger: 500'000 -
// 1'000'000 gives -500'000, shown in parentheses as ($500.00). Swapping the two turns the sign.
TEST(CostColumns, ComparisonsSubtractTheCounterpartsAmount) {
  CostProject p;
  const schedule::BudgetedCostColumn budget;
  const schedule::CostToDateColumn toDate(&p.project);
  const schedule::CostToCompleteColumn toComplete(&p.project);
  struct Case {
    const char* name;
    const Activity* activity;
    const Activity* counterpart;
    currency_t budget, toDate, toComplete;
    const char* toCompleteText;
  };
  // For the entered case, cost to complete is 180'000 - 400'000 = -220'000 while cost to date is
  // 120'000 - 0, so the two differences add up to the budget's -100'000.
  const std::vector<Case> cases{
      {"smaller than its counterpart", p.design, p.build, -500'000, -50'000, -450'000, "($450.00)"},
      {"larger than its counterpart", p.build, p.design, 500'000, 50'000, 450'000, "$450.00"},
      {"entered against calculated", p.manual, p.test, -100'000, 120'000, -220'000, "($220.00)"},
      {"the same", p.test, p.test, 0, 0, 0, "$0.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ColumnCell budgetCell =
        budget.getComparisonCell(*c.activity, &p.storepoint, *c.counterpart, &p.storepoint, p.layout);
    const ColumnCell toDateCell =
        toDate.getComparisonCell(*c.activity, &p.storepoint, *c.counterpart, &p.storepoint, p.layout);
    const ColumnCell toCompleteCell =
        toComplete.getComparisonCell(*c.activity, &p.storepoint, *c.counterpart, &p.storepoint, p.layout);
    EXPECT_EQ(currencyOf(budgetCell), c.budget);
    EXPECT_EQ(currencyOf(toDateCell), c.toDate);
    EXPECT_EQ(currencyOf(toCompleteCell), c.toComplete);
    EXPECT_EQ(toCompleteCell.text, c.toCompleteText);
    EXPECT_EQ(budgetCell.alignment, HAlign::Right);
  }
  EXPECT_EQ(budget.getComparisonCell(*p.design, &p.storepoint, *p.build, &p.storepoint, p.layout).text, "($500.00)");
}

// The columns are made once and kept while the setting changes. A column that stored the method at
// construction or kept earlier results would still show $200.00 for design.
TEST(CostColumns, TheProjectsCalculationIsReadAtEveryCellAndSort) {
  CostProject p;
  const schedule::CostToDateColumn toDate(&p.project);
  const schedule::CostToCompleteColumn toComplete(&p.project);
  std::vector<Activity*> rows{p.design, p.build};
  toDate.sort(rows, true, p.context);
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A1000", "A1010"}));
  EXPECT_EQ(toDate.getCell(*p.design, p.context).text, "$200.00");

  // Design is complete: by duration it has earned its whole budget.
  p.project.costToDateCalculation = CostToDateMethod::AtCompletionPercentComplete;
  EXPECT_EQ(toDate.getCell(*p.design, p.context).text, "$500.00");
  EXPECT_EQ(currencyOf(toComplete.getCell(*p.design, p.context)), currency_t(0));
  // Before the change design's 200'000 stood below build's 250'000. Design now counts 500'000,
  // more than build has earned, so the same call puts build first.
  toDate.sort(rows, true, p.context);
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A1010", "A1000"}));
  // An entered cost to date does not follow the setting.
  EXPECT_EQ(toDate.getCell(*p.manual, p.context).text, "$120.00");
}

// A null project is accepted. The physical percentage of 40 is then ignored and design, being
// complete by duration, counts 500'000, which leaves 0 to complete.
TEST(CostColumns, WithoutAProjectTheCostToDateFollowsTheDurationAtCompletion) {
  CostProject p;
  EXPECT_EQ(currencyOf(schedule::CostToDateColumn(nullptr).getCell(*p.design, p.context)), currency_t(500'000));
  EXPECT_EQ(currencyOf(schedule::CostToCompleteColumn(nullptr).getCell(*p.design, p.context)), currency_t(0));
}

// The zero amounts show the tie rule. Under cost to date, M1000, A1020 and M1010 are all at 0 and
// keep project order when ascending; descending turns the whole list round, ties included.
TEST(CostColumns, SortsAreStableAndReverseTiesWhenDescending) {
  CostProject p;
  struct Case {
    const char* name;
    std::shared_ptr<schedule::Column> column;
    std::vector<std::string> ascending, descending;
  };
  const std::vector<Case> cases{
      {"budget",
       std::make_shared<schedule::BudgetedCostColumn>(),
       {"M1000", "M1010", "A1030", "A1020", "A1000", "A1010"},
       {"A1010", "A1000", "A1020", "A1030", "M1010", "M1000"}},
      {"cost to date",
       std::make_shared<schedule::CostToDateColumn>(&p.project),
       {"M1000", "A1020", "M1010", "A1030", "A1000", "A1010"},
       {"A1010", "A1000", "A1030", "M1010", "A1020", "M1000"}},
      {"cost to complete",
       std::make_shared<schedule::CostToCompleteColumn>(&p.project),
       {"M1000", "M1010", "A1030", "A1000", "A1020", "A1010"},
       {"A1010", "A1020", "A1000", "A1030", "M1010", "M1000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Activity*> rows = p.rows();
    c.column->sort(rows, true, p.context);
    EXPECT_EQ(idsOf(rows), c.ascending);
    rows = p.rows();
    c.column->sort(rows, false, p.context);
    EXPECT_EQ(idsOf(rows), c.descending);
  }
  std::vector<Activity*> none;
  // An empty list must pass through the sort untouched, in the descending direction too, where
  // code that turns ties round could step outside the list.
  schedule::CostToDateColumn(&p.project).sort(none, false, p.context);
  EXPECT_TRUE(none.empty());
}

// A calculated billed cost is a share of the budget and moves with it, from 500'000 to 800'000 for
// design; an entered one stays at 120'000.
TEST(CostColumns, ABudgetEditMovesACalculatedBilledCostWithIt) {
  CostProject p;
  const schedule::BudgetedCostColumn budget;
  struct Case {
    const char* name;
    const Activity* source;
    std::optional<ColumnValue> value;
    bool changed;
    currency_t totalAfter, billedAfter;
  };
  // Design is complete: its calculated billed cost is its whole budget.
  const std::vector<Case> cases{
      {"new budget, calculated billed cost", p.design, toColumnValue(currency_t(800'000)), true, 800'000, 800'000},
      {"new budget, entered billed cost", p.manual, toColumnValue(currency_t(800'000)), true, 800'000, 120'000},
      {"the same budget", p.manual, toColumnValue(currency_t(300'000)), false, 300'000, 120'000},
      {"no value", p.manual, std::nullopt, false, 300'000, 120'000},
      {"a percent", p.manual, toColumnValue(percent_t(0.5)), false, 300'000, 120'000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Activity copy(*c.source);
    EXPECT_EQ(budget.setValue(copy, p.context, c.value), c.changed);
    // After a refused edit both amounts must be unchanged, so a percent of 0.5 is not taken as
    // half the budget.
    EXPECT_EQ(copy.getTotalCost(), c.totalAfter);
    EXPECT_EQ(copy.getBilled(), c.billedAfter);
  }
}

// An accepted edit turns the cost to date into an entered one, so the companion column shows No
// afterwards. A refused edit leaves build with its calculated amount, 25 % of 1,000.00, and the
// companion column at Yes.
TEST(CostColumns, AnEditedCostToDateIsEnteredAndShown) {
  CostProject p;
  const schedule::CostToDateColumn toDate(&p.project);
  const schedule::CostToDateCalculatedColumn calculated;
  struct Case {
    const char* name;
    const Activity* source;
    std::optional<ColumnValue> value;
    bool changed;
    const char* textAfter;
    const char* calculatedAfter;
  };
  const std::vector<Case> cases{
      {"calculated becomes entered", p.build, toColumnValue(currency_t(900'000)), true, "$900.00", "No"},
      {"entered takes a new amount", p.manual, toColumnValue(currency_t(150'000)), true, "$150.00", "No"},
      {"entered, the same amount", p.manual, toColumnValue(currency_t(120'000)), false, "$120.00", "No"},
      {"no value", p.build, std::nullopt, false, "$250.00", "Yes"},
      {"another alternative", p.build, toColumnValue(true), false, "$250.00", "Yes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Activity copy(*c.source);
    EXPECT_EQ(toDate.setValue(copy, p.context, c.value), c.changed);
    EXPECT_EQ(toDate.getCell(copy, p.context).text, c.textAfter);
    EXPECT_EQ(calculated.getCell(copy, p.context).text, c.calculatedAfter);
  }
  // Entering the amount the calculation gives still marks it entered: it no
  // longer follows progress.
  Activity build(*p.build);
  EXPECT_TRUE(toDate.setValue(build, p.context, toColumnValue(currency_t(250'000))));
  // If the amount were still calculated, 50 % of 1'000'000 would now show as $500.00.
  build.setPhysicalPercentComplete(percent_t(0.5));
  EXPECT_EQ(toDate.getCell(build, p.context).text, "$250.00");
}

// Cost to complete is what the budget leaves after the cost to date. An edit is refused, and
// neither of the two may be adjusted to fit it.
TEST(CostColumns, CostToCompleteTakesNoValues) {
  CostProject p;
  Activity copy(*p.build);
  EXPECT_FALSE(
      schedule::CostToCompleteColumn(&p.project).setValue(copy, p.context, toColumnValue(currency_t(100'000))));
  EXPECT_EQ(copy.getTotalCost(), currency_t(1'000'000));
  EXPECT_FALSE(copy.isBilledExplicit());
}

// ---- Cost to date calculated ----

TEST(CostToDateCalculatedColumn, CellsSayWhetherTheCostToDateIsCalculated) {
  CostProject p;
  const schedule::CostToDateCalculatedColumn column;
  // Only manual has an entered cost, and a calculated amount of zero still says Yes: the answer
  // rests on the mark and not on the amount.
  for (const Activity* activity : p.rows()) {
    SCOPED_TRACE(activity->getId());
    const bool expected = activity != p.manual;
    const ColumnCell cell = column.getCell(*activity, p.context);
    EXPECT_EQ(cell.text, expected ? "Yes" : "No");
    ASSERT_TRUE(cell.value.has_value());
    // The position of bool among the value's alternatives, tied to their order like the position
    // of the activity type.
    EXPECT_EQ(cell.value->index(), 15u);
    EXPECT_EQ(std::get<bool>(*cell.value), expected);
    EXPECT_EQ(cell.alignment, HAlign::Left);
    EXPECT_EQ(column.getValue(*activity, &p.storepoint), expected);
  }
  EXPECT_FALSE(column.getSummaryCell(p.rows(), p.context).value.has_value());
  EXPECT_EQ(column.getComparisonCell(*p.manual, &p.storepoint, *p.build, &p.storepoint, p.layout).text, "");
}

TEST(CostToDateCalculatedColumn, EditsSwitchBetweenTheStoredAndTheCalculatedCost) {
  CostProject p;
  const schedule::CostToDateCalculatedColumn column;
  const schedule::CostToDateColumn toDate(&p.project);

  // Not calculated: the stored billed cost counts, whatever the project measures.
  Activity design(*p.design);
  // The stored billed cost is 500'000 although the cost to date column gives 200'000 by physical
  // progress, so switching the calculation off moves design's shown cost from 200'000 to 500'000.
  ASSERT_EQ(design.getBilled(), currency_t(500'000));  // at-completion progress: design is complete
  EXPECT_TRUE(column.setValue(design, p.context, toColumnValue(false)));
  EXPECT_TRUE(design.isBilledExplicit());
  EXPECT_EQ(currencyOf(toDate.getCell(design, p.context)), currency_t(500'000));
  EXPECT_FALSE(column.setValue(design, p.context, toColumnValue(false)));

  // Calculated again: the project's measure counts.
  Activity manual(*p.manual);
  // Manual has no physical percentage, so once calculated its cost to date is 0 and the entered
  // 120'000 no longer counts.
  EXPECT_TRUE(column.setValue(manual, p.context, toColumnValue(true)));
  EXPECT_FALSE(manual.isBilledExplicit());
  EXPECT_EQ(currencyOf(toDate.getCell(manual, p.context)), currency_t(0));
  EXPECT_FALSE(column.setValue(manual, p.context, toColumnValue(true)));

  EXPECT_FALSE(column.setValue(manual, p.context, std::nullopt));
  // A number is not taken as a yes or no: an int32_t of 0 is refused and does not switch the
  // calculation off.
  EXPECT_FALSE(column.setValue(manual, p.context, toColumnValue(std::int32_t(0))));
  EXPECT_FALSE(manual.isBilledExplicit());
}

// The sort key is the answer itself, with No before Yes, and each half keeps project order when
// ascending.
TEST(CostToDateCalculatedColumn, SortsEnteredBeforeCalculated) {
  CostProject p;
  // An entered zero counts as entered, so A1020 joins A1030 in front although its amount equals
  // the calculated zeros of the milestones.
  p.test->setBilled(currency_t(0), true);
  const schedule::CostToDateCalculatedColumn column;
  std::vector<Activity*> rows = p.rows();
  column.sort(rows, true, p.context);
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A1020", "A1030", "M1000", "A1000", "A1010", "M1010"}));
  rows = p.rows();
  column.sort(rows, false, p.context);
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"M1010", "A1010", "A1000", "M1000", "A1030", "A1020"}));
}

}  // namespace
