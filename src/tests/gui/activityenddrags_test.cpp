// Dragging the ends of bars in the chart window of a real project view: mouse
// events made by the test go to the window's own handlers, over the regions
// its own paint recorded.
//
// Three tasks of whole days on "7 Day" from Monday 2024-01-01, in rows of 18 at
// scale 6 and zoom 1, scrolled to the start: x = 6 × (days from 01-01 + 7), so
// A100 (01-01 to 01-04) runs from x 42 to 60 in row 0 (y 0 to 18), A110 (01-04
// to 01-06) from 60 to 72 in row 1 and A120 (01-08 to 01-11) from 90 to 108
// in row 2.

#include "view/activityenddrags.h"
#include "activechain.h"
#include "activity.h"
#include "activitymanager.h"
#include "activityselection.h"
#include "app/customcursors.h"
#include "app/documentshutdown.h"
#include "bitmapmanager.h"
#include "dialogs/dialogseam.h"
#include "dialogs/multirelatedialog.h"
#include "document/projectcommand.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "editedproject.h"
#include "embeddedpictures.h"
#include "layout/layout.h"
#include "mouseregionlist.h"
#include "mouseregionsactivity.h"
#include "mouseregionshapes.h"
#include "projectfiletesting.h"
#include "projectwindowtesting.h"
#include "recordingview.h"
#include "relationship.h"
#include "scheduletime.h"
#include "scratchfolder.h"
#include "threetaskwindow.h"
#include "view/mousehandler.h"
#include "view/projectview.h"
#include "view/projectviewvisualwindow.h"
#include "visualizerview.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/checklst.h>
#include <wx/cmdproc.h>
#include <wx/docmdi.h>
#include <wx/radiobox.h>
#include <wx/uiaction.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace orvanto;

namespace {

// Every hint any recording view was sent, kept past the view's end.
std::vector<std::string>& hintLog() { return guitest::RecordingView::everyUpdate(); }

// The program deletes its document manager when its frames no longer take
// events; the test's frame lives on, so it must stop asking the manager.
struct ParentFrameManager : wxDocParentFrameAnyBase {
  static constexpr auto manager = &ParentFrameManager::m_docManager;
};
void forgetDocumentManager(wxDocMDIParentFrame& frame) { frame.*ParentFrameManager::manager = nullptr; }

bool logged(const std::string& hint) { return std::find(hintLog().begin(), hintLog().end(), hint) != hintLog().end(); }

// Whether a hint of that reason carried all of `flags`.
bool loggedWith(unsigned flags, const std::string& reason) {
  return std::any_of(hintLog().begin(), hintLog().end(), [&](const std::string& hint) {
    const std::size_t space = hint.find(' ');
    return hint.substr(space + 1) == reason && (std::stoul(hint.substr(0, space)) & flags) == flags;
  });
}

// The fields a drag's preview may touch.
void expectSameDates(const schedule::Activity& actual, const schedule::Activity& expected) {
  EXPECT_EQ(actual.getType(), expected.getType());
  EXPECT_EQ(actual.getCurrentStart(), expected.getCurrentStart());
  EXPECT_EQ(actual.getCurrentFinish(), expected.getCurrentFinish());
  EXPECT_EQ(actual.getActualStart(), expected.getActualStart());
  EXPECT_EQ(actual.getActualFinish(), expected.getActualFinish());
  EXPECT_EQ(actual.getOriginalDuration(), expected.getOriginalDuration());
  EXPECT_EQ(actual.getActualDuration(), expected.getActualDuration());
  EXPECT_EQ(actual.getRemainingDuration(), expected.getRemainingDuration());
  EXPECT_EQ(actual.getDurationAtCompletion(), expected.getDurationAtCompletion());
  EXPECT_EQ(actual.getAtCompletionPercentComplete(), expected.getAtCompletionPercentComplete());
  EXPECT_EQ(actual.getPhysicalPercentComplete(), expected.getPhysicalPercentComplete());
}

// Answers "Add Successor" after running `meanwhile` while it is up.
class SuccessorAnswer : public DialogSeam {
 public:
  SuccessorAnswer(int answer, std::function<void(MultiRelateDlg&)> meanwhile)
      : answer_(answer), meanwhile_(std::move(meanwhile)) {}

  int showMultiRelate(const DialogPlacement& placement, wxView& view, MultiRelateAnswer& answer) override {
    return showMultiRelateDialog(placement, view, answer, [this](MultiRelateDlg& dialog) {
      meanwhile_(dialog);
      return answer_;
    });
  }

 private:
  int answer_;
  std::function<void(MultiRelateDlg&)> meanwhile_;
};

// Runs `gesture` with `answer` in place of the planner.
void answeringSuccessors(const std::function<void()>& gesture, std::unique_ptr<SuccessorAnswer> answer) {
  const ScopedDialogSeam seam(std::move(answer));
  gesture();
}

class EndDragTest : public ThreeTaskWindow {
 protected:
  // In rows of 18 at scale 6 and zoom 1, scrolled to the start.
  void SetUp() override {
    // No automatic scroll unless a test moves the clock on.
    MouseAction::setClock([this] { return clockMs; });
    hintLog().clear();
    openThreeTasks("drags.ovx",
                   [](schedule::ProjectManager& project) { project.getActiveLayout()->setCustomRowSize(18); });
    if (HasFatalFailure()) return;
    const auto* handle = dynamic_cast<visualization::MR_BarchartActivity*>(chart->getMouseRegions().findFirstAt(58, 9));
    ASSERT_NE(handle, nullptr) << "the chart is not laid out as the fixture says";
    ASSERT_EQ(handle->getActivity(), a100);
    ASSERT_EQ(handle->getPart(), visualization::MR_BarchartActivity::RightEnd);
  }

  // A mouse event at `at`; `leftHeld` says whether the left button is down
  // during it. The chart paints again afterwards, as it would between events.
  void send(wxEventType type, const wxPoint& at, bool leftHeld, bool control = false, bool shift = false) {
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetLeftDown(leftHeld);
    event.SetControlDown(control);
    event.SetShiftDown(shift);
    event.SetEventObject(chart);
    chart->ProcessWindowEvent(event);
    repaint();
  }
  void press(const wxPoint& at) { send(wxEVT_LEFT_DOWN, at, true); }
  void moveHeld(const wxPoint& at, bool control = false, bool shift = false) {
    send(wxEVT_MOTION, at, true, control, shift);
  }
  void release(const wxPoint& at) { send(wxEVT_LEFT_UP, at, false); }

  // The drag ended in one new relationship A100 -> A110, finish to start with
  // no lag, and A100 kept the dates `saved` had.
  void expectOnlyA100FinishToA110Start(const schedule::Activity& saved) {
    EXPECT_EQ(action(), nullptr);
    ASSERT_EQ(commandCount(), 1u);
    EXPECT_EQ(lastCommandLabel(), "New Relationship(s)");
    ASSERT_EQ(a100->getSuccessors().size(), 1u);
    const schedule::Relationship& made = a100->getSuccessors().front();
    EXPECT_EQ(made.getSuccessor(), a110);
    EXPECT_EQ(made.getType(), schedule::Relationship::FS);
    EXPECT_EQ(made.getLag().count, 0);
    expectSameDates(*a100, saved);
  }

  static schedule::Instant day(int d) { return scheduletest::at(2024, 1, d); }
  static schedule::BaseSpan days(int n) { return schedule::BaseSpan(n, schedule::BaseUnit::Days); }

  std::int64_t clockMs = 0;
};

}  // namespace

TEST_F(EndDragTest, DraggingAFinishPreviewsItLiveAndCommitsOneUndoableChange) {
  press({58, 9});
  ASSERT_NE(action(), nullptr);
  EXPECT_EQ(action()->getType(), MouseAction::ActivityDragRight);
  EXPECT_EQ(MouseHandler::instance().getSource(), MouseSource::BarChart);
  hintLog().clear();
  moveHeld({75, 9});
  EXPECT_EQ(a100->getCurrentFinish(), day(6)) << "end x 77";
  EXPECT_TRUE(logged("256 activity drag right"));
  EXPECT_EQ(commandCount(), 0u) << "a preview is no command";

  release({75, 9});
  EXPECT_EQ(action(), nullptr);
  EXPECT_FALSE(chart->HasCapture());
  ASSERT_EQ(commandCount(), 1u);
  EXPECT_EQ(lastCommandLabel(), "Activity Change");
  EXPECT_EQ(a100->getCurrentFinish(), day(6));
  EXPECT_EQ(a100->getOriginalDuration(), days(5));
  EXPECT_TRUE(document->IsModified());

  ASSERT_TRUE(document->GetCommandProcessor()->Undo());
  EXPECT_EQ(a100->getCurrentFinish(), day(4));
  EXPECT_EQ(a100->getOriginalDuration(), days(3));
}

TEST_F(EndDragTest, DraggingAFinishOntoAnotherBarsStartRelatesThem) {
  const schedule::Activity saved(*a100);
  press({58, 9});
  moveHeld({60, 27});
  const wxCursor& tieFs = BitmapManager::instance().getCursor(CursorSlot::TieFs);
  ASSERT_TRUE(tieFs.IsOk());
  EXPECT_TRUE(chart->GetCursor().IsSameAs(tieFs)) << "cur_tie_fs over A110's start";
  const visualization::GestureRecord record = view->getGesture();
  EXPECT_EQ(record.type, visualization::GestureRecord::ActivityDragRight);
  EXPECT_TRUE(record.relationshipMode);
  EXPECT_TRUE(record.overTarget);
  EXPECT_FALSE(record.dropped);
  EXPECT_DOUBLE_EQ(record.anchorX, 60);
  EXPECT_DOUBLE_EQ(record.anchorY, 9);
  EXPECT_DOUBLE_EQ(record.endX, 62);
  EXPECT_DOUBLE_EQ(record.endY, 28);
  EXPECT_DOUBLE_EQ(record.bandTop, 1);
  EXPECT_DOUBLE_EQ(record.bandBottom, 19);

  release({60, 27});
  expectOnlyA100FinishToA110Start(saved);
}

TEST_F(EndDragTest, LeavingTheRowPutsTheRealDatesBackAndComingBackDragsAgain) {
  press({58, 9});
  moveHeld({75, 9});
  ASSERT_EQ(a100->getCurrentFinish(), day(6));
  moveHeld({75, 40});
  EXPECT_EQ(a100->getCurrentFinish(), day(4)) << "relationship drawing shows the real dates";
  EXPECT_TRUE(chart->GetCursor().IsSameAs(BitmapManager::instance().getCursor(CursorSlot::TieFinish)))
      << "the plain tie cursor over empty chart";
  moveHeld({75, 40}, false, true);
  EXPECT_EQ(a100->getCurrentFinish(), day(6)) << "Shift drags the date far outside the row";
  moveHeld({75, 9}, true);
  EXPECT_EQ(a100->getCurrentFinish(), day(4)) << "Ctrl draws a relationship within the row";
  EXPECT_TRUE(view->getGesture().relationshipMode);
}

TEST_F(EndDragTest, ADragAtTheChartsEdgeScrollsAtMostOnceEach121Milliseconds) {
  press({58, 9});
  const int edge = chart->GetClientSize().x - 5;
  ASSERT_EQ(chart->getFirstColumn(), 0u);
  clockMs = 120;
  moveHeld({edge, 9});
  EXPECT_EQ(chart->getFirstColumn(), 0u) << "120 ms are not enough";
  clockMs = 121;
  hintLog().clear();
  moveHeld({edge, 9});
  EXPECT_EQ(chart->getFirstColumn(), 1u);
  EXPECT_TRUE(loggedWith(editing::ProjectViewUpdateHints::Chart | editing::ProjectViewUpdateHints::TimescaleScrolled,
                         "activity drag right"))
      << "the chart, the timescale and the scroll bars";
  moveHeld({edge + 1, 9});
  EXPECT_EQ(chart->getFirstColumn(), 1u) << "the stopwatch started again";
}

TEST_F(EndDragTest, ADragThatComesBackLeavesTheActivityAsItWasWithoutACommand) {
  const schedule::Activity saved(*a100);
  press({58, 9});
  moveHeld({75, 9});
  ASSERT_EQ(a100->getCurrentFinish(), day(6));
  moveHeld({60, 9});
  release({60, 9});
  EXPECT_EQ(action(), nullptr);
  expectSameDates(*a100, saved);
  EXPECT_EQ(commandCount(), 0u);
  EXPECT_FALSE(document->IsModified());
}

TEST_F(EndDragTest, EveryWayOfEndingADateDragUnfinishedPutsTheActivityBack) {
  struct Case {
    std::string name;
    std::function<void()> end;
  };
  const std::vector<Case> cases = {
      {"Escape",
       [this] {
         wxKeyEvent escape(wxEVT_KEY_DOWN);
         escape.m_keyCode = WXK_ESCAPE;
         chart->ProcessWindowEvent(escape);
       }},
      {"a lost capture",
       [this] {
         wxMouseCaptureLostEvent lost(chart->GetId());
         lost.SetEventObject(chart);
         chart->ProcessWindowEvent(lost);
       }},
      {"an event with no button held",
       [this] {
         send(wxEVT_MOTION, {80, 9}, false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const schedule::Activity saved(*a100);
    press({58, 9});
    moveHeld({75, 9});
    ASSERT_EQ(a100->getCurrentFinish(), day(6));
    hintLog().clear();
    c.end();
    EXPECT_EQ(action(), nullptr);
    expectSameDates(*a100, saved);
    EXPECT_TRUE(logged("264 activity drag right")) << "repaint and reorganize after a date drag";
    EXPECT_EQ(commandCount(), 0u);
    EXPECT_FALSE(document->IsModified());
    if (chart->HasCapture()) chart->ReleaseMouse();
  }
}

TEST_F(EndDragTest, ClosingTheViewDuringADragEndsItBeforeTheProjectGoes) {
  press({58, 9});
  moveHeld({75, 9});
  ASSERT_EQ(a100->getCurrentFinish(), day(6));
  hintLog().clear();
  ASSERT_TRUE(view->GetFrame()->Close());
  wxtest::pumpPending();
  EXPECT_EQ(action(), nullptr);
  EXPECT_TRUE(logged("264 activity drag right")) << "the saved activity went back while the view was there";
  EXPECT_TRUE(manager->GetDocuments().empty());
  chart = nullptr;
}

TEST_F(EndDragTest, QuittingDuringADragEndsItBeforeTheDocumentsGo) {
  press({58, 9});
  moveHeld({75, 9});
  ASSERT_EQ(a100->getCurrentFinish(), day(6));
  hintLog().clear();
  // The program quits with the button still held: its handler is no longer
  // on the stack, but the lock it took is still there.
  MouseHandler::instance().lock();
  if (chart->HasCapture()) chart->ReleaseMouse();
  deleteDocumentManager(manager.release());
  forgetDocumentManager(*parent);
  EXPECT_EQ(action(), nullptr);
  EXPECT_FALSE(MouseHandler::instance().isLocked());
  EXPECT_TRUE(logged("264 activity drag right")) << "the saved activity went back while its document was there";
  chart = nullptr;
  manager = std::make_unique<wxDocManager>();
}

TEST_F(EndDragTest, RemovingTheDraggedActivityEndsTheDragAndNothingIsWritten) {
  press({58, 9});
  moveHeld({75, 9});
  ASSERT_NE(action(), nullptr);
  hintLog().clear();
  ASSERT_TRUE(schedule_()->deleteActivity(a100));
  a100 = nullptr;
  EXPECT_EQ(action(), nullptr);
  EXPECT_FALSE(logged("264 activity drag right")) << "no restore of an activity that is gone";
  EXPECT_EQ(schedule_()->findActivityById("A100"), nullptr);
  // Nothing told the view, so its rows would still hold A100 for the next
  // paint of the table or the chart.
  EXPECT_EQ(view->getActiveOrganization(), nullptr);
  wxtest::pumpPending();
  const schedule::Organization* rows = view->getActiveOrganization();
  ASSERT_NE(rows, nullptr) << "organized again at idle time";
  EXPECT_EQ(rows->getActivities(), (std::vector<schedule::Activity*>{a110, a120}));
  release({75, 9});
  EXPECT_EQ(commandCount(), 0u);
  EXPECT_EQ(schedule_()->getActivityCount(), 2u);
}

TEST_F(EndDragTest, ReleasingOverEmptyChartAsksForSuccessorsWithTheHandlerLocked) {
  press({58, 9});
  moveHeld({200, 80});
  ASSERT_TRUE(view->getGesture().relationshipMode);
  bool askedLocked = false;
  bool survivedEscape = false;
  wxString title;
  int preselected = -1;
  std::vector<wxString> listed;
  const auto answer = [&](MultiRelateDlg& dialog) {
    askedLocked = MouseHandler::instance().isLocked();
    title = dialog.GetTitle();
    preselected = dialog.getTypeBox()->GetSelection();
    for (unsigned item = 0; item < dialog.getActivityList()->GetCount(); ++item) {
      listed.push_back(dialog.getActivityList()->GetString(item));
    }
    wxKeyEvent escape(wxEVT_KEY_DOWN);
    escape.m_keyCode = WXK_ESCAPE;
    chart->ProcessWindowEvent(escape);
    survivedEscape = action() != nullptr;
    dialog.getActivityList()->Check(0);
    dialog.getActivityList()->Check(1);
    dialog.getTypeBox()->SetSelection(0);
  };
  answeringSuccessors([&] { release({200, 80}); }, std::make_unique<SuccessorAnswer>(wxID_OK, answer));
  EXPECT_TRUE(askedLocked);
  EXPECT_TRUE(survivedEscape) << "Escape cannot cancel a drag whose dialog is up";
  EXPECT_FALSE(MouseHandler::instance().isLocked());
  EXPECT_EQ(action(), nullptr);
  EXPECT_EQ(title, "Add Successor");
  EXPECT_EQ(preselected, 0) << "Finish to Start for a finish drag";
  EXPECT_EQ(listed, (std::vector<wxString>{"A110", "A120"}));

  ASSERT_EQ(commandCount(), 1u);
  EXPECT_EQ(lastCommandLabel(), "New Relationship(s)");
  ASSERT_EQ(a100->getSuccessors().size(), 2u);
  std::vector<const schedule::Activity*> successors;
  for (const schedule::Relationship& relationship : a100->getSuccessors()) {
    EXPECT_EQ(relationship.getType(), schedule::Relationship::FS);
    successors.push_back(relationship.getSuccessor());
  }
  std::sort(successors.begin(), successors.end(),
            [](const schedule::Activity* a, const schedule::Activity* b) { return a->getId() < b->getId(); });
  EXPECT_EQ(successors, (std::vector<const schedule::Activity*>{a110, a120}));
}

TEST_F(EndDragTest, CancellingAddSuccessorLeavesTheScheduleUnchanged) {
  const schedule::Activity saved(*a100);
  press({44, 9});
  ASSERT_NE(action(), nullptr);
  EXPECT_EQ(action()->getType(), MouseAction::ActivityDragLeft);
  moveHeld({200, 80});
  int preselected = -1;
  answeringSuccessors(
      [&] {
        release({200, 80});
      },
      std::make_unique<SuccessorAnswer>(wxID_CANCEL, [&](MultiRelateDlg& dialog) {
        preselected = dialog.getTypeBox()->GetSelection();
        dialog.getActivityList()->Check(0);
      }));
  EXPECT_EQ(preselected, 2) << "Start to Start for a start drag";
  EXPECT_EQ(action(), nullptr);
  EXPECT_EQ(commandCount(), 0u);
  EXPECT_TRUE(a100->getSuccessors().empty());
  expectSameDates(*a100, saved);
  EXPECT_FALSE(document->IsModified());
}

// With ORVANTO_PICTURE_DIR set, the chart's image goes there as a PNG for a
// person to look at.
TEST_F(EndDragTest, ARelationshipDragDrawsItsTieLineGreenOverATarget) {
  press({58, 9});
  moveHeld({60, 27});
  ASSERT_TRUE(view->getGesture().overTarget);
  cairo_surface_t* image = chart->getCachedImage();
  ASSERT_NE(image, nullptr);
  cairo_surface_flush(image);
  // Along the line from the anchor (60, 9) to the end (62, 28), clear of
  // both bars: some pixel is green.
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  bool green = false;
  for (int y = 12; y <= 16 && !green; ++y) {
    for (int x = 58; x <= 64; ++x) {
      const auto* pixel = reinterpret_cast<const std::uint32_t*>(data + y * stride) + x;
      const int red = (*pixel >> 16) & 0xff;
      const int greenPart = (*pixel >> 8) & 0xff;
      const int blue = *pixel & 0xff;
      if (greenPart > 100 && red < 80 && blue < 80) {
        green = true;
        break;
      }
    }
  }
  EXPECT_TRUE(green);
  if (const char* pictures = std::getenv("ORVANTO_PICTURE_DIR")) {
    const std::string file = std::string(pictures) + "/relationshipdrag.png";
    EXPECT_EQ(cairo_surface_write_to_png(image, file.c_str()), CAIRO_STATUS_SUCCESS);
  }
}

TEST_F(EndDragTest, TheSimulatedMouseDragsAFinish) {
  wxUIActionSimulator mouse;
  // A fresh frame takes a moment to be where the toolkit says it is: the
  // pointer goes to the handle, as placed now, until the chart itself feels
  // it there.
  bool felt = false;
  chart->Bind(wxEVT_MOTION, [&](wxMouseEvent& event) {
    felt = event.GetPosition() == wxPoint(58, 9);
    event.Skip();
  });
  wxPoint origin;
  for (int attempt = 0; attempt < 20 && !felt; ++attempt) {
    origin = chart->ClientToScreen(wxPoint(0, 0));
    mouse.MouseMove(origin + wxPoint(58, 10));
    mouse.MouseMove(origin + wxPoint(58, 9));
    wxtest::pumpUntil([&] { return felt; }, std::chrono::milliseconds(200));
  }
  ASSERT_TRUE(felt);
  mouse.MouseDown();
  ASSERT_TRUE(wxtest::pumpUntil([this] { return action() != nullptr; }));
  for (int x = 60; x <= 75; x += 5) {
    mouse.MouseMove(origin + wxPoint(x, 9));
    wxtest::pumpPending();
  }
  mouse.MouseUp();
  ASSERT_TRUE(wxtest::pumpUntil([this] { return action() == nullptr; }));
  EXPECT_EQ(a100->getCurrentFinish(), day(6));
  EXPECT_EQ(commandCount(), 1u);
}

namespace {

// The network paints its boxes without recording them, so each event finds
// the boxes a test puts there by hand: a body of 60 by 30 at (x, y) with its
// start tie handle just left of it and its finish tie handle just right of it,
// the ties being tested after the body.
class NetworkEndDragTest : public EndDragTest {
 protected:
  void SetUp() override {
    EndDragTest::SetUp();
    if (HasFatalFailure()) return;
    schedule::Layout* layout = editing::activeLayoutOrNull(*view->getVisualizedProject());
    ASSERT_NE(layout, nullptr);
    layout->setViewKind(schedule::Layout::Network);
    chart->forgetRegions();
    ASSERT_EQ(chart->windowToCanvas(startTie.x, startTie.y), wxRealPoint(startTie.x, startTie.y))
        << "the network is not at zoom 1 and unscrolled";
  }

  void placeBoxes() {
    chart->forgetRegions();
    placeBox(a100, 20, 20);
    placeBox(a110, 160, 120);
    chart->getMouseRegions().sort();
  }

  void placeBox(const schedule::Activity* activity, double x, double y) {
    auto box =
        std::make_unique<visualization::MR_NetworkActivity>(view, activity, visualization::RegionPoint{x, y + 15}, 5.0);
    using Part = visualization::MR_NetworkActivity;
    box->setPart(Part::Box, std::make_unique<visualization::MR_Rectangle>(x, y, 60, 30));
    box->setPart(Part::StartTie, std::make_unique<visualization::MR_Rectangle>(x - 8, y + 11, 8, 8));
    box->setPart(Part::FinishTie, std::make_unique<visualization::MR_Rectangle>(x + 60, y + 11, 8, 8));
    chart->getMouseRegions().add(std::move(box));
  }

  // An event over the boxes as placed; no paint comes between, which would
  // take them away.
  void sendOverBoxes(wxEventType type, const wxPoint& at, bool leftHeld) {
    placeBoxes();
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetLeftDown(leftHeld);
    event.SetEventObject(chart);
    chart->ProcessWindowEvent(event);
  }

  const visualization::MR_NetworkActivity* boxAt(const wxPoint& at) {
    placeBoxes();
    return dynamic_cast<visualization::MR_NetworkActivity*>(chart->getMouseRegions().findFirstAt(at.x, at.y));
  }

  // The middles of A100's finish tie and of A110's start tie.
  const wxPoint finishTie{84, 35};
  const wxPoint startTie{156, 135};
};

}  // namespace

TEST_F(NetworkEndDragTest, DraggingABoxsFinishTieOntoAnotherBoxsStartTieRelatesThem) {
  const visualization::MR_NetworkActivity* from = boxAt(finishTie);
  ASSERT_NE(from, nullptr);
  ASSERT_EQ(from->getActivity(), a100);
  ASSERT_EQ(from->getPart(), visualization::MR_NetworkActivity::FinishTie);
  const visualization::MR_NetworkActivity* onto = boxAt(startTie);
  ASSERT_NE(onto, nullptr);
  ASSERT_EQ(onto->getActivity(), a110);
  ASSERT_EQ(onto->getPart(), visualization::MR_NetworkActivity::StartTie);
  const schedule::Activity saved(*a100);

  sendOverBoxes(wxEVT_LEFT_DOWN, finishTie, true);
  ASSERT_NE(action(), nullptr);
  EXPECT_EQ(action()->getType(), MouseAction::ActivityDragRight);
  EXPECT_EQ(MouseHandler::instance().getSource(), MouseSource::NetworkChart);
  sendOverBoxes(wxEVT_MOTION, startTie, true);
  EXPECT_TRUE(view->getGesture().relationshipMode) << "the other box lies outside the dragged box's band";
  EXPECT_TRUE(view->getGesture().overTarget);
  EXPECT_TRUE(chart->GetCursor().IsSameAs(BitmapManager::instance().getCursor(CursorSlot::TieFs)));

  sendOverBoxes(wxEVT_LEFT_UP, startTie, false);
  expectOnlyA100FinishToA110Start(saved);
}

// A release that finds no box (the paint between events took the hand-placed
// boxes away) is a release over empty space: it asks for successors.
TEST_F(NetworkEndDragTest, AReleaseWhereNoBoxIsAsksForSuccessors) {
  sendOverBoxes(wxEVT_LEFT_DOWN, finishTie, true);
  ASSERT_NE(action(), nullptr);
  sendOverBoxes(wxEVT_MOTION, startTie, true);
  repaint();
  ASSERT_EQ(chart->getMouseRegions().findFirstAt(startTie.x, startTie.y), nullptr);
  bool asked = false;
  answeringSuccessors([&] { send(wxEVT_LEFT_UP, startTie, false); },
                      std::make_unique<SuccessorAnswer>(
                          wxID_CANCEL, [&](MultiRelateDlg& dialog) { asked = dialog.GetTitle() == "Add Successor"; }));
  EXPECT_TRUE(asked);
  EXPECT_EQ(action(), nullptr);
  EXPECT_EQ(commandCount(), 0u);
}

// The rubber band at the issue's own points, over the bars laid out as above:
// A110's body ends below the band, A120 lies wholly beneath it.
using FixedLayoutBand = EndDragTest;

TEST_F(FixedLayoutBand, ABandFrom30_0To110_30SelectsA100AloneAndCtrlTakesItOut) {
  editing::ActivitySelection& selection = document->getEditedProject().getSelection();
  const wxPoint from(30, 0);
  const wxPoint to(110, 30);
  ASSERT_EQ(chart->getMouseRegions().findFirstAt(from.x, from.y), nullptr) << "the band starts on empty chart";
  press(from);
  ASSERT_NE(action(), nullptr);
  EXPECT_EQ(action()->getType(), MouseAction::BoxSelect);
  moveHeld(to);
  release(to);
  EXPECT_EQ(action(), nullptr);
  EXPECT_EQ(selection.getActivities(), (std::vector<const schedule::Activity*>{a100}));
  EXPECT_EQ(selection.getFocusedActivity(), a100);

  send(wxEVT_LEFT_DOWN, from, true, true);
  send(wxEVT_MOTION, to, true, true);
  send(wxEVT_LEFT_UP, to, false, true);
  EXPECT_EQ(action(), nullptr);
  EXPECT_TRUE(selection.getActivities().empty()) << "Ctrl toggles the boxed member of the selection off";
  EXPECT_EQ(commandCount(), 0u);
}
