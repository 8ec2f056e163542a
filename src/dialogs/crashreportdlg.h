#pragma once
// The dialog offered at the start after a run that crashed: it says what
// happened and where the auto-saved copies are, and asks what the planner was
// doing, an optional e-mail address and whether the auto-saved projects may
// go with the report. Start-up reaches it through the seam (dialogseam.h) and
// reads the three fields after OK:
//
//   CrashAnswer answer;
//   if (dialogSeam().showCrashReport({nullptr, _("Fatal Error"), wxSize(267, 185)}, answer) == wxID_OK)
//     send(answer);   // "&Send Report"
//
// wxID_CANCEL is "&Exit without sending", the close box and Escape alike.
// GUI thread only.

#include "dialogs/dialoghold.h"

#include <wx/dialog.h>

class wxCheckBox;
class wxTextCtrl;

namespace orvanto {

struct CrashAnswer;
struct DialogPlacement;

class CrashReportDlg : public wxDialog {
 public:
  static constexpr wxWindowID kDialogId = 10000;
  static constexpr wxWindowID kCommentsId = 10001;
  static constexpr wxWindowID kEmailId = 10002;
  static constexpr wxWindowID kIncludeProjectsId = 10003;

  // No window; Create makes it.
  CrashReportDlg() = default;
  // The dialog, always with id 10000, at the default position, fitted to its
  // controls and centred; the size given is where fitting starts.
  CrashReportDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position = wxDefaultPosition,
                 const wxSize& size = wxSize(267, 185),
                 long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxSize(267, 185),
              long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

  // Not owned; null until Create.
  wxCheckBox* includeProjectsCheck = nullptr;
  wxTextCtrl* commentsText = nullptr;
  wxTextCtrl* emailText = nullptr;

 private:
  void createControls();

  wxDECLARE_DYNAMIC_CLASS(CrashReportDlg);
};

// The seam's crash report: the dialog made from `placement`, held by `hold`,
// and after OK its three fields in `answer`.
int showCrashReportDialog(const DialogPlacement& placement, CrashAnswer& answer,
                          const DialogHold<CrashReportDlg>& hold);

}  // namespace orvanto
