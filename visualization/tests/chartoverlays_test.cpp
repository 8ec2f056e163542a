/*
 * Checks the feedback drawn for a running mouse gesture: the rubber band of a box selection and
 * the tie line of a relationship drag. Each test puts a gesture record into the fixture's view,
 * calls a draw function and reads the operations it queued, while the returned bool tells whether
 * anything was drawn. The queue lasts until it is rendered, so the order of draws and counts
 * matters.
 */
#include "chartoverlays.h"

#include "barchartfixture.h"
#include "testcanvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace visualization {
namespace {

using schedule::LineStyle;
using schedule::rgb_t;
using testing::BarChartFixture;

class ChartOverlaysTest : public ::testing::Test {
 protected:
  ChartOverlaysTest() {
    fixture.context.cairo = canvas.cr();
    // Three different components, so that a swapped channel shows; the band keeps them and
    // replaces the alpha with 0.784 for its outline and 0.1 for its fill.
    fixture.view.highlight = rgb_t(0.2, 0.4, 0.8, 1.0);
  }

  GestureRecord boxSelection() const {
    GestureRecord gesture;
    gesture.type = GestureRecord::BoxSelection;
    gesture.source = GestureRecord::BarChart;
    gesture.boxX = 30;
    gesture.boxY = 0;
    gesture.boxWidth = 80;
    gesture.boxHeight = 30;
    return gesture;
  }
  GestureRecord relationshipDrag(bool overTarget) const {
    GestureRecord gesture;
    gesture.type = GestureRecord::ActivityDragRight;
    gesture.source = GestureRecord::BarChart;
    gesture.relationshipMode = true;
    gesture.overTarget = overTarget;
    gesture.anchorX = 60;
    gesture.anchorY = 9;
    gesture.endX = 120;
    gesture.endY = 40;
    gesture.bandTop = 36;
    gesture.bandBottom = 54;
    return gesture;
  }
  // Counts operations of all types, so it also catches one that a check of a single type would
  // miss.
  std::size_t queuedCount() const { return fixture.visualizer.getPools().size(); }

  testing::Canvas canvas{400, 60};
  BarChartFixture fixture;
};

TEST_F(ChartOverlaysTest, ARunningBoxSelectionDrawsItsRubberBandInTheHighlightColour) {
  fixture.view.gesture = boxSelection();
  ASSERT_TRUE(drawMouseActionOverlay(fixture.visualizer, fixture.context));
  const auto& rectangles = fixture.queued<RO_Rectangle>();
  ASSERT_EQ(rectangles.size(), 1u);
  const RO_Rectangle& band = rectangles.front();
  EXPECT_EQ(band.getLayer(), kBoxSelectionLayer);
  EXPECT_EQ(band.getX(), 30.0);
  EXPECT_EQ(band.getY(), 0.0);
  EXPECT_EQ(band.getWidth(), 80.0);
  EXPECT_EQ(band.getHeight(), 30.0);
  EXPECT_EQ(band.getOutline(), LineStyle(rgb_t(0.2, 0.4, 0.8, 0.784), 1.0, LineStyle::Solid));
  EXPECT_EQ(band.getFill(), schedule::FillStyle(rgb_t(0.2, 0.4, 0.8, 0.1), schedule::FillStyle::Solid));
  EXPECT_EQ(queuedCount(), 1u);
}

TEST_F(ChartOverlaysTest, NoRubberBandOnceFinishedOrFromAnotherWindow) {
  // Each variant changes one field of a selection that does draw, so a refusal can only come from
  // that field.
  GestureRecord finished = boxSelection();
  finished.finished = true;
  GestureRecord fromTable = boxSelection();
  fromTable.source = GestureRecord::ActivityTable;
  GestureRecord network = boxSelection();
  network.source = GestureRecord::NetworkChart;
  for (const GestureRecord& gesture : {finished, fromTable, GestureRecord{}}) {
    fixture.view.gesture = gesture;
    EXPECT_FALSE(drawBoxSelection(fixture.visualizer, fixture.context));
  }
  // Counted before the network chart's selection, which is accepted and queues its band.
  EXPECT_EQ(queuedCount(), 0u);
  fixture.view.gesture = network;
  EXPECT_TRUE(drawBoxSelection(fixture.visualizer, fixture.context));
}

TEST_F(ChartOverlaysTest, ARelationshipDragDrawsItsTieGreenOverATargetAndRedElsewhere) {
  for (const bool overTarget : {false, true}) {
    SCOPED_TRACE(overTarget);
    fixture.view.gesture = relationshipDrag(overTarget);
    ASSERT_TRUE(drawMouseActionOverlay(fixture.visualizer, fixture.context));
    const auto& lines = fixture.queued<RO_Line>();
    // Stops the test before the indexing below if a line is missing.
    ASSERT_EQ(lines.size(), 3u);
    for (const RO_Line& line : lines) EXPECT_EQ(line.getLayer(), kTieFeedbackLayer);
    EXPECT_EQ(lines[0].getStyle(), LineStyle(overTarget ? rgb_t(0, 1, 0, 1) : rgb_t(1, 0, 0, 1), 2.0, LineStyle::Dot));
    EXPECT_EQ(lines[0].getFrom().x, 60.0);
    EXPECT_EQ(lines[0].getFrom().y, 9.0);
    EXPECT_EQ(lines[0].getTo().x, 120.0);
    EXPECT_EQ(lines[0].getTo().y, 40.0);
    const LineStyle tick(rgb_t(0.753, 0.753, 0.753, 1), 1.0, LineStyle::Solid);
    for (int i = 1; i <= 2; ++i) {
      EXPECT_EQ(lines[i].getStyle(), tick);
      // The ticks run from 10 left of the drag's end to 7 right of it, 120 - 10 = 110 to 120 + 7 =
      // 127, along the top and bottom of the band at y 36 and 54.
      EXPECT_EQ(lines[i].getFrom().x, 110.0);
      EXPECT_EQ(lines[i].getTo().x, 127.0);
      EXPECT_EQ(lines[i].getFrom().y, lines[i].getTo().y);
    }
    EXPECT_EQ(lines[1].getFrom().y, 36.0);
    EXPECT_EQ(lines[2].getFrom().y, 54.0);
    // Rendering empties the queue; without it the second round would find six lines instead of
    // three.
    fixture.visualizer.renderOperations(canvas.cr());
  }
}

TEST_F(ChartOverlaysTest, DateDragsAndDroppedTiesDrawNothing) {
  GestureRecord dateMode = relationshipDrag(true);
  dateMode.relationshipMode = false;
  GestureRecord dropped = relationshipDrag(true);
  dropped.dropped = true;
  // Starts from the same drag as the refused ones, but from the bar's other end, which must still
  // draw: one tie line and two ticks.
  GestureRecord leftEnd = relationshipDrag(true);
  leftEnd.type = GestureRecord::ActivityDragLeft;
  for (const GestureRecord& gesture : {dateMode, dropped}) {
    fixture.view.gesture = gesture;
    EXPECT_FALSE(drawTieFeedback(fixture.visualizer, fixture.context));
  }
  EXPECT_EQ(queuedCount(), 0u);
  fixture.view.gesture = leftEnd;
  EXPECT_TRUE(drawTieFeedback(fixture.visualizer, fixture.context));
  EXPECT_EQ(queuedCount(), 3u);
}

}  // namespace
}  // namespace visualization
