/*
 * Draws activities of a small network and checks what lands in the visualizer's queues and in the
 * list of mouse regions. The fixture sets lines and options in the layout, organizes the network
 * from them and lets the view point at it; drawing then reads the organized boxes, while colours,
 * fonts and visibility come from the layout. Changes to lines or line height therefore need
 * another organize before they count, whereas a box can be altered directly afterwards. Queued
 * operations are told apart by type and layer, and lower layers lie in front.
 */
#include "networkactivity.h"

#include "barchartfixture.h"
#include "mouseregionsactivity.h"
#include "organization/networkorganization.h"
#include "organizedpasses.h"
#include "testcanvas.h"
#include "textmeasuring.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace visualization::testing {
namespace {

using schedule::Activity;
using schedule::NetworkLink;
using schedule::OrganizedItem;
using schedule::OrganizedNetworkActivity;

// The bar chart fixture's A100 (01-01 to 01-04), A110 (01-04 to 01-06) and
// A120 (01-08 to 01-11), and A130 (01-02 to 01-05), organized as a network
// with lines 30 high: A100 and A120 on line 1, A110 on line 2, A130 on line -1
// (the highest line is 2, so it is centred at 30 × (0 + 2 + 2) = 120). Nodes
// visible; painted over (0, 0, 400, 200).
struct NetworkActivityFixture {
  // Declared first, so it is destroyed last and outlives the context that borrows its cairo
  // handle.
  Canvas canvas{400, 200};
  BarChartFixture bars;
  // The view keeps a pointer to this member, so the fixture has to stay where it was built while
  // it is in use.
  schedule::NetworkOrganization network;
  Activity* a130 = nullptr;

  NetworkActivityFixture() {
    schedule::Layout* layout = bars.view.layout();
    layout->setNetworkLineHeight(30);
    layout->setNetworkNodesVisible(true);
    a130 = bars.addRow("A130", VisualizerTestView::at(2024, 1, 2), VisualizerTestView::at(2024, 1, 5));
    layout->setNetworkLine(bars.a100->getUuid(), 1);
    layout->setNetworkLine(bars.a110->getUuid(), 2);
    layout->setNetworkLine(bars.a120->getUuid(), 1);
    // What a negative line read from a file gives: setNetworkLine drops
    // negative lines, shifting the lines down past the top keeps one.
    layout->setNetworkLine(a130->getUuid(), 1999);
    layout->insertNetworkLines(1000, -2000, true);
    // Runs after all lines are set, because the boxes take their lines from the layout at this
    // point.
    organize();
    bars.view.organization = &network;
    bars.context.visibleHeight = bars.context.paintedHeight = 200.0;
    bars.context.cairo = canvas.cr();
  }

  void organize() {
    // Text measures as a default size here, so installed fonts have no say in how the network is
    // organized.
    network.organize(bars.view.project,
                     [](const std::string&, const schedule::font_t&) { return schedule::size_g<double>{}; });
  }
  schedule::Layout& layout() { return *bars.view.layout(); }
  // Hands out the network's own box, not a copy, so a test can change its line, links or shown
  // flag and the next draw sees it. The cast relies on the kind checked just before.
  OrganizedNetworkActivity& boxOf(const Activity* activity) {
    OrganizedItem* item = network.findItem(activity);
    EXPECT_TRUE(item && item->kind() == OrganizedItem::NetworkActivity);
    return *static_cast<OrganizedNetworkActivity*>(item);
  }
  // The result speaks for the box alone: it is false when the box is skipped, even if one of its
  // relationships was drawn.
  bool draw(const Activity* activity, bool highlight = true) {
    return drawNetworkActivity(bars.visualizer, bars.context, &bars.regions, boxOf(activity), layout(), highlight);
  }
  template <class Operation>
  const std::vector<Operation>& queued() const {
    return bars.queued<Operation>();
  }
  // The reference cast throws if the single region is of another kind, so a wrong region fails the
  // test instead of being read as an activity.
  const MR_NetworkActivity& onlyRegion() const {
    EXPECT_EQ(bars.regions.size(), 1u);
    return dynamic_cast<const MR_NetworkActivity&>(*bars.regions.getRegions().front());
  }
  // Finds the first rectangle on a layer, or null. The layer shows the bar's state: 155 for a
  // plain bar, 154 for a selected one, 152 for a loose copy.
  const RO_Rectangle* rectangleAt(int layer) const {
    for (const RO_Rectangle& r : queued<RO_Rectangle>())
      if (r.getLayer() == layer) return &r;
    return nullptr;
  }
  // A bar wide enough to carry its description: A100 to 01-11.
  void widenA100() {
    // Ten days at 6 units a day make the bar 60 wide, from 42 to 102.
    bars.a100->setCurrentFinish(VisualizerTestView::at(2024, 1, 11));
    bars.a100->setDescription("Survey");
  }
};

void expectBox(const RO_Rectangle& r, double x, double y, double width, double height) {
  EXPECT_DOUBLE_EQ(r.getX(), x);
  EXPECT_DOUBLE_EQ(r.getY(), y);
  EXPECT_DOUBLE_EQ(r.getWidth(), width);
  EXPECT_DOUBLE_EQ(r.getHeight(), height);
}

// Throws when the part is not a rectangle, which ends the test with a failure.
const MR_Rectangle& partOf(const MR_NetworkActivity& region, std::int32_t part) {
  return dynamic_cast<const MR_Rectangle&>(*region.getParts().at(part));
}

TEST(NetworkActivity, BoxOnItsLineWithNodesBarAndRegion) {
  NetworkActivityFixture f;
  ASSERT_TRUE(f.draw(f.bars.a100));

  const RO_Rectangle* bar = f.rectangleAt(155);
  ASSERT_NE(bar, nullptr);
  expectBox(*bar, 42, 27, 18, 6);
  EXPECT_DOUBLE_EQ(bar->getOutline().width, 1.0);
  ASSERT_EQ(f.queued<RO_RoundedRectangle>().size(), 2u);
  const RO_RoundedRectangle& start = f.queued<RO_RoundedRectangle>()[0];
  const RO_RoundedRectangle& finish = f.queued<RO_RoundedRectangle>()[1];
  // The node spans 18.5 to 41, reaching well beyond the bar on both sides of the line's centre.
  EXPECT_DOUBLE_EQ(start.getY(), 18.5);
  EXPECT_DOUBLE_EQ(start.getHeight(), 22.5);
  EXPECT_EQ(start.getLayer(), 122);
  EXPECT_DOUBLE_EQ(finish.getY(), 18.5);
  EXPECT_DOUBLE_EQ(finish.getHeight(), 22.5);
  EXPECT_EQ(finish.getLayer(), 124);
  // Nodes centred on the start and the finish, as wide as the node font's
  // line plus 5.
  const double w = measureTextSize(f.bars.context.cairo, f.layout().getNetworkNodeFont(), "Mg").height + 5.0;
  EXPECT_DOUBLE_EQ(start.getWidth(), w);
  EXPECT_DOUBLE_EQ(start.getX(), 42 - w / 2);
  EXPECT_DOUBLE_EQ(finish.getX(), 60 - w / 2);
  // The ID in both nodes, turned to read upwards.
  ASSERT_EQ(f.queued<RO_RotatedText>().size(), 2u);
  EXPECT_EQ(f.queued<RO_RotatedText>()[0].getText(), "A100");
  EXPECT_DOUBLE_EQ(f.queued<RO_RotatedText>()[0].getAngle(), 270.0);
  // The duration in days, 01-01 to 01-04.
  EXPECT_EQ(f.queued<RO_ClippedText>().at(0).getText(), "(3)");

  const MR_NetworkActivity& region = f.onlyRegion();
  EXPECT_EQ(region.getActivity(), f.bars.a100);
  EXPECT_DOUBLE_EQ(region.getLayer(), 150.0);
  EXPECT_DOUBLE_EQ(region.getAnchor().y, 30.0);
  const MR_Rectangle& body = partOf(region, MR_NetworkActivity::Box);
  // The clickable body extends the bar by 2 above and below: 27 - 2 = 25 and 33 + 2 = 35.
  EXPECT_DOUBLE_EQ(body.getY(), 25.0);
  EXPECT_DOUBLE_EQ(body.getHeight(), 10.0);
  // Tie handles: a task's start handle at its finish node's layer and the reverse.
  EXPECT_DOUBLE_EQ(partOf(region, MR_NetworkActivity::StartTie).getLayer(), 124.0);
  EXPECT_DOUBLE_EQ(partOf(region, MR_NetworkActivity::FinishTie).getLayer(), 122.0);
  const MR_Rectangle& description = partOf(region, MR_NetworkActivity::DescriptionField);
  // The description field begins half a line height above the centre, and the duration field at
  // the bar's lower edge, 27 + 6 = 33.
  EXPECT_DOUBLE_EQ(description.getY(), 30.0 - 15.0);
  EXPECT_DOUBLE_EQ(description.getLayer(), 280.0);
  EXPECT_DOUBLE_EQ(partOf(region, MR_NetworkActivity::DurationField).getY(), 33.0);
}

TEST(NetworkActivity, SelectionWidensTheBarWhileOnlyTheHighlightMakesItBold) {
  for (const bool highlight : {true, false}) {
    SCOPED_TRACE(highlight ? "screen" : "printout");
    NetworkActivityFixture f;
    f.bars.view.selection.insert(f.bars.a100);
    ASSERT_TRUE(f.draw(f.bars.a100, highlight));
    const RO_Rectangle* bar = f.rectangleAt(154);
    ASSERT_NE(bar, nullptr);
    // Selecting adds 1 on each side, 6 to 8 high, and moves the bar one layer forward. This holds
    // for the printout too; outline width and bold text depend on the highlight.
    expectBox(*bar, 42, 26, 18, 8);
    EXPECT_DOUBLE_EQ(bar->getOutline().width, highlight ? 2.0 : 1.0);
    EXPECT_DOUBLE_EQ(f.queued<RO_RoundedRectangle>().at(0).getOutline().width, highlight ? 2.0 : 1.0);
    schedule::font_t bold = f.layout().getNetworkDescriptionFont();
    bold.weight = schedule::font_t::Bold;
    // Comparing faces works because getCairoFontFace gives the same face for the same font.
    const bool isBold = f.queued<RO_ClippedText>().at(0).getFontFace() == getCairoFontFace(bold);
    EXPECT_EQ(isBold, highlight);
  }
}

TEST(NetworkActivity, ActivityWithoutALineStandsBelowEveryLine) {
  NetworkActivityFixture f;
  ASSERT_TRUE(f.draw(f.a130));
  // Line -1 marks an activity without a line and is still drawn, unlike the 0 and -2 of the next
  // test. Its start node lies on layer 123, where an activity on a line has 122.
  const RO_Rectangle* bar = f.rectangleAt(155);
  ASSERT_NE(bar, nullptr);
  EXPECT_DOUBLE_EQ(bar->getY() + bar->getHeight() / 2, 120.0);
  EXPECT_EQ(f.queued<RO_RoundedRectangle>().at(0).getLayer(), 123);
  EXPECT_EQ(f.queued<RO_RoundedRectangle>().at(1).getLayer(), 124);
}

TEST(NetworkActivity, BoxOnNoValidLineQueuesNothingButItsRelationshipsAreStillWalked) {
  for (const int line : {0, -2}) {
    SCOPED_TRACE(line);
    NetworkActivityFixture f;
    OrganizedNetworkActivity& box = f.boxOf(f.bars.a100);
    // Set on the organized box directly, so the bad line reaches the drawing without passing
    // through the layout's own checks.
    box.line = line;
    // The third value is the successor's line; the fourth marks a driving relationship and the
    // fifth retained logic.
    box.links.push_back(NetworkLink{f.bars.a110, {0, schedule::BaseUnit::Days}, 2, true, false, false, 2});
    EXPECT_FALSE(f.draw(f.bars.a100));
    EXPECT_TRUE(f.queued<RO_Rectangle>().empty());
    EXPECT_TRUE(f.queued<RO_RoundedRectangle>().empty());
    // The one region left is the relationship's.
    ASSERT_EQ(f.bars.regions.size(), 1u);
    EXPECT_NE(dynamic_cast<const MR_Relationship*>(f.bars.regions.getRegions().front().get()), nullptr);
  }
}

// The walk over a box's entries: which ones reach the relationship drawing.
TEST(NetworkActivity, RelationshipEntriesSkipTheHiddenAndTheUnorganizedOnesAlone) {
  NetworkActivityFixture f;
  f.layout().setShowRelationships(true);
  f.layout().setShowNonDrivingRelationships(true);
  f.layout().setShowRetainedLogicRelationships(true);
  // Added after the network was organized, so the schedule knows this activity but the network has
  // no box for it.
  Activity* stranger = f.bars.view.schedule()->addActivity(Activity("A900", schedule::BaseUnit::Days));
  const schedule::BaseSpan none(0, schedule::BaseUnit::Days);
  OrganizedNetworkActivity& box = f.boxOf(f.bars.a100);
  box.links = {
      NetworkLink{stranger, none, 3, false, false, false, 2},     // no box: skipped
      NetworkLink{f.bars.a110, none, 2, false, false, false, 2},  // drawn
      NetworkLink{f.bars.a120, none, 1, false, true, false, 2},   // non-driving retained logic: never
      NetworkLink{f.bars.a120, none, 1, true, true, false, 0},    // driving retained logic: drawn
      NetworkLink{f.a130, none, -1, false, false, false, 2},      // to the unassigned box: drawn
  };
  const auto visited = [&] {
    std::vector<std::string> ids;
    // Collects successors in the order of the box's links, so the comparisons below check the
    // order as well as the choice.
    forEachShownNetworkLink(
        f.bars.visualizer, f.bars.context, box, f.layout(),
        [&](const schedule::NetworkOrganization&, const NetworkLink& link) { ids.push_back(link.successor->getId()); });
    return ids;
  };
  // Two entries lead to A120 but it appears once: the driving one passes, the non-driving
  // retained-logic one does not.
  EXPECT_EQ(visited(), (std::vector<std::string>{"A110", "A120", "A130"}));

  f.layout().setShowRetainedLogicRelationships(false);
  // Without retained logic the driving entry to A120 goes as well; being driving does not rescue
  // it.
  EXPECT_EQ(visited(), (std::vector<std::string>{"A110", "A130"}));
  f.layout().setShowNonDrivingRelationships(false);
  // The entries to A110 and A130 are non-driving, so this switch removes what was left.
  EXPECT_TRUE(visited().empty());

  // Both ends above the painted area: nothing; the unassigned box below it
  // still reaches in.
  f.layout().setShowNonDrivingRelationships(true);
  // A100 and A120 are centred at 30 and A110 at 60, all above 100, while A130 at 120 is below it.
  // The entry to A130 thus crosses the painted area.
  f.bars.context.paintedY = 100.0;
  EXPECT_EQ(visited(), (std::vector<std::string>{"A130"}));
  // The general switch overrides the finer ones, which would still let A130 through.
  f.layout().setShowRelationships(false);
  EXPECT_TRUE(visited().empty());
}

// Through the drawing: the entry to an activity without a box draws nothing
// and the entries after it are still drawn and clickable; a non-driving
// retained-logic entry never is.
TEST(NetworkActivity, MissingSuccessorRowSkipsOnlyItsOwnEntry) {
  NetworkActivityFixture f;
  f.layout().setShowRelationships(true);
  f.layout().setShowNonDrivingRelationships(true);
  f.layout().setShowRetainedLogicRelationships(true);
  Activity* stranger = f.bars.view.schedule()->addActivity(Activity("A900", schedule::BaseUnit::Days));
  const schedule::BaseSpan none(0, schedule::BaseUnit::Days);
  f.boxOf(f.bars.a110).links = {
      NetworkLink{stranger, none, 3, false, false, false, 2},
      NetworkLink{f.bars.a120, none, 1, false, true, false, 2},
      NetworkLink{f.bars.a120, none, 1, false, false, false, 2},
  };
  EXPECT_TRUE(f.draw(f.bars.a110));
  std::vector<std::string> successors;
  // The list also holds A110's own region, so the cast picks out the relationships.
  for (const auto& region : f.bars.regions.getRegions())
    if (const auto* line = dynamic_cast<const MR_Relationship*>(region.get()))
      successors.push_back(line->getSuccessor()->getId());
  // One A120, not two: the retained-logic entry leaves no region, and the ordinary one after it
  // does.
  EXPECT_EQ(successors, std::vector<std::string>{"A120"});
}

TEST(NetworkActivity, EdgeCases) {
  struct Case {
    const char* name;
    std::function<void(NetworkActivityFixture&)> setUp;
    std::function<void(NetworkActivityFixture&)> check;
  };
  const auto countAt = [](const auto& pool, int layer) {
    int n = 0;
    for (const auto& op : pool) n += op.getLayer() == layer ? 1 : 0;
    return n;
  };
  const std::vector<Case> cases = {
      {"a line height of 15 draws nodes, IDs and bar but no texts beside the bar",
       [](NetworkActivityFixture& f) {
         // Half the usual line height. The bar is widened as well, so the missing texts are due to
         // the height and not to a narrow bar.
         f.layout().setNetworkLineHeight(15);
         f.widenA100();
       },
       [](NetworkActivityFixture& f) {
         EXPECT_EQ(f.queued<RO_RoundedRectangle>().size(), 2u);
         EXPECT_EQ(f.queued<RO_RotatedText>().size(), 2u);
         EXPECT_NE(f.rectangleAt(155), nullptr);
         EXPECT_TRUE(f.queued<RO_RegionsText>().empty());
         EXPECT_TRUE(f.queued<RO_ClippedText>().empty());
       }},
      {"hidden nodes: 2 wide, not drawn, no IDs, but the node dates",
       [](NetworkActivityFixture& f) {
         f.layout().setNetworkNodesVisible(false);
         schedule::NodeDateOptions dates;
         dates.shown = true;
         dates.position = schedule::NodeDateOptions::Right;
         f.layout().setStartNodeDate("A100", dates);
       },
       [](NetworkActivityFixture& f) {
         EXPECT_TRUE(f.queued<RO_RoundedRectangle>().empty());
         EXPECT_TRUE(f.queued<RO_RotatedText>().empty());
         ASSERT_EQ(f.queued<RO_Text>().size(), 1u);
         EXPECT_EQ(f.queued<RO_Text>()[0].getLayer(), 121);
         // A node 2 wide centred on 42 starts at 41 and ends at 43; the date follows 4 further on,
         // at 47.
         EXPECT_DOUBLE_EQ(f.queued<RO_Text>()[0].getX(), 41 + 2 + 4);  // right of the node
         const MR_Rectangle& startTie = partOf(f.onlyRegion(), MR_NetworkActivity::StartTie);
         EXPECT_DOUBLE_EQ(startTie.getX(), 41.0);
         // The tie handle starts with the node but is 8 wide, so it can still be grabbed when the
         // node is 2 wide and not drawn.
         EXPECT_DOUBLE_EQ(startTie.getWidth(), 8.0);
       }},
      {"a started critical Finish Milestone: the completed colour on its triangle, no start node",
       [](NetworkActivityFixture& f) {
         f.layout().setCriticalTasks(true);
         f.bars.a100->setType(Activity::FinishMilestone);
         f.bars.a100->setTotalFloat(schedule::BaseSpan(0, schedule::BaseUnit::Days));
         f.bars.a100->setActualStart(f.bars.a100->getCurrentStart());
         // Confirms that zero float really makes the activity critical; otherwise the colour check
         // would pass without testing which colour takes precedence.
         ASSERT_TRUE(f.layout().isCritical(f.bars.a100));
       },
       [&](NetworkActivityFixture& f) {
         ASSERT_EQ(f.queued<RO_Triangle>().size(), 1u);
         EXPECT_EQ(f.queued<RO_Triangle>()[0].getLayer(), 125);
         EXPECT_EQ(f.queued<RO_Triangle>()[0].getFill().color, f.layout().getNetworkCompletedDurationColor());
         // The one remaining node is the finish node, recognizable by its layer 124.
         ASSERT_EQ(f.queued<RO_RoundedRectangle>().size(), 1u);
         EXPECT_EQ(f.queued<RO_RoundedRectangle>()[0].getLayer(), 124);
         EXPECT_EQ(countAt(f.queued<RO_Rectangle>(), 155), 0);
         EXPECT_TRUE(f.queued<RO_ClippedText>().empty());
       }},
      {"a Hammock under critical_tasks keeps the non-critical colour and stands as a tall box",
       [](NetworkActivityFixture& f) {
         f.layout().setCriticalTasks(true);
         f.bars.a100->setType(Activity::Hammock);
         f.bars.a100->setTotalFloat(schedule::BaseSpan(0, schedule::BaseUnit::Days));
       },
       [&](NetworkActivityFixture& f) {
         const RO_Rectangle* body = f.rectangleAt(155);
         ASSERT_NE(body, nullptr);
         // Zero float would make a task critical here, but the type decides first.
         EXPECT_EQ(body->getFill().color, f.layout().getNetworkNoncriticalDurationColor());
         const RO_RoundedRectangle& start = f.queued<RO_RoundedRectangle>().at(0);
         // The body is inset by a third of the node's width at top and bottom, so its height loses
         // twice that: 22.5 - 2r.
         const double r = start.getWidth() / 3.0;
         EXPECT_DOUBLE_EQ(body->getY(), 18.5 + r);
         EXPECT_DOUBLE_EQ(body->getHeight(), 22.5 - 2 * r);
         EXPECT_EQ(countAt(f.queued<RO_Rectangle>(), 154), 1);  // the completed part, always
       }},
      {"a zero-width bar: body region 5 wide in front of the nodes",
       [](NetworkActivityFixture& f) { f.bars.a100->setCurrentFinish(f.bars.a100->getCurrentStart()); },
       [](NetworkActivityFixture& f) {
         // The bar is still queued with no width, so it has a place in the drawing although its
         // start and finish coincide.
         EXPECT_DOUBLE_EQ(f.rectangleAt(155)->getWidth(), 0.0);
         const MR_Rectangle& body = partOf(f.onlyRegion(), MR_NetworkActivity::Box);
         EXPECT_DOUBLE_EQ(body.getWidth(), 5.0);
         // An ordinary body is at 150, behind the tie handles at 122 and 124. With both nodes
         // centred on the same x they would cover it, so it moves ahead of them.
         EXPECT_DOUBLE_EQ(body.getLayer(), 117.0);
       }},
      {"the in-place box on the description hides the description alone",
       [](NetworkActivityFixture& f) {
         // The bar must be wide enough for the description, or its absence would prove nothing
         // about the in-place box.
         f.widenA100();
         f.bars.view.inPlaceActivity = f.bars.a100;
         f.bars.view.inPlaceField = InPlaceTextField::Description;
       },
       [](NetworkActivityFixture& f) {
         EXPECT_TRUE(f.queued<RO_RegionsText>().empty());
         ASSERT_EQ(f.queued<RO_ClippedText>().size(), 1u);
         // Still 3 although the bar now spans ten days: the text follows the activity's duration,
         // which moving the finish leaves alone.
         EXPECT_EQ(f.queued<RO_ClippedText>()[0].getText(), "(3)");
       }},
      {"the in-place box on the duration hides the duration alone",
       [](NetworkActivityFixture& f) {
         f.widenA100();
         f.bars.view.inPlaceActivity = f.bars.a100;
         f.bars.view.inPlaceField = InPlaceTextField::Duration;
       },
       [](NetworkActivityFixture& f) {
         ASSERT_EQ(f.queued<RO_RegionsText>().size(), 1u);
         EXPECT_EQ(f.queued<RO_RegionsText>()[0].getText(), "Survey");
         EXPECT_EQ(f.queued<RO_RegionsText>()[0].getLayer(), 130);
         EXPECT_TRUE(f.queued<RO_ClippedText>().empty());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NetworkActivityFixture f;
    c.setUp(f);
    // Organizes again after the case's setup, so a changed line height or date reaches the boxes
    // before they are drawn.
    f.organize();
    EXPECT_TRUE(f.draw(f.bars.a100));
    c.check(f);
  }
}

// A drag floats A110's box: the box stays translucent at its place, its loose
// copy snaps to the nearest line centre (or to line 1 above it).
TEST(NetworkActivity, LooseCopySnapsToALineAndTheFloatingBoxFades) {
  struct Case {
    double y;
    double centre;
  };
  for (const Case& c : {Case{45.0, 60.0}, Case{80.0, 90.0}, Case{-20.0, 30.0}}) {
    SCOPED_TRACE(c.y);
    NetworkActivityFixture f;
    f.network.floatActivities({f.bars.a110}, 30.0);
    const std::vector<schedule::OrganizedLooseNetworkActivity*> loose = f.network.getLooseActivities({f.bars.a110});
    ASSERT_EQ(loose.size(), 1u);
    // Stands in for the mouse movement: the loose copy is placed by y and anchorDate, not by the
    // activity's own line and start.
    loose[0]->y = c.y;
    loose[0]->anchorDate = VisualizerTestView::at(2024, 1, 2);
    ASSERT_TRUE(drawNetworkActivity(f.bars.visualizer, f.bars.context, &f.bars.regions, *loose[0], f.layout(), true));
    const RO_Rectangle* bar = f.rectangleAt(152);
    ASSERT_NE(bar, nullptr);
    // 01-02 lies at x 48, and A110's two days make 12. The y comes from the snapped centre, not
    // from the raw y.
    expectBox(*bar, 48, c.centre - 3, 12, 6);
    EXPECT_DOUBLE_EQ(bar->getOutline().width, 2.0);
    // Both nodes are two layers ahead of those of an ordinary box, so the dragged copy covers what
    // it passes over.
    EXPECT_EQ(f.queued<RO_RoundedRectangle>().at(0).getLayer(), 120);
    EXPECT_EQ(f.queued<RO_RoundedRectangle>().at(1).getLayer(), 122);

    ASSERT_TRUE(f.draw(f.bars.a110));
    // The loose copy is already queued, but on layer 152, so layer 155 identifies the box left
    // behind.
    const RO_Rectangle* ghost = f.rectangleAt(155);
    ASSERT_NE(ghost, nullptr);
    EXPECT_DOUBLE_EQ(ghost->getY(), 57.0);
    EXPECT_DOUBLE_EQ(ghost->getFill().color.alpha, 0.247);
    EXPECT_DOUBLE_EQ(ghost->getOutline().width, 2.0);
  }
}

TEST(NetworkActivity, RowsOutsideThePaintedAreaOrHiddenQueueNothing) {
  NetworkActivityFixture f;
  f.bars.context.paintedY = 100.0;  // line 1 (centre 30) lies wholly above
  EXPECT_FALSE(f.draw(f.bars.a100));
  // During a box selection reaching up to it, it is drawn.
  EXPECT_TRUE(drawNetworkActivity(f.bars.visualizer, f.bars.context, &f.bars.regions, f.boxOf(f.bars.a100), f.layout(),
                                  true, RubberBand{40, 20, 30, 100}));
  f.bars.context.paintedY = 0.0;
  f.boxOf(f.bars.a110).shown = false;
  EXPECT_FALSE(f.draw(f.bars.a110));
  // The single region is from the draw during the box selection; the two draws that returned false
  // added none.
  EXPECT_EQ(f.bars.regions.size(), 1u);
}

TEST(NetworkActivity, NetworkViewDrawsEveryBoxOnceAndThePreview) {
  NetworkActivityFixture f;
  EXPECT_TRUE(drawOrganizedItems(f.bars.visualizer, f.bars.context, f.bars.regions, 1, true));
  // Four activities give one region and two nodes each.
  EXPECT_EQ(f.bars.regions.size(), 4u);
  EXPECT_EQ(f.queued<RO_RoundedRectangle>().size(), 8u);

  GestureRecord& gesture = f.bars.view.gesture;
  gesture.type = GestureRecord::DrawNetworkActivity;
  gesture.drawingStroke = true;
  gesture.strokeStart = VisualizerTestView::at(2024, 1, 2);
  gesture.strokeFinish = VisualizerTestView::at(2024, 1, 6);
  gesture.strokeLine = 2;
  ASSERT_TRUE(drawNetworkActivityPreview(f.bars.visualizer, f.bars.context));
  const RO_Rectangle& bar = f.queued<RO_Rectangle>().back();
  expectBox(bar, 48, 57, 24, 6);
  EXPECT_DOUBLE_EQ(bar.getFill().color.alpha, 0.247);
  EXPECT_EQ(f.queued<RO_ClippedText>().back().getText(), "(4)");
  // The preview adds no region, so the mouse cannot hit it.
  EXPECT_EQ(f.bars.regions.size(), 4u);
  gesture.drawingStroke = false;
  // The gesture type alone is not enough: without a stroke in progress there is no preview.
  EXPECT_FALSE(drawNetworkActivityPreview(f.bars.visualizer, f.bars.context));
}

}  // namespace
}  // namespace visualization::testing
