/*
 * Opens the system font dialog from a button and keeps the accepted font and colour for the owner
 * to read.
 */
#include "controls/fontbutton.h"

#include <wx/font.h>
#include <wx/fontdlg.h>
#include <wx/gdicmn.h>

namespace orvanto {

FontButton::FontButton(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize&, long,
                       const wxValidator& validator, const wxString& name)
    : wxButton(parent, id, "Font...", position, wxDefaultSize, wxBU_EXACTFIT | wxBU_AUTODRAW, validator, name) {}

FontButton::FontButton(wxWindow* parent, const wxString& name)
    : wxButton(parent, kDefaultId, "Font...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT, wxDefaultValidator,
               name) {}

FontButton::~FontButton() = default;

bool FontButton::chooseFont() {
  fontData_.SetInitialFont(currentFont_ != nullptr ? *currentFont_ : wxNullFont);
  fontData_.SetColour(textColour_);
  wxFontDialog dialog(this, fontData_);
  if (dialog.ShowModal() != wxID_OK) return false;
  const wxFontData& chosen = dialog.GetFontData();
  const wxFont font = chosen.GetChosenFont();
  // The local font object ends with this call, so the pointer kept is to the font list's matching
  // font, which the list owns. A font that is not valid leaves the previous pointer in place,
  // while the colour below is still taken.
  if (font.IsOk()) {
    currentFont_ =
        wxTheFontList->FindOrCreateFont(font.GetPointSize(), font.GetFamily(), font.GetStyle(), font.GetWeight(),
                                        font.GetUnderlined(), font.GetFaceName(), wxFONTENCODING_DEFAULT);
  }
  textColour_ = chosen.GetColour();
  return true;
}

}  // namespace orvanto
