/*
 * Implements a flat button that paints itself with a picture and a label, and sends the ordinary
 * button event when clicked. Mouse handlers only change the hover and pressed flags and ask for a
 * repaint; painting then picks one of four colour sets from those flags and the enabled state.
 * Mouse capture joins a press to its release. Drawing and the best size repeat the same layout
 * arithmetic, so a change to the one needs the same change in the other.
 */
#include "controls/dashboardbutton.h"

#include "bitmapmanager.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>

namespace orvanto {

namespace {

// Between the picture and the edge, and between the picture and the label.
constexpr int kGap = 5;

wxFont labelFont() { return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT); }

}  // namespace

const DashboardButtonLook& dashboardNormalLook() {
  static const DashboardButtonLook look{{233, 233, 233}, {150, 150, 150}, {100, 100, 100}, {0, 0, 0}};
  return look;
}

const DashboardButtonLook& dashboardHoverLook() {
  static const DashboardButtonLook look{{255, 239, 186}, {222, 208, 80}, {172, 158, 30}, {0, 0, 0}};
  return look;
}

const DashboardButtonLook& dashboardPressedLook() {
  static const DashboardButtonLook look{{255, 204, 0}, {200, 160, 0}, {150, 110, 0}, {255, 255, 255}};
  return look;
}

const DashboardButtonLook& dashboardDisabledLook() {
  static const DashboardButtonLook look{{170, 170, 170}, {150, 150, 150}, {100, 100, 100}, {128, 128, 128}};
  return look;
}

wxIMPLEMENT_DYNAMIC_CLASS(DashboardButton, wxControl);

wxBEGIN_EVENT_TABLE(DashboardButton, wxControl) EVT_PAINT(DashboardButton::onPaint)
    EVT_ENTER_WINDOW(DashboardButton::onEnter) EVT_LEAVE_WINDOW(DashboardButton::onLeave)
        EVT_LEFT_DOWN(DashboardButton::onLeftDown) EVT_LEFT_UP(DashboardButton::onLeftUp)
            EVT_MOUSE_CAPTURE_LOST(DashboardButton::onCaptureLost) wxEND_EVENT_TABLE()

                DashboardButton::DashboardButton(wxWindow* parent, wxWindowID id, const wxString& label,
                                                 const wxPoint& position, const wxSize& size, long style,
                                                 const wxValidator& validator, const wxString& name) {
  Create(parent, id, label, position, size, style, validator, name);
}

// The position, size and style passed in are not used: the control starts at its best size and
// leaves placing to the caller's layout.
bool DashboardButton::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint&, const wxSize&,
                             long, const wxValidator& validator, const wxString& name) {
  // The auto-buffered paint DC in onPaint expects this style, which also stops the system from
  // erasing the background before each paint.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxControl::Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, validator, name)) return false;
  SetLabel(label);
  // Takes the best size as the initial and minimum size, so the label must already be set.
  SetInitialSize(wxDefaultSize);
  return true;
}

DashboardButton::~DashboardButton() {
  // A window must not be destroyed while it holds the mouse capture.
  if (HasCapture()) ReleaseMouse();
}

void DashboardButton::setImage(const wxString& name) {
  image_ = BitmapManager::instance().getScaledBitmap(name.utf8_string(), *this, 1.0);
  // The picture enters the best size, so the cached value has to be dropped; the new one counts at
  // the next layout.
  InvalidateBestSize();
  Refresh();
}

bool DashboardButton::Enable(bool enable) {
  const bool changed = wxControl::Enable(enable);
  Refresh();
  return changed;
}

void DashboardButton::disable() {
  Enable(false);
  Refresh();
}

const DashboardButtonLook& DashboardButton::currentLook() const {
  // IsEnabled looks up the parents as far as the top-level window.
  if (!IsEnabled()) return dashboardDisabledLook();
  // Pressed goes before hover, so a button held down keeps its pressed colours even after the
  // pointer has left it.
  if (pressed_) return dashboardPressedLook();
  if (hover_) return dashboardHoverLook();
  return dashboardNormalLook();
}

void DashboardButton::draw(wxDC& dc) const {
  const DashboardButtonLook& look = currentLook();
  const wxSize size = GetClientSize();
  const int width = size.x;
  const int height = size.y;
  dc.SetBackground(wxBrush(look.background, wxBRUSHSTYLE_SOLID));
  dc.Clear();
  dc.SetPen(wxPen(look.topLeft, 1, wxPENSTYLE_SOLID));
  // DrawLine leaves out its end point. The top line therefore stops short of the right-hand
  // corner, which the right line draws, and the bottom line runs to the full width to include its
  // own corner.
  dc.DrawLine(0, 0, width - 1, 0);
  dc.DrawLine(0, 0, 0, height - 1);
  dc.SetPen(wxPen(look.bottomRight, 1, wxPENSTYLE_SOLID));
  dc.DrawLine(0, height - 1, width, height - 1);
  dc.DrawLine(width - 1, 0, width - 1, height - 1);
  dc.SetPen(wxNullPen);

  int offset = 0;
  if (image_.IsOk()) {
    dc.DrawBitmap(image_, kGap, height / 2 - image_.GetHeight() / 2, true);
    // With a picture 32 pixels wide the label starts at 32 + 5 + 5 = 42; without one it starts at
    // 5.
    offset = image_.GetWidth() + kGap;
  }
  dc.SetFont(labelFont());
  dc.SetTextForeground(look.text);
  // The label's mnemonic marker ("&New Project") is not drawn.
  const wxSize text = dc.GetTextExtent(GetLabelText());
  dc.DrawText(GetLabelText(), offset + kGap, height / 2 - text.y / 2);
}

wxSize DashboardButton::DoGetBestSize() const {
  int textWidth = 0;
  int textHeight = 0;
  const wxFont font = labelFont();
  GetTextExtent(GetLabelText(), &textWidth, &textHeight, nullptr, nullptr, &font);
  const bool withImage = image_.IsOk();
  // A label of 100 by 16 with a picture of 32 by 32 gives 100 + 37 + 10 = 147 by 32 + 10 = 42.
  // Drawn from x = 42 the label ends at 142, which leaves the gap of 5 at the right.
  const int width = textWidth + (withImage ? image_.GetWidth() + kGap : 0) + 2 * kGap;
  const int height = std::max(textHeight, withImage ? image_.GetHeight() : 0) + 2 * kGap;
  return {width, height};
}

void DashboardButton::onPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  draw(dc);
}

void DashboardButton::onEnter(wxMouseEvent&) {
  hover_ = true;
  Refresh();
}

void DashboardButton::onLeave(wxMouseEvent&) {
  hover_ = false;
  Refresh();
}

void DashboardButton::onLeftDown(wxMouseEvent&) {
  pressed_ = true;
  // With the capture the release is reported here even when the pointer is outside the button by
  // then.
  if (!HasCapture()) CaptureMouse();
  Refresh();
}

void DashboardButton::onLeftUp(wxMouseEvent&) {
  // Without a press that began here, or after the capture was lost, a release is no click.
  if (!pressed_) return;
  if (HasCapture()) ReleaseMouse();
  pressed_ = false;
  Refresh();
  // A release anywhere counts, as the press was on the button.
  wxCommandEvent click(wxEVT_BUTTON, GetId());
  click.SetEventObject(this);
  // Sent last because the handler runs inside this call and may open a dialog: the capture is free
  // and the flags are cleared by then, and the button is not touched afterwards.
  ProcessWindowEvent(click);
}

// The capture is already gone, so it is not released here. Clearing pressed_ keeps a later release
// from counting as a click.
void DashboardButton::onCaptureLost(wxMouseCaptureLostEvent&) {
  hover_ = false;
  pressed_ = false;
  Refresh();
}

}  // namespace orvanto
