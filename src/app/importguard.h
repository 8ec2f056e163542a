#pragma once
// Keeps an import's input to its own window and the status bar's Cancel for
// as long as it runs. Made before the import starts and ended by leaving
// its scope, whichever way the import ends:
//
//   ImportGuard guard(frame, window);      // everything else disabled, panel and Cancel shown
//   ImportProgressSink sink(guard.panel(), [&](const base::ProgressReport& r) { window.show(r); guard.yield(); });
//   ... import ...
//   // ~ImportGuard: what it disabled enabled again, panel and Cancel hidden
//
// Disabled meanwhile: every other top-level window (the start window, other
// dialogs) and, in the main frame, the menus of every menu bar, the toolbar
// and the project windows. The frame itself stays enabled, since the status
// bar is inside it, and refuses to close. GUI thread only.

#include "app/importprogress.h"

#include <wx/weakref.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class wxCloseEvent;
class wxFrame;
class wxMenuBar;
class wxWindow;
class wxWindowDisabler;

namespace orvanto {

class OrvantoStatusBar;

// The status bar's progress panel as an import's panel; without a status bar
// it shows nothing and nobody can cancel.
class StatusBarPanel final : public ImportProgressPanel {
 public:
  explicit StatusBarPanel(OrvantoStatusBar* statusBar) : statusBar_(statusBar) {}
  void setText(const std::string& text) override;
  void setThousandths(std::int32_t thousandths) override;
  bool isCancelRequested() override;

 private:
  OrvantoStatusBar* statusBar_;
};

class ImportGuard {
 public:
  // `frame` is the main frame, whose status bar (an OrvantoStatusBar) shows
  // the panel; `importWindow` stays enabled.
  ImportGuard(wxFrame& frame, wxWindow& importWindow);
  ~ImportGuard();
  ImportGuard(const ImportGuard&) = delete;
  ImportGuard& operator=(const ImportGuard&) = delete;

  ImportProgressPanel& panel() { return panel_; }
  // Handles the paints and input pending now; input reaches only the windows
  // left enabled (the import window and Cancel). Timers wait.
  void yield();

 private:
  void disableFrameInput(wxFrame& frame);
  void onFrameClose(wxCloseEvent& event);

  wxFrame& frame_;
  OrvantoStatusBar* statusBar_;
  StatusBarPanel panel_;
  std::unique_ptr<wxWindowDisabler> otherWindows_;
  std::vector<wxWeakRef<wxWindow>> disabledWindows_;
  std::vector<std::pair<wxWeakRef<wxMenuBar>, std::size_t>> disabledMenus_;
};

}  // namespace orvanto
