#pragma once
// The program's document set-up in small, for the tests of project documents
// and their windows: the one "*.ovx" template on a document manager and an MDI
// parent frame with a five-field status bar on top.
//
//   manager = std::make_unique<wxDocManager>();
//   parent = projectwindowtest::showParentFrame(*manager);
//   ...
//   projectwindowtest::closeEverything(*manager, parent);

#include "document/projectdocument.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "scratchfolder.h"
#include "view/projecttemplate.h"
#include "view/projectview.h"
#include "view/viewmenuhandlers.h"
#include "wxtesting.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/docmdi.h>

#include <filesystem>
#include <memory>

namespace projectwindowtest {

// Registers the template, whose views are of `viewClass` (a ProjectView) and
// documents of `documentClass` (a ProjectDocument); the manager owns it.
inline void addProjectTemplate(wxDocManager& manager, wxClassInfo* viewClass = wxCLASSINFO(orvanto::ProjectView),
                               wxClassInfo* documentClass = wxCLASSINFO(orvanto::ProjectDocument)) {
  new orvanto::ProjectTemplate(&manager, documentClass, viewClass);
}

// Registers the template and shows the frame as the application's top window.
inline wxDocMDIParentFrame* showParentFrame(wxDocManager& manager,
                                            wxClassInfo* viewClass = wxCLASSINFO(orvanto::ProjectView),
                                            wxClassInfo* documentClass = wxCLASSINFO(orvanto::ProjectDocument)) {
  addProjectTemplate(manager, viewClass, documentClass);
  auto* parent = new wxDocMDIParentFrame(&manager, nullptr, wxID_ANY, "main", wxDefaultPosition, wxSize(900, 700));
  parent->CreateStatusBar(5);
  wxTheApp->SetTopWindow(parent);
  parent->Show();
  return parent;
}

// Writes the project to `path` and opens it as the program opens a file;
// null when it did not open.
inline orvanto::ProjectDocument* openWritten(wxDocManager& manager, const schedule::ProjectManager& project,
                                             const std::filesystem::path& path) {
  filetest::putFile(path, projectfiletest::fileBytes(project, false));
  return dynamic_cast<orvanto::ProjectDocument*>(manager.CreateDocument(path.string(), wxDOC_SILENT));
}

// A new project window, as File > New would make it at `path` (nothing is
// written there) but holding `project`: its view, of the template's class,
// after the first updates, with the document unmodified. Null when no
// document or no view of class View was made.
template <class View>
View* openNewWindow(wxDocManager& manager, const std::filesystem::path& path,
                    std::unique_ptr<schedule::ProjectManager> project) {
  auto* document =
      dynamic_cast<orvanto::ProjectDocument*>(manager.CreateDocument(path.string(), wxDOC_NEW | wxDOC_SILENT));
  if (document == nullptr) return nullptr;
  document->setProjectManager(std::move(project));
  auto* view = dynamic_cast<View*>(document->GetDocumentTemplate()->CreateView(document));
  wxtest::pumpPending();
  document->Modify(false);
  return view;
}

// Closes whatever a test left open, asking nothing, then the frame.
inline void closeEverything(wxDocManager& manager, wxDocMDIParentFrame* parent) {
  for (wxObject* open : manager.GetDocuments()) {
    auto* document = dynamic_cast<orvanto::ProjectDocument*>(open);
    if (auto* view = dynamic_cast<orvanto::ProjectView*>(document->GetFirstView())) {
      view->getMenuHandlers().get<orvanto::CpmCheckerWalk>().setCpmCheckingMode(false);
    }
    for (const auto& layout : document->getProjectManager().getLayouts()) layout->setModified(false);
    document->Modify(false);
  }
  manager.CloseDocuments(true);
  wxTheApp->SetTopWindow(nullptr);
  parent->Destroy();
  wxtest::pumpPending();
}

// Leaves the system clipboard empty, so that no later test pastes what this
// one copied.
inline void emptyClipboard() {
  if (wxTheClipboard->Open()) {
    wxTheClipboard->Clear();
    wxTheClipboard->Close();
  }
}

}  // namespace projectwindowtest
