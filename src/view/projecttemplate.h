#pragma once
// The program's one document template: "*.ovx" files become a ProjectDocument
// shown in a ProjectView. It is also the documents' shell
// (document/documentshell.h): it asks the questions through the dialog seam
// and reaches the main frame and the application through view/shell.h.
//
//   new ProjectTemplate(docManager);   // the manager owns it
//
// GUI thread only.

#include "document/documentshell.h"

#include <wx/docview.h>

namespace orvanto {

class ProjectTemplate : public wxDocTemplate, public DocumentShell {
 public:
  // Registers itself with `manager`, which owns it. Its documents are of
  // `documentClass` (a ProjectDocument), its views of `viewClass` (a
  // ProjectView).
  explicit ProjectTemplate(wxDocManager* manager, wxClassInfo* documentClass = nullptr,
                           wxClassInfo* viewClass = nullptr);

  void showStartWindow(bool show) override;
  void followActiveViewAfter(const wxDocument& closing) override;
  void offerStartWindow() override;
  void viewsLaidOutUnchanged(const wxDocument& document) override;
  bool isInCpmCheckingMode(const wxView* view) const override;
  std::optional<editing::NewProjectChoices> askNewProject(wxWindow* parent) override;
  LockedFileChoice askAboutLockedFile(wxWindow* parent, const editing::LockInfo& lock) override;
  std::optional<prj_convert::XerExportOptions> askXerExportOptions(wxWindow* parent,
                                                                   const schedule::ProjectManager& project) override;
  bool askSdefExportSettings(wxWindow* parent, schedule::ProjectManager& project, bool& changedProject) override;
};

}  // namespace orvanto
