#include "app/mainorvantoframe.h"

#include "app/commandids.h"
#include "app/mainmenus.h"
#include "app/maintoolbar.h"
#include "app/orvantostatusbar.h"
#include "app/settingsstore.h"
#include "document/projectdocument.h"
#include "layout/layout.h"
#include "msproject/mpxmlprogress.h"
#include "projectmanager.h"
#include "view/dockpanes.h"
#include "view/mousehandler.h"
#include "view/projectviewupdatehintsobject.h"
#include "view/viewfacts.h"

#include <glog/logging.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/helpbase.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/toolbar.h>

namespace orvanto {

namespace {

OrvantoStatusBar* mainStatusBar = nullptr;

// The pane toggles, each with the pane it shows; the timescaled graphs are not a pane.
struct PaneToggle {
  wxWindowID tool;
  wxWindowID viewItem;
  const char* pane;
};
constexpr PaneToggle kPaneToggles[] = {
    {command::ToggleActivityEditor, command::ViewActivityEditor, dockpane::ActivityEditor},
    {command::ToggleActivityCodes, command::ViewActivityCodes, dockpane::ActivityCodes},
    {command::TogglePredecessors, command::ViewPredecessors, dockpane::Predecessors},
    {command::ToggleSuccessors, command::ViewSuccessors, dockpane::Successors},
    {command::ToggleResourceAssignments, command::ViewResourceAssignments, dockpane::ResourceAssignments},
    {command::ToggleTaskNotes, command::ViewTaskNotes, dockpane::TaskNotes},
    {command::ToggleUserDefinedFields, command::ViewUserDefinedFields, dockpane::UserDefinedFields},
};

// The tools that act on a project window, spell check and the mouse modes aside.
constexpr wxWindowID kViewTools[] = {
    command::ToggleActivityEditor,
    command::ToggleActivityCodes,
    command::TogglePredecessors,
    command::ToggleSuccessors,
    command::ToggleResourceAssignments,
    command::ToggleTimescaledGraphs,
    command::ToggleTaskNotes,
    command::ToggleUserDefinedFields,
    command::Filters,
    command::ScheduleNow,
    command::ZoomIn,
    command::ZoomActual,
    command::ZoomOut,
};

constexpr wxWindowID kMouseModeTools[] = {command::MouseModeDrawText, command::MouseModeDrawImage,
                                          command::MouseModeEdit, command::MouseModeDrawActivity};

template <std::size_t N>
void enableTools(wxToolBar& toolBar, const wxWindowID (&ids)[N], bool enable) {
  for (const wxWindowID id : ids) toolBar.EnableTool(id, enable);
}

// Check and enable only items the menu has: a project window's menus may lack some.
void checkItem(wxMenu& menu, wxWindowID id, bool check) {
  if (wxMenuItem* item = menu.FindItem(id)) item->Check(check);
}
void enableItem(wxMenu& menu, wxWindowID id, bool enable) {
  if (wxMenuItem* item = menu.FindItem(id)) item->Enable(enable);
}

void syncViewMenu(wxMenu& menu, const ViewFacts& view, const schedule::Layout* layout) {
  if (layout != nullptr) {
    const bool network = layout->getViewKind() == schedule::Layout::Network;
    const bool relationships = layout->getShowRelationships();
    checkItem(menu, command::ViewBarChart, layout->getViewKind() == schedule::Layout::BarChart);
    checkItem(menu, command::ViewNetwork, network);
    checkItem(menu, command::ViewShowRelationships, relationships);
    enableItem(menu, command::ViewShowNonDrivingRelationships, relationships);
    checkItem(menu, command::ViewShowNonDrivingRelationships,
              relationships && layout->getShowNonDrivingRelationships());
    enableItem(menu, command::ViewShowRetainedLogicRelationships, relationships);
    checkItem(menu, command::ViewShowRetainedLogicRelationships,
              relationships && layout->getShowRetainedLogicRelationships());
    checkItem(menu, command::ViewHideCompleted, layout->getWorkRemaining());
    checkItem(menu, command::ViewHideNonCritical, layout->getHideNonCritical());
  }
  for (const PaneToggle& toggle : kPaneToggles) checkItem(menu, toggle.viewItem, view.isDockPaneShown(toggle.pane));
}

const schedule::Layout* activeLayoutOf(const ViewFacts& view) {
  const schedule::ProjectManager* project = view.getProjectManager();
  return project != nullptr ? project->getActiveLayout() : nullptr;
}

}  // namespace

OrvantoStatusBar* getMainStatusBar() { return mainStatusBar; }

wxIMPLEMENT_CLASS(MainOrvantoFrame, wxDocMDIParentFrame);

// clang-format off
wxBEGIN_EVENT_TABLE(MainOrvantoFrame, wxDocMDIParentFrame)
  EVT_MENU(command::HelpManual, MainOrvantoFrame::onShowManual)
  EVT_MENU(command::ImportMpx, MainOrvantoFrame::onImportMsProject)
  EVT_MENU(command::ImportMsProjectXml, MainOrvantoFrame::onImportMsProject)
  EVT_SIZE(MainOrvantoFrame::onSize)
  EVT_CLOSE(MainOrvantoFrame::onClose)
  EVT_KEY_DOWN(MainOrvantoFrame::onKeyDown)
  EVT_LEAVE_WINDOW(MainOrvantoFrame::onPointerLeaves)
wxEND_EVENT_TABLE()
    // clang-format on

    MainOrvantoFrame::MainOrvantoFrame(wxDocManager* manager, const SettingsStore& settings, wxFrame* parent,
                                       const wxString& title, const wxPoint& position, const wxSize& size,
                                       MainFrameServices services)
    : wxDocMDIParentFrame(manager, parent, wxID_ANY, title, position, size, wxDEFAULT_FRAME_STYLE, "frame"),
      settings_(settings),
      services_(std::move(services)) {
  startSpellCheck(std::move(services_.makeSpellCheckEngine));
  CreateStatusBar(4, wxSTB_DEFAULT_STYLE, 0, "status_line");
  createToolBar();
  createMenus();
  bindP3ImportCommands();
  syncWithView(nullptr);
}

MainOrvantoFrame::~MainOrvantoFrame() {
  if (spellCheckThread_) {
    spellCheckThread_->Wait();
    spellCheckThread_.reset();
  }
  // A frame destroyed without closing still must not leave the manager on the
  // toolbar, which would then be destroyed with a handler pushed onto it.
  if (managerOnToolBar_) {
    toolBar_->PopEventHandler(false);
    managerOnToolBar_ = false;
  }
  if (mainStatusBar == GetStatusBar()) mainStatusBar = nullptr;
}

void MainOrvantoFrame::startSpellCheck(SpellCheckEngineFactory factory) {
  spellCheckThread_ = std::make_unique<SpellCheckInitializeThread>(spellCheck_, std::move(factory));
  if (spellCheckThread_->Run() != wxTHREAD_NO_ERROR) {
    LOG(ERROR) << "Could not initialize spellchecking interface";
    spellCheck_.publishReady(false);
    spellCheckThread_.reset();
  }
}

wxStatusBar* MainOrvantoFrame::OnCreateStatusBar(int /*number*/, long style, wxWindowID id, const wxString& name) {
  mainStatusBar = new OrvantoStatusBar(this, id, style, name);
  return mainStatusBar;
}

void MainOrvantoFrame::createToolBar() {
  toolBar_ = createMainToolBar(*this);
  // New, Open and Save from the toolbar go to the document manager.
  toolBar_->PushEventHandler(GetDocumentManager());
  managerOnToolBar_ = true;
  toolBar_->Realize();
  SetToolBar(toolBar_);
}

void MainOrvantoFrame::createMenus() {
  const MainMenus menus = createMainMenus(*this, settings_, services_.helpController != nullptr);
  menuBar_ = menus.bar;
  fileMenu_ = menus.file;
  recentProjectsMenu_ = menus.recentProjects;
  toolsMenu_ = menus.tools;
  importMenu_ = menus.import;
  developerMenu_ = menus.developer;
  helpMenu_ = menus.help;
  SetMenuBar(menuBar_);
  GetDocumentManager()->FileHistoryUseMenu(recentProjectsMenu_);
}

void MainOrvantoFrame::syncWithView(ViewFacts* view) {
  if (view == nullptr) {
    if (toolBar_ != nullptr) syncToolBarWithNoView();
    return;
  }
  const schedule::Layout* layout = activeLayoutOf(*view);
  if (toolBar_ != nullptr) syncToolBarWithView(*view, layout);
  if (wxMenu* viewMenu = view->getViewMenu()) syncViewMenu(*viewMenu, *view, layout);
  if (wxMenu* developerMenu = view->getDeveloperMenu()) {
    checkItem(*developerMenu, command::DeveloperAutoSave,
              services_.isAutoSaveEnabled ? services_.isAutoSaveEnabled() : false);
    if (const auto btrieve = settings_.getBoolSetting("btrieve.available")) {
      checkItem(*developerMenu, command::BtrieveAvailable, *btrieve);
    }
  }
}

void MainOrvantoFrame::syncToolBarWithNoView() {
  wxToolBar& toolBar = *toolBar_;
  for (const PaneToggle& toggle : kPaneToggles) toolBar.ToggleTool(toggle.tool, false);
  toolBar.ToggleTool(command::ToggleTimescaledGraphs, false);
  enableTools(toolBar, kViewTools, false);
  toolBar.EnableTool(command::SpellCheck, false);
  toolBar.ToggleTool(command::MouseModeEdit, true);
  enableTools(toolBar, kMouseModeTools, false);
}

void MainOrvantoFrame::syncToolBarWithView(ViewFacts& view, const schedule::Layout* layout) {
  wxToolBar& toolBar = *toolBar_;
  enableTools(toolBar, kViewTools, true);
  for (const PaneToggle& toggle : kPaneToggles) toolBar.ToggleTool(toggle.tool, view.isDockPaneShown(toggle.pane));
  toolBar.ToggleTool(command::ToggleTimescaledGraphs, view.isTimescaledGraphShown());
  toolBar.EnableTool(command::SpellCheck, spellCheck_.isReady());

  const int mode = view.isPlainEdit() ? ViewFacts::Edit : view.getDrawingMode();
  if (mode >= ViewFacts::Edit && mode <= ViewFacts::DrawImage) {
    // The four mouse-mode tools carry consecutive identifiers in the order of the modes.
    toolBar.ToggleTool(command::MouseModeEdit + mode, true);
  }

  if (layout != nullptr) {
    if (layout->getViewKind() == schedule::Layout::Network) enableTools(toolBar, kMouseModeTools, true);
    if (layout->getViewKind() == schedule::Layout::BarChart) enableTools(toolBar, kMouseModeTools, false);
  }
}

void MainOrvantoFrame::onShowManual(wxCommandEvent& /*event*/) {
  if (services_.helpController != nullptr) services_.helpController->DisplayContents();
}

void MainOrvantoFrame::onImportMsProject(wxCommandEvent& event) {
  const MsProjectFileKind kind =
      event.GetId() == command::ImportMpx ? MsProjectFileKind::Mpx : MsProjectFileKind::ProjectXml;
  wxFileDialog dialog(this, "Import", wxEmptyString, wxEmptyString, msProjectFileFilter(kind),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return;
  importMsProject(kind, std::filesystem::path(dialog.GetPath().utf8_string()));
}

bool MainOrvantoFrame::importMsProject(MsProjectFileKind kind, const std::filesystem::path& path) {
  MsProjectImportOutcome outcome;
  {
    wxProgressDialog progress("Import", wxEmptyString, 100, this, wxPD_APP_MODAL | wxPD_AUTO_HIDE);
    ImportProgressThrottle throttle;
    const prj_convert::MsImportProgress shown = [&](std::int32_t step, std::int32_t total, const std::string& text) {
      if (!throttle.shows(step, total, text)) return;
      if (total > 0 && progress.GetRange() != total) progress.SetRange(total);
      progress.Update(std::min(step, progress.GetRange()), wxString::FromUTF8(text));
    };
    outcome = importMsProjectFile(path, kind, shown);
  }
  if (const auto* failure = std::get_if<ImportFailure>(&outcome)) {
    wxMessageBox(wxString::FromUTF8(failure->message), wxString::FromUTF8(failure->title), wxOK | wxICON_ERROR, this);
    return false;
  }
  return openImportedProject(std::move(std::get<std::unique_ptr<schedule::ProjectManager>>(outcome)), path);
}

bool MainOrvantoFrame::openImportedProject(std::unique_ptr<schedule::ProjectManager> project,
                                           const std::filesystem::path& path) {
  if (!project) return false;
  wxDocManager* manager = GetDocumentManager();
  // New and silent: the document takes the project before it gets its view.
  // Named after the file, not saved yet, so Save asks where to.
  const std::filesystem::path name = path.stem().string() + nativeFileExtension().string();
  auto* document = dynamic_cast<ProjectDocument*>(
      manager->CreateDocument(wxString::FromUTF8(name.string()), wxDOC_NEW | wxDOC_SILENT));
  if (document == nullptr) {
    LOG(ERROR) << "Failed to import project";
    return false;
  }
  document->setProjectManager(std::move(project));
  document->SetTitle(wxString::FromUTF8(path.stem().string()));
  document->Modify(true);
  if (!document->GetDocumentTemplate()->CreateView(document)) {
    manager->RemoveDocument(document);
    delete document;
    return false;
  }
  document->UpdateAllViews();
  return true;
}

void MainOrvantoFrame::showDashboard(bool show) {
  if (services_.showDashboard) services_.showDashboard(show);
}

void MainOrvantoFrame::onSize(wxSizeEvent& event) { event.Skip(); }

void MainOrvantoFrame::onClose(wxCloseEvent& event) {
  if (managerOnToolBar_) {
    toolBar_->PopEventHandler(false);
    managerOnToolBar_ = false;
  }
  showDashboard(false);
  event.Skip();
  LOG(INFO) << "Main frame closed";
}

void MainOrvantoFrame::onKeyDown(wxKeyEvent& event) {
  event.Skip();
  if (event.GetKeyCode() != WXK_ESCAPE) return;
  MouseHandler& mouse = MouseHandler::instance();
  const std::shared_ptr<MouseAction> action = mouse.getAction();
  if (!action) return;
  wxView* current = GetDocumentManager()->GetCurrentView();
  if (current == nullptr || current != action->getView()) return;
  if (auto* facts = dynamic_cast<ViewFacts*>(current)) facts->releaseMouseCaptures();
  mouse.cancelAction();
  if (wxDocument* document = current->GetDocument()) {
    ProjectViewUpdateHints hints(ProjectViewUpdateHints::AllPanesOfCurrentView,
                                 "abort mouse action due to escape key down");
    document->UpdateAllViews(nullptr, &hints);
  }
}

void MainOrvantoFrame::onPointerLeaves(wxMouseEvent& event) {
  wxSetCursor(*wxSTANDARD_CURSOR);
  event.Skip();
}

}  // namespace orvanto
