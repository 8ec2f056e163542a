#pragma once
// The project window's dock manager: the toolkit's, with the rule of
// dockrule.h on every drop of a dragged pane.

#include <wx/aui/framemanager.h>

namespace orvanto {

class DockManager : public wxAuiManager {
 public:
  using wxAuiManager::wxAuiManager;

  bool ProcessDockResult(wxAuiPaneInfo& target, const wxAuiPaneInfo& newPosition) override;
};

}  // namespace orvanto
