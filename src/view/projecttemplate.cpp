/*
 * Connects the document classes to the dialogs, the main frame and the application. The
 * constructor registers the file type with the document manager, and the remaining methods answer
 * calls made through DocumentShell. Those that ask a question fill an answer object, pass it to
 * the dialog seam and translate the returned button id. Those that reach the main frame or the
 * application do nothing when there is none. No state is kept between calls.
 */
#include "view/projecttemplate.h"

#include "dialogs/dialogseam.h"
#include "dialogs/filelockeddialog.h"
#include "document/projectdocument.h"
#include "lockfile.h"
#include "view/projectview.h"
#include "view/shell.h"
#include "view/viewmenuhandlers.h"

#include <wx/translation.h>

namespace orvanto {

namespace {

// Where each question shows, as the document has always shown it.
const wxSize kQuestionSize(267, 185);

}  // namespace

// A null class falls back to ProjectDocument or ProjectView, so only a caller with a class of its
// own needs to pass one.
ProjectTemplate::ProjectTemplate(wxDocManager* manager, wxClassInfo* documentClass, wxClassInfo* viewClass)
    : wxDocTemplate(manager, "Orvanto Project (XML)", "*.ovx", wxString(), "ovx", "Orvanto Project Doc",
                    "Orvanto Project View", documentClass ? documentClass : wxCLASSINFO(ProjectDocument),
                    viewClass ? viewClass : wxCLASSINFO(ProjectView), wxTEMPLATE_VISIBLE) {}

void ProjectTemplate::showStartWindow(bool show) {
  if (ShellFrame* main = topMainFrame()) main->showDashboard(show);
}

void ProjectTemplate::followActiveViewAfter(const wxDocument& closing) {
  ShellFrame* main = topMainFrame();
  if (main == nullptr) return;
  auto* next = dynamic_cast<ProjectView*>(closing.GetDocumentManager()->GetCurrentView());
  // The closing document's view can still be the manager's current one. It counts as no view, so
  // the main frame does not sync with a view that is about to go.
  if (next && next->GetDocument() == &closing) next = nullptr;
  main->syncWithView(next);
}

void ProjectTemplate::offerStartWindow() {
  if (ShellApplication* app = shellApplication()) app->showDashboard(true);
}

void ProjectTemplate::viewsLaidOutUnchanged(const wxDocument& document) {
  for (wxObject* view : document.GetViews()) {
    if (auto* projectView = dynamic_cast<ProjectView*>(view)) {
      projectView->getUpdatePipeline().vouchUnchangedSinceLastUpdate();
    }
  }
}

bool ProjectTemplate::isInCpmCheckingMode(const wxView* view) const {
  const auto* projectView = dynamic_cast<const ProjectView*>(view);
  return projectView && projectView->getMenuHandlers().get<CpmCheckerWalk>().isCpmCheckingMode();
}

std::optional<editing::NewProjectChoices> ProjectTemplate::askNewProject(wxWindow* parent) {
  NewProjectDialogAnswer answer;
  // Only Cancel counts as a refusal here; the export questions below instead need wxID_OK.
  if (dialogSeam().showNewProject({parent, _("New Project"), kQuestionSize}, answer) == wxID_CANCEL) {
    return std::nullopt;
  }
  return answer.choices;
}

LockedFileChoice ProjectTemplate::askAboutLockedFile(wxWindow* parent, const editing::LockInfo& lock) {
  FileLockedAnswer answer{editing::lockOwnerLabel(lock), editing::lockDateLabel(lock)};
  // The answer carries the lock's owner and date into the dialog. An id that is none of the three
  // buttons becomes None, which callers can tell from a deliberate Cancel.
  switch (dialogSeam().showFileLocked({parent, _("File Opened Elsewhere"), kQuestionSize}, answer)) {
    case wxID_OK:
      return LockedFileChoice::OpenReadOnly;
    case FileLockedDialog::kRemoveLockId:
      return LockedFileChoice::RemoveLock;
    case wxID_CANCEL:
      return LockedFileChoice::Cancel;
    default:
      return LockedFileChoice::None;
  }
}

std::optional<prj_convert::XerExportOptions> ProjectTemplate::askXerExportOptions(
    wxWindow* parent, const schedule::ProjectManager& project) {
  ExportXerAnswer answer{&project, {}};
  if (dialogSeam().showExportXer({parent, _("Export XER"), kQuestionSize}, answer) != wxID_OK) return std::nullopt;
  return answer.options;
}

bool ProjectTemplate::askSdefExportSettings(wxWindow* parent, schedule::ProjectManager& project, bool& changedProject) {
  ExportSdefAnswer answer{&project, false};
  if (dialogSeam().showExportSdef({parent, _("Export SDEF"), kQuestionSize}, answer) != wxID_OK) return false;
  // Written only after OK; otherwise the caller's flag keeps the value it had.
  changedProject = answer.changedProject;
  return true;
}

}  // namespace orvanto
