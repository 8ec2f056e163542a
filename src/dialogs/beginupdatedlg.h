#pragma once
// Begin Update: the data date a schedule update begins with, and whether it
// works on a new storepoint and under which name. The dialog changes nothing;
// Schedule > Begin Update reaches it through the seam (dialogseam.h) and
// submits the update with its answers after "Begin &Update":
//
//   BeginUpdateAnswer answer;
//   if (dialogSeam().showBeginUpdate({frame, "Update", wxSize(267, 185)}, view, answer) == wxID_OK)
//     submit(BeginUpdateCommand(..., answer.dataDate, answer.newStorepoint, answer.storepointName));
//
// It opens on the later of today and the current data date, proposing the
// name after the newest storepoint's ("Update 3" gives "Update 4"). A bar
// shows how far the picked day lies between the project start and the latest
// finish. While "Create new storepoint" is checked, a name of blanks or one a
// storepoint already has keeps "Begin &Update" disabled, the second with
// "This name is already in use" beside the field.
// GUI thread only.

#include "timebase.h"

#include <wx/dialog.h>

#include <string>

class wxButton;
class wxCheckBox;
class wxDateEvent;
class wxDatePickerCtrl;
class wxGauge;
class wxStaticText;
class wxTextCtrl;

namespace schedule {
class ProjectManager;
}

namespace orvanto {

class BeginUpdateDlg : public wxDialog {
 public:
  // Over `project`'s active storepoint, centred on `parent`, as large as its
  // controls need.
  BeginUpdateDlg(wxWindow* parent, const schedule::ProjectManager& project, const wxString& title, const wxSize& size);

  // The picked day at 00:00.
  schedule::Instant getDataDate() const;
  bool isCreateNewStorepoint() const;
  // The name box's text as it stands (UTF-8), also while it is disabled.
  std::string getStorepointName() const;

  // Whether the answers can begin an update; false keeps the dialog open.
  bool tryAccept();

  // The controls, for whoever fills the dialog in place of a planner.
  wxGauge* getGauge() const { return gauge_; }
  wxDatePickerCtrl* getDateCtrl() const { return date_; }
  wxStaticText* getCurrentDataDateLabel() const { return currentDataDate_; }
  wxCheckBox* getNewStorepointBox() const { return newStorepoint_; }
  wxTextCtrl* getNameBox() const { return name_; }
  wxStaticText* getNameMessage() const { return nameMessage_; }
  wxButton* getBeginButton() const { return begin_; }

 private:
  void createControls();
  void updateGauge();
  void updateNameState();
  void onDateChanged(wxDateEvent& event);
  void onNewStorepointClicked(wxCommandEvent& event);
  void onNameChanged(wxCommandEvent& event);
  void onOk(wxCommandEvent& event);

  const schedule::ProjectManager& project_;
  wxGauge* gauge_ = nullptr;
  wxDatePickerCtrl* date_ = nullptr;
  wxStaticText* currentDataDate_ = nullptr;
  wxCheckBox* newStorepoint_ = nullptr;
  wxTextCtrl* name_ = nullptr;
  wxStaticText* nameMessage_ = nullptr;
  wxButton* begin_ = nullptr;

  wxDECLARE_CLASS(BeginUpdateDlg);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
