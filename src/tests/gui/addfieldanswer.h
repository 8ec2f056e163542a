#pragma once
// Answers the next add-field dialog of a wxTEST_DIALOG block as a planner
// would, through its real controls, and tells how the dialog looked:
//
//   std::string form;
//   wxTEST_DIALOG(pagetest::click(*library.getRenameButton()), AddFieldAnswer("Remark", -1, wxID_OK, &form));
//   // form: "Rename User Defined Field | Rename | type hidden | 'Note'"

#include "dialogs/adduserdefinedfielddialog.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <string>
#include <utility>

// How the add dialog shows: "<title> | <confirm label> | <type shown or
// hidden> | '<name>'".
inline std::string formOf(const orvanto::AddUserDefinedFieldDialog& dialog) {
  return dialog.GetTitle().utf8_string() + " | " + dialog.getConfirmButton()->GetLabel().utf8_string() + " | " +
         (dialog.getTypeChoice()->IsShown() ? "type shown" : "type hidden") + " | '" +
         dialog.getNameField()->GetValue().utf8_string() + "'";
}

// Answers the next add dialog as a planner would: types `name` (UTF-8),
// chooses the type item `typeItem` (none when -1), then presses `answer`'s
// button; notes how the dialog looked when it came up.
class AddFieldAnswer : public wxExpectModalBase<orvanto::AddUserDefinedFieldDialog, AddFieldAnswer> {
 public:
  AddFieldAnswer(std::string name, int typeItem = -1, int answer = wxID_OK, std::string* form = nullptr)
      : name_(std::move(name)), typeItem_(typeItem), answer_(answer), form_(form) {}

 protected:
  int OnInvoked(orvanto::AddUserDefinedFieldDialog* dialog) const override {
    if (form_ != nullptr) *form_ = formOf(*dialog);
    dialog->getNameField()->SetValue(wxString::FromUTF8(name_));
    if (typeItem_ >= 0) dialog->getTypeChoice()->SetSelection(typeItem_);
    wxWindow* button = dialog->FindWindow(answer_);
    wxCommandEvent pressed(wxEVT_BUTTON, answer_);
    pressed.SetEventObject(button);
    if (button != nullptr) button->GetEventHandler()->ProcessEvent(pressed);
    return answer_;
  }

 private:
  std::string name_;
  int typeItem_;
  int answer_;
  std::string* form_;
};
