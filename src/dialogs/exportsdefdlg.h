#pragma once
// The settings of an SDEF export, kept in the project: the project record's
// four texts, which activity code fills which SDEF code field, and the five
// compatibility switches. OK writes them into the project once the four texts
// are filled, and tells whether that changed the project; Cancel leaves the
// project as it was.
//
//   ExportSdefDialog dialog(project, mainFrame, wxID_ANY, _("Export SDEF"), wxDefaultPosition, wxSize(267, 185));
//   if (dialog.ShowModal() == wxID_OK) exportScheduleToSdef(project, out, prj_convert::sdefOptionsOf(project));
//
// Beside each text a marker says "required" while it is empty and how many
// characters are left once more than half are used. GUI thread only.

#include "uuid.h"

#include <wx/dialog.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxListCtrl;
class wxListEvent;
class wxStaticText;
class wxTextCtrl;

namespace schedule {
class ActivityCode;
class ProjectManager;
}  // namespace schedule

namespace orvanto {

// What the marker beside a text of `length` characters out of `maximum`
// shows: "required" when empty, nothing (hidden) up to half the maximum,
// then "<n> left".
std::optional<wxString> sdefMarkerText(std::size_t length, std::size_t maximum);

// The warnings of a mapping row: whether some value names of the code are
// longer than the field takes, and, for workers per day, whether some are no
// numbers; empty when neither.
std::string sdefMappingWarnings(std::int32_t field, const schedule::ActivityCode& code);

class ExportSdefDialog : public wxDialog {
 public:
  // The texts in their order in the dialog.
  enum Text { ProjectName, ProjectIdentifier, ContractNumber, ContractorName, TextCount };
  // The compatibility switches in their order.
  enum Switch {
    YearlessHolidays,
    AlphanumericCalendarCodes,
    AlphanumericActivityIds,
    NegativeLag,
    ExtendedConstraintTypes,
    SwitchCount
  };

  // No window; Create makes it.
  ExportSdefDialog() = default;
  // The dialog over `parent` for `project`, which must outlive it. The id,
  // position and style are not used: the dialog is always the same.
  ExportSdefDialog(schedule::ProjectManager& project, wxWindow* parent, wxWindowID id, const wxString& caption,
                   const wxPoint& position, const wxSize& size, long style = 0);
  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position, const wxSize& size,
              long style = 0);

  // The list from the dialog's mapping, then the choices of what is left.
  void refreshMappingList();
  void updateAddButton();
  void updateRemoveButton();

  // The controls, for whoever fills the dialog in place of a planner.
  wxTextCtrl* getTextCtrl(Text text) const { return texts_[text]; }
  wxStaticText* getMarker(Text text) const { return markers_[text]; }
  wxListCtrl* getMappingList() const { return mappingList_; }
  wxChoice* getFieldChoice() const { return fieldChoice_; }
  wxChoice* getCodeChoice() const { return codeChoice_; }
  wxButton* getAddButton() const { return add_; }
  wxButton* getRemoveButton() const { return remove_; }
  wxCheckBox* getSwitch(Switch which) const { return switches_[which]; }

  // Whether OK changed the project's settings: the project file then has
  // something new to keep.
  bool changedProject() const { return changedProject_; }

 private:
  void createControls();
  void loadSettings();
  void updateMarker(Text text);
  void onTextChanged(wxCommandEvent& event);
  void onMappingSelected(wxListEvent& event);
  void onMappingDeselected(wxListEvent& event);
  void onFieldChoice(wxCommandEvent& event);
  void onCodeChoice(wxCommandEvent& event);
  void onAddMapping(wxCommandEvent& event);
  void onRemoveMapping(wxCommandEvent& event);
  void onOk(wxCommandEvent& event);

  schedule::ProjectManager* project_ = nullptr;
  wxTextCtrl* texts_[TextCount] = {};
  wxStaticText* markers_[TextCount] = {};
  wxListCtrl* mappingList_ = nullptr;
  wxChoice* fieldChoice_ = nullptr;
  wxChoice* codeChoice_ = nullptr;
  wxButton* add_ = nullptr;
  wxButton* remove_ = nullptr;
  wxCheckBox* switches_[SwitchCount] = {};
  // SDEF code field number to activity code: edited here, written on OK.
  std::map<std::int32_t, schedule::Uuid> mapping_;
  bool changedProject_ = false;

  wxDECLARE_DYNAMIC_CLASS(ExportSdefDialog);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
