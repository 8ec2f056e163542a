/*
 * Paints the column table into a queue of drawing operations and a list of mouse regions, then
 * checks the positions, colours, fonts and layers found there rather than pixels. The fixture sets
 * the order of work: activities and codes are added, organize() turns them into rows and headings,
 * paint() fills the queue and the regions, and the query helpers pick out one kind of entry. Both
 * outputs keep growing from paint to paint, so a test that paints again first empties the queue
 * through renderOperations() and clears the regions. The last test compares the fast search for
 * the first row with a plain walk over the rows.
 */
#include "activity.h"
#include "activitymanager.h"
#include "columnpaint.h"
#include "generatedschedule.h"
#include "layout/hsl.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "mouseregionlist.h"
#include "mouseregionstable.h"
#include "organization/activitycodebarorganization.h"
#include "organization/organizedactivitycodevalue.h"
#include "queueddescription.h"
#include "schedulevisualizer.h"
#include "storepoint.h"
#include "testcanvas.h"
#include "textmeasuring.h"
#include "visualizertestview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace visualization {
namespace {

using schedule::Activity;
using schedule::OrganizedActivityCodeValue;
using schedule::OrganizedItem;
using schedule::rgb_t;
using schedule::Uuid;

const rgb_t kBlack(0.0, 0.0, 0.0, 1.0);
const rgb_t kWhite(1.0, 1.0, 1.0, 1.0);
const rgb_t kGrid(0.753, 0.753, 0.753, 1.0);
// One band of a row. A row holds a band for each comparison, so with two comparisons it is 36
// high.
constexpr double kRow = 18.0;
// Tied to the label height that measure() returns: changing that height shifts the expected y of
// everything below a heading.
constexpr double kHeading = 20.0;

// The default layout's table (ID 50, Description 200, Original Duration 65,
// Start 65, Finish 65) over activities of the active storepoint, organized
// with heading labels 12 high (so heading lines of 20), painted over
// 600 x 400 from the top left.
struct TableFixture {
  // The view keeps the address of the fixture's own organization, so a fixture must stay where it
  // was built and not be copied. The visible and painted areas start out equal; tests of culling
  // then move the painted one alone.
  TableFixture() {
    visualizer.attachView(&view);
    view.organization = &organization;
    context.cairo = canvas.cr();
    context.visibleWidth = context.paintedWidth = 600.0;
    context.visibleHeight = context.paintedHeight = 400.0;
  }

  // Hands back the pointer that addActivity returns, not the address of the local. Tests put that
  // pointer into the view's selection and focus.
  Activity* add(const std::string& id, const std::string& description = "") {
    Activity activity(id, schedule::BaseUnit::Days);
    activity.setDescription(description);
    return view.schedule()->addActivity(activity);
  }

  // A shown code of these values in a band colour and font.
  Uuid addCode(const std::string& name, const std::vector<std::string>& values, const rgb_t& colour, int points = 10) {
    schedule::ActivityManager& manager = *view.schedule();
    const Uuid code = manager.findOrAddActivityCode(name)->getUuid();
    for (const std::string& value : values) manager.findOrAddCodeValue(code, value);
    schedule::CodeOption option;
    option.codeUuid = code;
    option.color = colour;
    option.fontColor = kBlack;
    // A face of its own: the face cache is shared by every test of the program.
    option.font.face = "Table Heading Sans";
    option.font.points = points;
    option.shown = true;
    // The list grows with each call and is handed over whole, so a second code does not push out
    // the first. The order of the calls is the order of the levels: the first code added is level
    // 0, the next is level 1 inside it.
    shownCodes.push_back(option);
    view.layout()->setCodeOptions(shownCodes);
    return code;
  }

  // The value is looked up by name and created when it is not there yet, so a value need not have
  // been listed in addCode().
  void assign(const Activity* activity, const Uuid& code, const std::string& value) {
    schedule::ActivityManager& manager = *view.schedule();
    manager.assignActivityCode(activity->getUuid(), code, *manager.findOrAddCodeValue(code, value));
  }

  // Needed before the first paint() and again after a change to the activities, codes, comparisons
  // or rolled-up groups, since the rows and headings are worked out here and not while painting.
  void organize() { organization.organize(view.project, measure); }

  // Adds to whatever the queue and the regions already hold. A columnLimit of -1 sets no limit.
  // Printing is painted with both screen and interactive false.
  void paint(bool screen = true, std::int32_t columnLimit = -1, bool interactive = true) {
    EXPECT_TRUE(visualizer.drawColumnRows(context, screen, columnLimit, interactive, regions));
  }

  // The reference leads into the visualizer's live pool. It, and the pointers that textsOf() and
  // rectanglesOn() take from it, hold only until the next paint() or renderOperations().
  template <class Operation>
  const std::vector<Operation>& queued() const {
    return visualizer.getPools().pool<Operation>();
  }

  std::vector<const RO_ClippedText*> textsOf(const std::string& text) const {
    std::vector<const RO_ClippedText*> found;
    for (const RO_ClippedText& op : queued<RO_ClippedText>())
      if (op.getText() == text) found.push_back(&op);
    return found;
  }

  // Keeps the order of queueing, which the tests index by: row after row, and within a row column
  // after column. With the five default columns, entry 0 is the first row's ID cell, 1 its
  // description cell and 5 the second row's ID cell.
  std::vector<const RO_Rectangle*> rectanglesOn(int layer) const {
    std::vector<const RO_Rectangle*> found;
    for (const RO_Rectangle& op : queued<RO_Rectangle>())
      if (op.getLayer() == layer) found.push_back(&op);
    return found;
  }

  // The list mixes regions of several types, so the cast picks out the cells. Their order is that
  // of the rows and columns, as for the rectangles.
  std::vector<const MR_ColumnCell*> cells() const {
    std::vector<const MR_ColumnCell*> found;
    for (const auto& region : regions.getRegions())
      if (const auto* cell = dynamic_cast<const MR_ColumnCell*>(region.get())) found.push_back(cell);
    return found;
  }

  std::vector<const MR_ColumnActivityCode*> headingRegions() const {
    std::vector<const MR_ColumnActivityCode*> found;
    for (const auto& region : regions.getRegions())
      if (const auto* heading = dynamic_cast<const MR_ColumnActivityCode*>(region.get())) found.push_back(heading);
    return found;
  }

  // Counts headings only, from 0, passing over the activity rows between them. With one Area group
  // inside one Phase group, 0 is the Phase heading and 1 the Area heading. Gives null when there
  // are fewer than n + 1 headings.
  const OrganizedActivityCodeValue* headingAt(std::size_t n) const {
    std::size_t seen = 0;
    for (const OrganizedItem* item : organization.getRows()) {
      if (item->kind() != OrganizedItem::ActivityCodeValue) continue;
      if (seen++ == n) return static_cast<const OrganizedActivityCodeValue*>(item);
    }
    return nullptr;
  }

  // A second storepoint holding copies of every activity (same uuid), listed
  // second among the layout's comparisons in red; the copy of `renamed` gets
  // the ID `newId`.
  schedule::Storepoint* compareWithBaseline(const std::string& renamed = "", const std::string& newId = "") {
    // Call this after the activities have been added, since only those present now are copied, and
    // before organize(), since a second comparison doubles the height of each row.
    schedule::Storepoint* baseline = view.project.createStorepoint("Baseline", true);
    std::vector<Activity*> activities;
    view.schedule()->getActivities(activities);
    for (const Activity* activity : activities) {
      Activity copy(*activity);
      if (copy.getId() == renamed) copy.setId(newId);
      baseline->activityManager->addActivity(copy);
    }
    std::vector<schedule::StorepointComparison> comparisons = view.layout()->getComparisons();
    // Appended behind the comparisons the layout already has, so the active storepoint stays the
    // main band and the baseline becomes the compared one.
    comparisons.push_back({baseline->uuid, rgb_t(1.0, 0.0, 0.0, 1.0), "Baseline"});
    view.layout()->setComparisons(comparisons);
    view.layout()->syncComparisonBars();
    return baseline;
  }

  // One size for every text and font, so the heights of headings do not depend on the fonts
  // installed on the machine.
  static schedule::size_g<double> measure(const std::string&, const schedule::font_t&) { return {20.0, 12.0}; }

  // Declared ahead of the visualizer that is attached to it. Members are destroyed in reverse
  // order, so the visualizer goes first and is not left with a dead view.
  VisualizerTestView view;
  schedule::ActivityCodeBarOrganization organization;
  ScheduleVisualizer visualizer{nullptr};
  MouseRegionList regions;
  testing::Canvas canvas{600, 400};
  RenderContext context;
  std::vector<schedule::CodeOption> shownCodes;
};

// Takes the font by value, so the code option it came from keeps its own size.
schedule::font_t withPoints(schedule::font_t font, int points) {
  font.points = points;
  return font;
}

// ---- Rows and cells ----

TEST(ColumnRows, ADefaultRowIsWhiteWithGreyGridLinesAndBlackTextAndOneRegionPerCell) {
  TableFixture f;
  f.add("A100", "Survey");
  f.organize();
  f.paint();

  const auto outlines = f.rectanglesOn(kCellOutlineLayer);
  const auto fills = f.rectanglesOn(kCellFillLayer);
  // These two checks must stop the test on failure, because the loop below indexes five entries of
  // both lists.
  ASSERT_EQ(outlines.size(), 5u);
  ASSERT_EQ(fills.size(), 5u);
  // Each left edge is the sum of the widths before it: 0, 50, 50 + 200 = 250, 250 + 65 = 315, 315
  // + 65 = 380.
  const double lefts[] = {0, 50, 250, 315, 380};
  const double widths[] = {50, 200, 65, 65, 65};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(outlines[i]->getX(), lefts[i]);
    EXPECT_EQ(outlines[i]->getWidth(), widths[i]);
    EXPECT_EQ(outlines[i]->getHeight(), kRow);
    // A cell is two rectangles on two layers: one with the grid line and no fill, one with the
    // fill and no line.
    EXPECT_EQ(outlines[i]->getOutline(), schedule::LineStyle(kGrid, 1.0, schedule::LineStyle::Solid));
    EXPECT_EQ(outlines[i]->getFill().style, schedule::FillStyle::Transparent);
    EXPECT_EQ(fills[i]->getFill(), schedule::FillStyle(kWhite, schedule::FillStyle::Solid));
    EXPECT_EQ(fills[i]->getOutline().style, schedule::LineStyle::Transparent);
  }
  // Texts 3 in from the cell's left, one band high, black.
  const auto id = f.textsOf("A100");
  ASSERT_EQ(id.size(), 1u);
  EXPECT_EQ(id[0]->getX(), 3.0);
  // The 50 of the column less 3 at either side.
  EXPECT_EQ(id[0]->getWidth(), 44.0);
  EXPECT_EQ(id[0]->getHeight(), kRow);
  EXPECT_EQ(id[0]->getColour(), kBlack);
  EXPECT_EQ(id[0]->getLayer(), kTableTextLayer);
  // The ID column centres its cells, the description column leaves them left.
  EXPECT_EQ(id[0]->getAlignment(), kTextAlignCentreVertical | kTextAlignCentreHorizontal);
  ASSERT_EQ(f.textsOf("Survey").size(), 1u);
  EXPECT_EQ(f.textsOf("Survey")[0]->getAlignment(), kTextAlignCentreVertical);

  const auto cells = f.cells();
  ASSERT_EQ(cells.size(), 5u);
  EXPECT_EQ(cells[0]->getX(), 0.0);
  // A region is one unit larger than its cell both ways, 50 + 1 wide and 18 + 1 high, so
  // neighbouring regions overlap by the grid line between them.
  EXPECT_EQ(cells[0]->getWidth(), 51.0);
  EXPECT_EQ(cells[0]->getHeight(), kRow + 1.0);
  EXPECT_EQ(cells[0]->getLayer(), 10.0);
  EXPECT_EQ(cells[1]->getColumn(), f.view.layout()->getTableManager().getColumns()[1].column);
  EXPECT_EQ(cells[1]->getActivity()->getId(), "A100");
}

// The edge cases of the rows, each on the queue and the regions.
TEST(ColumnRows, EdgeCases) {
  struct Case {
    const char* name;
    std::function<void(TableFixture&)> check;
  };
  const Case cases[] = {
      {"one comparison: one band per row, the ID not bold",
       [](TableFixture& f) {
         f.add("A100");
         f.organize();
         f.paint();
         const auto id = f.textsOf("A100");
         ASSERT_EQ(id.size(), 1u);
         EXPECT_EQ(id[0]->getFontFace(), getCairoFontFace(f.view.layout()->getRowFont()));
         EXPECT_TRUE(f.rectanglesOn(kComparedBandLayer).empty());
       }},
      {"two comparisons: the main ID bold, an unchanged compared ID left out, a changed one shown",
       [](TableFixture& f) {
         f.add("A100");
         f.add("A110");
         // Both activities get a copy in the baseline, but only A110's copy has another ID. A100
         // therefore covers the unchanged case and A110 the changed one.
         f.compareWithBaseline("A110", "B110");
         f.organize();
         f.paint();
         schedule::font_t bold = f.view.layout()->getRowFont();
         bold.weight = schedule::font_t::Bold;
         const auto main = f.textsOf("A100");
         // Two storepoints hold an A100, yet the text is queued once: the compared band leaves out
         // an ID equal to the main one.
         ASSERT_EQ(main.size(), 1u);
         EXPECT_EQ(main[0]->getFontFace(), getCairoFontFace(bold));
         const auto changed = f.textsOf("B110");
         ASSERT_EQ(changed.size(), 1u);
         EXPECT_EQ(changed[0]->getFontFace(), getCairoFontFace(f.view.layout()->getRowFont()));
         // Rows of two bands: A110's row starts at 36, its compared band at 54.
         EXPECT_EQ(changed[0]->getY(), 54.0);
         // The main band still shows A110; only the band below it reads B110.
         EXPECT_EQ(f.textsOf("A110").size(), 1u);
         // The compared bands: tinted, no outline, one unit below the band's top.
         const auto tints = f.rectanglesOn(kComparedBandLayer);
         // Two rows of five columns, one tint for each compared cell.
         ASSERT_EQ(tints.size(), 10u);
         // The first compared band starts at 18. One unit lower gives 19, and the height left is
         // 18 - 1 = 17.
         EXPECT_EQ(tints[0]->getY(), 19.0);
         EXPECT_EQ(tints[0]->getHeight(), 17.0);
         EXPECT_EQ(tints[0]->getFill().color, paleTint(rgb_t(1.0, 0.0, 0.0, 1.0)));
         EXPECT_EQ(tints[0]->getOutline().style, schedule::LineStyle::Transparent);
         // Main-band cells cover the whole row; regions only for them.
         EXPECT_EQ(f.rectanglesOn(kCellOutlineLayer)[0]->getHeight(), 36.0);
         // Two rows of five cells. Counting the compared bands as well would give 20.
         EXPECT_EQ(f.cells().size(), 10u);
       }},
      {"a column limit of 2 draws the first two columns only",
       [](TableFixture& f) {
         f.add("A100", "Survey");
         f.organize();
         f.paint(true, 2);
         EXPECT_EQ(f.cells().size(), 2u);
         EXPECT_EQ(f.rectanglesOn(kCellFillLayer).size(), 2u);
         EXPECT_EQ(f.queued<RO_ClippedText>().size(), 2u);
       }},
      {"a selected row in the theme's colours, the focused cell ringed on layer 9",
       [](TableFixture& f) {
         const Activity* a100 = f.add("A100", "Survey");
         f.add("A110");
         f.organize();
         // Selection, highlight colours and focus are read while painting, so they can be set
         // after organize().
         f.view.selection.insert(a100);
         f.view.highlight = rgb_t(0.2, 0.4, 0.6, 1.0);
         f.view.highlightText = rgb_t(0.9, 0.9, 0.8, 1.0);
         f.view.focusedActivity = a100;
         f.view.focusedColumn = f.view.layout()->getTableManager().getColumns()[1].column.get();
         f.paint();
         const auto fills = f.rectanglesOn(kCellFillLayer);
         ASSERT_EQ(fills.size(), 10u);
         // Entry 0 belongs to the selected A100, entry 5 to A110, which keeps the plain white.
         EXPECT_EQ(fills[0]->getFill().color, f.view.highlight);
         EXPECT_EQ(fills[5]->getFill().color, kWhite);
         // Around a selected cell the grid line is the mean of highlight and grid grey, channel by
         // channel; red gives (0.2 + 0.753) / 2 = 0.4765.
         EXPECT_EQ(f.rectanglesOn(kCellOutlineLayer)[0]->getOutline().color,
                   rgb_t((0.2 + 0.753) / 2, (0.4 + 0.753) / 2, (0.6 + 0.753) / 2, 1.0));
         EXPECT_EQ(f.textsOf("A100")[0]->getColour(), f.view.highlightText);
         EXPECT_EQ(f.textsOf("A110")[0]->getColour(), kBlack);
         const auto ring = f.rectanglesOn(kFocusRingLayer);
         ASSERT_EQ(ring.size(), 1u);
         // The focused description cell spans 50 to 250 and is 18 high. The ring starts one unit
         // inside it at (51, 1) and is three units smaller than the cell each way: 200 - 3 = 197
         // and 18 - 3 = 15.
         EXPECT_EQ(ring[0]->getX(), 51.0);
         EXPECT_EQ(ring[0]->getY(), 1.0);
         EXPECT_EQ(ring[0]->getWidth(), 197.0);
         EXPECT_EQ(ring[0]->getHeight(), 15.0);
         EXPECT_EQ(ring[0]->getOutline(), schedule::LineStyle(f.view.highlightText, 2.0, schedule::LineStyle::Solid));
       }},
      {"the printout draws neither the selection nor the focus ring",
       [](TableFixture& f) {
         const Activity* a100 = f.add("A100");
         f.organize();
         f.view.selection.insert(a100);
         f.view.focusedActivity = a100;
         f.view.focusedColumn = f.view.layout()->getTableManager().getColumns()[0].column.get();
         // The selection and the focus are still set in the view; it is the two false arguments
         // that keep them off the paper.
         f.paint(false, -1, false);
         EXPECT_EQ(f.rectanglesOn(kCellFillLayer)[0]->getFill().color, kWhite);
         EXPECT_TRUE(f.rectanglesOn(kFocusRingLayer).empty());
       }},
      {"a row inside the update window takes the data-date tint, a selected one the highlight",
       [](TableFixture& f) {
         f.add("A100");
         const Activity* a110 = f.add("A110");
         f.organize();
         f.view.updateInProgress = true;
         // Both rows lie in the update window and A110 is selected as well, which shows which
         // colour wins: the highlight goes over the tint.
         f.view.selection.insert(a110);
         f.paint();
         const rgb_t tint = f.view.layout()->getSightlines().getDataDateHighlightColor();
         const auto fills = f.rectanglesOn(kCellFillLayer);
         ASSERT_EQ(fills.size(), 10u);
         // Neither activity is complete: both lie in the window.
         EXPECT_EQ(fills[0]->getFill().color, tint);
         EXPECT_EQ(fills[5]->getFill().color, f.view.highlight);
         // The grid line is blended with the tint in the same way as with the highlight.
         EXPECT_EQ(f.rectanglesOn(kCellOutlineLayer)[0]->getOutline().color, meanColour(tint, kGrid));
       }},
  };
  // Each case gets a fresh fixture, so nothing queued or selected carries over. A failed ASSERT
  // leaves only the lambda of its case and the later cases still run; the trace names the case in
  // the failure message.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableFixture f;
    c.check(f);
  }
}

TEST(ColumnRows, ScreenDrawsARowReachingIntoTheAreaAndPrintingOnlyRowsEndingInIt) {
  TableFixture f;
  for (const char* id : {"A100", "A110", "A120", "A130", "A140"}) f.add(id);
  f.organize();
  // Rows at 0, 18, 36, 54, 72; the area from 20 to 60.
  f.context.paintedY = 20.0;
  // The area is 40 high from 20, so it ends at 60. The visible area is left alone, since the
  // choice of rows follows the painted one.
  f.context.paintedHeight = 40.0;
  const auto drawnIds = [&f] {
    std::vector<std::string> ids;
    // Each row yields five cells with the same activity, so an ID is taken only when it differs
    // from the one before.
    for (const MR_ColumnCell* cell : f.cells())
      if (ids.empty() || ids.back() != cell->getActivity()->getId()) ids.push_back(cell->getActivity()->getId());
    return ids;
  };
  f.paint(true);
  // A100 ends at 18, above the area. A110 (18 to 36) and A130 (54 to 72) are cut by its edges but
  // still drawn on screen. A140 starts at 72, past 60.
  EXPECT_EQ(drawnIds(), (std::vector<std::string>{"A110", "A120", "A130"}));
  f.regions.clear();
  // Empties the queue before the next pass; the regions are a separate list and are cleared on
  // their own.
  f.visualizer.renderOperations(f.canvas.cr());
  f.paint(false, -1, false);
  // A110 ends at 36, A120 at 54; A130 ends at 72, below the area, and ends the walk.
  EXPECT_EQ(drawnIds(), (std::vector<std::string>{"A110", "A120"}));
  // A row ending exactly at the area's top still touches it.
  f.regions.clear();
  f.visualizer.renderOperations(f.canvas.cr());
  f.context.paintedY = 36.0;
  f.paint(true);
  // The area now starts at 36, where A110 ends. The comparison at the top edge is thus inclusive,
  // and the row still comes first.
  EXPECT_EQ(drawnIds().front(), "A110");
}

TEST(ColumnRows, ATextWiderThanItsColumnLessFiveGetsItsTooltip) {
  TableFixture f;
  f.add("A100", "Foundations and footings");
  f.organize();
  // Measured with the real row font rather than measure(), because the tooltip depends on the
  // drawn width. The width is cut to a whole number so that adding 5 or 4 below gives whole column
  // widths.
  const double width =
      std::trunc(measureTextSize(f.canvas.cr(), f.view.layout()->getRowFont(), "Foundations and footings").width);
  // The two sides of the limit. For a text 130 wide, a column of 135 leaves exactly 130 and needs
  // no tooltip, while one of 134 leaves 129 and gets the full text.
  for (const auto& [columnWidth, tooltip] :
       {std::pair{width + 5.0, std::string()}, std::pair{width + 4.0, std::string("Foundations and footings")}}) {
    // Works on a copy of the column, which goes back into the same place at index 1; the change
    // takes effect with the next paint().
    schedule::TableColumn description = f.view.layout()->getTableManager().getColumns()[1];
    description.width = static_cast<std::int32_t>(columnWidth);
    f.view.layout()->getTableManager().setColumnAt(description, 1);
    f.regions.clear();
    f.paint();
    ASSERT_EQ(f.cells().size(), 5u);
    EXPECT_EQ(f.cells()[1]->getTooltip(), tooltip) << "column " << columnWidth;
    EXPECT_EQ(f.cells()[0]->getTooltip(), "");
    // Without this the second width would paint on top of the first one's queue.
    f.visualizer.renderOperations(f.canvas.cr());
  }
}

TEST(ColumnRows, ColumnsLeftOfTheAreaAreSkippedAndTheWalkStopsAtItsRightEdge) {
  TableFixture f;
  f.add("A100");
  f.organize();
  // Description spans 50 to 250, Original Duration 250 to 315.
  f.context.paintedX = 251.0;
  // The area runs from 251 to 311. Description ends at 250 and is passed over, Original Duration
  // (250 to 315) reaches in, and Start begins at 315, beyond the right edge, where the walk ends.
  f.context.paintedWidth = 60.0;
  f.paint();
  const auto cells = f.cells();
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0]->getX(), 250.0);
}

TEST(ColumnRows, CellColourRulesColourTheirColumnsTheLastEntryWinningAndDimmedTextsLighten) {
  TableFixture f;
  f.add("A100", "Survey");
  f.add("B200", "Design");
  f.organize();
  const auto& columns = f.view.layout()->getTableManager().getColumns();
  const rgb_t red(0.6, 0.0, 0.0, 1.0);
  const rgb_t pink(1.0, 0.8, 0.8, 1.0);
  const rgb_t green(0.0, 0.4, 0.0, 1.0);
  const rgb_t mint(0.8, 1.0, 0.8, 1.0);
  schedule::CellColorRule rule;
  rule.name = "A activities";
  // Accepts A100, whose ID contains an A, and rejects B200.
  rule.optionalCriteria.push_back(
      schedule::FilterCriterion("ID", schedule::CriteriaComparison::Contains, std::string("A")));
  // A fresh column of the same name matches by its name.
  rule.entries.push_back({schedule::CellColorRule::EntryKind::Column, columns[1].column->clone(), red, pink});
  // The second entry for the same column. Both apply to A100, and the later one has to win: green
  // on mint, not red on pink.
  rule.entries.push_back({schedule::CellColorRule::EntryKind::Column, columns[1].column->clone(), green, mint});
  f.view.layout()->addCellColorRule(rule);
  // The copy takes over the criterion, and turning it round makes it accept B200 and reject A100.
  // The entries copied with it are replaced below by a single one for the ID column.
  schedule::CellColorRule inverted = rule;
  inverted.invert = 1;
  inverted.entries = {{schedule::CellColorRule::EntryKind::Column, columns[0].column, red, pink}};
  f.view.layout()->addCellColorRule(inverted);
  f.paint();

  const auto fills = f.rectanglesOn(kCellFillLayer);
  ASSERT_EQ(fills.size(), 10u);
  // Entry 1 is A100's description cell.
  EXPECT_EQ(fills[1]->getFill().color, mint);
  EXPECT_EQ(f.textsOf("Survey")[0]->getColour(), green);
  // A100's ID cell stays white: the rule that accepts A100 has no entry for the ID column, and the
  // inverse rule does not accept A100.
  EXPECT_EQ(fills[0]->getFill().color, kWhite);
  // B200 fails the rule and passes its inverse.
  EXPECT_EQ(fills[5]->getFill().color, pink);
  EXPECT_EQ(f.textsOf("B200")[0]->getColour(), red);
  // Entry 6 is B200's description cell. The entries for that column belong to the rule B200 fails.
  EXPECT_EQ(fills[6]->getFill().color, kWhite);
}

TEST(ColumnRows, ACellColourEntryWithAComparisonColoursBothItsColumnsOnlyWhereItHolds) {
  TableFixture f;
  // Identifies the user-defined field that both activities fill in and that the condition below
  // compares with their early start.
  const schedule::Uuid imported = schedule::newUuid();
  const schedule::Instant monday(boost::gregorian::date(2024, 1, 1));
  f.add("A100", "Survey");
  f.add("B200", "Design");
  Activity* agreeing = f.view.schedule()->findActivityById("A100");
  Activity* differing = f.view.schedule()->findActivityById("B200");
  // Both get the same early start, so only the user-defined value decides: the same instant for
  // A100, one day later for B200.
  for (Activity* activity : {agreeing, differing}) activity->setEarlyStart(monday);
  agreeing->setUserDefinedData(imported, schedule::UserDefinedValue(monday));
  differing->setUserDefinedData(imported, schedule::UserDefinedValue(monday + boost::gregorian::days(1)));
  f.organize();
  const auto& columns = f.view.layout()->getTableManager().getColumns();
  const rgb_t green(0.0, 0.4, 0.0, 1.0);
  const rgb_t mint(0.8, 1.0, 0.8, 1.0);
  schedule::CellColorRule rule;
  rule.name = "agreement";
  // No criteria, turned round: every activity is accepted.
  rule.invert = 1;
  schedule::CellColorRule::Entry entry{schedule::CellColorRule::EntryKind::Column, columns[0].column, green, mint};
  // The colours of one entry go to both columns of the pair, here ID and description, provided the
  // condition holds for the activity of that row.
  entry.pairedColumn = columns[1].column;
  entry.condition = schedule::ScheduledFieldComparison{schedule::ScheduledFieldComparison::Field::EarlyStart, imported,
                                                       schedule::ScheduledFieldComparison::Relation::Equal};
  rule.entries.push_back(entry);
  f.view.layout()->addCellColorRule(rule);
  f.paint();

  const auto fills = f.rectanglesOn(kCellFillLayer);
  ASSERT_EQ(fills.size(), 10u);
  EXPECT_EQ(fills[0]->getFill().color, mint);
  EXPECT_EQ(fills[1]->getFill().color, mint);
  // The third column belongs to neither side of the pair, so it stays white even where the
  // condition holds.
  EXPECT_EQ(fills[2]->getFill().color, kWhite);
  // The rule accepts B200 too, but its two dates are a day apart, so the condition fails and both
  // paired cells stay white.
  EXPECT_EQ(fills[5]->getFill().color, kWhite);
  EXPECT_EQ(fills[6]->getFill().color, kWhite);
}

// ---- Code headings ----

TEST(ColumnCodeHeadings, EdgeCases) {
  struct Case {
    const char* name;
    std::function<void(TableFixture&)> check;
  };
  const rgb_t blue(0.2, 0.4, 0.8, 1.0);
  const Case cases[] = {
      {"no value: \"No value assigned\" in italics and the dimmer colour",
       [blue](TableFixture& f) {
         const Uuid phase = f.addCode("Phase", {"Design"}, blue);
         f.assign(f.add("A100"), phase, "Design");
         // Left without a Phase value, so it falls under a heading of its own beside Design.
         f.add("A110");
         f.organize();
         f.paint();
         const auto label = f.textsOf("No value assigned");
         ASSERT_EQ(label.size(), 1u);
         schedule::font_t italic = f.shownCodes[0].font;
         italic.style = schedule::font_t::Italic;
         EXPECT_EQ(label[0]->getFontFace(), getCairoFontFace(italic));
         // Halfway between the band colour and the font colour: (0.1, 0.2, 0.4) for this blue and
         // black.
         EXPECT_EQ(label[0]->getColour(), meanColour(blue, kBlack));
         const auto design = f.textsOf("Design");
         ASSERT_EQ(design.size(), 1u);
         EXPECT_EQ(design[0]->getFontFace(), getCairoFontFace(f.shownCodes[0].font));
         EXPECT_EQ(design[0]->getColour(), kBlack);
         EXPECT_EQ(design[0]->getX(), 20.0);
         EXPECT_EQ(design[0]->getHeight(), kHeading);
       }},
      {"a rolled-up group of one reads \"1 activity\", of twelve \"12 activities\"",
       [blue](TableFixture& f) {
         const Uuid phase = f.addCode("Phase", {"Design", "Build"}, blue);
         f.assign(f.add("A100"), phase, "Design");
         for (int i = 0; i < 12; ++i) f.assign(f.add("B" + std::to_string(100 + i)), phase, "Build");
         f.organize();
         // The first organize() has to come before this, as the groups are collected from the
         // headings it makes. The second one, after the layout knows what is rolled up, applies
         // it. The two calls add up: both groups end up rolled up.
         f.view.layout()->setRolledUp(f.headingAt(0)->collectGroups());
         f.view.layout()->setRolledUp(f.headingAt(1)->collectGroups());
         f.organize();
         f.paint();
         ASSERT_EQ(f.textsOf("1 activity").size(), 1u);
         const auto twelve = f.textsOf("12 activities");
         ASSERT_EQ(twelve.size(), 1u);
         // 5 in from the visible area's right edge, right aligned.
         EXPECT_EQ(twelve[0]->getX(), 0.0);
         // The visible area is 600 wide, less the 5 at the right.
         EXPECT_EQ(twelve[0]->getWidth(), 595.0);
         EXPECT_EQ(twelve[0]->getAlignment(), kTextAlignRight | kTextAlignCentreVertical);
         EXPECT_EQ(twelve[0]->getColour(), meanColour(blue, kBlack));
         // Each activity sits in a rolled-up group, so no row is drawn, and the summary lines have
         // no cell regions.
         EXPECT_TRUE(f.cells().empty());
       }},
      {"count fonts of 8 and 14 points from code fonts of 10 and 20",
       [blue](TableFixture& f) {
         const Uuid phase = f.addCode("Phase", {"Design"}, blue, 10);
         const Uuid area = f.addCode("Area", {"North"}, blue, 20);
         const Activity* a100 = f.add("A100");
         f.assign(a100, phase, "Design");
         f.assign(a100, area, "North");
         f.organize();
         // Heading 1 is Area inside Phase, so the count shown first belongs to the 20-point code.
         f.view.layout()->setRolledUp(f.headingAt(1)->collectGroups());
         f.organize();
         f.paint();
         ASSERT_EQ(f.textsOf("1 activity").size(), 1u);
         EXPECT_EQ(f.textsOf("1 activity")[0]->getFontFace(), getCairoFontFace(withPoints(f.shownCodes[1].font, 14)));
         EXPECT_EQ(f.textsOf("1 activity")[0]->getFontSize(), drawingFontSize(withPoints(f.shownCodes[1].font, 14)));
         f.visualizer.renderOperations(f.canvas.cr());
         // Now the outer Phase group is rolled up as well. The Area heading below it disappears,
         // so the single count left is the one from the 10-point code.
         f.view.layout()->setRolledUp(f.headingAt(0)->collectGroups());
         f.organize();
         f.paint();
         ASSERT_EQ(f.textsOf("1 activity").size(), 1u);
         EXPECT_EQ(f.textsOf("1 activity")[0]->getFontSize(), drawingFontSize(withPoints(f.shownCodes[0].font, 8)));
       }},
      {"three levels: cells from 15, stripes at 0-5, 5-10 and 10-15",
       [blue](TableFixture& f) {
         // The order of these three calls makes One level 0, Two level 1 and Three level 2.
         const Uuid first = f.addCode("One", {"X"}, rgb_t(1.0, 0.0, 0.0, 1.0));
         const Uuid second = f.addCode("Two", {"Y"}, rgb_t(0.0, 1.0, 0.0, 1.0));
         const Uuid third = f.addCode("Three", {"Z"}, blue);
         const Activity* a100 = f.add("A100");
         f.assign(a100, first, "X");
         f.assign(a100, second, "Y");
         f.assign(a100, third, "Z");
         f.organize();
         f.paint();
         for (int level = 0; level < 3; ++level) {
           SCOPED_TRACE(level);
           // Fills of the headings lie on layer 1000 less the level, outlines on 500 less the
           // level, so each level can be looked up by itself.
           const auto fill = f.rectanglesOn(1000 - level);
           ASSERT_EQ(fill.size(), 1u);
           // Each level moves in by 5, leaving a stripe of the parent's colour at the left.
           EXPECT_EQ(fill[0]->getX(), 5.0 * level);
           EXPECT_EQ(fill[0]->getFill().color, f.shownCodes[static_cast<std::size_t>(level)].color);
           // The table is 3 × 5 + 445 + 1 wide; the band ends one short.
           EXPECT_EQ(fill[0]->getX() + fill[0]->getWidth(), 460.0);
           const auto outline = f.rectanglesOn(500 - level);
           ASSERT_EQ(outline.size(), 1u);
           EXPECT_EQ(outline[0]->getFill().style, schedule::FillStyle::Transparent);
         }
         ASSERT_FALSE(f.cells().empty());
         // Three levels of 5 push the first column to 15.
         EXPECT_EQ(f.cells()[0]->getX(), 15.0);
         const auto regions = f.headingRegions();
         ASSERT_EQ(regions.size(), 3u);
         // The path holds one step for each level down to this heading: X, Y, Z.
         EXPECT_EQ(regions[2]->getPath().size(), 3u);
         EXPECT_EQ(regions[2]->getLayer(), 998.0);
         EXPECT_EQ(regions[2]->getX(), 10.0);
         // From its left edge at 10 the region reaches to 463, two units past the table's width of
         // 461, which makes it 453 wide.
         EXPECT_EQ(regions[2]->getWidth(), 461.0 + 2.0 - 10.0);
       }},
      {"an expanded heading: no expander, its band over its whole group",
       [blue](TableFixture& f) {
         const Uuid phase = f.addCode("Phase", {"Design"}, blue);
         f.assign(f.add("A100"), phase, "Design");
         f.assign(f.add("A110"), phase, "Design");
         f.organize();
         f.paint();
         // The expander is made of a rounded rectangle and lines, so with neither queued there is
         // none.
         EXPECT_TRUE(f.queued<RO_RoundedRectangle>().empty());
         EXPECT_TRUE(f.queued<RO_Line>().empty());
         const auto band = f.rectanglesOn(1000);
         ASSERT_EQ(band.size(), 1u);
         EXPECT_EQ(band[0]->getY(), 0.0);
         // The heading line and both rows: 20 + 2 × 18 = 56.
         EXPECT_EQ(band[0]->getHeight(), kHeading + 2 * kRow);
         EXPECT_EQ(f.cells().size(), 10u);
       }},
      {"a rolled-up heading: the expander at the visible left, summary cells in the non-text columns",
       [blue](TableFixture& f) {
         const Uuid phase = f.addCode("Phase", {"Design"}, blue);
         for (const char* id : {"A100", "A110"}) {
           Activity* activity = f.add(id);
           activity->setOriginalDuration(schedule::BaseSpan(3, schedule::BaseUnit::Days));
           f.assign(activity, phase, "Design");
         }
         f.organize();
         f.view.layout()->setRolledUp(f.headingAt(0)->collectGroups());
         f.organize();
         // Moves the visible and painted left edges together. The ID column spans 5 to 55 under
         // one heading level, so it still reaches past 40 and all five summary cells are drawn.
         f.context.visibleX = f.context.paintedX = 40.0;
         f.paint();
         const auto box = f.queued<RO_RoundedRectangle>();
         ASSERT_EQ(box.size(), 1u);
         // 5 in from the visible left at 40, so the expander stays in view when the table is
         // scrolled sideways. Its top is 4 above the middle of the 20-high heading line.
         EXPECT_EQ(box[0].getX(), 45.0);
         EXPECT_EQ(box[0].getY(), 10.0 - 4.0);
         EXPECT_EQ(box[0].getLayer(), 4);
         ASSERT_EQ(f.queued<RO_Line>().size(), 2u);
         // The summary frame: textual columns in the band's blend, the others plain.
         const auto frames = f.rectanglesOn(kCellOutlineLayer);
         ASSERT_EQ(frames.size(), 5u);
         EXPECT_EQ(frames[0]->getY(), kHeading);
         // Textual columns get two thirds of the band colour as their line, the others a quarter
         // of it.
         EXPECT_EQ(frames[0]->getOutline().color, rgb_t(0.2 * (2.0 / 3.0), 0.4 * (2.0 / 3.0), 0.8 * (2.0 / 3.0), 1.0));
         EXPECT_EQ(frames[2]->getOutline().color, rgb_t(0.2 * 0.25, 0.4 * 0.25, 0.8 * 0.25, 1.0));
         const auto fills = f.rectanglesOn(kCellFillLayer);
         // Three parts white to two parts band colour; red gives (3 + 2 × 0.2) / 5 = 0.68.
         EXPECT_EQ(fills[0]->getFill().color, rgb_t((3 + 0.4) / 5, (3 + 0.8) / 5, (3 + 1.6) / 5, 1.0));
         EXPECT_EQ(fills[2]->getFill().color, kWhite);
         // No ID or description summary; the other columns' summaries are queued.
         EXPECT_TRUE(f.textsOf("A100").empty());
         // The summary line starts at 20, right below the heading, whose own texts start at 0, so
         // the y tells them apart. One text is enough here; which columns yield a summary is not
         // pinned down.
         std::size_t summaries = 0;
         for (const RO_ClippedText& text : f.queued<RO_ClippedText>())
           if (text.getY() == kHeading) ++summaries;
         EXPECT_GE(summaries, 1u);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableFixture f;
    c.check(f);
  }
}

TEST(ColumnCodeHeadings, AHeadingOfACodeNoLongerShownIsSkippedQuietly) {
  TableFixture f;
  const Uuid phase = f.addCode("Phase", {"Design"}, rgb_t(0.2, 0.4, 0.8, 1.0));
  f.assign(f.add("A100"), phase, "Design");
  f.organize();
  // The code is hidden after organize() and the rows are not rebuilt, so the organization still
  // holds a heading whose code the layout no longer shows.
  std::vector<schedule::CodeOption> hidden = f.shownCodes;
  hidden[0].shown = false;
  f.view.layout()->setCodeOptions(hidden);
  ::LogCapture log;
  f.paint();
  EXPECT_TRUE(f.headingRegions().empty());
  EXPECT_TRUE(f.rectanglesOn(1000).empty());
  EXPECT_TRUE(f.textsOf("Design").empty());
  // The activity under the skipped heading still gets its full row.
  EXPECT_EQ(f.cells().size(), 5u);
  EXPECT_EQ(log.count(google::GLOG_ERROR, ""), 0);
  EXPECT_EQ(log.count(google::GLOG_WARNING, ""), 0);
}

TEST(ColumnCodeHeadings, AHeadingUnderARolledUpParentDrawsNothing) {
  TableFixture f;
  const Uuid phase = f.addCode("Phase", {"Design"}, rgb_t(0.2, 0.4, 0.8, 1.0));
  const Uuid area = f.addCode("Area", {"North"}, rgb_t(0.8, 0.4, 0.2, 1.0));
  const Activity* a100 = f.add("A100");
  f.assign(a100, phase, "Design");
  f.assign(a100, area, "North");
  f.organize();
  const OrganizedActivityCodeValue* inner = f.headingAt(1);
  ASSERT_NE(inner, nullptr);
  // Set directly on the parent instead of through the layout and organize(), which keeps the inner
  // heading at hand to be passed to the drawing call on its own.
  const_cast<OrganizedActivityCodeValue*>(inner->parent)->rolledUp = true;
  // False means nothing was drawn; the queue and the regions must then both be untouched.
  EXPECT_FALSE(f.visualizer.drawColumnCodeHeading(f.context, *inner, f.shownCodes[1], 1, -1, f.regions));
  EXPECT_TRUE(f.visualizer.getPools().size() == 0);
  EXPECT_TRUE(f.regions.empty());
}

// ---- The search against the walk from the top ----

// The walk from the first row that the pass's search replaces: every row and
// heading in order, culled one by one.
void walkFromTheTop(ScheduleVisualizer& visualizer, const schedule::ActivityCodeBarOrganization& organization,
                    const schedule::Layout& layout, const RenderContext& context, MouseRegionList& regions) {
  const std::vector<schedule::CodeOption> shown = layout.getShownCodeOptions();
  const double top = context.paintedY;
  const double bottom = context.paintedY + context.paintedHeight;
  for (const OrganizedItem* item : organization.getRows()) {
    if (item->kind() == OrganizedItem::BarActivity) {
      const auto& row = static_cast<const schedule::OrganizedBarActivity&>(*item);
      // Rows are compared by truncated top and height, and the drawing search has to cull by the
      // same values, or the two would differ at the edges of the area.
      const double y = std::trunc(row.top);
      const double h = std::trunc(row.height);
      // The row ends above the area. With top 36, a row of 18 starting at 18 gives 36 - 18 = 18,
      // which is not greater than 18, so a row that just touches is drawn.
      if (top - h > y) continue;
      // Rows come in order from top to bottom, so the first one below the area ends the walk.
      if (y > bottom) break;
      visualizer.drawColumnRow(context, row, -1, true, regions);
    } else if (item->kind() == OrganizedItem::ActivityCodeValue) {
      const auto& heading = static_cast<const OrganizedActivityCodeValue&>(*item);
      // A heading counts with the height of its whole group, because its band runs down beside the
      // rows. One at 0 with a group 1000 high must still be drawn for an area from 250 to 550,
      // although its own line is far above.
      if (top > heading.top + heading.groupHeight || heading.top > bottom) continue;
      // The level is the position among the shown codes. A heading whose code is not in the list
      // matches nothing and is passed over.
      for (std::size_t level = 0; level < shown.size(); ++level) {
        if (shown[level].codeUuid != heading.code) continue;
        visualizer.drawColumnCodeHeading(context, heading, shown[level], static_cast<std::int32_t>(level), -1, regions);
        break;
      }
    }
  }
}

TEST(ColumnRows, TheSearchDrawsWhatAWalkFromTheTopDraws) {
  auto project = generateComparedProject(2'000, 6, 3);
  schedule::ActivityCodeBarOrganization organization;
  const auto measure = [](const std::string&, const schedule::font_t&) { return schedule::size_g<double>{20, 12}; };
  organizeWithTenthRolledUp(*project, organization, measure);
  // The test view's own project stands aside: the generated one is drawn.
  struct GeneratedView : VisualizerTestView {
    schedule::ProjectManager* generated = nullptr;
    schedule::ProjectManager* getVisualizedProject() override { return generated; }
  } generatedView;
  // A plain pointer; the project itself is owned by the test and outlives the view.
  generatedView.generated = project.get();
  generatedView.organization = &organization;
  testing::Canvas canvas(800, 600);
  const double total = organization.getTotalHeight(*project);
  // Covers the very top, offsets that can fall inside a row, places deep in the table and the last
  // area of 300 that ends exactly at the total height.
  for (const double y : {0.0, 17.0, 250.0, 1234.0, std::floor(total / 3), std::floor(total / 2), total - 300.0}) {
    SCOPED_TRACE(y);
    RenderContext context;
    context.cairo = canvas.cr();
    context.visibleY = context.paintedY = y;
    context.visibleWidth = context.paintedWidth = 800.0;
    context.visibleHeight = context.paintedHeight = 300.0;
    // A visualizer and a region list for each way of drawing, so both start empty and neither sees
    // the other's output. They share the view and the context.
    ScheduleVisualizer searched(&generatedView);
    MouseRegionList searchedRegions;
    searched.drawColumnRows(context, true, -1, true, searchedRegions);
    ScheduleVisualizer walked(&generatedView);
    MouseRegionList walkedRegions;
    walkFromTheTop(walked, organization, *project->getActiveLayout(), context, walkedRegions);
    EXPECT_EQ(testing::describeQueue(searched), testing::describeQueue(walked));
    EXPECT_EQ(testing::describeRegions(searchedRegions), testing::describeRegions(walkedRegions));
    // Two empty results would also be equal, so this makes sure that something was drawn at each
    // offset.
    EXPECT_FALSE(searchedRegions.empty());
  }
}

}  // namespace
}  // namespace visualization
