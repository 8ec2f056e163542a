#pragma once
// The single-line box laid over a network activity box while the planner
// types its description or original duration in place. Enter becomes a
// text-enter event (id 1173) that rises to the view; Escape throws the typing
// away. The view's DirectVisualTextBox opens, commits and closes it:
//
//   view.getTextBox().createDirectVisualTextBox(at, size, activity, true, true);
//
// GUI thread only.

#include <wx/textctrl.h>

namespace orvanto {

class ViewHost;

class DirectVisualTextCtrl : public wxTextCtrl {
 public:
  static constexpr wxWindowID kId = 1173;

  // A child of the view's chart window, named "text".
  DirectVisualTextCtrl(ViewHost* view, wxWindow* parent, const wxString& value, const wxPoint& position,
                       const wxSize& size, const wxValidator& validator = wxDefaultValidator);

  // Escape drops the activity editor's pending edits and closes the box; other
  // keys go on to the text.
  void onKeyDown(wxKeyEvent& event);

 private:
  ViewHost* view_;

  wxDECLARE_EVENT_TABLE();
};

// The toolkit's font size for a layout font of `points` at `zoom`: whole
// points, never below 1, so that a small zoom still shows the text.
int zoomedFontPoints(int points, double zoom);

}  // namespace orvanto
