// The project view's Tools menu: the spell check of the activity
// descriptions, the filter and report dialogs, and the imports, which the
// main frame carries out, and the exports.

#include "view/toolsmenu.h"

#include "dialogs/dialogseam.h"
#include "document/projectdocument.h"
#include "ground/commandids.h"
#include "ground/menurows.h"
#include "ground/settingsstore.h"
#include "ground/spellcheckstartup.h"
#include "organization/organization.h"
#include "view/menucontext.h"
#include "view/menutrace.h"
#include "view/projectmenus.h"
#include "view/spellcheckloop.h"

#include "activechain.h"
#include "activitymanager.h"
#include "activitymanipcommand.h"
#include "checker/cpmchecker.h"

#include <glog/logging.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/translation.h>

#include <cstdint>

#include <memory>
#include <vector>

namespace orvanto {

namespace {

// Folds "no hand-over" and "not ready yet" into one null, so the menu and the handler need a
// single test.
SpellCheckEngine* readyEngine(const SpellCheckHandOver* spellCheck) {
  return spellCheck != nullptr && spellCheck->isReady() ? spellCheck->getEngine() : nullptr;
}

// The import runs as the main frame's own command, as if the planner had
// chosen it from the frame's menu.
void forwardToMainFrame(wxWindow* frame, wxWindowID frameCommand) {
  // The cast also takes a null frame. A frame that is no MDI child ends in the logged error, and
  // the planner sees no message.
  auto* child = dynamic_cast<wxMDIChildFrame*>(frame);
  wxMDIParentFrame* main = child != nullptr ? child->GetMDIParent() : nullptr;
  if (main == nullptr) {
    LOG(ERROR) << "No main frame to import with";
    return;
  }
  // ProcessEvent runs the main frame's handler before it returns. Its result is dropped, so a
  // command that the frame does not handle passes without notice.
  wxCommandEvent forwarded(wxEVT_MENU, frameCommand);
  forwarded.SetEventObject(main);
  main->GetEventHandler()->ProcessEvent(forwarded);
}

// The spell check as the view runs it: the dialog shows the checked
// activity through the view, and every correction goes through the
// document's Undo history.
class ViewDescriptionCheck : public DescriptionCheckWindow {
 public:
  // Clears a cancel left over from an earlier run, which would otherwise still be reported by
  // isCheckCancelled in this one.
  explicit ViewDescriptionCheck(MenuContext& context) : context_(context) { context_.setSpellCheckCancelled(false); }
  ViewDescriptionCheck(const ViewDescriptionCheck&) = delete;
  ViewDescriptionCheck& operator=(const ViewDescriptionCheck&) = delete;
  // The checked activity may go with a later command: the view must not
  // keep pointing at it.
  ~ViewDescriptionCheck() override { context_.setSpellCheckActivity(nullptr); }

  // Hands over the activity's address, which is why the destructor has to clear it.
  void setCheckedActivity(const schedule::Activity& activity) override { context_.setSpellCheckActivity(&activity); }
  bool isCheckCancelled() const override { return context_.isSpellCheckCancelled(); }
  // Takes ownership of the command. Without a document the correction is dropped as `change` goes
  // out of scope, and the caller is not told.
  void submitCorrection(std::unique_ptr<editing::ActivityManipCommand> change) override {
    if (ProjectDocument* document = context_.document()) document->submit(std::move(change));
  }
  editing::CommandMessages* getCommandMessages() override { return context_.commandMessages(); }

 private:
  MenuContext& context_;
};

// Stops at the first explanation type that has any entries, since the caller only asks whether
// there is something to show.
bool hasExplanations(const schedule::CpmChecker& checker) {
  // Tries the values from 1 up to and including NonExemptConstraint. A type numbered beyond it
  // would not be looked at, so the bound has to move when one is added.
  for (std::int32_t type = 1; type <= static_cast<std::int32_t>(schedule::ExplanationType::NonExemptConstraint);
       ++type) {
    if (!checker.getExplanations(static_cast<schedule::ExplanationType>(type)).empty()) return true;
  }
  return false;
}

}  // namespace

// Returns before anything is allocated when there is no frame. Otherwise the menu is filled from
// top to bottom, so the order of the calls is the order of the items; attaching it to a menu bar
// is left to the caller.
bool ToolsMenu::createToolsMenu() {
  wxWindow* frame = context_.frame();
  if (frame == nullptr) return false;
  const DialogSeam& dialogs = dialogSeam();
  const SettingsStore* settings = context_.settings();
  // Missing settings and an unset value both count as off. The setting is read once here, so a
  // later change shows only in menus built afterwards.
  const bool developerTools = settings && settings->getBoolSetting("developer.tools.enable").value_or(false);

  ProjectMenus& menus = context_.menus();
  menus.tools = new wxMenu;
  // As the engine is now: a view opened before the engine had loaded never
  // offers the item, though the toolbar's tool may later reach the handler.
  if (readyEngine(context_.spellCheck()) != nullptr) {
    appendRows(*menus.tools, *frame,
               {{command::SpellCheck, "&Spell Checker...", "Check the spelling on all activity descriptions.",
                 wxITEM_NORMAL, "spell-check-@x.png"},
                kSeparator});
    // Enable looks the item up by its id, so it has to follow the appendRows call that adds it.
    // The same order holds for the other items below.
    menus.tools->Enable(command::SpellCheck, dialogs.isAvailable(DialogKind::SpellCheck));
  }
  appendRows(*menus.tools, *frame, {{command::Filters, "&Filters...", "", wxITEM_NORMAL, "funnel-@x.png"}});
  menus.tools->Enable(command::Filters, dialogs.isAvailable(DialogKind::Filters));
  if (developerTools) {
    appendRows(*menus.tools, *frame,
               {{command::FiltersDeveloper, "&Filters (DEV)...", "", wxITEM_NORMAL, "funnel-@x.png"}});
    menus.tools->Enable(command::FiltersDeveloper, dialogs.isAvailable(DialogKind::FiltersDev));
  }

  // The imports and exports not built yet are disabled with the other
  // unserved commands of the menu bar.
  menus.toolsImport = new wxMenu;
  appendRows(*menus.toolsImport, *frame,
             {{command::ToolsImportXer, "Primavera P6 &XER..."},
              {command::ToolsImportP3, "&Primavera 3.1..."},
              {command::ToolsImportSureTrak, "Primavera &Suretrak..."},
              {command::ToolsImportMsProjectXml, "Microsoft Pro&ject XML..."},
              {command::ToolsImportMpx, "&MPX..."},
              {command::ToolsImportCsv, "&CSV..."}});
  // The item is built by hand so that it carries an id of our own; AppendSubMenu would pick one
  // itself. Once appended, the item belongs to the Tools menu and the submenu goes with it.
  menus.tools->Append(
      new wxMenuItem(menus.tools, command::ToolsImportMenu, "&Import", "", wxITEM_NORMAL, menus.toolsImport));

  menus.toolsExport = new wxMenu;
  appendRows(*menus.toolsExport, *frame,
             {{command::ExportSdef, "&SDEF..."},
              {command::ExportXer, "Primavera P6 &XER..."},
              {command::ExportMsProjectXml, "Microsoft Pro&ject XML..."},
              {command::ExportMpx, "&MPX..."},
              {command::ExportExcel, "&Excel..."},
              {command::ExportCsv, "&CSV..."},
              {command::ExportRelationships, "R&aw Relationships..."}});
  // Built like the Import item, so that the submenu's entry can be found by ToolsExportMenu.
  menus.tools->Append(
      new wxMenuItem(menus.tools, command::ToolsExportMenu, "&Export...", "", wxITEM_NORMAL, menus.toolsExport));

  appendRows(*menus.tools, *frame, {{command::Reports, "&Reports..."}});
  menus.tools->Enable(command::Reports, dialogs.isAvailable(DialogKind::Reports));
  appendRows(*menus.tools, *frame,
             {kSeparator,
              {command::CpmChecker, "&CPM Checker..."},
              {command::CpmCheckerSettings, "CPM Checker &Settings..."},
              {command::ReviewExplanations, "&Review Explanations..."}});
  // Only the two rows that open a dialog are tested against the seam. CPM Checker itself keeps the
  // state appendRows gave it.
  menus.tools->Enable(command::CpmCheckerSettings, dialogs.isAvailable(DialogKind::CpmCheckerSettings));
  menus.tools->Enable(command::ReviewExplanations, dialogs.isAvailable(DialogKind::ReviewExplanations));
  return true;
}

void ToolsMenu::onToolsSpellChecker(wxCommandEvent&) {
  // Named, so that it lives until the handler returns; an unnamed temporary would be gone at the
  // end of this line. The other handlers do the same.
  const MenuTrace trace("Tools > Spell Checker");
  // Asked again here, because the engine's state may have changed since the menu was built and a
  // caller other than the menu item can reach this handler.
  SpellCheckEngine* engine = readyEngine(context_.spellCheck());
  if (engine == nullptr) {
    wxMessageBox("There was a problem initializing the spell check engine\nMake sure the dictionaries are installed",
                 "Spell Checker", wxOK | wxICON_ERROR, context_.frame());
    return;
  }
  std::unique_ptr<SpellCheckUserInterface> dialog = dialogSeam().createSpellCheckDialog(
      {context_.frame(), "Spell Checker", wxSize(267, 154)}, *engine, context_.view());
  // No dialog ends the command quietly, before the cancel flag or the view's checked activity is
  // touched.
  if (!dialog) return;
  const schedule::Organization* organization = context_.activeOrganization();
  // A copy of the list, so the order and number of rows stay fixed while corrections are
  // submitted. The activities are not copied. Without an active organization the check runs over
  // an empty list.
  const std::vector<schedule::Activity*> rows =
      organization != nullptr ? organization->getActivities() : std::vector<schedule::Activity*>{};
  bool finished = false;
  {
    // The block ends the window's life before the closing message, so the view no longer points at
    // the last checked activity while the message box waits.
    ViewDescriptionCheck window(context_);
    finished = checkDescriptions(rows, *engine, std::move(dialog), window);
  }
  // Shown only when checkDescriptions reports the run as finished; otherwise the command ends
  // without a message.
  if (finished) wxMessageBox("Spelling check finished.", "Message", wxOK | wxCENTRE, context_.frame());
}

void ToolsMenu::onToolsFilters(wxCommandEvent&) {
  const MenuTrace trace("Tools > Filters");
  dialogSeam().showFilters({context_.frame(), "Filters", wxSize(267, 185)}, context_.view());
}

void ToolsMenu::onToolsFiltersDev(wxCommandEvent&) {
  const MenuTrace trace("Tools > Filters (DEV)");
  // Has the same title and size as the ordinary filter dialog; only the seam's method differs.
  dialogSeam().showFiltersDev({context_.frame(), "Filters", wxSize(267, 185)}, context_.view());
}

void ToolsMenu::onToolsReports(wxCommandEvent&) {
  const MenuTrace trace("Tools > Reports");
  dialogSeam().showReports({context_.frame(), "Reports", wxSize(267, 123)}, context_.view());
}

void ToolsMenu::onToolsCpmCheckerSettings(wxCommandEvent&) {
  const MenuTrace trace("Tools > CPM Checker Settings");
  dialogSeam().showCpmCheckerSettings({context_.frame(), "CPM Checker Settings", wxSize(267, 185)}, context_.view());
}

void ToolsMenu::onToolsReviewExplanations(wxCommandEvent&) {
  const MenuTrace trace("Tools > Review Explanations");
  ProjectDocument* document = context_.document();
  // A missing document and a document without an active schedule both become null and end the
  // command silently, unlike an empty review, which is announced.
  const schedule::ActivityManager* schedule =
      document != nullptr ? editing::activeScheduleOrNull(document->getProjectManager()) : nullptr;
  if (schedule == nullptr) return;
  // The review has no entry to show an empty list on.
  if (!hasExplanations(schedule->getCpmChecker())) {
    wxMessageBox(_("There are no explanations to review."), _("Review Explanations"), wxOK | wxCENTRE,
                 context_.frame());
    return;
  }
  dialogSeam().showReviewExplanations({context_.frame(), "Review Explanations", wxSize(267, 185)}, context_.view());
}

void ToolsMenu::onToolsImportXer(wxCommandEvent&) {
  const MenuTrace trace("Tools > Import XER");
  // Sends the main frame's ImportXer, not the menu item's own ToolsImportXer. The other imports
  // translate their ids in the same way.
  forwardToMainFrame(context_.frame(), command::ImportXer);
}

void ToolsMenu::onToolsImportMsXml(wxCommandEvent&) {
  const MenuTrace trace("Tools > Import MSXML");
  forwardToMainFrame(context_.frame(), command::ImportMsProjectXml);
}

void ToolsMenu::onToolsImportMpx(wxCommandEvent&) {
  const MenuTrace trace("Tools > Import MPX");
  forwardToMainFrame(context_.frame(), command::ImportMpx);
}

void ToolsMenu::onToolsImportP3(wxCommandEvent&) {
  const MenuTrace trace("Tools > Import P3");
  forwardToMainFrame(context_.frame(), command::ImportP3);
}

void ToolsMenu::onToolsImportSureTrak(wxCommandEvent&) {
  const MenuTrace trace("Tools > Import SureTrak");
  forwardToMainFrame(context_.frame(), command::ImportSureTrak);
}

void ToolsMenu::onToolsExportMpx(wxCommandEvent&) {
  const MenuTrace trace("Tools > Export MPX");
  // Like every export here, does nothing when the context has no document.
  if (ProjectDocument* document = context_.document()) document->exportMpx(false);
}

void ToolsMenu::onToolsExportXml(wxCommandEvent&) {
  const MenuTrace trace("Tools > Export XML");
  // Shares exportMpx with the MPX item; the argument alone tells the two exports apart, so a
  // change there affects both.
  if (ProjectDocument* document = context_.document()) document->exportMpx(true);
}

void ToolsMenu::onToolsExportXer(wxCommandEvent&) {
  const MenuTrace trace("Tools > Export XER");
  if (ProjectDocument* document = context_.document()) document->exportXer();
}

void ToolsMenu::onToolsExportExcel(wxCommandEvent&) {
  const MenuTrace trace("Tools > Export Excel");
  if (ProjectDocument* document = context_.document()) document->exportExcel();
}

void ToolsMenu::onToolsExportSdef(wxCommandEvent&) {
  const MenuTrace trace("Tools > Export SDEF");
  if (ProjectDocument* document = context_.document()) document->exportSdef();
}

void ToolsMenu::onToolsImportCsv(wxCommandEvent&) {
  const MenuTrace trace("Tools > Import CSV");
  // Although it stands among the exports, this goes to the main frame like the other imports and
  // needs no document.
  forwardToMainFrame(context_.frame(), command::ImportCsv);
}

void ToolsMenu::onToolsExportCsv(wxCommandEvent&) {
  const MenuTrace trace("Tools > Export CSV");
  if (ProjectDocument* document = context_.document()) document->exportCsv();
}

void ToolsMenu::onToolsExportRelationships(wxCommandEvent&) {
  const MenuTrace trace("Tools > Export Relationships");
  if (ProjectDocument* document = context_.document()) document->exportRelationshipsCsv();
}

}  // namespace orvanto
