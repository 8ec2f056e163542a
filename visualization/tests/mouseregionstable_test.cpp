/*
 * Exercises the mouse regions of the table's column headers and cells. Both kinds remember the
 * outcome of their latest hit test, so the checks read getPart or wasHit straight after the call
 * they belong to. Reordering those lines would compare against another test's result.
 */
#include "mouseregionstable.h"

#include "activity.h"
#include "columns/identitycolumns.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace visualization {
namespace {

// A header cell from x 0 to 80 with its 6-unit grip over the right edge.
MR_ColumnHeader header() {
  // The grip runs from 77 to 83, so it shares 77 to 80 with the cell and sticks out 3 beyond it.
  return MR_ColumnHeader(schedule::TableColumn(std::make_shared<schedule::IdColumn>(), "Activity\nID", 80), 2,
                         std::make_unique<MR_Rectangle>(0, 0, 80, 20), std::make_unique<MR_Rectangle>(77, 0, 6, 20),
                         0.0);
}

TEST(MouseRegionsTable, HeaderTriesTheGripBeforeTheCell) {
  struct Case {
    std::string name;
    double x, y;
    MR_ColumnHeader::Part part;
  };
  const std::vector<Case> cases = {
      {"inside the cell", 40, 10, MR_ColumnHeader::Cell},
      {"where grip and cell overlap", 79, 10, MR_ColumnHeader::Grip},
      {"grip beyond the cell", 82, 10, MR_ColumnHeader::Grip},
      {"below the header", 40, 21, MR_ColumnHeader::None},
  };
  MR_ColumnHeader region = header();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(region.contains(c.x, c.y), c.part != MR_ColumnHeader::None);
    EXPECT_EQ(region.getPart(), c.part);
  }
  // From 70 to 90 the rectangle touches both shapes, and the grip wins. The next one ends at 30,
  // short of the grip, which leaves the cell.
  EXPECT_TRUE(region.intersects(70, 5, 20, 1));
  EXPECT_EQ(region.getPart(), MR_ColumnHeader::Grip);
  EXPECT_TRUE(region.intersects(10, 5, 20, 1));
  EXPECT_EQ(region.getPart(), MR_ColumnHeader::Cell);
}

TEST(MouseRegionsTable, HeaderIsInsideOnlyWithItsGrip) {
  MR_ColumnHeader region = header();
  EXPECT_FALSE(region.isInside(0, 0, 80, 20)) << "the grip sticks out on the right";
  // A failed test resets the part, even though the cell alone would fit.
  EXPECT_EQ(region.getPart(), MR_ColumnHeader::None);
  EXPECT_TRUE(region.isInside(0, 0, 83, 20));
  EXPECT_EQ(region.getPart(), MR_ColumnHeader::BothInside);
}

TEST(MouseRegionsTable, HeaderTooltipNamesTheColumnNotItsLabel) {
  MR_ColumnHeader region = header();
  // The name comes from the column object; the label with its line break is kept unchanged for the
  // heading.
  EXPECT_EQ(region.getTooltip(), "Double-click to sort by ID");
  EXPECT_EQ(region.getColumn().label, "Activity\nID");
  EXPECT_EQ(region.getIndex(), 2);
}

TEST(MouseRegionsTable, CellRecordsWhetherTheLastTestHit) {
  schedule::Activity activity("A100", schedule::BaseUnit::Days);
  MR_ColumnCell cell(&activity, std::make_shared<schedule::IdColumn>(), "A very long description", 0, 0, 80, 20, 0.0);
  EXPECT_FALSE(cell.wasHit());
  EXPECT_TRUE(cell.contains(80, 20));
  EXPECT_TRUE(cell.wasHit());
  // The cell ends at 80, so a rectangle starting at 81 misses and clears the earlier hit.
  EXPECT_FALSE(cell.intersects(81, 0, 5, 5));
  EXPECT_FALSE(cell.wasHit());
  EXPECT_TRUE(cell.isInside(0, 0, 80, 20));
  EXPECT_TRUE(cell.wasHit());
  EXPECT_EQ(cell.getTooltip(), "A very long description");
  MR_ColumnCell plain(&activity, std::make_shared<schedule::IdColumn>(), "", 0, 0, 80, 20, 0.0);
  EXPECT_EQ(plain.getTooltip(), "");
}

}  // namespace
}  // namespace visualization
