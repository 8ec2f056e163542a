/*
 * Tests the passes that paint a whole organized chart: the rows, the network's band of unassigned
 * activities and the relationship lines, together with the indexes that find what meets a painted
 * area. Most tests set up the shared bar chart fixture, organize it, run a pass or a single
 * drawing function, and compare the queued operations and mouse regions with values worked out by
 * hand. The indexes are instead compared with a plain test of every line, and merged lines with an
 * image stroked one segment at a time. Organizing has to come before a pass, and again after
 * activities or relationships change, because the passes walk what the organization holds. Queue
 * and regions belong to the fixture and grow with each draw unless they are cleared or rendered.
 */
#include "organizedpasses.h"

#include "barchartfixture.h"
#include "barrelationship.h"
#include "chartpasscaches.h"
#include "organization/activitycodebarorganization.h"
#include "organization/networkorganization.h"
#include "organization/organizedactivitycodevalue.h"
#include "organization/organizedbarrelationship.h"
#include "queueddescription.h"
#include "renderoperation.h"
#include "shapeoperations.h"
#include "surface.h"
#include "testcanvas.h"
#include "textmeasuring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace visualization {
namespace {

using schedule::OrganizedBarRelationship;
using schedule::Relationship;
using testing::BarChartFixture;
using testing::describeQueue;
using testing::describeRegions;

// The same size for every text, so that organizing does not depend on the fonts installed on the
// machine.
schedule::size_g<double> measure(const std::string&, const schedule::font_t&) { return {20.0, 12.0}; }

// The fixture's three rows organized by the bar organization the passes walk.
struct OrganizedChart {
  // The view is given a pointer to the organization member of this very object, so a chart has to
  // stay where it was constructed.
  OrganizedChart() {
    organization.organize(fixture.view.project, measure);
    fixture.view.organization = &organization;
  }

  BarChartFixture fixture;
  schedule::ActivityCodeBarOrganization organization;
};

// Takes a row as drawn if it left a bar chart activity's region behind, and returns the ids in the
// order of the regions. Regions of other kinds are skipped, so the result also shows the order in
// which the pass went through the rows.
std::vector<std::string> drawnRows(const MouseRegionList& regions) {
  std::vector<std::string> ids;
  for (const auto& region : regions.getRegions()) {
    if (const auto* bar = dynamic_cast<const MR_BarchartActivity*>(region.get()))
      ids.push_back(bar->getActivity()->getId());
  }
  return ids;
}

// ---- Rows pass ----

TEST(RowsPass, PaintedAreaQueuesWhatTheRowsQueueOneByOne) {
  // The whole chart is painted once by the pass and once by the fixture row by row. Both queues
  // and both region lists must describe the same operations, so the pass may add, drop or reorder
  // nothing.
  OrganizedChart chart;
  ASSERT_EQ(chart.organization.getRowCount(), 3u);
  EXPECT_TRUE(drawOrganizedItems(chart.fixture.visualizer, chart.fixture.context, chart.fixture.regions, 0, true));

  BarChartFixture oneByOne;
  ASSERT_TRUE(oneByOne.drawRows());
  const std::vector<std::string> expected = describeQueue(oneByOne.visualizer);
  // Without this check two empty queues would count as equal.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(describeQueue(chart.fixture.visualizer), expected);
  EXPECT_EQ(describeRegions(chart.fixture.regions), describeRegions(oneByOne.regions));
}

// The rows take y 0 to 18, 18 to 36 and 36 to 54. The pass draws those that touch the span from
// the upper of the two tops to the lower of the two bottoms of painted area and rubber band,
// including rows lying between the two.
TEST(RowsPass, DrawsTheRowsReachingThePaintedAreaOrTheRubberBand) {
  struct Case {
    const char* name;
    double paintedY;
    double paintedHeight;
    std::optional<RubberBand> band;
    std::vector<std::string> drawn;
  };
  // An area from 20 to 30 stops short of A120 at 36; a band from 40 to 50 widens the span to 20 to
  // 50 and brings A120 in. The band {0, 50, 400, -10} covers the same 40 to 50. A band from 0 to 5
  // with an area from 40 to 50 gives 0 to 50 and so all three rows.
  const Case cases[] = {
      {"a middle strip draws A110 and stops at A120", 20, 10, std::nullopt, {"A110"}},
      {"a rubber band over y 40 to 50 adds A120", 20, 10, RubberBand{0, 40, 400, 10}, {"A110", "A120"}},
      {"a band dragged upwards counts from its lower corner", 20, 10, RubberBand{0, 50, 400, -10}, {"A110", "A120"}},
      {"an area starting above the chart draws A100", -10, 20, std::nullopt, {"A100"}},
      {"a band above the area reaches down to it", 40, 10, RubberBand{0, 0, 10, 5}, {"A100", "A110", "A120"}},
      {"an area below every row draws nothing", 60, 10, std::nullopt, {}},
      {"a row whose bottom touches the area's top is drawn", 18, 1, std::nullopt, {"A100", "A110"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new chart for each case, because regions left by an earlier one would be counted as drawn
    // rows.
    OrganizedChart chart;
    chart.fixture.context.paintedY = c.paintedY;
    chart.fixture.context.paintedHeight = c.paintedHeight;
    drawOrganizedItems(chart.fixture.visualizer, chart.fixture.context, chart.fixture.regions, 0, true, c.band);
    EXPECT_EQ(drawnRows(chart.fixture.regions), c.drawn);
  }
}

TEST(RowsPass, OtherViewTypesAndMissingOrganizationsDrawNothing) {
  OrganizedChart chart;
  // View type 2 is one the pass does not draw, and type 1 expects a network organization while the
  // view holds one for bars. Like a missing organization, both count as nothing to do and not as a
  // failure.
  EXPECT_TRUE(drawOrganizedItems(chart.fixture.visualizer, chart.fixture.context, chart.fixture.regions, 2, true));
  EXPECT_TRUE(drawOrganizedItems(chart.fixture.visualizer, chart.fixture.context, chart.fixture.regions, 1, true));
  chart.fixture.view.organization = nullptr;
  EXPECT_TRUE(drawOrganizedItems(chart.fixture.visualizer, chart.fixture.context, chart.fixture.regions, 0, true));
  // No pool at all means that not a single operation of any kind was queued.
  EXPECT_EQ(chart.fixture.visualizer.getPools().size(), 0u);
  EXPECT_TRUE(chart.fixture.regions.empty());
}

TEST(RowsPass, NetworkShowsTheUnassignedBandBelowTheHighestLineWhenAnActivityHasNoLine) {
  // Runs once without and once with unassigned activities; the function's result tells whether a
  // band was drawn.
  for (const double unassigned : {0.0, 2.0}) {
    SCOPED_TRACE(unassigned);
    BarChartFixture fixture;
    zorbel::image::Surface surface(400, 200);
    fixture.context.cairo = surface.getContext();
    // An offset of 10 shows that the band follows the area's left edge: rule and background start
    // at x 10 and are 400 wide.
    fixture.context.visibleX = fixture.context.paintedX = 10;
    fixture.context.visibleHeight = fixture.context.paintedHeight = 200;
    EXPECT_EQ(drawUnassignedBand(fixture.visualizer, fixture.context, 4, unassigned, 20), unassigned > 0);
    if (unassigned == 0) {
      EXPECT_EQ(fixture.visualizer.getPools().size(), 0u);
      continue;
    }
    const schedule::font_t font{
        "Arial", 12, schedule::font_t::Swiss, schedule::font_t::NormalWeight, schedule::font_t::Italic, false};
    // The label is centred on the area, whose middle is 10 + 200 = 210, so its x depends on its
    // width. Measuring with the same font here keeps the expected text valid on any machine.
    const double labelWidth = measureTextSize(surface.getContext(), font, "Line numbers unassigned").width;
    std::ostringstream label;
    label << "text @509 Line numbers unassigned at " << 10 + 200 - labelWidth / 2 << ",105";
    // The band starts at y 105 and its background fills the remaining 200 - 105 = 95 down to the
    // area's bottom.
    EXPECT_EQ(describeQueue(fixture.visualizer),
              (std::vector<std::string>{"line @509 10,105->410,105 style 0 width 1 0.549/0.627/0.784/1",
                                        "rectangle @652 10,105 400x95 edges", label.str()}));
  }
}

TEST(RowsPass, NetworkWhereEveryActivityHasALineDrawsNoBand) {
  BarChartFixture fixture;
  zorbel::image::Surface surface(400, 200);
  fixture.context.cairo = surface.getContext();
  schedule::NetworkOrganization network;
  network.organize(fixture.view.project, measure);
  fixture.view.organization = &network;
  EXPECT_TRUE(drawOrganizedItems(fixture.visualizer, fixture.context, fixture.regions, 1, true));
  // The boxes are drawn, the band's rule, label and background are not.
  EXPECT_GT(fixture.visualizer.getPools().size(), 0u);
  // Layers 509 and 652 are those of the band's rule, label and background, so finding neither in a
  // description means that no part of the band was queued.
  for (const std::string& operation : describeQueue(fixture.visualizer)) {
    EXPECT_EQ(operation.find("@509"), std::string::npos) << operation;
    EXPECT_EQ(operation.find("@652"), std::string::npos) << operation;
  }
}

// A heading row made by hand: its top, its group's height and whether it is
// rolled up.
std::unique_ptr<schedule::OrganizedActivityCodeValue> headingRow(int top, double groupHeight, bool rolledUp) {
  auto heading = std::make_unique<schedule::OrganizedActivityCodeValue>(schedule::Uuid{}, schedule::Uuid{}, 12.0,
                                                                        nullptr, nullptr);
  heading->top = top;
  heading->groupHeight = groupHeight;
  heading->rolledUp = rolledUp;
  return heading;
}

// Carries a position and no activity, which is enough for an index that looks only at where rows
// lie.
std::unique_ptr<schedule::OrganizedBarActivity> activityRow(double top, double height) {
  auto row = std::make_unique<schedule::OrganizedBarActivity>();
  row->top = top;
  row->height = height;
  return row;
}

TEST(BarRowIndex, FindsTheFirstRowThatDrawsDownToAnY) {
  // A group heading spans its rows but draws nothing, so the search passes
  // it; a rolled-up heading is one row of its own.
  std::vector<std::unique_ptr<schedule::OrganizedItem>> owned;
  // By position in the list: heading 0 spans y 0 to 74, rows 1 to 3 lie at 20 to 38, 38 to 56 and
  // 56 to 74, the rolled-up heading 4 at 74 to 101 and row 5 at 101 to 119.
  owned.push_back(headingRow(0, 74, false));
  owned.push_back(activityRow(20, 18));
  owned.push_back(activityRow(38, 18));
  owned.push_back(activityRow(56, 18));
  owned.push_back(headingRow(74, 27, true));
  owned.push_back(activityRow(101, 18));
  // Plain pointers for the index; the vector of owners has to live as long as they are used.
  std::vector<schedule::OrganizedItem*> rows;
  for (const auto& item : owned) rows.push_back(item.get());
  BarRowIndex index;
  index.build(rows);

  // A row whose bottom equals y still reaches it: 38 finds row 1, while 38.5 passes on to row 2.
  // For y 0 the answer is row 1 and not the heading that starts there. Below the last bottom, at
  // 119.5, the result is the number of rows, 6, which stands for none.
  const std::pair<double, std::size_t> cases[] = {{-5, 1}, {0, 1},   {38, 1},  {38.5, 2}, {56, 2},
                                                  {80, 4}, {101, 4}, {102, 5}, {119, 5},  {119.5, 6}};
  for (const auto& [y, first] : cases) {
    SCOPED_TRACE(y);
    EXPECT_EQ(index.firstReaching(y), first);
  }
}

// Sets the two tops only. Heights stay at their defaults, so a line's reach follows from these two
// numbers.
OrganizedBarRelationship lineBetweenTops(double predecessorTop, double successorTop) {
  OrganizedBarRelationship line{Relationship()};
  line.predecessorTop = predecessorTop;
  line.successorTop = successorTop;
  return line;
}

// Turns each line the index hands out back into its position in the vector by subtracting
// addresses. This needs an index that was built over this same vector and returns the original
// objects, not copies. The positions are kept in the order of the calls, so a comparison checks
// the order as well.
std::vector<std::size_t> meeting(const RelationshipIndex& index, const std::vector<OrganizedBarRelationship>& lines,
                                 double top, double bottom) {
  std::vector<std::size_t> found;
  index.forEachMeeting(top, bottom, [&](const OrganizedBarRelationship& line) {
    found.push_back(static_cast<std::size_t>(&line - lines.data()));
  });
  return found;
}

// The index is built over pointers into the vector, so the lines must outlive it and must not
// move. The list of pointers itself ends with this function.
RelationshipIndex indexOf(const std::vector<OrganizedBarRelationship>& lines) {
  std::vector<const OrganizedBarRelationship*> pointers;
  for (const OrganizedBarRelationship& line : lines) pointers.push_back(&line);
  RelationshipIndex index;
  index.build(pointers);
  return index;
}

TEST(RelationshipIndex, FindsTheLinesThatCanReachAHeightInTheOrganizationsOrder) {
  // Rows of no height and no arrowhead: a line reaches from its higher row's
  // top to 5 below the successor's top, or 5 above it when it lies higher.
  const std::vector<OrganizedBarRelationship> lines{lineBetweenTops(300, 318), lineBetweenTops(0, 100),
                                                    lineBetweenTops(18, 36), lineBetweenTops(200, 36)};
  const RelationshipIndex index = indexOf(lines);
  EXPECT_EQ(meeting(index, lines, 50, 60), (std::vector<std::size_t>{1, 3})) << "a long line and an upward one";
  EXPECT_EQ(meeting(index, lines, 0, 17), (std::vector<std::size_t>{1}));
  EXPECT_EQ(meeting(index, lines, 36, 36), (std::vector<std::size_t>{1, 2, 3})) << "touching counts";
  EXPECT_EQ(meeting(index, lines, 40, 40), (std::vector<std::size_t>{1, 2, 3})) << "the successor's arrowhead";
  EXPECT_EQ(meeting(index, lines, 26, 30), (std::vector<std::size_t>{1, 2})) << "not yet the upward one's arrowhead";
  EXPECT_EQ(meeting(index, lines, 101, 199), (std::vector<std::size_t>{1, 3}));
  EXPECT_EQ(meeting(index, lines, 106, 199), (std::vector<std::size_t>{3}));
  EXPECT_EQ(meeting(index, lines, 400, 500), (std::vector<std::size_t>{}));
  // With no lines the visitor is not called, so the empty vector's address does not come into
  // play.
  EXPECT_EQ(meeting(indexOf({}), {}, 0, 100), (std::vector<std::size_t>{}));
}

TEST(RelationshipIndex, AgreesWithTestingEveryLine) {
  // A fixed seed repeats the same lines on each run. Should another standard library distribute
  // them differently, the test still holds, as both sides are worked out from the same lines.
  std::mt19937 random(36);
  std::uniform_int_distribution<int> row(0, 500);
  std::uniform_int_distribution<int> reach(-3, 3);
  std::vector<OrganizedBarRelationship> lines;
  for (int i = 0; i < 700; ++i) {
    // Rows are 18 high, so most lines span at most 3 rows or 54. One in 50 goes to a random row;
    // such long lines are the ones an index ordered by their tops could miss.
    const int from = row(random);
    // Mostly near neighbours, a few across the chart.
    const int to = i % 50 == 0 ? row(random) : std::max(0, from + reach(random));
    lines.push_back(lineBetweenTops(from * 18.0, to * 18.0));
  }
  const RelationshipIndex index = indexOf(lines);
  // The windows begin above the first row and end past the last. Height 0 asks for a single y, 17
  // for less than a row and 1080 for sixty rows.
  for (double top = -40; top < 9100; top += 377) {
    for (double height : {0.0, 17.0, 1080.0}) {
      std::vector<std::size_t> expected;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const VerticalReach extent = relationshipReach(lines[i]);
        // The plain definition of meeting a window, with touching edges included, that the index
        // has to reproduce.
        if (extent.top <= top + height && extent.bottom >= top) expected.push_back(i);
      }
      EXPECT_EQ(meeting(index, lines, top, top + height), expected) << top << " + " << height;
    }
  }
}

// A few lines meeting a window are sorted into the organization's order, many
// are marked in a bitmap of the index's places: either way every meeting line
// must come once, in order, and the pass's walk must visit each as placed.
TEST(RelationshipIndex, GivesEveryMeetingLineInOrderWhetherFewOrManyMeet) {
  std::mt19937 random(3600);
  std::uniform_int_distribution<int> row(0, 20'000);
  std::uniform_int_distribution<int> reach(-2, 2);
  std::vector<OrganizedBarRelationship> lines;
  for (int i = 0; i < 20'000; ++i) {
    const int from = row(random);
    const int to = i % 100 == 0 ? row(random) : std::max(0, from + reach(random));
    lines.push_back(lineBetweenTops(from * 18.0, to * 18.0));
    // Tells the placed lines apart without moving them.
    lines.back().predecessorHeight = i * 1e-6;
  }
  const RelationshipIndex index = indexOf(lines);
  std::size_t few = 0;
  std::size_t many = 0;
  // The heights from 0 to 40,000, which is over 2,000 rows, bring both small and large numbers of
  // meeting lines.
  for (double top = -40; top < 360'000; top += 7'919) {
    for (double height : {0.0, 17.0, 1080.0, 40'000.0}) {
      std::vector<std::size_t> expected;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const VerticalReach extent = relationshipReach(lines[i]);
        if (extent.top <= top + height && extent.bottom >= top) expected.push_back(i);
      }
      // For 20,000 lines the border is 20,000 / 256 = 78 in whole numbers. The two counters only
      // record which side of it each window falls on.
      ++(expected.size() < lines.size() / 256 ? few : many);
      EXPECT_EQ(meeting(index, lines, top, top + height), expected) << top << " + " << height;
      std::vector<std::size_t> visited;
      // Both tests answer no, so nothing is excepted and the walk must visit the same lines in the
      // same order as forEachMeeting.
      index.forEachMeetingExcept(
          top, top + height, [](std::int64_t, std::int64_t) { return std::optional<bool>(false); },
          [](const RelationshipEnds&) { return false; },
          [&](const PlacedRelationship& placed, const RelationshipInputs&) {
            // Rounding to the nearest whole number undoes the small error of multiplying by a
            // millionth and back.
            visited.push_back(static_cast<std::size_t>(std::lround(placed.predecessorHeight * 1e6)));
          });
      EXPECT_EQ(visited, expected) << top << " + " << height;
    }
  }
  // If the random lines never produced one of the two sizes, that way of ordering would go
  // untested without notice; these checks make it a failure.
  EXPECT_GT(few, 0u);
  EXPECT_GT(many, 0u);
}

// ---- Relationship lines ----

// A line between two of the fixture's rows (0, 1, 2 from the top), made as the
// organization makes it.
OrganizedBarRelationship lineBetween(BarChartFixture& fixture, schedule::Activity* predecessor,
                                     schedule::Activity* successor, std::int32_t type, int predecessorRow,
                                     int successorRow, bool driving) {
  // The row numbers are independent of the rows that the activities have in the fixture. A test
  // can put a line between any two heights while the dates alone decide its x positions.
  Relationship relationship(predecessor, successor);
  relationship.setType(type);
  OrganizedBarRelationship line(relationship);
  line.driving = driving;
  // With rows 18 high, row 1 starts at 18 and the line meets it in its middle, at 27.
  line.predecessorTop = BarChartFixture::rowHeight * predecessorRow;
  line.successorTop = BarChartFixture::rowHeight * successorRow;
  line.predecessorHeight = line.successorHeight = BarChartFixture::rowHeight;
  line.successorDrawingInfo = fixture.style();
  return line;
}

// The band counts from 1: it tells which of several comparison bands of a row the line runs
// through. The defaults describe a row with a single band.
bool drawLine(BarChartFixture& fixture, const OrganizedBarRelationship& line, std::size_t band = 1,
              std::size_t bands = 1) {
  return drawBarRelationship(fixture.visualizer, fixture.context, line, fixture.view.layout()->getKeyComparison(), band,
                             bands, fixture.regions);
}

using Segment = std::array<double, 4>;

// Lists plain lines first and merged columns after them, whatever the order in which they were
// queued; expected lists have to follow that. A merged column is given from its start to its end,
// even if it was made from lines drawn upwards.
std::vector<Segment> queuedSegments(const BarChartFixture& fixture) {
  std::vector<Segment> segments;
  for (const RO_Line& line : fixture.queued<RO_Line>())
    segments.push_back({line.getFrom().x, line.getFrom().y, line.getTo().x, line.getTo().y});
  // The merger's vertical lines, drawn after the plain ones of their layer.
  for (const RO_ColumnLines& columns : fixture.queued<RO_ColumnLines>())
    for (const RO_ColumnLines::Line& line : columns.getLines())
      segments.push_back({line.x, line.from, line.x, line.to});
  return segments;
}

// Joins the hit lines of all relationship regions into one list, in the same form as
// queuedSegments, so that the two can be compared directly.
std::vector<Segment> regionSegments(const BarChartFixture& fixture) {
  std::vector<Segment> segments;
  for (const auto& region : fixture.regions.getRegions()) {
    const auto* relationship = dynamic_cast<const MR_Relationship*>(region.get());
    if (relationship == nullptr) continue;
    for (const MR_Line& segment : relationship->getSegments())
      segments.push_back({segment.getFirst().x, segment.getFirst().y, segment.getSecond().x, segment.getSecond().y});
  }
  return segments;
}

// The head is 6 wide around x. With y growing downwards, a base smaller than the apex points the
// arrow down into the successor, and a larger one points it up.
void expectTriangle(const RO_Triangle& triangle, double x, double apex, double base) {
  EXPECT_EQ(triangle.corner(0), (ChartPoint{x, apex}));
  EXPECT_EQ(triangle.corner(1), (ChartPoint{x - 3, base}));
  EXPECT_EQ(triangle.corner(2), (ChartPoint{x + 3, base}));
}

TEST(RelationshipLine, DrivingFinishToStartIsSolidGreyWithItsArrowOnTheSuccessorsTopEdge) {
  BarChartFixture fixture;
  EXPECT_TRUE(drawLine(fixture, lineBetween(fixture, fixture.a100, fixture.a110, Relationship::FS, 0, 1, true)));

  // A100 finishes at x 60, where A110 starts, so the segment across has no length. It is still
  // queued and recorded. The second one goes from the middle of row 0 at y 9 to that of row 1 at
  // 27.
  EXPECT_EQ(queuedSegments(fixture), (std::vector<Segment>{{60, 9, 60, 9}, {60, 9, 60, 27}}));
  for (const RO_Line& line : fixture.queued<RO_Line>()) {
    EXPECT_EQ(line.getLayer(), 341);
    EXPECT_EQ(line.getStyle().style, schedule::LineStyle::Solid);
    EXPECT_EQ(line.getStyle().width, 2.0);
    EXPECT_EQ(line.getStyle().color, schedule::rgb_t(0.706, 0.706, 0.706, 1.0));
  }
  ASSERT_EQ(fixture.queued<RO_Triangle>().size(), 1u);
  const RO_Triangle& arrow = fixture.queued<RO_Triangle>()[0];
  // The apex stops 5 above the row's middle at y 27, where the bar's upper edge is, and not at the
  // end of the line.
  expectTriangle(arrow, 60, 22, 17);
  EXPECT_EQ(arrow.getLayer(), 341);
  EXPECT_EQ(arrow.getFill().color, schedule::rgb_t(0.706, 0.706, 0.706, 1.0));
  EXPECT_EQ(arrow.getOutline().width, 1.0);
  EXPECT_NEAR(arrow.getOutline().color.red, 0.396, 1e-9) << "lightness 0.706 - 0.31";
  EXPECT_NEAR(arrow.getOutline().color.blue, 0.396, 1e-9);

  ASSERT_EQ(fixture.regions.size(), 1u);
  const auto* region = dynamic_cast<const MR_Relationship*>(fixture.regions.getRegions()[0].get());
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(region->getPredecessor(), fixture.a100);
  EXPECT_EQ(region->getSuccessor(), fixture.a110);
  EXPECT_EQ(region->getRelationshipType(), Relationship::FS);
  // In the bar chart the region lies on the layer of its line.
  EXPECT_EQ(region->getLayer(), 341.0);
  EXPECT_EQ(regionSegments(fixture), queuedSegments(fixture));
}

TEST(RelationshipLine, NonDrivingFinishToStartIsDottedAtLayer342) {
  BarChartFixture fixture;
  EXPECT_TRUE(drawLine(fixture, lineBetween(fixture, fixture.a110, fixture.a120, Relationship::FS, 1, 2, false)));
  // The gap from A110's finish at x 72 to A120's start at 84 is crossed in the predecessor's row,
  // before the line goes down.
  EXPECT_EQ(queuedSegments(fixture), (std::vector<Segment>{{72, 27, 84, 27}, {84, 27, 84, 45}}));
  for (const RO_Line& line : fixture.queued<RO_Line>()) {
    EXPECT_EQ(line.getLayer(), 342);
    EXPECT_EQ(line.getStyle().style, schedule::LineStyle::Dot);
  }
  ASSERT_EQ(fixture.queued<RO_Triangle>().size(), 1u);
  expectTriangle(fixture.queued<RO_Triangle>()[0], 84, 40, 35);
  EXPECT_EQ(regionSegments(fixture), queuedSegments(fixture));
}

TEST(RelationshipLine, EdgeCases) {
  using Fixture = BarChartFixture;
  struct Case {
    const char* name;
    // A function and not a ready line, because a case may first have to change dates, markers or
    // the painted area of the fixture it is drawn with.
    std::function<OrganizedBarRelationship(Fixture&)> make;
    std::vector<Segment> segments;
    std::optional<std::array<double, 3>> arrow;  // x, apex, base
    int layer = 342;
    std::size_t band = 1;
    std::size_t bands = 1;
    // Drawn (true) although nothing of it shows.
    bool unseen = false;
    // When they differ from the queued segments.
    std::optional<std::vector<Segment>> regionSegments = std::nullopt;
  };
  // Rows 0, 1 and 2 have their middles at y 9, 27 and 45. Where the successor starts before the
  // predecessor finishes, the line cannot go straight across and takes the border between rows
  // instead, at y 18 or 36.
  const Case cases[] = {
      {"finish to start overlapping, successor lower: around the predecessor row's bottom",
       [](Fixture& f) { return lineBetween(f, f.a120, f.a110, Relationship::FS, 0, 1, false); },
       {{102, 9, 102, 18}, {102, 18, 60, 18}, {60, 18, 60, 27}},
       std::array<double, 3>{60, 22, 17}},
      {"finish to start overlapping, successor higher: around its top, the arrow up into the bar's lower edge",
       [](Fixture& f) { return lineBetween(f, f.a120, f.a110, Relationship::FS, 2, 1, false); },
       {{102, 45, 102, 36}, {102, 36, 60, 36}, {60, 36, 60, 27}},
       std::array<double, 3>{60, 31, 36}},
      {"finish to start overlapping in one row: around its top",
       [](Fixture& f) { return lineBetween(f, f.a120, f.a110, Relationship::FS, 1, 1, false); },
       {{102, 27, 102, 18}, {102, 18, 60, 18}, {60, 18, 60, 27}},
       std::array<double, 3>{60, 22, 17}},
      {"start to start, successor later: three segments",
       [](Fixture& f) { return lineBetween(f, f.a100, f.a110, Relationship::SS, 0, 1, false); },
       {{42, 9, 42, 18}, {42, 18, 60, 18}, {60, 18, 60, 27}},
       std::array<double, 3>{60, 22, 17}},
      {"start to start, successor earlier: two segments",
       [](Fixture& f) { return lineBetween(f, f.a110, f.a100, Relationship::SS, 0, 1, false); },
       {{60, 9, 42, 9}, {42, 9, 42, 27}},
       std::array<double, 3>{42, 22, 17}},
      {"driving into a successor in progress: ends where its remaining work starts",
       [](Fixture& f) {
         // The driving line ends at x 66, one day of 6 units after the start at 60. The next case
         // uses the same progress without driving and stays at 60.
         testing::makeStarted(*f.a110, 1, 1);
         return lineBetween(f, f.a100, f.a110, Relationship::FS, 0, 1, true);
       },
       {{60, 9, 66, 9}, {66, 9, 66, 27}},
       std::array<double, 3>{66, 22, 17},
       341},
      {"not driving into a successor in progress: ends at its start",
       [](Fixture& f) {
         testing::makeStarted(*f.a110, 1, 1);
         return lineBetween(f, f.a100, f.a110, Relationship::FS, 0, 1, false);
       },
       {{60, 9, 60, 9}, {60, 9, 60, 27}},
       std::array<double, 3>{60, 22, 17}},
      {"finish to finish: the arrow's height is the right marker's",
       [](Fixture& f) {
         schedule::EndpointInfo marker;
         marker.setType(schedule::EndpointInfo::Vector);
         // The marker's height moves the apex to y 23, 4 from the row's middle, where the bars of
         // the other cases have it 5 away.
         marker.setSize(12.0, 8.6);
         f.style()->setRightEndpoint(marker);
         return lineBetween(f, f.a100, f.a110, Relationship::FF, 0, 1, false);
       },
       {{60, 9, 72, 9}, {72, 9, 72, 27}},
       std::array<double, 3>{72, 23, 18}},
      {"a long line is queued only as far as it shows, its dashes in step; the region keeps it whole",
       [](Fixture& f) {
         // The area runs from y 1000 to 1100, and the queued part goes 8 beyond it: to 1108 below,
         // and above to 992, then further up to 989. That is 980, or 245 dash periods of 4, from
         // the true start at 9, so the dots fall where those of the whole line would.
         f.context.paintedY = 1000;
         f.context.paintedHeight = 100;
         return lineBetween(f, f.a100, f.a110, Relationship::FS, 0, 200, false);
       },
       {{60, 989, 60, 1108}},
       std::nullopt,
       342,
       1,
       1,
       true,
       std::vector<Segment>{{60, 9, 60, 3609}}},
      {"wholly right of the painted area: nothing",
       [](Fixture& f) {
         // The line takes x 72 to 84, and the painted area ends at 50.
         f.context.paintedWidth = 50;
         return lineBetween(f, f.a110, f.a120, Relationship::FS, 1, 2, false);
       },
       {},
       std::nullopt},
      {"wholly left of the painted area: nothing",
       [](Fixture& f) {
         f.context.paintedX = 103;
         return lineBetween(f, f.a110, f.a120, Relationship::FS, 1, 2, false);
       },
       {},
       std::nullopt},
      {"both rows above the painted area: drawn, but nothing shows and nothing is queued",
       [](Fixture& f) {
         // The area starts at y 19, just below row 0, which ends at 18. Unlike a line to the left
         // or right of the area, this one counts as drawn although its region list stays empty.
         f.context.paintedY = 19;
         return lineBetween(f, f.a100, f.a110, Relationship::FS, 0, 0, false);
       },
       {},
       std::nullopt,
       342,
       1,
       1,
       true},
      {"the successor's start unset: nothing",
       [](Fixture& f) {
         // A date that is not set has no place on the axis, so the function must return false
         // before it queues a part of the line.
         f.a110->setCurrentStart(schedule::Instant(boost::date_time::not_a_date_time));
         return lineBetween(f, f.a100, f.a110, Relationship::FS, 0, 1, true);
       },
       {},
       std::nullopt},
      {"the predecessor's finish unset: nothing",
       [](Fixture& f) {
         f.a100->setCurrentFinish(schedule::Instant(boost::date_time::not_a_date_time));
         return lineBetween(f, f.a100, f.a110, Relationship::FS, 0, 1, true);
       },
       {},
       std::nullopt},
      {"three comparisons with the key second: through the middle band of both rows",
       [](Fixture& f) {
         // The rows are 54 high and hold three bands of 18. The middle of the second band is at 27
         // in the first row and at 54 + 27 = 81 in the other, so the painted height has to cover
         // both rows.
         f.context.paintedHeight = 108;
         OrganizedBarRelationship line = lineBetween(f, f.a100, f.a110, Relationship::FS, 0, 3, true);
         line.predecessorHeight = line.successorHeight = 54;
         return line;
       },
       {{60, 27, 60, 27}, {60, 27, 60, 81}},
       std::array<double, 3>{60, 76, 71},
       341,
       2,
       3},
      {"the second of two bands: its across segment shows below the first band's bottom",
       [](Fixture& f) {
         // Two bands of 18 share a row of 36, so the line starts at y 27 and ends at 36 + 27 = 63.
         // The area's bottom is 20 + 34 = 54, and queueing stops 8 below it, at 62; the region
         // keeps 63.
         f.context.paintedY = 20;
         f.context.paintedHeight = 34;
         OrganizedBarRelationship line = lineBetween(f, f.a100, f.a110, Relationship::FS, 0, 2, false);
         line.predecessorHeight = line.successorHeight = 36;
         return line;
       },
       {{60, 27, 60, 27}, {60, 27, 60, 62}},
       std::array<double, 3>{60, 58, 53},
       342,
       2,
       2,
       false,
       std::vector<Segment>{{60, 27, 60, 27}, {60, 27, 60, 63}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fixture;
    // Must run before the draw, since making the line also prepares the fixture.
    const OrganizedBarRelationship line = c.make(fixture);
    // An arrow in the expectation implies a drawn line; the flag covers lines that are accepted
    // without showing one.
    EXPECT_EQ(drawLine(fixture, line, c.band, c.bands), c.arrow.has_value() || c.unseen);
    EXPECT_EQ(queuedSegments(fixture), c.segments);
    // Falls back on the queued segments, so only the cases with a clipped line have to spell out a
    // region of their own.
    EXPECT_EQ(regionSegments(fixture), c.regionSegments.value_or(c.segments));
    for (const RO_Line& queued : fixture.queued<RO_Line>()) EXPECT_EQ(queued.getLayer(), c.layer);
    ASSERT_EQ(fixture.queued<RO_Triangle>().size(), c.arrow ? 1u : 0u);
    if (c.arrow) {
      expectTriangle(fixture.queued<RO_Triangle>()[0], (*c.arrow)[0], (*c.arrow)[1], (*c.arrow)[2]);
      EXPECT_EQ(fixture.queued<RO_Triangle>()[0].getLayer(), c.layer);
    }
  }
}

// Retained logic comes before critical in the bar chart: a critical driving line that retains
// logic stays violet. The critical colour needs three things at once: the switch, a driving line
// and both ends critical.
TEST(RelationshipLine, ColourAndLayerFollowTheKindOfLine) {
  const schedule::rgb_t grey(0.706, 0.706, 0.706, 1.0);
  const schedule::rgb_t violet(0.659, 0.223, 1.0, 1.0);
  const schedule::rgb_t pale(0.902, 0.902, 0.902, 1.0);
  struct Case {
    const char* name;
    bool driving;
    bool retainedLogic;
    bool ignored;
    bool criticalSwitch;
    bool critical;
    schedule::rgb_t colour;
    int style;
    int layer;
  };
  // Copied out of a temporary fixture, as the table is built before the fixtures of the single
  // cases exist.
  const schedule::rgb_t criticalColour = BarChartFixture().view.layout()->getCriticalColor();
  const Case cases[] = {
      {"critical driving with the switch on", true, false, false, true, true, criticalColour, 0, 341},
      {"critical driving with the switch off", true, false, false, false, true, grey, 0, 341},
      {"driving, one end not critical", true, false, false, true, false, grey, 0, 341},
      {"critical but not driving", false, false, false, true, true, grey, 1, 342},
      {"critical driving retaining logic keeps its violet", true, true, false, true, true, violet, 0, 341},
      {"retaining logic, not driving", false, true, false, false, false, violet, 1, 340},
      {"ignored by retained logic", false, false, true, false, false, pale, 1, 343},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BarChartFixture fixture;
    fixture.view.layout()->setCriticalRelationships(c.criticalSwitch);
    // Total float 0 is critical at the default threshold.
    fixture.a100->setTotalFloat(schedule::BaseSpan(0, schedule::BaseUnit::Days));
    // A100 is critical in every case, so A110's float alone decides whether both ends are.
    fixture.a110->setTotalFloat(schedule::BaseSpan(c.critical ? 0 : 5, schedule::BaseUnit::Days));
    OrganizedBarRelationship line = lineBetween(fixture, fixture.a100, fixture.a110, Relationship::FS, 0, 1, c.driving);
    line.retainedLogic = c.retainedLogic;
    line.ignoredByRetainedLogic = c.ignored;
    ASSERT_TRUE(drawLine(fixture, line));
    ASSERT_EQ(fixture.queued<RO_Line>().size(), 2u);
    const RO_Line& first = fixture.queued<RO_Line>()[0];
    EXPECT_EQ(first.getStyle().color, c.colour);
    EXPECT_EQ(first.getStyle().style, c.style);
    EXPECT_EQ(first.getLayer(), c.layer);
    EXPECT_EQ(fixture.queued<RO_Triangle>()[0].getFill().color, c.colour);
    EXPECT_EQ(fixture.regions.getRegions()[0]->getLayer(), c.layer);
  }
}

TEST(RelationshipLineMerger, MergesOverlappingSegmentsOfOneColumnWhereThePixelsStayTheSame) {
  const schedule::rgb_t grey(0.706, 0.706, 0.706, 1.0);
  const schedule::rgb_t red(1.0, 0.0, 0.0, 1.0);
  const schedule::rgb_t paleRed(1.0, 0.0, 0.0, 0.5);
  struct Case {
    const char* name;
    // x1, y1, x2, y2, layer; colour 0 grey, 1 red, 2 translucent red
    std::vector<std::array<double, 6>> segments;
    std::vector<Segment> queued;
    // The number of segments for which take returned false. The merger does not keep those, so
    // they are missing from the queued list too.
    std::size_t refused = 0;
  };
  // The dotted cases fit dashes of 2 and gaps of 2. Starts at 9 and 13 are one period apart and
  // merge, while 9 and 11 are not. Going up from 27, the last full dash ends at 9, so a line to 8
  // or 9 equals one drawn down from 9, but a line to 10 would cut that dash in half. Solid lines
  // have no such step; there, another colour painted over the column in between forbids merging.
  const Case cases[] = {
      {"overlapping in step: one line", {{60, 9, 60, 27, 342, 0}, {60, 13, 60, 45, 342, 0}}, {{60, 9, 60, 45}}},
      {"touching in step: one line", {{60, 9, 60, 29, 342, 0}, {60, 29, 60, 45, 342, 0}}, {{60, 9, 60, 45}}},
      {"apart: two lines", {{60, 9, 60, 20, 342, 0}, {60, 25, 60, 45, 342, 0}}, {{60, 9, 60, 20}, {60, 25, 60, 45}}},
      {"out of step: two lines",
       {{60, 9, 60, 27, 342, 0}, {60, 11, 60, 45, 342, 0}},
       {{60, 9, 60, 27}, {60, 11, 60, 45}}},
      {"another column or layer: apart",
       {{60, 9, 60, 27, 342, 0}, {66, 9, 66, 27, 342, 0}, {60, 9, 60, 27, 340, 0}},
       {{60, 9, 60, 27}, {60, 9, 60, 27}, {66, 9, 66, 27}}},
      {"upwards ending in a gap: from the next dash down", {{60, 27, 60, 8, 342, 0}}, {{60, 9, 60, 27}}},
      {"upwards ending on a dash's start", {{60, 27, 60, 9, 342, 0}}, {{60, 9, 60, 27}}},
      {"upwards ending inside a dash: refused", {{60, 27, 60, 10, 342, 0}}, {}, 1},
      {"no length: refused", {{60, 9, 60, 9, 342, 0}}, {}, 1},
      {"across, not driving: refused", {{60, 9, 90, 9, 342, 0}}, {}, 1},
      {"driving, one colour, either way: one line",
       {{60, 9, 60, 27, 341, 0}, {60, 45, 60, 20, 341, 0}},
       {{60, 9, 60, 45}}},
      {"driving, another colour over the column in between: in order",
       {{60, 9, 60, 27, 341, 0}, {61, 30, 61, 40, 341, 1}, {60, 20, 60, 45, 341, 0}},
       {{60, 9, 60, 27}, {61, 30, 61, 40}, {60, 20, 60, 45}}},
      {"driving, another colour across the column in between: in order",
       {{60, 9, 60, 27, 341, 0}, {40, 30, 80, 30, 341, 1}, {60, 20, 60, 45, 341, 0}},
       {{60, 9, 60, 27}, {40, 30, 80, 30}, {60, 20, 60, 45}}},
      {"driving, another colour in another column: merged before it",
       {{60, 9, 60, 27, 341, 0}, {90, 30, 90, 40, 341, 1}, {60, 20, 60, 45, 341, 0}},
       {{60, 9, 60, 45}, {90, 30, 90, 40}}},
      {"driving, the same colour across the column: merged before it",
       {{60, 9, 60, 27, 341, 0}, {40, 30, 80, 30, 341, 0}, {60, 20, 60, 45, 341, 0}},
       {{60, 9, 60, 45}, {40, 30, 80, 30}}},
      {"driving, translucent: in order",
       {{60, 9, 60, 27, 341, 2}, {60, 20, 60, 45, 341, 2}},
       {{60, 9, 60, 27}, {60, 20, 60, 45}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BarChartFixture fixture;
    RelationshipLineMerger merger;
    std::size_t refused = 0;
    for (const auto& [x1, y1, x2, y2, layer, colour] : c.segments) {
      const schedule::rgb_t& rgb = colour == 0 ? grey : colour == 1 ? red : paleRed;
      // Layer 341 is the driving one and solid; the others in the table are dotted.
      const schedule::LineStyle style(rgb, 2.0, layer == 341 ? schedule::LineStyle::Solid : schedule::LineStyle::Dot);
      // Adds 1 for each segment the merger turns down, which a caller would then have to queue
      // itself.
      refused += !merger.take(x1, y1, x2, y2, static_cast<int>(layer), style);
    }
    // Lines are held back until this call. No cairo context is needed, as the operations are only
    // read and not rendered.
    merger.queueAll(fixture.visualizer, nullptr);
    EXPECT_EQ(refused, c.refused);
    EXPECT_EQ(queuedSegments(fixture), c.queued);
  }
}

// Lines of a column drawn over by later ones are left out; the image must stay
// that of cairo stroking every segment itself, in the flush's order (by layer,
// then as taken).
TEST(RelationshipLineMerger, LeavesOutOnlyLinesWhosePixelsLaterLinesPaintOver) {
  const schedule::rgb_t colours[] = {{0.706, 0.706, 0.706, 1.0}, {1.0, 0.0, 0.0, 1.0}, {1.0, 0.0, 0.0, 0.5}};
  struct Taken {
    double x1;
    double y1;
    double x2;
    double y2;
    int layer;
    // 0 grey, 1 red, 2 translucent red
    int colour;
    double width = 2.0;
    bool dotted = false;
  };
  struct Case {
    const char* name;
    std::vector<Taken> segments;
    std::size_t queued;
  };
  // A line may go only if later opaque, solid lines of the same width and column cover all of it.
  // An odd width shifts a line by half a pixel, so 10 to 60 at width 3 becomes 9.5 to 59.5, and
  // its end pixels are half covered and let the line below show through. A line from 20 to 50 lies
  // within the fully covered pixels and can be dropped.
  const Case cases[] = {
      {"alternating colours over a whole column: the last",
       {{60, 0, 60, 100, 341, 0}, {60, 0, 60, 100, 341, 1}, {60, 0, 60, 100, 341, 0}, {60, 100, 60, 0, 341, 1}},
       1},
      {"the colour of an earlier line again after another over it",
       {{60, 0, 60, 100, 341, 0}, {60, 0, 60, 50, 341, 1}, {60, 0, 60, 100, 341, 0}},
       1},
      {"under two later lines that join over it",
       {{60, 30, 60, 60, 341, 0}, {60, 0, 60, 45, 341, 1}, {60, 45, 60, 100, 341, 0}},
       2},
      {"a line without length of another colour between two: one line",
       {{60, 0, 60, 50, 341, 0}, {60, 30, 60, 30, 341, 1}, {60, 40, 60, 100, 341, 0}},
       1},
      {"a later line over part of it", {{60, 10, 60, 60, 341, 0}, {60, 40, 60, 100, 341, 1}}, 2},
      {"later lines leaving a gap over it",
       {{60, 10, 60, 60, 341, 0}, {60, 0, 60, 30, 341, 1}, {60, 31, 60, 100, 341, 0}},
       3},
      {"a later line within it", {{60, 0, 60, 100, 341, 0}, {60, 30, 60, 60, 341, 1}}, 2},
      {"a translucent line over it", {{60, 0, 60, 100, 341, 0}, {60, 0, 60, 100, 341, 2}}, 2},
      {"translucent under an opaque line", {{60, 30, 60, 60, 341, 2}, {60, 0, 60, 100, 341, 1}}, 2},
      {"a dotted line over it", {{60, 0, 60, 100, 341, 0}, {60, 0, 60, 100, 341, 1, 2.0, true}}, 2},
      {"under a dotted line of the next layer", {{60, 0, 60, 100, 340, 0, 2.0, true}, {60, 0, 60, 100, 341, 1}}, 2},
      {"a wider line over it", {{60, 0, 60, 100, 341, 0}, {60, 0, 60, 100, 341, 1, 4.0}}, 2},
      {"a line beside it", {{60, 0, 60, 100, 341, 0}, {62, 0, 62, 100, 341, 1}}, 2},
      {"a line across it", {{60, 40, 60, 50, 341, 0}, {40, 45, 80, 45, 341, 1, 12.0}}, 2},
      {"odd width, sharing the half pixel of its ends",
       {{60, 10, 60, 60, 341, 0, 3.0}, {60, 10, 60, 60, 341, 1, 3.0}},
       2},
      {"odd width, within the whole pixels", {{60, 20, 60, 50, 341, 0, 3.0}, {60, 10, 60, 60, 341, 1, 3.0}}, 1},
      {"odd width, one colour touching end to end", {{60, 10, 60, 30, 341, 0, 3.0}, {60, 30, 60, 60, 341, 0, 3.0}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zorbel::image::Surface merged(120, 110, CAIRO_FORMAT_ARGB32);
    zorbel::image::Surface oneByOne(120, 110, CAIRO_FORMAT_ARGB32);
    testing::paintWhite(merged);
    testing::paintWhite(oneByOne);
    const auto styleOf = [&colours](const Taken& t) {
      return schedule::LineStyle(colours[t.colour], t.width,
                                 t.dotted ? schedule::LineStyle::Dot : schedule::LineStyle::Solid);
    };
    BarChartFixture fixture;
    RelationshipLineMerger merger;
    for (const Taken& t : c.segments) {
      // Whatever the merger refuses is queued directly, so both images contain every segment of
      // the case.
      if (!merger.take(t.x1, t.y1, t.x2, t.y2, t.layer, styleOf(t)))
        fixture.visualizer.queue<RO_Line>(merged.getContext(), t.x1, t.y1, t.x2, t.y2, t.layer, styleOf(t));
    }
    merger.queueAll(fixture.visualizer, merged.getContext());
    EXPECT_EQ(queuedSegments(fixture).size(), c.queued);
    fixture.visualizer.renderOperations(merged.getContext());

    std::vector<Taken> inOrder = c.segments;
    // Higher layers are painted first and so end up underneath. The sort has to be stable, because
    // within a layer the order in which the segments were taken decides the colour on top.
    std::stable_sort(inOrder.begin(), inOrder.end(), [](const Taken& a, const Taken& b) { return a.layer > b.layer; });
    cairo_t* cr = oneByOne.getContext();
    for (const Taken& t : inOrder) {
      // Applies the same half-pixel shift for odd widths as the queued lines; without it the
      // images would differ for width 3 whatever the merger did.
      const double offset = oddWidthOffset(static_cast<long>(t.width));
      cairo_save(cr);
      applyLineStyle(cr, styleOf(t));
      cairo_move_to(cr, t.x1 - offset, t.y1 - offset);
      cairo_line_to(cr, t.x2 - offset, t.y2 - offset);
      cairo_stroke(cr);
      cairo_restore(cr);
    }
    std::size_t differing = 0;
    for (unsigned y = 0; y < 110; ++y) {
      // Counting the pixels instead of stopping at the first one lets a failure show how far the
      // images are apart.
      for (unsigned x = 0; x < 120; ++x) differing += merged.pixel(x, y) != oneByOne.pixel(x, y) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u);
  }
}

// ---- Relationships pass ----

TEST(RelationshipsPass, LayoutSwitchesChooseTheLinesShown) {
  struct Case {
    const char* name;
    bool driving;
    bool retainedLogic;
    bool showNonDriving;
    bool showRetainedLogic;
    bool shown;
  };
  // Retained logic has its own switch and also requires a driving line: showing non-driving lines
  // does not bring back a non-driving one that retains logic. A driving line without retained
  // logic needs no switch.
  const Case cases[] = {
      {"driving, every switch off", true, false, false, false, true},
      {"non-driving with non-driving hidden", false, false, false, true, false},
      {"non-driving with non-driving shown", false, false, true, false, true},
      {"non-driving retained logic with non-driving hidden", false, true, false, true, false},
      {"non-driving retained logic with both shown", false, true, true, true, false},
      {"driving retained logic with retained logic shown", true, true, false, true, true},
      {"driving retained logic with retained logic hidden", true, true, true, false, false},
  };
  // One fixture serves all cases, as each of them sets both switches anew.
  BarChartFixture fixture;
  schedule::Layout& layout = *fixture.view.layout();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layout.setShowNonDrivingRelationships(c.showNonDriving);
    layout.setShowRetainedLogicRelationships(c.showRetainedLogic);
    OrganizedBarRelationship line{Relationship()};
    line.driving = c.driving;
    line.retainedLogic = c.retainedLogic;
    EXPECT_EQ(isRelationshipShown(layout, line), c.shown);
  }
}

// The organized fixture with A100 -> A110 and A100 -> A120, both finish to
// start, every kind of line shown.
struct LinkedChart {
  LinkedChart() {
    schedule::ActivityManager& schedule = *chart.fixture.view.schedule();
    for (schedule::Activity* successor : {chart.fixture.a110, chart.fixture.a120}) {
      Relationship relationship(chart.fixture.a100, successor);
      relationship.setType(Relationship::FS);
      schedule.addRelationship(relationship, false);
    }
    schedule::Layout& layout = *chart.fixture.view.layout();
    layout.setShowRelationships(true);
    layout.setShowNonDrivingRelationships(true);
    // The chart was already organized when it was constructed, but without relationships; its
    // lines come into being only with this second run.
    chart.organization.organize(chart.fixture.view.project, measure);
  }

  // Paints the given strip and names each line that left a region, as in A100>A110. Only the
  // regions are cleared first, so the queue still holds the operations of earlier calls on the
  // same chart. The pass must return true even when it draws nothing.
  std::vector<std::string> drawnLines(double paintedY, double paintedHeight) {
    BarChartFixture& f = chart.fixture;
    f.context.paintedY = paintedY;
    f.context.paintedHeight = paintedHeight;
    f.regions.clear();
    EXPECT_TRUE(drawRelationships(f.visualizer, f.context, f.regions, 0));
    std::vector<std::string> lines;
    for (const auto& region : f.regions.getRegions()) {
      if (const auto* line = dynamic_cast<const MR_Relationship*>(region.get()))
        lines.push_back(line->getPredecessor()->getId() + ">" + line->getSuccessor()->getId());
    }
    return lines;
  }

  OrganizedChart chart;
};

TEST(RelationshipsPass, DrawsTheLinesThatReachIntoThePaintedHeight) {
  LinkedChart linked;
  ASSERT_EQ(linked.chart.organization.getRelationships().size(), 2u);
  // From the middle of row 0 the two lines go from y 9 down to 27 and to 45. A strip from 20 to 30
  // meets both, one from 37 to 57 only the second.
  EXPECT_EQ(linked.drawnLines(0, 54), (std::vector<std::string>{"A100>A110", "A100>A120"}));
  EXPECT_EQ(linked.drawnLines(20, 10), (std::vector<std::string>{"A100>A110", "A100>A120"}))
      << "A110's row top lies above, but its line ends at 27";
  EXPECT_EQ(linked.drawnLines(37, 20), (std::vector<std::string>{"A100>A120"}))
      << "both rows' tops lie above; A120's line ends at 45";
  EXPECT_EQ(linked.drawnLines(60, 20), (std::vector<std::string>{})) << "both lines end above";

  linked.chart.fixture.view.layout()->setShowRelationships(false);
  EXPECT_EQ(linked.drawnLines(0, 54), (std::vector<std::string>{}));
  linked.chart.fixture.view.layout()->setShowRelationships(true);
  BarChartFixture& f = linked.chart.fixture;
  f.regions.clear();
  // With view type 1 the pass reports success and leaves the regions empty, although relationships
  // are switched on again.
  EXPECT_TRUE(drawRelationships(f.visualizer, f.context, f.regions, 1));
  EXPECT_TRUE(f.regions.empty()) << "the network draws its own lines";
}

// A successor row whose top lies just above the painted area still shows the
// line's end in its band and the arrowhead on its bar.
TEST(RelationshipsPass, QueuesTheEndAndArrowheadOfALineBelowItsSuccessorsRowTop) {
  LinkedChart linked;
  BarChartFixture& f = linked.chart.fixture;
  ASSERT_EQ(linked.drawnLines(20, 10).front(), "A100>A110");
  bool end = false;
  // Looks only at x and at the end, because the upper part of the segment may be cut off at the
  // painted area.
  for (const Segment& segment : queuedSegments(f))
    end = end || (segment[0] == 60 && segment[2] == 60 && segment[3] == 27);
  EXPECT_TRUE(end) << "the vertical segment into A110's band";
  bool arrowhead = false;
  for (const RO_Triangle& triangle : f.queued<RO_Triangle>())
    arrowhead = arrowhead || triangle.corner(0) == (ChartPoint{60, 22});
  EXPECT_TRUE(arrowhead) << "the arrowhead on A110's bar";
}

TEST(RelationshipsPass, ReorganizingReplacesTheIndexedLines) {
  LinkedChart linked;
  // The first draw matters beyond its count: it makes the pass work with the two lines, so that an
  // index kept past organizing would still give two at the end.
  EXPECT_EQ(linked.drawnLines(0, 54).size(), 2u);
  schedule::ActivityManager& schedule = *linked.chart.fixture.view.schedule();
  Relationship extra(linked.chart.fixture.a110, linked.chart.fixture.a120);
  extra.setType(Relationship::FS);
  schedule.addRelationship(extra, false);
  linked.chart.organization.organize(linked.chart.fixture.view.project, measure);
  EXPECT_EQ(linked.drawnLines(0, 54).size(), 3u);
}

// A paint places the kept ends of its lines from their day numbers where the
// axis counts days: they must stand exactly where the dates themselves are
// placed, whatever the unit, anchor (a time of day, after the ends, none),
// buffer and scale.
TEST(RelationshipEndPositions, StandWhereTheDatesArePlaced) {
  using schedule::BaseUnit;
  using schedule::Instant;
  struct Case {
    BaseUnit unit;
    Instant anchor;
    std::int32_t buffer;
    double scale;
  };
  // The days cover an early and a late hour, an anchor after the dates and one more than a century
  // before them. Hours, weeks, months and the missing anchor must not be treated as a daily axis.
  const Case cases[] = {
      {BaseUnit::Days, VisualizerTestView::at(2023, 12, 28), 2, 6.0},
      {BaseUnit::Days, VisualizerTestView::at(2023, 12, 28, 23), 2, 6.0},
      {BaseUnit::Days, VisualizerTestView::at(2024, 1, 3, 12), 0, 7.5},
      {BaseUnit::Days, VisualizerTestView::at(2024, 3, 1), 5, 0.3},
      {BaseUnit::Days, VisualizerTestView::at(1901, 1, 1), 2, 12.0},
      {BaseUnit::Days, Instant(boost::date_time::not_a_date_time), 2, 6.0},
      {BaseUnit::Hours, VisualizerTestView::at(2023, 12, 31, 7), 2, 3.0},
      {BaseUnit::Weeks, VisualizerTestView::at(2023, 12, 27), 1, 20.0},
      {BaseUnit::Months, VisualizerTestView::at(2023, 11, 30), 1, 40.0},
  };
  LinkedChart linked;
  BarChartFixture& f = linked.chart.fixture;
  const auto& lines = linked.chart.organization.getRelationships();
  ASSERT_EQ(lines.size(), 2u);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i));
    f.view.project.setBaseUnit(c.unit);
    f.visualizer.setOrigin(c.anchor, c.buffer);
    ASSERT_TRUE(f.visualizer.setDevUnitsPerBaseUnit(c.scale));
    // Made after origin and scale are set and made anew for each case, since it takes the axis
    // from the visualizer.
    const EndPositions positions(f.visualizer);
    for (const OrganizedBarRelationship* line : lines) {
      const RelationshipEnds ends = relationshipEnds(*line);
      ASSERT_TRUE(ends.known);
      // Compared without tolerance: a kept end that differed by a rounding error could land on
      // another pixel than the bar it belongs to.
      EXPECT_EQ(positions.from(ends), f.visualizer.getDevUnitsForDate(ends.from));
      EXPECT_EQ(positions.to(ends), f.visualizer.getDevUnitsForDate(ends.to));
      // A daily axis places the day numbers alone, and the window's test on
      // them agrees with the test on the ends, whichever side the window is.
      EXPECT_EQ(positions.isDaily(), c.unit == BaseUnit::Days && !c.anchor.is_special());
      if (!positions.isDaily()) continue;
      EXPECT_EQ(positions.atDay(ends.fromDay), f.visualizer.getDevUnitsForDate(ends.from));
      EXPECT_EQ(positions.atDay(ends.toDay), f.visualizer.getDevUnitsForDate(ends.to));
      // Sorted, so that the windows below do not depend on which end lies further left.
      const double low = std::min(positions.from(ends), positions.to(ends));
      const double high = std::max(positions.from(ends), positions.to(ends));
      std::size_t besides = 0;
      // The windows are 10 wide. The first ends 40 before the line and the last starts 0.5 after
      // it, so at least these two lie beside it. The second just touches the left end; there only
      // the agreement of the two tests is checked.
      for (const double left : {low - 50, low - 10, low, (low + high) / 2, high, high + 0.5}) {
        RenderContext context;
        context.paintedX = left;
        context.paintedWidth = 10;
        const bool beside = liesBeside(positions, context, ends);
        EXPECT_EQ(liesBesideDays(positions, context, ends.fromDay, ends.toDay), beside) << "left " << left;
        besides += beside ? 1 : 0;
      }
      EXPECT_GE(besides, 2u) << "windows left and right of the line";
    }
  }
}

}  // namespace
}  // namespace visualization
