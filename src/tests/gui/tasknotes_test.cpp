// The "Task Notes Editor" pane in a real project window beside the activity
// editor: its buttons against the loaded notes as keys are typed, Discard,
// Save and Undo, and the ways the pane hides and keeps the window's keys.

#include "activityeditorwindow.h"
#include "ground/commandids.h"
#include "view/dockmanager.h"

#include <wx/aui/floatpane.h>
#include <wx/uiaction.h>

namespace {

using orvanto::TaskNotes;

class TaskNotesTest : public ActivityEditorWindow {
 protected:
  void openWithPane() {
    open();
    notes = view->getTaskNotes();
    ASSERT_NE(notes, nullptr);
    view->toggleDockPane("tasknotes");
    ASSERT_TRUE(view->isDockPaneShown("tasknotes"));
    wxtest::pumpPending();
  }

  wxButton* button(int id) const {
    auto* found = dynamic_cast<wxButton*>(notes->FindWindow(id));
    EXPECT_NE(found, nullptr) << id;
    return found;
  }
  // "both", "none", or the one enabled.
  std::string enabledButtons() const {
    const bool save = button(wxID_OK)->IsThisEnabled();
    const bool discard = button(wxID_CANCEL)->IsThisEnabled();
    return save && discard ? "both" : save ? "Save" : discard ? "Discard" : "none";
  }
  void click(int id) const {
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button(id));
    button(id)->GetEventHandler()->ProcessEvent(event);
    wxtest::pumpPending();
  }
  void focusNotes() const {
    wxTextCtrl* field = notes->getNotesField();
    field->SetFocus();
    ASSERT_TRUE(wxtest::pumpUntil([&] { return wxWindow::FindFocus() == field; }));
  }

  TaskNotes* notes = nullptr;
};

TEST_F(TaskNotesTest, TheButtonsFollowTheDifferenceFromTheLoadedNotesAsKeysAreTyped) {
  openWithPane();
  select({"A100"});
  ASSERT_EQ(notes->getNotes(), "Check the piles");
  EXPECT_EQ(enabledButtons(), "none");
  focusNotes();
  notes->getNotesField()->SetInsertionPointEnd();

  wxUIActionSimulator keys;
  keys.Char('s');
  ASSERT_TRUE(wxtest::pumpUntil([&] { return notes->getNotes() == "Check the piless"; }));
  EXPECT_EQ(enabledButtons(), "both");
  // Unsaved: the pane answers with the field, the activity keeps its notes.
  EXPECT_EQ(activity("A100").getNotes(), "Check the piles");
  EXPECT_EQ(commandCount(), 0u);

  keys.Char(WXK_BACK);
  ASSERT_TRUE(wxtest::pumpUntil([&] { return notes->getNotes() == "Check the piles"; }));
  EXPECT_EQ(enabledButtons(), "none");
}

// Whatever the field held, loading notes makes them the ones Discard goes
// back to, to the last character, with both buttons disabled.
TEST_F(TaskNotesTest, LoadedNotesAreWhatDiscardPutsBackExactly) {
  openWithPane();
  select({"A100"});
  const std::vector<std::pair<const char*, std::string>> loads = {
      {"empty", ""},
      {"the very text the field holds", "Check the piles twice"},
      {"lines, blanks at the end and accents", "Co\xC3\xBBt d\xC3\xA9pass\xC3\xA9\nsecond line  "},
  };
  for (const auto& [name, loaded] : loads) {
    SCOPED_TRACE(name);
    typeInto(notes->getNotesField(), "Check the piles twice");
    ASSERT_EQ(notes->getNotes(), "Check the piles twice");
    notes->setNotes(wxString::FromUTF8(loaded));
    EXPECT_EQ(notes->getNotes().utf8_string(), loaded);
    EXPECT_EQ(enabledButtons(), "none");

    typeInto(notes->getNotesField(), "something else");
    EXPECT_EQ(enabledButtons(), "both");
    click(wxID_CANCEL);
    EXPECT_EQ(notes->getNotes().utf8_string(), loaded);
    EXPECT_EQ(enabledButtons(), "none");
  }
  EXPECT_EQ(commandCount(), 0u);
}

TEST_F(TaskNotesTest, SaveSubmitsOneChangeAndUndoBringsTheNotesBack) {
  openWithPane();
  select({"A100"});
  typeInto(notes->getNotesField(), "Check the piles\nand the rebar");
  click(wxID_OK);
  ASSERT_EQ(commandCount(), 1u);
  EXPECT_EQ(lastCommandLabel(), "Activity Change");
  EXPECT_EQ(activity("A100").getNotes(), "Check the piles\nand the rebar");
  EXPECT_EQ(notes->getNotes(), "Check the piles\nand the rebar");
  EXPECT_EQ(enabledButtons(), "none");

  ASSERT_TRUE(document->GetCommandProcessor()->Undo());
  wxtest::pumpPending();
  EXPECT_EQ(activity("A100").getNotes(), "Check the piles");
  EXPECT_EQ(notes->getNotes(), "Check the piles") << "the pane shows the notes the activity has again";
  EXPECT_EQ(enabledButtons(), "none");

  ASSERT_TRUE(document->GetCommandProcessor()->Redo());
  wxtest::pumpPending();
  EXPECT_EQ(activity("A100").getNotes(), "Check the piles\nand the rebar");
  EXPECT_EQ(notes->getNotes(), "Check the piles\nand the rebar");
}

// Docked or floating, the pane's close box hides it and keeps it: View >
// Task Notes shows the same pane with what it held.
TEST_F(TaskNotesTest, TheCloseBoxHidesThePaneWhetherDockedOrFloating) {
  openWithPane();
  select({"A100"});
  orvanto::DockManager& dock = *view->getDockManager();
  for (const bool floating : {false, true}) {
    SCOPED_TRACE(floating ? "floating" : "docked");
    wxAuiPaneInfo& pane = dock.GetPane("tasknotes");
    if (floating) {
      pane.Float();
      dock.Update();
      wxtest::pumpPending();
      ASSERT_NE(pane.frame, nullptr);
      pane.frame->Close();
    } else {
      wxAuiManagerEvent close(wxEVT_AUI_PANE_CLOSE);
      close.SetManager(&dock);
      close.SetPane(&pane);
      dock.ProcessEvent(close);
    }
    wxtest::pumpPending();
    EXPECT_FALSE(view->isDockPaneShown("tasknotes"));
    ASSERT_EQ(view->getTaskNotes(), notes);

    wxCommandEvent viewTaskNotes(wxEVT_MENU, orvanto::command::ViewTaskNotes);
    view->GetFrame()->GetEventHandler()->ProcessEvent(viewTaskNotes);
    wxtest::pumpPending();
    EXPECT_TRUE(view->isDockPaneShown("tasknotes"));
    EXPECT_EQ(notes->getNotes(), "Check the piles");
  }
}

// The keys as the toolkit delivers them to the focused notes: F8 hides the
// pane once (the View menu's F8 does not show it again), and the project
// window's own keys reach the view from the text.
TEST_F(TaskNotesTest, FromTheFocusedNotesF8HidesThePaneAndInsertReachesTheView) {
  openWithPane();
  select({"A100"});
  const std::size_t activities = plan().getActivityCount();
  focusNotes();
  wxUIActionSimulator keys;
  keys.Char(WXK_INSERT);
  ASSERT_TRUE(wxtest::pumpUntil([&] { return plan().getActivityCount() == activities + 1; }));
  EXPECT_EQ(notes->getNotes(), "") << "the inserted activity has no notes";

  select({"A100"});
  focusNotes();
  keys.Char(WXK_F8);
  ASSERT_TRUE(wxtest::pumpUntil([&] { return !view->isDockPaneShown("tasknotes"); }));
  wxtest::pumpPending();
  EXPECT_FALSE(view->isDockPaneShown("tasknotes"));
  EXPECT_EQ(notes->getNotes(), "Check the piles") << "F8 typed nothing";
}

}  // namespace
