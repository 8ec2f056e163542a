/*
 * Turns each update's hint into text, stores it for the view and for the whole process, then
 * passes the update on to the base class.
 */
#include "recordingview.h"

#include "document/projectviewupdatehintsobject.h"

namespace guitest {

wxIMPLEMENT_DYNAMIC_CLASS(RecordingView, orvanto::ProjectView);

std::vector<std::string>& RecordingView::everyUpdate() {
  static std::vector<std::string> notes;
  return notes;
}

void RecordingView::OnUpdate(wxView* sender, wxObject* hint) {
  const editing::ProjectViewUpdateHints hints = orvanto::hintsOf(hint);
  updates.push_back(std::to_string(hints.getFlags()) + " " + hints.getReason());
  everyUpdate().push_back(updates.back());
  // Taken before the base class handles the hint.
  gestures.push_back(getGesture());
  orvanto::ProjectView::OnUpdate(sender, hint);
}

}  // namespace guitest
