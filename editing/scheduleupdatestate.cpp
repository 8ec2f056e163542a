/*
 * Answers what a schedule update in progress means for a view, from two separate sources: the
 * project's own update mode and the data date line flag of the active layout. The two are not tied
 * together here, so one can be set without the other until showUpdateInProgress brings the line in
 * step.
 */
#include "scheduleupdatestate.h"

#include "activechain.h"

namespace editing {

bool isUpdateInProgress(const schedule::ProjectManager& project) { return project.isUpdateMode(); }

schedule::Instant schedulingDate(const schedule::ProjectManager& project) {
  const schedule::Storepoint* storepoint = activeStorepointOrNull(project);
  if (storepoint == nullptr) return schedule::Instant();
  return isUpdateInProgress(project) ? storepoint->proposedDataDate : storepoint->dataDate;
}

bool getUpdateMode(const schedule::ProjectManager& project) {
  const schedule::Layout* layout = activeLayoutOrNull(project);
  return layout != nullptr && layout->getSightlines().dataDateShown;
}

// Sightlines are read, changed and written back whole, so the other sightline settings survive.
// The modified flag is saved before setSightlines and restored after it, so a layout with unsaved
// changes stays marked too.
bool setUpdateMode(schedule::ProjectManager& project, bool shown) {
  schedule::Layout* layout = activeLayoutOrNull(project);
  if (layout == nullptr) return false;
  schedule::Sightlines sightlines = layout->getSightlines();
  sightlines.dataDateShown = shown;
  const bool modified = layout->isModified();
  layout->setSightlines(sightlines);
  layout->setModified(modified);
  return true;
}

void keepUpdateWork(schedule::ProjectManager& project) { project.cancelUpdate(); }

void discardUpdateWork(schedule::ProjectManager& project) { project.endUpdate(); }

// The answer depends on the update alone: without an active layout no line is shown, yet the
// result is still true.
bool showUpdateInProgress(schedule::ProjectManager& project) {
  if (!isUpdateInProgress(project)) return false;
  setUpdateMode(project, true);
  return true;
}

}  // namespace editing
