#pragma once
// The windows the main frame's imports keep up while they run, as the dialog
// seam (dialogseam.h) makes them: the Microsoft Project imports' "Import"
// window (importprogresswindow.h) and the XER import's window
// (importxerdlg.h), which can turn into a modal options question. Each comes
// hidden, so that the import can first take input away from every other
// window (app/importguard.h); then it is shown and told the reports the
// import lets through:
//
//   const std::unique_ptr<XerImportUserInterface> window =
//       dialogSeam().createXerImportWindow({frame, _("Import XER"), wxSize(267, 185)});
//   ImportGuard guard(frame, window->window());
//   window->setYield([&guard] { guard.yield(); });
//   window->show();
//   window->showProgress(0.25, "Reading TASK");
//   const prj_convert::XerImportChoice choice = window->askOptions(projects, settings);
//
// The window goes with the object. GUI thread only.

#include "xer/xerimport.h"

#include <functional>
#include <string>

class wxWindow;

namespace base {
struct ProgressReport;
}

namespace orvanto {

class SettingsStore;

// What both import windows have.
class ImportUserInterface {
 public:
  virtual ~ImportUserInterface() = default;
  // The window itself, which the import keeps enabled while it runs.
  virtual wxWindow& window() = 0;
  // Shows the window modeless and paints it at once.
  virtual void show() = 0;
};

// The "Import" window: the step text over a gauge of the import's steps.
class ImportProgressUserInterface : public ImportUserInterface {
 public:
  // The report's step of its steps and its text, painted at once.
  virtual void showReport(const base::ProgressReport& report) = 0;
};

// The XER import's window; ImportXerDlg says how each call shows.
class XerImportUserInterface : public ImportUserInterface {
 public:
  // `fraction` 0 to 1, `message` UTF-8.
  virtual void showProgress(double fraction, const std::string& message) = 0;
  // The importer's question of how to import `projects`, put modally only
  // when it is due (xerOptionsQuestionDue), with developer tools as
  // `settings` have them.
  virtual prj_convert::XerImportChoice askOptions(const prj_convert::XerProjectList& projects,
                                                  const SettingsStore& settings) = 0;
  // How pending events are let through after a visible change.
  virtual void setYield(std::function<void()> yield) = 0;
};

}  // namespace orvanto
