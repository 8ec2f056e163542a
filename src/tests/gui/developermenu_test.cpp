// The developer menu as a developer meets it: the main frame's items, and the
// same identifiers chosen in a project window's developer menu, which pass up
// to the main frame. File dialogs and message boxes are answered in place of
// the user, the desktop's launcher is replaced.

#include "app/mainorvantoframe.h"
#include "document/projectdocument.h"
#include "fileanswer.h"
#include "ground/commandids.h"
#include "ground/launcher.h"
#include "ground/settingsstore.h"
#include "mainframetesting.h"
#include "messageanswer.h"
#include "programpictures.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "scratchfolder.h"
#include "view/projectview.h"
#include "wxtesting.h"
#include "xer/sqlitedatabase.h"

#include <glog/logging.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/testing.h>
#include <wx/weakref.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace developermenutest {

namespace command = orvanto::command;
namespace fs = std::filesystem;

// The project view over the test's settings, so that its window has the
// developer menu.
class DeveloperMenuView : public orvanto::ProjectView {
 public:
  orvanto::SettingsStore* getSettings() const override { return settings; }
  // Static because wxWidgets creates the view through its class information with the default
  // constructor, which leaves no way to hand it settings. SetUp must set it before a project
  // window opens, and TearDown clears it.
  static orvanto::SettingsStore* settings;

  wxDECLARE_DYNAMIC_CLASS(DeveloperMenuView);
};

orvanto::SettingsStore* DeveloperMenuView::settings = nullptr;

// Provides the class information that SetUp passes to the project template with wxCLASSINFO; the
// template needs it to create views of this type.
wxIMPLEMENT_DYNAMIC_CLASS(DeveloperMenuView, orvanto::ProjectView);

// Notes what it was asked to open or start, and does neither.
class DeveloperMenuLauncher : public orvanto::Launcher {
 public:
  // Reports success, so the calling code goes on as if the desktop had opened the address.
  bool openUrl(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  bool openFile(const fs::path& path) override {
    opened.push_back(path.string());
    return true;
  }
  // Leaves the error code untouched and returns true, so a start always looks successful to the
  // caller.
  bool startProgram(const std::vector<std::string>& arguments, std::error_code&) override {
    started.push_back(arguments);
    return true;
  }
  // Holds addresses and file paths together, in the order of the calls. A test that expects
  // exactly one entry therefore also shows that nothing else was opened.
  std::vector<std::string> opened;
  std::vector<std::vector<std::string>> started;
};

std::string xerSample(const std::string& name) {
  return filetest::contentsOf(fs::path(ORVANTO_TEST_DATA_DIR) / "xer" / name);
}

// Counts the rows of a table. It gives -1 when the statement cannot be prepared or yields no row,
// so a missing table can be told from an empty one, which gives 0. The name goes into the SQL text
// as it is, inside double quotes.
int rowsIn(const fs::path& database, const std::string& table) {
  prj_convert::SqliteDatabase opened = prj_convert::SqliteDatabase::open(database.string());
  prj_convert::SqliteStatement count = opened.prepare("SELECT COUNT(*) FROM \"" + table + "\";");
  return count && count.step() == SQLITE_ROW ? count.columnInt(0) : -1;
}

class DeveloperMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    guitest::registerProgramPicturesOnce();
    settings_.loadSettings();
    // Switched on before showMainFrame, so the frame is built with the developer tools enabled.
    settings_.setBoolSetting("developer.tools.enable", true);
    DeveloperMenuView::settings = &settings_;
    fs::create_directories(application_);
    auto owned = std::make_unique<DeveloperMenuLauncher>();
    // The plain pointer is taken before ownership moves to the ScopedLauncher. It lets tests read
    // the notes and is valid only until TearDown resets launcher_.
    launched_ = owned.get();
    launcher_ = std::make_unique<orvanto::ScopedLauncher>(std::move(owned));
    // The log folder of the run; tests that want logs point it elsewhere.
    previousLogFolder_ = FLAGS_log_dir;
    // Nothing creates this folder, so by default a test finds no logs, whatever the run itself has
    // written. The flag is global to the process, which is why the old value is kept and put back.
    FLAGS_log_dir = (folder_ / "no logs").string();

    manager_ = std::make_unique<wxDocManager>();
    projectwindowtest::addProjectTemplate(*manager_, wxCLASSINFO(DeveloperMenuView));
    orvanto::MainFrameServices services;
    services.applicationFolder = application_;
    frame_ = guitest::showMainFrame(*manager_, settings_, services);
  }

  // Takes things down in the reverse order of their use: the frame closes while its document
  // manager still exists, and the views' settings pointer is cleared only after both are gone. The
  // launcher goes last, so anything started while closing would still reach the replacement.
  void TearDown() override {
    guitest::closeMainFrame(*manager_, frame_);
    manager_.reset();
    DeveloperMenuView::settings = nullptr;
    FLAGS_log_dir = previousLogFolder_;
    launcher_.reset();
  }

  // Sends the menu event directly and returns whether a handler took it. ProcessEvent is
  // synchronous, so any dialog of the command has been answered by the time this returns. Without
  // a target the event goes to the main frame.
  bool post(wxWindowID id, wxEvtHandler* to = nullptr) {
    wxCommandEvent event(wxEVT_MENU, id);
    return (to != nullptr ? to : frame_->GetEventHandler())->ProcessEvent(event);
  }

  // Chooses the item; any dialog fails the test.
  void chooseAskingNothing(wxWindowID id) {
    // The hook is given no expectations, so the first modal dialog to appear is already one too
    // many.
    wxTestingModalHook noDialog(__FILE__, __LINE__, "choose");
    try {
      EXPECT_TRUE(post(id));
      noDialog.CheckUnmetExpectations();
    } catch (const std::logic_error& refused) {
      ADD_FAILURE() << refused.what();
    }
  }

  // Chooses the item, answers its message box and says what it told.
  wxString told(wxWindowID id, wxString* title = nullptr, int answer = wxID_OK, wxEvtHandler* to = nullptr) {
    // Stays empty when no message box was answered, so a caller comparing it with a text fails as
    // well.
    wxString text;
    try {
      wxTEST_DIALOG(EXPECT_TRUE(post(id, to)), MessageAnswer(text, answer, title));
    } catch (const std::logic_error& refused) {
      ADD_FAILURE() << refused.what();
    }
    return text;
  }

  fs::path writeFile(const fs::path& path, const std::string& bytes) {
    // Parent folders are made first, so tests can name nested paths such as "plans/Plan.ovx"
    // without preparing them.
    fs::create_directories(path.parent_path());
    filetest::putFile(path, bytes);
    return path;
  }

  // Everything below the scratch folder, but the application's folder.
  std::set<std::string> files() const {
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder_.path())) {
      // Only regular files count, so empty folders do not show up. Paths are relative to the
      // scratch folder and sorted by the set, which makes two snapshots comparable whatever order
      // the file system lists them in.
      if (entry.is_regular_file()) found.insert(fs::relative(entry.path(), folder_.path()).string());
    }
    return found;
  }

  // Must stay the first member: application_ and settings_ are initialized from it, and being
  // destroyed last it outlives them.
  filetest::ScratchFolder folder_;
  const fs::path application_ = folder_ / "application";
  orvanto::SettingsStore settings_{folder_ / "user", folder_ / "program", [] { return false; }};
  std::unique_ptr<wxDocManager> manager_;
  // A weak reference turns null when the frame is destroyed, so a test can check that the frame
  // survived a command.
  wxWeakRef<orvanto::MainOrvantoFrame> frame_;
  DeveloperMenuLauncher* launched_ = nullptr;
  std::unique_ptr<orvanto::ScopedLauncher> launcher_;
  std::string previousLogFolder_;
};

TEST_F(DeveloperMenu, EveryItemIsEnabled) {
  // Fatal, since the loop dereferences the menu on each pass.
  ASSERT_NE(frame_->getDeveloperMenu(), nullptr);
  for (const wxWindowID id :
       {command::ShowLog, command::ForceCrash, command::StartConversionServer, command::BtrieveAvailable,
        command::DecompressProject, command::XerToSqlite, command::ExperimentalScheduler}) {
    EXPECT_TRUE(frame_->getDeveloperMenu()->IsEnabled(id)) << id;
  }
}

TEST_F(DeveloperMenu, ShowLogOpensTheNewestInfoLogOrSaysThereIsNone) {
  {
    SCOPED_TRACE("no log folder");
    wxString title;
    EXPECT_EQ(told(command::ShowLog, &title), "No log file found");
    EXPECT_EQ(title, "Show Log");
  }
  const fs::path logs = folder_ / "logs";
  const auto now = fs::file_time_type::clock::now();
  // Writes the file first and then sets its time back by the given age; the other way round, the
  // write would renew the time.
  const auto logAt = [&](const std::string& name, std::chrono::minutes age) {
    writeFile(logs / name, "log lines\n");
    fs::last_write_time(logs / name, now - age);
  };
  FLAGS_log_dir = logs.string();
  {
    SCOPED_TRACE("only a warning log");
    // At one minute old this stays the newest file in the folder, also in the next block. It must
    // be passed over both when it is alone and when info logs exist.
    logAt("orvanto.host.user.log.WARNING.20261215-010203.41", std::chrono::minutes(1));
    EXPECT_EQ(told(command::ShowLog), "No log file found");
  }
  {
    SCOPED_TRACE("three info logs");
    logAt("orvanto.host.user.log.INFO.20261213-080000.40", std::chrono::minutes(3000));
    // The info log expected to open: 2 minutes old against 3000 and 1500. It is written between
    // the other two, so taking the first or the last one written would not find it.
    logAt("orvanto.host.user.log.INFO.20261215-010203.42", std::chrono::minutes(2));
    logAt("orvanto.host.user.log.INFO.20261214-090000.41", std::chrono::minutes(1500));
    chooseAskingNothing(command::ShowLog);
    EXPECT_EQ(launched_->opened, std::vector<std::string>{(logs / "orvanto.host.user.log.INFO.20261215-010203.42")});
  }
}

TEST_F(DeveloperMenu, ForceCrashAnsweredNoDoesNothing) {
  wxString title;
  // The answer No must end the command at the question; the checks below depend on the process
  // still running.
  EXPECT_EQ(told(command::ForceCrash, &title, wxID_NO), "You sure you want to do this?");
  EXPECT_EQ(title, "Force Crash");
  // Still running, the frame still there, nothing started or opened.
  ASSERT_TRUE(frame_);
  EXPECT_TRUE(frame_->IsShown());
  EXPECT_TRUE(launched_->opened.empty());
  EXPECT_TRUE(launched_->started.empty());
}

TEST_F(DeveloperMenu, EachToggleTwiceRestoresItsSettingAndNothingIsSaved) {
  struct Toggle {
    wxWindowID id;
    const char* key;
  };
  for (const Toggle toggle : {Toggle{command::BtrieveAvailable, "btrieve.available"},
                              Toggle{command::ExperimentalScheduler, "scheduler.experimental"}}) {
    // Both starting values are tried, giving off, on, off and then on, off, on. A command that
    // merely set a fixed value would fail one of the two rounds.
    for (const bool first : {false, true}) {
      SCOPED_TRACE(std::string(toggle.key) + (first ? " on" : " off"));
      settings_.setBoolSetting(toggle.key, first);
      chooseAskingNothing(toggle.id);
      EXPECT_EQ(settings_.getBoolSetting(toggle.key), !first);
      chooseAskingNothing(toggle.id);
      EXPECT_EQ(settings_.getBoolSetting(toggle.key), first);
    }
  }
  // SetUp and the loop change settings too, so this holds only as long as neither they nor the
  // commands write the user's file.
  EXPECT_FALSE(fs::exists(settings_.userSettingsFile())) << "the toggles reached the settings file";
}

TEST_F(DeveloperMenu, ARelativeConversionServerIsStartedFromTheApplicationsFolder) {
  const fs::path server = writeFile(application_ / "tools" / "convertserver", "#!/bin/sh\n");
  // 0755 makes the script executable, as a real server program would be. It never runs, because
  // the replaced launcher only notes the arguments.
  fs::permissions(server, fs::perms(0755));
  settings_.setStringSetting("developer.convertserver.port", "39645");
  settings_.setStringSetting("developer.convertserver.path", "tools/convertserver");
  chooseAskingNothing(command::StartConversionServer);
  // One start with two arguments: the relative "tools/convertserver" joined to the application
  // folder, then the port setting as "--port=39645".
  EXPECT_EQ(launched_->started, (std::vector<std::vector<std::string>>{{server.string(), "--port=39645"}}));
}

TEST_F(DeveloperMenu, DecompressProjectWritesTheBodyOfACompressedFileUnderTheProposedName) {
  const auto project = projectfiletest::smallProject("Plan");
  // The same project is turned into bytes twice: compressed here as the input, and uncompressed in
  // the last check as the expected output.
  const fs::path plan = writeFile(folder_ / "plans" / "Plan.ovx", projectfiletest::fileBytes(*project, true));
  const fs::path proposed = folder_ / "plans" / "Plan (decompressed).ovx";
  guitest::OfferedFile source;
  guitest::OfferedFile target;
  try {
    // The answers are used in order: the first file dialog picks the source, the second the
    // target. The target given is the very path the command is expected to propose.
    wxTEST_DIALOG(EXPECT_TRUE(post(command::DecompressProject)), guitest::FileAnswer(plan, source),
                  guitest::FileAnswer(proposed, target));
  } catch (const std::logic_error& refused) {
    ADD_FAILURE() << refused.what();
  }
  EXPECT_EQ(source.message, "Choose a file");
  EXPECT_EQ(source.wildcard, "Orvanto files (*.ovx)|*.ovx");
  EXPECT_TRUE(source.style & wxFD_OPEN);
  EXPECT_EQ(target.message, "Save decompressed file");
  EXPECT_EQ(target.wildcard, "Orvanto files (*.ovx)|*.ovx");
  EXPECT_EQ(target.folder.utf8_string(), proposed.parent_path().string());
  EXPECT_EQ(target.file, "Plan (decompressed).ovx");
  EXPECT_TRUE((target.style & wxFD_SAVE) && (target.style & wxFD_OVERWRITE_PROMPT));

  const std::string written = filetest::contentsOf(proposed);
  EXPECT_TRUE(written.starts_with("<?xml")) << written.substr(0, 40);
  // Needed before the next check: on an empty string find returns npos, and size() - 1 wraps
  // around to the same value, so the comparison would pass.
  ASSERT_FALSE(written.empty());
  // The first zero byte must also be the last byte. That rules out both a missing terminator and a
  // zero inside the text.
  EXPECT_EQ(written.find('\0'), written.size() - 1) << "not exactly one zero byte, at the end";
  EXPECT_EQ(written, projectfiletest::fileBytes(*project, false));
}

TEST_F(DeveloperMenu, DecompressProjectOnAnUncompressedFileOrCancelledDoesNothing) {
  const fs::path plain =
      writeFile(folder_ / "Plain.ovx", projectfiletest::fileBytes(*projectfiletest::smallProject("Plain"), false));
  const fs::path headed =
      writeFile(folder_ / "Headed.ovx", projectfiletest::withHeader("4.6", false, "<?xml version=\"1.0\"?><p/>"));
  const std::set<std::string> before = files();
  // Four choices that must end quietly: an uncompressed project, a small hand-made body behind an
  // uncompressed header, a path with no file, and a cancelled dialog.
  for (const std::optional<fs::path>& chosen :
       {std::optional<fs::path>(plain), std::optional<fs::path>(headed),
        std::optional<fs::path>(folder_ / "absent.ovx"), std::optional<fs::path>()}) {
    SCOPED_TRACE(chosen ? chosen->string() : "cancelled");
    guitest::OfferedFile offered;
    // Any dialog after the first fails the test: nothing is shown.
    try {
      wxTEST_DIALOG(EXPECT_TRUE(post(command::DecompressProject)), guitest::FileAnswer(chosen, offered));
    } catch (const std::logic_error& refused) {
      ADD_FAILURE() << refused.what();
    }
    EXPECT_EQ(files(), before);
  }
}

TEST_F(DeveloperMenu, DecompressProjectOfADamagedFileSaysSoAndWritesNothing) {
  std::string damaged = projectfiletest::fileBytes(*projectfiletest::smallProject("Plan"), true);
  // Cuts 40 bytes off the end. The beginning is untouched, so the file still starts like a
  // compressed project but its data stops early.
  damaged.resize(damaged.size() - 40);
  const fs::path plan = writeFile(folder_ / "Plan.ovx", damaged);
  const std::set<std::string> before = files();
  guitest::OfferedFile source;
  wxString text;
  wxString title;
  try {
    // The message box is expected straight after the source is chosen. No save dialog comes
    // between them, so the damage must be found before a target is asked for.
    wxTEST_DIALOG(EXPECT_TRUE(post(command::DecompressProject)), guitest::FileAnswer(plan, source),
                  MessageAnswer(text, wxID_OK, &title));
  } catch (const std::logic_error& refused) {
    ADD_FAILURE() << refused.what();
  }
  EXPECT_EQ(text, "There was an error loading the file. File may be corrupt.");
  EXPECT_EQ(title, "Decompress project");
  EXPECT_EQ(files(), before);
}

TEST_F(DeveloperMenu, XerToSqliteProposesTheXersStemInItsFolderAndStagesTheTables) {
  const fs::path exports = folder_ / "exports";
  const fs::path xer = writeFile(exports / "bridge.xer", xerSample("minimal.xer"));
  guitest::OfferedFile source;
  guitest::OfferedFile target;
  try {
    // The answer departs from the proposal on purpose: "bridge.sqlite3" is offered, "staging" is
    // chosen without an extension, and the file must come out as staging.sqlite3.
    wxTEST_DIALOG(EXPECT_TRUE(post(command::XerToSqlite)), guitest::FileAnswer(xer, source),
                  guitest::FileAnswer(exports / "staging", target));
  } catch (const std::logic_error& refused) {
    ADD_FAILURE() << refused.what();
  }
  EXPECT_EQ(source.message, "XER file...");
  EXPECT_TRUE(source.wildcard.Contains("*.xer")) << source.wildcard;
  EXPECT_EQ(target.message, "Sqlite3 Database File...");
  EXPECT_EQ(target.wildcard, "SQLITE3 Files|*.sqlite3");
  EXPECT_EQ(target.folder.utf8_string(), exports.string());
  EXPECT_EQ(target.file, "bridge.sqlite3");
  EXPECT_TRUE((target.style & wxFD_SAVE) && (target.style & wxFD_OVERWRITE_PROMPT));

  // Compares the whole set, so a leftover temporary or journal file would fail the test, as would
  // a database under the proposed name.
  EXPECT_EQ(files(), (std::set<std::string>{"exports/bridge.xer", "exports/staging.sqlite3"}));
  EXPECT_EQ(rowsIn(exports / "staging.sqlite3", "PROJECT"), 1);
  // A missing table gives -1 from rowsIn and an empty one 0, so this asks for the table and at
  // least one row.
  EXPECT_GT(rowsIn(exports / "staging.sqlite3", "TASK"), 0);
}

TEST_F(DeveloperMenu, XerToSqliteOfABadHeaderSaysSoAndLeavesNoFileAndTheTargetAsItWas) {
  const fs::path xer = writeFile(folder_ / "bad-header.xer", xerSample("bad-header.xer"));
  // The case without a target must come first, because the second pass puts a file at that path.
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "an existing target" : "no target yet");
    // Plain text, not a real database, so any write to the target would show in the comparison at
    // the end of the loop.
    if (existing) writeFile(folder_ / "staging.sqlite3", "an earlier database");
    const std::set<std::string> before = files();
    guitest::OfferedFile source;
    guitest::OfferedFile target;
    wxString text;
    wxString title;
    try {
      // The message box comes third: the header is reported only after both the source and the
      // target have been chosen.
      wxTEST_DIALOG(EXPECT_TRUE(post(command::XerToSqlite)), guitest::FileAnswer(xer, source),
                    guitest::FileAnswer(folder_ / "staging", target), MessageAnswer(text, wxID_OK, &title));
    } catch (const std::logic_error& refused) {
      ADD_FAILURE() << refused.what();
    }
    EXPECT_EQ(text, "Missing XER format file header.");
    EXPECT_EQ(title, "XER import error");
    EXPECT_EQ(files(), before);
    if (existing) {
      // files() compares names only, so the content of the existing target needs a check of its
      // own.
      EXPECT_EQ(filetest::contentsOf(folder_ / "staging.sqlite3"), "an earlier database");
    }
  }
}

TEST_F(DeveloperMenu, AProjectWindowsDeveloperItemsReachTheMainFrame) {
  auto* document = dynamic_cast<orvanto::ProjectDocument*>(
      manager_->CreateDocument(wxString::FromUTF8((folder_ / "Plan.ovx").string()), wxDOC_NEW | wxDOC_SILENT));
  ASSERT_NE(document, nullptr);
  // Set before the view is created, so the window opens over a document that already has its
  // project.
  document->setProjectManager(projectfiletest::smallProject("Plan"));
  wxView* view = document->GetDocumentTemplate()->CreateView(document);
  ASSERT_NE(view, nullptr);
  wxtest::pumpPending();
  // The menu bar belongs to wxFrame, while the view hands out its frame as a plain window.
  auto* window = dynamic_cast<wxFrame*>(view->GetFrame());
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->GetMenuBar(), nullptr);
  for (const wxWindowID id :
       {command::ForceCrash, command::ShowLog, command::StartConversionServer, command::BtrieveAvailable,
        command::ExperimentalScheduler, command::DecompressProject, command::XerToSqlite}) {
    const wxMenuItem* item = window->GetMenuBar()->FindItem(id);
    ASSERT_NE(item, nullptr) << id;
    EXPECT_TRUE(item->IsEnabled()) << id;
  }

  wxString title;
  // The event is sent to the project window, not to the main frame. The message appears only if
  // the command is passed on and handled, and the log folder is still the absent one from SetUp.
  EXPECT_EQ(told(command::ShowLog, &title, wxID_OK, window->GetEventHandler()), "No log file found");
  EXPECT_EQ(title, "Show Log");
  settings_.setBoolSetting("btrieve.available", false);
  // Starting from false, one toggle sent through the window must give true. Had it been handled
  // twice on the way up, the setting would be false again.
  EXPECT_TRUE(post(command::BtrieveAvailable, window->GetEventHandler()));
  EXPECT_EQ(settings_.getBoolSetting("btrieve.available"), true);
}

}  // namespace developermenutest
