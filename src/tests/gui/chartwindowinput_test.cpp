// The chart window's mouse and key handling in a real project view: events
// made by the test go to the window's handlers, over the regions its own
// paint recorded.

#include "activechain.h"
#include "activity.h"
#include "activitymanager.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "editedproject.h"
#include "ground/orvantostatusbar.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "mouseregionlist.h"
#include "mouseregionsactivity.h"
#include "mouseregionshapes.h"
#include "mouseregionsoverlay.h"
#include "organization/organizedactivity.h"
#include "projectfiletesting.h"
#include "projectwindowtesting.h"
#include "recordingview.h"
#include "scheduletime.h"
#include "schedulevisualizer.h"
#include "scratchfolder.h"
#include "updatepipeline.h"
#include "view/chartcontextmenus.h"
#include "view/chartgestures.h"
#include "view/mousehandler.h"
#include "view/projectview.h"
#include "view/projectviewvisualwindow.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/docmdi.h>
#include <wx/stattext.h>

#include <optional>
#include <string>
#include <vector>

using namespace orvanto;
using guitest::RecordingView;

namespace {

// A gesture that goes on until it is dropped.
class LastingGesture : public MouseAction {
 public:
  using MouseAction::MouseAction;
  // Answering false keeps the gesture in the handler, so getAction still returns it after the
  // event.
  bool onMouseEvent(wxMouseEvent&, const visualization::MouseRegion*) override { return false; }
};

// Four activities of whole days from Monday 1 January 2024, one row each,
// in a bar chart view.
class ChartInput : public ::testing::Test {
 protected:
  // The project is built in memory, written to a file and opened through the document manager, so
  // the view and its window come about as for a user's file. A failed ASSERT here skips the test
  // body, but TearDown still runs, perhaps with a null chart.
  void SetUp() override {
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(RecordingView));
    auto project = projectfiletest::smallProject();
    schedule::ActivityManager& schedule = *project->getActiveActivityManager();
    schedule.setDefaultCalendar(schedule.getCalendars().front());
    schedule.setProjectStart(scheduletest::at(2024, 1, 1));
    for (int k = 0; k < 4; ++k) {
      schedule::Activity activity("A" + std::to_string(100 + 10 * k), schedule::BaseUnit::Days);
      activity.setOriginalDuration(schedule::BaseSpan(3, schedule::BaseUnit::Days));
      // Starts are two days apart and bars three days long: k = 2 runs from 5 to 8 January,
      // overlapping its neighbours by a day.
      activity.setCurrentStart(scheduletest::at(2024, 1, 1 + 2 * k));
      activity.setCurrentFinish(scheduletest::at(2024, 1, 4 + 2 * k));
      ASSERT_NE(schedule.addActivity(activity), nullptr);
    }
    const auto path = folder / "chart.ovx";
    filetest::putFile(path, projectfiletest::fileBytes(*project, false));
    // wxDOC_SILENT opens the path given without asking for one.
    wxDocument* document = manager->CreateDocument(path.string(), wxDOC_SILENT);
    ASSERT_NE(document, nullptr);
    view = dynamic_cast<RecordingView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    chart = view->getChartWindow();
    ASSERT_NE(chart, nullptr);
    // The rows are taken from the view's own organization, so an index in `rows` is the bar's
    // place from the top. They point into the opened document, not into `project`, which is gone
    // when SetUp returns.
    for (schedule::OrganizedItem* row : view->getUpdatePipeline().getBarOrganization().getRows()) {
      if (row->kind() == schedule::OrganizedItem::BarActivity) {
        rows.push_back(static_cast<schedule::OrganizedActivity*>(row)->getActivity());
      }
    }
    ASSERT_EQ(rows.size(), 4u);
    // The presenter notes the entries instead of opening a menu, which would wait for a person. It
    // captures the fixture, so TearDown has to remove it.
    setChartMenuPresenter(
        [this](wxWindow&, const std::vector<ChartMenuEntry>& entries, const wxPoint&) { menus.push_back(entries); });
    // Mouse regions exist only once a paint has recorded them; without this pointOn could find no
    // bar.
    repaint();
  }

  void TearDown() override {
    setChartMenuPresenter({});
    // Factories installed by tests refer to their local variables, so they must not outlast the
    // test. A test that sets a factory of another kind has to clear it itself.
    for (MouseAction::Type type : {MouseAction::ActivityDragLeft, MouseAction::BoxSelect}) setGestureFactory(type, {});
    // The gesture is cancelled and the mouse released before the windows close, since a gesture
    // may hold the view and the capture belongs to the chart.
    MouseHandler::instance().cancelAction();
    if (chart && chart->HasCapture()) chart->ReleaseMouse();
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }

  void repaint() {
    // Refresh only marks the window as dirty; Update paints it at once, and the pump then delivers
    // the events that were queued meanwhile.
    chart->Refresh();
    chart->Update();
    wxtest::pumpPending();
  }

  editing::ActivitySelection& selection() {
    return dynamic_cast<ProjectDocument*>(view->GetDocument())->getEditedProject().getSelection();
  }

  // A window point on the given part of the activity's bar, as the last
  // paint placed it.
  std::optional<wxPoint> pointOn(const schedule::Activity* activity, visualization::MR_BarchartActivity::Part part) {
    for (const auto& region : chart->getMouseRegions().getRegions()) {
      if (region->getType() != visualization::MR_BARCHARTACTIVITY) continue;
      // The search probes a copy, so the region recorded by the paint stays as it was. getPart is
      // read straight after contains, for the point just tried.
      auto bar = region->clone();
      auto* shape = static_cast<visualization::MR_BarchartActivity*>(bar.get());
      if (shape->getActivity() != activity) continue;
      const visualization::RegionPoint anchor = shape->getAnchor();
      // The scan steps one canvas unit at a time along the anchor's height, starting 10 to its
      // left to catch an end that reaches past it. An anchor at x = 100 is searched from 90 up to,
      // but not including, 400.
      for (double x = anchor.x - 10; x < anchor.x + 300; x += 1) {
        if (shape->contains(x, anchor.y) && shape->getPart() == part) {
          const wxRealPoint window = chart->canvasToWindow(x, anchor.y);
          // Whole pixels cut off the fraction, so 40.8 becomes 40, which may fall outside a narrow
          // end. The candidate is therefore converted back to the canvas and accepted only if it
          // still hits the same part.
          const wxPoint candidate(static_cast<int>(window.x), static_cast<int>(window.y));
          const wxRealPoint back = chart->windowToCanvas(candidate.x, candidate.y);
          if (shape->contains(back.x, back.y) && shape->getPart() == part) return candidate;
        }
      }
    }
    return std::nullopt;
  }

  // Sends a mouse event of `type` at `at` with the keys and buttons given.
  bool send(wxEventType type, const wxPoint& at, bool control = false, bool shift = false) {
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetControlDown(control);
    event.SetShiftDown(shift);
    // The button state follows from the event type, so a motion or a release sent here carries no
    // button down. A motion with the button held has to be built by hand.
    event.SetLeftDown(type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK);
    event.SetRightDown(type == wxEVT_RIGHT_DOWN);
    event.SetEventObject(chart);
    // The handlers run before this returns, so the result can be checked at once. The answer is
    // true when they skipped the event, letting it go on, and false when they kept it.
    chart->ProcessWindowEvent(event);
    return event.GetSkipped();
  }

  // Clicks the body of the bar of row `row` (0 the top one).
  void clickBar(std::size_t row, bool control = false, bool shift = false) {
    // The point is looked up anew for each click, because the repaint after the previous one
    // recorded new regions.
    const std::optional<wxPoint> at = pointOn(rows[row], visualization::MR_BarchartActivity::Body);
    // A failed ASSERT leaves only this helper; the calling test goes on to its next line.
    ASSERT_TRUE(at.has_value()) << "no bar painted for row " << row;
    send(wxEVT_LEFT_DOWN, *at, control, shift);
    send(wxEVT_LEFT_UP, *at, control, shift);
    repaint();
  }

  std::vector<const schedule::Activity*> selected() { return selection().getActivities(); }
  std::vector<const schedule::Activity*> rowsOf(std::initializer_list<std::size_t> indices) {
    std::vector<const schedule::Activity*> list;
    for (std::size_t index : indices) list.push_back(rows[index]);
    // Vectors compare element by element, so the expected rows are put in the uuid order in which
    // the selection is expected to list them. The order of the indices given does not matter: {3,
    // 1} and {1, 3} make the same list.
    std::sort(list.begin(), list.end(),
              [](const schedule::Activity* a, const schedule::Activity* b) { return a->getUuid() < b->getUuid(); });
    return list;
  }

  // Declared first and so destroyed last, after the manager, which had the chart's file open.
  filetest::ScratchFolder folder;
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  RecordingView* view = nullptr;
  ProjectViewVisualWindow* chart = nullptr;
  std::vector<const schedule::Activity*> rows;
  std::vector<std::vector<ChartMenuEntry>> menus;
};

}  // namespace

TEST_F(ChartInput, AClickSelectsTheBarAloneAndCtrlClicksToggle) {
  clickBar(1);
  EXPECT_EQ(selected(), rowsOf({1}));
  EXPECT_EQ(selection().getFocusedActivity(), rows[1]);
  // The recorded text ends in the reason, which tells the plain, control and shift paths apart
  // even where they leave the same selection.
  EXPECT_EQ(view->updates.back(), "6144 mouse barchart selection");

  clickBar(3, true);
  EXPECT_EQ(selected(), rowsOf({1, 3}));
  EXPECT_EQ(selection().getFocusedActivity(), rows[3]) << "an activity added by Ctrl takes the focus";
  EXPECT_EQ(view->updates.back(), "6144 mouse barchart control selection");

  // Ctrl on a selected bar takes it out; the focus stays on row 3 because row 1 did not have it.
  clickBar(1, true);
  EXPECT_EQ(selected(), rowsOf({3}));
  EXPECT_EQ(selection().getFocusedActivity(), rows[3]);

  // A plain click replaces whatever Ctrl had gathered.
  clickBar(2);
  EXPECT_EQ(selected(), rowsOf({2}));
}

TEST_F(ChartInput, ShiftClickWalksTheRowsFromTheFocusedBarWhichKeepsTheFocus) {
  // The plain click gives row 3 the focus, and that makes it the anchor for every shift click
  // below.
  clickBar(3);
  clickBar(1, false, true);
  EXPECT_EQ(selected(), rowsOf({1, 2, 3}));
  EXPECT_EQ(selection().getFocusedActivity(), rows[3]);
  EXPECT_EQ(view->updates.back(), "6144 mouse barchart shift selection");

  // Walking down from the same anchor drops the rows above it.
  clickBar(3, false, true);
  // Had the first shift click moved the focus to row 1, this one would span rows 1 to 3 instead of
  // row 3 alone.
  EXPECT_EQ(selected(), rowsOf({3}));
  EXPECT_EQ(selection().getFocusedActivity(), rows[3]);

  clickBar(0, false, true);
  EXPECT_EQ(selected(), rowsOf({0, 1, 2, 3}));
  EXPECT_EQ(selection().getFocusedActivity(), rows[3]);
}

TEST_F(ChartInput, ShiftClickWithNothingFocusedSelectsAndFocusesOnlyTheClickedBar) {
  // The case rests on a newly opened view having no focused activity, so this is made sure of
  // first.
  ASSERT_EQ(selection().getFocusedActivity(), nullptr);
  clickBar(1, false, true);
  EXPECT_EQ(selected(), rowsOf({1}));
  EXPECT_EQ(selection().getFocusedActivity(), rows[1]);
}

TEST_F(ChartInput, ARightPressChangesNoSelectionAndItsReleaseOpensTheBarsMenu) {
  clickBar(0);
  clickBar(2, true);
  const std::size_t updatesBefore = view->updates.size();
  // Row 1 lies between the two selected bars and is not selected itself, so a press that selected
  // what it hits would show.
  const std::optional<wxPoint> at = pointOn(rows[1], visualization::MR_BarchartActivity::Body);
  ASSERT_TRUE(at.has_value());

  send(wxEVT_RIGHT_DOWN, *at);
  EXPECT_EQ(selected(), rowsOf({0, 2}));
  EXPECT_EQ(selection().getFocusedActivity(), rows[2]);
  EXPECT_EQ(view->updates.size(), updatesBefore);
  EXPECT_TRUE(menus.empty()) << "the menu opens on the release";

  send(wxEVT_RIGHT_UP, *at);
  EXPECT_EQ(selected(), rowsOf({0, 2}));
  ASSERT_EQ(menus.size(), 1u);
  ChartMenuFacts facts;
  // The menu counts the two selected bars, not the unselected one under the pointer.
  facts.selectedCount = 2;
  facts.activityPart = visualization::MR_BarchartActivity::Body;
  // Read from the view rather than assumed, as the pane's state comes from the window layout.
  facts.activityEditorShown = view->isDockPaneShown("ae");
  EXPECT_EQ(menus[0], barchartContextMenu(facts));
}

TEST_F(ChartInput, APressOnABarsEndStartsItsDragWhichAButtonlessEventEnds) {
  std::vector<const schedule::Activity*> dragged;
  // The factory notes which activity was asked for and returns a gesture that never ends by
  // itself, so only the window's own handling can end it below.
  setGestureFactory(MouseAction::ActivityDragLeft, [&dragged](const GestureRequest& request) {
    dragged.push_back(request.activity);
    EXPECT_NE(request.region, nullptr);
    return std::make_shared<LastingGesture>(request.view, request.type);
  });
  const std::optional<wxPoint> start = pointOn(rows[2], visualization::MR_BarchartActivity::LeftEnd);
  ASSERT_TRUE(start.has_value());
  send(wxEVT_LEFT_DOWN, *start);
  EXPECT_EQ(dragged, std::vector<const schedule::Activity*>{rows[2]});
  MouseHandler& mouse = MouseHandler::instance();
  ASSERT_NE(mouse.getAction(), nullptr);
  EXPECT_EQ(mouse.getSource(), MouseSource::BarChart);
  EXPECT_TRUE(chart->HasCapture());

  // Held down, the drag goes on; with no button it ends and lets the mouse go.
  wxMouseEvent held(wxEVT_MOTION);
  // Built by hand because send() leaves the left button up on a motion, which is the very thing
  // that ends the drag.
  held.SetPosition(*start + wxPoint(5, 0));
  held.SetLeftDown(true);
  chart->ProcessWindowEvent(held);
  EXPECT_NE(mouse.getAction(), nullptr);
  // No button is down here, as if the release had happened outside the window unseen.
  send(wxEVT_MOTION, *start + wxPoint(6, 0));
  EXPECT_EQ(mouse.getAction(), nullptr);
  EXPECT_FALSE(chart->HasCapture());

  // A bar's end whose gesture is not there yet starts nothing.
  setGestureFactory(MouseAction::ActivityDragLeft, {});
  // The earlier point still lies on the bar's end, because LastingGesture moves nothing.
  send(wxEVT_LEFT_DOWN, *start);
  EXPECT_EQ(mouse.getAction(), nullptr);
  EXPECT_FALSE(chart->HasCapture());
}

TEST_F(ChartInput, EscapeEndsThisViewsGestureWithItsReasonAndAlwaysGoesOn) {
  MouseHandler& mouse = MouseHandler::instance();
  ASSERT_TRUE(mouse.startAction(std::make_shared<LastingGesture>(view), MouseSource::BarChart));
  // startAction only registers the gesture; the capture that startGesture would have taken is
  // added by hand, so that Escape has one to release.
  chart->CaptureMouse();
  wxKeyEvent escape(wxEVT_KEY_DOWN);
  escape.m_keyCode = WXK_ESCAPE;
  chart->ProcessWindowEvent(escape);
  EXPECT_TRUE(escape.GetSkipped());
  EXPECT_EQ(mouse.getAction(), nullptr);
  EXPECT_FALSE(chart->HasCapture());
  EXPECT_EQ(view->updates.back(), "4096 visual view key down");

  // With no gesture left, Escape must send no update but still go on to others.
  const std::size_t updatesBefore = view->updates.size();
  wxKeyEvent again(wxEVT_KEY_DOWN);
  again.m_keyCode = WXK_ESCAPE;
  chart->ProcessWindowEvent(again);
  EXPECT_TRUE(again.GetSkipped());
  EXPECT_EQ(view->updates.size(), updatesBefore);
}

TEST_F(ChartInput, ALetterInTheNetworkWithOneActivitySelectedAndNoBoxIsKeptAndDoesNothing) {
  schedule::Layout* layout = editing::activeLayoutOrNull(*view->getVisualizedProject());
  ASSERT_NE(layout, nullptr);
  // Selected directly, without a click, so no mouse handling or update comes before the keys.
  selection().addActivity(rows[1]);
  // Answers whether the key was skipped: true when it goes on to others, false when the window
  // kept it.
  const auto press = [this](int key) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = key;
    chart->ProcessWindowEvent(event);
    return event.GetSkipped();
  };
  // In the bar chart the key goes on.
  EXPECT_TRUE(press('A'));

  // The kind is changed in the layout alone, and the regions the bar chart's paint recorded are
  // dropped, so the selected activity has no box to be found.
  layout->setViewKind(schedule::Layout::Network);
  chart->forgetRegions();
  const std::size_t updatesBefore = view->updates.size();
  EXPECT_FALSE(press('A'));
  EXPECT_EQ(selected(), rowsOf({1}));
  EXPECT_EQ(view->updates.size(), updatesBefore);
  // The space is no character of a box.
  EXPECT_TRUE(press(' '));
}

TEST_F(ChartInput, AClosingWindowRefusesTheMouseWithItsLine) {
  // The point is found before the window is marked as closing, so the press would certainly hit a
  // bar if it were handled.
  const std::optional<wxPoint> at = pointOn(rows[0], visualization::MR_BarchartActivity::Body);
  ASSERT_TRUE(at.has_value());
  chart->setClosing();
  LogCapture log;
  // Not skipped: a refused event is swallowed and goes to no other handler.
  EXPECT_FALSE(send(wxEVT_LEFT_DOWN, *at));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR,
                           "Blocked wx event hander ProjectViewVisualWindow::onMouse while application was closing"));
  EXPECT_TRUE(selection().empty());
}

namespace {

// Puts a network box of the activity at (x, y), 60 by 30 window pixels at
// the top-left scroll position, in place of what the last paint recorded.
void showBox(ProjectViewVisualWindow& chart, ProjectView& view, const schedule::Activity* activity, double x,
             double y) {
  // The regions of the last paint go first, so that nothing else can lie under the pointer.
  chart.forgetRegions();
  auto box =
      std::make_unique<visualization::MR_NetworkActivity>(&view, activity, visualization::RegionPoint{x, y}, 5.0);
  // The rectangle is what makes the box hittable: at (10, 10) it covers x from 10 to 70 and y from
  // 10 to 40.
  box->setPart(visualization::MR_NetworkActivity::Box, std::make_unique<visualization::MR_Rectangle>(x, y, 60, 30));
  chart.getMouseRegions().add(std::move(box));
  // The list is sorted after every addition by hand, before any lookup is made in it.
  chart.getMouseRegions().sort();
}

}  // namespace

TEST_F(ChartInput, InTheNetworkAPressAndReleaseOnABoxSelectsItAloneAtTheRelease) {
  // Only the layout's kind changes; no network is painted, and the boxes come from showBox.
  editing::activeLayoutOrNull(*view->getVisualizedProject())->setViewKind(schedule::Layout::Network);
  selection().addActivity(rows[0]);
  selection().addActivity(rows[1]);
  // Well within the box that showBox puts at (10, 10), which ends at (70, 40).
  const wxPoint inside(30, 25);
  std::vector<std::vector<const schedule::Activity*>> dragged;
  // The factory notes the activities to be dragged but makes no gesture. The release then reaches
  // the window's selection code rather than a running drag.
  setGestureFactory(MouseAction::NetworkDragBar, [&dragged](const GestureRequest& request) {
    dragged.push_back(request.activities);
    return nullptr;
  });

  // A selected box keeps the whole selection for its drag.
  showBox(*chart, *view, rows[1], 10, 10);
  send(wxEVT_LEFT_DOWN, inside);
  EXPECT_EQ(selected(), rowsOf({0, 1}));
  ASSERT_EQ(dragged.size(), 1u);
  EXPECT_EQ(dragged[0], rowsOf({0, 1}));

  // The box is put back before the release, in case handling the press replaced the regions.
  showBox(*chart, *view, rows[1], 10, 10);
  send(wxEVT_LEFT_UP, inside);
  // The narrowing to one box waits for the release, since at the press it is not yet known whether
  // a drag of the whole selection follows.
  EXPECT_EQ(selected(), rowsOf({1}));
  EXPECT_EQ(view->updates.back(), "2304 network mouse left up selection");

  // An unselected box is selected at the press, and drags alone.
  showBox(*chart, *view, rows[3], 10, 10);
  send(wxEVT_LEFT_DOWN, inside);
  EXPECT_EQ(selected(), rowsOf({3}));
  ASSERT_EQ(dragged.size(), 2u);
  EXPECT_EQ(dragged[1], rowsOf({3}));
  // Searched for in the whole list, since this update need not be the last one the press caused.
  EXPECT_NE(std::find(view->updates.begin(), view->updates.end(), "2048 mouse network activity"), view->updates.end());
  // TearDown does not clear this kind, and the factory refers to the local list, so it is removed
  // here.
  setGestureFactory(MouseAction::NetworkDragBar, {});
}

TEST_F(ChartInput, HoveringABarShowsItsTooltipInUtf8AndNothingTakesItAway) {
  // `rows` holds pointers to const, so the cast is needed to give the activity a description. No
  // update is sent: the tooltip is expected to take its text at the time of the hover.
  schedule::Activity* second = const_cast<schedule::Activity*>(rows[1]);
  second->setDescription("Fundação");
  const std::optional<wxPoint> at = pointOn(rows[1], visualization::MR_BarchartActivity::Body);
  ASSERT_TRUE(at.has_value());
  send(wxEVT_MOTION, *at);
  // Both the id and the literal are UTF-8 bytes; decoding them in any other way would garble the
  // two accented letters.
  EXPECT_EQ(chart->GetToolTipText(), wxString::FromUTF8(rows[1]->getId() + " - Fundação"));

  const wxSize client = chart->GetClientSize();
  const wxPoint empty(client.x - 5, client.y - 5);
  const wxRealPoint canvas = chart->windowToCanvas(empty.x, empty.y);
  // Five pixels in from the bottom right corner is expected to be free; this makes sure of it, or
  // the empty tooltip would prove nothing.
  ASSERT_EQ(chart->getMouseRegions().findFirstAt(canvas.x, canvas.y), nullptr);
  send(wxEVT_MOTION, empty);
  EXPECT_EQ(chart->GetToolTipText(), "");
}

TEST_F(ChartInput, APressOnNothingStartsTheRubberBandAtTheWindowPointWithTheKeysHeld) {
  std::vector<GestureRequest> asked;
  setGestureFactory(MouseAction::BoxSelect, [&asked](const GestureRequest& request) {
    asked.push_back(request);
    return std::make_shared<LastingGesture>(request.view, request.type);
  });
  const wxSize client = chart->GetClientSize();
  const wxPoint empty(client.x - 5, client.y - 5);
  // Only Ctrl is held, so exchanging the two key flags on the way to the request would be noticed.
  send(wxEVT_LEFT_DOWN, empty, true, false);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].windowPoint, empty);
  EXPECT_TRUE(asked[0].controlDown);
  EXPECT_FALSE(asked[0].shiftDown);
  EXPECT_EQ(MouseHandler::instance().getSource(), MouseSource::BarChart);
  EXPECT_TRUE(chart->HasCapture());
  // A press elsewhere while it runs starts no second one.
  LogCapture log;
  send(wxEVT_LEFT_DOWN, empty - wxPoint(10, 10));
  // The running gesture gets the press, so the factory is not even asked, and the handler has no
  // second start to refuse and log.
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_FALSE(log.contains(google::GLOG_ERROR, "There is already a mouse action in progress"));
}

namespace {

// A gesture that, on its first event, hands the window another mouse event,
// as a gesture's modal loop might.
class ReenteringGesture : public MouseAction {
 public:
  // The window is passed in apart from the view, because the nested event has to go through the
  // window's own handler.
  ReenteringGesture(wxView* view, wxWindow* chart) : MouseAction(view), chart_(chart) {}
  bool onMouseEvent(wxMouseEvent& event, const visualization::MouseRegion*) override {
    wxMouseEvent nested(wxEVT_MOTION);
    nested.SetPosition(event.GetPosition());
    // The button counts as held, so the nested motion is not one that would end the gesture.
    nested.SetLeftDown(true);
    nested.SetEventObject(chart_);
    chart_->ProcessWindowEvent(nested);
    nestedSkipped = nested.GetSkipped();
    return false;
  }
  // Starts as true, so finding it false later shows both that the nested event was sent and that
  // it was not skipped.
  bool nestedSkipped = true;

 private:
  wxWindow* chart_;
};

}  // namespace

TEST_F(ChartInput, AMouseEventInsideAnotherIsDroppedWithItsLine) {
  auto gesture = std::make_shared<ReenteringGesture>(view, chart);
  // Started directly in the handler: the case needs the gesture to receive events, not the mouse
  // capture.
  ASSERT_TRUE(MouseHandler::instance().startAction(gesture, MouseSource::BarChart));
  LogCapture log;
  wxMouseEvent move(wxEVT_MOTION);
  move.SetPosition(wxPoint(20, 20));
  move.SetLeftDown(true);
  chart->ProcessWindowEvent(move);
  // Exactly one line: the outer event passes and only the nested one is blocked.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Re-entry attempt in ProjectViewVisualWindow::onMouse() blocked."), 1);
  EXPECT_FALSE(gesture->nestedSkipped);
  // The two events end differently: the dropped one is kept from other handlers, while the outer
  // one goes on, and the gesture survives both.
  EXPECT_TRUE(move.GetSkipped());
  EXPECT_EQ(MouseHandler::instance().getAction(), gesture);
}

TEST_F(ChartInput, ALostCaptureEndsThisViewsGesture) {
  MouseHandler& mouse = MouseHandler::instance();
  ASSERT_TRUE(mouse.startAction(std::make_shared<LastingGesture>(view), MouseSource::BarChart));
  // The event is made by hand without a capture ever being taken, so only the handler's answer to
  // the loss is tried.
  wxMouseCaptureLostEvent lost(chart->GetId());
  lost.SetEventObject(chart);
  chart->ProcessWindowEvent(lost);
  EXPECT_EQ(mouse.getAction(), nullptr);
}

TEST_F(ChartInput, ThePointerDateFollowsThePointerAndGoesWhenItLeaves) {
  auto* bar = new OrvantoStatusBar(parent);
  wxStatusBar* plain = parent->GetStatusBar();
  // The new bar is set before the old one is destroyed, so the frame never refers to a deleted
  // bar. The frame is its parent and deletes it.
  parent->SetStatusBar(bar);
  plain->Destroy();
  const std::optional<wxPoint> at = pointOn(rows[0], visualization::MR_BarchartActivity::Body);
  ASSERT_TRUE(at.has_value());
  send(wxEVT_MOTION, *at);
  EXPECT_TRUE(bar->isPointerDateShown());
  // The expected date comes from the same pixel through the view's own conversion, so it holds at
  // any scale or scroll position.
  const schedule::Instant date = view->getVisualizer().getDateForDevUnits(chart->windowToCanvas(at->x, at->y).x);
  EXPECT_EQ(bar->getPointerDateText()->GetLabel(), wxString::FromUTF8(view->getVisualizedProject()->formatDate(date)));

  send(wxEVT_LEAVE_WINDOW, *at);
  EXPECT_FALSE(bar->isPointerDateShown());
  // Coming back at the same date shows it again.
  send(wxEVT_MOTION, *at);
  // Guards against a shortcut that skips the update because the date has not changed since the bar
  // was hidden.
  EXPECT_TRUE(bar->isPointerDateShown());
}

TEST_F(ChartInput, PressingABalloonNoteShowsTheHandUntilTheRelease) {
  const wxSize client = chart->GetClientSize();
  // Forty pixels from the corner leaves room for the note, which is 40 by 40 canvas units and
  // centred on this point.
  const wxPoint inside(client.x - 40, client.y - 40);
  const wxRealPoint canvas = chart->windowToCanvas(inside.x, inside.y);
  chart->forgetRegions();
  chart->getMouseRegions().add(std::make_unique<visualization::MR_BalloonNote>(
      nullptr, visualization::MR_RoundedRectangle(canvas.x - 20, canvas.y - 20, 40, 40, 5.0), 1.0));
  chart->getMouseRegions().sort();

  // A known cursor is set first, so that both the change at the press and the return at the
  // release can be told by comparison.
  chart->SetCursor(*wxSTANDARD_CURSOR);
  send(wxEVT_LEFT_DOWN, inside);
  EXPECT_TRUE(chart->GetCursor().IsOk());
  EXPECT_FALSE(chart->GetCursor().IsSameAs(*wxSTANDARD_CURSOR)) << "the hand while the note is held";
  send(wxEVT_LEFT_UP, inside);
  EXPECT_TRUE(chart->GetCursor().IsSameAs(*wxSTANDARD_CURSOR));
  EXPECT_TRUE(selection().empty()) << "a note is no bar";
}
