#pragma once
// A real project window for the tests of the Format window and its pages: a
// recording view over a project (the Edit menu's three tasks unless one is
// given), the Format host the view's menus give the window, and a dialog
// holding a notebook to put a page on, as the window does.
//
//   FormatPageWindow window;
//   auto* page = new FormatDateDlg(window.host(), window.notebook);
//   window.notebook->AddPage(page, "Dates");
//   ... drive the page's controls ...
//   page->apply();
//   EXPECT_EQ(window.layout().getDateFormat(), ...);
//   EXPECT_EQ(window.view->updates, ...);
//
// GUI thread only; closes everything when it goes.

#include "recordingview.h"
#include "scratchfolder.h"

#include <wx/docmdi.h>

#include <memory>

class wxDialog;
class wxNotebook;

namespace schedule {
class Layout;
class ProjectManager;
}  // namespace schedule

namespace orvanto {
class FormatHost;
class ProjectDocument;
}  // namespace orvanto

namespace guitest {

class FormatPageWindow {
 public:
  // Over `project`, or the Edit menu's three tasks when none is given. A
  // window that could not open leaves `view` null, with a test failure.
  explicit FormatPageWindow(const schedule::ProjectManager* project = nullptr);
  ~FormatPageWindow();
  FormatPageWindow(const FormatPageWindow&) = delete;
  FormatPageWindow& operator=(const FormatPageWindow&) = delete;

  schedule::ProjectManager& project();
  schedule::Layout& layout();
  orvanto::FormatHost& host() { return *host_; }
  // A fresh dialog and notebook; the former ones go with their pages.
  void renewNotebook();

  filetest::ScratchFolder folder;
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  orvanto::ProjectDocument* document = nullptr;
  RecordingView* view = nullptr;
  wxDialog* dialog = nullptr;
  wxNotebook* notebook = nullptr;

 private:
  std::unique_ptr<orvanto::FormatHost> host_;
};

}  // namespace guitest
