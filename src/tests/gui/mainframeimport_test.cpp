// Tools > Import as a planner meets it: the file dialog, the import's own
// window and the status bar's progress panel with its Cancel, and the project
// window that opens, all in the one program window under a virtual display.

#include "activitymanager.h"
#include "app/mainorvantoframe.h"
#include "bitmapmanager.h"
#include "dialogs/dialogseam.h"
#include "dialogs/importprogresswindow.h"
#include "dialogs/importxerdlg.h"
#include "document/projectdocument.h"
#include "embeddedpictures.h"
#include "fileanswer.h"
#include "ground/commandids.h"
#include "ground/orvantostatusbar.h"
#include "ground/settingsstore.h"
#include "importwindowsseam.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "mainframetesting.h"
#include "messageanswer.h"
#include "programpictures.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "scratchfolder.h"
#include "view/projectview.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/docview.h>
#include <wx/eventfilter.h>
#include <wx/filedlg.h>
#include <wx/gauge.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/testing.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace {

namespace command = orvanto::command;
using orvanto::MainOrvantoFrame;
using orvanto::OrvantoStatusBar;

// Returns the raw bytes of a file in the test data's xer folder; the binary stream and the
// stream-buffer iterators leave line ends and whitespace as they are. A file that cannot be opened
// fails the test but does not stop it: the result is then an empty string.
std::string importTestData(const std::string& name) {
  std::ifstream in(std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "xer" / name, std::ios::binary);
  EXPECT_TRUE(in.is_open()) << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A small MPX file kept in the source for the two tests that import one. The 60 record names the
// columns of the 70 records below it, so the first task has ID 1, the name Dredge and a duration
// of 5d.
const char* const kImportTestMpx =
    "MPX,Microsoft Project for Windows,4.0,ANSI\n"
    "20,Standard,0,1,1,1,1,1,0\n"
    "30,Quay wall,Acme,Ann,1,3/4/24\n"
    "60,ID,Unique ID,Name,Duration\n"
    "70,1,1,Dredge,5d\n"
    "70,2,2,Pile,3d\n";

// Answers the next file dialog with `path` and keeps the file types offered.
class ImportFileAnswer : public wxExpectModalBase<wxFileDialog, ImportFileAnswer> {
 public:
  // Holds references to the two strings, so the caller's variables must outlive the answer. The
  // path is copied.
  ImportFileAnswer(const std::filesystem::path& path, wxString& offered, wxString& message)
      : path_(wxString::FromUTF8(path.string())), offered_(offered), message_(message) {}

 protected:
  // Runs in place of showing the dialog, and its result is what the program gets from ShowModal.
  // It can be const and still write the strings, as the members are references.
  int OnInvoked(wxFileDialog* dialog) const override {
    offered_ = dialog->GetWildcard();
    message_ = dialog->GetMessage();
    guitest::choosePath(*dialog, path_);
    return wxID_OK;
  }

 private:
  wxString path_;
  wxString& offered_;
  wxString& message_;
};

// What could take input while an import ran, seen from inside one of its
// progress reports.
struct InputDuringImport {
  // Each field starts at the value the cancel test rejects: true where it expects false, false
  // where it expects true. A field the filter failed to fill in therefore cannot pass unnoticed.
  bool frameMenus = true;
  bool projectWindowMenus = true;
  bool toolBar = true;
  bool projectWindows = true;
  bool startWindow = true;
  bool importWindow = false;
  bool cancelShown = false;
  bool frameClosed = true;
};

// Looks at the titles in the bar only, not at the items inside the menus. A window without a menu
// bar counts as having nothing enabled.
bool anyMenuEnabled(const wxMenuBar* bar) {
  if (bar == nullptr) return false;
  for (std::size_t position = 0; position < bar->GetMenuCount(); ++position) {
    if (bar->IsEnabledTop(position)) return true;
  }
  return false;
}

// The import's own window: the XER dialog or the "Import" window.
wxWindow* importWindowShown() {
  // Walks the toolkit's list of all top-level windows, as the import's window is not handed to the
  // test. Hidden ones are passed over, so a window that is hidden but not yet deleted does not
  // count.
  for (wxWindow* window : wxTopLevelWindows) {
    if (window->IsShown() && (dynamic_cast<orvanto::ImportXerDlg*>(window) != nullptr ||
                              dynamic_cast<orvanto::ImportProgressWindow*>(window) != nullptr))
      return window;
  }
  return nullptr;
}

// Once the status bar's gauge has moved, which only a progress report does,
// records what takes input and clicks the status bar's Cancel, as a planner
// would while the import yields to the event loop.
class CancelInsideAReport : public wxEventFilter {
 public:
  // Event filters are global to the program: from here on this object sees events for all windows
  // before their handlers do. The destructor has to take it out again, or the toolkit would call
  // an object that is gone.
  CancelInsideAReport(MainOrvantoFrame& frame, wxWindow& startWindow) : frame_(frame), startWindow_(startWindow) {
    wxEvtHandler::AddFilter(this);
  }
  ~CancelInsideAReport() override { wxEvtHandler::RemoveFilter(this); }

  // The event itself is of no interest; it only gives the test a moment of control inside the
  // import. Every path answers Event_Skip, so normal handling goes on undisturbed.
  int FilterEvent(wxEvent&) override {
    OrvantoStatusBar* bar = orvanto::getMainStatusBar();
    // Waits for the right moment. A panel that is shown with its gauge still at 0 has had no
    // report yet, and once seen_ is set the work below is not done a second time.
    if (seen_ || bar == nullptr || !bar->getProgressPanel()->IsShown() || bar->getGauge()->GetValue() == 0)
      return Event_Skip;
    // Has to come before the rest: Close() and the click below send events of their own, which
    // come back into this filter. With seen_ already set those nested calls return at once instead
    // of repeating the work without end.
    seen_.emplace();
    seen_->frameMenus = anyMenuEnabled(frame_.GetMenuBar());
    seen_->toolBar = frame_.GetToolBar()->IsEnabled();
    seen_->projectWindows = frame_.GetClientWindow()->IsEnabled();
    // Cleared first because the loop only ever adds to it; from its default of true it could not
    // become false. With no project window open it stays false, so the test opens one beforehand
    // to give the value a meaning.
    seen_->projectWindowMenus = false;
    for (wxWindow* child : frame_.GetClientWindow()->GetChildren()) {
      if (auto* project = dynamic_cast<wxFrame*>(child)) {
        seen_->projectWindowMenus = seen_->projectWindowMenus || anyMenuEnabled(project->GetMenuBar());
      }
    }
    seen_->startWindow = startWindow_.IsEnabled();
    wxWindow* window = importWindowShown();
    seen_->importWindow = window != nullptr && window->IsEnabled();
    seen_->cancelShown = bar->isCancelShown() && bar->getCancelButton()->IsEnabled();
    // Close() without force can be vetoed and answers false then. It is tried before the click on
    // Cancel, while the import is still running.
    seen_->frameClosed = frame_.Close();

    // The click goes straight to the button's handler and would arrive even if the button were
    // disabled. That is why cancelShown is recorded separately above.
    wxCommandEvent click(wxEVT_BUTTON, bar->getCancelButton()->GetId());
    click.SetEventObject(bar->getCancelButton());
    bar->getCancelButton()->GetEventHandler()->ProcessEvent(click);
    return Event_Skip;
  }

  const std::optional<InputDuringImport>& seen() const { return seen_; }

 private:
  MainOrvantoFrame& frame_;
  wxWindow& startWindow_;
  std::optional<InputDuringImport> seen_;
};

// Gives each test a main frame with a document manager, settings in a scratch folder and a second
// top-level window in the role of the start window. Tests drive the frame through menu commands or
// its import methods, then look at the manager's documents and at what the windows still allow.
class MainFrameImportCommands : public ::testing::Test {
 protected:
  // The order matters: the settings are loaded and the manager has its project template before the
  // frame is made from both.
  void SetUp() override {
    guitest::registerProgramPicturesOnce();
    settings_.loadSettings();
    manager_ = std::make_unique<wxDocManager>();
    projectwindowtest::addProjectTemplate(*manager_);
    orvanto::MainFrameServices services;
    // Only records the requests, so a test can tell "never asked" (an empty list) from "asked to
    // hide" (a single false).
    services.showDashboard = [this](bool show) { dashboardShown_.push_back(show); };
    frame_ = guitest::showMainFrame(*manager_, settings_, services);
    startWindow_ = new wxFrame(nullptr, wxID_ANY, "Start");
    startWindow_->Show();
  }

  // The start window is destroyed only if it still exists. Destroy() merely queues a top-level
  // window for deletion, so pending work is run afterwards, while the fixture's members are still
  // alive.
  void TearDown() override {
    guitest::closeMainFrame(*manager_, frame_);
    if (startWindow_) startWindow_->Destroy();
    wxtest::pumpPending();
  }

  std::filesystem::path writeFile(const std::string& name, const std::string& bytes) {
    const auto path = folder_.path() / name;
    filetest::putFile(path, bytes);
    return path;
  }

  // The event is handled synchronously: the file dialog and the whole import happen inside this
  // call. The result says whether a handler took the command, not whether the import succeeded.
  bool post(wxWindowID id) {
    wxCommandEvent event(wxEVT_MENU, id);
    return frame_->GetEventHandler()->ProcessEvent(event);
  }

  // Chooses the item and answers its file dialog with `file`; any further
  // dialog fails the test.
  void chooseFile(wxWindowID id, const std::filesystem::path& file) {
    // A std::logic_error coming out of the import is turned into an ordinary failure with its
    // text, so the calling test goes on to its later checks.
    try {
      // Both strings are overwritten at each call, so a test has to read them before it chooses
      // the next file.
      wxTEST_DIALOG(EXPECT_TRUE(post(id)), ImportFileAnswer(file, offered_, fileMessage_));
    } catch (const std::logic_error& refused) {
      ADD_FAILURE() << refused.what();
    }
  }

  // Keeps the manager's order, which is the order of opening; the tests compare whole lists and
  // rely on it.
  std::vector<std::string> openFiles() const {
    std::vector<std::string> files;
    for (wxDocument* document : manager_->GetDocumentsVector()) files.push_back(document->GetFilename().utf8_string());
    return files;
  }

  // Checks that windows, menus and tool bar are back as before an import. Pending events run
  // first, since a window may be waiting for its deletion. The ASSERT leaves only this helper, not
  // the test that called it.
  void expectNothingLeftOfTheImport() {
    wxtest::pumpPending();
    OrvantoStatusBar* bar = orvanto::getMainStatusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->getProgressPanel()->IsShown()) << "the progress panel stayed";
    EXPECT_FALSE(bar->isCancelShown());
    EXPECT_EQ(importWindowShown(), nullptr) << "the import's window stayed";
    EXPECT_TRUE(anyMenuEnabled(frame_->GetMenuBar()));
    EXPECT_TRUE(frame_->GetToolBar()->IsEnabled());
    EXPECT_TRUE(frame_->GetClientWindow()->IsEnabled());
    EXPECT_TRUE(startWindow_->IsEnabled());
  }

  // Declared first because settings_ is built from its paths. Members are destroyed in reverse
  // order, so the folder also outlives the settings and the manager.
  filetest::ScratchFolder folder_;
  orvanto::SettingsStore settings_{folder_ / "user", folder_ / "program", [] { return false; }};
  std::unique_ptr<wxDocManager> manager_;
  // The toolkit owns and deletes both windows. The weak references become null when that happens,
  // where plain pointers would dangle.
  wxWeakRef<MainOrvantoFrame> frame_;
  wxWeakRef<wxFrame> startWindow_;
  std::vector<bool> dashboardShown_;
  wxString offered_;
  wxString fileMessage_;
};

TEST_F(MainFrameImportCommands, AnXerFileOpensAsAProjectWindowNamedAfterItNumberedWhileOpen) {
  const auto source = writeFile("minimal.xer", importTestData("minimal.xer"));
  chooseFile(command::ImportXer, source);
  EXPECT_EQ(fileMessage_, "Import XER file...");
  EXPECT_TRUE(offered_.Contains("*.xer") && offered_.Contains("*.XER")) << offered_;
  // The same file again while the first project is still open: the name minimal.ovx is taken by an
  // open document, though no such file is on disk, so the second becomes "minimal 1.ovx".
  chooseFile(command::ImportXer, source);

  EXPECT_EQ(openFiles(),
            (std::vector<std::string>{(folder_ / "minimal.ovx").string(), (folder_ / "minimal 1.ovx").string()}));
  for (wxDocument* document : manager_->GetDocumentsVector()) {
    auto* project = dynamic_cast<orvanto::ProjectDocument*>(document);
    ASSERT_NE(project, nullptr);
    EXPECT_TRUE(project->getProjectManager().getActiveActivityManager()->hasActivity("A1020"));
    EXPECT_EQ(project->GetViews().size(), 1u) << "no project window";
    EXPECT_TRUE(project->IsModified()) << "an imported project is not saved yet";
  }
  EXPECT_EQ(manager_->GetDocumentsVector().back()->GetUserReadableName(), "minimal 1.ovx");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "minimal.ovx")) << "nothing is written before a save";
  expectNothingLeftOfTheImport();
}

TEST_F(MainFrameImportCommands, AnXerFileWithoutItsHeaderIsExplainedAndLeavesNothing) {
  const auto source = writeFile("bad-header.xer", importTestData("bad-header.xer"));
  wxString told;
  wxString title;
  try {
    // Two dialogs are expected in this order: the file dialog, then the message box with the
    // error. A missing one fails the test just as an extra one does.
    wxTEST_DIALOG(EXPECT_TRUE(post(command::ImportXer)), ImportFileAnswer(source, offered_, fileMessage_),
                  MessageAnswer(told, wxID_OK, &title));
  } catch (const std::logic_error& refused) {
    ADD_FAILURE() << refused.what();
  }
  EXPECT_EQ(told, "Missing XER format file header.");
  EXPECT_EQ(title, "XER import error");
  EXPECT_TRUE(manager_->GetDocumentsVector().empty());
  EXPECT_TRUE(dashboardShown_.empty()) << "the XER import leaves the start window as it is";
  EXPECT_EQ(frame_->GetClientWindow()->GetChildren().GetCount(), 0u) << "a project window opened";
  EXPECT_FALSE(std::filesystem::exists(folder_ / "bad-header.ovx"));
  expectNothingLeftOfTheImport();
}

TEST_F(MainFrameImportCommands, CancelInTheStatusBarEndsTheImportWithNothingOpenedOrSaid) {
  struct Case {
    const char* name;
    wxWindowID item;
    std::string file;
    std::string bytes;
    std::vector<bool> dashboardShown;  // the XER import alone leaves the start window as it is
    const char* fileMessage;
  };
  const Case cases[] = {
      {"XER", command::ImportXer, "minimal.xer", importTestData("minimal.xer"), {}, "Import XER file..."},
      {"MPX", command::ImportMpx, "quay.mpx", kImportTestMpx, {false}, "Import project..."},
  };
  // A project window open already, whose menus and window the import must
  // take out of reach while it runs.
  const auto open = writeFile("open.ovx", projectfiletest::fileBytes(*projectfiletest::smallProject("Open"), true));
  // wxDOC_SILENT opens the given path without a file dialog. The document stays open through both
  // cases, which is why each of them ends with exactly this one file.
  ASSERT_NE(manager_->CreateDocument(wxString::FromUTF8(open.string()), wxDOC_SILENT), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    const auto source = writeFile(c.file, c.bytes);
    // The fixture's list grows over the whole test, so it is emptied to hold this case's requests
    // only.
    dashboardShown_.clear();
    {
      // The inner block limits the filter's life to the import, so it is gone before the checks
      // below pump events.
      CancelInsideAReport cancel(*frame_, *startWindow_);
      chooseFile(c.item, source);
      // Has to be an ASSERT, as the next line reads the optional. It also catches an import that
      // ends before any progress shows, where Cancel would not have been tested at all.
      ASSERT_TRUE(cancel.seen().has_value()) << "no progress report reached the status bar";
      const InputDuringImport& seen = *cancel.seen();
      EXPECT_FALSE(seen.frameMenus);
      EXPECT_FALSE(seen.projectWindowMenus);
      EXPECT_FALSE(seen.toolBar);
      EXPECT_FALSE(seen.projectWindows);
      EXPECT_FALSE(seen.startWindow);
      EXPECT_TRUE(seen.importWindow);
      EXPECT_TRUE(seen.cancelShown);
      EXPECT_FALSE(seen.frameClosed) << "the frame closed under a running import";
    }
    EXPECT_EQ(openFiles(), std::vector<std::string>{open.string()});
    EXPECT_TRUE(log.contains(google::GLOG_INFO, "User cancelled import"));
    EXPECT_EQ(dashboardShown_, c.dashboardShown);
    EXPECT_EQ(fileMessage_, c.fileMessage);
    // A cancelled import must not be logged as a failed one.
    EXPECT_FALSE(log.contains(google::GLOG_ERROR, "Failed to import project"));
    expectNothingLeftOfTheImport();
    // A project window that is active brings its own menu bar, so that bar is checked; the frame's
    // serves only when no child is active.
    EXPECT_TRUE(anyMenuEnabled(frame_->GetActiveChild() != nullptr ? frame_->GetActiveChild()->GetMenuBar()
                                                                   : frame_->GetMenuBar()));
  }
}

TEST_F(MainFrameImportCommands, WithoutADocumentTheImportSaysSoAndDropsTheProject) {
  // A manager without templates makes no document.
  delete static_cast<wxDocTemplate*>(manager_->GetTemplates().GetFirst()->GetData());
  wxString told;
  wxString title;
  LogCapture log;
  // Starts as true so that the false expected below can only come from importXer.
  bool opened = true;
  // Calls the import directly, without menu or file dialog, so the message box is the only dialog
  // to answer.
  wxTEST_DIALOG(opened = frame_->importXer(writeFile("minimal.xer", importTestData("minimal.xer"))),
                MessageAnswer(told, wxID_OK, &title));
  EXPECT_FALSE(opened);
  EXPECT_EQ(told, "Could not create project document");
  EXPECT_EQ(title, "Import error");
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not create document while importing XER format."));
  EXPECT_TRUE(manager_->GetDocumentsVector().empty());
}

TEST_F(MainFrameImportCommands, EachImportShowsTheSeamsWindowOverTheFrameBeforeItsReportsAndDropsItAfter) {
  struct Case {
    const char* name;
    // Kept as a function so that the import runs inside the loop, once that case's seam is in
    // place.
    std::function<bool()> import;
    bool xer;
  };
  const Case cases[] = {
      {"MPX",
       [this] {
         return frame_->importMsProject(orvanto::MsProjectFileKind::Mpx, writeFile("quay.mpx", kImportTestMpx));
       },
       false},
      {"XER", [this] { return frame_->importXer(writeFile("minimal.xer", importTestData("minimal.xer"))); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ownSeam = std::make_unique<guitest::ImportWindowsSeam>();
    // The reference is taken before ownership moves into the scoped seam. The object stays where
    // it is on the heap, so its records can be read as long as `scoped` lives.
    const guitest::ImportWindowsSeam& seam = *ownSeam;
    const orvanto::ScopedDialogSeam scoped(std::move(ownSeam));
    EXPECT_TRUE(c.import());

    ASSERT_EQ(seam.windows.size(), 1u);
    const guitest::ImportWindowRecord& window = seam.windows.front();
    EXPECT_EQ(window.xer, c.xer);
    EXPECT_EQ(window.placement.parent, frame_.get());
    EXPECT_EQ(window.shows, 1);
    EXPECT_FALSE(window.reports.empty());
    // Each report carries whether the window was showing when it arrived, so the order can be
    // checked after the import is over.
    for (const guitest::ImportWindowRecord::Report& report : window.reports) {
      EXPECT_TRUE(report.shown) << "a report before the window showed: " << report.text;
    }
    EXPECT_TRUE(window.gone) << "the window outlived its import";
    if (c.xer) {
      EXPECT_EQ(window.placement.caption, "Import XER");
      EXPECT_EQ(window.placement.size, wxSize(267, 185));
      EXPECT_TRUE(window.yieldGiven);
      // The window, not the frame, decides whether a file of one project is asked about.
      ASSERT_EQ(window.questions.size(), 1u);
      EXPECT_EQ(window.questions.front().projects.size(), 1u);
      EXPECT_EQ(window.questions.front().settings, &settings_);
    }
    expectNothingLeftOfTheImport();
  }
  // Nothing closes the projects between the cases, so both are still open, in the order of the
  // table.
  EXPECT_EQ(openFiles(),
            (std::vector<std::string>{(folder_ / "quay.ovx").string(), (folder_ / "minimal.ovx").string()}));
}

TEST_F(MainFrameImportCommands, TheXerWindowsAnswerDecidesHowTheFilesProjectsComeIn) {
  struct Case {
    const char* name;
    prj_convert::XerImportChoice answer;
    std::size_t storepoints;  // of the project opened; 0: none opens
  };
  // The two option sets differ only in their fourth number: with 2 the file's three projects give
  // 3 storepoints, with 1 they give 1. The third case answers with a cancel instead of options.
  const Case cases[] = {
      {"a storepoint each", prj_convert::XerImportOptions{0, 0, 0, 2, 0}, 3},
      {"combined", prj_convert::XerImportOptions{0, 0, 0, 1, 0}, 1},
      {"cancelled", prj_convert::cancel_import_t{}, 0},
  };
  const auto source = writeFile("chain.xer", importTestData("three-projects-linked-in-a-chain.xer"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Closes the project of the previous case, so the counts below cover this case alone.
    guitest::closeDocumentsUnasked(*manager_);
    auto ownSeam = std::make_unique<guitest::ImportWindowsSeam>();
    guitest::ImportWindowsSeam& seam = *ownSeam;
    // The answer must be set before the import runs, as the import asks its question during the
    // call; hence the reference that is not const here.
    seam.xerAnswer = c.answer;
    const orvanto::ScopedDialogSeam scoped(std::move(ownSeam));
    wxString told;
    // The cases part here because an expected dialog that does not appear is itself a failure:
    // only the cancelled import shows a message box.
    if (c.storepoints > 0) {
      EXPECT_TRUE(frame_->importXer(source));
    } else {
      bool opened = true;
      wxTEST_DIALOG(opened = frame_->importXer(source), MessageAnswer(told));
      EXPECT_FALSE(opened);
    }

    ASSERT_EQ(seam.windows.size(), 1u);
    ASSERT_EQ(seam.windows.front().questions.size(), 1u);
    // The question is checked for all three cases, the cancelled one too, and the comparison
    // covers order as well as names and numbers.
    EXPECT_EQ(seam.windows.front().questions.front().projects,
              (prj_convert::XerProjectList{{"PIER", 10}, {"DECK", 20}, {"RAMP", 30}}));
    if (c.storepoints == 0) {
      // Cancelling in the import's window does bring up a message, unlike Cancel in the status
      // bar, which ends the import without a word.
      EXPECT_EQ(told, "Could not import project.");
      EXPECT_TRUE(manager_->GetDocumentsVector().empty());
      // Nothing was opened, so the checks on the first document below do not apply.
      continue;
    }
    // Stops the test before front() could be called on an empty list.
    ASSERT_EQ(manager_->GetDocumentsVector().size(), 1u);
    auto* project = dynamic_cast<orvanto::ProjectDocument*>(manager_->GetDocumentsVector().front());
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->getProjectManager().getStorepoints().size(), c.storepoints);
  }
}

}  // namespace
