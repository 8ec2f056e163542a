// The project view's Tools menu: the spell check of the activity
// descriptions, the filter and report dialogs, and the imports, which the
// main frame carries out, and the exports.

#include "dialogs/dialogseam.h"
#include "document/projectdocument.h"
#include "ground/commandids.h"
#include "ground/menurows.h"
#include "ground/settingsstore.h"
#include "ground/spellcheckstartup.h"
#include "organization/organization.h"
#include "projectviewupdatehints.h"
#include "view/menutrace.h"
#include "view/projectview.h"
#include "view/shell.h"
#include "view/spellcheckloop.h"

#include "activitymanipcommand.h"
#include "balloonnotelist.h"

#include <glog/logging.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <memory>
#include <vector>

namespace orvanto {

namespace {

// Turns both "no hand-over object" and "engine not ready yet" into null, so that the menu and the
// command handler need a single test. The null check has to come first, since isReady is called
// through the pointer.
SpellCheckEngine* readyEngine(const SpellCheckHandOver* spellCheck) {
  return spellCheck != nullptr && spellCheck->isReady() ? spellCheck->getEngine() : nullptr;
}

// The import runs as the main frame's own command, as if the planner had
// chosen it from the frame's menu.
void forwardToMainFrame(wxWindow* frame, wxWindowID frameCommand) {
  // The cast gives null for a null frame and also for a frame that is not an MDI child. Both cases
  // end in the logged branch below, with no event sent.
  auto* child = dynamic_cast<wxMDIChildFrame*>(frame);
  wxMDIParentFrame* main = child != nullptr ? child->GetMDIParent() : nullptr;
  if (main == nullptr) {
    LOG(ERROR) << "No main frame to import with";
    return;
  }
  // The event carries the id of the main frame's own command, not that of the item chosen here:
  // ToolsImportXer in this menu goes out as ImportXer.
  wxCommandEvent forwarded(wxEVT_MENU, frameCommand);
  forwarded.SetEventObject(main);
  // ProcessEvent runs the handlers before it returns, unlike a queued event, so the import command
  // has been handled when the Tools handler ends.
  main->GetEventHandler()->ProcessEvent(forwarded);
}

// The spell check as the view runs it: the dialog shows the checked
// activity through the view, and every correction goes through the
// document's Undo history.
class ViewDescriptionCheck : public DescriptionCheckWindow {
 public:
  // The cancelled flag lives in the view and outlasts a check. Clearing it here keeps a cancel
  // from an earlier run from ending the new one at once.
  explicit ViewDescriptionCheck(ProjectView& view) : view_(view) { view_.setSpellCheckCancelled(false); }
  // A copy would clear the view's checked activity in its own destructor while the first object
  // was still in use.
  ViewDescriptionCheck(const ViewDescriptionCheck&) = delete;
  ViewDescriptionCheck& operator=(const ViewDescriptionCheck&) = delete;
  // The checked activity may go with a later command: the view must not
  // keep pointing at it.
  ~ViewDescriptionCheck() override { view_.setSpellCheckActivity(nullptr); }

  // The view receives the address of the activity, not a copy. The pointer stays set until the
  // next checked activity replaces it or the destructor clears it.
  void setCheckedActivity(const schedule::Activity& activity) override { view_.setSpellCheckActivity(&activity); }
  bool isCheckCancelled() const override { return view_.isSpellCheckCancelled(); }
  // Ownership of the change passes to the document. When the view has no document, the change is
  // simply destroyed here and nothing is corrected.
  void submitCorrection(std::unique_ptr<editing::ActivityManipCommand> change) override {
    if (ProjectDocument* document = projectDocumentOf(&view_)) document->submit(std::move(change));
  }
  editing::CommandMessages* getCommandMessages() override { return view_.getCommandMessages(); }

 private:
  // A plain reference, so this object must not outlive the view. The spell check handler meets
  // this by keeping it as a local.
  ProjectView& view_;
};

}  // namespace

// Builds the menu from top to bottom, so the order of the calls is the order of the items. Without
// a frame it returns false before anything is allocated, and menus_ stays as it was.
bool ProjectView::createToolsMenu() {
  wxWindow* frame = GetFrame();
  if (frame == nullptr) return false;
  const DialogSeam& dialogs = dialogSeam();
  const SettingsStore* settings = getSettings();
  // Missing settings and an unset value both count as off, so the developer item shows up just
  // where the setting is explicitly true.
  const bool developerTools = settings && settings->getBoolSetting("developer.tools.enable").value_or(false);

  menus_.tools = new wxMenu;
  // As the engine is now: a view opened before the engine had loaded never
  // offers the item, though the toolbar's tool may later reach the handler.
  if (readyEngine(getSpellCheck()) != nullptr) {
    appendRows(*menus_.tools, *frame,
               {{command::SpellCheck, "&Spell Checker...", "Check the spelling on all activity descriptions.",
                 wxITEM_NORMAL, "spell-check-@x.png"},
                kSeparator});
    // An item can be enabled or disabled only after it has been appended, because wxMenu looks it
    // up by its id. The same order holds for the other Enable calls in this method.
    menus_.tools->Enable(command::SpellCheck, dialogs.isAvailable(DialogKind::SpellCheck));
  }
  appendRows(*menus_.tools, *frame, {{command::Filters, "&Filters...", "", wxITEM_NORMAL, "funnel-@x.png"}});
  menus_.tools->Enable(command::Filters, dialogs.isAvailable(DialogKind::Filters));
  if (developerTools) {
    appendRows(*menus_.tools, *frame,
               {{command::FiltersDeveloper, "&Filters (DEV)...", "", wxITEM_NORMAL, "funnel-@x.png"}});
    menus_.tools->Enable(command::FiltersDeveloper, dialogs.isAvailable(DialogKind::FiltersDev));
  }

  // The imports and exports not built yet are disabled with the other
  // unserved commands of the menu bar.
  menus_.toolsImport = new wxMenu;
  appendRows(*menus_.toolsImport, *frame,
             {{command::ToolsImportXer, "Primavera P6 &XER..."},
              {command::ToolsImportP3, "&Primavera 3.1..."},
              {command::ToolsImportSureTrak, "Primavera &Suretrak..."},
              {command::ToolsImportMsProjectXml, "Microsoft Pro&ject XML..."},
              {command::ToolsImportMpx, "&MPX..."},
              {command::ToolsImportCsv, "&CSV..."}});
  // Appending the item hands the submenu over to the Tools menu, which deletes it along with its
  // items. From here on menus_.toolsImport is a borrowed pointer for later lookups and must not be
  // deleted separately.
  menus_.tools->Append(
      new wxMenuItem(menus_.tools, command::ToolsImportMenu, "&Import", "", wxITEM_NORMAL, menus_.toolsImport));

  menus_.toolsExport = new wxMenu;
  appendRows(*menus_.toolsExport, *frame,
             {{command::ExportSdef, "&SDEF..."},
              {command::ExportXer, "Primavera P6 &XER..."},
              {command::ExportMsProjectXml, "Microsoft Pro&ject XML..."},
              {command::ExportMpx, "&MPX..."},
              {command::ExportExcel, "&Excel..."},
              {command::ExportCsv, "&CSV..."},
              {command::ExportRelationships, "R&aw Relationships..."}});
  // Ownership works as for the import submenu: the Tools menu deletes it, and menus_.toolsExport
  // merely points at it.
  menus_.tools->Append(
      new wxMenuItem(menus_.tools, command::ToolsExportMenu, "&Export...", "", wxITEM_NORMAL, menus_.toolsExport));

  appendRows(*menus_.tools, *frame, {{command::Reports, "&Reports..."}});
  menus_.tools->Enable(command::Reports, dialogs.isAvailable(DialogKind::Reports));
  appendRows(*menus_.tools, *frame, {kSeparator, {command::CpmChecker, "&CPM Checker..."}});
  return true;
}

// Looks the main frame up afresh on every call, so callers see the present state of the hand-over.
// No main frame gives null, which readyEngine treats like an engine that is not ready.
const SpellCheckHandOver* ProjectView::getSpellCheck() const {
  const ShellFrame* main = topMainFrame();
  return main != nullptr ? &main->getSpellCheck() : nullptr;
}

void ProjectView::onToolsSpellChecker(wxCommandEvent&) {
  const MenuTrace trace("Tools > Spell Checker");
  // Readiness is asked again here instead of being remembered from the building of the menu, since
  // the two moments can be far apart.
  SpellCheckEngine* engine = readyEngine(getSpellCheck());
  if (engine == nullptr) {
    wxMessageBox("There was a problem initializing the spell check engine\nMake sure the dictionaries are installed",
                 "Spell Checker", wxOK | wxICON_ERROR, GetFrame());
    return;
  }
  // The dialog is created before the ViewDescriptionCheck below. If no dialog comes back, the
  // handler leaves without having touched the view's cancelled flag or its checked activity.
  std::unique_ptr<SpellCheckUserInterface> dialog =
      dialogSeam().createSpellCheckDialog({GetFrame(), "Spell Checker", wxSize(267, 154)}, *engine, *this);
  if (!dialog) return;
  const schedule::Organization* organization = getActiveOrganization();
  // The list is a local one, so later changes to the organization's own list do not disturb the
  // loop, but the activities behind the pointers are shared. Without an organization the check
  // runs over an empty list.
  const std::vector<schedule::Activity*> rows =
      organization != nullptr ? organization->getActivities() : std::vector<schedule::Activity*>{};
  bool finished = false;
  {
    // The inner block ends the window object before the message box opens. The box runs its own
    // event loop, and by then the view no longer points at a checked activity.
    ViewDescriptionCheck window(*this);
    finished = checkDescriptions(rows, *engine, std::move(dialog), window);
  }
  // The message depends on the result of checkDescriptions: when that is false the handler ends
  // silently.
  if (finished) wxMessageBox("Spelling check finished.", "Message", wxOK | wxCENTRE, GetFrame());
}

void ProjectView::onToolsFilters(wxCommandEvent&) {
  const MenuTrace trace("Tools > Filters");
  dialogSeam().showFilters({GetFrame(), "Filters", wxSize(267, 185)}, *this);
}

void ProjectView::onToolsFiltersDev(wxCommandEvent&) {
  const MenuTrace trace("Tools > Filters (DEV)");
  dialogSeam().showFiltersDev({GetFrame(), "Filters", wxSize(267, 185)}, *this);
}

void ProjectView::onToolsReports(wxCommandEvent&) {
  const MenuTrace trace("Tools > Reports");
  dialogSeam().showReports({GetFrame(), "Reports", wxSize(267, 123)}, *this);
}

void ProjectView::onToolsImportXer(wxCommandEvent&) {
  const MenuTrace trace("Tools > Import XER");
  forwardToMainFrame(GetFrame(), command::ImportXer);
}

void ProjectView::onToolsImportMsXml(wxCommandEvent&) {
  const MenuTrace trace("Tools > Import MSXML");
  forwardToMainFrame(GetFrame(), command::ImportMsProjectXml);
}

void ProjectView::onToolsImportMpx(wxCommandEvent&) {
  const MenuTrace trace("Tools > Import MPX");
  forwardToMainFrame(GetFrame(), command::ImportMpx);
}

void ProjectView::onToolsImportP3(wxCommandEvent&) {
  const MenuTrace trace("Tools > Import P3");
  forwardToMainFrame(GetFrame(), command::ImportP3);
}

void ProjectView::onToolsImportSureTrak(wxCommandEvent&) {
  const MenuTrace trace("Tools > Import SureTrak");
  forwardToMainFrame(GetFrame(), command::ImportSureTrak);
}

// The MPX and the Microsoft XML export share one document call. The argument tells them apart:
// false here, true in onToolsExportXml. As in the other export handlers, a view without a document
// just leaves the trace.
void ProjectView::onToolsExportMpx(wxCommandEvent&) {
  const MenuTrace trace("Tools > Export MPX");
  if (ProjectDocument* document = projectDocumentOf(this)) document->exportMpx(false);
}

void ProjectView::onToolsExportXml(wxCommandEvent&) {
  const MenuTrace trace("Tools > Export XML");
  if (ProjectDocument* document = projectDocumentOf(this)) document->exportMpx(true);
}

void ProjectView::onToolsExportXer(wxCommandEvent&) {
  const MenuTrace trace("Tools > Export XER");
  if (ProjectDocument* document = projectDocumentOf(this)) document->exportXer();
}

void ProjectView::onToolsExportExcel(wxCommandEvent&) {
  const MenuTrace trace("Tools > Export Excel");
  if (ProjectDocument* document = projectDocumentOf(this)) document->exportExcel();
}

void ProjectView::onToolsExportSdef(wxCommandEvent&) {
  const MenuTrace trace("Tools > Export SDEF");
  if (ProjectDocument* document = projectDocumentOf(this)) document->exportSdef();
}

void ProjectView::onToolsImportCsv(wxCommandEvent&) {
  const MenuTrace trace("Tools > Import CSV");
  forwardToMainFrame(GetFrame(), command::ImportCsv);
}

void ProjectView::onToolsExportCsv(wxCommandEvent&) {
  const MenuTrace trace("Tools > Export CSV");
  if (ProjectDocument* document = projectDocumentOf(this)) document->exportCsv();
}

void ProjectView::onToolsExportRelationships(wxCommandEvent&) {
  const MenuTrace trace("Tools > Export Relationships");
  if (ProjectDocument* document = projectDocumentOf(this)) document->exportRelationshipsCsv();
}

// The order matters: the mode is switched off and the balloon notes are removed first, and the
// hint goes out last, so that panes refreshed because of it already find the checker's state gone.
void ProjectView::stopCpmChecker() {
  setCpmCheckingMode(false);
  visualization::removeCpmBalloonNotes(balloonNotes_);
  postHint(editing::ProjectViewUpdateHints::AllPanesOfCurrentView, "stop cpm checker");
}

}  // namespace orvanto
