// Stretching and moving columns by their headers, drag-selecting table rows
// and rubber-band selecting bars, with events made by the test handed to
// the real windows of a project view over the regions their own paints
// recorded. The view is at zoom 1 on a 96 PPI screen, unscrolled: a window
// pixel is a chart unit.

#include "activity.h"
#include "activitymanager.h"
#include "activityselection.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "editedproject.h"
#include "layout/layout.h"
#include "mouseregionlist.h"
#include "mouseregionsactivity.h"
#include "mouseregionstable.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "recordingview.h"
#include "scheduletime.h"
#include "scratchfolder.h"
#include "updatepipeline.h"
#include "view/listcontrolview.h"
#include "view/listheaderwindow.h"
#include "view/mousehandler.h"
#include "view/projectview.h"
#include "view/projectviewvisualwindow.h"
#include "visualizerview.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/docmdi.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace orvanto;

namespace {

using SelectionRecordingView = guitest::RecordingView;

// The tests index rows up to 9 and name ids up to A190, so a smaller count would leave them
// without the activities they expect.
constexpr int kActivities = 10;

// A rectangle in chart units.
struct Box {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
};

// Ten three-day activities A100 to A190, each starting two days after the
// one before, one row each in a bar chart view.
class SelectionGestures : public ::testing::Test {
 protected:
  // Bits to be joined with |, as in Ctrl | LeftHeld. The enum is unscoped so that the joined value
  // converts to the unsigned argument of mouse().
  enum Keys : unsigned { Plain = 0, Ctrl = 1, Shift = 2, LeftHeld = 4 };

  // Builds the model first and the view after it, so that the view and its row organization start
  // out with all ten activities. The tests begin from a painted view, an unmodified layout and an
  // empty list of recorded updates.
  void SetUp() override {
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(SelectionRecordingView));
    document = dynamic_cast<ProjectDocument*>(
        manager->CreateDocument((folder.path() / "gestures.ovx").string(), wxDOC_NEW | wxDOC_SILENT));
    ASSERT_NE(document, nullptr);
    auto project = projectfiletest::smallProject("Gestures");
    schedule::ActivityManager& schedule = *project->getActiveActivityManager();
    schedule.setDefaultCalendar(schedule.getCalendars().front());
    schedule.setProjectStart(scheduletest::at(2024, 1, 1));
    for (int k = 0; k < kActivities; ++k) {
      schedule::Activity activity("A" + std::to_string(100 + 10 * k), schedule::BaseUnit::Days);
      activity.setOriginalDuration(schedule::BaseSpan(3, schedule::BaseUnit::Days));
      // With k = 0 the days are 1 and 4, with k = 1 they are 3 and 6. Neighbouring bars thus share
      // a day of the time axis, which lets one band hold the first bar whole and still cut into
      // the second.
      activity.setCurrentStart(scheduletest::at(2024, 1, 1 + 2 * k));
      activity.setCurrentFinish(scheduletest::at(2024, 1, 4 + 2 * k));
      ASSERT_NE(schedule.addActivity(activity), nullptr);
    }
    document->setProjectManager(std::move(project));
    view = dynamic_cast<SelectionRecordingView*>(document->GetDocumentTemplate()->CreateView(document));
    ASSERT_NE(view, nullptr);
    chart = view->getChartWindow();
    table = view->getListControlView();
    header = view->getHeaderWindow();
    ASSERT_TRUE(chart && table && header);
    // Taken from the view's own organization, so that an index is a row on screen: rows[3] is
    // A130.
    rows = view->getUpdatePipeline().getBarOrganization().getActivities();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kActivities));
    // The helpers that find bars, cells and headers read the regions of the last paint, so one has
    // to have happened before a test calls them.
    paint();
    // Whatever setup did to the layout is wiped from the flag and from the recorded updates, so
    // that a test sees only what its own gesture caused.
    layout().setModified(false);
    view->updates.clear();
  }

  // The mouse handler is one instance shared by all tests. A test stopped by a failed assertion
  // can leave an action and a capture behind, so both are dropped while the windows still exist.
  // The manager goes last because closing the windows still uses it.
  void TearDown() override {
    MouseHandler::instance().cancelAction();
    view->releaseMouseCaptures();
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }

  // Paints the chart, the table and the headers now, so that their regions
  // are those of the model as it is.
  void paint() {
    // Events already queued run first, so that the paint shows their effect too.
    wxtest::pumpPending();
    for (wxWindow* window :
         {static_cast<wxWindow*>(chart), static_cast<wxWindow*>(table), static_cast<wxWindow*>(header)}) {
      // Refresh only marks the window as needing a paint. Update makes the paint happen before the
      // call returns, and with it the recording of the regions.
      window->Refresh();
      window->Update();
    }
    wxtest::pumpPending();
  }

  editing::ActivitySelection& selection() { return document->getEditedProject().getSelection(); }
  schedule::Layout& layout() { return *document->getProjectManager().getActiveLayout(); }
  const std::vector<schedule::TableColumn>& columns() { return layout().getTableManager().getColumns(); }

  // Sorted, so that a comparison does not depend on the order in which the selection holds its
  // activities.
  std::vector<std::string> selectedIds() {
    std::vector<std::string> ids;
    for (const schedule::Activity* activity : selection().getActivities()) ids.push_back(activity->getId());
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  std::string focusedId() {
    const schedule::Activity* focused = selection().getFocusedActivity();
    return focused ? focused->getId() : "none";
  }

  // Hands the event to the window's handlers synchronously, so that a test can check the effect on
  // the next line. No real pointer moves. Each event carries its own key state, so a modifier has
  // to be passed to the press, the motion and the release alike.
  void mouse(wxWindow* window, wxEventType type, wxPoint at, unsigned keys = Plain) {
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetPosition(at);
    event.SetControlDown((keys & Ctrl) != 0);
    event.SetShiftDown((keys & Shift) != 0);
    // A press reports the button as down by itself. A motion needs LeftHeld to count as a drag,
    // and a release without it reports the button as up.
    event.SetLeftDown(type == wxEVT_LEFT_DOWN || (keys & LeftHeld) != 0);
    window->ProcessWindowEvent(event);
  }

  // The body of the activity's bar as the chart's last paint registered it,
  // found by the region's own inside test.
  Box bodyOf(const schedule::Activity* activity) {
    for (const auto& region : chart->getMouseRegions().getRegions()) {
      // The type check has to come before the static_cast, since the list also holds regions of
      // other kinds.
      if (region->getType() != visualization::MR_BARCHARTACTIVITY) continue;
      auto* bar = static_cast<visualization::MR_BarchartActivity*>(region.get());
      if (bar->getActivity() != activity) continue;
      // Each edge is found by shrinking a huge rectangle, given as x, y, width and height, one
      // unit at a time until the bar no longer fits. A bar from 40.5 to 90.2 gives left 40,
      // because a rectangle starting at 41 would cut it, and right 91, because one ending at 90
      // would. The search supposes that the bar lies between 0 and this bound.
      const double far = 5000.0;
      Box body;
      while (bar->isInside(body.left + 1, -far, 2 * far, 3 * far)) ++body.left;
      while (bar->isInside(-far, body.top + 1, 2 * far, 3 * far)) ++body.top;
      // The rectangle starts at -far, so a width of right - 1 + far puts its right edge at right -
      // 1, the next candidate.
      body.right = far;
      while (bar->isInside(-far, -far, body.right - 1 + far, 3 * far)) --body.right;
      body.bottom = far;
      while (bar->isInside(-far, -far, 3 * far, body.bottom - 1 + far)) --body.bottom;
      return body;
    }
    // This failure does not stop the test, which goes on with an empty box.
    ADD_FAILURE() << "no bar painted for " << activity->getId();
    return {};
  }

  // The middle of the first column's cell of the activity, as the table's
  // last paint registered it.
  wxPoint cellOf(const schedule::Activity* activity) {
    for (const auto& region : table->getRegions().getRegions()) {
      auto* cell = dynamic_cast<visualization::MR_ColumnCell*>(region.get());
      // The column is compared by its identity in the layout's present order, so after a move of
      // columns this looks for a cell of whichever column is first now.
      if (cell == nullptr || cell->getActivity() != activity || cell->getColumn() != columns()[0].column) continue;
      // Goes through the window's pixels from the top left, row by row. The first one that has the
      // cell's area 8 units to its right and 8 below it is taken, and the point returned lies 4
      // pixels further in both ways, clear of the borders. A first hit at (2, 40) gives (6, 44).
      for (int y = 0; y < 2000; ++y) {
        for (int x = 0; x < 200; ++x) {
          const wxRealPoint at = table->windowToCanvas(x, y);
          if (cell->contains(at.x, at.y) && cell->contains(at.x, at.y + 8) && cell->contains(at.x + 8, at.y)) {
            return {x + 4, y + 4};
          }
        }
      }
    }
    ADD_FAILURE() << "no cell painted for " << activity->getId();
    return {};
  }

  // A window point in the middle of the grip or of the cell of the header of
  // the column at `index`.
  std::optional<wxPoint> onHeader(int index, visualization::MR_ColumnHeader::Part part) {
    // A region of the right column may have no pixel of the part asked for. The search then goes
    // on to the next region instead of giving up.
    for (const auto& region : header->getRegions().getRegions()) {
      auto* found = dynamic_cast<visualization::MR_ColumnHeader*>(region.get());
      if (found == nullptr || found->getIndex() != index) continue;
      std::vector<int> xs;
      for (int x = 0; x < 2000; ++x) {
        // The header is probed along one line only, 5 pixels below its top.
        const wxRealPoint at = header->windowToCanvas(x, 5);
        if (found->contains(at.x, at.y) && found->getPart() == part) xs.push_back(x);
      }
      // The middle one of the pixels that were hit, so the point is sure to lie in the part. Hits
      // from 98 to 102 give index 2 and x = 100.
      if (!xs.empty()) return wxPoint(xs[xs.size() / 2], 5);
    }
    return std::nullopt;
  }

  // Declared before the manager and so destroyed after it: the folder outlives the manager of the
  // document that has its path there.
  filetest::ScratchFolder folder;
  std::unique_ptr<wxDocManager> manager;
  // This and the pointers below are not owned by the fixture. They are good from SetUp until
  // TearDown closes the windows.
  wxDocMDIParentFrame* parent = nullptr;
  ProjectDocument* document = nullptr;
  SelectionRecordingView* view = nullptr;
  ProjectViewVisualWindow* chart = nullptr;
  ListControlView* table = nullptr;
  ListHeaderWindow* header = nullptr;
  std::vector<schedule::Activity*> rows;
};

}  // namespace

TEST_F(SelectionGestures, ABandSelectsTheBarsItHoldsWholeAndNotTheOnesItOnlyTouches) {
  const Box first = bodyOf(rows[0]);
  const Box second = bodyOf(rows[1]);
  // The band reaches into the second bar's body, short of its bottom.
  ASSERT_LT(second.left, first.right);
  // Three pixels outside the first bar's corner. bodyOf returns whole units, so the casts lose
  // nothing.
  const wxPoint press(static_cast<int>(first.left) - 3, static_cast<int>(first.top) - 3);
  const wxPoint end(static_cast<int>(first.right) + 3, static_cast<int>(second.bottom) - 2);
  ASSERT_GT(end.y, second.top);
  const wxRealPoint canvas = chart->windowToCanvas(press.x, press.y);
  // Checked before the press, so that a failure further down cannot come from having pressed on a
  // bar by mistake.
  ASSERT_EQ(chart->getMouseRegions().findFirstAt(canvas.x, canvas.y), nullptr) << "the press is on empty chart";

  mouse(chart, wxEVT_LEFT_DOWN, press);
  // Fatal, because the next line follows the pointer.
  ASSERT_NE(MouseHandler::instance().getAction(), nullptr);
  EXPECT_EQ(MouseHandler::instance().getAction()->getType(), MouseAction::BoxSelect);
  EXPECT_TRUE(chart->HasCapture());
  mouse(chart, wxEVT_MOTION, end, LeftHeld);
  // The selection follows the band while it is being dragged and does not wait for the release.
  EXPECT_EQ(selectedIds(), std::vector<std::string>{"A100"});
  EXPECT_EQ(view->updates.back(), "3328 box select");
  // The chart draws the band in chart units, here the window's pixels.
  const visualization::GestureRecord band = view->getGesture();
  // A copy of the record taken in the middle of the drag. The release changes the view's gesture,
  // so the view is asked again after it.
  EXPECT_TRUE(band.isBoxSelection());
  EXPECT_EQ(band.source, visualization::GestureRecord::BarChart);
  EXPECT_FALSE(band.finished);
  EXPECT_EQ(band.boxX, press.x);
  EXPECT_EQ(band.boxY, press.y);
  EXPECT_EQ(band.boxWidth, end.x - press.x);
  EXPECT_EQ(band.boxHeight, end.y - press.y);
  mouse(chart, wxEVT_LEFT_UP, end);
  // The release passes through a record marked finished, and only then is the view left with no
  // gesture at all.
  EXPECT_TRUE(view->gestures.back().finished) << "the release's repaint draws no band";
  EXPECT_EQ(view->getGesture().type, visualization::GestureRecord::NoGesture);
  EXPECT_EQ(selectedIds(), std::vector<std::string>{"A100"});
  EXPECT_EQ(focusedId(), "A100");
  EXPECT_EQ(MouseHandler::instance().getAction(), nullptr);
  EXPECT_FALSE(chart->HasCapture());

  // With Ctrl the same band takes the selected bar out again.
  paint();
  mouse(chart, wxEVT_LEFT_DOWN, press, Ctrl);
  // A100 is still selected from the first band. Ctrl toggles what the band holds, so the selection
  // ends up empty.
  mouse(chart, wxEVT_MOTION, end, Ctrl | LeftHeld);
  mouse(chart, wxEVT_LEFT_UP, end, Ctrl);
  EXPECT_TRUE(selection().empty());
}

TEST_F(SelectionGestures, ABandDraggedUpwardOverTwoBarsFocusesTheLowerAndShiftKeepsTheSelection) {
  // Selected through the model and lying far below the band, so that it can stay selected only
  // because of Shift.
  selection().addActivity(rows[5]);
  const Box first = bodyOf(rows[0]);
  const Box second = bodyOf(rows[1]);
  // The press is below and to the right of the second bar and the drag runs up and left, so the
  // band grows in the negative direction on both axes. The focus goes to A110, the bar nearer to
  // the press.
  const wxPoint press(static_cast<int>(second.right) + 3, static_cast<int>(second.bottom) + 3);
  const wxPoint end(static_cast<int>(first.left) - 3, static_cast<int>(first.top) - 3);
  mouse(chart, wxEVT_LEFT_DOWN, press, Shift);
  mouse(chart, wxEVT_MOTION, end, Shift | LeftHeld);
  mouse(chart, wxEVT_LEFT_UP, end, Shift);
  EXPECT_EQ(selectedIds(), (std::vector<std::string>{"A100", "A110", "A150"}));
  EXPECT_EQ(focusedId(), "A110");
}

TEST_F(SelectionGestures, DraggingAHeadersGripStretchesItsColumnBetweenTenAndFiveHundred) {
  // The column is copied, given a known width and written back, so that the widths expected below
  // can be worked out from 100.
  schedule::TableColumn first = columns()[0];
  first.width = 100;
  ASSERT_TRUE(layout().getTableManager().setColumnAt(first, 0));
  // The grip moved with the new width, so its region has to be recorded again before it is looked
  // up.
  paint();
  layout().setModified(false);
  const std::optional<wxPoint> grip = onHeader(0, visualization::MR_ColumnHeader::Grip);
  ASSERT_TRUE(grip.has_value());

  mouse(header, wxEVT_LEFT_DOWN, *grip);
  ASSERT_NE(MouseHandler::instance().getAction(), nullptr);
  EXPECT_EQ(MouseHandler::instance().getSource(), MouseSource::ColumnHeader);
  EXPECT_TRUE(header->HasCapture());
  // 100 - 200 would be -100, which is held at the lower limit of 10.
  mouse(header, wxEVT_MOTION, *grip - wxPoint(200, 0), LeftHeld);
  EXPECT_EQ(columns()[0].width, 10);
  EXPECT_EQ(view->updates.back(), "1028 column header stretch");
  EXPECT_TRUE(layout().isModified());
  // 100 + 600 would be 700, which is held at the upper limit of 500.
  mouse(header, wxEVT_MOTION, *grip + wxPoint(600, 0), LeftHeld);
  EXPECT_EQ(columns()[0].width, 500);
  // The width is reckoned from the press, not from the last step: 100 + 30 gives 130. Adding up
  // steps from the held 500 would give 500 - 570 and end at 10 instead.
  mouse(header, wxEVT_MOTION, *grip + wxPoint(30, 0), LeftHeld);
  EXPECT_EQ(columns()[0].width, 130);
  mouse(header, wxEVT_LEFT_UP, *grip + wxPoint(30, 0));
  EXPECT_EQ(MouseHandler::instance().getAction(), nullptr);
  EXPECT_FALSE(header->HasCapture());
  EXPECT_EQ(columns()[0].width, 130);
  // Stretching writes the width and leaves the rest of the column as it was.
  EXPECT_EQ(columns()[0].label, "ID");
}

TEST_F(SelectionGestures, AHeaderDraggedPastItsNeighboursMiddleSwapsWithItButTheFirstCannotMoveLeft) {
  const std::string firstLabel = columns()[0].label;
  const std::string secondLabel = columns()[1].label;
  const std::optional<wxPoint> second = onHeader(1, visualization::MR_ColumnHeader::Cell);
  ASSERT_TRUE(second.has_value());
  // The first column starts at the window's left edge, so half its width is also the x of its
  // middle. A width of 101 gives 50: x = 51 moves nothing and x = 49 swaps the two.
  const int firstMiddle = columns()[0].width / 2;

  mouse(header, wxEVT_LEFT_DOWN, *second);
  mouse(header, wxEVT_MOTION, wxPoint(firstMiddle + 1, 5), LeftHeld);
  EXPECT_EQ(columns()[1].label, secondLabel) << "right of the first column's middle nothing moves";
  EXPECT_FALSE(layout().isModified());
  mouse(header, wxEVT_MOTION, wxPoint(firstMiddle - 1, 5), LeftHeld);
  // The swap happens during the drag, as soon as the middle is passed.
  EXPECT_EQ(columns()[0].label, secondLabel);
  EXPECT_EQ(columns()[1].label, firstLabel);
  EXPECT_EQ(view->updates.back(), "1024 column header move");
  EXPECT_TRUE(layout().isModified());
  mouse(header, wxEVT_LEFT_UP, wxPoint(firstMiddle - 1, 5));
  EXPECT_EQ(MouseHandler::instance().getAction(), nullptr);

  // The swap changed which column stands at which index, so the header regions are recorded again
  // before the next press.
  paint();
  const std::optional<wxPoint> first = onHeader(0, visualization::MR_ColumnHeader::Cell);
  ASSERT_TRUE(first.has_value());
  mouse(header, wxEVT_LEFT_DOWN, *first);
  // Far outside the window on the left, but the column at index 0 has no neighbour there to swap
  // with. The order left by the first drag has to stay.
  mouse(header, wxEVT_MOTION, wxPoint(-300, 5), LeftHeld);
  mouse(header, wxEVT_LEFT_UP, wxPoint(-300, 5));
  EXPECT_EQ(columns()[0].label, secondLabel);
  EXPECT_EQ(columns()[1].label, firstLabel);
}

TEST_F(SelectionGestures, DraggingOverTheTableSelectsTheRunOfRowsFocusedWhereThePressWas) {
  // Selected beforehand to show that a press without modifiers replaces the selection: A100 is
  // missing from the result below.
  selection().addActivity(rows[0]);
  const wxPoint from = cellOf(rows[8]);
  mouse(table, wxEVT_LEFT_DOWN, from);
  ASSERT_NE(MouseHandler::instance().getAction(), nullptr);
  EXPECT_EQ(MouseHandler::instance().getSource(), MouseSource::ActivityTable);
  // Visits each row on the way up, as a hand would. The run goes from the pressed row 8 to row 3,
  // A130 to A180, and the focus stays on A180, where the press was.
  for (int row = 7; row >= 3; --row) mouse(table, wxEVT_MOTION, cellOf(rows[row]), LeftHeld);
  mouse(table, wxEVT_LEFT_UP, cellOf(rows[3]));
  EXPECT_EQ(selectedIds(), (std::vector<std::string>{"A130", "A140", "A150", "A160", "A170", "A180"}));
  EXPECT_EQ(focusedId(), "A180");
  EXPECT_EQ(selection().getFocusedColumn(), columns()[0].column);
  EXPECT_EQ(view->updates.back(), "3328 column drag select");
  EXPECT_EQ(MouseHandler::instance().getAction(), nullptr);
  EXPECT_FALSE(table->HasCapture());

  // Shift extends from the focused activity instead of the pressed row.
  mouse(table, wxEVT_LEFT_DOWN, cellOf(rows[5]), Shift);
  // The focus is on row 8, so the run is rows 8 to 9. Had it begun at the pressed row 5, it would
  // hold A150 to A190.
  mouse(table, wxEVT_MOTION, cellOf(rows[9]), Shift | LeftHeld);
  mouse(table, wxEVT_LEFT_UP, cellOf(rows[9]), Shift);
  EXPECT_EQ(selectedIds(), (std::vector<std::string>{"A180", "A190"}));
  EXPECT_EQ(focusedId(), "A180");
}

TEST_F(SelectionGestures, ABandAtTheChartsEdgeScrollsItOncePerPaceOnlyOnMouseEvents) {
  std::int64_t milliseconds = 0;
  // Time stands still unless the test moves it, so the pace of scrolling can be checked to the
  // millisecond. The function refers to the local variable and must not stay installed after the
  // test ends.
  MouseAction::setClock([&milliseconds] { return milliseconds; });
  // Puts the clock back in its destructor, so that this happens even when an assertion leaves the
  // test early. Declared after the variable, it is destroyed first, while the variable is still
  // alive.
  struct SteadyClockBack {
    ~SteadyClockBack() { MouseAction::setClock({}); }
  } steadyClockBack;
  const wxSize client = chart->GetClientSize();
  const wxPoint press(client.x - 60, client.y - 40);
  const wxRealPoint canvas = chart->windowToCanvas(press.x, press.y);
  ASSERT_EQ(chart->getMouseRegions().findFirstAt(canvas.x, canvas.y), nullptr) << "the press is on empty chart";
  mouse(chart, wxEVT_LEFT_DOWN, press);
  const wxPoint atEdge(client.x - 10, client.y - 40);

  // The press was at 0, and 120 milliseconds are not yet enough to scroll.
  milliseconds = 120;
  mouse(chart, wxEVT_MOTION, atEdge, LeftHeld);
  EXPECT_EQ(view->updates.back(), "3328 box select");
  milliseconds = 121;
  // The same point as before with one millisecond more: the event alone, without any movement,
  // brings on the scroll.
  mouse(chart, wxEVT_MOTION, atEdge, LeftHeld);
  EXPECT_EQ(view->updates.back(), "3844 box select") << "one column forward: timescale and scroll bars too";
  // Only 79 milliseconds after the scroll at 121, so the band is updated but the chart stays where
  // it is.
  milliseconds = 200;
  mouse(chart, wxEVT_MOTION, atEdge, LeftHeld);
  EXPECT_EQ(view->updates.back(), "3328 box select");
  mouse(chart, wxEVT_LEFT_UP, atEdge);
}
