#pragma once
// A button whose face shows a colour. The owner handles its click and calls
// chooseColour, which runs the colour dialog; every colour button of the
// program offers the same sixteen recent colours in that dialog, the newest
// first:
//
//   auto* fill = new ColorButton(panel, ID_FILL, wxColour(255, 0, 0));
//   fill->Bind(wxEVT_BUTTON, [fill](wxCommandEvent&) { fill->chooseColour(); });
//   wxColour chosen = fill->getColour();
//
// GUI thread only.

#include <wx/bmpbuttn.h>
#include <wx/colour.h>
#include <wx/validate.h>

class wxColourData;
class wxSizeEvent;

namespace orvanto {

class ColorButton : public wxBitmapButton {
 public:
  // Shows `colour`. The style asked for is not used: the face is drawn by
  // the toolkit's auto-draw button.
  ColorButton(wxWindow* parent, wxWindowID id, const wxColour& colour, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0, const wxValidator& validator = wxDefaultValidator,
              const wxString& name = wxButtonNameStr);
  // Shows white, with the style given.
  ColorButton(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0, const wxValidator& validator = wxDefaultValidator,
              const wxString& name = wxButtonNameStr);
  ~ColorButton() override;
  ColorButton(const ColorButton&) = delete;
  ColorButton& operator=(const ColorButton&) = delete;

  void setColour(const wxColour& colour);
  const wxColour& getColour() const { return colour_; }

  // Runs the colour dialog over the button, offering the shared recent
  // colours. True when the user chose a colour: the button shows it, and it
  // goes first among the recent colours (the oldest of the sixteen drops
  // out). False, with nothing changed, when cancelled.
  bool chooseColour();

  // The colour dialog's record shared by all colour buttons for the whole run.
  static wxColourData& sharedColourData();

  // How many times the face was drawn; it is drawn again only when the
  // colour or the button's size changes.
  int faceDrawCount() const { return faceDraws_; }

 private:
  void makeFace();
  void onSize(wxSizeEvent& event);

  wxColour colour_;
  wxBitmap* face_ = nullptr;
  bool showColour_ = true;
  int lastWidth_ = 0;
  int lastHeight_ = 0;
  int faceDraws_ = 0;

  wxDECLARE_EVENT_TABLE();
};

// The face's outline: the colour with its lightness L lowered to
// L - (1 + (-L)^3) / 4, or to 0 when that is not above 0; opaque. White keeps
// a white outline.
wxColour colourButtonBorder(const wxColour& colour);

// Moves the record's custom colours down one place, dropping the sixteenth,
// and puts `chosen` first.
void pushRecentColour(wxColourData& data, const wxColour& chosen);

}  // namespace orvanto
