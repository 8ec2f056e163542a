#pragma once
// Answers the next message box of a wxTEST_DIALOG block with OK (or the
// answer given) and keeps its text and title, so that a test can check what
// the user was told:
//
//   wxString told;
//   wxTEST_DIALOG(document = manager.CreateDocument(path, wxDOC_SILENT), MessageAnswer(told));
//   wxTEST_DIALOG(document->Close(), MessageAnswer(told, wxID_CANCEL, &title));

#include <wx/msgdlg.h>
#include <wx/testing.h>

class MessageAnswer : public wxExpectModal<wxMessageDialog> {
 public:
  explicit MessageAnswer(wxString& text, int answer = wxID_OK, wxString* title = nullptr)
      : wxExpectModal<wxMessageDialog>(answer), text_(text), answer_(answer), title_(title) {}

 protected:
  int OnInvoked(wxMessageDialog* dialog) const override {
    text_ = dialog->GetMessage();
    if (title_) *title_ = dialog->GetTitle();
    return answer_;
  }

 private:
  wxString& text_;
  int answer_;
  wxString* title_;
};
