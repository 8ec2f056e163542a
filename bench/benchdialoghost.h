#pragma once
// What a benchmark of a library dialog opens it over: a project document
// with its command processor, a view that only carries the document (all the
// dialogs ask of it) and a shown frame as the parent.
//
//   BenchDialogHost host(std::move(project));
//   ResourceLibraryDialog dialog(host.view, host.frame, "Resource Library", wxSize(267, 185));
//
// The toolkit needs a display: for WINDOWED benchmark programs.

#include "document/projectcommandprocessor.h"
#include "document/projectdocument.h"
#include "projectmanager.h"

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/frame.h>

#include <memory>

class BenchDialogHost {
 public:
  explicit BenchDialogHost(std::unique_ptr<schedule::ProjectManager> project) {
    document->setProjectManager(std::move(project));
    document->SetCommandProcessor(new orvanto::ProjectCommandProcessor);
    view.SetDocument(document);
    frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(800, 600));
    frame->Show();
    wxYield();
  }
  ~BenchDialogHost() {
    frame->Destroy();
    wxYield();
    view.SetDocument(nullptr);
    delete document;
  }
  BenchDialogHost(const BenchDialogHost&) = delete;
  BenchDialogHost& operator=(const BenchDialogHost&) = delete;

  class View : public wxView {
   public:
    void OnDraw(wxDC*) override {}
  };

  orvanto::ProjectDocument* document = new orvanto::ProjectDocument;
  View view;
  wxFrame* frame = nullptr;
};
