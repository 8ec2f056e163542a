#include "recordingview.h"

#include "view/projectviewupdatehintsobject.h"

namespace guitest {

wxIMPLEMENT_DYNAMIC_CLASS(RecordingView, orvanto::ProjectView);

void RecordingView::OnUpdate(wxView* sender, wxObject* hint) {
  const editing::ProjectViewUpdateHints hints = orvanto::hintsOf(hint);
  updates.push_back(std::to_string(hints.getFlags()) + " " + hints.getReason());
  orvanto::ProjectView::OnUpdate(sender, hint);
}

}  // namespace guitest
