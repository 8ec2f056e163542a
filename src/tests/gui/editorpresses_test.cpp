// The chart window hands the activity editor's pending typing to its
// activity before a press moves the selection or starts a gesture, and the
// network before its release selects a box: real events go to the window's
// own handlers over the regions its own paint recorded.

#include "activity.h"
#include "activityselection.h"
#include "document/projectdocument.h"
#include "editorplanwindow.h"
#include "layout/layout.h"
#include "scheduletime.h"
#include "view/editactivity.h"
#include "view/mousehandler.h"
#include "view/projectview.h"
#include "view/projectviewvisualwindow.h"
#include "view/viewfacts.h"
#include "view/viewmenuhandlers.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/textctrl.h>

#include <optional>
#include <string>
#include <vector>

using Bar = visualization::MR_BarchartActivity;
using Box = visualization::MR_NetworkActivity;
using Entered = std::vector<std::string>;

namespace {

class EditorPresses : public EditorPlanWindow {};

}  // namespace

// The entry is the evidence for the order: it is written at the hand-over, so it would read "A110"
// if the press had moved the selection first.
TEST_F(EditorPresses, APressOnABarHandsTheTypingOverOnceAndThenSelectsTheBar) {
  select({"A100"});
  view->pending = typedDuration("A100", 7);
  const std::optional<wxPoint> onA110 = pointOnBar("A110", Bar::Body);
  ASSERT_TRUE(onA110.has_value());

  send(wxEVT_LEFT_DOWN, *onA110);
  EXPECT_EQ(view->entered, Entered{"A100"}) << "the typing went in while A100 was still the selected one";
  EXPECT_EQ(doneCommands(), std::vector<std::string>{"Activity Change"});
  EXPECT_EQ(find("A100")->getOriginalDuration(), scheduletest::days(7));
  EXPECT_EQ(selectedIds(), "A110");
  EXPECT_EQ(selection().getFocusedActivity(), find("A110"));

  // Both lists are compared whole, so a second hand-over or a second command at the release would
  // fail here.
  send(wxEVT_LEFT_UP, *onA110);
  EXPECT_EQ(view->entered, Entered{"A100"}) << "the release hands nothing over";
  EXPECT_EQ(doneCommands(), std::vector<std::string>{"Activity Change"});
}

TEST_F(EditorPresses, TheBarChartHandsTheTypingOverAtEveryLeftOrRightPressAndAtNothingElse) {
  // The points are looked up once for all cases, which works as long as no case moves a bar or
  // scrolls the chart. A case that changes the plan would need to look them up again.
  const std::optional<wxPoint> onBar = pointOnBar("A110", Bar::Body);
  const std::optional<wxPoint> nothing = pointOnNothing();
  ASSERT_TRUE(onBar && nothing);
  struct Case {
    const char* name;
    wxEventType type;
    wxPoint at;
    bool control;
    std::optional<int> held;
    bool handsOver;
  };
  const Case cases[] = {
      {"left press on a bar", wxEVT_LEFT_DOWN, *onBar, false, std::nullopt, true},
      {"Ctrl left press on a bar", wxEVT_LEFT_DOWN, *onBar, true, std::nullopt, true},
      {"right press on a bar, which selects nothing", wxEVT_RIGHT_DOWN, *onBar, false, std::nullopt, true},
      {"left press on nothing, the rubber band's start: once", wxEVT_LEFT_DOWN, *nothing, false, std::nullopt, true},
      {"left release", wxEVT_LEFT_UP, *onBar, false, std::nullopt, false},
      {"right release, which opens the menu", wxEVT_RIGHT_UP, *onBar, false, std::nullopt, false},
      {"middle press", wxEVT_MIDDLE_DOWN, *onBar, false, std::nullopt, false},
      {"a move", wxEVT_MOTION, *onBar, false, std::nullopt, false},
      {"a move with the left button held", wxEVT_MOTION, *onBar, false, wxMOUSE_BTN_LEFT, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    select({"A100"});
    // Cleared after the selection is set up, so that only the event under test can add an entry.
    view->entered.clear();
    send(c.type, c.at, c.control, c.held);
    // Comparing the whole list also checks the count: two hand-overs would give "A100" twice and
    // fail.
    EXPECT_EQ(view->entered, c.handsOver ? Entered{"A100"} : Entered{});
    // A gesture that began ends with no button held.
    send(wxEVT_MOTION, *nothing);
    // The mouse handler is shared by all cases, so an action left over here would receive the next
    // case's events.
    orvanto::MouseHandler::instance().cancelAction();
  }
}

// A drag that remembered the activity before the typing went in would write the old 5 days back
// when it ends. The duration of 7 days after the release shows that it started from the changed
// activity.
TEST_F(EditorPresses, AnEndDragKeepsTheTypingThatWentInAtItsPress) {
  for (const bool network : {false, true}) {
    SCOPED_TRACE(network ? "the network's finish tie" : "the bar's finish");
    showNetwork(network);
    select({"A100"});
    view->entered.clear();
    view->pending = typedDuration("A100", 7);
    // Counted afresh in each round, so the check below asks only for the one command this round
    // adds.
    const std::size_t commandsBefore = doneCommands().size();
    const std::optional<wxPoint> finish =
        network ? pointOnBox("A100", Box::FinishTie) : pointOnBar("A100", Bar::RightEnd);
    ASSERT_TRUE(finish.has_value());

    send(wxEVT_LEFT_DOWN, *finish);
    // Without a running drag the release would have nothing to put back, and the checks after it
    // would pass without testing anything.
    ASSERT_NE(orvanto::MouseHandler::instance().getAction(), nullptr) << "the press starts the finish's drag";
    // Let go where it began: the drag changes nothing and puts back the
    // activity as it found it, which holds the typing.
    send(wxEVT_LEFT_UP, *finish);
    EXPECT_EQ(orvanto::MouseHandler::instance().getAction(), nullptr);
    // Only the first hand-over is checked, because this test leaves open whether the release makes
    // another.
    EXPECT_EQ(view->entered.front(), "A100");
    ASSERT_EQ(doneCommands().size(), commandsBefore + 1);
    EXPECT_EQ(doneCommands().back(), "Activity Change");
    EXPECT_EQ(find("A100")->getOriginalDuration(), scheduletest::days(7));
    EXPECT_EQ(find("A100")->getRemainingDuration(), scheduletest::days(7));
    // Takes A100 back to 5 days, so that typing 7 is a real change again in the network's round.
    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
  }
}

// The handle belongs to A110 while the typing belongs to A100, so the entry "A100" together with
// the selection "A110" shows that the hand-over came first.
TEST_F(EditorPresses, InTheNetworkATieHandlePressHandsTheTypingOverBeforeSelectingItsBox) {
  showNetwork(true);
  select({"A100"});
  view->pending = typedDuration("A100", 7);
  const std::optional<wxPoint> tie = pointOnBox("A110", Box::StartTie);
  ASSERT_TRUE(tie.has_value());

  send(wxEVT_LEFT_DOWN, *tie);
  EXPECT_EQ(view->entered, Entered{"A100"});
  EXPECT_EQ(doneCommands(), std::vector<std::string>{"Activity Change"});
  EXPECT_EQ(selectedIds(), "A110");
  send(wxEVT_LEFT_UP, *tie);
  EXPECT_EQ(selectedIds(), "A110");
  // The press and release on the same spot add no command of their own; the only one is the
  // typing's.
  EXPECT_EQ(doneCommands(), std::vector<std::string>{"Activity Change"});
  EXPECT_EQ(find("A100")->getOriginalDuration(), scheduletest::days(7));
}

TEST_F(EditorPresses, InTheNetworkTheReleaseThatSelectsABoxHandsTheTypingOverFirstAndStillSelects) {
  showNetwork(true);
  // A100 comes first and so has the focus, which lets the last check see the focus move to A110.
  select({"A100", "A110"});
  view->pending = typedDuration("A100", 7);
  const std::optional<wxPoint> body = pointOnBox("A110", Box::Box);
  ASSERT_TRUE(body.has_value());

  // A selected box keeps the whole selection at its press, for its drag; the
  // typing goes in before.
  send(wxEVT_LEFT_DOWN, *body);
  EXPECT_EQ(view->entered, Entered{"A100 A110"});
  EXPECT_EQ(selectedIds(), "A100 A110");
  // The release without a drag selects the box alone, again after handing
  // over what is pending; the typing's own command is no drag.
  send(wxEVT_LEFT_UP, *body);
  EXPECT_EQ(view->entered, (Entered{"A100 A110", "A100 A110"}));
  EXPECT_EQ(doneCommands(), std::vector<std::string>{"Activity Change"});
  EXPECT_EQ(selectedIds(), "A110");
  EXPECT_EQ(selection().getFocusedActivity(), find("A110"));
}

// The expected entries cover a case's whole sequence of events in order. They tell how often the
// edits were handed over and with which selection, and so can tell a press from a release only
// where the selection changed in between.
TEST_F(EditorPresses, InTheNetworkTheEmptyPressBoxPressesAndSelectingReleasesHandTheTypingOver) {
  showNetwork(true);
  // Looked up once before the loop, so the cases must leave the boxes where they are.
  const std::optional<wxPoint> body = pointOnBox("A110", Box::Box);
  const std::optional<wxPoint> finishTie = pointOnBox("A110", Box::FinishTie);
  const std::optional<wxPoint> nothing = pointOnNothing();
  ASSERT_TRUE(body && finishTie && nothing);
  struct Step {
    wxEventType type;
    wxPoint at;
    bool control;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    Entered entered;
  };
  // In the click on an unselected box, the press records "A100" and then selects A110, so the
  // release records "A110". With Ctrl the selection is still A100 at the single hand-over, which
  // shows that the toggle comes later.
  const Case cases[] = {
      {"left press on nothing, the rubber band's start", {{wxEVT_LEFT_DOWN, *nothing, false}}, {"A100"}},
      {"right press and release on nothing",
       {{wxEVT_RIGHT_DOWN, *nothing, false}, {wxEVT_RIGHT_UP, *nothing, false}},
       {}},
      {"left press on the finish tie", {{wxEVT_LEFT_DOWN, *finishTie, false}}, {"A100"}},
      {"left press on an unselected box, before it selects it", {{wxEVT_LEFT_DOWN, *body, false}}, {"A100"}},
      {"click on an unselected box: at the press and the release",
       {{wxEVT_LEFT_DOWN, *body, false}, {wxEVT_LEFT_UP, *body, false}},
       {"A100", "A110"}},
      {"Ctrl click on a box, before it toggles it",
       {{wxEVT_LEFT_DOWN, *body, true}, {wxEVT_LEFT_UP, *body, true}},
       {"A100"}},
      {"right click on a box", {{wxEVT_RIGHT_DOWN, *body, false}, {wxEVT_RIGHT_UP, *body, false}}, {"A100"}},
      {"middle press on a box", {{wxEVT_MIDDLE_DOWN, *body, false}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    select({"A100"});
    view->entered.clear();
    for (const Step& step : c.steps) send(step.type, step.at, step.control);
    EXPECT_EQ(view->entered, c.entered);
    // A move with no button down ends a gesture whose case had no release; the cancel after it
    // clears whatever action remains, so the next case starts fresh.
    send(wxEVT_MOTION, *nothing);
    orvanto::MouseHandler::instance().cancelAction();
  }
}

// No typing is left pending, so the one command counted at the end can only come from the drag.
// This is the counterpart to the click without a drag, where the release does hand over.
TEST_F(EditorPresses, InTheNetworkAReleaseAfterADragThatRanACommandHandsNothingOver) {
  showNetwork(true);
  select({"A110"});
  const std::optional<wxPoint> body = pointOnBox("A110", Box::Box);
  ASSERT_TRUE(body.has_value());
  const std::size_t commandsBefore = doneCommands().size();
  send(wxEVT_LEFT_DOWN, *body);
  ASSERT_NE(orvanto::MouseHandler::instance().getAction(), nullptr) << "the press starts the box's drag";
  // Two network lines down, the button held all the way.
  const double lines = 2.0 * layout().getNetworkLineHeight();
  // The difference of two converted points turns a canvas distance into window pixels, with any
  // scroll offset cancelling out. If canvas 0 lies at window y -30 and the two lines end at window
  // y 10, the move is 40 pixels.
  const int down = static_cast<int>(chart->canvasToWindow(0, lines).y - chart->canvasToWindow(0, 0).y);
  const wxPoint below = *body + wxPoint(0, down);
  // The left button has to be passed as held; by default a move reports no button down, which ends
  // the gesture.
  send(wxEVT_MOTION, below, false, wxMOUSE_BTN_LEFT);
  send(wxEVT_LEFT_UP, below);
  ASSERT_EQ(doneCommands().size(), commandsBefore + 1) << "the drag moved the box to another line";
  // The list was not cleared after select, so the single entry also shows that selecting hands
  // nothing over.
  EXPECT_EQ(view->entered, Entered{"A110"}) << "the press handed over, the release nothing";
}

// An empty press in the network normally hands the edits over, as the rubber band case above
// shows; here the chosen text tool takes the press instead. Whatever the press began is cancelled
// in TearDown.
TEST_F(EditorPresses, InTheNetworkADrawingToolKeepsAnEmptyPressFromHandingTheTypingOver) {
  showNetwork(true);
  select({"A100"});
  const std::optional<wxPoint> nothing = pointOnNothing();
  ASSERT_TRUE(nothing.has_value());
  view->getMenuHandlers().get<orvanto::ChartCommands>().chooseDrawingTool(orvanto::ViewFacts::DrawText);
  send(wxEVT_LEFT_DOWN, *nothing);
  EXPECT_TRUE(view->entered.empty());
}

// The real editor, typed in as the planner types.
TEST_F(EditorPresses, TheEditorsOwnTypingIsCommittedBeforeAnotherActivityIsSelected) {
  for (const bool network : {false, true}) {
    SCOPED_TRACE(network ? "network release on a box" : "bar chart press on a bar");
    showNetwork(network);
    select({"A100"});
    orvanto::EditActivity* editor = view->getActivityEditor();
    auto* duration = dynamic_cast<wxTextCtrl*>(editor->FindWindow(orvanto::EditActivity::OriginalDurationField));
    ASSERT_NE(duration, nullptr);
    duration->ChangeValue("7");
    // ChangeValue neither sends a text event nor marks the field as modified, so both are done by
    // hand to make the change look typed.
    duration->MarkDirty();
    wxCommandEvent typed(wxEVT_TEXT, duration->GetId());
    typed.SetEventObject(duration);
    duration->GetEventHandler()->ProcessEvent(typed);
    // Counted after the typing, so a commit made while typing, before any press, would fail the
    // check for one new command.
    const std::size_t before = doneCommands().size();

    const std::optional<wxPoint> at = network ? pointOnBox("A110", Box::Box) : pointOnBar("A110", Bar::Body);
    ASSERT_TRUE(at.has_value());
    send(wxEVT_LEFT_DOWN, *at);
    // The commit gave the table the keys; the press gives them to the chart,
    // where a typed key opens a network box's text.
    EXPECT_TRUE(wxtest::pumpUntil([&] { return wxWindow::FindFocus() == chart; }));
    send(wxEVT_LEFT_UP, *at);
    // Press and release together add one command: once the typing is committed, a further
    // hand-over at the release finds nothing new.
    ASSERT_EQ(doneCommands().size(), before + 1);
    EXPECT_EQ(doneCommands().back(), "Activity Change");
    EXPECT_EQ(find("A100")->getOriginalDuration(), scheduletest::days(7));
    EXPECT_EQ(selectedIds(), "A110");
    // Restores the 5 days, so that typing 7 in the network's round changes the activity again.
    document->GetCommandProcessor()->Undo();
    send(wxEVT_MOTION, *at);
    orvanto::MouseHandler::instance().cancelAction();
  }
}
