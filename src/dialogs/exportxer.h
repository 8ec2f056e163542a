#pragma once
// The options of an export to a Primavera P6 XER file: the project's name and
// short name, where the WBS comes from, whether remaining and original
// durations of unstarted activities stay linked, the percent complete type and
// whether cost accounts travel as a lump-sum resource.
//
//   ExportXerDialog dialog(project, mainFrame, wxID_ANY, _("Export XER"), wxDefaultPosition, wxSize(267, 185));
//   if (dialog.ShowModal() == wxID_OK) prj_convert::writeXer(out, project, dialog.getOptions());
//
// The short name follows the project name until the planner types in it.
// GUI thread only.

#include "projectmanager.h"
#include "xer_export/xerexportoptions.h"

#include <wx/dialog.h>

#include <string>
#include <string_view>

class wxCheckBox;
class wxRadioButton;
class wxTextCtrl;

namespace orvanto {

// The short name proposed for a project name: its first run of three or more
// capitals and digits; else the capitals that begin its words, when there are
// three; else the first letters of its words, when there are three; else its
// first word. At most 20 characters, the field's limit.
std::string xerShortNameFor(std::string_view projectName);

class ExportXerDialog : public wxDialog {
 public:
  // No window; Create makes it.
  ExportXerDialog() = default;
  // The dialog over `parent` for `project`, which must outlive it. The id,
  // position and style are not used: the dialog is always the same.
  ExportXerDialog(const schedule::ProjectManager& project, wxWindow* parent, wxWindowID id, const wxString& caption,
                  const wxPoint& position, const wxSize& size, long style = 0);
  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position, const wxSize& size,
              long style = 0);

  // The choices as the controls hold them now, texts as UTF-8.
  prj_convert::XerExportOptions getOptions() const;

  // Proposes the short name for the project name, unless the planner edited it.
  void updateShortName();

  // The controls, for whoever fills the dialog in place of a planner.
  wxTextCtrl* getProjectNameCtrl() const { return projectName_; }
  wxTextCtrl* getShortNameCtrl() const { return shortName_; }
  wxRadioButton* getWbsButton(std::int32_t source) const { return wbs_[source]; }
  wxCheckBox* getDurationLinkCtrl() const { return durationLink_; }
  wxRadioButton* getPercentButton(std::int32_t type) const { return percent_[type]; }
  wxCheckBox* getLumpSumCtrl() const { return lumpSum_; }

 private:
  void createControls();
  void onProjectName(wxCommandEvent& event);
  void onWbsChoice(wxCommandEvent& event);
  void onPercentCompleteType(wxCommandEvent& event);
  void onOk(wxCommandEvent& event);

  const schedule::ProjectManager* project_ = nullptr;
  wxTextCtrl* projectName_ = nullptr;
  wxTextCtrl* shortName_ = nullptr;
  wxRadioButton* wbs_[3] = {};
  wxCheckBox* durationLink_ = nullptr;
  wxRadioButton* percent_[2] = {};
  wxCheckBox* lumpSum_ = nullptr;

  wxDECLARE_DYNAMIC_CLASS(ExportXerDialog);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
