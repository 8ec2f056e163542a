// The project view's Tools menu: the spell check of the activity
// descriptions, the filter and report dialogs, and the imports, which the
// main frame carries out, and the exports.

#include "app/commandids.h"
#include "app/mainorvantoframe.h"
#include "app/menurows.h"
#include "app/settingsstore.h"
#include "app/spellcheckstartup.h"
#include "dialogs/dialogseam.h"
#include "document/projectdocument.h"
#include "organization/organization.h"
#include "view/menutrace.h"
#include "view/projectview.h"
#include "view/spellcheckloop.h"

#include "activitymanipcommand.h"

#include <glog/logging.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <memory>
#include <vector>

namespace orvanto {

namespace {

constexpr wxWindowID kFiltersDev = 1107;
constexpr wxWindowID kImport = 1108;
constexpr wxWindowID kImportP3 = 1109;
constexpr wxWindowID kImportSuretrak = 1110;
constexpr wxWindowID kImportMpx = 1111;
constexpr wxWindowID kImportMsXml = 1112;
constexpr wxWindowID kImportCsv = 1113;
constexpr wxWindowID kImportXer = 1114;
constexpr wxWindowID kExport = 1115;
constexpr wxWindowID kExportMpx = 1116;
constexpr wxWindowID kExportXml = 1117;
constexpr wxWindowID kExportCsv = 1118;
constexpr wxWindowID kExportExcel = 1119;
constexpr wxWindowID kExportXer = 1120;
constexpr wxWindowID kExportSdef = 1121;
constexpr wxWindowID kExportRelationships = 1122;
constexpr wxWindowID kReports = 1123;

SpellCheckEngine* readyEngine(const SpellCheckHandOver* spellCheck) {
  return spellCheck != nullptr && spellCheck->isReady() ? spellCheck->getEngine() : nullptr;
}

// The import runs as the main frame's own command, as if the planner had
// chosen it from the frame's menu.
void forwardToMainFrame(wxWindow* frame, wxWindowID frameCommand) {
  auto* child = dynamic_cast<wxMDIChildFrame*>(frame);
  wxMDIParentFrame* main = child != nullptr ? child->GetMDIParent() : nullptr;
  if (main == nullptr) {
    LOG(ERROR) << "No main frame to import with";
    return;
  }
  wxCommandEvent forwarded(wxEVT_MENU, frameCommand);
  forwarded.SetEventObject(main);
  main->GetEventHandler()->ProcessEvent(forwarded);
}

// The spell check as the view runs it: the dialog shows the checked
// activity through the view, and every correction goes through the
// document's Undo history.
class ViewDescriptionCheck : public DescriptionCheckWindow {
 public:
  explicit ViewDescriptionCheck(ProjectView& view) : view_(view) { view_.setSpellCheckCancelled(false); }
  ViewDescriptionCheck(const ViewDescriptionCheck&) = delete;
  ViewDescriptionCheck& operator=(const ViewDescriptionCheck&) = delete;
  // The checked activity may go with a later command: the view must not
  // keep pointing at it.
  ~ViewDescriptionCheck() override { view_.setSpellCheckActivity(nullptr); }

  void setCheckedActivity(const schedule::Activity& activity) override { view_.setSpellCheckActivity(&activity); }
  bool isCheckCancelled() const override { return view_.isSpellCheckCancelled(); }
  void submitCorrection(std::unique_ptr<editing::ActivityManipCommand> change) override {
    if (ProjectDocument* document = projectDocumentOf(&view_)) document->submit(std::move(change));
  }
  editing::CommandMessages* getCommandMessages() override { return view_.getCommandMessages(); }

 private:
  ProjectView& view_;
};

}  // namespace

bool ProjectView::createToolsMenu() {
  wxWindow* frame = GetFrame();
  if (frame == nullptr) return false;
  const DialogSeam& dialogs = dialogSeam();
  const SettingsStore* settings = getSettings();
  const bool developerTools = settings && settings->getBoolSetting("developer.tools.enable").value_or(false);

  menus_.tools = new wxMenu;
  // As the engine is now: a view opened before the engine had loaded never
  // offers the item, though the toolbar's tool may later reach the handler.
  if (readyEngine(getSpellCheck()) != nullptr) {
    appendRows(*menus_.tools, *frame,
               {{command::SpellCheck, "&Spell Checker...", "Check the spelling on all activity descriptions.",
                 wxITEM_NORMAL, "spell-check-@x.png"},
                kSeparator});
    menus_.tools->Enable(command::SpellCheck, dialogs.isAvailable(DialogKind::SpellCheck));
  }
  appendRows(*menus_.tools, *frame, {{command::Filters, "&Filters...", "", wxITEM_NORMAL, "funnel-@x.png"}});
  menus_.tools->Enable(command::Filters, dialogs.isAvailable(DialogKind::Filters));
  if (developerTools) {
    appendRows(*menus_.tools, *frame, {{kFiltersDev, "&Filters (DEV)...", "", wxITEM_NORMAL, "funnel-@x.png"}});
    menus_.tools->Enable(kFiltersDev, dialogs.isAvailable(DialogKind::FiltersDev));
  }

  menus_.toolsImport = new wxMenu;
  appendRows(*menus_.toolsImport, *frame,
             {{kImportXer, "Primavera P6 &XER..."},
              {kImportP3, "&Primavera 3.1..."},
              {kImportSuretrak, "Primavera &Suretrak..."},
              {kImportMsXml, "Microsoft Pro&ject XML..."},
              {kImportMpx, "&MPX..."},
              {kImportCsv, "&CSV..."}});
  // No converters for these yet.
  disable(*menus_.toolsImport, {kImportP3, kImportSuretrak, kImportCsv});
  menus_.tools->Append(new wxMenuItem(menus_.tools, kImport, "&Import", "", wxITEM_NORMAL, menus_.toolsImport));

  menus_.toolsExport = new wxMenu;
  appendRows(*menus_.toolsExport, *frame,
             {{kExportSdef, "&SDEF..."},
              {kExportXer, "Primavera P6 &XER..."},
              {kExportXml, "Microsoft Pro&ject XML..."},
              {kExportMpx, "&MPX..."},
              {kExportExcel, "&Excel..."},
              {kExportCsv, "&CSV..."},
              {kExportRelationships, "R&aw Relationships..."}});
  disable(*menus_.toolsExport,
          {kExportSdef, kExportXer, kExportXml, kExportMpx, kExportExcel, kExportCsv, kExportRelationships});
  menus_.tools->Append(new wxMenuItem(menus_.tools, kExport, "&Export...", "", wxITEM_NORMAL, menus_.toolsExport));

  appendRows(*menus_.tools, *frame, {{kReports, "&Reports..."}});
  menus_.tools->Enable(kReports, dialogs.isAvailable(DialogKind::Reports));

  // The toolbar's Spell Check and Filters tools reach these too.
  Bind(wxEVT_MENU, &ProjectView::onToolsSpellChecker, this, command::SpellCheck);
  Bind(wxEVT_MENU, &ProjectView::onToolsFilters, this, command::Filters);
  Bind(wxEVT_MENU, &ProjectView::onToolsFiltersDev, this, kFiltersDev);
  Bind(wxEVT_MENU, &ProjectView::onToolsImportXer, this, kImportXer);
  Bind(wxEVT_MENU, &ProjectView::onToolsImportP3, this, kImportP3);
  Bind(wxEVT_MENU, &ProjectView::onToolsImportSuretrak, this, kImportSuretrak);
  Bind(wxEVT_MENU, &ProjectView::onToolsImportMsXml, this, kImportMsXml);
  Bind(wxEVT_MENU, &ProjectView::onToolsImportMpx, this, kImportMpx);
  Bind(wxEVT_MENU, &ProjectView::onToolsImportCsv, this, kImportCsv);
  Bind(wxEVT_MENU, &ProjectView::onToolsReports, this, kReports);
  return true;
}

const SpellCheckHandOver* ProjectView::getSpellCheck() const {
  const MainOrvantoFrame* main = topMainFrame();
  return main != nullptr ? &main->getSpellCheck() : nullptr;
}

void ProjectView::onToolsSpellChecker(wxCommandEvent&) {
  const MenuTrace trace("Tools > Spell Checker");
  SpellCheckEngine* engine = readyEngine(getSpellCheck());
  if (engine == nullptr) {
    wxMessageBox("There was a problem initializing the spell check engine\nMake sure the dictionaries are installed",
                 "Spell Checker", wxOK | wxICON_ERROR, GetFrame());
    return;
  }
  std::unique_ptr<SpellCheckUserInterface> dialog =
      dialogSeam().createSpellCheckDialog({GetFrame(), "Spell Checker", wxSize(267, 154)}, *engine, *this);
  if (!dialog) return;
  const schedule::Organization* organization = getActiveOrganization();
  const std::vector<schedule::Activity*> rows =
      organization != nullptr ? organization->getActivities() : std::vector<schedule::Activity*>{};
  bool finished = false;
  {
    ViewDescriptionCheck window(*this);
    finished = checkDescriptions(rows, *engine, std::move(dialog), window);
  }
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

void ProjectView::onToolsImportP3(wxCommandEvent&) {
  const MenuTrace trace("Tools > Import P3");
  forwardToMainFrame(GetFrame(), command::ImportP3);
}

void ProjectView::onToolsImportSuretrak(wxCommandEvent&) {
  const MenuTrace trace("Tools > Import Suretrak");
  forwardToMainFrame(GetFrame(), command::ImportSureTrak);
}

void ProjectView::onToolsImportMsXml(wxCommandEvent&) {
  const MenuTrace trace("Tools > Import MSXML");
  forwardToMainFrame(GetFrame(), command::ImportMsProjectXml);
}

void ProjectView::onToolsImportMpx(wxCommandEvent&) {
  const MenuTrace trace("Tools > Import MPX");
  forwardToMainFrame(GetFrame(), command::ImportMpx);
}

void ProjectView::onToolsImportCsv(wxCommandEvent&) {
  const MenuTrace trace("Tools > Import CSV");
  forwardToMainFrame(GetFrame(), command::ImportCsv);
}

void ProjectView::stopCpmChecker() {
  setCpmCheckingMode(false);
  // The view keeps no balloon notes yet, so none of the checker's are left to take away.
  postHint(0x1000, "stop cpm checker");
}

}  // namespace orvanto
