/*
 * Builds the notes pane, a text field above Save and Discard, and handles its events. loadedNotes_
 * holds the text last given to setNotes, and updateButtons compares the field with it to decide
 * whether the buttons are enabled. Saving is handed to the project view, discarding loads
 * loadedNotes_ again, and closing or F8 toggles the dock pane.
 */
#include "tasknotes.h"

#include "custommdichildframe.h"
#include "dockpanes.h"
#include "projectview.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace orvanto {

namespace {

constexpr wxWindowID kPanelId = 10000;
constexpr wxWindowID kNotesId = 10001;
constexpr wxWindowID kSaveId = 5100;
constexpr wxWindowID kDiscardId = 5101;

}  // namespace

wxIMPLEMENT_CLASS(TaskNotes, wxPanel);

TaskNotes::TaskNotes(ProjectView& view, wxWindow* parent, const wxSize& size)
    : wxPanel(parent, kPanelId, wxDefaultPosition, size, wxTAB_TRAVERSAL, "panel"), view_(view) {
  // Dialog units follow the font, so the border grows with the text.
  const int border = ConvertDialogToPixels(wxSize(3, 0)).GetWidth();
  auto* column = new wxBoxSizer(wxVERTICAL);
  notesField_ = new wxTextCtrl(this, kNotesId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
  column->Add(notesField_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, border);
  auto* buttons = new wxStdDialogButtonSizer();
  save_ = new wxButton(this, kSaveId, "&Save", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  discard_ = new wxButton(this, kDiscardId, "&Discard", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  // AddButton finds a button's place by its standard id; these ids are custom, so the Set calls
  // assign the places, and must do so before Realize.
  buttons->AddButton(save_);
  buttons->SetAffirmativeButton(save_);
  buttons->AddButton(discard_);
  buttons->SetCancelButton(discard_);
  buttons->Realize();
  column->Add(buttons, 0, wxEXPAND | wxALL, border);
  SetSizer(column);
  SetMinSize(column->GetMinSize());
  Centre();
  save_->Disable();
  discard_->Disable();

  notesField_->Bind(wxEVT_TEXT, &TaskNotes::onNotesChanged, this);
  save_->Bind(wxEVT_BUTTON, &TaskNotes::onSave, this);
  discard_->Bind(wxEVT_BUTTON, &TaskNotes::onDiscard, this);
  Bind(wxEVT_CLOSE_WINDOW, &TaskNotes::onClose, this);
  Bind(wxEVT_CHAR_HOOK, &TaskNotes::onKeyDown, this);
  SetAcceleratorTable(projectWindowAccelerators());
}

void TaskNotes::setNotes(const wxString& notes) {
  // Stored before SetValue, whose text event runs updateButtons at once and compares against this
  // member.
  loadedNotes_ = notes;
  notesField_->SetValue(notes);
  // The toolkit raises no text event when the field already held the text.
  updateButtons();
}

wxString TaskNotes::getNotes() const { return notesField_->GetValue(); }

void TaskNotes::enableControls(bool enable) {
  controlsEnabled_ = enable;
  notesField_->Enable(enable);
  updateButtons();
}

void TaskNotes::updateButtons() {
  // With "A" loaded, typing "AB" enables the buttons and going back to "A" disables them.
  const bool edited = controlsEnabled_ && notesField_->GetValue() != loadedNotes_;
  save_->Enable(edited);
  discard_->Enable(edited);
}

void TaskNotes::onNotesChanged(wxCommandEvent& event) {
  updateButtons();
  event.Skip();
}

void TaskNotes::onSave(wxCommandEvent&) { view_.enterActivityEdits(); }

// The copy keeps setNotes from receiving a reference to the very member it assigns.
void TaskNotes::onDiscard(wxCommandEvent&) { setNotes(wxString(loadedNotes_)); }

void TaskNotes::onClose(wxCloseEvent& event) {
  // A close that cannot be refused goes on to the default handling; otherwise the window is kept
  // and its pane toggled.
  if (!event.CanVeto()) {
    event.Skip();
    return;
  }
  event.Veto();
  view_.toggleDockPane(dockpane::TaskNotes);
}

void TaskNotes::onKeyDown(wxKeyEvent& event) {
  // The char hook comes before the text field's own key handling, so F8 works while typing; other
  // keys must be skipped to reach the field.
  if (event.GetKeyCode() == WXK_F8 && !event.HasAnyModifiers()) {
    view_.toggleDockPane(dockpane::TaskNotes);
    return;
  }
  event.Skip();
}

}  // namespace orvanto
