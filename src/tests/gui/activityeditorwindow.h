/*
 * Opens a written plan in a real window and lets tests work its activity editor as a planner
 * would. open() builds the project, lets the caller change it, saves it and opens it through the
 * document manager, so the editor shows what was read from the file. After that, select() fills
 * the editor, the event helpers change its controls, and the remaining ones read back labels,
 * commands and selection. Everything but the static helpers needs a successful open() first.
 */
#pragma once
// A real project window over the editor's plan (guitest::editorPlan: A100
// "Task A" 03-03 to 03-07 with a budget, an account and notes, A110 "Task B"
// after it, the finish milestone A120 "Handover"), with automatic scheduling
// on, for the activity editor's tests.
//
//   class MyEditorTest : public ActivityEditorWindow {};
//   TEST_F(MyEditorTest, ...) { open(); select({"A100"}); typeInto(field(EditActivity::OriginalDurationField), "7"); }

#include "activechain.h"
#include "activity.h"
#include "activitymanager.h"
#include "clickselection.h"
#include "columns/identitycolumns.h"
#include "costaccount.h"
#include "document/projectcommand.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "editorplanwindow.h"
#include "layout/layout.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "projectviewupdatehints.h"
#include "projectwindowtesting.h"
#include "recordingview.h"
#include "scheduletime.h"
#include "scratchfolder.h"
#include "storepoint.h"
#include "view/editactivity.h"
#include "view/listcontrolview.h"
#include "view/schedulemenu.h"
#include "view/tasknotes.h"
#include "view/viewmenuhandlers.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/datectrl.h>
#include <wx/docmdi.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class ActivityEditorWindow : public ::testing::Test {
 protected:
  using EditActivity = orvanto::EditActivity;
  using FormRow = editing::FormRow;

  // Opens the three activities, after `adjust` had its say on the project.
  void open(const std::function<void(schedule::ProjectManager&)>& adjust = {}) {
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(guitest::RecordingView));
    // The project written here is not the one on screen. The document reads its own from the file,
    // so tests must reach it through plan() and activity().
    auto project = guitest::editorPlan();
    if (adjust) adjust(*project);
    document = projectwindowtest::openWritten(*manager, *project, folder / "editor.ovx");
    // A failed assertion returns from open() only, and the test body goes on. A test that would
    // then use a null pointer has to check HasFatalFailure().
    ASSERT_NE(document, nullptr);
    view = dynamic_cast<guitest::RecordingView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    editor = view->getActivityEditor();
    ASSERT_NE(editor, nullptr);
    // Switched on after opening, through the same handler the menu uses, so edits made by the
    // tests reschedule the plan.
    view->getMenuHandlers().get<orvanto::ScheduleMenu>().setAutoScheduling(true);
    wxtest::pumpPending();
  }

  void TearDown() override {
    // `manager` is null if the test never called open(). The windows are closed while the manager
    // still exists, and it is released only afterwards.
    if (manager) projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }

  static schedule::Instant day(int dayOfMarch) { return scheduletest::at(2025, 3, dayOfMarch); }

  // Builds a task whose original, remaining and at completion durations are all `days`. The number
  // is not worked out from the dates, so the caller must keep them in step: 3 to 7 March, Monday
  // to Friday, goes with 5.
  static schedule::Activity task(const std::string& id, const std::string& description, int start, int finish,
                                 int days) {
    schedule::Activity activity(id, schedule::BaseUnit::Days);
    activity.setDescription(description);
    const schedule::BaseSpan span(days, schedule::BaseUnit::Days);
    activity.setOriginalDuration(span);
    activity.setRemainingDuration(span);
    activity.setDurationAtCompletion(span);
    activity.setCurrentStart(day(start));
    activity.setCurrentFinish(day(finish));
    return activity;
  }

  schedule::ActivityManager& plan() const { return *editing::activeScheduleOrNull(document->getProjectManager()); }
  const schedule::Activity& activity(const std::string& id) const {
    const schedule::Activity* found = plan().findActivityById(id);
    EXPECT_NE(found, nullptr) << id;
    return *found;
  }

  // Makes the activities the selection, the first focused, as a click does.
  void select(std::initializer_list<const char*> ids) { clickSelection(*document, *view, ids); }

  // Finds a control of the editor by its id. The result is null both when the id isn't there and
  // when the control is of another class, and the expectation reports either without stopping the
  // test.
  template <typename Control = wxWindow>
  Control* control(int id) const {
    auto* found = dynamic_cast<Control*>(editor->FindWindow(id));
    EXPECT_NE(found, nullptr) << "control " << id;
    return found;
  }
  wxTextCtrl* field(int id) const { return control<wxTextCtrl>(id); }
  wxChoice* choice(int id) const { return control<wxChoice>(id); }
  std::string text(int id) const { return field(id)->GetValue().utf8_string(); }

  // The planner types: the field's text changes, marked modified, and the
  // field raises its text event.
  static void typeInto(wxTextCtrl* target, const std::string& text) {
    target->ChangeValue(wxString::FromUTF8(text));
    // Has to follow ChangeValue(), which resets the modified flag and raises no event. The other
    // way round the field would look untouched.
    target->MarkDirty();
    wxCommandEvent changed(wxEVT_TEXT, target->GetId());
    changed.SetEventObject(target);
    changed.SetString(target->GetValue());
    target->GetEventHandler()->ProcessEvent(changed);
  }
  static void pick(wxChoice* target, const std::string& item) {
    ASSERT_NE(target->FindString(wxString::FromUTF8(item)), wxNOT_FOUND) << item;
    // Selecting from code raises no event, hence the one built below. The assertion above keeps a
    // misspelt item from quietly leaving the old choice in place.
    target->SetStringSelection(wxString::FromUTF8(item));
    wxCommandEvent chosen(wxEVT_CHOICE, target->GetId());
    chosen.SetEventObject(target);
    chosen.SetInt(target->GetSelection());
    target->GetEventHandler()->ProcessEvent(chosen);
  }
  // Hands the key straight to the control, so it needs no keyboard focus. Only the key down event
  // is sent, so a handler waiting for a character event won't see it.
  static void press(wxWindow* target, int keyCode, bool ctrl = false) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = keyCode;
    key.SetControlDown(ctrl);
    key.SetEventObject(target);
    target->GetEventHandler()->ProcessEvent(key);
    wxtest::pumpPending();
  }
  static std::vector<std::string> items(const wxChoice* target) {
    std::vector<std::string> result;
    for (unsigned i = 0; i < target->GetCount(); ++i) result.push_back(target->GetString(i).utf8_string());
    return result;
  }

  // "bold", "italic", "normal", with " red" for a row not valid.
  std::string mark(FormRow row) const {
    const wxStaticText* label = editor->getLabel(row);
    const wxFont font = label->GetFont();
    // Bold is tested first, so a label both bold and italic reads as "bold".
    std::string shown = font.GetWeight() >= wxFONTWEIGHT_BOLD   ? "bold"
                        : font.GetStyle() == wxFONTSTYLE_ITALIC ? "italic"
                                                                : "normal";
    // Only pure red counts. A bold row that isn't valid gives "bold red".
    if (label->GetForegroundColour() == wxColour(255, 0, 0)) shown += " red";
    return shown;
  }

  std::size_t commandCount() const { return document->GetCommandProcessor()->GetCommands().GetCount(); }
  std::string lastCommandLabel() const {
    const auto* command =
        dynamic_cast<const orvanto::ProjectCommand*>(document->GetCommandProcessor()->GetCurrentCommand());
    // Gives "" when there is no current command, for instance after everything has been undone.
    return command ? command->getCommand().getLabel() : std::string();
  }
  std::vector<std::string> selectedIds() const {
    std::vector<std::string> ids;
    for (const schedule::Activity* a : document->getEditedProject().getSelection().getActivities()) {
      ids.push_back(a->getId());
    }
    return ids;
  }

  // Declared first and so destroyed last: the folder is still there when the members below, which
  // work with the file in it, go away.
  filetest::ScratchFolder folder;
  std::unique_ptr<wxDocManager> manager;
  // This pointer and the three below own nothing. They are set by open() and must not be used
  // after TearDown() has closed the windows.
  wxDocMDIParentFrame* parent = nullptr;
  orvanto::ProjectDocument* document = nullptr;
  guitest::RecordingView* view = nullptr;
  EditActivity* editor = nullptr;
};
