/*
 * Lets the user edit a date that belongs to the caller. The seam passes its answer to
 * showFindCalendarDialog, which builds the dialog around a pointer to answer.date and lets the
 * hold run it; OK writes through that pointer before the dialog ends. The pointed-to date must
 * therefore outlive the dialog.
 */
#include "dialogs/findcalendar.h"

#include "dialogs/dialogseam.h"
#include "ground/wxconversions.h"

#include <wx/datectrl.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace orvanto {

namespace {

constexpr wxWindowID kDatePicker = 10001;

}  // namespace

FindCalendar::FindCalendar(schedule::Instant* date, const wxString& prompt, wxWindow* parent, const wxString& caption,
                           const wxPoint& position, const wxSize& size)
    : date_(date) {
  if (date_->is_not_a_date_time()) *date_ = fromWxDateTime(wxDateTime::Today());
  Create(parent, wxID_ANY, caption, position, size, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, prompt), 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  // wxDP_ALLOWNONE lets the picker be emptied, which is why acceptDate has to test for an invalid
  // value.
  picker_ = new wxDatePickerCtrl(this, kDatePicker, toWxDateTime(*date_), wxDefaultPosition, wxDefaultSize,
                                 wxDP_DROPDOWN | wxDP_SHOWCENTURY | wxDP_ALLOWNONE);
  row->Add(picker_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  column->Add(row, 0, wxEXPAND);
  column->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, 5);
  column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  SetSizerAndFit(column);
  // Centred after fitting, because the final size is known only then.
  CentreOnParent();
  Bind(wxEVT_BUTTON, &FindCalendar::onOk, this, wxID_OK);
}

void FindCalendar::onOk(wxCommandEvent& event) {
  acceptDate();
  // Skipping passes the click on to wxDialog, which closes the dialog with wxID_OK. The date is
  // already written by that time.
  event.Skip();
}

void FindCalendar::acceptDate() {
  // A picker left without a date answers no date at all.
  const wxDateTime chosen = picker_->GetValue();
  *date_ = chosen.IsValid() ? fromWxDateTime(chosen.GetDateOnly()) : schedule::Instant();
}

int showFindCalendarDialog(const DialogPlacement& placement, FindCalendarAnswer& answer,
                           const DialogHold<FindCalendar>& hold) {
  FindCalendar dialog(&answer.date, answer.prompt, placement.parent, placement.caption, placement.position,
                      placement.size);
  // The dialog lives on the stack, so it is gone once the hold's result has been returned.
  return hold(dialog);
}

int DialogSeam::showFindCalendar(const DialogPlacement& placement, FindCalendarAnswer& answer) {
  return showFindCalendarDialog(placement, answer, showModally);
}

}  // namespace orvanto
