#pragma once
// The start window's flat button: a picture and a label on a grey face that
// turns yellow under the pointer and orange while pressed. Its click reaches
// the owner as a standard button's does:
//
//   auto* open = new DashboardButton(panel, ID_OPEN, "Open Project");
//   open->setImage("document-open-@x.png");
//   panel->Bind(wxEVT_BUTTON, &Dashboard::onOpen, this, ID_OPEN);
//
// GUI thread only.

#include <wx/bitmap.h>
#include <wx/control.h>

class wxDC;
class wxMouseCaptureLostEvent;
class wxMouseEvent;
class wxPaintEvent;

namespace orvanto {

// The four looks, each with its face, edges and text colours.
struct DashboardButtonLook {
  wxColour background;
  wxColour topLeft;
  wxColour bottomRight;
  wxColour text;
};

class DashboardButton : public wxControl {
 public:
  // No window; Create makes it (for the toolkit's class registry).
  DashboardButton() = default;
  // A borderless control painted only by itself, at the default position and
  // size: the position, size and style asked for are not used.
  DashboardButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& position = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0, const wxValidator& validator = wxDefaultValidator,
                  const wxString& name = "DashboardButton");
  bool Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0, const wxValidator& validator = wxDefaultValidator,
              const wxString& name = "DashboardButton");
  ~DashboardButton() override;

  // The embedded picture of that name ("@x" where the scale goes), at least
  // at scale 1; a missing picture leaves the button showing its label only.
  void setImage(const wxString& name);
  const wxBitmap& getImage() const { return image_; }

  bool Enable(bool enable = true) override;
  void disable();

  bool isHovered() const { return hover_; }
  bool isPressed() const { return pressed_; }

  // The look the button has now: disabled when it or a parent up to its
  // top-level window is disabled, else pressed, hover or normal.
  const DashboardButtonLook& currentLook() const;
  // Draws the button on `dc`, which covers its client area.
  void draw(wxDC& dc) const;

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void onPaint(wxPaintEvent& event);
  void onEnter(wxMouseEvent& event);
  void onLeave(wxMouseEvent& event);
  void onLeftDown(wxMouseEvent& event);
  void onLeftUp(wxMouseEvent& event);
  void onCaptureLost(wxMouseCaptureLostEvent& event);

  wxBitmap image_;
  bool hover_ = false;
  bool pressed_ = false;

  wxDECLARE_DYNAMIC_CLASS(DashboardButton);
  wxDECLARE_EVENT_TABLE();
};

// The looks, by state.
const DashboardButtonLook& dashboardNormalLook();
const DashboardButtonLook& dashboardHoverLook();
const DashboardButtonLook& dashboardPressedLook();
const DashboardButtonLook& dashboardDisabledLook();

}  // namespace orvanto
