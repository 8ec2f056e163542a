/*
 * Shows the program's main frame as the application's top window and takes it down again without a
 * prompt. Closing first clears the CPM checker walk, the layouts' changed flags and the document's
 * own flag, and only then forces the documents shut. The frame goes last, with pending events run
 * before and after it.
 */
#include "mainframetesting.h"

#include "document/projectdocument.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "view/projectview.h"
#include "view/viewmenuhandlers.h"
#include "wxtesting.h"

#include <wx/app.h>
#include <wx/docview.h>

#include <utility>

namespace guitest {

orvanto::MainOrvantoFrame* showMainFrame(wxDocManager& manager, orvanto::SettingsStore& settings,
                                         orvanto::MainFrameServices services, const wxSize& size) {
  auto* frame = new orvanto::MainOrvantoFrame(&manager, settings, nullptr, "Orvanto Project Manager 4",
                                              wxDefaultPosition, size, std::move(services));
  wxTheApp->SetTopWindow(frame);
  frame->Show();
  return frame;
}

void closeDocumentsUnasked(wxDocManager& manager) {
  for (wxDocument* document : manager.GetDocumentsVector()) {
    if (auto* project = dynamic_cast<orvanto::ProjectDocument*>(document)) {
      if (auto* view = dynamic_cast<orvanto::ProjectView*>(project->GetFirstView())) {
        view->getMenuHandlers().get<orvanto::CpmCheckerWalk>().setCpmCheckingMode(false);
      }
      for (const auto& layout : project->getProjectManager().getLayouts()) layout->setModified(false);
    }
    document->Modify(false);
  }
  manager.CloseDocuments(true);
}

void closeMainFrame(wxDocManager& manager, const wxWeakRef<orvanto::MainOrvantoFrame>& frame) {
  closeDocumentsUnasked(manager);
  wxtest::pumpPending();
  wxTheApp->SetTopWindow(nullptr);
  // The weak reference turns null once the frame is destroyed, so a test may have closed the
  // window itself.
  if (frame) frame->Destroy();
  wxtest::pumpPending();
}

}  // namespace guitest
