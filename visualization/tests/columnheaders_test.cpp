/*
 * Checks the header row that drawColumnHeaders lays out from a table: a margin, then a cell, a
 * title and a mouse region for each column. Tests change the table first and then draw, because
 * the results land in the visualizer's pools and in the region list, where they are compared with
 * the table's settings. The last test goes one step further and renders the pooled operations to a
 * canvas to look at pixels. Outline colour and alignment flags are also checked directly through
 * their own functions.
 */
#include "columnheaders.h"

#include "layout/hsl.h"
#include "layout/layout.h"
#include "layout/tablemanager.h"
#include "mouseregionlist.h"
#include "mouseregionstable.h"
#include "schedulevisualizer.h"
#include "testcanvas.h"
#include "visualizertestview.h"

#include <gtest/gtest.h>

#include <vector>

namespace visualization {
namespace {

// Holds what one draw needs. The view is declared before the visualizer it is attached to, so it
// is destroyed after it and the attached pointer stays valid for the visualizer's whole life.
class ColumnHeadersTest : public ::testing::Test {
 protected:
  ColumnHeadersTest() {
    visualizer.attachView(&view);
    context.cairo = canvas.cr();
    context.visibleX = 0.0;
    context.visibleY = 0.0;
    context.visibleWidth = 120.0;
    context.visibleHeight = 36.0;
  }

  schedule::TableManager& table() { return view.layout()->getTableManager(); }

  void draw() { drawColumnHeaders(visualizer, context, regions, table()); }

  // Makes count + 1 options, each with its own uuid, and shows the first count of them: for 2,
  // options 0 and 1 are shown and option 2 is not.
  void showCodeOptions(int count) {
    // One hidden option besides, which makes no margin.
    std::vector<schedule::CodeOption> options(static_cast<std::size_t>(count + 1));
    for (schedule::CodeOption& option : options) option.codeUuid = schedule::newUuid();
    for (int k = 0; k < count; ++k) options[static_cast<std::size_t>(k)].shown = true;
    view.layout()->setCodeOptions(options);
  }

  const std::vector<RO_Rectangle>& rectangles() const { return visualizer.getPools().pool<RO_Rectangle>(); }
  const std::vector<RO_ClippedText>& texts() const { return visualizer.getPools().pool<RO_ClippedText>(); }
  // A missing region throws from at, and a region of another type throws from the reference cast,
  // so a wrong list fails the test instead of being misread.
  MR_ColumnHeader& header(std::size_t k) { return dynamic_cast<MR_ColumnHeader&>(*regions.getRegions().at(k)); }

  VisualizerTestView view;
  ScheduleVisualizer visualizer{nullptr};
  testing::Canvas canvas{200, 40};
  RenderContext context;
  MouseRegionList regions;
};

TEST_F(ColumnHeadersTest, TheOutlineIsTheBackgroundALittleDarkerOrLighterByItsLightness) {
  struct Case {
    schedule::rgb_t background;
    double lightness;
  };
  const Case cases[] = {
      {{0.925, 0.925, 0.925, 1.0}, 0.825},  // the default header
      {{1.0, 1.0, 1.0, 1.0}, 0.8},         {{0.0, 0.0, 0.0, 1.0}, 0.2},     {{0.5, 0.5, 0.5, 1.0}, 0.4},
      {{0.98, 0.98, 0.98, 0.3}, 0.78},     {{0.19, 0.19, 0.19, 1.0}, 0.39}, {{0.2, 0.2, 0.2, 1.0}, 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.background.red);
    const schedule::rgb_t outline = columnHeaderOutline(c.background);
    EXPECT_NEAR(schedule::toHsl(outline).lightness, c.lightness, 1e-9);
    EXPECT_EQ(outline.alpha, 1.0);
  }
  // A coloured background keeps its hue.
  const schedule::rgb_t blue(0.2, 0.4, 0.8, 1.0);
  EXPECT_NEAR(schedule::toHsl(columnHeaderOutline(blue)).hue, schedule::toHsl(blue).hue, 1e-9);
}

TEST_F(ColumnHeadersTest, EveryColumnGetsACellATitleAndARegionWhoseGripStraddlesItsRightEdge) {
  // This is a copy, so the new width takes effect only once setColumnAt puts it back.
  schedule::TableColumn first = table().getColumns().front();
  first.width = 100;
  ASSERT_TRUE(table().setColumnAt(first, 0));
  table().setBackgroundColor({0.5, 0.5, 0.5, 1.0});
  // Far narrower than the table: headers are not culled.
  context.visibleWidth = 30.0;
  draw();

  const auto& columns = table().getColumns();
  // The extra rectangle is the margin, which comes first; the cell of column k is therefore
  // rectangle k + 1, while titles and regions use k itself.
  ASSERT_EQ(rectangles().size(), columns.size() + 1);
  ASSERT_EQ(texts().size(), columns.size());
  ASSERT_EQ(regions.size(), columns.size());
  // No code options: the margin is empty and the first cell starts at 0.
  EXPECT_EQ(rectangles()[0].getX(), 0.0);
  EXPECT_EQ(rectangles()[0].getWidth(), 0.0);
  EXPECT_EQ(rectangles()[0].getHeight(), 36.0);
  double x = 0.0;
  for (std::size_t k = 0; k < columns.size(); ++k) {
    SCOPED_TRACE(columns[k].label);
    const RO_Rectangle& cell = rectangles()[k + 1];
    EXPECT_EQ(cell.getX(), x);
    EXPECT_EQ(cell.getY(), 0.0);
    EXPECT_EQ(cell.getWidth(), columns[k].width);
    EXPECT_EQ(cell.getHeight(), 36.0);
    EXPECT_EQ(cell.getLayer(), kColumnHeaderCellLayer);
    EXPECT_EQ(cell.getFill().color, table().getBackgroundColor());
    EXPECT_EQ(cell.getFill().style, schedule::FillStyle::Solid);
    EXPECT_EQ(cell.getOutline(),
              schedule::LineStyle(columnHeaderOutline(table().getBackgroundColor()), 1.0, schedule::LineStyle::Solid));

    const RO_ClippedText& title = texts()[k];
    EXPECT_EQ(title.getText(), columns[k].label);
    EXPECT_EQ(title.getX(), x);
    EXPECT_EQ(title.getWidth(), columns[k].width);
    EXPECT_EQ(title.getHeight(), 36.0);
    EXPECT_EQ(title.getLayer(), kColumnHeaderTextLayer);
    EXPECT_EQ(title.getColour(), table().getFontColor());

    MR_ColumnHeader& region = header(k);
    EXPECT_EQ(region.getIndex(), static_cast<std::int32_t>(k));
    EXPECT_EQ(region.getColumn(), columns[k]);
    EXPECT_EQ(region.getLayer(), kColumnHeaderRegionLayer);
    x += columns[k].width;
  }

  // The grip of the 100-wide first column covers (98, 0) to (102, 36).
  MR_ColumnHeader& id = header(0);
  struct Probe {
    double x, y;
    MR_ColumnHeader::Part part;
  };
  // The grip reaches 2 units to either side of the edge at 100, and its bounds are inclusive: 98
  // and 102 hit, 102.1 misses. Within the column's own width the grip takes precedence over the
  // cell.
  const Probe probes[] = {{50.0, 10.0, MR_ColumnHeader::Cell},  {97.9, 10.0, MR_ColumnHeader::Cell},
                          {98.0, 0.0, MR_ColumnHeader::Grip},   {100.0, 36.0, MR_ColumnHeader::Grip},
                          {102.0, 10.0, MR_ColumnHeader::Grip}, {102.1, 10.0, MR_ColumnHeader::None},
                          {100.0, 36.1, MR_ColumnHeader::None}};
  for (const Probe& probe : probes) {
    SCOPED_TRACE(probe.x);
    EXPECT_EQ(id.contains(probe.x, probe.y), probe.part != MR_ColumnHeader::None);
    // contains records the part it hit, or None for a miss, so getPart has to be read after the
    // call it belongs to.
    EXPECT_EQ(id.getPart(), probe.part);
  }
  // The next column's body starts where the first one's ends, under the grip.
  EXPECT_TRUE(header(1).contains(101.0, 10.0));
  // At 101 both regions contain the point: the first reports its grip, the second its cell. A
  // column has no grip at its left edge.
  EXPECT_EQ(header(1).getPart(), MR_ColumnHeader::Cell);
}

// Two shown options give 2 × 5 = 10; counting the hidden third would give 15. Cells, titles and
// regions all shift by the margin.
TEST_F(ColumnHeadersTest, TheMarginIsFiveUnitsPerShownCodeOption) {
  showCodeOptions(2);
  draw();
  EXPECT_EQ(rectangles()[0].getWidth(), 10.0);
  EXPECT_EQ(rectangles()[1].getX(), 10.0);
  EXPECT_EQ(texts()[0].getX(), 10.0);
  EXPECT_TRUE(header(0).contains(11.0, 1.0));
  EXPECT_FALSE(header(0).contains(9.0, 1.0));
}

// Left and top have no flag of their own, so together they give 0. Values outside the enums fall
// back to centre horizontally and to top vertically, which leaves only the horizontal centre flag.
TEST_F(ColumnHeadersTest, TitlesAreAlignedAsTheTableSays) {
  struct Case {
    schedule::HAlign horizontal;
    schedule::VAlign vertical;
    int flags;
  };
  const Case cases[] = {
      {schedule::HAlign::Center, schedule::VAlign::Center, kTextAlignCentreHorizontal | kTextAlignCentreVertical},
      {schedule::HAlign::Right, schedule::VAlign::Bottom, kTextAlignRight | kTextAlignBottom},
      {schedule::HAlign::Left, schedule::VAlign::Top, 0},
      {static_cast<schedule::HAlign>(7), static_cast<schedule::VAlign>(7), kTextAlignCentreHorizontal},
  };
  for (const Case& c : cases) {
    table().setHorizontalAlign(c.horizontal);
    table().setVerticalAlign(c.vertical);
    EXPECT_EQ(columnHeaderAlignment(table()), c.flags);
  }
  // The loop leaves the out-of-range values in the table, so both alignments are set again before
  // drawing.
  table().setHorizontalAlign(schedule::HAlign::Right);
  table().setVerticalAlign(schedule::VAlign::Bottom);
  draw();
  for (const RO_ClippedText& title : texts()) EXPECT_EQ(title.getAlignment(), kTextAlignRight | kTextAlignBottom);
}

TEST_F(ColumnHeadersTest, ARightAndBottomAlignedTitleInksTheCellsBottomRightCorner) {
  schedule::TableColumn only = table().getColumns().front();
  only.label = "ID";
  only.width = 100;
  while (table().getColumns().size() > 1) ASSERT_TRUE(table().removeColumn(table().getColumns().back()));
  // The edited copy goes back in as the sole remaining column, so no neighbouring title can add
  // ink.
  ASSERT_TRUE(table().setColumnAt(only, 0));
  table().setFontColor({0.0, 0.0, 0.0, 1.0});
  table().setBackgroundColor({1.0, 1.0, 1.0, 1.0});
  table().setHorizontalAlign(schedule::HAlign::Right);
  table().setVerticalAlign(schedule::VAlign::Bottom);
  draw();
  // Drawing the headers only fills the pools; this call puts them on the canvas.
  visualizer.renderOperations(canvas.cr());
  cairo_surface_flush(cairo_get_target(canvas.cr()));
  // Ink only in the right half and the lower half of the cell, outline apart.
  bool leftInk = false;
  bool topInk = false;
  bool bottomRightInk = false;
  // The cell is 100 by 36, and the scan covers x from 2 to 97 and y from 2 to 34 to stay clear of
  // the outline. The halves meet at x = 50 and y = 18.
  for (unsigned y = 2; y < 35; ++y) {
    for (unsigned x = 2; x < 98; ++x) {
      if (!testing::isInk(canvas.surface, x, y)) continue;
      leftInk = leftInk || x < 50;
      topInk = topInk || y < 18;
      bottomRightInk = bottomRightInk || (x >= 50 && y >= 18);
    }
  }
  // Without this check, a title that was never drawn would pass the two below.
  EXPECT_TRUE(bottomRightInk);
  EXPECT_FALSE(leftInk);
  EXPECT_FALSE(topInk);
}

}  // namespace
}  // namespace visualization
