#pragma once
// The "&OK" and "&Cancel" buttons of a dialog in the platform's standard row,
// OK the default, at the foot of the dialog's column of controls:
//
//   ok_ = addOkCancelRow(*this, *column, border);
//   SetSizer(column);

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/translation.h>

namespace orvanto {

// The OK button; the toolkit's ids (wxID_OK, wxID_CANCEL) end the dialog's
// modal loop by its default handling.
inline wxButton* addOkCancelRow(wxWindow& dialog, wxSizer& column, int border) {
  auto* buttons = new wxStdDialogButtonSizer();
  auto* ok = new wxButton(&dialog, wxID_OK, _("&OK"));
  ok->SetDefault();
  buttons->AddButton(ok);
  buttons->AddButton(new wxButton(&dialog, wxID_CANCEL, _("&Cancel")));
  buttons->Realize();
  column.Add(buttons, 0, wxEXPAND | wxALL, border);
  return ok;
}

}  // namespace orvanto
