/*
 * Builds the name field, the type box and the buttons, and keeps the dialog open while the name is
 * blank. The constructor hands createControls to createDialog as a callback; showAsRename reworks
 * the controls made there, so it needs a dialog built by that constructor. A press on the confirm
 * button goes to onConfirm, which passes it on only for a usable name. The getters read the
 * controls directly, not a stored copy.
 */
#include "dialogs/adduserdefinedfielddialog.h"

#include "dialogs/dialogcreation.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <array>

namespace orvanto {

namespace {

enum : wxWindowID {
  kDialogId = 10005,
  kNameFieldId = 10006,
  kTypeChoiceId = 10007,
};

// The type of each item of the type box, in its order.
constexpr std::array<schedule::UserDefinedType, 6> kOfferedTypes = {
    schedule::UserDefinedType::Text,    schedule::UserDefinedType::Date,     schedule::UserDefinedType::Duration,
    schedule::UserDefinedType::Percent, schedule::UserDefinedType::Currency, schedule::UserDefinedType::Boolean};

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(AddUserDefinedFieldDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(AddUserDefinedFieldDialog, wxDialog)
    EVT_BUTTON(wxID_OK, AddUserDefinedFieldDialog::onConfirm)
wxEND_EVENT_TABLE();
// clang-format on

AddUserDefinedFieldDialog::AddUserDefinedFieldDialog(wxWindow* parent, const wxString& caption, const wxSize& size) {
  createDialog(
      *this,
      {parent, kDialogId, caption, size, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL,
       wxDialogNameStr, DialogSizing::FitAndHold},
      [this] { createControls(); });
}

void AddUserDefinedFieldDialog::createControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  auto* nameRow = new wxFlexGridSizer(2, 0, 0);
  nameRow->AddGrowableCol(1);
  top->Add(nameRow, 0, wxEXPAND | wxALL, border);
  nameRow->Add(new wxStaticText(this, wxID_STATIC, _("Name")), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL,
               border);
  nameField_ = new wxTextCtrl(this, kNameFieldId, wxEmptyString, wxDefaultPosition,
                              wxSize(ConvertDialogToPixels(wxSize(133, -1)).GetWidth(), -1));
  nameRow->Add(nameField_, 1, wxEXPAND | wxALL, border);

  wxArrayString labels;
  // Adding the labels in the order of kOfferedTypes makes an item's position the index that
  // getType uses: item 3 is Percent.
  for (const schedule::UserDefinedType type : kOfferedTypes) {
    labels.Add(wxGetTranslation(wxString::FromUTF8(schedule::userDefinedTypeToString(type))));
  }
  typeChoice_ =
      new wxRadioBox(this, kTypeChoiceId, _("Type"), wxDefaultPosition, wxDefaultSize, labels, 3, wxRA_SPECIFY_COLS);
  typeChoice_->SetSelection(0);
  top->Add(typeChoice_, 0, wxEXPAND | wxALL, border);

  // A stretching spacer: extra height goes here, and the buttons stay at the bottom.
  top->Add(4, 4, 1, wxEXPAND | wxALL, border);
  top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, border);

  auto* buttons = new wxStdDialogButtonSizer();
  confirmButton_ = new wxButton(this, wxID_OK, _("&Add"));
  confirmButton_->SetDefault();
  buttons->AddButton(confirmButton_);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
  buttons->Realize();
  top->Add(buttons, 0, wxEXPAND | wxALL, border);
  nameField_->SetFocus();
}

void AddUserDefinedFieldDialog::showAsRename(const wxString& currentName) {
  SetTitle(_("Rename User Defined Field"));
  confirmButton_->SetLabel(_("Rename"));
  nameField_->ChangeValue(currentName);
  // A hidden item takes no room in the sizer. The box keeps its selection, so getType still
  // answers, but not with the renamed field's type.
  typeChoice_->Hide();
  // Without the type the dialog closes up around the name.
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
}

std::string AddUserDefinedFieldDialog::getName() const {
  return nameField_ != nullptr ? nameField_->GetValue().utf8_string() : std::string();
}

// Without a type box, or with no item selected (-1), the answer is the first type, Text.
schedule::UserDefinedType AddUserDefinedFieldDialog::getType() const {
  const int item = typeChoice_ != nullptr ? typeChoice_->GetSelection() : 0;
  return item >= 0 && item < static_cast<int>(kOfferedTypes.size()) ? kOfferedTypes[item] : kOfferedTypes[0];
}

void AddUserDefinedFieldDialog::onConfirm(wxCommandEvent& event) {
  // A copy, so trimming it leaves the field alone: " Cost " passes and getName returns it with its
  // spaces, while "   " trims to nothing and is refused.
  wxString name = nameField_->GetValue();
  if (name.Trim(true).Trim(false).empty()) {
    wxMessageBox(_("A User Defined Field must have a name."), _("Message"), wxOK | wxCENTRE);
    return;
  }
  // Lets wxDialog's own handling of wxID_OK run, which ends the modal loop; without it the dialog
  // would stay open.
  event.Skip();
}

}  // namespace orvanto
