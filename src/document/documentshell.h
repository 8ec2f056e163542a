#pragma once
// What a project document asks of the windows above it, which its floor
// cannot name: the main frame (the start window, the toolbar in step with the
// view that stays active), its views (their first layout, the CPM checking
// mode), the application's start window, and the four questions it puts to the
// planner (New Project, the file opened elsewhere, the XER and the SDEF export
// options). The document's template answers for it: the program's template
// (view/projecttemplate.h) asks the main frame and the dialog seam. A document
// on another template has no shell: it asks nothing, every question answers as
// Cancel, and nothing above it hears of it.
//
//   DocumentShell& shell = documentShellOf(document);
//   if (const std::optional<editing::NewProjectChoices> choices = shell.askNewProject(parent)) ...
//
// GUI thread only.

#include "newprojectdefaults.h"
#include "xer_export/xerexportoptions.h"

#include <optional>

class wxDocument;
class wxView;
class wxWindow;

namespace editing {
struct LockInfo;
}

namespace schedule {
class ProjectManager;
}

namespace orvanto {

// What the planner chose when the file is held by somebody else.
enum class LockedFileChoice {
  OpenReadOnly,
  RemoveLock,
  Cancel,
  // Nothing chosen: the open goes on as if there had been no question.
  None,
};

class DocumentShell {
 public:
  virtual ~DocumentShell() = default;

  // Shows or hides the main frame's start window.
  virtual void showStartWindow(bool show) = 0;
  // Brings the main frame in step with the view that stays active once
  // `closing` is gone: none when that view is one of `closing`'s.
  virtual void followActiveViewAfter(const wxDocument& closing) = 0;
  // Offers the application's start window: no other document stays open.
  virtual void offerStartWindow() = 0;

  // The document was read and its views made; nothing has touched the project
  // since their first layout, which each may take as laid out already.
  virtual void viewsLaidOutUnchanged(const wxDocument& document) = 0;
  // Whether `view` (a document's first; null: none) is in the CPM checking mode.
  virtual bool isInCpmCheckingMode(const wxView* view) const = 0;

  // ---- The questions, each shown over `parent` ----
  // The new project's choices, or none for Cancel.
  virtual std::optional<editing::NewProjectChoices> askNewProject(wxWindow* parent) = 0;
  // Whether to open a file that `lock` says another holds.
  virtual LockedFileChoice askAboutLockedFile(wxWindow* parent, const editing::LockInfo& lock) = 0;
  // The XER export's options for `project`, or none for Cancel.
  virtual std::optional<prj_convert::XerExportOptions> askXerExportOptions(wxWindow* parent,
                                                                           const schedule::ProjectManager& project) = 0;
  // The SDEF export's settings, kept in `project` on OK: false for Cancel.
  // `changedProject` says whether OK changed any of them.
  virtual bool askSdefExportSettings(wxWindow* parent, schedule::ProjectManager& project, bool& changedProject) = 0;
};

// The shell of `document`'s template, or the one that asks nothing.
DocumentShell& documentShellOf(const wxDocument& document);

}  // namespace orvanto
