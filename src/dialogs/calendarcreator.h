#pragma once
// The calendar editor: the calendars of one storepoint's schedule, added,
// copied, renamed and removed, the default chosen, and each calendar's
// non-work weekdays, single non-work days and recurrences edited on a month
// calendar. Every edit is made on working copies (editing/calendaredits.h);
// OK checks that the names are unique and writes everything into the
// schedule at once, which cannot be undone. Info > Calendars opens it:
//
//   CalendarCreatorAnswer answer;
//   if (dialogSeam().showCalendarCreator({frame, "Calendar Creator", {267, 185}}, storepoint, answer) == wxID_OK)
//     ...                                     // answer.removedCalendars: some calendar is gone
//
// GUI thread only.

#include "calendaredits.h"
#include "dialogs/dialoghold.h"

#include <wx/dialog.h>
#include <wx/font.h>
#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <array>
#include <memory>

class wxBitmapButton;
class wxButton;
class wxCalendarEvent;
class wxCheckBox;
class wxGenericCalendarCtrl;
class wxListEvent;
class wxListView;
class wxPanel;
class wxTextCtrl;

namespace schedule {
class Storepoint;
}

namespace orvanto {

struct CalendarCreatorAnswer;
struct DialogPlacement;

class CalendarCreator : public wxDialog {
 public:
  static constexpr wxWindowID kDialogId = 10009;
  static constexpr wxWindowID kSetDefaultId = 10000;
  static constexpr wxWindowID kListId = 10010;
  static constexpr wxWindowID kAddId = 10011;
  static constexpr wxWindowID kCopyId = 10015;
  static constexpr wxWindowID kRemoveId = 10016;
  static constexpr wxWindowID kSettingsPanelId = 10018;
  static constexpr wxWindowID kNameId = 10019;
  static constexpr wxWindowID kMonthId = 10020;
  static constexpr wxWindowID kToggleDayId = 10021;
  static constexpr wxWindowID kRepeatId = 10022;
  static constexpr wxWindowID kSundayId = 10023;
  // The text colour of non-work days.
  static const wxColour kNonWorkColour;

  // No window.
  CalendarCreator();
  // Over the calendars of `storepoint`'s schedule; fitted to its controls and
  // centred on `parent`.
  CalendarCreator(schedule::Storepoint& storepoint, wxWindow* parent, const wxString& caption,
                  const wxSize& size = wxDefaultSize, wxWindowID id = kDialogId,
                  const wxPoint& position = wxDefaultPosition, long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  ~CalendarCreator() override;

  const editing::CalendarEdits& edits() const { return *edits_; }
  // Null when no calendar is selected.
  editing::CalendarEntry* getSelectedEntry() const;
  // The month calendar's selected date.
  boost::gregorian::date getSelectedDay() const;
  // Selects the row (-1: none) as a click would.
  void selectRow(long row);

  wxListView* getList() const { return list_; }
  wxTextCtrl* getNameField() const { return name_; }
  wxGenericCalendarCtrl* getMonth() const { return month_; }
  wxButton* getToggleDay() const { return toggleDay_; }
  wxCheckBox* getWeekdayBox(int weekday) const { return weekdayBoxes_.at(static_cast<std::size_t>(weekday)); }
  const wxFont& getNormalFont() const { return normalFont_; }
  const wxFont& getNonWorkFont() const { return nonWorkFont_; }

  // What the controls run.
  void addCalendar();
  void copyCalendar();
  void removeCalendar();
  void setDefault();
  // False, the planner told, for an empty name; false without a selection.
  bool renameSelected(const wxString& name);
  // False when refused (the planner told) or without a selection.
  bool setWeekdayNonWork(int weekday, bool nonWork);
  // Makes the selected day non-work, or working; true when it became non-work.
  bool toggleDay();
  // Opens the recurrence dialog on the rule of the selected day.
  void repeat();
  // Marks the month shown: the selected calendar's non-work days in bold.
  void refreshMonth();
  void updateControls();
  // What OK does before the dialog ends: false, with the planner told, when
  // names clash; nothing is applied then.
  bool tryAccept();
  // After OK: whether a calendar of the schedule was removed.
  bool removedCalendars() const { return removedCalendars_; }

 private:
  void createControls();
  void fillList();
  long appendListItem(editing::CalendarEntry& entry);
  long rowOf(const editing::CalendarEntry* entry) const;
  void fitColumn();
  void showWorkDays(const editing::CalendarEntry* entry);
  void updateToggleLabel();
  void tell(const editing::CalendarRefusal& refusal);

  void onSelection(wxListEvent& event);
  void onEndLabelEdit(wxListEvent& event);
  void onAdd(wxCommandEvent& event);
  void onCopy(wxCommandEvent& event);
  void onRemove(wxCommandEvent& event);
  void onSetDefault(wxCommandEvent& event);
  void onName(wxCommandEvent& event);
  void onDaySelected(wxCalendarEvent& event);
  void onPageChanged(wxCalendarEvent& event);
  void onToggleDay(wxCommandEvent& event);
  void onRepeat(wxCommandEvent& event);
  void onWeekday(wxCommandEvent& event);
  void onOk(wxCommandEvent& event);

  std::unique_ptr<editing::CalendarEdits> edits_;
  bool removedCalendars_ = false;
  wxListView* list_ = nullptr;
  wxBitmapButton* add_ = nullptr;
  wxBitmapButton* copy_ = nullptr;
  wxBitmapButton* remove_ = nullptr;
  wxButton* setDefault_ = nullptr;
  wxPanel* settings_ = nullptr;
  wxTextCtrl* name_ = nullptr;
  wxGenericCalendarCtrl* month_ = nullptr;
  wxButton* toggleDay_ = nullptr;
  wxButton* repeat_ = nullptr;
  std::array<wxCheckBox*, 7> weekdayBoxes_{};
  wxFont normalFont_;
  wxFont nonWorkFont_;

  wxDECLARE_DYNAMIC_CLASS(CalendarCreator);
  wxDECLARE_EVENT_TABLE();
};

// The seam's calendar editor: the dialog made from `placement` over
// `storepoint`, held by `hold`; after OK, answer.removedCalendars tells
// whether it removed a calendar.
int showCalendarCreatorDialog(const DialogPlacement& placement, schedule::Storepoint& storepoint,
                              CalendarCreatorAnswer& answer, const DialogHold<CalendarCreator>& hold);

}  // namespace orvanto
