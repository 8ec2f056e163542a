/*
 * Opens a project window over a project file in a scratch folder and builds the dialog and
 * notebook that hold a page under test. The constructor stops at the first step that fails and
 * leaves the members it would have set next null, so a test checks `view` before it uses the host
 * or the notebook. Teardown runs the other way round: the dialog goes first, then the documents
 * and their frame.
 */
#include "formatpagewindow.h"

#include "document/projectdocument.h"
#include "layout/layout.h"
#include "menufixture.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "view/formatwindowhost.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

namespace guitest {

FormatPageWindow::FormatPageWindow(const schedule::ProjectManager* project) {
  manager = std::make_unique<wxDocManager>();
  parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(RecordingView));
  // Holds the default project until the document has been opened from it; stays null when the
  // caller gave one.
  const std::unique_ptr<schedule::ProjectManager> threeTasks = project ? nullptr : menufixture::project();
  document = projectwindowtest::openWritten(*manager, project ? *project : *threeTasks, folder.path() / "format.ovx");
  if (document == nullptr) {
    ADD_FAILURE() << "the project window did not open";
    return;
  }
  view = dynamic_cast<RecordingView*>(document->GetFirstView());
  if (view == nullptr) {
    ADD_FAILURE() << "the project window has no recording view";
    return;
  }
  host_ = std::make_unique<orvanto::FormatWindowHost>(view->getMenuContext());
  renewNotebook();
  // Opening may already have recorded updates; a test should see just those it causes.
  view->updates.clear();
}

FormatPageWindow::~FormatPageWindow() {
  if (dialog != nullptr) dialog->Destroy();
  // Destroying a dialog only queues its deletion. The queue runs here, while the parent frame and
  // `host_`, which the pages were given, still exist.
  wxtest::pumpPending();
  if (manager) projectwindowtest::closeEverything(*manager, parent);
}

schedule::ProjectManager& FormatPageWindow::project() { return document->getProjectManager(); }

schedule::Layout& FormatPageWindow::layout() { return *project().getActiveLayout(); }

void FormatPageWindow::renewNotebook() {
  if (dialog != nullptr) dialog->Destroy();
  dialog = new wxDialog(parent, wxID_ANY, "Format", wxDefaultPosition, wxDefaultSize,
                        wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  notebook = new wxNotebook(dialog, 10000);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(notebook, 1, wxEXPAND);
  dialog->SetSizer(sizer);
}

}  // namespace guitest
