#pragma once
// One tier's tab on the Format window's "Timescale" page: whether the tier is
// shown, the unit it counts in, its font and its text and background colours.
// Each control writes straight into the page's working copy of this tier, and
// of no other, and has the page show the change at once.
//
//   auto* tier = new TimescaleTier(page, 1, notebook);   // tier 2
//   notebook->AddPage(tier, "Tier 2");
//   tier->showSpec(page->getWorkingTiers().tiers[1]);
//
// GUI thread only.

#include "layout/timescaletiers.h"

#include <wx/panel.h>

class wxCheckBox;
class wxChoice;
class wxCommandEvent;
class wxFontPickerEvent;

namespace orvanto {

class ColorButton;
class FormatTimescalesDlg;
class LayoutFontPicker;

class TimescaleTier : public wxPanel {
 public:
  static constexpr wxWindowID kShownId = 10002;
  static constexpr wxWindowID kForegroundId = 10003;
  static constexpr wxWindowID kFontId = 10004;
  static constexpr wxWindowID kBackgroundId = 10005;
  static constexpr wxWindowID kDisplayId = 10010;
  // The largest size the font dialog's choice is held to.
  static constexpr int kLargestPoints = 100;

  // Tier `index` (0 to 2) of `page`; the Display choice starts empty for the
  // page to fill.
  TimescaleTier(FormatTimescalesDlg* page, int index, wxWindow* parent);

  int index() const { return index_; }
  wxChoice* getDisplay() const { return display_; }

  // The controls show the tier's values. A unit the Display choice does not
  // offer leaves it without a selection.
  void showSpec(const schedule::TimescaleTierSpec& spec);

 private:
  void CreateControls();
  schedule::TimescaleTierSpec& spec();
  void onShown(wxCommandEvent& event);
  void onDisplay(wxCommandEvent& event);
  void onFont(wxFontPickerEvent& event);
  void onForeground(wxCommandEvent& event);
  void onBackground(wxCommandEvent& event);

  FormatTimescalesDlg* page_;
  int index_;
  wxCheckBox* shown_ = nullptr;
  wxChoice* display_ = nullptr;
  LayoutFontPicker* font_ = nullptr;
  ColorButton* foreground_ = nullptr;
  ColorButton* background_ = nullptr;

  wxDECLARE_EVENT_TABLE();
};

// The unit whose plural name ("Seconds" ... "Years") is `text`, ignoring
// case; false when no unit has it.
bool timescaleUnitOfText(const wxString& text, schedule::BaseUnit& unit);
// The plural name of `unit`: "Days", "Weeks"...
wxString timescaleUnitText(schedule::BaseUnit unit);

}  // namespace orvanto
