#pragma once
// Answers the next message box of a wxTEST_DIALOG block with OK and keeps its
// text, so that a test can check what the user was told:
//
//   wxString told;
//   wxTEST_DIALOG(document = manager.CreateDocument(path, wxDOC_SILENT), MessageAnswer(told));

#include <wx/msgdlg.h>
#include <wx/testing.h>

class MessageAnswer : public wxExpectModal<wxMessageDialog> {
 public:
  explicit MessageAnswer(wxString& text) : wxExpectModal<wxMessageDialog>(wxID_OK), text_(text) {}

 protected:
  int OnInvoked(wxMessageDialog* dialog) const override {
    text_ = dialog->GetMessage();
    return wxID_OK;
  }

 private:
  wxString& text_;
};
