// The network gestures in the chart window of a real project view: boxes
// dragged to other lines, free texts placed and moved, pictures inserted and
// resized. Mouse events made by the test go to the window's own handlers.
//
// Three tasks of whole days on "7 Day" from Monday 2024-01-01 at scale 6, in
// the network at line height 30, unscrolled: x = 6 × (days from 01-01 + 7).
// A100 (01-01 to 01-04) stands on line 1, A110 (01-04 to 01-06) on line 2
// and A120 (01-08 to 01-11) on line 1. The network paint records no boxes,
// so a test puts the regions it presses on into the window's list itself,
// just before the event.

#include "activechain.h"
#include "activity.h"
#include "activitycode.h"
#include "activitymanager.h"
#include "activityselection.h"
#include "app/customcursors.h"
#include "bitmapmanager.h"
#include "document/projectcommand.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "embeddedpictures.h"
#include "fileanswer.h"
#include "ground/commandids.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "messageanswer.h"
#include "mouseregionlist.h"
#include "mouseregionsactivity.h"
#include "mouseregionshapes.h"
#include "mouseregionsnetwork.h"
#include "organization/networkorganization.h"
#include "projectfiletesting.h"
#include "projectwindowtesting.h"
#include "recordingview.h"
#include "scheduletime.h"
#include "schedulevisualizer.h"
#include "scratchfolder.h"
#include "threetaskwindow.h"
#include "updatepipeline.h"
#include "view/looseitemselection.h"
#include "view/mousehandler.h"
#include "view/networkactivitystroke.h"
#include "view/networkdragbar.h"
#include "view/networkimagegesture.h"
#include "view/projectview.h"
#include "view/projectviewvisualwindow.h"
#include "visualizerview.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/docmdi.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/testing.h>

#include <sys/stat.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace orvanto;

namespace {

constexpr double kLineHeight = 30.0;

// Answers "Open Image File" with `path` (once the file chooser has taken it)
// or cancels it, and keeps what the dialog offered.
class ImageFileAnswer : public wxExpectModalBase<wxFileDialog, ImageFileAnswer> {
 public:
  // With wxID_CANCEL the path is never used, so a test may pass an empty one.
  ImageFileAnswer(const std::filesystem::path& path, int answer = wxID_OK)
      : path_(wxString::FromUTF8(path.string())), answer_(answer) {}

  // The answer object is a temporary inside wxTEST_DIALOG and is gone when a test wants to look,
  // so what the dialog offered outlives it in a static. The next file dialog answered overwrites
  // it.
  static wxString& offered() {
    static wxString wildcard;
    return wildcard;
  }
  static wxString& title() {
    static wxString shown;
    return shown;
  }

 protected:
  // Runs in place of the modal loop. It is const, which is another reason why the texts go to
  // statics and not to members.
  int OnInvoked(wxFileDialog* dialog) const override {
    offered() = dialog->GetWildcard();
    title() = dialog->GetMessage();
    if (answer_ == wxID_OK) guitest::choosePath(*dialog, path_);
    return answer_;
  }

 private:
  wxString path_;
  int answer_;
};

// A gesture is a press, any moves and a release, each sent through send(). Tests then read the
// outcome from the layout, the command history and the current mouse action, which is null when no
// gesture is running.
class NetworkGestureWindow : public ThreeTaskWindow {
 protected:
  // In the network at zoom 1, unscrolled: lines of 30, A100 and A120 on line
  // 1, A110 on line 2.
  void SetUp() override {
    // wxImage can write and read PNG only once its handler is registered, and the picture tests
    // save their own files.
    wxInitAllImageHandlers();
    // The clock stands still at 0, so how fast a test runs cannot change what a gesture does.
    MouseAction::setClock([] { return 0; });
    openThreeTasks("network.ovx", [](schedule::ProjectManager& project) {
      schedule::Layout& layout = *project.getActiveLayout();
      const schedule::ActivityManager& schedule = *project.getActiveActivityManager();
      layout.setViewKind(schedule::Layout::Network);
      layout.setNetworkLineHeight(static_cast<std::int32_t>(kLineHeight));
      for (const auto& [id, line] : {std::pair<const char*, std::int32_t>{"A100", 1}, {"A110", 2}, {"A120", 1}})
        layout.setNetworkLine(schedule.findActivityById(id)->getUuid(), line);
    });
    // A fatal failure inside openThreeTasks leaves only that function, so without this check the
    // lines below would go on to use a window that may not exist.
    if (HasFatalFailure()) return;
    ASSERT_EQ(layout_()->getViewKind(), schedule::Layout::Network);
    ASSERT_EQ(chart->windowToCanvas(100, 100), wxRealPoint(100, 100)) << "the network is not at zoom 1 and unscrolled";
    // 42 = 6 × (0 + 7). The tests' pixel positions rest on this, so a changed scale or origin
    // fails here and not in every gesture.
    ASSERT_EQ(view->getVisualizer().getDateForDevUnits(42), scheduletest::at(2024, 1, 1));
  }

  schedule::NetworkOrganization& network() { return view->getUpdatePipeline().getNetworkOrganization(); }
  // The line is kept in the layout under the activity's UUID, not on the activity, so this shows
  // what is stored and not where a floating copy stands.
  std::int32_t lineOf(const schedule::Activity* activity) { return layout_()->getNetworkLine(activity->getUuid()); }

  // A mouse event at `at`; `leftHeld` says whether the left button is down
  // during it. `place` puts regions into the window's list first; without
  // it the chart paints first, which takes hand-placed regions away.
  void send(wxEventType type, const wxPoint& at, bool leftHeld, const std::function<void()>& place = {}) {
    // Old regions go first, so that only those of `place` can be hit. They last until the next
    // event without `place`, so a test that needs a region under the pointer passes it again with
    // each event.
    if (place) {
      chart->forgetRegions();
      place();
      chart->getMouseRegions().sort();
    } else {
      repaint();
    }
    // A wxMouseEvent made by hand knows no button state. The position and the held button must be
    // set, or a move would not look like part of a drag.
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetLeftDown(leftHeld);
    event.SetEventObject(chart);
    // The handlers run before this returns, so a test can check the result on its next line.
    chart->ProcessWindowEvent(event);
  }

  void escape() {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_ESCAPE;
    chart->ProcessWindowEvent(key);
  }

  void chooseTool(int menuId) {
    wxCommandEvent choose(wxEVT_MENU, menuId);
    view->ProcessEvent(choose);
  }

  // A box body of 60 × 20 with its top left at (x, y).
  void placeBox(const schedule::Activity* activity, double x, double y) {
    auto box =
        std::make_unique<visualization::MR_NetworkActivity>(view, activity, visualization::RegionPoint{x, y + 10}, 5.0);
    box->setPart(visualization::MR_NetworkActivity::Box, std::make_unique<visualization::MR_Rectangle>(x, y, 60, 20));
    chart->getMouseRegions().add(std::move(box));
  }
};

// Each case drags one box vertically by dy from its body and releases; the
// box lands where the rounding of its loose copy's line says.
TEST_F(NetworkGestureWindow, ABoxDraggedToAnotherLineMovesThereAsOneStepAndEscapeMovesNothing) {
  struct Case {
    const char* name;
    bool a110Dragged;
    int dy;
    std::int32_t line;
  };
  for (const Case& c : {Case{"A110 down 15", true, 15, 3}, Case{"A110 up 16", true, -16, 1},
                        Case{"A110 up 15 stays", true, -15, 2}, Case{"A100 up 60 stays", false, -60, 1}}) {
    SCOPED_TRACE(c.name);
    schedule::Activity* box = c.a110Dragged ? a110 : a100;
    const std::int32_t before = lineOf(box);
    const std::size_t commandsBefore = commandCount();
    // Made before the press, so that it hears the whole gesture.
    const LogCapture log;
    const wxPoint at(c.a110Dragged ? 80 : 50, c.a110Dragged ? 60 : 30);
    // The 60 × 20 box is placed around the pointer, so the press falls on its centre.
    send(wxEVT_LEFT_DOWN, at, true, [&] { placeBox(box, at.x - 30, at.y - 10); });
    ASSERT_NE(action(), nullptr);
    ASSERT_EQ(action()->getType(), MouseAction::NetworkDragBar);
    EXPECT_EQ(MouseHandler::instance().getSource(), MouseSource::NetworkChart);
    EXPECT_TRUE(document->getEditedProject().getSelection().contains(box)) << "the pressed box is selected";
    EXPECT_EQ(network().getLooseActivities({box}).size(), 1u) << "the box floats";
    // The 3 pixels sideways are half a day at this scale; what the checks below follow is the line
    // alone.
    send(wxEVT_MOTION, at + wxPoint(3, c.dy), true);
    send(wxEVT_LEFT_UP, at + wxPoint(3, c.dy), false);
    EXPECT_EQ(action(), nullptr);
    EXPECT_TRUE(network().getLooseActivities({box}).empty()) << "the floating copy is gone";
    EXPECT_EQ(lineOf(box), c.line);
    if (c.line != before) {
      EXPECT_EQ(commandCount(), commandsBefore + 1);
      EXPECT_EQ(lastCommandLabel(), "Change multiple activity line numbers");
      // Undo puts the box back on its first line, which the next case of the same box counts on.
      document->GetCommandProcessor()->Undo();
      EXPECT_EQ(lineOf(box), before);
      document->GetCommandProcessor()->ClearCommands();
    } else {
      EXPECT_EQ(commandCount(), commandsBefore) << "a drag that lands where it began leaves no step";
      EXPECT_EQ(log.texts(google::GLOG_ERROR), std::vector<std::string>{}) << "and reports nothing";
    }
    // A110 is dragged in three cases running. If it stayed selected, the check that a press
    // selects the box would pass without the press doing anything.
    document->getEditedProject().getSelection().clear();
  }

  // Escape while dragging: nothing moves and the copies go.
  send(wxEVT_LEFT_DOWN, {80, 60}, true, [&] { placeBox(a110, 50, 50); });
  ASSERT_NE(action(), nullptr);
  send(wxEVT_MOTION, {80, 100}, true);
  const std::size_t commandsBefore = commandCount();
  escape();
  EXPECT_EQ(action(), nullptr);
  EXPECT_TRUE(network().getLooseActivities({a110}).empty());
  EXPECT_EQ(lineOf(a110), 2);
  EXPECT_EQ(commandCount(), commandsBefore);
  // A window must not be destroyed while it holds the mouse capture, so none is left over for the
  // teardown.
  if (chart->HasCapture()) chart->ReleaseMouse();
}

// The drag ends with the view, while its organization is still there to
// take the floating copies back.
TEST_F(NetworkGestureWindow, ClosingTheViewDuringABoxDragEndsItFirst) {
  send(wxEVT_LEFT_DOWN, {80, 60}, true, [&] { placeBox(a110, 50, 50); });
  ASSERT_NE(action(), nullptr);
  send(wxEVT_MOTION, {80, 100}, true);
  // Emptied after the last move, so a hint found below can only come from the closing.
  guitest::RecordingView::everyUpdate().clear();
  ASSERT_TRUE(view->GetFrame()->Close());
  // wxWidgets puts off the destruction of a closed frame, so the pending work has to run before
  // the document list is checked.
  wxtest::pumpPending();
  EXPECT_EQ(action(), nullptr);
  const std::vector<std::string>& hints = guitest::RecordingView::everyUpdate();
  EXPECT_NE(std::find(hints.begin(), hints.end(), "384 network drag bar"), hints.end())
      << "the copies went while the view was there";
  EXPECT_TRUE(manager->GetDocuments().empty());
  // The chart went with its frame; the fixture must not keep a pointer to a destroyed window.
  chart = nullptr;
}

// A100 and A120 are in area North, A110 in none: the North heading dragged
// down one line takes both, and leaves them the selection.
TEST_F(NetworkGestureWindow, ACodeHeadingDraggedMovesItsWholeGroupAndLeavesItSelected) {
  schedule::ActivityCode area("Area", schedule::newUuid());
  const schedule::ActivityCode::Value north{"North", schedule::newUuid()};
  ASSERT_TRUE(area.addValue(north));
  ASSERT_TRUE(schedule_()->addActivityCode(area));
  for (const schedule::Activity* activity : {a100, a120}) {
    ASSERT_TRUE(schedule_()->assignActivityCodes(activity->getUuid(), {{area.getUuid(), north.uuid}}));
  }
  // A110 is selected beforehand, to show that the drag replaces the selection and does not add to
  // it.
  document->getEditedProject().getSelection().addActivity(a110);
  const visualization::ActivityCodePath path{{area.getUuid(), north.uuid}};
  send(wxEVT_LEFT_DOWN, {20, 20}, true, [&] {
    chart->getMouseRegions().add(
        std::make_unique<visualization::MR_NetworkCodeHeading>(view, path, 0, 10, 200, 20, 120));
  });
  ASSERT_NE(action(), nullptr);
  ASSERT_EQ(action()->getType(), MouseAction::NetworkActivityCodeHeading);
  // All three are asked for and two come back: A110 is not under the heading and gets no floating
  // copy.
  EXPECT_EQ(network().getLooseActivities({a100, a110, a120}).size(), 2u);
  send(wxEVT_MOTION, {20, 50}, true);
  send(wxEVT_LEFT_UP, {20, 50}, false);
  EXPECT_EQ(action(), nullptr);
  EXPECT_TRUE(network().getLooseActivities({a100, a110, a120}).empty());
  EXPECT_EQ(lineOf(a100), 2);
  EXPECT_EQ(lineOf(a120), 2);
  EXPECT_EQ(lineOf(a110), 2);
  // One step for the whole group, so a single Undo would take back both moves.
  EXPECT_EQ(commandCount(), 1u);
  EXPECT_EQ(lastCommandLabel(), "Change multiple activity line numbers");
  const editing::ActivitySelection& selection = document->getEditedProject().getSelection();
  EXPECT_EQ(selection.size(), 2u);
  EXPECT_TRUE(selection.contains(a100));
  EXPECT_TRUE(selection.contains(a120));
}

// A100's finish tie handle at (60, 26), A120's start tie handle at (82, 26),
// each 8 × 8.
TEST_F(NetworkGestureWindow, AStrokeFromAFinishHandleStaysRightOfItAndEndedOnAStartHandleTiesBoth) {
  chooseTool(command::MouseModeDrawActivity);
  ASSERT_EQ(view->getDrawingMode(), 1);
  // Kept as a function because the handles have to be placed anew for each event that should find
  // them. The move to (30, 90) goes without them, so no handle lies under the pointer there.
  const auto ties = [&] {
    using Part = visualization::MR_NetworkActivity;
    auto from = std::make_unique<Part>(view, a100, visualization::RegionPoint{42, 30}, 5.0);
    from->setPart(Part::FinishTie, std::make_unique<visualization::MR_Rectangle>(60, 26, 8, 8));
    chart->getMouseRegions().add(std::move(from));
    auto onto = std::make_unique<Part>(view, a120, visualization::RegionPoint{90, 30}, 5.0);
    onto->setPart(Part::StartTie, std::make_unique<visualization::MR_Rectangle>(82, 26, 8, 8));
    chart->getMouseRegions().add(std::move(onto));
  };
  // (64, 30) is the middle of the finish handle: 60 + 4 and 26 + 4.
  send(wxEVT_LEFT_DOWN, {64, 30}, true, ties);
  ASSERT_NE(action(), nullptr);
  ASSERT_EQ(action()->getType(), MouseAction::DrawNetworkActivity);
  // This points into the running action and is valid only until the release ends it, so every read
  // through it comes before that.
  const auto* stroke = dynamic_cast<const MA_DrawNetworkActivity*>(action().get());
  ASSERT_NE(stroke, nullptr);
  EXPECT_TRUE(stroke->isRelated());
  EXPECT_TRUE(stroke->isAfterSource());
  EXPECT_EQ(stroke->getSource(), a100);
  EXPECT_EQ(stroke->getLine(), 1);
  // Copied, because it is compared with the new activity's start after the stroke is gone.
  const schedule::Instant anchor = stroke->getAnchor();
  EXPECT_GE(anchor, a100->getCurrentFinish());

  send(wxEVT_MOTION, {30, 90}, true);
  EXPECT_EQ(stroke->getStart(), anchor) << "the stroke does not cross its anchor";
  EXPECT_EQ(stroke->getFinish(), anchor);
  EXPECT_EQ(stroke->getLine(), 1) << "a tied stroke keeps its line";
  // What the chart's preview draws is what the stroke would make.
  const visualization::GestureRecord drawn = view->getGesture();
  EXPECT_EQ(drawn.type, visualization::GestureRecord::DrawNetworkActivity);
  EXPECT_TRUE(drawn.drawingStroke);
  EXPECT_EQ(drawn.strokeStart, stroke->getStart());
  EXPECT_EQ(drawn.strokeFinish, stroke->getFinish());
  EXPECT_EQ(drawn.strokeLine, 1);

  // (86, 30) is the middle of A120's start handle. The cursor shows the finish to start tie before
  // the button is let go.
  send(wxEVT_MOTION, {86, 30}, true, ties);
  EXPECT_TRUE(chart->GetCursor().IsSameAs(BitmapManager::instance().getCursor(CursorSlot::NetworkActivityFs)));
  send(wxEVT_LEFT_UP, {86, 30}, false, ties);
  EXPECT_EQ(action(), nullptr);
  // The new activity and both its ties are one step.
  EXPECT_EQ(commandCount(), 1u);
  ASSERT_EQ(schedule_()->getActivityCount(), 4u);
  std::vector<schedule::Activity*> all;
  schedule_()->getActivities(all);
  const schedule::Activity* made = nullptr;
  // The new activity's ID is not known here, so it is found as the one that is none of the three.
  for (const schedule::Activity* activity : all) {
    if (activity != a100 && activity != a110 && activity != a120) made = activity;
  }
  ASSERT_NE(made, nullptr);
  // The chain is A100, the new activity, A120: each of the first two has exactly one successor.
  ASSERT_EQ(a100->getSuccessors().size(), 1u);
  EXPECT_EQ(a100->getSuccessors().front().getSuccessor(), made);
  ASSERT_EQ(made->getSuccessors().size(), 1u);
  EXPECT_EQ(made->getSuccessors().front().getSuccessor(), a120);
  EXPECT_EQ(made->getCurrentStart(), anchor);
  EXPECT_EQ(lineOf(made), 1);
  document->GetCommandProcessor()->Undo();
  EXPECT_EQ(schedule_()->getActivityCount(), 3u);
}

TEST_F(NetworkGestureWindow, AClickInTextModeInsertsTextWhoseFrameDragsItAndUndoPutsItBack) {
  chooseTool(command::InsertText);
  ASSERT_EQ(view->getDrawingMode(), 2);
  ASSERT_TRUE(layout_()->getLooseTexts().empty());
  // 2024-01-03 is x 54 to 60; y 70 is nearest line 2.
  send(wxEVT_LEFT_DOWN, {56, 70}, true);
  ASSERT_EQ(layout_()->getLooseTexts().size(), 1u);
  // A copy of the map's entry, so the ID and the text stay usable while later steps change the
  // layout.
  const auto [id, text] = *layout_()->getLooseTexts().begin();
  EXPECT_EQ(text.text, "Text");
  EXPECT_EQ(text.font.face, "Georgia");
  EXPECT_EQ(text.font.points, 12);
  EXPECT_EQ(text.position.date, scheduletest::at(2024, 1, 3));
  EXPECT_EQ(text.position.line, 2);
  EXPECT_EQ(commandCount(), 1u);
  EXPECT_EQ(lastCommandLabel(), "Insert text");
  EXPECT_EQ(view->getEditedLooseTextId(), id);
  EXPECT_TRUE(view->getLooseItemSelection().isLooseTextEditorShown());
  send(wxEVT_LEFT_UP, {56, 70}, false);
  EXPECT_EQ(action(), nullptr);

  // Its frame, pressed 2 right of and 3 below its anchor (x 54, y 60), and
  // dragged down one line and right two days.
  const auto frame = [&] {
    chart->getMouseRegions().add(std::make_unique<visualization::MR_NetworkLooseText>(id, true, 50, 56, 40, 24, 191));
  };
  // The tool is still the text tool, so the same press on empty canvas would insert another text.
  send(wxEVT_LEFT_DOWN, {56, 63}, true, frame);
  ASSERT_NE(action(), nullptr);
  EXPECT_EQ(commandCount(), 1u) << "pressing a text inserts none";
  send(wxEVT_MOTION, {68, 93}, true);
  EXPECT_EQ(layout_()->getLooseText(id).position.line, 3) << "the text follows the pointer";
  EXPECT_EQ(layout_()->getLooseText(id).position.date, scheduletest::at(2024, 1, 5));
  send(wxEVT_LEFT_UP, {68, 93}, false);
  EXPECT_EQ(action(), nullptr);
  // The layout changed with the pointer, but the history gets its one step only at the release.
  EXPECT_EQ(commandCount(), 2u);
  EXPECT_EQ(layout_()->getLooseText(id).position.line, 3);
  EXPECT_EQ(layout_()->getLooseText(id).position.date, scheduletest::at(2024, 1, 5));
  document->GetCommandProcessor()->Undo();
  // The text is read from the map again and not by its old ID, so the test does not depend on Undo
  // keeping that ID.
  ASSERT_EQ(layout_()->getLooseTexts().size(), 1u);
  const schedule::LooseText back = layout_()->getLooseTexts().begin()->second;
  EXPECT_EQ(back.position.line, 2) << "Undo puts the text where the drag began";
  EXPECT_EQ(back.position.date, scheduletest::at(2024, 1, 3));

  // A move cut short by Escape puts the text back without a step.
  const std::int32_t backId = layout_()->getLooseTexts().begin()->first;
  send(wxEVT_LEFT_DOWN, {56, 63}, true, [&] {
    chart->getMouseRegions().add(
        std::make_unique<visualization::MR_NetworkLooseText>(backId, true, 50, 56, 40, 24, 191));
  });
  // 60 down is two lines, from 2 to 4. The layout already holds the new line, so Escape has to put
  // the old one back.
  send(wxEVT_MOTION, {56, 123}, true);
  EXPECT_EQ(layout_()->getLooseText(backId).position.line, 4);
  escape();
  EXPECT_EQ(action(), nullptr);
  EXPECT_EQ(layout_()->getLooseText(backId).position.line, 2);
  if (chart->HasCapture()) chart->ReleaseMouse();
}

TEST_F(NetworkGestureWindow, ImageModeInsertsAPictureFromTheDialogAndRefusesWhatIsNoPicture) {
  chooseTool(command::InsertImage);
  ASSERT_EQ(view->getDrawingMode(), 3);
  const auto png = folder / "plan.PNG";
  // The type is given outright, so the upper-case extension plays no part in the saving.
  wxImage(40, 30).SaveFile(png.string(), wxBITMAP_TYPE_PNG);
  // Plain text under a picture's name: the content has to decide, not the extension.
  filetest::putFile(folder / "notes.png", "meeting notes\n");
  const auto huge = folder / "huge.png";
  std::filesystem::copy_file(png, huge);
  // The file still begins with the whole valid picture and is only filled up to 40 MiB, so its
  // size alone sets it apart from plan.PNG.
  std::filesystem::resize_file(huge, 40ull * 1024 * 1024);

  // A pipe is no file to read a picture from (reading it would wait forever).
  const auto pipe = folder / "pipe.png";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  struct Refused {
    std::filesystem::path path;
    const char* told;
  };
  for (const Refused& r :
       {Refused{folder / "notes.png", "Could not open file as an image."},
        Refused{pipe, "Could not open file for reading."}, Refused{huge, "Could not open file as an image."}}) {
    SCOPED_TRACE(r.path.string());
    wxString told;
    wxString title;
    // The file dialog and the message box both open while the press is being handled, so the event
    // is sent inside the macro. The answers are used in order, and an expected dialog that does
    // not appear fails the test.
    wxTEST_DIALOG(send(wxEVT_LEFT_DOWN, {56, 70}, true), ImageFileAnswer(r.path), MessageAnswer(told, wxID_OK, &title));
    EXPECT_EQ(told, wxString(r.told));
    EXPECT_EQ(title, "Image error");
    EXPECT_EQ(action(), nullptr);
    EXPECT_EQ(commandCount(), 0u);
    EXPECT_TRUE(layout_()->getLooseImages().empty());
    // Each press gets its release, so that the next case does not begin in the middle of a click.
    send(wxEVT_LEFT_UP, {56, 70}, false);
  }

  // A cancelled dialog inserts nothing.
  wxTEST_DIALOG(send(wxEVT_LEFT_DOWN, {56, 70}, true), ImageFileAnswer({}, wxID_CANCEL));
  EXPECT_EQ(commandCount(), 0u);
  send(wxEVT_LEFT_UP, {56, 70}, false);

  wxTEST_DIALOG(send(wxEVT_LEFT_DOWN, {56, 70}, true), ImageFileAnswer(png));
  EXPECT_EQ(action(), nullptr);
  EXPECT_EQ(commandCount(), 1u);
  EXPECT_EQ(lastCommandLabel(), "Insert image");
  EXPECT_EQ(ImageFileAnswer::title(), "Open Image File");
  // Find is case-sensitive, so a pattern with only "*.png" would not do.
  EXPECT_NE(ImageFileAnswer::offered().Find("*.PNG"), wxNOT_FOUND) << "upper-case names show too";
  ASSERT_EQ(layout_()->getLooseImages().size(), 1u);
  const schedule::LooseImage& image = layout_()->getLooseImages().begin()->second;
  EXPECT_EQ(image.fileName, png.string());
  EXPECT_EQ(image.position.date, scheduletest::at(2024, 1, 3));
  EXPECT_EQ(image.position.line, 2);
  // The layout keeps the file's own bytes and not the decoded pixels, which would be 40 × 30 × 3 =
  // 3600.
  EXPECT_EQ(image.image.size(), std::filesystem::file_size(png));
  send(wxEVT_LEFT_UP, {56, 70}, false);
}

// A 40 × 30 picture on 2024-01-03 (x 54), line 2 (y 60), resized by its
// bottom-right handle at (94, 90).
TEST_F(NetworkGestureWindow, APictureMovesByItsBodyAndResizesByTheBottomRightHandleKeepingTheTopLeftAndTheAspectRatio) {
  chooseTool(command::InsertImage);
  const auto png = folder / "plan.png";
  wxImage(40, 30).SaveFile(png.string(), wxBITMAP_TYPE_PNG);
  wxTEST_DIALOG(send(wxEVT_LEFT_DOWN, {56, 70}, true), ImageFileAnswer(png));
  send(wxEVT_LEFT_UP, {56, 70}, false);
  ASSERT_EQ(layout_()->getLooseImages().size(), 1u);
  const std::int32_t id = layout_()->getLooseImages().begin()->first;
  // The 8 × 8 handle is centred on the picture's corner: 54 + 40 = 94 and 60 + 30 = 90.
  const auto handle = [&] {
    chart->getMouseRegions().add(std::make_unique<visualization::MR_NetworkLooseImageSizer>(
        visualization::MR_NetworkLooseImageSizer::BottomRight, id, 90, 86, 8, 8, 399));
  };
  // Dragged by its body 12 right and 30 down: two days later, one line lower,
  // selected; the picture stays where it is stored until the release.
  const auto body = [&] {
    chart->getMouseRegions().add(std::make_unique<visualization::MR_NetworkLooseImage>(view, id, 54, 60, 40, 30, 400));
  };
  // Cleared so that the selection checked below must come from the press, not from the insertion.
  view->getLooseItemSelection().clearSelectedLooseImage();
  send(wxEVT_LEFT_DOWN, {60, 70}, true, body);
  ASSERT_NE(action(), nullptr);
  EXPECT_EQ(view->getLooseItemSelection().getSelectedLooseImage(), id);
  send(wxEVT_MOTION, {72, 100}, true);
  // Unlike a text, a picture is not moved in the layout during the drag; only the release stores
  // its new place.
  EXPECT_EQ(layout_()->findLooseImage(id)->second.position.line, 2);
  send(wxEVT_LEFT_UP, {72, 100}, false);
  EXPECT_EQ(action(), nullptr);
  EXPECT_EQ(layout_()->findLooseImage(id)->second.position.date, scheduletest::at(2024, 1, 5));
  EXPECT_EQ(layout_()->findLooseImage(id)->second.position.line, 3);
  document->GetCommandProcessor()->Undo();
  EXPECT_EQ(layout_()->findLooseImage(id)->second.position.date, scheduletest::at(2024, 1, 3));
  EXPECT_EQ(layout_()->findLooseImage(id)->second.position.line, 2);
  document->GetCommandProcessor()->ClearCommands();

  // Each case starts from scale 1, which Undo of the case before brings back.
  struct Case {
    wxPoint to;
    double scale;
  };
  // The scale follows the width, new width / 40. Pulling the corner from x 94 to 134 gives 80 / 40
  // = 2, although 60 down would triple the height; to 74 gives 20 / 40 = 0.5. At (0, 0) the
  // pointer is past the fixed corner and the width stops at 3.
  for (const Case& c : {Case{{134, 150}, 2.0}, Case{{74, 120}, 0.5}, Case{{0, 0}, 3.0 / 40.0}}) {
    SCOPED_TRACE(c.scale);
    const std::size_t commandsBefore = commandCount();
    send(wxEVT_LEFT_DOWN, {94, 90}, true, handle);
    ASSERT_NE(action(), nullptr);
    ASSERT_EQ(action()->getType(), MouseAction::DrawNetworkImage);
    // Valid only until the release, like the stroke in the drawing test, so the box is checked
    // during the drag.
    const auto* resize = dynamic_cast<const MA_DrawNetworkImage*>(action().get());
    ASSERT_NE(resize, nullptr);
    send(wxEVT_MOTION, c.to, true);
    EXPECT_DOUBLE_EQ(resize->getRect().x, 54);
    EXPECT_DOUBLE_EQ(resize->getRect().y, 60);
    EXPECT_DOUBLE_EQ(resize->getRect().width / resize->getRect().height, 40.0 / 30.0);
    EXPECT_EQ(layout_()->findLooseImage(id)->second.scale, 1.0) << "the picture stays until the release";
    // The frame the chart draws follows the gesture's box.
    const visualization::GestureRecord framed = view->getGesture();
    EXPECT_EQ(framed.type, visualization::GestureRecord::DrawNetworkImage);
    EXPECT_EQ(framed.imageId, id);
    EXPECT_DOUBLE_EQ(framed.imageX, resize->getRect().x);
    EXPECT_DOUBLE_EQ(framed.imageY, resize->getRect().y);
    EXPECT_DOUBLE_EQ(framed.imageWidth, resize->getRect().width);
    EXPECT_DOUBLE_EQ(framed.imageHeight, resize->getRect().height);
    send(wxEVT_LEFT_UP, c.to, false);
    EXPECT_EQ(action(), nullptr);
    EXPECT_EQ(commandCount(), commandsBefore + 1);
    // This refers to the entry in the layout; after Undo the picture is looked up again.
    const schedule::LooseImage& image = layout_()->findLooseImage(id)->second;
    EXPECT_EQ(image.position.date, scheduletest::at(2024, 1, 3));
    EXPECT_EQ(image.position.line, 2);
    EXPECT_DOUBLE_EQ(image.scale, c.scale);
    // Scale 1 has to come back exactly, because the next case's handle position and expected scale
    // both start from a 40 × 30 picture.
    document->GetCommandProcessor()->Undo();
    EXPECT_EQ(layout_()->findLooseImage(id)->second.scale, 1.0);
    document->GetCommandProcessor()->ClearCommands();
  }
}

}  // namespace
