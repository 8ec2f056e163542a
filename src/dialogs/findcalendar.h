#pragma once
// A small modal dialog that asks for one date: a prompt beside a date picker,
// OK and Cancel. The caller's value is both the date it opens on and, after
// OK, the day chosen, at 00:00 local time. The menus reach it through the
// seam (dialogseam.h):
//
//   FindCalendarAnswer answer{"Lag successor until", successor.getCurrentStart()};
//   if (dialogSeam().showFindCalendar({frame, "Lag To...", {267, 185}, wxGetMousePosition()}, answer) == wxID_OK)
//     lagUntil(answer.date);
//
// An unset value opens on today at 00:00 and keeps that even when the dialog
// is cancelled; OK with the picker emptied answers an unset value. Fitted to its controls and centred on its parent,
// whatever position and size are given. GUI thread only.

#include "dialogs/dialoghold.h"
#include "timebase.h"

#include <wx/dialog.h>

class wxDatePickerCtrl;

namespace orvanto {

struct DialogPlacement;
struct FindCalendarAnswer;

class FindCalendar : public wxDialog {
 public:
  FindCalendar(schedule::Instant* date, const wxString& prompt, wxWindow* parent, const wxString& caption,
               const wxPoint& position, const wxSize& size);

  wxDatePickerCtrl* getDateCtrl() const { return picker_; }
  // What OK does before the dialog ends: the picker's day, at 00:00, becomes
  // the caller's value.
  void acceptDate();

 private:
  void onOk(wxCommandEvent& event);

  schedule::Instant* date_;
  wxDatePickerCtrl* picker_ = nullptr;
};

// The seam's Find Calendar: the dialog made from `placement` and `answer`,
// held by `hold`; it writes the day into answer.date as its own OK does.
int showFindCalendarDialog(const DialogPlacement& placement, FindCalendarAnswer& answer,
                           const DialogHold<FindCalendar>& hold);

}  // namespace orvanto
