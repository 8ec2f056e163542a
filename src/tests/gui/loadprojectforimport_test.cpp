// Reading another project file for an import: the project handed on, and
// every way it can fail told in a message box over the dialog once the
// loading window has gone, never thrown on.

#include "dialogs/loadprojectforimport.h"

#include "logcapture.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/toplevel.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

using orvanto::loadProjectForImport;

namespace {

// Answers the next message box with OK, keeping what it said, its caption and
// parent, and whether a loading window was still on the screen.
struct Told {
  wxString text;
  wxString caption;
  wxWindow* parent = nullptr;
  bool loadingShown = false;
};

class Tell : public wxExpectModalBase<wxMessageDialog, Tell> {
 public:
  explicit Tell(Told& told) : told_(told) {}

 protected:
  int OnInvoked(wxMessageDialog* box) const override {
    told_.text = box->GetMessage();
    told_.caption = box->GetTitle();
    told_.parent = box->GetParent();
    for (const wxWindow* window : wxTopLevelWindows) {
      const auto* shown = dynamic_cast<const wxTopLevelWindow*>(window);
      if (shown != nullptr && shown->GetTitle() == "Loading Project" && shown->IsShown()) told_.loadingShown = true;
    }
    return wxID_OK;
  }

 private:
  Told& told_;
};

struct DialogDeleter {
  void operator()(wxDialog* dialog) const { dialog->Destroy(); }
};

class LoadForImport : public ::testing::Test {
 protected:
  LoadForImport() : dialog(new wxDialog(nullptr, wxID_ANY, "Importer")) {
    // A message box takes only a shown window as its parent.
    dialog->Show();
    path = folder.path() / "source.ovx";
    filetest::putFile(path, projectfiletest::fileBytes(*projectfiletest::smallProject("Source"), false));
  }

  filetest::ScratchFolder folder;
  std::filesystem::path path;
  std::unique_ptr<wxDialog, DialogDeleter> dialog;
};

TEST_F(LoadForImport, HandsTheReadProjectOn) {
  std::string title;
  EXPECT_TRUE(
      loadProjectForImport(dialog.get(), path, [&](schedule::ProjectManager& project) { title = project.title; }));
  EXPECT_EQ(title, "Source");
}

TEST_F(LoadForImport, EveryFailureIsToldOverTheDialogAndLogged) {
  const std::filesystem::path damaged = folder.path() / "damaged.ovx";
  filetest::putFile(damaged, "OVX!!!!|VERSION=4.6|COMPRESSION=no|!!!!XVO\n<short");
  const auto fine = [](schedule::ProjectManager&) {};
  const struct {
    const char* name;
    std::filesystem::path file;
    std::function<void(schedule::ProjectManager&)> use;
    std::string text;
    std::string caption;
    std::string logged;  // empty: nothing of ours logged at ERROR
  } cases[] = {
      {"missing", folder.path() / "missing.ovx", fine, "The file could not be opened for importing", "Import Error",
       ""},
      {"damaged", damaged, fine,
       "File is too small to be a valid project. Check for a backup file or in Help > Auto-Saves for a valid version "
       "of this project.",
       "Could not open project", "User visible error deserializing project: File is too small"},
      {"standard exception", path, [](schedule::ProjectManager&) { throw std::runtime_error("no room left"); },
       "Encountered an error trying to load project.\n\nError Details: no room left", "Could not open project",
       "Unknown error deserializing project: no room left"},
      {"anything else", path, [](schedule::ProjectManager&) { throw 42; },
       "Encountered an error trying to load project.\n\nError Details: an error of unknown kind",
       "Could not open project", "Unknown error deserializing project: an error of unknown kind"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    Told told;
    LogCapture log;
    bool result = true;
    wxTEST_DIALOG(result = loadProjectForImport(dialog.get(), each.file, each.use), Tell(told));
    EXPECT_FALSE(result);
    EXPECT_EQ(told.text, each.text);
    EXPECT_EQ(told.caption, each.caption);
    EXPECT_EQ(told.parent, dialog.get());
    EXPECT_FALSE(told.loadingShown);
    if (!each.logged.empty()) {
      EXPECT_TRUE(log.contains(google::GLOG_ERROR, each.logged));
    }
  }
}

}  // namespace
