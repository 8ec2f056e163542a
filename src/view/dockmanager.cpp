/*
 * Checks each drop of a dragged pane against the row rule before the toolkit carries it out, and
 * reports when the activity code pane has changed sides or switched between floating and docked.
 * It can also make a horizontal dock work out its height anew.
 */
#include "view/dockmanager.h"

#include "view/dockpanes.h"
#include "view/dockrule.h"

namespace orvanto {

bool DockManager::ProcessDockResult(wxAuiPaneInfo& target, const wxAuiPaneInfo& newPosition) {
  std::vector<DockedPane> docked;
  const wxAuiPaneInfoArray& panes = GetAllPanes();
  for (size_t at = 0; at < panes.GetCount(); ++at) {
    const wxAuiPaneInfo& pane = panes.Item(at);
    if (pane.IsShown() && pane.IsDocked()) {
      docked.push_back({pane.name.utf8_string(), {pane.dock_direction, pane.dock_layer, pane.dock_row}});
    }
  }
  const DockRow row{newPosition.dock_direction, newPosition.dock_layer, newPosition.dock_row};
  // A drop that leaves the pane floating takes no row, so the rule is not asked.
  if (newPosition.IsDocked() && !dockDropAllowed(target.name.utf8_string(), row, docked)) return false;
  // Compared before the base call, which writes the new position into target; afterwards the two
  // would look equal.
  const bool codesMoved =
      target.name == dockpane::ActivityCodes &&
      (target.dock_direction != newPosition.dock_direction || target.IsFloating() != newPosition.IsFloating());
  const bool allowed = wxAuiManager::ProcessDockResult(target, newPosition);
  if (allowed && codesMoved && codesPaneMoved_) codesPaneMoved_();
  return allowed;
}

void DockManager::refitDockHeight(const wxString& name) {
  const wxAuiPaneInfo& pane = GetPane(name);
  if (!pane.IsOk() || !pane.IsDocked()) return;
  for (size_t at = 0; at < m_docks.GetCount(); ++at) {
    wxAuiDockInfo& dock = m_docks.Item(at);
    if (dock.IsHorizontal() && dock.dock_direction == pane.dock_direction && dock.dock_layer == pane.dock_layer &&
        dock.dock_row == pane.dock_row) {
      // Zero marks the size as not yet known. Nothing moves until the caller runs Update.
      dock.size = 0;
    }
  }
}

}  // namespace orvanto
