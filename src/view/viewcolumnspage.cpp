/*
 * Gives the columns page its view's visualizer, header height and developer setting, and fits the
 * table pane to its columns.
 */
#include "view/viewcolumnspage.h"

#include "ground/settingsstore.h"
#include "view/barsplitter.h"
#include "view/menucontext.h"
#include "view/viewhost.h"

#include <wx/window.h>

#include <algorithm>

namespace orvanto {

visualization::ScheduleVisualizer& ViewColumnsPage::visualizer() { return context_.visualizer(); }

int ViewColumnsPage::headerHeight() const {
  const wxWindow* timescale = context_.timescaleWindow();
  // An unset minimum height is -1 in wxWidgets; the clamp turns it into 0.
  return timescale != nullptr ? std::max(0, timescale->GetMinSize().GetHeight()) : 0;
}

bool ViewColumnsPage::developerToolsEnabled() const {
  const SettingsStore* settings = context_.settings();
  return settings != nullptr && settings->getBoolSetting("developer.tools.enable").value_or(false);
}

void ViewColumnsPage::fitTableToColumns() {
  auto* view = dynamic_cast<ViewHost*>(&context_.view());
  BarSplitter* splitter = view != nullptr ? view->getBarSplitter() : nullptr;
  if (splitter == nullptr || !splitter->IsSplit()) return;
  // The sash moves first, so the size update and the handler, called directly here, both work with
  // the new position.
  splitter->SetSashPosition(splitter->getTableWidth());
  splitter->UpdateSize();
  splitter->doOnSashPosChanged();
}

}  // namespace orvanto
