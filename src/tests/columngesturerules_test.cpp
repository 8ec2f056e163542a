// Stretching and moving columns by their headers, on the default table:
// ID 50, Description 200, Original Duration 65, Start 65, Finish 65, whose
// left edges lie at 0, 51, 252, 318 and 384.

#include "view/columngesturerules.h"
#include "layout/tablemanager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orvanto;

namespace {

std::vector<std::string> labels(const schedule::TableManager& table) {
  std::vector<std::string> shown;
  for (const schedule::TableColumn& entry : table.getColumns()) shown.push_back(entry.label);
  return shown;
}

const std::vector<std::string> kDefaultOrder{"ID", "Description", "Original\nDuration", "Start", "Finish"};

}  // namespace

// The width is the starting 100 plus the pointer's movement, cut to a whole number after the sum
// and held between 10 and 500. So -12.7 gives 87.3 and then 87, where cutting the movement first
// would give 88.
TEST(ColumnHeaderStretch, TheWidthFollowsThePointerBetweenTenAndFiveHundred) {
  struct Case {
    double moved;
    int width;
  };
  const Case cases[] = {
      {-200.0, 10}, {600.0, 500}, {-90.0, 10},  {-89.0, 11}, {12.7, 112},
      {-12.7, 87},  {399.9, 499}, {400.0, 500}, {0.0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moved);
    EXPECT_EQ(stretchedColumnWidth(100, c.moved), c.width);
  }
}

// The pointer is compared with a neighbour's middle, its left edge plus half its width: 0 + 50 / 2
// = 25 for ID and 252 + 65 / 2 = 284.5 for Original Duration. Landing exactly on a middle is not
// past it, so both of those give Stay.
TEST(ColumnHeaderMove, AHeaderSwapsWithANeighbourOnlyPastThatNeighboursMiddle) {
  struct Case {
    const char* what;
    std::size_t dragged;
    double x;
    ColumnMove move;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {"left of ID's middle",
       1,
       24.9,
       ColumnMove::Before,
       {"Description", "ID", "Original\nDuration", "Start", "Finish"}},
      {"on ID's middle", 1, 25.0, ColumnMove::Stay, kDefaultOrder},
      {"on the next one's middle", 1, 284.5, ColumnMove::Stay, kDefaultOrder},
      {"right of the next one's middle",
       1,
       284.6,
       ColumnMove::After,
       {"ID", "Original\nDuration", "Description", "Start", "Finish"}},
      {"the first column far left", 0, -500.0, ColumnMove::Stay, kDefaultOrder},
      {"the last column far right", 4, 5000.0, ColumnMove::Stay, kDefaultOrder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    schedule::TableManager table;
    // A copy, taken before the move reorders the columns it is read from.
    const schedule::TableColumn dragged = table.getColumns()[c.dragged];
    EXPECT_EQ(moveDraggedColumn(table, dragged, c.x), c.move);
    EXPECT_EQ(labels(table), c.order);
  }
}

// With the pointer held at 400, ID passes the middles of Description (51 + 100 = 151), Original
// Duration (284.5) and Start (350.5), one in each call. The entry copied at the start still finds
// the column after each move.
TEST(ColumnHeaderMove, ADragAcrossSeveralColumnsMovesOnePlacePerEvent) {
  schedule::TableManager table;
  const schedule::TableColumn id = table.getColumns()[0];
  EXPECT_EQ(moveDraggedColumn(table, id, 400.0), ColumnMove::After);
  EXPECT_EQ(labels(table), (std::vector<std::string>{"Description", "ID", "Original\nDuration", "Start", "Finish"}));
  EXPECT_EQ(moveDraggedColumn(table, id, 400.0), ColumnMove::After);
  EXPECT_EQ(moveDraggedColumn(table, id, 400.0), ColumnMove::After);
  // ID now starts at 333, and Finish's middle at 416.5 is still ahead.
  EXPECT_EQ(moveDraggedColumn(table, id, 400.0), ColumnMove::Stay);
  EXPECT_EQ(labels(table), (std::vector<std::string>{"Description", "Original\nDuration", "Start", "ID", "Finish"}));
}

TEST(ColumnHeaderMove, AnEntryThatNoLongerMatchesIsLostAndMovesNothing) {
  schedule::TableManager table;
  schedule::TableColumn stretched = table.getColumns()[1];
  stretched.width = 120;
  // At 0.0 the pointer is left of ID's middle, so a matching entry would give Before. The width of
  // 120 against the table's 200 is what makes it Lost.
  EXPECT_EQ(columnMoveAt(table.getColumns(), stretched, 0.0), ColumnMove::Lost);
  EXPECT_EQ(moveDraggedColumn(table, stretched, 0.0), ColumnMove::Lost);
  EXPECT_EQ(labels(table), kDefaultOrder);
}
