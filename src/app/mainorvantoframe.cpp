/*
 * Runs the main window: it builds the status line, toolbar and menus, keeps their check and enable
 * states in line with the active project window, and carries imports from file choice to open
 * document. State flows one way in a sync, from the view and its layout to the tools and menu
 * items. An import runs its converter behind a guarded progress window, takes that window down,
 * and then either shows the failure or hands the project to openImportedProject. The spell-check
 * thread and the document manager pushed onto the toolbar both have to be undone before the frame
 * is gone.
 */
#include "app/mainorvantoframe.h"

#include "app/importedprojectpath.h"
#include "app/importguard.h"
#include "app/importprogress.h"
#include "app/mainmenus.h"
#include "app/maintoolbar.h"
#include "app/xerimportcommand.h"
#include "dialogs/dialogseam.h"
#include "dialogs/importwindows.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "ground/commandids.h"
#include "ground/orvantostatusbar.h"
#include "ground/programhelp.h"
#include "ground/settingsstore.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "view/dockpanes.h"
#include "view/mousehandler.h"
#include "view/viewfacts.h"

#include <glog/logging.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/toolbar.h>
#include <wx/translation.h>

#include <memory>

namespace orvanto {

namespace {

// Set by OnCreateStatusBar and cleared by the destructor, but only while it still names that
// frame's own status line.
OrvantoStatusBar* mainStatusBar = nullptr;

// The pane toggles, each with the pane it shows; the timescaled graphs are not a pane.
struct PaneToggle {
  // One pane has two identifiers, `tool` for the toolbar button and `viewItem` for the View menu
  // item, so both can be set from the same isDockPaneShown answer.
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

// Kept apart from kViewTools because these depend on the layout's view kind, not merely on a
// project window being active.
constexpr wxWindowID kMouseModeTools[] = {command::MouseModeDrawText, command::MouseModeDrawImage,
                                          command::MouseModeEdit, command::MouseModeDrawActivity};

// Taking the array by reference lets the compiler deduce N, so a table can grow without a count to
// keep in step.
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

// Without a layout the layout items keep their last state, while the pane items are still synced,
// since those come from the view alone.
void syncViewMenu(wxMenu& menu, const ViewFacts& view, const schedule::Layout* layout) {
  if (layout != nullptr) {
    const bool network = layout->getViewKind() == schedule::Layout::Network;
    const bool relationships = layout->getShowRelationships();
    checkItem(menu, command::ViewBarChart, layout->getViewKind() == schedule::Layout::BarChart);
    checkItem(menu, command::ViewNetwork, network);
    checkItem(menu, command::ViewShowRelationships, relationships);
    enableItem(menu, command::ViewShowNonDrivingRelationships, relationships);
    // The two dependent items show a check only while relationships are shown at all. With
    // relationships off and the layout's non-driving flag on, the item is greyed and unchecked,
    // yet the layout keeps its flag for when relationships return.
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

// Null both when the view has no project and when the project has no active layout; the sync
// functions treat the two alike.
const schedule::Layout* activeLayoutOf(const ViewFacts& view) {
  const schedule::ProjectManager* project = view.getProjectManager();
  return project != nullptr ? project->getActiveLayout() : nullptr;
}

}  // namespace

OrvantoStatusBar* getMainStatusBar() { return mainStatusBar; }

wxIMPLEMENT_CLASS(MainOrvantoFrame, wxDocMDIParentFrame);

// clang-format off
wxBEGIN_EVENT_TABLE(MainOrvantoFrame, wxDocMDIParentFrame)
  EVT_MENU(command::HelpManual, MainOrvantoFrame::showHelp)
  EVT_MENU(command::ImportMpx, MainOrvantoFrame::onImportMsProject)
  EVT_MENU(command::ImportMsProjectXml, MainOrvantoFrame::onImportMsProject)
  EVT_MENU(command::ImportXer, MainOrvantoFrame::onImportXer)
  EVT_SIZE(MainOrvantoFrame::onSize)
  EVT_CLOSE(MainOrvantoFrame::onClose)
  EVT_KEY_DOWN(MainOrvantoFrame::onKeyDown)
  EVT_LEAVE_WINDOW(MainOrvantoFrame::onPointerLeaves)
wxEND_EVENT_TABLE()
    // clang-format on

    MainOrvantoFrame::MainOrvantoFrame(wxDocManager* manager, SettingsStore& settings, wxFrame* parent,
                                       const wxString& title, const wxPoint& position, const wxSize& size,
                                       MainFrameServices services)
    : wxDocMDIParentFrame(manager, parent, wxID_ANY, title, position, size, wxDEFAULT_FRAME_STYLE, "frame"),
      settings_(settings),
      services_(std::move(services)) {
  // The factory is moved out of services_ here, so services_.makeSpellCheckEngine must not be used
  // afterwards.
  startSpellCheck(std::move(services_.makeSpellCheckEngine));
  // The project windows' dialogs reach the manual through it.
  setProgramHelp(services_.helpController);
  // This calls the virtual OnCreateStatusBar. The wxDocMDIParentFrame base is already built at
  // this point, so the override in this class is the one that runs.
  CreateStatusBar(4, wxSTB_DEFAULT_STYLE, 0, "status_line");
  createToolBar();
  createMenus();
  bindP3ImportCommands();
  bindDeveloperCommands();
  bindHelpCommands();
  bindCsvImportCommand();
  // Comes last because it needs the toolbar: with toolBar_ still null the call would do nothing,
  // and the project tools would start out enabled.
  syncWithView(nullptr);
}

MainOrvantoFrame::~MainOrvantoFrame() {
  // The thread was given spellCheck_, so it has to finish before that member is destroyed. The
  // pointer is null when the thread never started, and then there is nothing to wait for.
  if (spellCheckThread_) {
    spellCheckThread_->Wait();
    spellCheckThread_.reset();
  }
  // A frame destroyed without closing still must not leave the manager on the
  // toolbar, which would then be destroyed with a handler pushed onto it.
  if (managerOnToolBar_) {
    // False pops the handler without deleting it, since the document manager belongs to the
    // caller.
    toolBar_->PopEventHandler(false);
    managerOnToolBar_ = false;
  }
  // Both globals are cleared only if they still hold this frame's values, so a frame made later
  // keeps its own status line and help controller.
  if (mainStatusBar == GetStatusBar()) mainStatusBar = nullptr;
  if (programHelp() == services_.helpController) setProgramHelp(nullptr);
}

void MainOrvantoFrame::startSpellCheck(SpellCheckEngineFactory factory) {
  spellCheckThread_ = std::make_unique<SpellCheckInitializeThread>(spellCheck_, std::move(factory));
  // When the thread cannot run, the engine is published as not ready, which keeps Spell Check
  // disabled. The thread object is dropped so that the destructor does not wait for something that
  // never ran.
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
  // Set together with the push. Whichever of onClose and the destructor pops first clears it, so
  // the handler is popped only once.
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
  // From here the frame owns the bar and, through it, the menus; the stored pointers only refer to
  // them.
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
    // An empty std::function throws when called, so the service is tested first and its absence
    // shows as unchecked.
    checkItem(*developerMenu, command::DeveloperAutoSave,
              services_.isAutoSaveEnabled ? services_.isAutoSaveEnabled() : false);
    // With no stored value the check mark stays as the menu has it.
    if (const auto btrieve = settings_.getBoolSetting("btrieve.available")) {
      checkItem(*developerMenu, command::BtrieveAvailable, *btrieve);
    }
  }
}

void MainOrvantoFrame::syncToolBarWithNoView() {
  wxToolBar& toolBar = *toolBar_;
  // ToggleTool sets the state it is given and does not flip it, so syncing twice gives the same
  // toolbar as syncing once.
  for (const PaneToggle& toggle : kPaneToggles) toolBar.ToggleTool(toggle.tool, false);
  toolBar.ToggleTool(command::ToggleTimescaledGraphs, false);
  enableTools(toolBar, kViewTools, false);
  toolBar.EnableTool(command::SpellCheck, false);
  // With no project, Edit is shown pressed as the resting mode, although all four mouse-mode tools
  // are then greyed.
  toolBar.ToggleTool(command::MouseModeEdit, true);
  enableTools(toolBar, kMouseModeTools, false);
}

void MainOrvantoFrame::syncToolBarWithView(ViewFacts& view, const schedule::Layout* layout) {
  wxToolBar& toolBar = *toolBar_;
  enableTools(toolBar, kViewTools, true);
  for (const PaneToggle& toggle : kPaneToggles) toolBar.ToggleTool(toggle.tool, view.isDockPaneShown(toggle.pane));
  toolBar.ToggleTool(command::ToggleTimescaledGraphs, view.isTimescaledGraphShown());
  // Not part of kViewTools, because an active project window is not enough: the engine must also
  // have started.
  toolBar.EnableTool(command::SpellCheck, spellCheck_.isReady());

  // Plain edit wins over whatever drawing mode the view reports. A mode outside Edit to DrawImage
  // presses nothing, since the sum below would then name an identifier that is not a mouse-mode
  // tool.
  const int mode = view.isPlainEdit() ? ViewFacts::Edit : view.getDrawingMode();
  if (mode >= ViewFacts::Edit && mode <= ViewFacts::DrawImage) {
    // The four mouse-mode tools carry consecutive identifiers in the order of the modes.
    toolBar.ToggleTool(command::MouseModeEdit + mode, true);
  }

  // Network enables the mouse-mode tools and BarChart disables them. Any other kind, or no layout,
  // leaves them as the last sync set them.
  if (layout != nullptr) {
    if (layout->getViewKind() == schedule::Layout::Network) enableTools(toolBar, kMouseModeTools, true);
    if (layout->getViewKind() == schedule::Layout::BarChart) enableTools(toolBar, kMouseModeTools, false);
  }
}

// ---- Tools > Import ----

void MainOrvantoFrame::onImportMsProject(wxCommandEvent& event) {
  // Both menu items share this handler, and the event's identifier is all that tells them apart.
  // The kind then picks the file filter, the importer and the format name used in the log.
  const MsProjectFileKind kind =
      event.GetId() == command::ImportMpx ? MsProjectFileKind::Mpx : MsProjectFileKind::ProjectXml;
  showDashboard(false);
  wxFileDialog dialog(this, "Import project...", wxEmptyString, wxEmptyString, msProjectFileFilter(kind),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, "filedlg");
  if (dialog.ShowModal() != wxID_OK) return;
  importMsProject(kind, std::filesystem::path(dialog.GetPath().utf8_string()));
}

void MainOrvantoFrame::onImportXer(wxCommandEvent& /*event*/) {
  // The start window stays: the XER import keeps it behind its own dialog.
  wxFileDialog dialog(this, "Import XER file...", wxEmptyString, wxEmptyString, xerFileFilter(),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, "filedlg");
  if (dialog.ShowModal() != wxID_OK) return;
  importXer(std::filesystem::path(dialog.GetPath().utf8_string()));
}

bool MainOrvantoFrame::importMsProject(MsProjectFileKind kind, const std::filesystem::path& path) {
  MsProjectImportOutcome outcome;
  {
    // The inner block ends the import's screen before anything else is shown. Its objects go in
    // reverse order, first the sink, then the guard it reports through, then the window the guard
    // was given, so a message box or the new project window appears only after the progress window
    // has gone.
    const std::unique_ptr<ImportProgressUserInterface> window = dialogSeam().createImportProgressWindow({this, {}, {}});
    ImportGuard guard(*this, window->window());
    window->show();
    // Each report let through is drawn first and then followed by a yield, which is where a Cancel
    // click gets in. The next stopRequested can then see it.
    const ImportProgressSink sink(guard.panel(), [&](const base::ProgressReport& report) {
      window->showReport(report);
      guard.yield();
    });
    outcome = importMsProjectFile(path, kind, sink);
  }
  if (const auto* failure = std::get_if<ImportFailure>(&outcome)) {
    wxMessageBox(wxString::FromUTF8(failure->message), wxString::FromUTF8(failure->title), wxOK | wxICON_ERROR, this);
    return false;
  }
  // Whatever is neither a failure nor a non-null project, such as a cancelled import, ends here
  // with false and no message.
  auto* project = std::get_if<std::unique_ptr<schedule::ProjectManager>>(&outcome);
  if (project == nullptr || !*project) return false;
  return openImportedProject(std::move(*project), importedDocumentPath(path),
                             kind == MsProjectFileKind::Mpx ? "MPX" : "MSXML");
}

bool MainOrvantoFrame::importXer(const std::filesystem::path& path) {
  XerImportOutcome outcome;
  {
    const std::unique_ptr<XerImportUserInterface> window =
        dialogSeam().createXerImportWindow({this, _("Import XER"), wxSize(267, 185)});
    ImportGuard guard(*this, window->window());
    // This window is given the guard's yield to call for itself, which is why the sink's callback
    // below only shows progress, unlike the one in importMsProject.
    window->setYield([&guard] { guard.yield(); });
    window->show();
    // One yield before the file is read lets the new window paint without waiting for the first
    // report.
    guard.yield();
    const ImportProgressSink sink(
        guard.panel(), [&](const base::ProgressReport& report) { window->showProgress(report.fraction, report.text); });
    // The importer calls this back in the middle of the import, so the options are asked in the
    // window that is already open, and the window must outlive the importXerFile call.
    const prj_convert::XerProjectChooser chooser = [&](const prj_convert::XerProjectList& projects) {
      return window->askOptions(projects, settings_);
    };
    outcome = importXerFile(path, chooser, sink);
  }
  if (const auto* failure = std::get_if<ImportFailure>(&outcome)) {
    wxMessageBox(wxString::FromUTF8(failure->message), wxString::FromUTF8(failure->title), wxOK | wxICON_ERROR, this);
    return false;
  }
  auto* project = std::get_if<std::unique_ptr<schedule::ProjectManager>>(&outcome);
  // Only the outcome's kind is tested here; a null project inside it is turned away by
  // openImportedProject.
  if (project == nullptr) return false;
  return openImportedProject(std::move(*project), importedDocumentPath(path), "XER");
}

bool MainOrvantoFrame::openImportedProject(std::unique_ptr<schedule::ProjectManager> project,
                                           const std::filesystem::path& documentPath, const std::string& format) {
  if (!project) return false;
  wxDocManager* manager = GetDocumentManager();
  // The callback tells whether a path belongs to an open document. With Plan.ovx open it answers
  // true for that name, and the candidate becomes Plan 1.ovx. It asks about open documents, not
  // about files on disk.
  const std::filesystem::path candidate =
      numberedDocumentPath(documentPath, [manager](const std::filesystem::path& path) {
        return manager->FindDocumentByPath(wxString::FromUTF8(path.string())) != nullptr;
      });
  // Shared by both failure exits below. It returns false so that they can log, tell the user and
  // leave in one statement.
  const auto noDocument = [&] {
    LOG(ERROR) << "Could not create document while importing " << format << " format.";
    wxMessageBox("Could not create project document", "Import error", wxOK | wxICON_ERROR, this);
    return false;
  };
  // New and silent: the document takes the project before it gets its view.
  auto* document = dynamic_cast<ProjectDocument*>(
      manager->CreateDocument(wxString::FromUTF8(candidate.string()), wxDOC_NEW | wxDOC_SILENT));
  if (document == nullptr) return noDocument();
  document->setProjectManager(std::move(project));
  // Named after its file, as an opened project is, and not saved yet, so
  // that Save asks where to.
  document->SetFilename(wxString::FromUTF8(candidate.string()), false);
  // With an empty title, wxWidgets derives the displayed name from the file name set above.
  document->SetTitle(wxEmptyString);
  document->Modify(true);
  // The view is made only now, so it finds the project, name and modified state in place. If that
  // fails, the document is taken off the manager's list before it is deleted, and the project it
  // was given goes with it.
  if (!document->GetDocumentTemplate()->CreateView(document)) {
    manager->RemoveDocument(document);
    delete document;
    return noDocument();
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
  // Skipped before any of the early returns, so the key still reaches other handlers whether or
  // not an action is cancelled.
  event.Skip();
  if (event.GetKeyCode() != WXK_ESCAPE) return;
  MouseHandler& mouse = MouseHandler::instance();
  const std::shared_ptr<MouseAction> action = mouse.getAction();
  if (!action) return;
  wxView* current = GetDocumentManager()->GetCurrentView();
  // Escape cancels only an action that belongs to the current view; one begun in another project
  // window is left alone.
  if (current == nullptr || current != action->getView()) return;
  if (auto* facts = dynamic_cast<ViewFacts*>(current)) facts->releaseMouseCaptures();
  mouse.cancelAction();
  if (wxDocument* document = current->GetDocument()) {
    // The hints live on the stack, so they are valid only during the UpdateAllViews call. The null
    // sender means that no view is left out of the update.
    ProjectViewUpdateHints hints(ProjectViewUpdateHints::AllPanesOfCurrentView,
                                 "abort mouse action due to escape key down");
    document->UpdateAllViews(nullptr, &hints);
  }
}

void MainOrvantoFrame::onPointerLeaves(wxMouseEvent& event) {
  // wxSetCursor acts on the whole application, so without this reset a cursor set during a mouse
  // action could stay after the pointer has left the frame.
  wxSetCursor(*wxSTANDARD_CURSOR);
  event.Skip();
}

}  // namespace orvanto
