// The mouse handler's protocol with the chart window, and the gestures that
// move the time axis (the data date drag, the middle-button pan and the
// timescale stretch), in a real project view: events made by the test go to
// the windows' own handlers.

#include "activechain.h"
#include "activity.h"
#include "activitymanager.h"
#include "document/projectdocument.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "mouseregionlist.h"
#include "mouseregionshapes.h"
#include "mouseregionsoverlay.h"
#include "projectfiletesting.h"
#include "projectwindowtesting.h"
#include "recordingview.h"
#include "scheduletime.h"
#include "scheduleupdatestate.h"
#include "schedulevisualizer.h"
#include "scratchfolder.h"
#include "stage.h"
#include "storepoint.h"
#include "view/chartgestures.h"
#include "view/mousehandler.h"
#include "view/projectview.h"
#include "view/projectviewvisualwindow.h"
#include "view/timescalewindow.h"
#include "visualizerview.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/docmdi.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace orvanto;
using guitest::RecordingView;
using scheduletest::at;

namespace {

// The gestures' stopwatch, moved by hand.
std::int64_t testMilliseconds = 0;

// Rows A100 (1 to 4 January 2024), A110 and A120 of whole days from Monday
// 1 January 2024, and a long A190 below them that makes the chart many
// columns wide; scale 6, buffer 7, rows 18 high, zoom 1, scroll 0.
class TimeAxisGestures : public ::testing::Test {
 protected:
  void SetUp() override {
    testMilliseconds = 1000;
    MouseAction::setClock([] { return testMilliseconds; });
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(RecordingView));
    auto project = projectfiletest::smallProject();
    schedule::ActivityManager& schedule = *project->getActiveActivityManager();
    schedule.setDefaultCalendar(schedule.getCalendars().front());
    schedule.setProjectStart(at(2024, 1, 1));
    const auto add = [&schedule](const std::string& id, int startDay, int finishMonth, int finishDay) {
      schedule::Activity activity(id, schedule::BaseUnit::Days);
      activity.setCurrentStart(at(2024, 1, startDay));
      activity.setCurrentFinish(at(2024, finishMonth, finishDay));
      return schedule.addActivity(activity) != nullptr;
    };
    ASSERT_TRUE(add("A100", 1, 1, 4));
    ASSERT_TRUE(add("A110", 3, 1, 6));
    ASSERT_TRUE(add("A120", 5, 1, 8));
    ASSERT_TRUE(add("A190", 1, 12, 31));
    const auto path = folder / "axis.ovx";
    filetest::putFile(path, projectfiletest::fileBytes(*project, false));
    document = dynamic_cast<ProjectDocument*>(manager->CreateDocument(path.string(), wxDOC_SILENT));
    ASSERT_NE(document, nullptr);
    view = dynamic_cast<RecordingView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    chart = view->getChartWindow();
    ASSERT_NE(chart, nullptr);
    repaint();
    view->updates.clear();
  }

  void TearDown() override {
    MouseHandler::instance().unlock();
    MouseHandler::instance().cancelAction();
    if (chart && chart->HasCapture()) chart->ReleaseMouse();
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
    MouseAction::setClock({});
  }

  void repaint() {
    chart->Refresh();
    chart->Update();
    wxtest::pumpPending();
  }

  schedule::ProjectManager& project() { return document->getProjectManager(); }
  schedule::Storepoint& storepoint() { return *editing::activeStorepointOrNull(project()); }

  // Sends a mouse event of `type` at (x, y) to `window`, with the left or the
  // middle button held as given.
  static void send(wxWindow& window, wxEventType type, int x, int y, bool left, bool middle = false) {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.SetLeftDown(left);
    event.SetMiddleDown(middle);
    event.SetEventObject(&window);
    window.ProcessWindowEvent(event);
  }
  void send(wxEventType type, int x, int y, bool left, bool middle = false) { send(*chart, type, x, y, left, middle); }

  // Puts the schedule in an update from 3 to 5 January and paints the data
  // date handle; the window point in the middle of the handle, below the
  // rows.
  std::optional<wxPoint> beginUpdate() {
    project().setUpdateMode(true);
    storepoint().dataDate = at(2024, 1, 3);
    storepoint().proposedDataDate = at(2024, 1, 5);
    editing::setUpdateMode(project(), true);
    repaint();
    for (const auto& region : chart->getMouseRegions().getRegions()) {
      if (region->getType() != visualization::MR_DATADATE) continue;
      const auto* handle = static_cast<const visualization::MR_DataDate*>(region.get());
      const wxRealPoint window = chart->canvasToWindow(handle->getX() + handle->getWidth() / 2, 100.0);
      return wxPoint(static_cast<int>(window.x), static_cast<int>(window.y));
    }
    return std::nullopt;
  }

  visualization::ScheduleVisualizer& visualizer() { return view->getVisualizer(); }

  filetest::ScratchFolder folder;
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  ProjectDocument* document = nullptr;
  RecordingView* view = nullptr;
  ProjectViewVisualWindow* chart = nullptr;
};

// Counts the line scrolls that reach the chart window.
struct LineScrolls {
  explicit LineScrolls(wxWindow& window) : window_(window) {
    window_.Bind(wxEVT_SCROLLWIN_LINEUP, &LineScrolls::onLineUp, this);
    window_.Bind(wxEVT_SCROLLWIN_LINEDOWN, &LineScrolls::onLineDown, this);
  }
  ~LineScrolls() {
    window_.Unbind(wxEVT_SCROLLWIN_LINEUP, &LineScrolls::onLineUp, this);
    window_.Unbind(wxEVT_SCROLLWIN_LINEDOWN, &LineScrolls::onLineDown, this);
  }
  LineScrolls(const LineScrolls&) = delete;
  LineScrolls& operator=(const LineScrolls&) = delete;

  void onLineUp(wxScrollWinEvent& event) {
    (event.GetOrientation() == wxHORIZONTAL ? left : up) += 1;
    event.Skip();
  }
  void onLineDown(wxScrollWinEvent& event) {
    (event.GetOrientation() == wxHORIZONTAL ? right : down) += 1;
    event.Skip();
  }

  int left = 0;
  int right = 0;
  int up = 0;
  int down = 0;

 private:
  wxWindow& window_;
};

// Cancels itself from inside its own event, and tells whether it was still
// whole at the end of that call.
class SelfCancellingGesture : public MouseAction {
 public:
  SelfCancellingGesture(wxView* view, int& destroyed, bool& wholeAfterCancel)
      : MouseAction(view, BoxSelect), destroyed_(destroyed), wholeAfterCancel_(wholeAfterCancel) {}
  ~SelfCancellingGesture() override { ++destroyed_; }

  bool onMouseEvent(wxMouseEvent&, const visualization::MouseRegion*) override {
    MouseHandler::instance().cancelAction();
    wholeAfterCancel_ = destroyed_ == 0;
    return false;
  }

 private:
  int& destroyed_;
  bool& wholeAfterCancel_;
};

}  // namespace

TEST_F(TimeAxisGestures, AnActionCancelledInsideItsOwnEventGoesAfterTheCall) {
  int destroyed = 0;
  bool wholeAfterCancel = false;
  ASSERT_TRUE(MouseHandler::instance().startAction(
      std::make_shared<SelfCancellingGesture>(view, destroyed, wholeAfterCancel), MouseSource::BarChart));
  send(wxEVT_MOTION, 200, 40, true);
  EXPECT_TRUE(wholeAfterCancel);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(MouseHandler::instance().getAction(), nullptr);
  EXPECT_EQ(MouseHandler::instance().getSource(), MouseSource::None);
}

namespace {

// A rubber band as the overlays would read it.
class DescribedGesture : public MouseAction {
 public:
  explicit DescribedGesture(wxView* view) : MouseAction(view, BoxSelect) {}
  void describe(visualization::GestureRecord& record) const override {
    record.boxX = 30;
    record.boxY = 0;
    record.boxWidth = 80;
    record.boxHeight = 30;
  }
};

class OtherView : public wxView {
 public:
  void OnDraw(wxDC*) override {}
};

}  // namespace

TEST_F(TimeAxisGestures, TheViewShowsItsOwnRunningGestureToTheOverlays) {
  EXPECT_EQ(view->getGesture().type, visualization::GestureRecord::NoGesture);
  ASSERT_TRUE(MouseHandler::instance().startAction(std::make_shared<DescribedGesture>(view), MouseSource::BarChart));
  visualization::GestureRecord record = view->getGesture();
  EXPECT_TRUE(record.isBoxSelection());
  EXPECT_EQ(record.source, visualization::GestureRecord::BarChart);
  EXPECT_FALSE(record.finished);
  EXPECT_EQ(std::vector<double>({record.boxX, record.boxY, record.boxWidth, record.boxHeight}),
            std::vector<double>({30, 0, 80, 30}));
  MouseHandler::instance().cancelAction();

  // A gesture of another view is none of this one's.
  OtherView other;
  ASSERT_TRUE(MouseHandler::instance().startAction(std::make_shared<DescribedGesture>(&other), MouseSource::BarChart));
  EXPECT_EQ(view->getGesture().type, visualization::GestureRecord::NoGesture);
  MouseHandler::instance().cancelAction();
}

TEST_F(TimeAxisGestures, TheDataDateFollowsThePointerAndTheReleaseReschedules) {
  const std::optional<wxPoint> handle = beginUpdate();
  ASSERT_TRUE(handle.has_value()) << "no data date handle painted";
  view->updates.clear();
  send(wxEVT_LEFT_DOWN, handle->x, handle->y, true);
  const std::shared_ptr<MouseAction> drag = MouseHandler::instance().getAction();
  ASSERT_NE(drag, nullptr);
  EXPECT_EQ(drag->getType(), MouseAction::DataDateDrag);
  EXPECT_EQ(MouseHandler::instance().getSource(), MouseSource::BarChart);
  EXPECT_EQ(view->getGesture().type, MouseAction::DataDateDrag);
  EXPECT_EQ(view->getGesture().source, 3);
  EXPECT_EQ(view->updates, std::vector<std::string>{"256 data date drag"});

  // x 80 lies in 7 January, 42 for the origin's day plus 6 whole units of 6;
  // the proposed date is the day after.
  send(wxEVT_MOTION, 80, 40, true);
  EXPECT_EQ(storepoint().proposedDataDate, at(2024, 1, 8));
  // Left of the project start it goes there too: x 20 lies in 29 December.
  send(wxEVT_MOTION, 20, 40, true);
  EXPECT_EQ(storepoint().proposedDataDate, at(2023, 12, 30));
  send(wxEVT_MOTION, 80, 40, true);

  view->updates.clear();
  send(wxEVT_LEFT_UP, 80, 40, false);
  EXPECT_EQ(MouseHandler::instance().getAction(), nullptr);
  EXPECT_EQ(storepoint().proposedDataDate, at(2024, 1, 8));
  EXPECT_EQ(view->updates, std::vector<std::string>{"6157 date date drag"});
}

TEST_F(TimeAxisGestures, EndingADataDateDragOtherwiseKeepsTheLastDateAndDoesNotReschedule) {
  struct Way {
    const char* name;
    std::function<void()> end;
    std::vector<std::string> hints;
  };
  const Way ways[] = {
      {"Escape in the chart",
       [this] {
         wxKeyEvent escape(wxEVT_KEY_DOWN);
         escape.m_keyCode = WXK_ESCAPE;
         escape.SetEventObject(chart);
         chart->ProcessWindowEvent(escape);
       },
       {"4096 visual view key down"}},
      {"a lost capture",
       [this] {
         wxMouseCaptureLostEvent lost(chart->GetId());
         lost.SetEventObject(chart);
         chart->ProcessWindowEvent(lost);
       },
       {}},
      {"a move with no button held (released outside the view)",
       [this] { send(wxEVT_MOTION, 90, 40, false); },
       // The gesture sees the event before the window ends it; without the
       // button the date stays.
       {"1280 data date drag"}},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    const std::optional<wxPoint> handle = beginUpdate();
    ASSERT_TRUE(handle.has_value());
    send(wxEVT_LEFT_DOWN, handle->x, handle->y, true);
    ASSERT_NE(MouseHandler::instance().getAction(), nullptr);
    send(wxEVT_MOTION, 80, 40, true);
    view->updates.clear();
    way.end();
    EXPECT_EQ(MouseHandler::instance().getAction(), nullptr);
    EXPECT_FALSE(chart->HasCapture());
    EXPECT_EQ(storepoint().proposedDataDate, at(2024, 1, 8));
    EXPECT_EQ(view->updates, way.hints);
  }
}

TEST_F(TimeAxisGestures, AutomaticScrollingStepsAtTheEdgeOnlyOnEventsAndAtMostOncePer121Milliseconds) {
  const std::optional<wxPoint> handle = beginUpdate();
  ASSERT_TRUE(handle.has_value());
  send(wxEVT_LEFT_DOWN, handle->x, handle->y, true);
  LineScrolls scrolls(*chart);
  view->updates.clear();

  // 120 ms after the press: not yet.
  testMilliseconds += 120;
  send(wxEVT_MOTION, 30, 40, true);
  EXPECT_EQ(scrolls.left, 0);
  // 121 ms: one line back, and the hint says the timescale scrolled.
  testMilliseconds += 1;
  send(wxEVT_MOTION, 30, 40, true);
  EXPECT_EQ(scrolls.left, 1);
  // At once again: the stopwatch started over.
  send(wxEVT_MOTION, 29, 40, true);
  EXPECT_EQ(scrolls.left, 1);
  // Time passes with the pointer at rest: nothing scrolls without an event.
  testMilliseconds += 1000;
  wxtest::pumpPending();
  EXPECT_EQ(scrolls.left, 1);
  // x 31 lies outside the edge zone.
  send(wxEVT_MOTION, 31, 40, true);
  EXPECT_EQ(scrolls.left, 1);
  EXPECT_EQ(scrolls.right + scrolls.up + scrolls.down, 0);
  EXPECT_EQ(view->updates, (std::vector<std::string>{"1280 data date drag", "1796 data date drag",
                                                     "1280 data date drag", "1280 data date drag"}));

  // The right edge scrolls a line forward.
  testMilliseconds += 121;
  send(wxEVT_MOTION, chart->GetClientSize().x - 30, 40, true);
  EXPECT_EQ(scrolls.right, 1);
  EXPECT_EQ(chart->GetVisibleColumnsBegin(), 1u);
}

TEST_F(TimeAxisGestures, TheMiddleButtonPansByWholeColumnsCountedFromTheLastScroll) {
  ASSERT_EQ(chart->OnGetColumnWidth(0), 15);
  ASSERT_EQ(chart->GetVisibleColumnsBegin(), 0u);
  send(wxEVT_MIDDLE_DOWN, 300, 40, false, true);
  const std::shared_ptr<MouseAction> pan = MouseHandler::instance().getAction();
  ASSERT_NE(pan, nullptr);
  EXPECT_EQ(pan->getType(), MouseAction::MiddleClick);

  // 14 pixels left: less than a column.
  send(wxEVT_MOTION, 286, 40, false, true);
  EXPECT_EQ(chart->GetVisibleColumnsBegin(), 0u);
  EXPECT_TRUE(view->updates.empty());
  // 31 pixels from the press: two columns forward; the timescale follows.
  send(wxEVT_MOTION, 269, 40, false, true);
  EXPECT_EQ(chart->GetVisibleColumnsBegin(), 2u);
  EXPECT_EQ(chart->getFirstColumn(), 2u);
  EXPECT_DOUBLE_EQ(view->getTimescaleWindow()->getStage()->getOffsetX(), 30.0);
  EXPECT_EQ(view->updates, std::vector<std::string>{"772 middle click scroll"});
  // The next 14 pixels count from there, the spare pixel dropped.
  send(wxEVT_MOTION, 255, 40, false, true);
  EXPECT_EQ(chart->GetVisibleColumnsBegin(), 2u);
  // Back to the right pans back, never before the first column.
  send(wxEVT_MOTION, 400, 40, false, true);
  EXPECT_EQ(chart->GetVisibleColumnsBegin(), 0u);
  EXPECT_EQ(MouseHandler::instance().getAction(), pan);

  send(wxEVT_MIDDLE_UP, 400, 40, false, false);
  EXPECT_EQ(MouseHandler::instance().getAction(), nullptr);
}

TEST_F(TimeAxisGestures, StretchingTheTimescaleScalesTheAxisFromThePress) {
  TimescaleWindow& timescale = *view->getTimescaleWindow();
  ASSERT_DOUBLE_EQ(visualizer().getDevUnitsPerBaseUnit(), 6.0);
  send(timescale, wxEVT_LEFT_DOWN, 100, 5, true);
  ASSERT_NE(MouseHandler::instance().getAction(), nullptr);
  EXPECT_EQ(MouseHandler::instance().getAction()->getType(), MouseAction::TimescaleStretch);
  EXPECT_EQ(MouseHandler::instance().getSource(), MouseSource::Timescale);
  EXPECT_TRUE(timescale.HasCapture());

  send(timescale, wxEVT_MOTION, 200, 5, true);
  EXPECT_DOUBLE_EQ(visualizer().getDevUnitsPerBaseUnit(), 12.0);
  send(timescale, wxEVT_MOTION, 50, 5, true);
  EXPECT_DOUBLE_EQ(visualizer().getDevUnitsPerBaseUnit(), 3.0);
  // Toward the origin the visualizer refuses, and the last accepted scale stays.
  LogCapture log;
  send(timescale, wxEVT_MOTION, 0, 5, true);
  EXPECT_DOUBLE_EQ(visualizer().getDevUnitsPerBaseUnit(), 3.0);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempt to set the device units per base unit to <= 0.025"));

  send(timescale, wxEVT_LEFT_UP, 0, 5, false);
  EXPECT_EQ(MouseHandler::instance().getAction(), nullptr);
  EXPECT_FALSE(timescale.HasCapture());
  // A move after the release stretches nothing.
  send(timescale, wxEVT_MOTION, 300, 5, false);
  EXPECT_DOUBLE_EQ(visualizer().getDevUnitsPerBaseUnit(), 3.0);
}

TEST_F(TimeAxisGestures, APressAndReleaseOnTheTimescaleStartAndCancelOneStretch) {
  TimescaleWindow& timescale = *view->getTimescaleWindow();
  LogCapture log;
  send(timescale, wxEVT_LEFT_DOWN, 100, 5, true);
  EXPECT_NE(MouseHandler::instance().getAction(), nullptr);
  send(timescale, wxEVT_LEFT_UP, 100, 5, false);
  EXPECT_EQ(MouseHandler::instance().getAction(), nullptr);
  EXPECT_EQ(MouseHandler::instance().getSource(), MouseSource::None);
  EXPECT_DOUBLE_EQ(visualizer().getDevUnitsPerBaseUnit(), 6.0);
  EXPECT_FALSE(log.contains(google::GLOG_ERROR, "There is already a mouse action in progress"));

  // A lost capture ends it as well.
  send(timescale, wxEVT_RIGHT_DOWN, 100, 5, false);
  ASSERT_NE(MouseHandler::instance().getAction(), nullptr);
  wxMouseCaptureLostEvent lost(timescale.GetId());
  lost.SetEventObject(&timescale);
  timescale.ProcessWindowEvent(lost);
  EXPECT_EQ(MouseHandler::instance().getAction(), nullptr);
}

namespace {

// Reads the document's schedule when it goes, as a drag's write-back does,
// and notes whether the document had already been closed by then.
class ScheduleReadingGesture : public MouseAction {
 public:
  ScheduleReadingGesture(wxView* view, ProjectDocument& document, LogCapture& log, int& closedBefore, bool& found)
      : MouseAction(view, ActivityDragRight),
        document_(document),
        log_(log),
        closedBefore_(closedBefore),
        found_(found) {}
  ~ScheduleReadingGesture() override {
    closedBefore_ = log_.count(google::GLOG_INFO, "Document closing successful");
    const schedule::ActivityManager* schedule = editing::activeScheduleOrNull(document_.getProjectManager());
    found_ = schedule != nullptr && schedule->findActivityById("A100") != nullptr;
  }

 private:
  ProjectDocument& document_;
  LogCapture& log_;
  int& closedBefore_;
  bool& found_;
};

}  // namespace

TEST_F(TimeAxisGestures, ClosingTheViewEndsItsGestureBeforeTheDocumentCloses) {
  LogCapture log;
  int closedBefore = -1;
  bool found = false;
  ASSERT_TRUE(MouseHandler::instance().startAction(
      std::make_shared<ScheduleReadingGesture>(view, *document, log, closedBefore, found), MouseSource::BarChart));
  chart->CaptureMouse();
  for (const auto& layout : project().getLayouts()) layout->setModified(false);
  document->Modify(false);
  // The planner closes the project's window.
  ASSERT_TRUE(view->GetFrame()->Close(true));
  EXPECT_EQ(MouseHandler::instance().getAction(), nullptr);
  EXPECT_EQ(closedBefore, 0);
  EXPECT_TRUE(found);
  EXPECT_EQ(log.count(google::GLOG_INFO, "Document closing successful"), 1);
  chart = nullptr;
  view = nullptr;
  wxtest::pumpPending();
  EXPECT_TRUE(manager->GetDocuments().empty());
}
