/*
 * Tests the drawing of a single link between two activities of the network view: its bent route,
 * colours, arrowhead, lag label and the mouse region that records it. A test puts activities on
 * numbered lines, builds a link by hand and passes both to drawNetworkRelationship, then reads
 * back the operations waiting in the fixture's visualizer and the regions it handed over. The
 * lines must be set before the draw, because the organized network supplies the predecessor's row,
 * while the successor's line comes with the link. Operations pile up over the draws of one test
 * until they are rendered, so the order of draws and checks matters.
 */
#include "networkrelationship.h"

#include "barchartfixture.h"
#include "layout/layout.h"
#include "mouseregionsactivity.h"
#include "mouseregionshapes.h"
#include "organization/networkorganization.h"
#include "shapeoperations.h"
#include "testcanvas.h"
#include "textmeasuring.h"
#include "textoperations.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace visualization {
namespace {

using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::LineStyle;
using schedule::NetworkLink;
using schedule::rgb_t;
using testing::BarChartFixture;

// Organizing needs a way to measure text; a size of zero for every string keeps the network
// independent of the fonts installed on the machine.
schedule::size_g<double> measureNothing(const std::string&, const schedule::font_t&) { return {0.0, 0.0}; }

// A plain pair of coordinates compared exactly, without tolerance. That works because the expected
// routes and arrowheads lie on whole or half numbers, which a double holds without rounding.
struct NetPoint {
  double x;
  double y;
  friend bool operator==(const NetPoint&, const NetPoint&) = default;
};
// GoogleTest finds this operator by argument lookup and prints a failed point as (78, 54) instead
// of as raw bytes.
std::ostream& operator<<(std::ostream& out, const NetPoint& p) { return out << '(' << p.x << ", " << p.y << ')'; }

constexpr double nodeWidth = 12.0;
// Three quarters of the line height of 30 that the test class sets.
constexpr double nodeHeight = 22.5;
// Half a node's width, 6, is how far the arrowhead's tip stands from the route's last point, both
// in x and in y.
constexpr double r = nodeWidth / 2.0;
const rgb_t grey(0.706, 0.706, 0.706, 1.0);
const rgb_t violet(0.659, 0.224, 1.0, 1.0);
// The test class writes this colour into the layout, so a link drawn in it shows that the layout
// was asked. Its green of 0.1 is less than the 0.314 taken off for outlines, which also exercises
// the stop at zero.
const rgb_t critical(0.9, 0.1, 0.2, 1.0);

// The bar chart fixture's activities in the network, lines 30 high: A100 on
// line 1, A110 on 2, A120 on 1 and A140 (01-20 to 01-22, x 156 to 168) on 1;
// A110 moves to line 3 where a case asks. No activity is critical, none
// drives; the visible area is (0, 0, 400, 200).
class NetworkRelationshipTest : public ::testing::Test {
 protected:
  NetworkRelationshipTest() {
    fixture.context.cairo = canvas.cr();
    // Visible and painted area are changed together throughout these tests, so a result does not
    // depend on which of the two a check reads.
    fixture.context.visibleHeight = fixture.context.paintedHeight = 200.0;
    // Dates are placed at 6 units a day: the two days from 20 January make the 12 units between x
    // 156 and 168.
    a140 = fixture.addRow("A140", VisualizerTestView::at(2024, 1, 20), VisualizerTestView::at(2024, 1, 22));
    schedule::Layout& layout = *fixture.view.layout();
    layout.setNetworkLineHeight(30);
    // Switched off here, so a case has to switch it on before a link can take the critical colour.
    layout.setCriticalRelationships(false);
    layout.setCriticalColor(critical);
    // Ten days of total float keep all four from being critical; the driving route cases lower it
    // to 0 for their two ends.
    for (schedule::Activity* activity : {fixture.a100, fixture.a110, fixture.a120, a140})
      activity->setTotalFloat(BaseSpan(10, BaseUnit::Days));
    setLine(fixture.a100, 1);
    setLine(fixture.a110, 2);
    setLine(fixture.a120, 1);
    setLine(a140, 1);
  }

  // Stores the line in the layout under the activity's id and organizes the whole network again,
  // because the rows are made from the layout at that moment. Changing the layout alone would
  // leave the draw with the old row.
  void setLine(schedule::Activity* activity, int line) {
    fixture.view.layout()->setNetworkLine(activity->getUuid(), line);
    network.organize(fixture.view.project, measureNothing);
    fixture.view.organization = &network;
  }
  // Looks the row up afresh for each draw, since organizing again may have replaced it. The
  // activity must be in the network: the result of findItem is dereferenced and cast without a
  // check.
  const schedule::OrganizedNetworkActivity& rowOf(const schedule::Activity* activity) {
    return static_cast<const schedule::OrganizedNetworkActivity&>(*network.findItem(activity));
  }
  // Passes the same node size on each call, so cases differ only in activities, link and regions.
  // A null region list is allowed and then no region is made. The result is false for a link that
  // is turned down, such as one without a successor or wholly outside the visible area, and true
  // for an accepted one even if nothing of it is queued.
  bool draw(const schedule::Activity* predecessor, const NetworkLink& link, MouseRegionList* regions) {
    return drawNetworkRelationship(fixture.visualizer, fixture.context, network, rowOf(predecessor),
                                   *fixture.view.layout(), regions, link, nodeWidth, nodeHeight);
  }
  // Rebuilds the route as a chain of points from the queued segments: the start of the first one,
  // then the end of each. Three segments give four points, and a segment without length stays in
  // as a repeated point, as in (57, 45), (57, 45). It reads everything queued so far, so it suits
  // a test with a single draw.
  std::vector<NetPoint> queuedRoute() {
    std::vector<NetPoint> points;
    for (const RO_Line& line : fixture.queued<RO_Line>()) {
      if (points.empty()) points.push_back({line.getFrom().x, line.getFrom().y});
      // For the first segment this holds by itself, its start having just been pushed; from the
      // second on it catches a gap or a reversed segment.
      EXPECT_EQ((NetPoint{line.getFrom().x, line.getFrom().y}), points.back()) << "the segments join up";
      points.push_back({line.getTo().x, line.getTo().y});
    }
    return points;
  }
  // Covers the three kinds of operation a link can produce as well as the mouse regions, so a link
  // that is turned down must leave no trace in either place.
  bool nothingQueued() {
    return fixture.queued<RO_Line>().empty() && fixture.queued<RO_Triangle>().empty() &&
           fixture.queued<RO_Text>().empty() && fixture.regions.size() == 0u;
  }

  // Declared before the fixture and so destroyed after it, which keeps the cairo context alive for
  // as long as the fixture's context refers to it.
  testing::Canvas canvas{400, 200};
  BarChartFixture fixture;
  // The fixture's view holds a pointer to this member, set by setLine.
  schedule::NetworkOrganization network;
  schedule::Activity* a140 = nullptr;
};

NetworkLink makeLink(schedule::Activity* successor, int successorLine, std::int32_t type, int lag = 0) {
  NetworkLink link;
  link.successor = successor;
  link.successorLine = successorLine;
  link.type = type;
  link.lag = BaseSpan(lag, BaseUnit::Days);
  return link;
}

// Both driving kinds set the driving, retained-logic and ignored flags and give the two activities
// a total float of 0. They differ only in the layout's switch for critical relationships, which
// turns the expected colour from violet to the critical one and the layer from 341 to 340.
enum class Ends { Ordinary, DrivingRetainedLogic, DrivingRetainedLogicCritical };

// The label's top-left for a measured size tw × th: (x + xw·tw, y + yh·th).
struct LabelPlace {
  // The factors say on which side of the point the label stands: 0 starts it there, -1 ends it
  // there and -0.5 centres it. So {72, -0.5, 13, -1} centres the label on x 72 with its bottom at
  // y 13.
  double x;
  double xw;
  double y;
  double yh;
};

// One row of the route table: what to draw and what must come out. Activities are named by id
// because the table is built before a fixture, and with it an activity, exists.
struct RouteCase {
  const char* name;
  const char* predecessor;
  const char* successor;
  // The predecessor is really moved to this line; the successor's line goes into the link alone.
  int predecessorLine;
  int successorLine;
  std::int32_t type;
  // In days. With 0 no label is expected.
  int lag;
  Ends ends;
  // From the predecessor's end to the successor's end T. Where there is room, corners are cut by
  // 15 each way: (72, 90) to (156, 30) leaves through (87, 75) and arrives from (141, 45). With
  // only 12 between the ends, as from (72, 60) to (84, 30), the cut shrinks to half the gap, 6,
  // which gives (78, 54) and (78, 36).
  std::vector<NetPoint> points;
  // The tip's offset from T, in units of r.
  double tipX;
  // Both offsets are 1 or -1, so the tip lies on a diagonal through T, on the side from which the
  // route arrives.
  double tipY;
  rgb_t colour;
  LineStyle::Style dash;
  // Shared by the route, the arrowhead and the label; the mouse region has a layer of its own.
  int layer;
  // Empty together with a lag, it leaves only the place of the label unchecked: its text, colour
  // and layer are still compared.
  std::optional<LabelPlace> label;
};

// GoogleTest calls this to show the parameter of a failed case, where it would otherwise dump the
// bytes of the struct.
void PrintTo(const RouteCase& c, std::ostream* out) { *out << c.name; }

class NetworkRelationshipRouteTest : public NetworkRelationshipTest, public ::testing::WithParamInterface<RouteCase> {
 protected:
  // A case must name one of these four ids. Another id gives null, which setLine would
  // dereference.
  schedule::Activity* named(const std::string& id) {
    for (schedule::Activity* activity : {fixture.a100, fixture.a110, fixture.a120, a140})
      if (activity->getId() == id) return activity;
    return nullptr;
  }
};

TEST_P(NetworkRelationshipRouteTest, RoutesStylesArrowheadLabelAndRegion) {
  const RouteCase& c = GetParam();
  schedule::Activity* predecessor = named(c.predecessor);
  schedule::Activity* successor = named(c.successor);
  // Has to come before the draw, which looks up the predecessor's row. In most cases the line is
  // already the right one; the far cases move A110 from 2 to 3.
  setLine(predecessor, c.predecessorLine);
  NetworkLink link = makeLink(successor, c.successorLine, c.type, c.lag);
  // The ignored flag is set along with retained logic, so the violet expected without the critical
  // switch also shows that retained logic outranks it.
  if (c.ends != Ends::Ordinary) {
    link.driving = true;
    link.retainedLogic = true;
    link.ignoredByRetainedLogic = true;
    predecessor->setTotalFloat(BaseSpan(0, BaseUnit::Days));
    successor->setTotalFloat(BaseSpan(0, BaseUnit::Days));
    fixture.view.layout()->setCriticalRelationships(c.ends == Ends::DrivingRetainedLogicCritical);
  }

  // The last paint's region of another line, deleted: this line's region is
  // made again from it, and must carry nothing of it.
  const std::int32_t otherType =
      c.type == MR_Relationship::StartToFinish ? MR_Relationship::StartToStart : MR_Relationship::StartToFinish;
  // Each property is the opposite of what the case expects: the ends are swapped, the type
  // differs, both flags are inverted and the layer is 340 instead of 180. Anything kept from this
  // region therefore fails a check further down.
  MR_Relationship& former = fixture.regions.addRelationship(successor, predecessor, otherType, c.ends == Ends::Ordinary,
                                                            c.ends == Ends::Ordinary, 340.0);
  // Six segments are one more than the longest route in the table has, so a leftover would show in
  // the count.
  for (int i = 0; i < 6; ++i) former.addSegment({-500.0 - i, -500.0}, {-500.0 - i, -400.0}, 2.0);
  // Clearing has to keep the object for its next use, as the comparison with the address of former
  // demands.
  fixture.regions.clear();

  ASSERT_TRUE(draw(predecessor, link, &fixture.regions));

  EXPECT_EQ(queuedRoute(), c.points);
  for (const RO_Line& line : fixture.queued<RO_Line>()) {
    EXPECT_EQ(line.getStyle(), LineStyle(c.colour, 2.0, c.dash));
    EXPECT_EQ(line.getLayer(), c.layer);
  }

  const NetPoint t = c.points.back();
  // The arrowhead's outline and the label share this colour: the line's with 0.314 taken off each
  // channel, stopping at 0. The critical colour (0.9, 0.1, 0.2) becomes (0.586, 0, 0), the grey
  // 0.392 throughout.
  const rgb_t outline(std::max(0.0, c.colour.red - 0.314), std::max(0.0, c.colour.green - 0.314),
                      std::max(0.0, c.colour.blue - 0.314), 1.0);
  ASSERT_EQ(fixture.queued<RO_Triangle>().size(), 1u);
  const RO_Triangle& arrow = fixture.queued<RO_Triangle>().front();
  // For T at (84, 30) with offsets -1 and 1 the tip is (78, 36), and the other corners are (70.5,
  // 38.5) and (75.5, 43.5). The head thus points at T along the diagonal and stops half a node's
  // width short of it.
  const NetPoint tip{t.x + c.tipX * r, t.y + c.tipY * r};
  EXPECT_EQ((NetPoint{arrow.corner(0).x, arrow.corner(0).y}), tip);
  EXPECT_EQ((NetPoint{arrow.corner(1).x, arrow.corner(1).y}), (NetPoint{tip.x + c.tipX * 7.5, tip.y + c.tipY * 2.5}));
  EXPECT_EQ((NetPoint{arrow.corner(2).x, arrow.corner(2).y}), (NetPoint{tip.x + c.tipX * 2.5, tip.y + c.tipY * 7.5}));
  EXPECT_EQ(arrow.getOutline(), LineStyle(outline, 1.0, LineStyle::Solid));
  EXPECT_EQ(arrow.getFill(), schedule::FillStyle(c.colour, schedule::FillStyle::Solid));
  EXPECT_EQ(arrow.getLayer(), c.layer);

  const auto& labels = fixture.queued<RO_Text>();
  if (c.lag == 0) {
    EXPECT_TRUE(labels.empty());
  } else {
    ASSERT_EQ(labels.size(), 1u);
    const std::string text = "Lag (" + std::to_string(c.lag) + ")";
    EXPECT_EQ(labels[0].getText(), text);
    EXPECT_EQ(labels[0].getColour(), outline);
    EXPECT_EQ(labels[0].getLayer(), c.layer);
    if (c.label) {
      schedule::font_t font;
      font.points = 7;
      // Measured with the canvas's own context at the label's font size, so the expected place
      // follows the fonts of the machine instead of fixed numbers.
      const TextSize size = measureTextSize(canvas.cr(), font, text);
      // Allows for rounding, because a measured width, unlike the route's points, need not be a
      // round number.
      EXPECT_DOUBLE_EQ(labels[0].getX(), c.label->x + c.label->xw * size.width);
      EXPECT_DOUBLE_EQ(labels[0].getY(), c.label->y + c.label->yh * size.height);
    }
  }

  ASSERT_EQ(fixture.regions.size(), 1u);
  // The list holds regions of different kinds behind a common type; for another kind the cast
  // gives null, which the assertion stops before it is used.
  const auto* region = dynamic_cast<const MR_Relationship*>(fixture.regions.getRegions()[0].get());
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(region, &former) << "made again, not allocated";
  EXPECT_EQ(region->getLayer(), 180);
  EXPECT_EQ(region->getPredecessor(), predecessor);
  EXPECT_EQ(region->getSuccessor(), successor);
  EXPECT_EQ(region->getRelationshipType(), c.type);
  EXPECT_EQ(region->getRetainsLogic(), c.ends != Ends::Ordinary);
  EXPECT_EQ(region->getIgnoredByRetainedLogic(), c.ends != Ends::Ordinary);
  // One hit line for each pair of neighbouring points, those without length included. The count is
  // asserted because the loop then indexes the segments by it.
  ASSERT_EQ(region->getSegments().size(), c.points.size() - 1);
  for (std::size_t i = 0; i + 1 < c.points.size(); ++i) {
    const MR_Line& hit = region->getSegments()[i];
    EXPECT_EQ(hit.getLayer(), 180);
    EXPECT_EQ((NetPoint{hit.getFirst().x, hit.getFirst().y}), c.points[i]);
    EXPECT_EQ((NetPoint{hit.getSecond().x, hit.getSecond().y}), c.points[i + 1]);
  }
}

// These short names keep the table readable. They take the mouse region's type constants, as its
// reported type is compared with them directly.
constexpr std::int32_t SS = MR_Relationship::StartToStart;
constexpr std::int32_t FS = MR_Relationship::FinishToStart;
constexpr std::int32_t FF = MR_Relationship::FinishToFinish;
constexpr std::int32_t SF = MR_Relationship::StartToFinish;
constexpr auto Dot = LineStyle::Dot;

// A100 42..60, A110 60..72, A120 84..102, A140 156..168; line n at 30n.
INSTANTIATE_TEST_SUITE_P(Cases, NetworkRelationshipRouteTest,
                         ::testing::Values(
                             // Higher line.
                             RouteCase{"HigherForwardClose",
                                       "A110",
                                       "A120",
                                       2,
                                       1,
                                       FS,
                                       0,
                                       Ends::Ordinary,
                                       {{72, 60}, {78, 54}, {78, 36}, {84, 30}},
                                       -1,
                                       1,
                                       grey,
                                       Dot,
                                       342,
                                       std::nullopt},
                             RouteCase{"HigherForwardCloseWithLag",
                                       "A110",
                                       "A120",
                                       2,
                                       1,
                                       FS,
                                       2,
                                       Ends::Ordinary,
                                       {{72, 60}, {78, 54}, {78, 36}, {84, 30}},
                                       -1,
                                       1,
                                       grey,
                                       Dot,
                                       342,
                                       LabelPlace{83, 0, 47, 0}},
                             RouteCase{"HigherBackCloseWithLag",
                                       "A110",
                                       "A100",
                                       2,
                                       1,
                                       FS,
                                       2,
                                       Ends::Ordinary,
                                       {{72, 60}, {57, 45}, {57, 45}, {42, 30}},
                                       1,
                                       1,
                                       grey,
                                       Dot,
                                       342,
                                       LabelPlace{52, -1, 47, 0}},
                             RouteCase{"HigherAlignedWithLag",
                                       "A110",
                                       "A100",
                                       2,
                                       1,
                                       SF,
                                       1,
                                       Ends::Ordinary,
                                       {{60, 60}, {45, 45}, {45, 45}, {60, 30}},
                                       -1,
                                       1,
                                       grey,
                                       Dot,
                                       342,
                                       LabelPlace{40, -1, 47, 0}},
                             RouteCase{"HigherForwardFar",
                                       "A110",
                                       "A140",
                                       3,
                                       1,
                                       FS,
                                       0,
                                       Ends::Ordinary,
                                       {{72, 90}, {87, 75}, {126, 75}, {141, 60}, {141, 45}, {156, 30}},
                                       -1,
                                       1,
                                       grey,
                                       Dot,
                                       342,
                                       std::nullopt},
                             RouteCase{"HigherForwardFarWithLagBendsAtThePredecessor",
                                       "A110",
                                       "A140",
                                       3,
                                       1,
                                       FS,
                                       -2,
                                       Ends::Ordinary,
                                       {{72, 90}, {87, 75}, {87, 60}, {102, 45}, {141, 45}, {156, 30}},
                                       -1,
                                       1,
                                       grey,
                                       Dot,
                                       342,
                                       std::nullopt},
                             // Same line.
                             RouteCase{"SameLineForwardFar",
                                       "A100",
                                       "A120",
                                       1,
                                       1,
                                       SS,
                                       0,
                                       Ends::Ordinary,
                                       {{42, 30}, {57, 15}, {69, 15}, {84, 30}},
                                       -1,
                                       -1,
                                       grey,
                                       Dot,
                                       342,
                                       std::nullopt},
                             RouteCase{"SameLineForwardCloseWithLag",
                                       "A100",
                                       "A120",
                                       1,
                                       1,
                                       FS,
                                       3,
                                       Ends::Ordinary,
                                       {{60, 30}, {72, 18}, {84, 30}},
                                       -1,
                                       -1,
                                       grey,
                                       Dot,
                                       342,
                                       LabelPlace{72, -0.5, 13, -1}},
                             RouteCase{"SameLineBackFar",
                                       "A120",
                                       "A100",
                                       1,
                                       1,
                                       FS,
                                       0,
                                       Ends::Ordinary,
                                       {{102, 30}, {87, 45}, {57, 45}, {42, 30}},
                                       1,
                                       1,
                                       grey,
                                       Dot,
                                       342,
                                       std::nullopt},
                             RouteCase{"SameLineBackClose",
                                       "A120",
                                       "A100",
                                       1,
                                       1,
                                       SF,
                                       0,
                                       Ends::Ordinary,
                                       {{84, 30}, {72, 42}, {60, 30}},
                                       1,
                                       1,
                                       grey,
                                       Dot,
                                       342,
                                       std::nullopt},
                             // Lower line: the lag turns the route below the successor.
                             RouteCase{"LowerForwardFar",
                                       "A100",
                                       "A110",
                                       1,
                                       2,
                                       SS,
                                       0,
                                       Ends::Ordinary,
                                       {{42, 30}, {57, 15}, {60, 15}, {75, 30}, {75, 45}, {60, 60}},
                                       1,
                                       -1,
                                       grey,
                                       Dot,
                                       342,
                                       std::nullopt},
                             RouteCase{"LowerForwardClose",
                                       "A100",
                                       "A110",
                                       1,
                                       2,
                                       FF,
                                       0,
                                       Ends::Ordinary,
                                       {{60, 30}, {73, 17}, {87, 30}, {87, 45}, {72, 60}},
                                       1,
                                       -1,
                                       grey,
                                       Dot,
                                       342,
                                       std::nullopt},
                             RouteCase{"LowerForwardCloseWithLag",
                                       "A100",
                                       "A110",
                                       1,
                                       2,
                                       FF,
                                       2,
                                       Ends::Ordinary,
                                       {{60, 30}, {45, 45}, {45, 60}, {59, 73}, {72, 60}},
                                       -1,
                                       1,
                                       grey,
                                       Dot,
                                       342,
                                       LabelPlace{58.5, -0.5, 77, 0}},
                             RouteCase{"LowerBackClose",
                                       "A120",
                                       "A110",
                                       1,
                                       2,
                                       SF,
                                       0,
                                       Ends::Ordinary,
                                       {{84, 30}, {71, 17}, {57, 30}, {57, 45}, {72, 60}},
                                       -1,
                                       -1,
                                       grey,
                                       Dot,
                                       342,
                                       std::nullopt},
                             RouteCase{"LowerBackCloseWithLag",
                                       "A120",
                                       "A110",
                                       1,
                                       2,
                                       SF,
                                       1,
                                       Ends::Ordinary,
                                       {{84, 30}, {99, 45}, {99, 60}, {85, 73}, {72, 60}},
                                       1,
                                       1,
                                       grey,
                                       Dot,
                                       342,
                                       LabelPlace{85.5, -0.5, 77, 0}},
                             RouteCase{"LowerBackFar",
                                       "A120",
                                       "A110",
                                       1,
                                       2,
                                       SS,
                                       0,
                                       Ends::Ordinary,
                                       {{84, 30}, {69, 15}, {60, 15}, {45, 30}, {45, 45}, {60, 60}},
                                       -1,
                                       -1,
                                       grey,
                                       Dot,
                                       342,
                                       std::nullopt},
                             RouteCase{"LowerBackFarWithLag",
                                       "A120",
                                       "A110",
                                       1,
                                       2,
                                       SS,
                                       4,
                                       Ends::Ordinary,
                                       {{84, 30}, {99, 45}, {99, 60}, {84, 75}, {75, 75}, {60, 60}},
                                       1,
                                       1,
                                       grey,
                                       Dot,
                                       342,
                                       LabelPlace{79.5, -0.5, 77, 0}},
                             RouteCase{"LowerAlignedWithLag",
                                       "A100",
                                       "A110",
                                       1,
                                       2,
                                       FS,
                                       1,
                                       Ends::Ordinary,
                                       {{60, 30}, {75, 45}, {75, 45}, {60, 60}},
                                       1,
                                       -1,
                                       grey,
                                       Dot,
                                       342,
                                       LabelPlace{80, 0, 43, -1}},
                             // Styles.
                             RouteCase{"DrivingRetainedLogic",
                                       "A110",
                                       "A120",
                                       2,
                                       1,
                                       FS,
                                       0,
                                       Ends::DrivingRetainedLogic,
                                       {{72, 60}, {78, 54}, {78, 36}, {84, 30}},
                                       -1,
                                       1,
                                       violet,
                                       LineStyle::Solid,
                                       341,
                                       std::nullopt},
                             RouteCase{"DrivingRetainedLogicBothCritical",
                                       "A110",
                                       "A120",
                                       2,
                                       1,
                                       FS,
                                       0,
                                       Ends::DrivingRetainedLogicCritical,
                                       {{72, 60}, {78, 54}, {78, 36}, {84, 30}},
                                       -1,
                                       1,
                                       critical,
                                       LineStyle::Solid,
                                       340,
                                       std::nullopt}),
                         [](const ::testing::TestParamInfo<RouteCase>& param) {
                           // GoogleTest accepts only letters, digits and underscores here and
                           // needs each name to be unique, which is why the case names are written
                           // as one word.
                           return std::string(param.param.name);
                         });

TEST_F(NetworkRelationshipTest, TheFarLabelStandsByItsWidthAgainstTheRunBetweenTheBends) {
  setLine(fixture.a110, 3);
  // From (72, 90) up to (156, 30): the run along the lower line is 156 - 45 - 72.
  const double run = 39.0;
  schedule::font_t font;
  font.points = 7;
  // The first label is narrower than the run and the second wider, which selects the two ways of
  // placing it. Both links are drawn before the labels are read, so the labels stand in the queue
  // in this order.
  const int lags[] = {2, 1'000'000};
  for (int lag : lags) ASSERT_TRUE(draw(fixture.a110, makeLink(a140, 1, FS, lag), nullptr));
  ASSERT_EQ(fixture.queued<RO_Text>().size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const int lag = lags[i];
    const std::string text = "Lag (" + std::to_string(lag) + ")";
    const TextSize size = measureTextSize(canvas.cr(), font, text);
    const RO_Text& label = fixture.queued<RO_Text>()[i];
    EXPECT_EQ(label.getText(), text);
    // The run lies 15 below the successor's line at y 30, and the label starts 2 below the run.
    EXPECT_EQ(label.getY(), 30 + 15 + 2);
    if (lag == 2) {
      // Secures the premise: if a font made this label wider than the run, the place checked next
      // would be the wrong one to expect.
      ASSERT_LT(size.width, run);
      // The run goes from x 102 to 141. Its centre is 156 - 19.5 - 15 = 121.5, and half the
      // label's width is taken off that.
      EXPECT_DOUBLE_EQ(label.getX(), 156 - run / 2 - 15 - size.width / 2) << "centred on the run";
    } else {
      ASSERT_GT(size.width, run);
      // Too wide to be centred, the label starts at the run's left end, 72 + 30 = 102, and extends
      // past its right end.
      EXPECT_DOUBLE_EQ(label.getX(), 72 + 30) << "clear of the bend";
    }
  }
  EXPECT_EQ(fixture.regions.size(), 0u) << "no region list, no region";
}

// Both links join the starts at x 42 and 84, whose middle is 63. The forward one passes above the
// line, so its label ends 2 above the route's top at y 15; the backward one passes below at y 45,
// so its label starts at 47. A negative lag keeps its sign in the text.
TEST_F(NetworkRelationshipTest, SameLineLabelsCentreOnTheEndsAboveOrBelow) {
  ASSERT_TRUE(draw(fixture.a100, makeLink(fixture.a120, 1, SS, -2), nullptr));
  ASSERT_TRUE(draw(fixture.a120, makeLink(fixture.a100, 1, SS, 5), nullptr));
  schedule::font_t font;
  font.points = 7;
  const auto& labels = fixture.queued<RO_Text>();
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].getText(), "Lag (-2)");
  const TextSize minus = measureTextSize(canvas.cr(), font, "Lag (-2)");
  EXPECT_DOUBLE_EQ(labels[0].getX(), 63 - minus.width / 2);
  EXPECT_DOUBLE_EQ(labels[0].getY(), 30 - 15 - 2 - minus.height);
  const TextSize five = measureTextSize(canvas.cr(), font, "Lag (5)");
  EXPECT_DOUBLE_EQ(labels[1].getX(), 63 - five.width / 2);
  EXPECT_DOUBLE_EQ(labels[1].getY(), 47);
}

TEST_F(NetworkRelationshipTest, CoincidentEndsOnOneLineDrawNothingAndAreNoFailure) {
  // With equal starts, a start-to-start link on one line begins and ends at (42, 30), which leaves
  // no route to draw even though a lag is set.
  fixture.a120->setCurrentStart(fixture.a100->getCurrentStart());
  EXPECT_TRUE(draw(fixture.a100, makeLink(fixture.a120, 1, SS, 2), &fixture.regions));
  EXPECT_TRUE(nothingQueued());
}

TEST_F(NetworkRelationshipTest, WhatIsNotDrawn) {
  NetworkLink retainedNotDriving = makeLink(fixture.a120, 1, FS);
  // Only this flag is set and driving stays at its default, so the refusal comes from the
  // combination.
  retainedNotDriving.retainedLogic = true;
  EXPECT_FALSE(draw(fixture.a110, retainedNotDriving, &fixture.regions)) << "a retained-logic link that does not drive";
  EXPECT_FALSE(draw(fixture.a110, makeLink(nullptr, 1, FS), &fixture.regions)) << "no successor";

  // Right of the visible area: both ends beyond x 60.
  fixture.context.visibleWidth = fixture.context.paintedWidth = 60.0;
  EXPECT_FALSE(draw(fixture.a110, makeLink(fixture.a120, 1, FS), &fixture.regions));
  // Touching edges count: the rectangle (72, 30)-(84, 60) touches x 72.
  fixture.context.visibleWidth = fixture.context.paintedWidth = 72.0;
  // Checks the three refused draws above in one go, so it must stay ahead of the next draw, which
  // does queue something.
  EXPECT_TRUE(nothingQueued());
  EXPECT_TRUE(draw(fixture.a110, makeLink(fixture.a120, 1, FS), nullptr));
}

// A route down to line 40 (y 1200) leaves the window after its first bend:
// only what reaches into the visible area is queued, while the region keeps
// every segment.
TEST_F(NetworkRelationshipTest, OnlyWhatReachesIntoTheVisibleAreaIsQueued) {
  const NetworkLink link = makeLink(fixture.a120, 40, FS, 2);
  ASSERT_TRUE(draw(fixture.a100, link, &fixture.regions));
  ASSERT_EQ(fixture.regions.size(), 1u);
  const auto* region = dynamic_cast<const MR_Relationship*>(fixture.regions.getRegions().front().get());
  ASSERT_NE(region, nullptr);
  const std::size_t segments = region->getSegments().size();
  EXPECT_EQ(segments, 5u);
  // The other three segments lie around y 1200, and so do the arrowhead and the label.
  EXPECT_EQ(fixture.queued<RO_Line>().size(), 2u) << "down to the bend and the long drop";
  EXPECT_TRUE(fixture.queued<RO_Triangle>().empty());
  EXPECT_TRUE(fixture.queued<RO_Text>().empty());

  // Scrolled down to the successor: the drop, the bends, the arrowhead and the label.
  fixture.visualizer.renderOperations(canvas.cr());
  fixture.context.visibleY = fixture.context.paintedY = 1100.0;
  ASSERT_TRUE(draw(fixture.a100, link, nullptr));
  // The visible area now runs from y 1100 to 1300, which leaves out only the first segment, the
  // one near y 30.
  EXPECT_EQ(fixture.queued<RO_Line>().size(), segments - 1);
  EXPECT_EQ(fixture.queued<RO_Triangle>().size(), 1u);
  ASSERT_EQ(fixture.queued<RO_Text>().size(), 1u);
  EXPECT_EQ(fixture.queued<RO_Text>().front().getText(), "Lag (2)");
}

TEST_F(NetworkRelationshipTest, AnEndWithoutALineStandsBelowTheLastLine) {
  // Highest line 2: the successor first among the unassigned stands at 30 × 4.
  ASSERT_TRUE(draw(fixture.a100, makeLink(fixture.a120, 0, SS), nullptr));
  const auto& lines = fixture.queued<RO_Line>();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().getTo().x, 84.0);
  EXPECT_EQ(lines.back().getTo().y, 120.0);
}

}  // namespace
}  // namespace visualization
