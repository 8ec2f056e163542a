#include "view/dockrule.h"

#include "view/dockpanes.h"

namespace orvanto {

namespace {

bool keepsItsOwnRow(const std::string& name) {
  return name == dockpane::ActivityCodes || name == dockpane::ActivityEditor;
}

}  // namespace

bool dockDropAllowed(const std::string& dragged, const DockRow& target, const std::vector<DockedPane>& docked) {
  for (const DockedPane& pane : docked) {
    if (pane.name == dragged || !(pane.row == target)) continue;
    // Someone else is on that row: only a pane without a row of its own may
    // join, and only a row that is not one of those.
    if (keepsItsOwnRow(dragged) || keepsItsOwnRow(pane.name)) return false;
  }
  return true;
}

}  // namespace orvanto
