#pragma once
// A layout's font as the Format pages offer it: its description written in
// that font, and a "Font..." button that changes it through the font dialog.
// The description is made from the stored font, never from the font the
// toolkit resolved it to, so a face the machine lacks is still named as the
// layout holds it. A confirmed choice sends wxEVT_FONTPICKER_CHANGED with the
// picker's id:
//
//   auto* picker = new LayoutFontPicker(page, 10002);
//   picker->setLayoutFont(layout.getNetworkDescriptionFont());
//   Bind(wxEVT_FONTPICKER_CHANGED, ..., 10002);
//   layout.setNetworkDescriptionFont(picker->getLayoutFont());
//
// GUI thread only.

#include "layout/font.h"

#include <wx/panel.h>

#include <string>

class wxCommandEvent;
class wxStaticText;

namespace orvanto {

class FontButton;

class LayoutFontPicker : public wxPanel {
 public:
  // A font chosen larger than `largestPoints` (when above 0) is held at that size.
  LayoutFontPicker(wxWindow* parent, wxWindowID id, int largestPoints = 0);

  void setLayoutFont(const schedule::font_t& font);
  const schedule::font_t& getLayoutFont() const { return font_; }

  // Runs the font dialog on the held font; true, with the new font held and
  // shown, when the user confirmed.
  bool chooseFont();

  FontButton* getButton() const { return button_; }
  wxStaticText* getDescription() const { return description_; }

 private:
  void onButton(wxCommandEvent& event);
  void showFont();

  schedule::font_t font_;
  int largestPoints_;
  wxStaticText* description_ = nullptr;
  FontButton* button_ = nullptr;
};

// "<face> - <points> point", followed by " - Underlined", " - Bold" and
// " - Italic" as they apply, in that order.
std::string describeLayoutFont(const schedule::font_t& font);

}  // namespace orvanto
