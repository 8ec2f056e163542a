#pragma once
// A "Font..." button holding a font and a text colour, which the user changes
// in the system font dialog. The owner sets both before the button is used
// and reads them after chooseFont answers true:
//
//   auto* button = new FontButton(this, ID_FONT);
//   button->setCurrentFont(wxTheFontList->FindOrCreateFont(9, wxFONTFAMILY_SWISS, ...));
//   button->setTextColour(*wxBLACK);
//   if (button->chooseFont()) use(*button->getCurrentFont(), button->getTextColour());
//
// GUI thread only.

#include <wx/button.h>
#include <wx/colour.h>
#include <wx/fontdata.h>
#include <wx/validate.h>

class wxFont;

namespace orvanto {

class FontButton : public wxButton {
 public:
  // The id of a button made with the parent and name only.
  static constexpr wxWindowID kDefaultId = 10009;

  // Labelled "Font...", as small as its label allows: the size and style
  // asked for are not used.
  FontButton(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = 0, const wxValidator& validator = wxDefaultValidator,
             const wxString& name = wxButtonNameStr);
  FontButton(wxWindow* parent, const wxString& name);
  ~FontButton() override;
  FontButton(const FontButton&) = delete;
  FontButton& operator=(const FontButton&) = delete;

  // A font of the toolkit's font list (wxTheFontList), which owns it; null
  // until the owner sets one.
  void setCurrentFont(wxFont* font) { currentFont_ = font; }
  wxFont* getCurrentFont() const { return currentFont_; }
  void setTextColour(const wxColour& colour) { textColour_ = colour; }
  const wxColour& getTextColour() const { return textColour_; }

  // Runs the font dialog over the button, starting from the current font and
  // colour. True when the user chose: the button then holds the font list's
  // font of the chosen size, family, style, weight, underline and face, and
  // the chosen colour. False, with nothing changed, when cancelled.
  bool chooseFont();

 private:
  wxFontData fontData_;
  wxFont* currentFont_ = nullptr;
  wxColour textColour_;
};

}  // namespace orvanto
