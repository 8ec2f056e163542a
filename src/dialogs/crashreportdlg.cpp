/*
 * Shows a crash notice with a small form and passes the planner's entries back to the caller.
 * Construction goes through Create, which builds the window and has createControls fill it from
 * top to bottom. There is no event table: the two buttons carry standard ids, so the toolkit
 * closes the dialog. The show function then copies the fields into the answer, and only after OK.
 */
#include "dialogs/crashreportdlg.h"

#include "dialogs/dialogcreation.h"
#include "dialogs/dialogseam.h"
#include "ground/feedbackreport.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

namespace orvanto {

wxIMPLEMENT_DYNAMIC_CLASS(CrashReportDlg, wxDialog);

CrashReportDlg::CrashReportDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                               const wxSize& size, long style) {
  Create(parent, id, caption, position, size, style);
}

// The id and the position are unnamed because they are not used: a caller passing wxID_ANY still
// gets a window with kDialogId.
bool CrashReportDlg::Create(wxWindow* parent, wxWindowID, const wxString& caption, const wxPoint&, const wxSize& size,
                            long style) {
  return createDialog(*this, {parent, kDialogId, caption, size, style}, [this] { createControls(); });
}

void CrashReportDlg::createControls() {
  const int border = FromDIP(3);
  // The wrap width is in device-independent pixels, so the text keeps its proportions on dense
  // screens: at 150% scaling on Windows, 300 becomes 450.
  const int wrap = FromDIP(300);
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  auto* message = new wxStaticText(
      this, wxID_STATIC,
      _("Orvanto has experienced an unrecoverable error and needs to shut down.\n\nOrvanto automatically saves a "
        "backup copy of the schedule you are working on periodically. You can find these backups by opening Orvanto "
        "again and going to Help > Auto-Saves.\n\nYou can help prevent this from occurring in the future by sending "
        "Orvanto Project Management a report of what was happening when the error occurred. Every report we receive "
        "is examined in detail with the highest priority to prevent the error from happening in the future.\n\nIn "
        "addition to your description below, the report also contains a snapshot of the state of the system when the "
        "error occured as well as any version information and product identification it can find."));
  // A static text asks for the width of its longest line. Without the wrap, each paragraph would
  // stay on one line and stretch the dialog far across the screen.
  message->Wrap(wrap);
  top->Add(message, 0, wxEXPAND | wxALL, border);

  auto* question =
      new wxStaticText(this, wxID_STATIC,
                       _("Please tell us what you were doing when the error occured and any other information that "
                         "could be helpful in reproducing this error:"));
  question->Wrap(wrap);
  top->Add(question, 0, wxEXPAND | wxALL, border);

  includeProjectsCheck = new wxCheckBox(this, kIncludeProjectsId,
                                        _("Include copies of the projects that were open when the crash occured"));
  // Starts unticked, so project copies are included only when the planner asks for it.
  includeProjectsCheck->SetValue(false);
  top->Add(includeProjectsCheck, 0, wxALL, border);

  // A width of -1 leaves the width to the sizer; only the starting height is fixed.
  commentsText =
      new wxTextCtrl(this, kCommentsId, wxEmptyString, wxDefaultPosition, wxSize(-1, FromDIP(92)), wxTE_MULTILINE);
  // The one item in the column with a proportion above 0, so it takes up all the extra height when
  // the dialog is enlarged.
  top->Add(commentsText, 1, wxEXPAND | wxALL, border);

  auto* emailRow = new wxBoxSizer(wxHORIZONTAL);
  top->Add(emailRow, 0, wxEXPAND | wxALL, border);
  emailRow->Add(new wxStaticText(this, wxID_STATIC, _("Email to contact you about this crash report (optional):")), 0,
                wxALIGN_CENTER_VERTICAL);
  emailText = new wxTextCtrl(this, kEmailId, wxEmptyString);
  // Proportion 1 gives the field whatever width the label leaves in the row.
  emailRow->Add(emailText, 1, wxALIGN_CENTER_VERTICAL);

  auto* buttons = new wxStdDialogButtonSizer;
  // The labels are the dialog's own, but the standard ids decide the behaviour: wxDialog ends with
  // wxID_OK or wxID_CANCEL without a handler here.
  buttons->AddButton(new wxButton(this, wxID_OK, _("&Send Report")));
  buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Exit without sending")));
  buttons->Realize();
  top->Add(buttons, 0, wxEXPAND | wxALL, border);
}

int showCrashReportDialog(const DialogPlacement& placement, CrashAnswer& answer,
                          const DialogHold<CrashReportDlg>& hold) {
  // No style is passed, so the default with the resize border applies.
  CrashReportDlg dialog(placement.parent, wxID_ANY, placement.caption, placement.position, placement.size);
  const int result = hold(dialog);
  // With any other result the caller's answer keeps what it held before.
  if (result != wxID_OK) return result;
  // The fields are read before the function returns, because the controls are destroyed together
  // with the dialog.
  answer.comments = dialog.commentsText->GetValue().utf8_string();
  answer.email = dialog.emailText->GetValue().utf8_string();
  answer.includeProjects = dialog.includeProjectsCheck->GetValue();
  return result;
}

int DialogSeam::showCrashReport(const DialogPlacement& placement, CrashAnswer& answer) {
  return showCrashReportDialog(placement, answer, showModally);
}

}  // namespace orvanto
