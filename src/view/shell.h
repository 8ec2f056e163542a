#pragma once
// What the project view and its template ask of the program above them (app/):
// the main frame and the application object. The view floor cannot name them;
// they implement these interfaces, and the view finds each when it asks: the
// main frame as the application's top window, the application as the running
// wxApp. Either is null when that window or application is not the program's
// (tests show a plain parent frame on the toolkit's test application); the
// view then does without, as it always has.
//
//   if (ShellFrame* main = topMainFrame()) main->syncWithView(this);
//   if (ShellApplication* app = shellApplication()) app->toggleAutoSave();
//
// GUI thread only.

#include <wx/defs.h>

class wxCommandEvent;
class wxFrame;

namespace orvanto {

class SettingsStore;
class SpellCheckHandOver;
class ViewFacts;

class ShellFrame {
 public:
  virtual ~ShellFrame() = default;

  // The frame itself: its status bar and tool bar, and the parent of the
  // windows shown over it.
  virtual wxFrame& asFrame() = 0;
  // Brings the toolbar and the project window's check items into line with
  // `view`; null: no project window is active.
  virtual void syncWithView(ViewFacts* view) = 0;
  // Shows or hides the start window.
  virtual void showDashboard(bool show) = 0;

  // The Help commands the project window passes on with their event, and
  // whether the item `id` has what its command needs.
  virtual void showHelp(wxCommandEvent& event) = 0;
  virtual void openUpdatePage(wxCommandEvent& event) = 0;
  virtual void openWebsite(wxCommandEvent& event) = 0;
  virtual void sendFeedback(wxCommandEvent& event) = 0;
  virtual void showAutoSaves(wxCommandEvent& event) = 0;
  virtual void showAbout(wxCommandEvent& event) = 0;
  virtual bool isHelpCommandAvailable(wxWindowID id) const = 0;

  // The spell-check engine with its ready flag.
  virtual const SpellCheckHandOver& getSpellCheck() const = 0;
};

class ShellApplication {
 public:
  virtual ~ShellApplication() = default;

  // The program's settings, loaded at start-up.
  virtual SettingsStore& settings() = 0;
  // Switches auto-save off when on and on when off.
  virtual void toggleAutoSave() = 0;
  // Shows (refreshed and raised) or hides the start window.
  virtual void showDashboard(bool show) = 0;
};

// The main frame when it is the application's top window; null otherwise.
ShellFrame* topMainFrame();
// The application object when the running application is the program's; null otherwise.
ShellApplication* shellApplication();

}  // namespace orvanto
