#pragma once
// The program's main frame for the tests of its commands and of the project
// windows in it: shown over a document manager as the application's top
// window, and closed with every document, asking nothing.
//
//   projectwindowtest::addProjectTemplate(*manager_);
//   frame_ = guitest::showMainFrame(*manager_, settings_, std::move(services));
//   ...
//   guitest::closeMainFrame(*manager_, frame_);

#include "app/mainorvantoframe.h"

#include <wx/gdicmn.h>
#include <wx/weakref.h>

class wxDocManager;

namespace orvanto {
class SettingsStore;
}

namespace guitest {

orvanto::MainOrvantoFrame* showMainFrame(wxDocManager& manager, orvanto::SettingsStore& settings,
                                         orvanto::MainFrameServices services = {},
                                         const wxSize& size = wxSize(1280, 720));

// Closes every document; none asks to be saved, a changed layout included,
// nor to leave a CPM checker walk.
void closeDocumentsUnasked(wxDocManager& manager);

// Closes every document unasked, then the frame unless it is gone already.
void closeMainFrame(wxDocManager& manager, const wxWeakRef<orvanto::MainOrvantoFrame>& frame);

}  // namespace guitest
