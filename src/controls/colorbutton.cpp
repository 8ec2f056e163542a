/*
 * Draws a colour into a bitmap and uses that bitmap as the button's label. A new colour or a
 * changed size leads to makeFace, which redraws the whole face. The colour dialog works from one
 * record shared by all the buttons, so a colour chosen on one is offered on the others. The
 * outline and the list of recent colours are computed by free functions that need no button.
 */
#include "controls/colorbutton.h"

#include "layout/hsl.h"

#include <wx/colordlg.h>
#include <wx/colourdata.h>
#include <wx/dcmemory.h>

#include <algorithm>

namespace orvanto {

namespace {

// The smallest face, in pixels each way.
constexpr int kMinimumContent = 5;

// A quarter of the character width and an eighth of its height, each times two, so the margins
// follow the font: characters of 8 by 16 pixels give 4 by 4.
wxSize faceMargins(const wxWindow& window) {
  return {wxMulDivInt32(2, window.GetCharWidth(), 4), wxMulDivInt32(2, window.GetCharHeight(), 8)};
}

}  // namespace

wxBEGIN_EVENT_TABLE(ColorButton, wxBitmapButton) EVT_SIZE(ColorButton::onSize) wxEND_EVENT_TABLE()

    ColorButton::ColorButton(wxWindow* parent, wxWindowID id, const wxColour& colour, const wxPoint& position,
                             const wxSize& size, long, const wxValidator& validator, const wxString& name)
    : wxBitmapButton(parent, id, wxNullBitmap, position, size, wxBU_AUTODRAW, validator, name), colour_(colour) {
  makeFace();
}

ColorButton::ColorButton(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                         const wxValidator& validator, const wxString& name)
    : wxBitmapButton(parent, id, wxNullBitmap, position, size, style, validator, name), colour_(255, 255, 255, 255) {
  makeFace();
}

// The button owns the bitmap through a raw pointer, which is why copying is deleted in the class.
ColorButton::~ColorButton() { delete face_; }

void ColorButton::setColour(const wxColour& colour) {
  colour_ = colour;
  makeFace();
}

bool ColorButton::chooseColour() {
  wxColourData& shared = sharedColourData();
  // The shared record may still hold the colour of another button, so this one's is put in before
  // the dialog opens.
  shared.SetColour(colour_);
  wxColourDialog dialog(this, &shared);
  if (dialog.ShowModal() != wxID_OK) return false;
  const wxColour chosen = dialog.GetColourData().GetColour();
  setColour(chosen);
  // The dialog's own custom colours are dropped: the list holds what was
  // chosen, newest first.
  pushRecentColour(shared, chosen);
  Refresh(true);
  return true;
}

wxColourData& ColorButton::sharedColourData() {
  static wxColourData data;
  return data;
}

void ColorButton::makeFace() {
  const wxSize margins = faceMargins(*this);
  const wxSize client = GetClientSize();
  // The minimum decides whether the button must grow. With margins of 4, a client width of 40
  // leaves 32 and wants 40 again, so nothing changes; a width of 10 leaves 2, is raised to 5 and
  // wants 13.
  const wxSize content(std::max(client.x - 2 * margins.x, kMinimumContent),
                       std::max(client.y - 2 * margins.y, kMinimumContent));
  const wxSize wanted(content.x + 2 * margins.x, content.y + 2 * margins.y);
  if (wanted != client) SetClientSize(wanted);

  const wxSize now = GetClientSize();
  // A toolkit that has not yet given the button its size leaves the face at
  // the smallest one.
  const wxSize faceSize(std::max(now.x - 2 * margins.x, kMinimumContent),
                        std::max(now.y - 2 * margins.y, kMinimumContent));
  if (face_ == nullptr || face_->GetWidth() != faceSize.x || face_->GetHeight() != faceSize.y) {
    delete face_;
    face_ = new wxBitmap(faceSize.x, faceSize.y);
  }
  {
    // The inner block ends the drawing context before the bitmap goes to the button, since a
    // bitmap should not be used elsewhere while a memory DC has it selected.
    wxMemoryDC dc(*face_);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (showColour_) {
      dc.SetBrush(wxBrush(colour_, wxBRUSHSTYLE_SOLID));
      dc.SetPen(wxPen(colourButtonBorder(colour_), 1, wxPENSTYLE_SOLID));
      dc.DrawRectangle(0, 0, faceSize.x, faceSize.y);
      dc.SetPen(wxNullPen);
      dc.SetBrush(wxNullBrush);
    }
    dc.SelectObject(wxNullBitmap);
  }
  SetBitmapLabel(*face_);
  ++faceDraws_;
}

void ColorButton::onSize(wxSizeEvent& event) {
  const wxSize size = event.GetSize();
  // Compares the whole window size from the event, not the client size, so repeated events of one
  // size cost no redraw.
  if (size.x != lastWidth_ || size.y != lastHeight_) {
    lastWidth_ = size.x;
    lastHeight_ = size.y;
    makeFace();
  }
  event.Skip();
}

wxColour colourButtonBorder(const wxColour& colour) {
  const schedule::hsl_t hsl =
      schedule::rgbToHsl(colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0, 1.0);
  const double l = hsl.lightness;
  // Mid tones darken most in proportion to what they have to give: lightness 0.5 loses 0.875 / 4
  // and becomes 0.28125, 0.2 would fall to -0.048 and is set to 0, and 1.0 loses nothing.
  double darker = l - (1.0 + (-l) * (-l) * (-l)) * 0.25;
  // Written as a negated comparison so that a NaN also ends up as 0.
  if (!(darker > 0.0)) darker = 0.0;
  const schedule::rgb_t rgb = schedule::hslToRgb(hsl.hue, hsl.saturation, darker, 1.0);
  const auto channel = [](double value) {
    return static_cast<unsigned char>(static_cast<int>(std::clamp(value, 0.0, 1.0) * 255.0));
  };
  return {channel(rgb.red), channel(rgb.green), channel(rgb.blue), 255};
}

void pushRecentColour(wxColourData& data, const wxColour& chosen) {
  // Runs from the last place down, so each colour is copied before its place is overwritten; going
  // upwards would spread the first one over the whole list. A colour chosen twice takes two
  // places.
  for (int i = wxColourData::NUM_CUSTOM - 2; i >= 0; --i) data.SetCustomColour(i + 1, data.GetCustomColour(i));
  data.SetCustomColour(0, chosen);
}

}  // namespace orvanto
