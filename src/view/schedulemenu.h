#pragma once
// The project window's Schedule menu: the schedule update, sorting, the
// calculation and scheduling options, scheduling on demand and automatically,
// and the storepoint dialogs. The update items follow the project's update
// state, as it is now and after every update of the view; an item whose
// dialog the dialog seam lacks is disabled. "Schedule Now (Experimental)"
// only with the developer tools.

#include <string>

class wxCommandEvent;

namespace orvanto {

class MenuContext;

class ScheduleMenu {
 public:
  explicit ScheduleMenu(MenuContext& context) : context_(context) {}
  ScheduleMenu(const ScheduleMenu&) = delete;
  ScheduleMenu& operator=(const ScheduleMenu&) = delete;

  // Builds the menu into the context's menus; false without a frame.
  bool createScheduleMenu();
  // The update items from the project's update state, the dialog items from
  // the dialog seam.
  void syncScheduleMenu();
  // The Schedule menu during an update: End Update and Cancel Update only.
  void enableBeginUpdateMenus();
  // The Schedule menu outside an update: Begin Update and Update on Schedule,
  // each while the dialog seam has its dialog.
  void enableEndUpdateMenus();
  // Automatic scheduling: an edit reschedules. Setting it checks Auto
  // Scheduling.
  bool autoScheduling() const;
  void setAutoScheduling(bool on);
  // The check mark of Auto Scheduling, as the update pipeline sets it.
  void setAutoSchedulingCheck(bool checked);

  void onScheduleSort(wxCommandEvent& event);
  void onScheduleCalculations(wxCommandEvent& event);
  void onScheduleBeginUpdate(wxCommandEvent& event);
  void onScheduleEndUpdate(wxCommandEvent& event);
  // Undoes the commands of the update down to its Begin Update; an update
  // begun before the Undo history is discarded by the project, and the
  // history, which acts on what is gone, is cleared.
  void onScheduleCancelUpdate(wxCommandEvent& event);
  void onScheduleUpdateOnSchedule(wxCommandEvent& event);
  void onScheduleNow(wxCommandEvent& event);
  // Schedules with the graph scheduler once; the setting is as it was
  // afterwards, whichever way the handler ends.
  void onScheduleNowExperimental(wxCommandEvent& event);
  void onScheduleAutoScheduling(wxCommandEvent& event);
  void onScheduleSchedulingOptions(wxCommandEvent& event);
  void onScheduleCreateStorepoint(wxCommandEvent& event);
  void onScheduleManageStorepoints(wxCommandEvent& event);
  void onScheduleCompareStorepoints(wxCommandEvent& event);

 private:
  void applyUpdateMenus(bool updateInProgress);
  bool isUpdateInProgress() const;
  // Schedule Now and its experimental twin: the hint, named `reason`, and the
  // document modified.
  void scheduleNow(const std::string& reason);

  MenuContext& context_;
};

}  // namespace orvanto
