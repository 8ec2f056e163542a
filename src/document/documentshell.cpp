/*
 * Finds who answers a document's requests to the windows above it. documentShellOf looks for a
 * DocumentShell in the document's template and falls back on a shell without state.
 */
#include "document/documentshell.h"

#include <wx/docview.h>

namespace orvanto {

namespace {

class NoShell final : public DocumentShell {
 public:
  void showStartWindow(bool) override {}
  void followActiveViewAfter(const wxDocument&) override {}
  void offerStartWindow() override {}
  void viewsLaidOutUnchanged(const wxDocument&) override {}
  bool isInCpmCheckingMode(const wxView*) const override { return false; }
  std::optional<editing::NewProjectChoices> askNewProject(wxWindow*) override { return std::nullopt; }
  LockedFileChoice askAboutLockedFile(wxWindow*, const editing::LockInfo&) override { return LockedFileChoice::Cancel; }
  std::optional<prj_convert::XerExportOptions> askXerExportOptions(wxWindow*,
                                                                   const schedule::ProjectManager&) override {
    return std::nullopt;
  }
  bool askSdefExportSettings(wxWindow*, schedule::ProjectManager&, bool&) override { return false; }
};

}  // namespace

DocumentShell& documentShellOf(const wxDocument& document) {
  // Static, because callers get a reference that must outlive this call.
  static NoShell none;
  // Matches only a template whose class also derives from DocumentShell; a document without a
  // template gives null and falls through too.
  if (auto* shell = dynamic_cast<DocumentShell*>(document.GetDocumentTemplate())) return *shell;
  return none;
}

}  // namespace orvanto
