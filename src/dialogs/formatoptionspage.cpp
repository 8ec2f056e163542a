#include "dialogs/formatoptionspage.h"

#include "dialogs/formathost.h"
#include "document/projectdocument.h"
#include "layout/layout.h"
#include "projectmanager.h"

#include <glog/logging.h>

namespace orvanto {

FormatOptionsPage::FormatOptionsPage(FormatHost& host, wxWindow* parent, const wxSize& size)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL), host_(host) {
  // A page's command events are its own: the window's buttons must not see them.
  SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
}

schedule::ProjectManager& FormatOptionsPage::project() const { return host_.document().getProjectManager(); }

schedule::Layout* FormatOptionsPage::activeLayout() const {
  schedule::Layout* layout = project().getActiveLayout();
  if (layout == nullptr) LOG(ERROR) << "The Format window has no active layout to edit";
  return layout;
}

}  // namespace orvanto
