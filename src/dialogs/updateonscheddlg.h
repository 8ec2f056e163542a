#pragma once
// Update on Schedule: the date up to which the schedule is progressed as
// planned: today, a count of days, weeks, months or years after the current
// data date, or a picked day. The dialog changes nothing; Schedule > Update on
// Schedule reaches it through the seam (dialogseam.h) and submits the update
// with its date after OK:
//
//   UpdateOnScheduleAnswer answer{storepoint.dataDate};
//   if (dialogSeam().showUpdateOnSchedule({frame, "Update on Schedule", wxSize(267, 185)}, view, answer) == wxID_OK)
//     submit(UpdateOnSchedCommand(project, answer.dataDate, ...));
//
// Each option shows the date it gives beside it, enabled while it is chosen.
// Changing the count or the unit chooses the option after the data date,
// picking a day the picked-day option. The count after the data date keeps
// the data date's time of day; when the sum is no date (past the year 9999,
// or no data date) it shows "Out of range" and, while chosen, OK is disabled.
// GUI thread only.

#include "timebase.h"

#include <wx/dialog.h>

#include <optional>

class wxButton;
class wxChoice;
class wxDateEvent;
class wxDatePickerCtrl;
class wxRadioButton;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticText;

namespace schedule {
class ProjectManager;
}

namespace orvanto {

class UpdateOnSchedDlg : public wxDialog {
 public:
  // No window; Create makes it.
  UpdateOnSchedDlg() = default;
  // Over `project`'s active storepoint, centred on `parent`, as large as its
  // controls need.
  UpdateOnSchedDlg(wxWindow* parent, const schedule::ProjectManager& project, const wxString& title,
                   const wxSize& size);
  bool Create(wxWindow* parent, const schedule::ProjectManager& project, const wxString& title, const wxSize& size);

  // The date the chosen option gives now; none for a sum that is no date.
  std::optional<schedule::Instant> chosenDate() const;
  // The update date: not-a-date-time until OK was accepted.
  schedule::Instant getNewDataDate() const { return updateDate_; }

  // Keeps the chosen date as the update date; false, keeping the dialog
  // open, while it is no date.
  bool tryAccept();

  // The controls, for whoever fills the dialog in place of a planner.
  wxStaticText* getCurrentDataDateLabel() const { return currentDataDate_; }
  wxRadioButton* getTodayRadio() const { return today_; }
  wxStaticText* getTodayLabel() const { return todayLabel_; }
  wxRadioButton* getAfterRadio() const { return after_; }
  wxSpinCtrl* getCountCtrl() const { return count_; }
  wxChoice* getUnitCtrl() const { return unit_; }
  wxStaticText* getAfterLabel() const { return afterLabel_; }
  wxRadioButton* getFixedRadio() const { return fixed_; }
  wxDatePickerCtrl* getFixedDateCtrl() const { return fixedDate_; }
  wxStaticText* getFixedLabel() const { return fixedLabel_; }
  wxButton* getOkButton() const { return ok_; }

 private:
  void createControls();
  std::optional<schedule::Instant> afterDataDate() const;
  schedule::Instant pickedDay() const;
  void refresh();
  void onOptionChosen(wxCommandEvent& event);
  void onCountChanged(wxSpinEvent& event);
  void onUnitChosen(wxCommandEvent& event);
  void onDatePicked(wxDateEvent& event);
  void onOk(wxCommandEvent& event);

  const schedule::ProjectManager* project_ = nullptr;
  schedule::Instant dataDate_;
  wxStaticText* currentDataDate_ = nullptr;
  wxRadioButton* today_ = nullptr;
  wxStaticText* todayLabel_ = nullptr;
  wxRadioButton* after_ = nullptr;
  wxSpinCtrl* count_ = nullptr;
  wxChoice* unit_ = nullptr;
  wxStaticText* afterLabel_ = nullptr;
  wxRadioButton* fixed_ = nullptr;
  wxDatePickerCtrl* fixedDate_ = nullptr;
  wxStaticText* fixedLabel_ = nullptr;
  wxButton* ok_ = nullptr;
  schedule::Instant updateDate_;

  wxDECLARE_DYNAMIC_CLASS(UpdateOnSchedDlg);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
