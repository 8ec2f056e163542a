/*
 * Holds one schedule font as its state and redraws from it: the constructor, setLayoutFont and a
 * confirmed choice all end in showFont. A click runs onButton, which calls chooseFont and sends
 * the change event only when that returned true. Code that calls setLayoutFont or chooseFont
 * directly gets no event.
 */
#include "dialogs/layoutfontpicker.h"

#include "controls/fontbutton.h"
#include "ground/wxconversions.h"

#include <wx/fontpicker.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace orvanto {

std::string describeLayoutFont(const schedule::font_t& font) {
  std::string text = font.face + " - " + std::to_string(font.points) + " point";
  if (font.underline) text += " - Underlined";
  if (font.weight == schedule::font_t::Bold) text += " - Bold";
  if (font.style == schedule::font_t::Italic) text += " - Italic";
  return text;
}

LayoutFontPicker::LayoutFontPicker(wxWindow* parent, wxWindowID id, int largestPoints)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL), largestPoints_(largestPoints) {
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  description_ = new wxStaticText(this, wxID_ANY, wxEmptyString);
  button_ = new FontButton(this, wxID_ANY);
  sizer->Add(description_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
  sizer->Add(button_, 0, wxALIGN_CENTER_VERTICAL);
  SetSizer(sizer);
  button_->Bind(wxEVT_BUTTON, &LayoutFontPicker::onButton, this);
  showFont();
}

void LayoutFontPicker::setLayoutFont(const schedule::font_t& font) {
  font_ = font;
  showFont();
}

bool LayoutFontPicker::chooseFont() {
  // The button keeps a font of its own that setLayoutFont does not touch, so it is loaded afresh
  // before each run.
  button_->setCurrentFont(toWxFont(font_));
  if (!button_->chooseFont() || button_->getCurrentFont() == nullptr) return false;
  schedule::font_t chosen = fromWxFont(*button_->getCurrentFont());
  // With a limit of 12, a choice of 20 is stored as 12 and one of 9 stays 9.
  if (largestPoints_ > 0) chosen.points = std::min(chosen.points, largestPoints_);
  setLayoutFont(chosen);
  return true;
}

void LayoutFontPicker::onButton(wxCommandEvent& event) {
  event.Skip();
  if (!chooseFont()) return;
  wxFontPickerEvent changed(this, GetId(), *toWxFont(font_));
  GetEventHandler()->ProcessEvent(changed);
}

void LayoutFontPicker::showFont() {
  const wxString text = wxString::FromUTF8(describeLayoutFont(font_));
  description_->SetFont(*toWxFont(font_));
  description_->SetLabel(text);
  // The new text and font change the best size, so the cached one is dropped before the parent
  // lays out.
  InvalidateBestSize();
  if (GetParent() != nullptr) GetParent()->Layout();
  Layout();
}

}  // namespace orvanto
