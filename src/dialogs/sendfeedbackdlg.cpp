/*
 * Lays out the feedback form and turns its controls into a FeedbackAnswer. Both ways of making the
 * dialog go through Create, which passes createControls to createDialog as a callback. The
 * callback fills the four public control pointers, and answer() reads through them without a null
 * check, so a default-constructed dialog needs Create before anyone asks for its answer.
 */
#include "dialogs/sendfeedbackdlg.h"

#include "dialogs/dialogcreation.h"
#include "ground/feedbackreport.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

namespace orvanto {

wxIMPLEMENT_DYNAMIC_CLASS(SendFeedbackDlg, wxDialog);

SendFeedbackDlg::SendFeedbackDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                                 const wxSize& size, long style) {
  Create(parent, id, caption, position, size, style);
}

// The id and position parameters are unnamed because neither is passed on: a caller giving
// wxID_ANY still gets kDialogId.
bool SendFeedbackDlg::Create(wxWindow* parent, wxWindowID, const wxString& caption, const wxPoint&, const wxSize& size,
                             long style) {
  return createDialog(*this, {parent, kDialogId, caption, size, style}, [this] { createControls(); });
}

void SendFeedbackDlg::createControls() {
  const int border = FromDIP(3);
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  top->Add(new wxStaticText(this, wxID_STATIC, _("Comments:")), 0, wxALL, border);
  commentsText =
      new wxTextCtrl(this, kCommentsId, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(250, 100)), wxTE_MULTILINE);
  // Proportion 1 gives the comments box the extra height when the dialog is enlarged; the other
  // rows have 0 and keep theirs.
  top->Add(commentsText, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, border);

  auto* emailRow = new wxBoxSizer(wxHORIZONTAL);
  top->Add(emailRow, 0, wxEXPAND, 0);
  emailRow->Add(new wxStaticText(this, wxID_STATIC, _("Email (optional):")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                border);
  emailText = new wxTextCtrl(this, kEmailId, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(150), -1));
  emailRow->Add(emailText, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);

  includeLogsCheck = new wxCheckBox(this, kIncludeLogsId, _("Include application logs"));
  includeLogsCheck->SetValue(true);
  top->Add(includeLogsCheck, 0, wxALL, border);
  includeProjectsCheck = new wxCheckBox(this, kIncludeProjectsId, _("Include currently open projects"));
  includeProjectsCheck->SetValue(false);
  top->Add(includeProjectsCheck, 0, wxALL, border);

  auto* buttons = new wxStdDialogButtonSizer;
  buttons->AddButton(new wxButton(this, wxID_OK, _("&Send")));
  buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
  // Realize arranges the buttons in the platform's order, so it has to follow both AddButton
  // calls.
  buttons->Realize();
  top->Add(buttons, 0, wxEXPAND | wxALL, border);
}

FeedbackAnswer SendFeedbackDlg::answer() const {
  FeedbackAnswer answer;
  answer.comments = commentsText->GetValue().utf8_string();
  answer.email = emailText->GetValue().utf8_string();
  answer.includeLogs = includeLogsCheck->GetValue();
  answer.includeProjects = includeProjectsCheck->GetValue();
  return answer;
}

}  // namespace orvanto
