#pragma once
// The project window's dock manager: the toolkit's, with the rule of
// dockrule.h on every drop of a dragged pane.

#include <wx/aui/framemanager.h>

#include <functional>

namespace orvanto {

class DockManager : public wxAuiManager {
 public:
  using wxAuiManager::wxAuiManager;

  // Called when the activity code pane lands on another side of the frame,
  // or floats or docks again: its rows lay out anew there.
  void setCodesPaneMoved(std::function<void()> moved) { codesPaneMoved_ = std::move(moved); }

  bool ProcessDockResult(wxAuiPaneInfo& target, const wxAuiPaneInfo& newPosition) override;

 private:
  std::function<void()> codesPaneMoved_;
};

}  // namespace orvanto
