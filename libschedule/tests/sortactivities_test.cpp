/*
 * Checks how sortActivities orders a vector of activity pointers by the sort columns of a layout.
 * Rows are turned into activities, the layout is given its entries, and the IDs after sorting are
 * compared with a written-out order. The sort acts like one pass per entry over a natural ID
 * order, so the last sortable entry weighs most and earlier ones settle its ties. A descending
 * entry yields the exact reverse of its ascending result, ties included.
 */
#include "columns/sortactivities.h"

#include "columns/datecolumns.h"
#include "columns/durationcolumns.h"
#include "columns/identitycolumns.h"
#include "columns/relationshipcolumns.h"
#include "columntestproject.h"
#include "layout/layout.h"
#include "scheduletime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace schedule;

namespace {

using scheduletest::at;
using scheduletest::days;

using columntest::idsOf;

// Free-standing scheduled activities: an ID, the day of January 2024 the early
// dates start on, and a total float.
struct Row {
  std::string id;
  int earlyStartDay;
  int totalFloat;
};

// Owns the activities and offers raw pointers to them for sorting. The sort rearranges `pointers`
// alone; `owned` keeps the objects alive, so a SortRows must outlive any use of its pointers.
class SortRows {
 public:
  explicit SortRows(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      auto activity = std::make_unique<Activity>(row.id, BaseUnit::Days);
      activity->setEarlyPeriod(schedule::Period(at(2024, 1, row.earlyStartDay), at(2024, 1, row.earlyStartDay + 1)));
      activity->setTotalFloat(days(row.totalFloat));
      // The raw pointer is taken before the move, which leaves `activity` empty. The object itself
      // stays where it is when `owned` grows.
      pointers.push_back(activity.get());
      owned.push_back(std::move(activity));
    }
  }

  std::vector<Activity*> pointers;

 private:
  std::vector<std::unique_ptr<Activity>> owned;
};

std::shared_ptr<schedule::Column> earlyStart() { return std::make_shared<schedule::EarlyStartColumn>(); }
std::shared_ptr<schedule::Column> totalFloat() { return std::make_shared<schedule::TotalFloatColumn>(); }
std::shared_ptr<schedule::Column> id() { return std::make_shared<schedule::IdColumn>(); }
std::shared_ptr<schedule::Column> predecessors() { return std::make_shared<schedule::PredecessorsColumn>(); }

// The same rows for every case, listed in no particular order:
//   ID     early start  total float
//   A10    Jan 3        2
//   A9     Jan 5        0
//   B1     Jan 3        0
//   A100   Jan 4        2
//   A2     Jan 5        2
const std::vector<Row> kRows = {
    {"A10", 3, 2}, {"A9", 5, 0}, {"B1", 3, 0}, {"A100", 4, 2}, {"A2", 5, 2},
};

TEST(SortActivities, AppliesTheEntriesFirstToLastOverAnIdOrder) {
  struct Case {
    const char* name;
    std::vector<SortColumn> entries;
    std::vector<std::string> expected;
  };
  // Early start ascending gives A10, B1, A100, A2, A9. Total float ascending on top puts the zeros
  // first and keeps that order within equal floats: B1, A9, then A10, A100, A2. Descending gives
  // precisely that list backwards, A2, A100, A10, A9, B1, and not the order a stable descending
  // sort would give. An entry that cannot be sorted by must skip the reversal too.
  const Case cases[] = {
      {"no entries: natural ID order", {}, {"A2", "A9", "A10", "A100", "B1"}},
      {"early start: ties by ID", {{earlyStart(), true}}, {"A10", "B1", "A100", "A2", "A9"}},
      {"early start descending: ties by ID descending", {{earlyStart(), false}}, {"A9", "A2", "A100", "B1", "A10"}},
      {"the last entry decides first", {{earlyStart(), true}, {totalFloat(), true}}, {"B1", "A9", "A10", "A100", "A2"}},
      {"last entry descending reverses the ties it leaves",
       {{earlyStart(), true}, {totalFloat(), false}},
       {"A2", "A100", "A10", "A9", "B1"}},
      {"ID descending alone", {{id(), false}}, {"B1", "A100", "A10", "A9", "A2"}},
      {"a trailing ID entry decides everything",
       {{earlyStart(), true}, {id(), true}},
       {"A2", "A9", "A10", "A100", "B1"}},
      {"an unsortable entry leaves the order before it",
       {{earlyStart(), true}, {predecessors(), true}},
       {"A10", "B1", "A100", "A2", "A9"}},
      {"an unsortable entry descending changes nothing either",
       {{earlyStart(), false}, {predecessors(), false}},
       {"A9", "A2", "A100", "B1", "A10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Layout layout("Layout", schedule::newUuid());
    layout.setSortColumns(c.entries);
    // Confirms that the layout kept the entries, including the unsortable one, so that the sort
    // itself has to deal with it.
    ASSERT_EQ(layout.getSortColumns().size(), c.entries.size());
    const ColumnContext context{nullptr, &layout, {}};

    SortRows rows(kRows);
    schedule::sortActivities(rows.pointers, context);
    EXPECT_EQ(idsOf(rows.pointers), c.expected);

    // The ID order underneath makes the result independent of the order given.
    SortRows reversed(kRows);
    std::reverse(reversed.pointers.begin(), reversed.pointers.end());
    schedule::sortActivities(reversed.pointers, context);
    EXPECT_EQ(idsOf(reversed.pointers), c.expected);
  }
}

// Without sort entries, or without a layout at all, the ID order is what remains. It is natural
// rather than textual: A9 comes before A10 because 9 is less than 10.
TEST(SortActivities, DefaultLayoutAndMissingLayoutSortById) {
  const Layout layout("Layout", schedule::newUuid());
  SortRows withLayout(kRows);
  schedule::sortActivities(withLayout.pointers, ColumnContext{nullptr, &layout, {}});
  EXPECT_EQ(idsOf(withLayout.pointers), (std::vector<std::string>{"A2", "A9", "A10", "A100", "B1"}));

  SortRows withoutLayout(kRows);
  schedule::sortActivities(withoutLayout.pointers, ColumnContext{});
  EXPECT_EQ(idsOf(withoutLayout.pointers), (std::vector<std::string>{"A2", "A9", "A10", "A100", "B1"}));
}

TEST(SortActivities, EqualKeysDescendingComeInReverseOfTheirIdOrder) {
  // Three activities tie on every entry: only the ID order and the reversal of
  // the descending entries separate them.
  const std::vector<Row> ties = {{"C3", 8, 1}, {"C1", 8, 1}, {"C2", 8, 1}};
  Layout layout("Layout", schedule::newUuid());
  // The context is built once and refers to the layout, so the sort columns set below are seen
  // through it.
  const ColumnContext context{nullptr, &layout, {}};

  layout.setSortColumns({{totalFloat(), false}});
  SortRows once(ties);
  schedule::sortActivities(once.pointers, context);
  EXPECT_EQ(idsOf(once.pointers), (std::vector<std::string>{"C3", "C2", "C1"}));

  // Two descending entries reverse the ties twice.
  layout.setSortColumns({{earlyStart(), false}, {totalFloat(), false}});
  SortRows twice(ties);
  schedule::sortActivities(twice.pointers, context);
  // The first pass turns C1, C2, C3 into C3, C2, C1 and the second turns it back. Sorting in one
  // step by a combined key would have to reproduce this.
  EXPECT_EQ(idsOf(twice.pointers), (std::vector<std::string>{"C1", "C2", "C3"}));
}

TEST(SortActivities, LeavesEmptyAndSingleVectorsAlone) {
  Layout layout("Layout", schedule::newUuid());
  layout.setSortColumns({{earlyStart(), false}, {totalFloat(), true}});
  const ColumnContext context{nullptr, &layout, {}};

  std::vector<Activity*> none;
  schedule::sortActivities(none, context);
  EXPECT_TRUE(none.empty());

  SortRows one({{"A1", 3, 0}});
  // Kept to check that the vector still holds the same object, not just an equal ID.
  Activity* only = one.pointers.front();
  schedule::sortActivities(one.pointers, context);
  EXPECT_EQ(one.pointers, std::vector<Activity*>{only});
}

}  // namespace
