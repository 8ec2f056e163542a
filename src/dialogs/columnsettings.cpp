/*
 * Turns one table column entry into a small form and, after OK, back into a label and a width.
 * Create makes the window, has CreateControls build the fields and only then fills them from the
 * entry, so the name and number set while building are placeholders. showColumnSettingsDialog
 * keeps the dialog on its stack while it is held and reads the getters before it goes.
 */
#include "dialogs/columnsettings.h"

#include "dialogs/dialogcreation.h"
#include "dialogs/dialogseam.h"
#include "dialogs/okcancelrow.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <algorithm>

namespace orvanto {

wxIMPLEMENT_DYNAMIC_CLASS(ColumnSettings, wxDialog);

ColumnSettings::ColumnSettings(const schedule::TableColumn& entry, wxWindow* parent, wxWindowID /*id*/,
                               const wxString& caption, const wxPoint& /*position*/, const wxSize& /*size*/,
                               long style) {
  Create(entry, parent, caption, style);
}

bool ColumnSettings::Create(const schedule::TableColumn& entry, wxWindow* parent, const wxString& caption, long style) {
  // On failure the fields are left alone, since they may not exist; the getters check for that
  // themselves.
  if (!createDialog(*this, {parent, kDialogId, caption, wxDefaultSize, style}, [this] { CreateControls(); })) {
    return false;
  }
  // Both the column and its name may be null; either way the name shows as empty text.
  const char* name = entry.column ? entry.column->name() : nullptr;
  name_->SetLabel(wxString::FromUTF8(name != nullptr ? name : ""));
  // ChangeValue raises no text event, which SetValue would.
  label_->ChangeValue(wxString::FromUTF8(entry.label));
  // A stored width of 900 opens as 500 and one of 0 as 2; OK then hands back that number even if
  // the planner never touched the field.
  width_->SetValue(std::clamp<int>(entry.width, kNarrowest, kWidest));
  // The name is longer than the placeholder it replaced.
  GetSizer()->SetSizeHints(this);
  // Centring comes after the size hints, which can still change the dialog's size.
  Centre(wxBOTH);
  return true;
}

void ColumnSettings::CreateControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 0, 0);
  grid->AddGrowableCol(1);
  // Indices count from 0: the second row, the multi-line label, takes the spare height.
  grid->AddGrowableRow(1);
  column->Add(grid, 1, wxEXPAND | wxALL, border);

  const auto label = [&](const wxString& text) {
    grid->Add(new wxStaticText(this, wxID_STATIC, text), 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, border);
  };

  label(_("Column"));
  name_ = new wxStaticText(this, wxID_STATIC, _("Official Column Name"));
  // The toolkit's own face: a named one the machine lacks would fall back
  // to whatever the font system picks.
  wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  name_->SetFont(bold);
  grid->Add(name_, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, border);

  label(_("Label"));
  label_ = new wxTextCtrl(this, kLabelId, wxString(), wxDefaultPosition, ConvertDialogToPixels(wxSize(100, 31)),
                          wxTE_MULTILINE);
  grid->Add(label_, 1, wxEXPAND | wxALL, border);

  label(_("Width"));
  // The toolkit's own width: its spin buttons need more than the narrow
  // field of old.
  width_ = new wxSpinCtrl(this, kWidthId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, kNarrowest,
                          kWidest, 10);
  grid->Add(width_, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, border);

  addOkCancelRow(*this, *column, border);
  SetSizer(column);
}

wxString ColumnSettings::getLabel() const { return label_ != nullptr ? label_->GetValue() : wxString(); }

// Without a window there is no field, and the answer is the low end of the range.
int ColumnSettings::getWidth() const { return width_ != nullptr ? width_->GetValue() : kNarrowest; }

int showColumnSettingsDialog(const DialogPlacement& placement, ColumnSettingsAnswer& answer,
                             const DialogHold<ColumnSettings>& hold) {
  ColumnSettings dialog(answer.column, placement.parent, ColumnSettings::kDialogId, placement.caption);
  const int result = hold(dialog);
  if (result == wxID_OK) {
    // Only OK writes to the answer; the conversion to UTF-8 mirrors the FromUTF8 in Create.
    answer.column.label = dialog.getLabel().utf8_string();
    answer.column.width = dialog.getWidth();
  }
  return result;
}

int DialogSeam::showColumnSettings(const DialogPlacement& placement, ColumnSettingsAnswer& answer) {
  return showColumnSettingsDialog(placement, answer, showModally);
}

}  // namespace orvanto
