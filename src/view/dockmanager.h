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

  // The dock holding the named pane at the top or bottom takes its height
  // from its panes' best sizes at the next Update, as a new dock does; the
  // toolkit otherwise keeps the height a dock first had.
  void refitDockHeight(const wxString& pane);

 private:
  std::function<void()> codesPaneMoved_;
};

}  // namespace orvanto
