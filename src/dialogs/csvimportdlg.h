#pragma once
// The modal dialog in front of the CSV import: it reads the file's first line
// to offer its fields, lets the planner assign a CSV field to each activity
// field, and collects the first line to import, the delimiter, the header
// flag and the unit conversion. The main frame reaches it through the seam
// (dialogseam.h):
//
//   CsvImportAnswer answer{path, helpController};
//   if (dialogSeam().showCsvImport({mainFrame, _("Import CSV"), wxSize(267, 185)}, answer) != wxID_OK) return;
//   import(path, answer.options);
//
// A header text equal to a field's display name ("Activity ID", "Start
// Date", ...) assigns that column by itself whenever the first line is read:
// when the dialog is built and after each delimiter change. A file that
// cannot be opened leaves the list without rows. GUI thread only.

#include "csv_import/csvimportoptions.h"
#include "dialogs/dialoghold.h"

#include <wx/dialog.h>

#include <array>
#include <cstdint>
#include <map>

class wxCheckBox;
class wxCommandEvent;
class wxHelpControllerBase;
class wxRadioButton;
class wxSpinCtrl;
class wxSpinEvent;

namespace orvanto {

class FieldListCtrl;
struct CsvImportAnswer;
struct DialogPlacement;

class CsvImportDlg : public wxDialog {
 public:
  static constexpr wxWindowID kDialogId = 10000;
  static constexpr wxWindowID kTabId = 10001;
  static constexpr wxWindowID kScheduleId = 10002;
  static constexpr wxWindowID kCommaId = 10003;
  static constexpr wxWindowID kHeaderId = 10004;
  static constexpr wxWindowID kSpaceId = 10005;
  static constexpr wxWindowID kHoursPerDayId = 10006;
  static constexpr wxWindowID kStartLineId = 10007;
  static constexpr wxWindowID kFieldListId = 10008;
  static constexpr wxWindowID kDaysPerWeekId = 10009;
  static constexpr wxWindowID kDaysPerYearId = 10010;
  // The choice of mapping row n has the id kFirstChoiceId + n.
  static constexpr wxWindowID kFirstChoiceId = 20001;
  static constexpr int kHelpSection = 1033;
  // The field list's columns.
  static constexpr const char* kAssignedTypeColumn = "Assigned Type";
  static constexpr const char* kCsvFieldColumn = "CSV Field";

  // The fields offered, one mapping row each, in row order.
  static constexpr std::array<prj_convert::CsvImportField, 14> kOfferedFields = {
      prj_convert::CsvImportField::ActivityId,       prj_convert::CsvImportField::Description,
      prj_convert::CsvImportField::OriginalDuration, prj_convert::CsvImportField::RemainingDuration,
      prj_convert::CsvImportField::StartType,        prj_convert::CsvImportField::StartDate,
      prj_convert::CsvImportField::FinishType,       prj_convert::CsvImportField::FinishDate,
      prj_convert::CsvImportField::ConstraintType,   prj_convert::CsvImportField::ConstraintDate,
      prj_convert::CsvImportField::Milestone,        prj_convert::CsvImportField::BudgetedCost,
      prj_convert::CsvImportField::Predecessors,     prj_convert::CsvImportField::Successors,
  };

  CsvImportDlg() = default;
  // `path` is the chosen file; the dialog is made at once over `parent`.
  CsvImportDlg(const wxString& path, wxWindow* parent, const wxString& caption, const wxSize& size);
  bool Create(wxWindow* parent, const wxString& caption, const wxSize& size);

  // Where "&Help" shows the manual; without one the button does nothing. Not owned.
  void setHelpController(wxHelpControllerBase* help) { help_ = help; }

  // The 1-based column assigned to each field, 0 for none, indexed by CsvImportField.
  std::array<std::int32_t, prj_convert::kCsvImportFieldCount> getFieldColumnMap() const;
  // "Begin at line" less one; 0 for a value of 0 or less.
  std::int32_t getStartLine() const;
  // ',', '\t' or ' ' as the radio buttons say; ',' when none is selected.
  char getDelimiter() const;
  bool hasHeaderRow() const;
  bool isScheduleAfterImport() const;
  std::int32_t getHoursPerDay() const;
  std::int32_t getDaysPerWeek() const;
  std::int32_t getDaysPerYear() const;
  // Everything the import is told, from the getters above.
  prj_convert::CsvImportOptions getOptions() const;

  // The field list, for the checks.
  FieldListCtrl* getFieldList() const { return fieldList_; }
  // The number of fields read from the first line; 0 before a read.
  std::int32_t getCsvFieldCount() const { return csvFieldCount_; }

 private:
  void CreateControls();
  void initFieldNames();
  void fillFieldMapping();

  void onFieldChoice(wxCommandEvent& event);
  void onDelimiterChanged(wxCommandEvent& event);
  void onStartLineChanged(wxSpinEvent& event);
  void onHeaderToggled(wxCommandEvent& event);
  void onDaysPerWeekChanged(wxSpinEvent& event);
  void onDaysPerYearChanged(wxSpinEvent& event);
  void onImport(wxCommandEvent& event);
  void onHelp(wxCommandEvent& event);

  wxString path_;
  wxHelpControllerBase* help_ = nullptr;
  FieldListCtrl* fieldList_ = nullptr;
  wxCheckBox* header_ = nullptr;
  wxSpinCtrl* startLine_ = nullptr;
  wxRadioButton* comma_ = nullptr;
  wxRadioButton* tab_ = nullptr;
  wxRadioButton* space_ = nullptr;
  wxCheckBox* schedule_ = nullptr;
  wxSpinCtrl* hoursPerDay_ = nullptr;
  wxSpinCtrl* daysPerWeek_ = nullptr;
  wxSpinCtrl* daysPerYear_ = nullptr;

  std::int32_t csvFieldCount_ = 0;
  prj_convert::CsvFields headerFields_;
  std::map<prj_convert::CsvImportField, std::int32_t> fieldColumns_;
  std::map<prj_convert::CsvImportField, wxString> fieldNames_;
  std::map<int, prj_convert::CsvImportField> rowFields_;
  std::int32_t rememberedFirstLine_ = 1;
  bool yearEdited_ = false;

  wxDECLARE_DYNAMIC_CLASS(CsvImportDlg);
  wxDECLARE_EVENT_TABLE();
};

// The seam's CSV import: the dialog made from `placement` and `answer`, held
// by `hold`, and after OK its options in `answer`.
int showCsvImportDialog(const DialogPlacement& placement, CsvImportAnswer& answer,
                        const DialogHold<CsvImportDlg>& hold);

}  // namespace orvanto
