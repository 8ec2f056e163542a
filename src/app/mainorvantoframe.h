#pragma once
// The program's one top-level window: the MDI parent frame in which every open
// project gets its child frame. It owns the menu bar shown while no project
// window is active, the toolbar all project windows share, and the status line
// with its progress panel. The application makes it once, after the settings
// are loaded, and keeps it until the program ends:
//
//   MainFrameServices services;
//   services.showDashboard = [this](bool show) { showDashboard(show); };
//   services.isAutoSaveEnabled = [this] { return isAutoSaveEnabled(); };
//   services.helpController = help.get();
//   auto* frame = new MainOrvantoFrame(docManager, settings, nullptr, title, wxDefaultPosition, size, services);
//
// The document and its views call syncWithView whenever what the toolbar shows
// may have changed: a document created or closed, a view created or activated,
// a pane toggled, the layout updated.
//
// Tools > Import > Primavera P6 XER, MPX, Microsoft Project XML and CSV open
// the chosen file as a new project window. The developer menu's commands work
// (developermenucommands.cpp). The Help commands work when what each needs is
// there (the manual, the website's address, the About box and the feedback
// dialog and report); their items are disabled otherwise. The other import
// commands have items but no handlers yet; those items are disabled. GUI
// thread only.

#include "app/msprojectimportcommand.h"
#include "app/p3importwork.h"
#include "ground/spellcheckstartup.h"
#include "view/shell.h"

#include <wx/docmdi.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class wxHelpControllerBase;
class wxMenu;
class wxMenuBar;
class wxToolBar;

namespace schedule {
class Layout;
class ProjectManager;
}  // namespace schedule

namespace orvanto {

class FeedbackReport;
class OrvantoStatusBar;
class SettingsStore;
class ViewFacts;
enum class P3ImportKind;

// What the frame asks of the application. Each is optional: without it the
// frame does without (no dashboard to hide, auto-save reported off, no manual,
// no spell checker).
struct MainFrameServices {
  // Shows or hides the start window; the frame hides it when it closes.
  std::function<void(bool show)> showDashboard;
  // The application's auto-save switch, shown in the project window's developer menu.
  std::function<bool()> isAutoSaveEnabled;
  // Shows the manual's contents for Help > Orvanto Help. Not owned.
  wxHelpControllerBase* helpController = nullptr;
  // Builds the spell-check engine on the start-up thread.
  SpellCheckEngineFactory makeSpellCheckEngine;
  // Convert P3 and SureTrak projects; without them each such project fails.
  P3ImportConverters p3Converters;
  // The folder a relative "developer.convertserver.path" is taken from; empty
  // means the running program's folder.
  std::filesystem::path applicationFolder;
  // Where the About box finds the license text file ("license.txt").
  std::filesystem::path installationFolder;
  // Makes the report Help > Send Feedback fills and sends; without it, and
  // without the feedback dialog, Send Feedback is disabled.
  std::function<std::unique_ptr<FeedbackReport>()> makeFeedbackReport;
};

class MainOrvantoFrame : public wxDocMDIParentFrame, public ShellFrame {
 public:
  // The frame, named "frame", bound to `manager` (not owned; it must outlive
  // the frame), with its status line, toolbar and menus, and every tool that
  // needs a project disabled. The developer menu is made only when
  // "developer.tools.enable" is true in `settings`, which the frame reads again
  // at each sync, whose developer toggles it changes in memory, and which must
  // outlive it.
  MainOrvantoFrame(wxDocManager* manager, SettingsStore& settings, wxFrame* parent, const wxString& title,
                   const wxPoint& position, const wxSize& size, MainFrameServices services = {});
  // Waits for the spell-check start-up to end, then lets go of the engine.
  ~MainOrvantoFrame() override;

  // Brings the toolbar and the project window's View and developer check items
  // into line with `view`; null means no project window is active, which
  // disables every tool that needs one. The frame's own menus are never touched.
  void syncWithView(ViewFacts* view) override;
  // Shows or hides the start window through the application's service; does
  // nothing without one.
  void showDashboard(bool show) override;

  // Makes the status line an OrvantoStatusBar, whatever field count is asked
  // for, and makes it the one getMainStatusBar answers.
  wxStatusBar* OnCreateStatusBar(int number, long style, wxWindowID id, const wxString& name) override;

  // ---- Tools > Import ----
  //
  // An import runs on the GUI thread behind its own progress window, which the
  // dialog seam makes (dialogs/importwindows.h), with the status bar's
  // progress panel and its Cancel showing the same reports; while it runs,
  // input reaches only that window and the Cancel. A cancelled import opens
  // nothing and says nothing; a failed one says why in a box. The menu
  // commands ask for the file first; these answer whether a project window
  // opened.

  // The Microsoft Project file, behind the "Import" window.
  bool importMsProject(MsProjectFileKind kind, const std::filesystem::path& path);
  // The Primavera P6 XER file, behind the XER import dialog, which also asks
  // how a file of several projects is taken in.
  bool importXer(const std::filesystem::path& path);
  // The CSV file, after the CSV import dialog has mapped its columns; the
  // project is scheduled first when the dialog asks for it
  // (csvimportframecommand.cpp).
  bool importCsv(const std::filesystem::path& path);
  // Opens `project` as a new, unsaved project window whose file is
  // `documentPath` (importedDocumentPath of the source, for a single-file
  // import), numbered against the open documents: "Plan.ovx", "Plan 1.ovx",
  // "Plan 2.ovx". When no document can be made, logs ERROR "Could not create
  // document while importing <format> format.", tells the user "Could not
  // create project document" under "Import error" and drops the project.
  // Every import opens its projects here. False for a null project.
  bool openImportedProject(std::unique_ptr<schedule::ProjectManager> project, const std::filesystem::path& documentPath,
                           const std::string& format);

  // ---- Tools > Import > Primavera 3.1 and SureTrak (p3importcommand.cpp) ----

  // Asks the import dialog which projects to convert, converts them on a
  // worker thread behind the seam's modal progress window, then opens each as
  // a new, unsaved project window in the projects folder; in bulk mode writes
  // each to the chosen folder instead and opens nothing. The items are enabled
  // only when the program has the import dialog.
  void importP3(P3ImportKind kind);
  // Converts one project through the conversion service with the frame's
  // settings (p3serverimport.h), reporting (fraction, step); for the import's
  // worker thread. "Could not find conversion server" is shown on the GUI thread.
  prj_convert::P3ImportResult importP3ThroughServer(const std::string& projectName,
                                                    const std::filesystem::path& projectsFolder,
                                                    const prj_convert::P3ImportOptions& options,
                                                    const std::function<void(double, const std::string&)>& progress);

  // ---- Help (helpcommands.cpp) ----
  //
  // The main frame's Help items and the project window's call these with
  // their command's event. A launch that fails is logged, not told.

  // The manual's contents, through the help controller.
  void showHelp(wxCommandEvent& event) override;
  // The update page for the running version in the default browser.
  void openUpdatePage(wxCommandEvent& event) override;
  // The website's home page in the default browser.
  void openWebsite(wxCommandEvent& event) override;
  // Asks the feedback dialog, fills a report with what it gave, the chosen
  // attachments and the version information, sends it and tells the outcome.
  void sendFeedback(wxCommandEvent& event) override;
  // The folder "autosave.path" names, made when missing, opened with the
  // desktop's application for folders.
  void showAutoSaves(wxCommandEvent& event) override;
  // The About box, through the dialog seam.
  void showAbout(wxCommandEvent& event) override;
  // Whether the Help item `id` (1163 to 1167, wxID_ABOUT) has what its
  // command needs; the project window enables its items by this.
  bool isHelpCommandAvailable(wxWindowID id) const override;

  // ---- What the frame holds, for the application and the checks ----

  wxMenu* getFileMenu() const { return fileMenu_; }
  wxMenu* getRecentProjectsMenu() const { return recentProjectsMenu_; }
  wxMenu* getToolsMenu() const { return toolsMenu_; }
  wxMenu* getImportMenu() const { return importMenu_; }
  // Null unless developer tools were enabled when the frame was made.
  wxMenu* getDeveloperMenu() const { return developerMenu_; }
  wxMenu* getHelpMenu() const { return helpMenu_; }
  // Whether the spell checker has started; Spell Check is enabled from the next sync on.
  bool isSpellCheckReady() const { return spellCheck_.isReady(); }
  // The engine with its ready flag, for the project windows.
  const SpellCheckHandOver& getSpellCheck() const override { return spellCheck_; }
  wxFrame& asFrame() override { return *this; }

 private:
  void startSpellCheck(SpellCheckEngineFactory factory);
  void createToolBar();
  void createMenus();
  void syncToolBarWithNoView();
  void syncToolBarWithView(ViewFacts& view, const schedule::Layout* layout);

  // Tools > Import
  void onImportMsProject(wxCommandEvent& event);
  void onImportXer(wxCommandEvent& event);
  // P3 and SureTrak import (p3importcommand.cpp).
  void bindP3ImportCommands();
  void onImportP3(wxCommandEvent& event);
  void onImportSuretrak(wxCommandEvent& event);
  // Help (helpcommands.cpp).
  void bindHelpCommands();
  // CSV import (csvimportframecommand.cpp).
  void bindCsvImportCommand();
  void onImportCsv(wxCommandEvent& event);

  // The developer menu (developermenucommands.cpp). The project window's
  // developer items reach these too. Show Log opens the newest INFO log with
  // the desktop's application for it. Force Crash, unless answered No, ends
  // the process as a crash does. The two toggles change their settings in
  // memory; the toolkit flips the check mark. Decompress and XER to Sqlite3
  // ask for their files first.
  void bindDeveloperCommands();
  void showLog(wxCommandEvent& event);
  void forceCrash(wxCommandEvent& event);
  void startLocalConversionServer(wxCommandEvent& event);
  void toggleBtrieveAvailable(wxCommandEvent& event);
  void toggleExperimentalScheduler(wxCommandEvent& event);
  void decompressProject(wxCommandEvent& event);
  void xerToSqlite(wxCommandEvent& event);

  void onSize(wxSizeEvent& event);
  void onClose(wxCloseEvent& event);
  void onKeyDown(wxKeyEvent& event);
  void onPointerLeaves(wxMouseEvent& event);

  SettingsStore& settings_;
  MainFrameServices services_;
  wxMenuBar* menuBar_ = nullptr;
  wxMenu* fileMenu_ = nullptr;
  wxMenu* recentProjectsMenu_ = nullptr;
  wxMenu* helpMenu_ = nullptr;
  wxMenu* toolsMenu_ = nullptr;
  wxMenu* importMenu_ = nullptr;
  wxMenu* developerMenu_ = nullptr;
  wxToolBar* toolBar_ = nullptr;
  // Whether the document manager is on the toolbar's handler stack; it must
  // come off before the toolbar is destroyed.
  bool managerOnToolBar_ = false;
  SpellCheckHandOver spellCheck_;
  std::unique_ptr<SpellCheckInitializeThread> spellCheckThread_;

  wxDECLARE_CLASS(MainOrvantoFrame);
  wxDECLARE_EVENT_TABLE();
};

// The main frame's status line; null before the frame made it and after the
// frame is gone.
OrvantoStatusBar* getMainStatusBar();

}  // namespace orvanto
