/*
 * Checks three schedule columns: one judging an activity by its path float, one by whichever float
 * a layout selects, and one showing a topological index. The helpers build activities and layouts
 * with chosen numbers, which the tests feed to the columns, comparing cells, raw values and row
 * order. A cell takes its layout from the context passed in, whereas a raw value is judged without
 * that context, so several cases make the two disagree on purpose. Sort tests hand over pointers
 * to activities and read the order back as ids.
 */
#include "columns/pathcolumns.h"
#include "columntestproject.h"
#include "logcapture.h"
#include "scheduletime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace schedule;

namespace {

using scheduletest::days;

using columntest::holds;

using columntest::idsOf;

// Total float comes before path float, both in whole days; swapping them would still compile and
// quietly change what a case proves.
Activity floating(const std::string& id, std::int32_t totalFloat, std::int32_t pathFloat, bool pathFloatInvalid = false,
                  Activity::Type type = Activity::Task) {
  Activity activity(id, BaseUnit::Days);
  activity.setType(type);
  activity.setTotalFloat(days(totalFloat));
  activity.setPathFloat(days(pathFloat), pathFloatInvalid);
  return activity;
}

// The method is a plain integer, so tests can also pass codes such as 7 or 5 that the columns
// don't recognise. Each layout gets a fresh uuid.
Layout layoutJudgingBy(std::int32_t method, std::int32_t threshold) {
  Layout layout("Judge", schedule::newUuid());
  layout.setCriticalityMethod(method);
  layout.setCriticalThreshold(threshold);
  return layout;
}

TEST(LongestPathColumn, CellFollowsTheLayoutButTheValueDoesNot) {
  const Layout pathFloat2 = layoutJudgingBy(Layout::PathFloatCriticality, 2);
  const Layout totalFloat2 = layoutJudgingBy(Layout::TotalFloatCriticality, 2);
  const Layout unknownMethod = layoutJudgingBy(7, 2);
  // The layout pointer refers to the locals above, which must outlive the table; null stands for a
  // context with no layout.
  struct Case {
    const char* name;
    Activity activity;
    const Layout* layout;
    std::string text;
    bool value;
  };
  // The value column is judged against zero whatever the layout says. In the first row a path
  // float of 2 meets the layout's limit of 2, so the cell reads Yes, yet 2 is above zero and the
  // value is false. Total floats are set to contradict the expected answer in several rows, so
  // reading the wrong float would show up.
  const Case cases[] = {
      {"path float within the path-float threshold", floating("A", 9, 2), &pathFloat2, "Yes", false},
      {"path float above the threshold", floating("A", 0, 3), &pathFloat2, "No", false},
      {"a total-float layout limits at zero", floating("A", 0, 2), &totalFloat2, "No", false},
      {"an unknown method limits at zero", floating("A", 0, 2), &unknownMethod, "No", false},
      {"no layout limits at zero", floating("A", 0, 0), nullptr, "Yes", true},
      {"negative path float", floating("A", 5, -4), &totalFloat2, "Yes", true},
      {"path float flagged invalid", floating("A", -2, -2, true), &pathFloat2, "No", false},
      {"hammock: the cell judges it, the value never", floating("H", 0, 0, false, Activity::Hammock), &totalFloat2,
       "Yes", false},
  };
  schedule::LongestPathColumn column;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ColumnContext context;
    context.layout = c.layout;
    const ColumnCell cell = column.getCell(c.activity, context);
    EXPECT_EQ(cell.text, c.text);
    EXPECT_TRUE(holds(cell.value, c.text == "Yes"));
    EXPECT_EQ(cell.alignment, HAlign::Left);
    // No context is passed here, so the layout of the case cannot influence the result.
    EXPECT_EQ(column.getValue(c.activity, nullptr), std::optional<bool>(c.value));
  }
}

TEST(LongestPathColumn, OnTheTestProject) {
  columntest::ColumnTestProject p;
  schedule::LongestPathColumn column;
  // The unstarted chain has no path float; the manual floats nine days.
  EXPECT_EQ(column.getCell(*p.test, p.context).text, "Yes");
  EXPECT_EQ(column.getCell(*p.manual, p.context).text, "No");
  EXPECT_EQ(column.getValue(*p.manual, &p.storepoint), std::optional<bool>(false));
}

TEST(LongestPathColumn, SortsByPathFloatCountIgnoringUnits) {
  std::vector<Activity> activities = {floating("A", 0, 3), floating("B", 0, -1), floating("C", 0, 3),
                                      floating("D", 0, 0)};
  // C now holds three hours against A's three days. They must still tie, because the sort compares
  // the bare counts 3 and 3.
  activities[2].setPathFloat(BaseSpan(3, BaseUnit::Hours));
  std::vector<Activity*> rows;
  // The rows point into the vector, so it must not grow or be reordered after this.
  for (Activity& activity : activities) rows.push_back(&activity);
  schedule::LongestPathColumn column;

  column.sort(rows, true, ColumnContext{});
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"B", "D", "A", "C"}));
  // Descending is the exact mirror of ascending, ties included: C now precedes A, where a stable
  // descending sort would have kept A first.
  column.sort(rows, false, ColumnContext{});
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"C", "A", "D", "B"}));
}

TEST(CriticalPathColumn, CellJudgesByTheContextLayoutAndValueByTheActiveLayout) {
  ProjectManager project;
  auto active = std::make_unique<Layout>(layoutJudgingBy(Layout::PathFloatCriticality, 10));
  // The uuid is read before the layout is moved into the project, since the pointer is empty
  // afterwards.
  const schedule::Uuid activeUuid = active->getUuid();
  ASSERT_TRUE(project.addLayout(std::move(active)));
  ASSERT_TRUE(project.setActiveLayout(activeUuid));
  const Layout shown = layoutJudgingBy(Layout::TotalFloatCriticality, 0);
  ColumnContext context;
  context.layout = &shown;
  schedule::CriticalPathColumn column(&project);

  // Five days of both floats split the two rules: total float 5 exceeds the shown layout's 0, so
  // the cell says No, while path float 5 is within the active layout's 10, so the value is true.
  const Activity slack = floating("A", 5, 5);
  const ColumnCell cell = column.getCell(slack, context);
  EXPECT_EQ(cell.text, "No");
  EXPECT_TRUE(holds(cell.value, false));
  EXPECT_EQ(cell.alignment, HAlign::Left);
  EXPECT_EQ(column.getValue(slack, nullptr), std::optional<bool>(true));

  // The opposite split: total float 0 meets the limit of 0, but path float 12 exceeds 10.
  const Activity tight = floating("B", 0, 12);
  EXPECT_EQ(column.getCell(tight, context).text, "Yes");
  EXPECT_EQ(column.getValue(tight, nullptr), std::optional<bool>(false));

  // Hammocks are never critical, by either rule.
  const Activity hammock = floating("H", 0, 0, false, Activity::Hammock);
  EXPECT_EQ(column.getCell(hammock, context).text, "No");
  EXPECT_EQ(column.getValue(hammock, nullptr), std::optional<bool>(false));

  // A clone reads the same project.
  const auto clone = std::dynamic_pointer_cast<schedule::CriticalPathColumn>(column.clone());
  // A fatal check, because the lines below dereference the clone.
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->getProject(), &project);
  EXPECT_EQ(clone->getValue(slack, nullptr), std::optional<bool>(true));
}

// With no project, or a project with no active layout, the value is absent rather than false, so
// callers can tell "not judged" from "not critical".
TEST(CriticalPathColumn, ValueIsAbsentWithoutAnActiveLayout) {
  const Activity activity = floating("A", 0, 0);
  EXPECT_EQ(schedule::CriticalPathColumn(nullptr).getValue(activity, nullptr), std::nullopt);
  ProjectManager project;
  EXPECT_EQ(schedule::CriticalPathColumn(&project).getValue(activity, nullptr), std::nullopt);
  // And a cell needs a layout to judge by.
  EXPECT_EQ(schedule::CriticalPathColumn(&project).getCell(activity, ColumnContext{}).text, "");
}

TEST(CriticalPathColumn, UnknownCriticalityMethodReadsNoAndKeepsTheOrder) {
  const Layout unknown = layoutJudgingBy(5, 0);
  ColumnContext context;
  context.layout = &unknown;
  schedule::CriticalPathColumn column(nullptr);
  // The total floats, 3 and -1, would put B first if the sort fell back on them, so an unchanged
  // A, B shows that no float was compared.
  Activity a = floating("A", 3, 0);
  Activity b = floating("B", -1, 0);
  // The capture must exist before the cell is requested, or the error would be logged unseen.
  LogCapture log;
  EXPECT_EQ(column.getCell(b, context).text, "No");
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Unknown criticality method"));
  std::vector<Activity*> rows = {&a, &b};
  column.sort(rows, true, context);
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A", "B"}));
  column.sort(rows, true, ColumnContext{});
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A", "B"}));
}

TEST(CriticalPathColumn, SortsByTheFloatTheLayoutJudgesBy) {
  // Total floats order A, C, B; path floats order B, A, C.
  std::vector<Activity> activities = {floating("A", 1, 4), floating("B", 8, -2), floating("C", 1, 6)};
  struct Case {
    const char* name;
    std::int32_t method;
    bool ascending;
    std::vector<std::string> ids;
  };
  const Case cases[] = {
      {"total float ascending", Layout::TotalFloatCriticality, true, {"A", "C", "B"}},
      {"total float descending reverses the tie", Layout::TotalFloatCriticality, false, {"B", "C", "A"}},
      {"path float ascending", Layout::PathFloatCriticality, true, {"B", "A", "C"}},
      {"path float descending", Layout::PathFloatCriticality, false, {"C", "A", "B"}},
  };
  schedule::CriticalPathColumn column(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Layout layout = layoutJudgingBy(c.method, 0);
    ColumnContext context;
    context.layout = &layout;
    // Rows are rebuilt for every case so that no case starts from the order the previous one left.
    std::vector<Activity*> rows = {&activities[0], &activities[1], &activities[2]};
    column.sort(rows, c.ascending, context);
    EXPECT_EQ(idsOf(rows), c.ids);
  }
}

TEST(TopologicalIndexColumn, ShowsAndSortsTheIndex) {
  std::vector<Activity> activities = {floating("A", 0, 0), floating("B", 0, 0), floating("C", 0, 0)};
  activities[0].setTopologicalIndex(42);
  activities[1].setTopologicalIndex(-3);
  activities[2].setTopologicalIndex(42);
  schedule::TopologicalIndexColumn column;

  const ColumnCell cell = column.getCell(activities[1], ColumnContext{});
  EXPECT_EQ(cell.text, "-3");
  EXPECT_TRUE(holds(cell.value, std::int32_t{-3}));
  EXPECT_EQ(cell.alignment, HAlign::Right);
  EXPECT_EQ(column.getValue(activities[0], nullptr), std::optional<std::int32_t>(42));
  // The index is read-only through the column: the edit returns false and the 42 stays.
  EXPECT_FALSE(column.setValue(activities[0], ColumnContext{}, ColumnValue(std::int32_t{7})));
  EXPECT_EQ(activities[0].getTopologicalIndex(), 42);

  std::vector<Activity*> rows = {&activities[0], &activities[1], &activities[2]};
  column.sort(rows, true, ColumnContext{});
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"B", "A", "C"}));
  column.sort(rows, false, ColumnContext{});
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"C", "A", "B"}));
}

TEST(PathColumns, NamesFlagsAndRefusedEdits) {
  columntest::ColumnTestProject p;
  // The critical path column keeps a pointer to the project, so the test project is declared first
  // and outlives the columns.
  const std::vector<std::shared_ptr<schedule::Column>> columns = {
      std::make_shared<schedule::LongestPathColumn>(), std::make_shared<schedule::CriticalPathColumn>(&p.project),
      std::make_shared<schedule::TopologicalIndexColumn>()};
  const std::vector<std::string> names = {"Longest Path", "Critical Path", "Topological Index"};
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const schedule::Column& column = *columns[i];
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(column.name(), names[i]);
    EXPECT_EQ(column.getFlags(), schedule::Column::Sortable);
    EXPECT_FALSE(column.copyValue(*p.test, *p.manual, p.context));
    EXPECT_EQ(column.getSummaryCell(p.rows(), p.context).text, "");
    EXPECT_EQ(column.getComparisonCell(*p.test, &p.storepoint, *p.manual, &p.storepoint, p.layout).text, "");
  }
  // The first two columns both yield booleans, while the index column yields an integer.
  EXPECT_TRUE(columns[0]->isSameValueType(columns[1]));
  EXPECT_FALSE(columns[0]->isSameValueType(columns[2]));
}

}  // namespace
