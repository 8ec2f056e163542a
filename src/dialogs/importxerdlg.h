#pragma once
// The window an XER import keeps open while it reads and converts the file.
// It starts as a progress window (a gauge and a status line); when the file
// holds several projects, or developer tools are on, it turns into a modal
// question (combine the projects or make one storepoint each; with developer
// tools, whether comparison fields are made) and then shows progress again
// until the import ends.
//
//   ImportXerDlg dialog(mainFrame, wxID_ANY, _("Import XER"), wxDefaultPosition, wxSize(267, 185));
//   dialog.Show();
//   const prj_convert::XerProgress shown = [&](double fraction, const std::string& text) {
//     dialog.showProgress(fraction, text);
//   };
//   auto project = prj_convert::importXer(
//       file, [&](const prj_convert::XerProjectList& projects) { return dialog.askOptions(projects, settings); },
//       shown);
//
// There is no Cancel button: during the question Escape and the close box
// answer as "&Import" does; while only progress shows, the close box hides the
// window (the import goes on, and a later question shows it again) and Escape
// does nothing. The gauge and the status line change only when the rounded
// thousandths change, so that a report per row costs next to nothing.
// The import reaches it through the seam (dialogseam.h), as an
// XerImportUserInterface (importwindows.h). GUI thread only.

#include "xer/xerimport.h"

#include <wx/dialog.h>

#include <cstddef>
#include <functional>
#include <string>

class wxButton;
class wxCheckBox;
class wxGauge;
class wxPanel;
class wxRadioBox;
class wxSizer;
class wxStaticText;

namespace orvanto {

class SettingsStore;

// Whether the options question is put for a file of `projectCount` projects:
// always for more than one, otherwise only with developer tools on.
bool xerOptionsQuestionDue(std::size_t projectCount, bool developerTools);

class ImportXerDlg : public wxDialog {
 public:
  // The dialog's own id; its controls count up from it.
  static constexpr wxWindowID kDialogId = 10000;

  // No window; Create makes it.
  ImportXerDlg() = default;
  // The dialog over `parent` with the caption and size. The id, position and
  // style are not used: the dialog is always the same.
  ImportXerDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position, const wxSize& size,
               long style = 0);
  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position, const wxSize& size,
              long style = 0);

  // One progress report of the import: `fraction` 0 to 1, `message` UTF-8.
  // Only a change of the rounded thousandths shows: the gauge and the status
  // line are set, the dialog repainted and pending events let through
  // (yieldForInput). Answers whether the report showed.
  bool showProgress(double fraction, const std::string& message);

  // The importer's question: how to import `projects`. Reads
  // "developer.tools.enable" from `settings`. Without a question every field
  // is 0; otherwise the dialog runs modally and, after "&Import", shows
  // progress again with the answer's controls disabled. A modal run that ends
  // otherwise than with OK answers cancel_import_t.
  prj_convert::XerImportChoice askOptions(const prj_convert::XerProjectList& projects, const SettingsStore& settings);

  // How pending events are let through after a visible change. By default
  // wxSafeYield for this dialog, which keeps input from every other window;
  // a caller that keeps a Cancel elsewhere reachable puts its own here.
  void setYield(std::function<void()> yield) { yield_ = std::move(yield); }

  // The controls, for whoever drives the dialog in place of a planner.
  wxGauge* getGauge() const { return gauge_; }
  wxStaticText* getStatusLine() const { return status_; }
  wxRadioBox* getMultipleProjectChoice() const { return multipleProjects_; }
  wxPanel* getDeveloperPanel() const { return developerPanel_; }
  wxCheckBox* getComparisonOption() const { return comparison_; }
  wxButton* getImportButton() const { return importButton_; }

 private:
  void CreateControls();
  void yieldForInput();
  void backToProgress();

  wxGauge* gauge_ = nullptr;
  wxStaticText* status_ = nullptr;
  wxRadioBox* multipleProjects_ = nullptr;
  wxPanel* developerPanel_ = nullptr;
  wxCheckBox* comparison_ = nullptr;
  wxButton* importButton_ = nullptr;
  wxSizer* topSizer_ = nullptr;
  std::function<void()> yield_;

  wxDECLARE_DYNAMIC_CLASS(ImportXerDlg);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
