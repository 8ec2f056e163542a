#pragma once
// The file-in-use dialog: the project about to be opened has a lock file, so
// somebody else may hold it. It says who and since when, and offers three
// ways on; the document reads only the modal result:
//
//   FileLockedDialog dialog(window, wxID_ANY, _("File Opened Elsewhere"));
//   dialog.ownerLabel->SetLabel("bob@host7");
//   dialog.dateLabel->SetLabel("2024-Mar-04 09:05:07");
//   switch (dialog.ShowModal()) {
//     case wxID_OK: ...                          // "Open Read-Only"
//     case FileLockedDialog::kRemoveLockId: ...  // "Remove Lock"
//     case wxID_CANCEL: ...                      // "Cancel", Escape, the close box
//   }
//
// It opens compact: the warning and "Remove Lock" appear only while "Other
// Options" is pressed. GUI thread only.

#include <wx/dialog.h>

class wxBoxSizer;
class wxButton;
class wxCommandEvent;
class wxStaticText;

namespace orvanto {

class FileLockedDialog : public wxDialog {
 public:
  static constexpr wxWindowID kDialogId = 10000;
  static constexpr wxWindowID kRemoveLockId = 10001;
  static constexpr wxWindowID kOtherOptionsId = 10002;

  // No window; Create makes it.
  FileLockedDialog() = default;
  // The dialog over `parent` with `caption`. The id, position, size and style
  // asked for are not used: it is always the same dialog, fitted to its
  // controls and centred.
  FileLockedDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                   const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(267, 185),
                   long style = wxDEFAULT_DIALOG_STYLE);
  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxSize(267, 185), long style = wxDEFAULT_DIALOG_STYLE);

  // Not owned, in the order made; null until Create. The caller sets the
  // owner's and the date's texts.
  wxBoxSizer* topSizer = nullptr;
  wxStaticText* ownerLabel = nullptr;
  wxStaticText* dateLabel = nullptr;
  wxStaticText* warningText = nullptr;
  wxBoxSizer* buttonSizer = nullptr;
  wxButton* removeLockButton = nullptr;

 private:
  void createControls();
  void onOtherOptions(wxCommandEvent& event);
  void onRemoveLock(wxCommandEvent& event);

  wxDECLARE_DYNAMIC_CLASS(FileLockedDialog);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
