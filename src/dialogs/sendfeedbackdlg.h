#pragma once
// Help > Send Feedback's dialog: comments, an optional e-mail address, and
// whether the application logs and copies of the open projects go with them.
// The caller reads the four fields after the modal loop:
//
//   SendFeedbackDlg dialog(frame, wxID_ANY, _("Send Feedback"), wxDefaultPosition, wxSize(267, 185));
//   if (dialog.ShowModal() == wxID_OK) send(dialog.commentsText->GetValue(), ...);   // "&Send"
//
// GUI thread only.

#include <wx/dialog.h>

class wxCheckBox;
class wxTextCtrl;

namespace orvanto {

struct FeedbackAnswer;

class SendFeedbackDlg : public wxDialog {
 public:
  static constexpr wxWindowID kDialogId = 10000;
  static constexpr wxWindowID kCommentsId = 10001;
  static constexpr wxWindowID kIncludeLogsId = 10002;
  static constexpr wxWindowID kIncludeProjectsId = 10003;
  static constexpr wxWindowID kEmailId = 10004;

  // No window; Create makes it.
  SendFeedbackDlg() = default;
  // The dialog, always with id 10000, fitted to its controls and centred on
  // its parent; the size given is where fitting starts.
  SendFeedbackDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position = wxDefaultPosition,
                  const wxSize& size = wxSize(267, 185),
                  long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxSize(267, 185),
              long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

  // The fields and boxes as the planner left them (UTF-8).
  FeedbackAnswer answer() const;

  // Not owned; null until Create.
  wxTextCtrl* commentsText = nullptr;
  wxTextCtrl* emailText = nullptr;
  wxCheckBox* includeLogsCheck = nullptr;
  wxCheckBox* includeProjectsCheck = nullptr;

 private:
  void createControls();

  wxDECLARE_DYNAMIC_CLASS(SendFeedbackDlg);
};

}  // namespace orvanto
