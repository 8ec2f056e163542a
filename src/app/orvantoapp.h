#pragma once
// The application object: the program's start-up and shut-down, and the
// objects that live as long as the process (settings, document manager, file
// history, help, the auto-save timer). Exactly one exists; windows reach it
// with orvantoApp().
//
// Start-up (OnInit), in order: logging to the user data folder's logs/ and to
// standard error; paths and the first run; the embedded pictures and cursors;
// application and vendor names; settings (a malformed file stops here); the
// title; the document manager with the "*.ovx" template; help; the main frame
// at 1280 x 720 scaled with the screen; printing defaults; file history; the
// start window (dialogs/dashboard.h), shown unless the command line names a
// file, which is opened instead (further arguments are ignored); the
// auto-save timer; then "Finished application initialization". Shut-down
// (OnExit) undoes it and logs "Application exit complete" last.
//
// While the program runs a marker "running.<pid>" lies in the user data folder
// (runmarker.h); SIGTERM and SIGINT close the main frame as File > Exit does.
// A marker left by a crashed run makes the start offer a crash report
// (crashreportoffer.h) when a report address is set, before the file named
// on the command line or the start window.

#include "ground/settingsstore.h"
#include "ground/userpaths.h"
#include "view/shell.h"

#include <wx/app.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <filesystem>
#include <memory>
#include <string>

class wxDocManager;
class wxDocument;
class wxFileConfig;
class wxHtmlHelpController;
class wxView;

namespace orvanto {

class CustomMDIChildFrame;
class Dashboard;
class MainOrvantoFrame;
class OrvantoApp;
class RunMarker;

// Runs the auto-save pass (app/autosave.h) every interval.
class AutoSaveTimer : public wxTimer {
 public:
  explicit AutoSaveTimer(OrvantoApp& app) : app_(app) {}
  void Notify() override;

 private:
  OrvantoApp& app_;
};

class OrvantoApp : public wxApp, public ShellApplication {
 public:
  OrvantoApp();
  ~OrvantoApp() override;

  // Returns false, and the program ends with a non-zero code, when the
  // settings cannot be read.
  bool OnInit() override;
  // Always 0.
  int OnExit() override;
  // An exception that left an event handler or start-up: logged at ERROR with
  // its text before the toolkit ends the program.
  void OnUnhandledException() override;

  const UserPaths& paths() const { return paths_; }
  std::filesystem::path getApplicationPath() const { return paths_.applicationPath; }
  std::filesystem::path getInstallationPath() const { return paths_.installationPath; }
  SettingsStore& settings() override { return *settings_; }
  wxDocManager* docManager() const { return docManager_; }
  MainOrvantoFrame* mainFrame() const { return mainFrame_.get(); }
  const std::string& mainTitle() const { return mainTitle_; }

  // Refreshes the start window's recent list and shows it, or hides it.
  // Nothing once the main frame, and the window with it, is gone.
  void showDashboard(bool show) override;
  // The frame of a project view: createChildFrame with the main frame as parent.
  CustomMDIChildFrame* createChildFrame(wxDocument* document, wxView* view);
  // Starts the developer's local conversion server (conversionserver.h).
  void startConversionServer();

  // Closes the main frame as File > Exit does; without a frame, ends the
  // main loop. SIGTERM and SIGINT arrive here on the event loop.
  void requestClose();

  bool isAutoSaveEnabled() const { return autoSaveEnabled_; }
  void toggleAutoSave() override { autoSaveEnabled_ = !autoSaveEnabled_; }
  bool openedFromCommandLine() const { return openedFromCommandLine_; }

 private:
  void initLogging();
  void preloadGraphics();
  void initHelp();
  void createMainFrame();
  void createDashboard();

  // Cleared by the toolkit when the frame is destroyed.
  wxWeakRef<MainOrvantoFrame> mainFrame_;
  // A child of the main frame, destroyed with it.
  wxWeakRef<Dashboard> dashboard_;
  std::unique_ptr<wxHtmlHelpController> helpController_;
  bool helpReady_ = false;
  std::unique_ptr<SettingsStore> settings_;
  wxDocManager* docManager_ = nullptr;
  std::unique_ptr<wxFileConfig> config_;
  UserPaths paths_;
  std::string mainTitle_;
  bool openedFromCommandLine_ = false;
  bool autoSaveEnabled_ = true;
  AutoSaveTimer autoSaveTimer_;
  std::unique_ptr<RunMarker> runMarker_;
  bool loggingStarted_ = false;
};

// The running application object; null when the toolkit's application is
// another (as in the GUI tests).
OrvantoApp* orvantoApp();

}  // namespace orvanto
