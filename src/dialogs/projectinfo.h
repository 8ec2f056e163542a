#pragma once
// Project Info: the project's title, description, start, data date, ID
// increment and the compressed-file option, with its finish shown beside
// them. File > Project Info reaches it through the seam (dialogseam.h); its OK
// writes the project itself (editing/projectinfoform.h) and answers whether a
// date moved, so that the caller marks the document modified and tells the
// views, asking a reschedule only then:
//
//   ProjectInfoAnswer answer;
//   if (dialogSeam().showProjectInfo({frame, "Project Info", size}, view, answer) == wxID_OK)
//     postHint(answer.datesChanged ? 0x1001 : 0x1000, "changing project info");
//
// A date the project lacks shows as today, with a WARNING in the log (the
// date picker cannot show none), and is written only when another day is
// picked. Cancel writes nothing.
// GUI thread only.

#include "projectinfoform.h"

#include <wx/dialog.h>

class wxCheckBox;
class wxDatePickerCtrl;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

namespace schedule {
class ProjectManager;
}

namespace orvanto {

class ProjectInfo : public wxDialog {
 public:
  // No window; Create makes it.
  ProjectInfo() = default;
  // Over `project`, centred on `parent`, as large as its controls need.
  ProjectInfo(wxWindow* parent, schedule::ProjectManager& project, const wxString& title, const wxSize& size);
  bool Create(wxWindow* parent, schedule::ProjectManager& project, const wxString& title, const wxSize& size);

  // The form as the controls hold it now.
  editing::ProjectInfoForm getForm() const;
  // What the accepted OK changed; nothing before it.
  const editing::ProjectInfoChange& getChange() const { return change_; }

  // Writes the form into the project; always true.
  bool tryAccept();

  // The controls, for whoever fills the dialog in place of a planner.
  wxTextCtrl* getTitleCtrl() const { return title_; }
  wxTextCtrl* getDescriptionCtrl() const { return description_; }
  wxDatePickerCtrl* getStartCtrl() const { return start_; }
  wxStaticText* getFinishLabel() const { return finish_; }
  wxDatePickerCtrl* getDataDateCtrl() const { return dataDate_; }
  wxSpinCtrl* getIdIncrementCtrl() const { return idIncrement_; }
  wxCheckBox* getCompressCtrl() const { return compress_; }

 private:
  void createControls();
  void load();
  void onOk(wxCommandEvent& event);

  wxTextCtrl* title_ = nullptr;
  wxDatePickerCtrl* start_ = nullptr;
  wxStaticText* finish_ = nullptr;
  wxDatePickerCtrl* dataDate_ = nullptr;
  wxTextCtrl* description_ = nullptr;
  wxSpinCtrl* idIncrement_ = nullptr;
  wxCheckBox* compress_ = nullptr;
  schedule::ProjectManager* project_ = nullptr;
  editing::ProjectInfoForm loaded_;
  editing::ProjectInfoChange change_;

  wxDECLARE_DYNAMIC_CLASS(ProjectInfo);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
