#pragma once
// The document of the program's document/view framework: one open project.
// The document manager makes one for every file it opens through the single
// template "*.ovx", in its least form for now: it owns the project, reads it
// with the native reader, and on closing brings the main frame back to the
// state without a project.
//
//   docManager->CreateDocument("plan.ovx", wxDOC_SILENT);   // reads, then makes the ProjectView
//
// A file that cannot be read shows the reader's sentence in a message box and
// leaves no document behind. GUI thread only.

#include <wx/docview.h>

#include <filesystem>
#include <memory>

namespace schedule {
class ProjectManager;
}

namespace orvanto {

// ".ovx", the native project file's extension.
std::filesystem::path nativeFileExtension();

class ProjectDocument : public wxDocument {
 public:
  // Holds an empty project until a file is read or a project is handed over.
  ProjectDocument();
  ~ProjectDocument() override;

  // The document's project; never null.
  schedule::ProjectManager& getProjectManager() const { return *project_; }
  // Makes `project` (not null) the document's, deleting the one it held.
  void setProjectManager(std::unique_ptr<schedule::ProjectManager> project);

  // New and silent together (an import hands its project over afterwards):
  // success at once, without a view. Opening a file: success, the view is made
  // once the file has been read, so that its frame shows the project's title.
  // Otherwise a new, empty project with its view.
  bool OnCreate(const wxString& path, long flags) override;
  // Reads the file with the native reader. On failure shows the reader's
  // message (parent: the top window) and answers false, and the document
  // manager drops the document.
  bool OnOpenDocument(const wxString& file) override;
  // Brings the main frame's toolbar in step with what stays open, empties
  // every field of the main frame's status bar, and offers the start window.
  bool OnCloseDocument() override;

 private:
  std::unique_ptr<schedule::ProjectManager> project_;

  wxDECLARE_DYNAMIC_CLASS(ProjectDocument);
};

}  // namespace orvanto
