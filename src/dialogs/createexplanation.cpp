/*
 * Asks for a written explanation of one activity, showing the explanation type and the activity id
 * above a text box. The answer structure works in both directions: its type and activity id fill
 * the labels, and its text receives what was typed. The constructor makes the window and controls
 * first and sets the labels afterwards.
 */
#include "dialogs/createexplanation.h"

#include "checker/cpmchecker.h"
#include "dialogs/dialogcreation.h"
#include "dialogs/dialogseam.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

namespace orvanto {

wxIMPLEMENT_DYNAMIC_CLASS(CreateExplanation, wxDialog);

// OK and Cancel end the dialog by the toolkit's own handling.
wxBEGIN_EVENT_TABLE(CreateExplanation, wxDialog) wxEND_EVENT_TABLE()

    CreateExplanation::CreateExplanation(schedule::ExplanationType type, const std::string& activityId,
                                         wxWindow* parent, const wxString& caption, const wxSize& size) {
  // The labels and the text box are made by CreateControls, so nothing below may touch them if
  // creation fails.
  if (!createDialog(
          *this,
          {parent, kDialogId, caption, size, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER, "dialog"},
          [this] { CreateControls(); })) {
    return;
  }
  typeLabel_->SetLabel(wxString::FromUTF8(schedule::explanationTypeName(type)));
  activityLabel_->SetLabel(wxString::FromUTF8(activityId));
  // Puts the cursor in the text box, so typing can start without a click.
  text_->SetFocus();
}

void CreateExplanation::CreateControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  const int labelBorder = ConvertDialogToPixels(wxSize(2, 2)).GetWidth();
  auto* column = new wxBoxSizer(wxVERTICAL);

  auto* grid = new wxFlexGridSizer(2, 0, 0);
  grid->AddGrowableCol(1);
  // Adds a caption with an empty text beside it and returns that text, so the constructor can fill
  // in the value later.
  const auto addRow = [&](const wxString& caption) {
    grid->Add(new wxStaticText(this, wxID_STATIC, caption, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, labelBorder);
    auto* value = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    grid->Add(value, 1, wxALIGN_CENTER_VERTICAL | wxALL, labelBorder);
    return value;
  };
  typeLabel_ = addRow(_("Type:"));
  activityLabel_ = addRow(_("Activity:"));
  column->Add(grid, 0, wxEXPAND | wxALL, border);

  // The size is given in dialog units, which follow the dialog's font, and is converted to pixels
  // here.
  text_ = new wxTextCtrl(this, kTextId, wxEmptyString, wxDefaultPosition, ConvertDialogToPixels(wxSize(233, 49)),
                         wxTE_MULTILINE);
  // Proportion 1 against 0 for the grid and the buttons: extra height goes to the text box.
  column->Add(text_, 1, wxEXPAND | wxALL, border);

  column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, labelBorder);
  SetSizer(column);
}

// Reads the live control, so it needs a dialog whose window was made and still exists.
std::string CreateExplanation::getExplanationText() const { return text_->GetValue().utf8_string(); }

int showCreateExplanationDialog(const DialogPlacement& placement, CreateExplanationAnswer& answer,
                                const DialogHold<CreateExplanation>& hold) {
  CreateExplanation dialog(answer.type, answer.activityId, placement.parent, placement.caption, placement.size);
  const int result = hold(dialog);
  // Cancel leaves the previous text in place. OK replaces it even when the box is empty, so the
  // caller may receive an empty string.
  if (result == wxID_OK) answer.text = dialog.getExplanationText();
  return result;
}

int DialogSeam::showCreateExplanation(const DialogPlacement& placement, CreateExplanationAnswer& answer) {
  return showCreateExplanationDialog(placement, answer, showModally);
}

}  // namespace orvanto
