#pragma once
// The small dialog that asks for a new user-defined field's name and type,
// and, relabelled, for a field's new name. It checks only that the name is
// not blank; whether the name is taken is the caller's business:
//
//   AddUserDefinedFieldDialog dialog(parent, _("Add User Defined Field"), wxSize(267, 185));
//   if (dialog.ShowModal() == wxID_OK) add(dialog.getName(), dialog.getType());
//
// The name comes back as typed, spaces around it included. The type is read
// by the chosen item's position, so a translated label changes nothing.
// The model's Number type is not offered. GUI thread only.

#include "userdefinedfield.h"

#include <wx/dialog.h>

#include <string>

class wxButton;
class wxRadioBox;
class wxTextCtrl;

namespace orvanto {

class AddUserDefinedFieldDialog : public wxDialog {
 public:
  // No window.
  AddUserDefinedFieldDialog() = default;
  // Opens with an empty name and "Text" chosen; as large as its controls
  // need, centred on `parent`.
  AddUserDefinedFieldDialog(wxWindow* parent, const wxString& caption, const wxSize& size);

  // Turns the dialog into the rename form for the field named `currentName`:
  // titled "Rename User Defined Field", confirmed by "Rename", without the
  // type (a renamed field keeps its own).
  void showAsRename(const wxString& currentName);

  // The name as typed, in UTF-8.
  std::string getName() const;
  schedule::UserDefinedType getType() const;

  // The controls, for whoever answers the dialog in place of a planner.
  wxTextCtrl* getNameField() const { return nameField_; }
  wxRadioBox* getTypeChoice() const { return typeChoice_; }
  wxButton* getConfirmButton() const { return confirmButton_; }

 private:
  void createControls();
  // Ends the dialog only with a name that is not blank; otherwise says so
  // and stays.
  void onConfirm(wxCommandEvent& event);

  wxTextCtrl* nameField_ = nullptr;
  wxRadioBox* typeChoice_ = nullptr;
  wxButton* confirmButton_ = nullptr;

  wxDECLARE_DYNAMIC_CLASS(AddUserDefinedFieldDialog);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
