// What the project view answers the schedule visualizer.

#include "document/projectdocument.h"
#include "projectmanager.h"
#include "view/projectview.h"

#include <wx/settings.h>

namespace orvanto {

schedule::ProjectManager* ProjectView::getVisualizedProject() {
  ProjectDocument* document = projectDocument();
  return document ? &document->getProjectManager() : nullptr;
}

// The organization belongs to the update pipeline, so callers get null until there is one and must
// check for it.
const schedule::Organization* ProjectView::getActiveOrganization() const {
  return pipeline_ ? &pipeline_->getActiveOrganization() : nullptr;
}

bool ProjectView::isUpdateInProgress() const {
  const schedule::ProjectManager* project = getProjectManager();
  return project != nullptr && project->isUpdateMode();
}

schedule::rgb_t ProjectView::getHighlightColour() const {
  const wxColour colour = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  // Maps channels from 0..255 to 0..1, so 51 becomes 0.2. The divisor is a double, as integer
  // division would give 0 for anything below 255. Alpha is fixed at opaque.
  return schedule::rgb_t(colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0, 1.0);
}

}  // namespace orvanto
