/*
 * Places balloon notes on an 800 by 600 canvas and checks where box, wedge, buttons and hit
 * regions end up, then renders some of them and looks at pixels. Two ways lead in: place() queues
 * one note directly, while drawBalloonNotes() goes through the view's list, skips notes and moves
 * anchors before it queues. Either way the place is chosen when the note is queued, so positions
 * and regions can be read before rendering, which empties the queue. Expected sizes are rebuilt
 * from measured text and fixed margins.
 */
#include "balloonnote.h"

#include "balloonnoteoperation.h"
#include "barchartfixture.h"
#include "chartoverlays.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "mouseregionsoverlay.h"
#include "organization/networkorganization.h"
#include "testcanvas.h"
#include "textmeasuring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace visualization {
namespace {

using testing::BarChartFixture;

// The box adds three radii to its content's width and two to its height. The pointer is the
// distance kept between the anchor and a box above or below it.
constexpr int kRadius = 5;
constexpr int kPointer = 25;

schedule::font_t bodyFont() {
  schedule::font_t font;
  font.points = 8;
  return font;
}

class BalloonNoteTest : public ::testing::Test {
 protected:
  // Points the shared render context at the cairo context that place() passes by hand, so both
  // ways work on one canvas.
  BalloonNoteTest() { fixture.context.cairo = canvas.cr(); }

  // A note built straight, as the balloon pass builds it.
  const RO_BalloonNote& place(BalloonNote& note, double x, double y) {
    // Queueing already chooses the placement, sizes the box and adds the regions. The operation
    // and its region refer to the note by address and the queued notes sit in a vector, so keep
    // the note alive and read the returned reference before placing another.
    return fixture.visualizer.queue<RO_BalloonNote>(
        canvas.cr(), note, kRadius, kPointer, kBalloonNoteLayer, bodyFont(), fixture.regions, x, y,
        schedule::LineStyle(schedule::rgb_t(0, 0, 0, 1), 1.0, schedule::LineStyle::Solid),
        schedule::FillStyle(schedule::rgb_t(1, 1, 1, 1), schedule::FillStyle::Solid));
  }
  const std::vector<RO_BalloonNote>& queuedNotes() const { return fixture.queued<RO_BalloonNote>(); }
  double headingHeight(const std::string& title) const {
    // The title is measured here anew instead of asking the balloon for it, so the height checks
    // do not compare a number with itself.
    schedule::font_t heading;
    return measureTextCached(title, getCairoFontFace(heading), 11.0, canvas.cr()).height;
  }

  // Declared before the fixture, so it is built first and destroyed last and outlives the context
  // that points to its cairo context.
  testing::Canvas canvas{800, 600};
  BarChartFixture fixture;
};

TEST_F(BalloonNoteTest, ANoteWithoutPlacementIsPlacedAboveCentredAndRemembersIt) {
  // Style 0 carries no placement bit, the case in which the chosen place is written back to the
  // note.
  BalloonNote note("Open start", "A100 has no predecessor.", 0);
  note.setShown(true);
  note.setOrigin({400, 300});
  fixture.view.notes = {&note};
  ASSERT_TRUE(drawBalloonNotes(fixture.visualizer, fixture.context, fixture.regions, schedule::Layout::BarChart));

  EXPECT_EQ(note.getStyle(), static_cast<std::uint32_t>(BalloonNote::Above));
  ASSERT_EQ(queuedNotes().size(), 1u);
  const RO_BalloonNote& balloon = queuedNotes().front();
  EXPECT_EQ(balloon.getPlacement(), 0);
  EXPECT_EQ(balloon.getWedge(), 5);
  EXPECT_EQ(balloon.getLayer(), kBalloonNoteLayer);
  // Without buttons: no button row, the box as wide as the message's 350 plus
  // three radii.
  EXPECT_EQ(balloon.getButtonHeight(), 0.0);
  EXPECT_TRUE(balloon.getButtons().empty());
  EXPECT_EQ(balloon.getWidth(), 365);
  EXPECT_EQ(balloon.getHeight(),
            static_cast<int>(headingHeight("Open start") + balloon.getMessage().totalHeight + 2 * kRadius));
  // The half is an integer, 365 / 2 = 182, so the box starts at 218. Its bottom edge ends one
  // pointer length above the anchor.
  EXPECT_EQ(balloon.getLeft(), 400 - 365 / 2);
  EXPECT_EQ(balloon.getTop(), 300 - balloon.getHeight() - kPointer);

  ASSERT_EQ(fixture.regions.size(), 1u);
  const auto* region = dynamic_cast<const MR_BalloonNote*>(fixture.regions.getRegions()[0].get());
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(region->getLayer(), 100.0);
  EXPECT_EQ(region->getNote(), &note);
  EXPECT_EQ(region->getShape().getX(), balloon.getLeft());
  EXPECT_EQ(region->getShape().getY(), balloon.getTop());
  EXPECT_EQ(region->getShape().getWidth(), balloon.getWidth());
  EXPECT_EQ(region->getShape().getRadius(), kRadius);
}

TEST_F(BalloonNoteTest, ANoteThatFitsNowhereStandsBelowRightInsideTheChartWithoutAnAssertion) {
  BalloonNote note("Cornered", "There is no room around this anchor at all.", BalloonNote::Above);
  LogCapture log;
  // The anchor is truncated to (3, 3). A box 365 wide and centred on it would start at 3 - 182 =
  // -179.
  const RO_BalloonNote& balloon = place(note, 3.9, 3.2);
  // Makes sure the case is the one meant: with half the height above 3, a box centred vertically
  // on the anchor would cross the top edge as well.
  ASSERT_GT(balloon.getHeight() / 2, 3);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Couldn't position balloon note."), 1);
  EXPECT_EQ(balloon.getPlacement(), RO_BalloonNote::fallbackPlacement);
  EXPECT_EQ(balloon.getWedge(), 3);
  // The left edge is held at 0 and the pointer's 25 units are kept, so the top is 3 + 25 = 28. The
  // wedge is the one a note below and right has.
  EXPECT_EQ(balloon.getLeft(), 0);
  EXPECT_EQ(balloon.getTop(), 3 + kPointer);
  EXPECT_EQ(balloon.getAnchorX(), 3);

  EXPECT_EQ(fixture.visualizer.renderOperations(canvas.cr()), 1);
  EXPECT_EQ(cairo_status(canvas.cr()), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Couldn't position balloon note."), 1) << "drawing does not place again";
}

TEST_F(BalloonNoteTest, PlacesAreTriedInCycleFromThePreferredOne) {
  // Placements are numbered round the anchor: 0 to 2 above, 3 right, 4 to 6 below, 7 left. The
  // search starts at the preferred number, counts up and wraps from 7 to 0. Above at x 150 would
  // start at 150 - 182 = -32, so 1 is taken. Left at x 300 has no room for 365 units, so it wraps
  // to 0 and starts at 118.
  struct Case {
    const char* name;
    std::uint32_t style;
    int x;
    int y;
    int placement;
    int wedge;
  };
  // The note is about 365 wide and under 100 high.
  const std::vector<Case> cases{
      {"above, centred", BalloonNote::Above, 400, 300, 0, 5},
      {"above centred has no room on the left: above reaching right", BalloonNote::Above, 150, 300, 1, 7},
      {"above and right", BalloonNote::Above | BalloonNote::Right, 400, 300, 1, 7},
      {"above and left", BalloonNote::Above | BalloonNote::Left, 400, 300, 2, 6},
      {"right", BalloonNote::Right, 400, 300, 3, 8},
      {"below, centred", BalloonNote::Below, 400, 300, 4, 1},
      {"below and right", BalloonNote::Below | BalloonNote::Right, 400, 300, 5, 3},
      {"below and left", BalloonNote::Below | BalloonNote::Left, 400, 300, 6, 2},
      {"left", BalloonNote::Left, 420, 300, 7, 4},
      {"left has no room: on to above centred", BalloonNote::Left, 300, 300, 0, 5},
      {"above has no room at the top: right of the anchor", BalloonNote::Above, 400, 40, 3, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BalloonNote note("Title", "Message", c.style);
    const RO_BalloonNote& balloon = place(note, c.x, c.y);
    EXPECT_EQ(balloon.getPlacement(), c.placement);
    EXPECT_EQ(balloon.getWedge(), c.wedge);
    EXPECT_GT(balloon.getLeft(), 0);
    EXPECT_GT(balloon.getTop(), 0);
    // Only a note without a placement bit remembers the place it got. Here the style must stay as
    // passed, even where another place was used.
    EXPECT_EQ(note.getStyle(), c.style) << "a placement bit was given";
  }
}

TEST_F(BalloonNoteTest, ButtonsFollowTheirBitOrderRightAlignedWithTheirHitAreaTwoBelow) {
  BalloonNote note("CPM", "Explain this finding.",
                   BalloonNote::Stop | BalloonNote::Recheck | BalloonNote::Skip | BalloonNote::Below);
  const RO_BalloonNote& balloon = place(note, 400, 100);
  const auto& buttons = balloon.getButtons();
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[0].label, "Recheck");
  EXPECT_EQ(buttons[1].label, "Skip");
  EXPECT_EQ(buttons[2].label, "Stop");
  EXPECT_EQ(buttons[0].flag, static_cast<std::uint32_t>(BalloonNote::Recheck));
  // The row ends one radius short of the box's right edge. The sum keeps its fraction and only the
  // stored x is truncated.
  const double first = balloon.getLeft() + balloon.getWidth() - balloon.getButtonRowWidth() - kRadius;
  EXPECT_EQ(buttons[0].x, static_cast<int>(first));
  // Each x starts from the truncated x before it, so a fraction is dropped at every step: after x
  // 500 a label 40.6 wide gives 555.6, stored as 555.
  for (std::size_t i = 1; i < buttons.size(); ++i)
    EXPECT_EQ(buttons[i].x, static_cast<int>(buttons[i - 1].x + buttons[i - 1].labelWidth + 15));
  // The row keeps 12 units to the box's bottom edge. The value stays untruncated because the hit
  // area is placed from it, not from the button's stored y.
  const double buttonY = balloon.getTop() + balloon.getHeight() - 12 - balloon.getButtonHeight();
  EXPECT_EQ(buttons[0].y, static_cast<int>(buttonY));
  EXPECT_EQ(balloon.getHeight(), static_cast<int>(headingHeight("CPM") + balloon.getMessage().totalHeight +
                                                  balloon.getButtonHeight() + 12 + 2 * kRadius));

  // Three button regions at 99, then the note at 100: a click on a button
  // finds the button first.
  ASSERT_EQ(fixture.regions.size(), 4u);
  const auto* hit = dynamic_cast<const MR_BalloonNoteButton*>(fixture.regions.getRegions()[0].get());
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->getLayer(), 99.0);
  EXPECT_EQ(hit->getButton(), BalloonNote::Recheck);
  EXPECT_DOUBLE_EQ(hit->getShape().getY(), buttonY + 2);
  // The hit area is 10 wider than the label while the next button follows 15 after it, so about 5
  // units between two buttons belong to the note alone.
  EXPECT_EQ(hit->getShape().getWidth(), buttons[0].labelWidth + 10);
  EXPECT_EQ(hit->getShape().getHeight(), balloon.getButtonHeight() + 6);
  // A lookup gives the first region that holds the point, and sorting brings the lower layer to
  // the front, 99 before 100.
  fixture.regions.sort();
  // This point lies 3 below the top of the second button's hit area and also inside the box, so
  // the layers have to decide between button and note.
  auto* front = fixture.regions.findFirstAt(buttons[1].x + 4, buttonY + 5);
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(front->getType(), MR_NOTEBUTTON);
}

TEST_F(BalloonNoteTest, CentredButtonsShareTheRoomLeftAndRight) {
  BalloonNote note("OK?", "Proceed.", BalloonNote::Yes | BalloonNote::No | BalloonNote::CentreButtons);
  const RO_BalloonNote& balloon = place(note, 400, 300);
  ASSERT_EQ(balloon.getButtons().size(), 2u);
  // The spare width is halved before truncation: in a box 365 wide a row of 100 leaves 265, so it
  // would start 132.5 from the left edge.
  EXPECT_EQ(balloon.getButtons()[0].x,
            static_cast<int>(balloon.getLeft() + (balloon.getWidth() - balloon.getButtonRowWidth()) / 2));
}

TEST_F(BalloonNoteTest, TheMessageWrapsAt350EvenWhenTheButtonsAreWider) {
  const std::uint32_t every = BalloonNote::Yes | BalloonNote::No | BalloonNote::Ok | BalloonNote::Cancel |
                              BalloonNote::Recheck | BalloonNote::Explain | BalloonNote::Skip | BalloonNote::Stop;
  const std::string words =
      "The activity has a total float of more than two hundred working days, which usually means a missing "
      "successor relationship somewhere further along the path.";
  BalloonNote note("Excessive total float", words, every | BalloonNote::Above);
  const RO_BalloonNote& balloon = place(note, 500, 300);
  EXPECT_EQ(balloon.getButtons().size(), 8u);
  // The row width is 2 more than the sum that sizes the box. A row of 502 would give a box 500 +
  // 15 = 515 wide, while the message still breaks at 350.
  const double rowSum = balloon.getButtonRowWidth() - 2;
  EXPECT_EQ(balloon.getWidth(), static_cast<int>(std::max(rowSum, 350.0) + 3 * kRadius));
  EXPECT_GT(balloon.getMessage().lines.size(), 1u);
  cairo_font_face_t* face = getCairoFontFace(bodyFont());
  // Measured line by line, because a box widened by its buttons would hide a message that was
  // wrapped too wide.
  for (const std::string& line : balloon.getMessage().lines)
    EXPECT_LE(measureTextCached(line, face, 11.0, canvas.cr()).width, 350.0) << line;
}

TEST_F(BalloonNoteTest, HiddenDoneAndForeignNotesAreNotDrawn) {
  // A new note is not shown until setShown() is called, done outweighs shown, and the list may
  // hold null entries. One queued note at the end means that each of these was skipped.
  BalloonNote hidden("a", "b", BalloonNote::Above);
  BalloonNote done("a", "b", BalloonNote::Above);
  BalloonNote shown("a", "b", BalloonNote::Above);
  done.setShown(true);
  done.setDone(true);
  shown.setShown(true);
  shown.setOrigin({400, 300});
  fixture.view.notes = {&hidden, &done, nullptr, &shown};
  ASSERT_TRUE(drawBalloonNotes(fixture.visualizer, fixture.context, fixture.regions, schedule::Layout::BarChart));
  ASSERT_EQ(queuedNotes().size(), 1u);
  EXPECT_EQ(queuedNotes().front().getNote(), &shown);

  // Rendering empties the queue. Without it the note from the first call would still be there and
  // the check for an empty queue would fail.
  fixture.visualizer.renderOperations(canvas.cr());
  // The result is true although nothing is queued: a view type without notes is not a failure.
  EXPECT_TRUE(drawBalloonNotes(fixture.visualizer, fixture.context, fixture.regions, 2));
  EXPECT_TRUE(queuedNotes().empty()) << "a view type other than the bar chart or the network";
}

TEST_F(BalloonNoteTest, InTheBarChartANoteStaysInThePartShown) {
  BalloonNote atTop("a", "b", BalloonNote::Above);
  BalloonNote lower("a", "b", BalloonNote::Above);
  for (BalloonNote* note : {&atTop, &lower}) note->setShown(true);
  atTop.setOrigin({200, 0});
  lower.setOrigin({200, 900});
  fixture.view.notes = {&atTop, &lower};
  // The part shown now starts at y 600. An anchor above it is moved down to 600, where no box fits
  // above. The one at 900 has 300 units over it, enough for a note under 100 high and its pointer.
  fixture.context.visibleY = 600;
  ASSERT_TRUE(drawBalloonNotes(fixture.visualizer, fixture.context, fixture.regions, schedule::Layout::BarChart));
  ASSERT_EQ(queuedNotes().size(), 2u);
  const RO_BalloonNote& scrolled = queuedNotes()[0];
  EXPECT_EQ(scrolled.getAnchorY(), 600) << "scrolled down, the note points at the top of the part shown";
  EXPECT_EQ(scrolled.getPlacement(), 4) << "no room above the part shown: below, centred";
  EXPECT_GE(scrolled.getTop(), 600);
  const RO_BalloonNote& inside = queuedNotes()[1];
  EXPECT_EQ(inside.getAnchorY(), 900) << "a note inside the part shown keeps its anchor";
  EXPECT_EQ(inside.getPlacement(), 0);
  EXPECT_GT(inside.getTop(), 600);
}

TEST_F(BalloonNoteTest, NetworkNotesStandOnTheirLineOrBelowTheUnassignedBand) {
  schedule::Layout* layout = fixture.view.layout();
  layout->setNetworkLineHeight(20);
  layout->setNetworkLine(fixture.a100->getUuid(), 1);
  layout->setNetworkLine(fixture.a110->getUuid(), 4);
  layout->setNetworkLine(fixture.a120->getUuid(), 2);
  schedule::NetworkOrganization network;
  // The measuring function returns zero sizes, so the outcome does not depend on fonts.
  network.organize(fixture.view.project,
                   [](const std::string&, const schedule::font_t&) { return schedule::size_g<double>{}; });
  ASSERT_EQ(network.getMaxLine(), 4.0);
  fixture.view.organization = &network;

  BalloonNote onLine("a", "b", BalloonNote::Below);
  BalloonNote unassigned("a", "b", BalloonNote::Below);
  for (BalloonNote* note : {&onLine, &unassigned}) note->setShown(true);
  onLine.setOrigin({200, 3});
  unassigned.setOrigin({200, -1});
  fixture.view.notes = {&onLine, &unassigned};
  ASSERT_TRUE(drawBalloonNotes(fixture.visualizer, fixture.context, fixture.regions, schedule::Layout::Network));
  ASSERT_EQ(queuedNotes().size(), 2u);
  EXPECT_EQ(queuedNotes()[0].getAnchorY(), 60);
  EXPECT_EQ(queuedNotes()[1].getAnchorY(), 140);
}

TEST_F(BalloonNoteTest, BrokenTextInATitleOrMessageLeavesTheChartDrawable) {
  // Both texts hold bytes that are not valid UTF-8, which cairo's text calls answer with an error
  // that stays on the context. Keep the space after the last escape: a hex escape takes in the hex
  // digits that follow it and would swallow the e of "end".
  BalloonNote note("Imported \xC3\x28 name", std::string(6000, 'w') + " \xFF\xFE end", BalloonNote::Below);
  const RO_BalloonNote& balloon = place(note, 400, 100);
  EXPECT_LE(balloon.getMessage().lines.size(), 3u) << "the message is capped before wrapping";
  fixture.visualizer.queue<RO_Line>(canvas.cr(), 0.0, 590.0, 800.0, 590.0, 0,
                                    schedule::LineStyle(schedule::rgb_t(0, 0, 0, 1), 4.0, schedule::LineStyle::Solid));
  EXPECT_EQ(fixture.visualizer.renderOperations(canvas.cr()), 2);
  EXPECT_EQ(cairo_status(canvas.cr()), CAIRO_STATUS_SUCCESS);
  EXPECT_LT(canvas.grey(10, 590), 0.5) << "what is drawn after the note still draws";
}

TEST_F(BalloonNoteTest, DrawsItsBoxWithTheWedgeReachingTheAnchor) {
  BalloonNote note("Title", "Message", BalloonNote::Below | BalloonNote::Ok);
  const RO_BalloonNote& balloon = place(note, 400, 100);
  // Copied before rendering, which empties the queue that holds the balloon.
  const int left = balloon.getLeft();
  const int top = balloon.getTop();
  fixture.visualizer.renderOperations(canvas.cr());
  ASSERT_EQ(cairo_status(canvas.cr()), CAIRO_STATUS_SUCCESS);
  // The outline on the box's edge, black; the wedge's tip at the anchor.
  EXPECT_LT(canvas.grey(static_cast<unsigned>(left + 200), static_cast<unsigned>(top)), 0.5);
  // The box starts 25 below the anchor at y 100, so only the tip of the wedge can darken row 101.
  EXPECT_LT(canvas.grey(400, 101), 0.5);
  EXPECT_GT(canvas.grey(400, 90), 0.9) << "nothing above the anchor";
}

}  // namespace
}  // namespace visualization
