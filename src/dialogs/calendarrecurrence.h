#pragma once
// The non-work recurrence dialog: one recurring non-work rule of a calendar,
// how often it repeats, on which day of the month, and how it ends. It works
// on a copy of the rule it is given and on OK builds a new rule, which the
// caller puts into the calendar in place of the old one:
//
//   CalendarRecurrence dialog(rule, this, 10000, "Non-Work Recurrence", wxDefaultPosition, {267, 185});
//   if (dialog.ShowModal() == wxID_OK) calendar.addNonWork(dialog.getRule());
//
// A rule of another kind than daily, weekly, monthly or yearly is logged at
// ERROR and the dialog answers Cancel without showing. GUI thread only.

#include "nonwork.h"
#include "recurrenceform.h"

#include <wx/dialog.h>

#include <memory>

class wxCheckBox;
class wxChoice;
class wxDatePickerCtrl;
class wxPanel;
class wxRadioButton;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticBox;
class wxStaticText;

namespace orvanto {

class CalendarRecurrence : public wxDialog {
 public:
  static constexpr wxWindowID kFrequencyId = 10001;
  static constexpr wxWindowID kMonthlyPanelId = 10003;
  static constexpr wxWindowID kDayOfMonthId = 10004;
  static constexpr wxWindowID kSnapId = 10005;
  static constexpr wxWindowID kDayOfWeekId = 10006;
  static constexpr wxWindowID kNthId = 10007;
  static constexpr wxWindowID kWeekdayId = 10008;
  static constexpr wxWindowID kIntervalId = 10009;
  static constexpr wxWindowID kNeverId = 10012;
  static constexpr wxWindowID kByDateId = 10013;
  static constexpr wxWindowID kEndDateId = 10014;
  static constexpr wxWindowID kAfterId = 10030;
  static constexpr wxWindowID kOccurrencesId = 10031;

  // No window and no rule.
  CalendarRecurrence();
  // Over a copy of `rule`; without one, over a new monthly rule from today.
  CalendarRecurrence(const std::shared_ptr<schedule::NonWork>& rule, wxWindow* parent, wxWindowID id,
                     const wxString& caption, const wxPoint& position = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);

  // Cancel at once, unshown, for a rule the dialog cannot edit.
  int ShowModal() override;
  // Whether the dialog could take the rule it was given.
  bool isRuleSupported() const { return supported_; }

  // The copy until OK, then the new rule.
  std::shared_ptr<schedule::NonWork> getRule() const { return rule_; }
  // The form as the controls hold it.
  editing::RecurrenceForm readForm() const;
  // What OK does before the dialog ends: false, with the planner told, when
  // the form is refused; the rule then stays as it was.
  bool tryAccept();

  wxChoice* getFrequency() const { return frequency_; }
  wxSpinCtrl* getInterval() const { return interval_; }
  wxStaticText* getUnitLabel() const { return unit_; }
  wxStaticBox* getOptionsBox() const { return optionsBox_; }
  wxPanel* getMonthlyPanel() const { return monthlyPanel_; }
  wxCheckBox* getSnap() const { return snap_; }
  wxChoice* getNth() const { return nth_; }
  wxChoice* getWeekday() const { return weekday_; }
  wxRadioButton* getDayOfMonth() const { return dayOfMonth_; }
  wxRadioButton* getDayOfWeek() const { return dayOfWeek_; }
  wxRadioButton* getNever() const { return never_; }
  wxRadioButton* getAfter() const { return after_; }
  wxRadioButton* getByDate() const { return byDate_; }
  wxSpinCtrl* getOccurrences() const { return occurrences_; }
  wxDatePickerCtrl* getEndDate() const { return endDate_; }

 private:
  void createControls();
  void fill(const editing::RecurrenceForm& form);
  void updateFrequencyOptions();
  void updateIntervalUnit();
  void updateDayModeControls();
  void updateEndControls();

  void onFrequency(wxCommandEvent& event);
  void onInterval(wxSpinEvent& event);
  void onDayMode(wxCommandEvent& event);
  void onEnd(wxCommandEvent& event);
  void onOk(wxCommandEvent& event);

  std::shared_ptr<schedule::NonWork> rule_;
  bool supported_ = false;
  wxChoice* frequency_ = nullptr;
  wxSpinCtrl* interval_ = nullptr;
  wxStaticText* unit_ = nullptr;
  wxStaticBox* optionsBox_ = nullptr;
  wxPanel* monthlyPanel_ = nullptr;
  wxRadioButton* dayOfMonth_ = nullptr;
  wxCheckBox* snap_ = nullptr;
  wxRadioButton* dayOfWeek_ = nullptr;
  wxChoice* nth_ = nullptr;
  wxChoice* weekday_ = nullptr;
  wxRadioButton* never_ = nullptr;
  wxRadioButton* after_ = nullptr;
  wxSpinCtrl* occurrences_ = nullptr;
  wxRadioButton* byDate_ = nullptr;
  wxDatePickerCtrl* endDate_ = nullptr;

  wxDECLARE_DYNAMIC_CLASS(CalendarRecurrence);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
