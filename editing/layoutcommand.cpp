/*
 * Hands a command the active layout to change, or null when it must not run. Perform and undo
 * share one check and differ only in the refusal sentence: first the validity flag, then whether a
 * layout is active, then whether it is the one the command is bound to.
 */
#include "layoutcommand.h"

#include "activechain.h"
#include "layout/layout.h"

#include <glog/logging.h>

namespace editing {

LayoutCommand::LayoutCommand(CommandClass commandClass, bool valid)
    : Command(commandFacts(commandClass).label), facts_(commandFacts(commandClass)), valid_(valid) {}

schedule::Layout* LayoutCommand::layoutForPerform(EditedProject& project) {
  return checkedLayout(project, facts_.doFailure);
}

schedule::Layout* LayoutCommand::layoutForUndo(EditedProject& project) {
  return checkedLayout(project, facts_.undoFailure);
}

schedule::Layout* LayoutCommand::checkedLayout(EditedProject& project, const char* refusal) {
  if (!valid_) {
    if (refusal != nullptr) LOG(ERROR) << refusal;
    return nullptr;
  }
  schedule::ProjectManager& manager = project.getProjectManager();
  schedule::Layout* active = activeLayoutOrNull(manager);
  if (active == nullptr) {
    LOG(ERROR) << facts_.className << " refused: the project has no active layout";
    return nullptr;
  }
  // Bound on the first call that gets this far, and by UUID rather than pointer, so later calls
  // compare identities and need no old layout object.
  if (!layout_) layout_ = manager.getActiveLayoutUuid();
  if (*layout_ != manager.getActiveLayoutUuid()) {
    LOG(ERROR) << facts_.className << " refused: the active layout is not the one it changed";
    return nullptr;
  }
  return active;
}

}  // namespace editing
