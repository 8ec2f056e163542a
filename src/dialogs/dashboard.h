#pragma once
// The start window: new project, open project, the recent projects (on a fresh
// installation the installed samples), Show in folder, and a yellow notice
// when a newer version of the program can be downloaded. One lives beside the
// main frame for the whole run; its close box only hides it, and it dies with
// the main frame.
//
//   DashboardServices services;
//   services.documents = docManager;                 // its file history is the recent list
//   services.installationPath = installation;        // "Samples" under it
//   services.openedFromCommandLine = [] { return false; };
//   services.startUpdateCheck = [](UpdateCheckResult& result) {
//     return startUpdateCheckThread(result, [](UpdateCheckResult& r) { checkForUpdates(r); });
//   };
//   auto* dashboard = new Dashboard(mainFrame, std::move(services));
//   dashboard->refreshProjectLists();
//   dashboard->Show();
//
// The update check runs on a thread of its own from construction on and writes
// only the window's result record; a 500 ms timer polls it. The window cancels
// the check and waits for it when it is destroyed. GUI thread only.

#include "ground/updatecheck.h"

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include <filesystem>
#include <functional>
#include <memory>

class wxBoxSizer;
class wxCloseEvent;
class wxCommandEvent;
class wxDocManager;
class wxHyperlinkCtrl;
class wxListCtrl;
class wxListEvent;
class wxPaintEvent;
class wxPanel;

namespace orvanto {

class DashboardButton;

// An update check under way on its own thread.
class UpdateCheckRun {
 public:
  virtual ~UpdateCheckRun() = default;
  // Asks the check to end soon; it may still set failed.
  virtual void cancel() = 0;
  // Returns once the check has ended and no longer touches the result.
  virtual void join() = 0;
};

// Starts the check that fills `result`, which outlives it.
using UpdateCheckStarter = std::function<std::unique_ptr<UpdateCheckRun>(UpdateCheckResult& result)>;

// Runs `body` on `result` on a thread of its own; cancel is the result's
// (UpdateCheckResult::cancel), join the thread's.
std::unique_ptr<UpdateCheckRun> startUpdateCheckThread(UpdateCheckResult& result,
                                                       std::function<void(UpdateCheckResult&)> body);

struct DashboardServices {
  // Opens and creates the documents; its file history is the recent list.
  wxDocManager* documents = nullptr;
  // The installed "Samples" folder lies under it.
  std::filesystem::path installationPath;
  // Whether the program was started with a project on its command line; then
  // a found update is also told in a modal dialog. Null: never.
  std::function<bool()> openedFromCommandLine;
  // Null or answering null: no update check.
  UpdateCheckStarter startUpdateCheck;
};

// The installed samples' folder under the installation path.
inline constexpr const char* kSamplesFolderName = "Samples";

class Dashboard : public wxDialog {
 public:
  static constexpr wxWindowID kDialogId = 10000;
  static constexpr wxWindowID kRecentListId = 10001;
  static constexpr wxWindowID kNewProjectId = 10002;
  static constexpr wxWindowID kOpenRecentId = 10003;
  static constexpr wxWindowID kShowInFolderId = 10004;
  static constexpr wxWindowID kOpenProjectId = 10005;
  static constexpr wxWindowID kUpdatePanelId = 10006;
  static constexpr wxWindowID kDownloadLinkId = 10007;
  static constexpr wxWindowID kWhatsNewLinkId = 10008;
  static constexpr int kPollTimerId = 1;
  static constexpr int kPollMilliseconds = 500;

  // No window; for the toolkit's class registry only.
  Dashboard() = default;
  // Starts the update check, builds the window over `parent` (the main frame),
  // fills the recent list and starts polling. The id, position, size and
  // style asked for are not used: it is always the same window, fitted to its
  // controls and centred on the parent.
  Dashboard(wxWindow* parent, DashboardServices services, wxWindowID id = kDialogId,
            const wxString& title = "Dashboard", const wxPoint& position = wxDefaultPosition,
            const wxSize& size = wxSize(267, 185), long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
  ~Dashboard() override;

  // Rebuilds the recent list from the file history; an empty history first
  // takes in the ".ovx" files of the samples' folder.
  void refreshProjectLists();

  // Whether the update poll still ticks.
  bool isPolling() const { return pollTimer_.IsRunning(); }
  const UpdateCheckResult& updateResult() const { return result_; }

  // Not owned, in the order made; null until constructed.
  wxBoxSizer* outerSizer = nullptr;
  wxBoxSizer* topRow = nullptr;
  wxBoxSizer* buttonColumn = nullptr;
  DashboardButton* newProjectButton = nullptr;
  DashboardButton* openProjectButton = nullptr;
  DashboardButton* showInFolderButton = nullptr;
  DashboardButton* openRecentButton = nullptr;
  wxListCtrl* recentList = nullptr;
  wxPanel* updatePanel = nullptr;
  wxHyperlinkCtrl* downloadLink = nullptr;
  wxHyperlinkCtrl* whatsNewLink = nullptr;

 private:
  void createControls();
  void enableRowButtons();
  // The history entry of the selected row; empty when no row is selected.
  wxString selectedHistoryFile() const;

  void onClose(wxCloseEvent& event);
  void onPaint(wxPaintEvent& event);
  void onNewProject(wxCommandEvent& event);
  void onOpenProject(wxCommandEvent& event);
  void onShowInFolder(wxCommandEvent& event);
  void onOpenRecent(wxCommandEvent& event);
  void onSelectionChanged(wxListEvent& event);
  void onListActivated(wxListEvent& event);
  void onUpdatePoll(wxTimerEvent& event);

  DashboardServices services_;
  UpdateCheckResult result_;
  std::unique_ptr<UpdateCheckRun> updateCheck_;
  wxTimer pollTimer_;
  wxBitmap welcomePicture_;

  wxDECLARE_DYNAMIC_CLASS(Dashboard);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
