/*
 * Draws the gutter that numbers the network's lines and compares the queued render operations with
 * exact places, greys and layers. The test class gives three activities fixed lines, organizes the
 * network and hangs it in the view; each test then draws and reads the queue by operation type.
 * Line assignments are read through the organized network, so a test that moves a line organizes
 * again before it draws.
 */
#include "networklinenumbers.h"

#include "barchartfixture.h"
#include "layout/layout.h"
#include "organization/networkorganization.h"
#include "testcanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace visualization {
namespace {

using schedule::rgb_t;
using testing::BarChartFixture;

// Gives every text the same 20 by 10 size, so the organized boxes do not depend on the fonts
// installed.
schedule::size_g<double> measure(const std::string&, const schedule::font_t&) { return {20.0, 10.0}; }

rgb_t grey(int level) { return rgb_t(level / 255.0, level / 255.0, level / 255.0, 1.0); }

// Lines 1, 2 and 4 of 20 in use, every box on a line; the gutter 40 wide
// and 200 high.
class NetworkLineNumbersTest : public ::testing::Test {
 protected:
  NetworkLineNumbersTest() {
    fixture.context.cairo = canvas.cr();
    fixture.context.visibleWidth = fixture.context.paintedWidth = 40.0;
    fixture.context.visibleHeight = fixture.context.paintedHeight = 200.0;
    schedule::Layout& layout = *fixture.view.layout();
    layout.setNetworkLineHeight(20);
    layout.setNetworkLine(fixture.a100->getUuid(), 1);
    layout.setNetworkLine(fixture.a110->getUuid(), 2);
    layout.setNetworkLine(fixture.a120->getUuid(), 4);
    // Organizing comes after the lines are set, since it is this call that takes them from the
    // layout; the highest line is then 4.
    network.organize(fixture.view.project, measure);
    fixture.view.organization = &network;
  }

  void draw(double headerOffset) { drawNetworkLineNumbers(fixture.visualizer, fixture.context, headerOffset, false); }
  // Picks the horizontal lines out of the queue, which leaves out the gutter's upright edge. The
  // pointers lead into the queue itself, so they are good only until it changes.
  std::vector<const RO_Line*> separators() const {
    std::vector<const RO_Line*> found;
    for (const RO_Line& line : fixture.queued<RO_Line>())
      if (line.getFrom().y == line.getTo().y) found.push_back(&line);
    return found;
  }

  // Declared before the fixture, whose context uses its cairo context, so it is destroyed after
  // it.
  testing::Canvas canvas{40, 200};
  BarChartFixture fixture;
  schedule::NetworkOrganization network;
};

TEST_F(NetworkLineNumbersTest, NumbersEveryVisibleLineDarkerUpToTheHighest) {
  ASSERT_EQ(network.getMaxLine(), 4.0);
  ASSERT_EQ(network.getUnassignedLineCount(), 0.0);
  draw(0.0);

  const auto& rectangles = fixture.queued<RO_Rectangle>();
  ASSERT_EQ(rectangles.size(), 3u);
  const auto box = [](const RO_Rectangle& r) {
    return std::vector<double>({r.getX(), r.getY(), r.getWidth(), r.getHeight()});
  };
  EXPECT_EQ(box(rectangles[0]), std::vector<double>({0, 0, 40, 200}));
  EXPECT_EQ(rectangles[0].getLayer(), 193);
  EXPECT_EQ(rectangles[0].getFill(), schedule::FillStyle(grey(255), schedule::FillStyle::Solid));
  EXPECT_EQ(rectangles[0].getOutline().style, schedule::LineStyle::Transparent);
  // The band ends at the separator under the highest line: 20 * 4 + 10 = 90.
  EXPECT_EQ(box(rectangles[1]), std::vector<double>({0, 0, 40, 90}));
  EXPECT_EQ(rectangles[1].getLayer(), 192);
  EXPECT_EQ(rectangles[1].getFill(), schedule::FillStyle(grey(246), schedule::FillStyle::Solid));
  // No header beside a page: the strip is empty.
  EXPECT_EQ(rectangles[2].getHeight(), 0.0);

  const RO_Line& edge = fixture.queued<RO_Line>().at(0);
  EXPECT_EQ(edge.getFrom(), (ChartPoint{40, 0}));
  EXPECT_EQ(edge.getTo(), (ChartPoint{40, 200}));
  EXPECT_EQ(edge.getLayer(), 191);
  EXPECT_EQ(edge.getStyle(), schedule::LineStyle(grey(210), 1.0, schedule::LineStyle::Solid));

  const auto& numbers = fixture.queued<RO_ClippedText>();
  ASSERT_EQ(numbers.size(), 9u);
  for (int i = 1; i <= 9; ++i) {
    SCOPED_TRACE(i);
    const RO_ClippedText& number = numbers[i - 1];
    EXPECT_EQ(number.getText(), std::to_string(i));
    EXPECT_DOUBLE_EQ(number.getX(), 5.0);
    // Number i fills the room between separators i - 1 and i, centred on 20i: number 1 runs from
    // 10 to 30.
    EXPECT_DOUBLE_EQ(number.getY(), 20.0 * i - 10.0);
    EXPECT_DOUBLE_EQ(number.getWidth(), 30.0);
    EXPECT_DOUBLE_EQ(number.getHeight(), 20.0);
    EXPECT_EQ(number.getAlignment(), 2560);
    EXPECT_EQ(number.getLayer(), 191);
    EXPECT_EQ(number.getColour(), grey(i <= 4 ? 150 : 200));
  }

  // Line 0 included: its separator has no number above it.
  const auto lines = separators();
  ASSERT_EQ(lines.size(), 10u);
  for (int i = 0; i <= 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i]->getFrom(), (ChartPoint{0, 20.0 * i + 10.0}));
    EXPECT_EQ(lines[i]->getTo(), (ChartPoint{40, 20.0 * i + 10.0}));
    EXPECT_EQ(lines[i]->getStyle(), schedule::LineStyle(grey(i <= 4 ? 230 : 245), 1.0, schedule::LineStyle::Solid));
  }
}

TEST_F(NetworkLineNumbersTest, HeaderOffsetMovesTheLinesDownBelowAGreyStrip) {
  // Three tiers of the timescale, as the gutter window reads them.
  const double header = 54.6;
  draw(header);

  const auto& rectangles = fixture.queued<RO_Rectangle>();
  ASSERT_EQ(rectangles.size(), 3u);
  // The offset is cut to whole units, 54.6 to 54, and moves the band without changing its height.
  EXPECT_DOUBLE_EQ(rectangles[1].getY(), 54.0);
  EXPECT_DOUBLE_EQ(rectangles[1].getHeight(), 90.0);
  EXPECT_EQ(rectangles[2].getLayer(), 190);
  EXPECT_EQ(std::vector<double>(
                {rectangles[2].getX(), rectangles[2].getY(), rectangles[2].getWidth(), rectangles[2].getHeight()}),
            std::vector<double>({0, 0, 40, 54}));
  EXPECT_EQ(rectangles[2].getFill(), schedule::FillStyle(grey(210), schedule::FillStyle::Solid));
  const auto& numbers = fixture.queued<RO_ClippedText>();
  ASSERT_FALSE(numbers.empty());
  EXPECT_DOUBLE_EQ(numbers.front().getY(), 64.0);
  // The loop stops at the first boundary below the visible area: 20i + 64 > 200.
  EXPECT_EQ(numbers.back().getText(), "6");
  EXPECT_DOUBLE_EQ(separators().front()->getFrom().y, 64.0);
}

TEST_F(NetworkLineNumbersTest, UnassignedRowsNumberOnlyUpToTheHighestLine) {
  // A negative line, as a file can give it: moved there by a line shift.
  schedule::Layout& layout = *fixture.view.layout();
  layout.setNetworkLine(fixture.a120->getUuid(), 1999);
  layout.insertNetworkLines(1000, -2000, true);
  network.organize(fixture.view.project, measure);
  ASSERT_EQ(network.getMaxLine(), 2.0);
  ASSERT_GE(network.getUnassignedLineCount(), 1.0);
  // Scrolled well below the numbered lines, which are queued all the same.
  fixture.context.paintedY = fixture.context.visibleY = 100.0;
  draw(0.0);

  const auto& numbers = fixture.queued<RO_ClippedText>();
  ASSERT_EQ(numbers.size(), 2u);
  EXPECT_EQ(numbers[0].getText(), "1");
  EXPECT_EQ(numbers[1].getText(), "2");
  EXPECT_EQ(separators().size(), 3u);
}

TEST_F(NetworkLineNumbersTest, LeftAlignedNumbersForThePrintedPage) {
  // Called directly because draw() passes false for the last argument.
  drawNetworkLineNumbers(fixture.visualizer, fixture.context, 0.0, true);
  const auto& numbers = fixture.queued<RO_ClippedText>();
  ASSERT_FALSE(numbers.empty());
  for (const RO_ClippedText& number : numbers) EXPECT_EQ(number.getAlignment(), 2048);
}

}  // namespace
}  // namespace visualization
