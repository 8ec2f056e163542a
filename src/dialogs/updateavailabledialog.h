#pragma once
// The modal notice that a newer version of the program can be downloaded: a
// link to the download and, when there are release notes, "What's New".
//
//   dialogSeam().showUpdateNotice({mainFrame, "Update Available", wxSize(267, 185)},
//                                 {result.downloadUrl, result.fileName, result.notesUrl});
//
// "&OK" and the close box end it; each link opens its address in the web
// browser. GUI thread only.

#include "dialogs/dialoghold.h"

#include <wx/dialog.h>

class wxBoxSizer;
class wxHyperlinkCtrl;

namespace orvanto {

struct DialogPlacement;
struct UpdateNoticeAnswer;

class UpdateAvailableDialog : public wxDialog {
 public:
  static constexpr wxWindowID kDialogId = 10000;
  static constexpr wxWindowID kDownloadLinkId = 10001;
  static constexpr wxWindowID kWhatsNewLinkId = 10002;

  // No window; for the toolkit's class registry only.
  UpdateAvailableDialog() = default;
  // The id and position asked for are not used: it is always the same
  // dialog, fitted to its controls and centred on `parent`.
  UpdateAvailableDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                        const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(267, 185),
                        long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

  // The download link's text and address.
  void setDownloadLink(const wxString& url, const wxString& label);
  // Shows "What's New", leading to `url`, and lays the dialog out again.
  void setNotesLink(const wxString& url);

  // Not owned; null until constructed.
  wxBoxSizer* topSizer = nullptr;
  wxHyperlinkCtrl* downloadLink = nullptr;
  wxHyperlinkCtrl* whatsNewLink = nullptr;

 private:
  void createControls();

  wxDECLARE_DYNAMIC_CLASS(UpdateAvailableDialog);
};

// The seam's update notice: the dialog made from `placement` with the links of
// `answer`, held by `hold`.
int showUpdateNoticeDialog(const DialogPlacement& placement, const UpdateNoticeAnswer& answer,
                           const DialogHold<UpdateAvailableDialog>& hold);

}  // namespace orvanto
