/*
 * Builds one tier's panel of controls and keeps it in step with that tier's record in the page's
 * working copy. showSpec carries values from a record to the controls; the event handlers carry
 * them back through spec() and then call tierEdited() on the page. The unit travels as text in
 * both directions, so the Display choice must be filled with names that timescaleUnitText yields,
 * and filled before showSpec is to select one.
 */
#include "dialogs/timescaletier.h"

#include "controls/colorbutton.h"
#include "dialogs/formattimescalesdlg.h"
#include "dialogs/layoutfontpicker.h"
#include "ground/wxconversions.h"
#include "timebase.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/fontpicker.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace orvanto {

namespace {

// The units a Display text can be resolved to. A unit missing here would never be found by
// timescaleUnitOfText, so picking it would leave the tier unchanged.
constexpr schedule::BaseUnit kEveryUnit[] = {
    schedule::BaseUnit::Seconds, schedule::BaseUnit::Minutes, schedule::BaseUnit::Hours, schedule::BaseUnit::Days,
    schedule::BaseUnit::Weeks,   schedule::BaseUnit::Months,  schedule::BaseUnit::Years};

}  // namespace

wxString timescaleUnitText(schedule::BaseUnit unit) {
  return wxString::FromUTF8(schedule::baseUnitToString(unit, false, 2));
}

// Compares the text with each unit's own name in turn, so "weeks" gives Weeks. Without a match
// `unit` keeps the value the caller put in it.
bool timescaleUnitOfText(const wxString& text, schedule::BaseUnit& unit) {
  for (const schedule::BaseUnit candidate : kEveryUnit) {
    if (timescaleUnitText(candidate).IsSameAs(text, false)) {
      unit = candidate;
      return true;
    }
  }
  return false;
}

// clang-format off
wxBEGIN_EVENT_TABLE(TimescaleTier, wxPanel)
  EVT_CHECKBOX(TimescaleTier::kShownId, TimescaleTier::onShown)
  EVT_CHOICE(TimescaleTier::kDisplayId, TimescaleTier::onDisplay)
  EVT_FONTPICKER_CHANGED(TimescaleTier::kFontId, TimescaleTier::onFont)
  EVT_BUTTON(TimescaleTier::kForegroundId, TimescaleTier::onForeground)
  EVT_BUTTON(TimescaleTier::kBackgroundId, TimescaleTier::onBackground)
wxEND_EVENT_TABLE()
    // clang-format on

    TimescaleTier::TimescaleTier(FormatTimescalesDlg* page, int index, wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL), page_(page), index_(index) {
  CreateControls();
}

void TimescaleTier::CreateControls() {
  // Dialog units follow the window's font, so the margins and colour swatches grow with the text.
  const int border = ConvertDialogToPixels(wxSize(3, 0)).x;
  const wxSize swatch = ConvertDialogToPixels(wxSize(27, 14));
  const int label = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL;

  auto* grid = new wxFlexGridSizer(2, border, border);
  grid->AddGrowableCol(1);

  shown_ = new wxCheckBox(this, kShownId, wxEmptyString);
  grid->Add(new wxStaticText(this, wxID_STATIC, _("Shown")), 0, label);
  grid->Add(shown_, 0, wxALIGN_CENTER_VERTICAL);

  display_ = new wxChoice(this, kDisplayId);
  grid->Add(new wxStaticText(this, wxID_STATIC, _("Display")), 0, label);
  grid->Add(display_, 0, wxALIGN_CENTER_VERTICAL);

  font_ = new LayoutFontPicker(this, kFontId, kLargestPoints);
  // Gives the picker a font to start from; showSpec replaces it with the tier's own.
  font_->setLayoutFont(fromWxFont(*wxNORMAL_FONT));
  grid->Add(new wxStaticText(this, wxID_STATIC, _("Font")), 0, label);
  grid->Add(font_, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);

  foreground_ = new ColorButton(this, kForegroundId, *wxWHITE, wxDefaultPosition, swatch);
  grid->Add(new wxStaticText(this, wxID_STATIC, _("Foreground")), 0, label);
  grid->Add(foreground_, 0, wxALIGN_CENTER_VERTICAL);

  background_ = new ColorButton(this, kBackgroundId, *wxWHITE, wxDefaultPosition, swatch);
  grid->Add(new wxStaticText(this, wxID_STATIC, _("Background")), 0, label);
  grid->Add(background_, 0, wxALIGN_CENTER_VERTICAL);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 1, wxEXPAND | wxALL, border);
  SetSizer(top);
}

void TimescaleTier::showSpec(const schedule::TimescaleTierSpec& spec) {
  shown_->SetValue(spec.shown);
  // FindString ignores case, as timescaleUnitOfText does. For a unit not in the list it gives
  // wxNOT_FOUND, which SetSelection takes as clearing the selection.
  display_->SetSelection(display_->FindString(timescaleUnitText(spec.unit), false));
  foreground_->setColour(toWxColour(spec.fontColor));
  background_->setColour(toWxColour(spec.backgroundColor));
  font_->setLayoutFont(spec.font);
  Refresh();
}

// The reference leads into the page's working copy, so assigning through it is the edit itself. It
// is fetched anew on each use rather than kept.
schedule::TimescaleTierSpec& TimescaleTier::spec() { return page_->workingTier(index_); }

void TimescaleTier::onShown(wxCommandEvent& event) {
  spec().shown = shown_->GetValue();
  page_->tierEdited();
  event.Skip();
}

void TimescaleTier::onDisplay(wxCommandEvent& event) {
  schedule::BaseUnit unit = spec().unit;
  // The record is written and the page told only when the text names a unit; otherwise the tier
  // stays as it was.
  if (timescaleUnitOfText(display_->GetStringSelection(), unit)) {
    spec().unit = unit;
    page_->tierEdited();
  }
  event.Skip();
}

void TimescaleTier::onFont(wxFontPickerEvent& event) {
  spec().font = font_->getLayoutFont();
  page_->tierEdited();
  Refresh();
  event.Skip();
}

void TimescaleTier::onForeground(wxCommandEvent& event) {
  // Skipped first, so the event travels on even when chooseColour() gives false and the handler
  // returns early without an edit.
  event.Skip();
  if (!foreground_->chooseColour()) return;
  spec().fontColor = fromWxColour(foreground_->getColour());
  page_->tierEdited();
}

void TimescaleTier::onBackground(wxCommandEvent& event) {
  event.Skip();
  if (!background_->chooseColour()) return;
  spec().backgroundColor = fromWxColour(background_->getColour());
  page_->tierEdited();
}

}  // namespace orvanto
