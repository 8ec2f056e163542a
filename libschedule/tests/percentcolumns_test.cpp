/*
 * Checks the three percent columns through cells, group summaries, comparisons, edits and sorting.
 * The column objects are built once and shared, while activities come from the small factories
 * below or from a fresh test project. The two duration-based columns compute one minus remaining
 * over their own total duration, so editing them changes the remaining duration; the physical
 * column stores the number it is given. Summaries follow the same split: durations are summed,
 * with a count of milestones when there are no durations, and physical percents are averaged.
 */
#include "columns/percentcolumns.h"

#include "columns/durationcolumns.h"
#include "columntestproject.h"
#include "logcapture.h"
#include "scheduletime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace schedule;

namespace {

using scheduletest::at;
using scheduletest::days;

using ColumnPtr = std::shared_ptr<schedule::Column>;

// The title is written out here and not asked from the column, so name() can be checked against
// it; it also labels the failing case in traces.
struct NamedColumn {
  const char* name;
  ColumnPtr column;
};

const NamedColumn atCompletion{"At Completion Percent Complete",
                               std::make_shared<schedule::AtCompletionPercentCompleteColumn>()};
const NamedColumn original{"Original Duration Percent Complete",
                           std::make_shared<schedule::OriginalPercentCompleteColumn>()};
const NamedColumn physical{"Physical Percent Complete", std::make_shared<schedule::PhysicalPercentCompleteColumn>()};

using columntest::idsOf;

// The fraction gets a tolerance because results such as 1 - 13 / 20 carry rounding errors, while
// the text must match exactly. A failed ASSERT leaves this helper before the dereference, but the
// calling test goes on.
void expectPercentCell(const ColumnCell& cell, double fraction, const std::string& text) {
  EXPECT_EQ(cell.text, text);
  ASSERT_TRUE(cell.value.has_value());
  EXPECT_NEAR(std::get<percent_t>(*cell.value).fraction, fraction, 1e-12);
  EXPECT_FALSE(cell.dimmed);
  EXPECT_EQ(cell.alignment, HAlign::Right);
}

// An unstarted task with the given durations (`remaining` below `atCompletion`
// starts it; zero remaining finishes it).
Activity task(const std::string& id, int originalDays, int atCompletionDays, int remainingDays) {
  Activity a(id, BaseUnit::Days);
  a.setCurrentPeriod(schedule::Period(at(2024, 1, 8), at(2024, 1, 20)));
  a.setOriginalDuration(days(originalDays));
  a.setDurationAtCompletion(days(atCompletionDays));
  // The comparison is strict, so a task with as much or more work left than its duration stays
  // unstarted: (0, 0, 0) and (2, 2, 4) are not started, (10, 10, 4) is.
  if (remainingDays < atCompletionDays) a.markStarted(at(2024, 1, 8));
  a.setRemainingDuration(days(remainingDays));
  return a;
}

// The period has no length, starting and ending at the same instant. The type is free, which lets
// the summary test build a hammock with it too.
Activity milestone(const std::string& id, Activity::Type type, bool finished) {
  Activity a(id, BaseUnit::Days);
  a.setType(type);
  a.setCurrentPeriod(schedule::Period(at(2024, 1, 8), at(2024, 1, 8)));
  if (finished) a.markFinished(at(2024, 1, 8));
  return a;
}

// The pointers refer to the elements of the caller's vector, so that vector must outlive them and
// must not grow while they are in use.
std::vector<Activity*> pointersTo(std::vector<Activity>& activities) {
  std::vector<Activity*> pointers;
  for (Activity& a : activities) pointers.push_back(&a);
  return pointers;
}

TEST(PercentColumns, NamesFlagsAndValueType) {
  // A column whose values are not percents, as the negative case for isSameValueType.
  const ColumnPtr span = std::make_shared<schedule::TotalFloatColumn>();
  for (const NamedColumn& c : {atCompletion, original, physical}) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.column->name(), c.name);
    EXPECT_EQ(c.column->getFlags(), Column::Editable | Column::Variance | Column::Sortable);
    EXPECT_TRUE(c.column->isSameValueType(physical.column));
    EXPECT_FALSE(c.column->isSameValueType(span));
    const ColumnPtr clone = c.column->clone();
    // Comparing the shared pointers compares addresses: the clone has to be an object of its own.
    EXPECT_NE(clone, c.column);
    EXPECT_STREQ(clone->name(), c.name);
    EXPECT_EQ(clone->getFlags(), Column::Editable | Column::Variance | Column::Sortable);
  }
}

TEST(PercentColumns, CellsOfTheTestProject) {
  columntest::ColumnTestProject project;
  Activity* physicallyDone = project.build;
  physicallyDone->setPhysicalPercentComplete(0.35);
  struct Case {
    const char* name;
    Activity* activity;
    double atCompletion;
    double original;
    double physical;
  };
  // Build has 6 days left, so 1 - 6 / 8 = 0.25 at completion and 1 - 6 / 10 = 0.4 on the original
  // duration. Completed activities still show 0.0 as physical percent, because that number is set
  // by hand and does not follow progress.
  const Case cases[] = {
      {"complete milestone", project.start, 1.0, 1.0, 0.0},
      {"complete task", project.design, 1.0, 1.0, 0.0},
      // Six of eight days at completion and of ten original days are left.
      {"task in progress", project.build, 0.25, 0.4, 0.35},
      {"unstarted task", project.test, 0.0, 0.0, 0.0},
      {"unstarted milestone", project.handover, 0.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [column, fraction] :
         {std::pair{atCompletion, c.atCompletion}, {original, c.original}, {physical, c.physical}}) {
      SCOPED_TRACE(column.name);
      const ColumnCell cell = column.column->getCell(*c.activity, project.context);
      // lround takes ties away from zero while the display takes them to even; the fractions used
      // here give whole percents, so both agree.
      expectPercentCell(cell, fraction, std::to_string(static_cast<int>(std::lround(fraction * 100))) + "%");
      // The typed interface must give exactly the cell's percent; this comparison has no
      // tolerance.
      const auto typed = std::dynamic_pointer_cast<schedule::TypedColumn<percent_t>>(column.column);
      EXPECT_EQ(typed->getValue(*c.activity, nullptr), std::get<percent_t>(*cell.value));
    }
  }
}

TEST(PercentColumns, FinishedActivitiesAreCompleteWhateverTheirDurations) {
  // Finished with work still recorded against it, and unfinished without a duration at completion.
  Activity finished = task("A1", 10, 10, 4);
  // By durations alone, 4 of 10 days left would be 60%; being finished takes precedence.
  finished.markFinished(at(2024, 1, 20));
  // With zero duration at completion there is nothing to divide by, and the column must answer 0%.
  // The assertion below makes sure that the activity is not simply treated as finished.
  Activity noDuration = task("A2", 5, 0, 5);
  noDuration.markStarted(at(2024, 1, 8));
  ASSERT_FALSE(noDuration.isFinished());
  expectPercentCell(atCompletion.column->getCell(finished, ColumnContext{}), 1.0, "100%");
  expectPercentCell(original.column->getCell(finished, ColumnContext{}), 1.0, "100%");
  expectPercentCell(atCompletion.column->getCell(noDuration, ColumnContext{}), 0.0, "0%");
}

TEST(PercentColumns, DurationBasedSummaries) {
  struct Case {
    const char* name;
    std::vector<Activity> members;
    double atCompletion;
    double original;
  };
  // In the first case 10 of 40 days are left, 1 - 10 / 40 = 0.75, where a mean of 0% and 100%
  // would give 0.5. In the third, 10 days are left of 20 at completion but of 12 original days.
  // Milestones count only when the durations sum to zero: one finished of four gives 0.25, but
  // beside a task with 1 of 4 days left the open milestone changes nothing and the result is 0.75.
  const Case cases[] = {
      {"weighted by duration, not a mean of percents", {task("A1", 10, 10, 10), task("A2", 30, 30, 0)}, 0.75, 0.75},
      {"each column weighs by its own duration", {task("A1", 20, 10, 5), task("A2", 20, 30, 15)}, 0.5, 0.5},
      {"at completion and original durations differ",
       {task("A1", 8, 10, 5), task("A2", 4, 10, 5)},
       0.5,
       1.0 - 10.0 / 12.0},
      {"milestones only: one of four complete",
       {milestone("M1", Activity::StartMilestone, true), milestone("M2", Activity::FinishMilestone, false),
        milestone("M3", Activity::StartFlag, false), milestone("M4", Activity::FinishFlag, false)},
       0.25,
       0.25},
      {"durations outweigh milestones",
       {task("A1", 4, 4, 1), milestone("M1", Activity::FinishMilestone, false)},
       0.75,
       0.75},
      {"hammocks are not milestones", {task("A1", 0, 0, 0), milestone("H1", Activity::Hammock, false)}, 0.0, 0.0},
      {"zero-duration tasks only", {task("A1", 0, 0, 0), task("A2", 0, 0, 0)}, 0.0, 0.0},
      {"more remaining than duration is negative", {task("A1", 2, 2, 4), task("A2", 2, 2, 2)}, -0.5, -0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case is const and the group needs pointers to modifiable activities, so they point into
    // a copy that lives through both calls.
    std::vector<Activity> members = c.members;
    const std::vector<Activity*> group = pointersTo(members);
    const ColumnCell a = atCompletion.column->getSummaryCell(group, ColumnContext{});
    const ColumnCell o = original.column->getSummaryCell(group, ColumnContext{});
    ASSERT_TRUE(a.value && o.value);
    EXPECT_NEAR(std::get<percent_t>(*a.value).fraction, c.atCompletion, 1e-12);
    EXPECT_NEAR(std::get<percent_t>(*o.value).fraction, c.original, 1e-12);
    EXPECT_EQ(a.alignment, HAlign::Right);
  }
}

TEST(PercentColumns, SummaryTexts) {
  std::vector<Activity> members{task("A1", 10, 10, 10), task("A2", 30, 30, 0)};
  expectPercentCell(atCompletion.column->getSummaryCell(pointersTo(members), ColumnContext{}), 0.75, "75%");
  // 4 + 2 = 6 days are left of 4, so 1 - 6 / 4 = -0.5; neither value nor text is cut off at zero.
  std::vector<Activity> behind{task("A1", 2, 2, 4), task("A2", 2, 2, 2)};
  expectPercentCell(original.column->getSummaryCell(pointersTo(behind), ColumnContext{}), -0.5, "-50%");
}

TEST(PercentColumns, PhysicalSummaryIsTheMean) {
  struct Case {
    const char* name;
    std::vector<double> percents;
    double expected;
    const char* text;
  };
  // A plain mean: (0.1 + 0.2 + 0.6) / 3 = 0.3. Members are not limited to 100% first, or 1.5 and
  // 0.5 would give 0.75 and not 1.0.
  const Case cases[] = {
      {"three members", {0.1, 0.2, 0.6}, 0.3, "30%"},
      {"another three", {0.2, 0.4, 0.9}, 0.5, "50%"},
      {"one member", {0.45}, 0.45, "45%"},
      {"beyond a hundred percent", {1.5, 0.5}, 1.0, "100%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Activity> members;
    for (double p : c.percents) {
      // The id uses the size before the insertion, so ids count from A0. Growing the vector may
      // move its elements, which is why the pointers are taken after the loop.
      members.push_back(task("A" + std::to_string(members.size()), 4, 4, 4));
      members.back().setPhysicalPercentComplete(p);
    }
    expectPercentCell(physical.column->getSummaryCell(pointersTo(members), ColumnContext{}), c.expected, c.text);
  }
}

TEST(PercentColumns, EmptyGroupsHaveEmptySummaries) {
  for (const NamedColumn& c : {atCompletion, original, physical}) {
    SCOPED_TRACE(c.name);
    // An empty group has no percent at all, which differs from 0%.
    const ColumnCell cell = c.column->getSummaryCell({}, ColumnContext{});
    EXPECT_EQ(cell.text, "");
    EXPECT_FALSE(cell.value.has_value());
  }
}

TEST(PercentColumns, SummaryOfTheTestProject) {
  // The project's rows include two milestones. They add nothing to the sums, since the tasks have
  // durations.
  columntest::ColumnTestProject project;
  // Durations at completion 5 + 8 + 4 + 3 = 20 with 6 + 4 + 3 = 13 left; original 5 + 10 + 4 + 3 = 22.
  expectPercentCell(atCompletion.column->getSummaryCell(project.rows(), project.context), 1.0 - 13.0 / 20.0, "35%");
  expectPercentCell(original.column->getSummaryCell(project.rows(), project.context), 1.0 - 13.0 / 22.0, "41%");
  // The two milestones alone: the start is complete, the handover is not.
  expectPercentCell(atCompletion.column->getSummaryCell({project.start, project.handover}, project.context), 0.5,
                    "50%");
}

TEST(PercentColumns, ComparisonsSubtractTheCounterpartsPercent) {
  const schedule::Layout layout("L", schedule::newUuid());
  // 6 of 10 days left is 40% and 4 of 10 is 60%, so the first comparison gives 0.4 - 0.6 = -0.2.
  // The difference is in percentage points, not relative to the counterpart, and swapping the two
  // activities turns its sign.
  Activity mine = task("A1", 10, 10, 6);
  Activity theirs = task("A1", 10, 10, 4);
  mine.setPhysicalPercentComplete(0.5);
  theirs.setPhysicalPercentComplete(0.2);
  expectPercentCell(atCompletion.column->getComparisonCell(mine, nullptr, theirs, nullptr, layout), -0.2, "-20%");
  expectPercentCell(original.column->getComparisonCell(theirs, nullptr, mine, nullptr, layout), 0.2, "20%");
  expectPercentCell(physical.column->getComparisonCell(mine, nullptr, theirs, nullptr, layout), 0.3, "30%");
  expectPercentCell(physical.column->getComparisonCell(mine, nullptr, mine, nullptr, layout), 0.0, "0%");
}

// An accepted percent p leaves (1 - p) times the column's own duration: half of 8 days leaves 4,
// half of 10 leaves 5. Refused values, and the percent the task already has, return false and keep
// the 6 days.
TEST(PercentColumns, DurationBasedEdits) {
  struct Case {
    const char* name;
    NamedColumn column;
    std::optional<ColumnValue> value;
    bool changed;
    int remainingAfter;
    // Part of the expected error message; when empty, the log is not checked for that case.
    const char* logged;
  };
  // The task: 10 original days, 8 at completion, 6 left.
  const Case cases[] = {
      {"half done at completion", atCompletion, ColumnValue(percent_t(0.5)), true, 4, ""},
      {"half done on the original duration", original, ColumnValue(percent_t(0.5)), true, 5, ""},
      {"the percent it already has", atCompletion, ColumnValue(percent_t(0.25)), false, 6, ""},
      {"above a hundred percent", atCompletion, ColumnValue(percent_t(1.5)), false, 6,
       "Activity A1010: Invalid percent value ( 1.500000 )."},
      {"below zero", original, ColumnValue(percent_t(-0.1)), false, 6, "Invalid percent value"},
      {"not a number", atCompletion, ColumnValue(percent_t(std::numeric_limits<double>::quiet_NaN())), false, 6,
       "Invalid percent value"},
      {"a span", original, ColumnValue(days(2)), false, 6, ""},
      {"no value", atCompletion, std::nullopt, false, 6, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    columntest::ColumnTestProject project;
    // Each case edits a copy from a fresh project, so no case sees the edit of an earlier one.
    Activity edited(*project.build);
    ASSERT_EQ(edited.getDurationAtCompletion(), days(8));
    // Has to exist before setValue runs, or the message would be missed.
    LogCapture log;
    EXPECT_EQ(c.column.column->setValue(edited, project.context, c.value), c.changed);
    EXPECT_EQ(edited.getRemainingDuration(), days(c.remainingAfter));
    if (*c.logged != '\0') {
      EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.logged));
    }
  }
}

TEST(PercentColumns, EditsThatFinishOrFindItFinished) {
  columntest::ColumnTestProject project;
  // A hundred percent leaves no work and finishes the task.
  Activity build(*project.build);
  EXPECT_TRUE(atCompletion.column->setValue(build, project.context, ColumnValue(percent_t(1.0))));
  EXPECT_TRUE(build.isFinished());
  // A finished task stays complete: nothing changes.
  Activity design(*project.design);
  EXPECT_FALSE(atCompletion.column->setValue(design, project.context, ColumnValue(percent_t(0.5))));
  EXPECT_FALSE(original.column->setValue(design, project.context, ColumnValue(percent_t(0.5))));
  EXPECT_TRUE(design.isFinished());
  // The fill command: Build's progress given to Test.
  Activity test(*project.test);
  EXPECT_TRUE(atCompletion.column->copyValue(*project.build, test, project.context));
  // The percent is copied, not the days: a quarter of Test's own 4 days is done and 3 are left,
  // while Build has 6 left.
  EXPECT_EQ(test.getAtCompletionPercentComplete(), percent_t(0.25));
  EXPECT_EQ(test.getRemainingDuration(), days(3));
}

TEST(PercentColumns, PhysicalEdits) {
  struct Case {
    const char* name;
    std::optional<ColumnValue> value;
    bool changed;
    double after;
  };
  // Unlike the duration-based columns, this one accepts percents below zero and above a hundred.
  // NaN is still refused.
  const Case cases[] = {
      {"a percent", ColumnValue(percent_t(0.4)), true, 0.4},
      {"beyond a hundred percent is stored", ColumnValue(percent_t(1.5)), true, 1.5},
      {"below zero is stored", ColumnValue(percent_t(-0.5)), true, -0.5},
      {"the same percent", ColumnValue(percent_t(0.2)), false, 0.2},
      {"not a number", ColumnValue(percent_t(std::numeric_limits<double>::quiet_NaN())), false, 0.2},
      {"a span", ColumnValue(days(1)), false, 0.2},
      {"no value", std::nullopt, false, 0.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Activity activity = task("A1", 4, 4, 4);
    // Starts at 0.2, so that setting 0.2 counts as no change and refused values can be seen to
    // leave it alone.
    activity.setPhysicalPercentComplete(0.2);
    LogCapture log;
    EXPECT_EQ(physical.column->setValue(activity, ColumnContext{}, c.value), c.changed);
    // Exact equality is right here, as the number is stored and not computed.
    EXPECT_EQ(activity.getPhysicalPercentComplete().fraction, c.after);
    // The case is recognised by its name, so renaming it means changing this line too.
    EXPECT_EQ(log.contains(google::GLOG_ERROR, "physical percent complete that is not a number"),
              std::string(c.name) == "not a number");
  }
}

TEST(PercentColumns, SortWithTiesReversedWhenDescending) {
  std::vector<Activity> activities;
  const double percents[] = {0.5, 0.1, 0.5, 0.9, 0.1};
  for (double p : percents) {
    activities.push_back(task("A" + std::to_string(activities.size()), 4, 4, 4));
    activities.back().setPhysicalPercentComplete(p);
  }
  struct Case {
    const char* name;
    bool ascending;
    std::vector<std::string> expected;
  };
  // Ascending keeps equal percents in their given order: A1 before A4, A0 before A2. Descending is
  // the exact reverse, ties included; a stable descending sort would give A3, A0, A2, A1, A4.
  const Case cases[] = {
      {"ascending", true, {"A1", "A4", "A0", "A2", "A3"}},
      {"descending", false, {"A3", "A2", "A0", "A4", "A1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New pointers for each case, so the second sort does not start from the first one's result.
    std::vector<Activity*> rows = pointersTo(activities);
    physical.column->sort(rows, c.ascending, ColumnContext{});
    EXPECT_EQ(idsOf(rows), c.expected);
  }
}

TEST(PercentColumns, PhysicalPercentsThatAreNotNumbersSortLast) {
  std::vector<Activity> activities;
  // Every ordering comparison with NaN is false, so a bare < would not be a valid sort order.
  // These rows need a fixed place: after the numbers, in their given order, A1 before A3.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double p : {0.5, nan, 0.1, nan, 0.3}) {
    activities.push_back(task("A" + std::to_string(activities.size()), 4, 4, 4));
    activities.back().setPhysicalPercentComplete(p);
  }
  std::vector<Activity*> rows = pointersTo(activities);
  physical.column->sort(rows, true, ColumnContext{});
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A2", "A4", "A0", "A1", "A3"}));
}

TEST(PercentColumns, SortTheTestProjectByAtCompletionPercent) {
  columntest::ColumnTestProject project;
  std::vector<Activity*> rows = project.rows();
  // The two complete activities come first, then Build (A1010) with 25%, then the three at 0%.
  atCompletion.column->sort(rows, false, project.context);
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A1000", "M1000", "A1010", "A1030", "M1010", "A1020"}));
}

}  // namespace
