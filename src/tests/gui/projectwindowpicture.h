#pragma once
// A picture of a project file opened in its view, the way the program opens
// one: the project window in the document frame, 1200 x 800.
//
//   auto picture = std::make_unique<picturetest::ProjectWindowPicture>();
//   orvanto::ProjectView* view = picture->open(path);
//
// or, with the scene set on the opened project:
//
//   return picturetest::projectWindowPicture(arguments, [](orvanto::ProjectView& view, ProjectDocument& document)
//   {...});

#include "document/projectdocument.h"
#include "picturewindowapp.h"
#include "projectwindowtesting.h"
#include "view/projectview.h"

#include <wx/image.h>

#include <functional>
#include <memory>
#include <vector>

namespace picturetest {

class ProjectWindowPicture : public Picture {
 public:
  ProjectWindowPicture() {
    wxInitAllImageHandlers();
    manager_ = std::make_unique<wxDocManager>();
    parent_ = projectwindowtest::showParentFrame(*manager_);
    parent_->SetSize(1200, 800);
  }

  // The view of the file at `path`; null, leaving nothing to show, when the
  // file does not open.
  orvanto::ProjectView* open(const wxString& path) {
    wxDocument* document = manager_->CreateDocument(path, wxDOC_SILENT);
    auto* view = document ? dynamic_cast<orvanto::ProjectView*>(document->GetFirstView()) : nullptr;
    if (view != nullptr) setWindow(parent_);
    return view;
  }

  // Closes the project without asking to save it, then the frame.
  void close() override { projectwindowtest::closeEverything(*manager_, parent_); }

 private:
  std::unique_ptr<wxDocManager> manager_;
  wxDocMDIParentFrame* parent_ = nullptr;
};

// The picture of the project at the path `arguments` starts with, `arrange`
// setting the scene in its view and document; null without a path, and a
// picture of nothing when the file does not open.
inline std::unique_ptr<Picture> projectWindowPicture(
    const std::vector<wxString>& arguments,
    const std::function<void(orvanto::ProjectView&, orvanto::ProjectDocument&)>& arrange) {
  if (arguments.empty()) return nullptr;
  auto picture = std::make_unique<ProjectWindowPicture>();
  orvanto::ProjectView* view = picture->open(arguments[0]);
  auto* document = view ? dynamic_cast<orvanto::ProjectDocument*>(view->GetDocument()) : nullptr;
  if (document != nullptr) arrange(*view, *document);
  return picture;
}

}  // namespace picturetest
