#pragma once
// Answers the non-work recurrence dialog of a wxTEST_DIALOG block: `act`
// works the dialog as a planner would and answers how it ends. A planner
// pressing OK goes through the dialog's own check:
//
//   wxTEST_DIALOG(editor.repeat(), RecurrenceAnswer([](CalendarRecurrence& d) {
//     d.getFrequency()->SetSelection(1);
//     return RecurrenceAnswer::pressOk(d);
//   }));

#include "dialogs/calendarrecurrence.h"

#include <wx/testing.h>

#include <functional>
#include <utility>

class RecurrenceAnswer : public wxExpectModalBase<orvanto::CalendarRecurrence, RecurrenceAnswer> {
 public:
  explicit RecurrenceAnswer(std::function<int(orvanto::CalendarRecurrence&)> act) : act_(std::move(act)) {}

  // OK as its button does it: the dialog stays open (wxID_NONE) when refused.
  static int pressOk(orvanto::CalendarRecurrence& dialog) { return dialog.tryAccept() ? wxID_OK : wxID_NONE; }

 protected:
  int OnInvoked(orvanto::CalendarRecurrence* dialog) const override { return act_(*dialog); }

 private:
  std::function<int(orvanto::CalendarRecurrence&)> act_;
};
