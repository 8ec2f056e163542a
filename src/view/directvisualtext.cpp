/*
 * The in-place text control's key handling and the font size rule for a zoomed layout. Enter is
 * left to the wxTE_PROCESS_ENTER style, which turns it into an event; Escape is handled here and
 * goes through the view to the text box object that owns the control's lifetime.
 */
#include "view/directvisualtext.h"

#include "view/directvisualtextbox.h"
#include "view/viewhost.h"

#include <algorithm>
#include <cmath>

namespace orvanto {

DirectVisualTextCtrl::DirectVisualTextCtrl(ViewHost* view, wxWindow* parent, const wxString& value,
                                           const wxPoint& position, const wxSize& size, const wxValidator& validator)
    : wxTextCtrl(parent, kId, value, position, size, wxTE_PROCESS_ENTER, validator, "text"), view_(view) {}

void DirectVisualTextCtrl::onKeyDown(wxKeyEvent& event) {
  if (event.GetKeyCode() != WXK_ESCAPE || !view_) {
    event.Skip();
    return;
  }
  view_->cancelActivityEdits();
  // Closing only hides this control and queues its deletion, so returning from its own handler
  // still works.
  view_->getTextBox().closeDirectVisualTextBox();
}

int zoomedFontPoints(int points, double zoom) {
  // Rounds down: 9 points at 0.75 give 6.75 and so 6, while 9 at 0.05 give 0 and so 1. The upper
  // bound keeps the conversion to int in range.
  const double zoomed = std::trunc(points * zoom);
  return zoomed < 1 ? 1 : static_cast<int>(std::min(zoomed, 1e6));
}

// clang-format off
wxBEGIN_EVENT_TABLE(DirectVisualTextCtrl, wxTextCtrl)
  EVT_KEY_DOWN(DirectVisualTextCtrl::onKeyDown)
wxEND_EVENT_TABLE()
// clang-format on

}  // namespace orvanto
