// Help in the program window and in a project window: which items work with
// what the program has, each project window item reaching the main frame
// between its trace lines, and Send Feedback from the dialog to the outcome
// the user is told. The launcher, the dialogs and the report are the test's.

#include "app/mainorvantoframe.h"
#include "dialogs/dialogseam.h"
#include "document/projectdocument.h"
#include "ground/commandids.h"
#include "ground/feedbackreport.h"
#include "ground/launcher.h"
#include "ground/programversion.h"
#include "ground/serviceaddresses.h"
#include "ground/settingsstore.h"
#include "helptesting.h"
#include "logcapture.h"
#include "mainframetesting.h"
#include "menucommands.h"
#include "menufixture.h"
#include "messageanswer.h"
#include "programpictures.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "scratchfolder.h"
#include "view/projectview.h"
#include "wxtesting.h"

#include <glog/logging.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/testing.h>
#include <wx/weakref.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace command = orvanto::command;
using orvanto::FeedbackAnswer;
using orvanto::MainOrvantoFrame;

// The Help menu's dialogs, each when the test says the program has it. They
// write down how they were asked: "About 'About Orvanto' main" (the parent
// being the main frame, "main", or "other").
class HelpMenuTestDialogs : public orvanto::DialogSeam {
 public:
  // Keeps a reference to the list of requests, so the list must outlive this object. The fixture
  // owns the list, which lets a test read and clear it while the frame holds the dialogs.
  HelpMenuTestDialogs(bool about, bool feedback, std::vector<std::string>& asked)
      : about_(about), feedback_(feedback), asked_(asked) {}

  // Kinds other than these two are reported as missing, so a command that needs another dialog
  // finds none.
  bool isAvailable(orvanto::DialogKind kind) const override {
    if (kind == orvanto::DialogKind::About) return about_;
    if (kind == orvanto::DialogKind::SendFeedback) return feedback_;
    return false;
  }
  int showAbout(const orvanto::DialogPlacement& placement,
                const std::filesystem::path& /*installationFolder*/) override {
    note("About", placement);
    return wxID_OK;
  }
  // Fills in the answer whatever the result is, Cancel included. A caller that looked at the
  // answer and ignored the result would therefore be caught by the cancelled case.
  int showSendFeedback(const orvanto::DialogPlacement& placement, FeedbackAnswer& answer) override {
    note("SendFeedback", placement);
    answer = feedbackAnswer;
    return feedbackResult;
  }

  FeedbackAnswer feedbackAnswer;
  int feedbackResult = wxID_CANCEL;

 private:
  void note(const std::string& dialog, const orvanto::DialogPlacement& placement) {
    // A missing parent is noted as "other", the same as a wrong one, so a dialog opened without
    // the main frame fails the comparison.
    const bool main = placement.parent != nullptr && placement.parent == wxTheApp->GetTopWindow();
    // The size is written only when the caller set one. A placement of 267 by 185 gives
    // "SendFeedback 'Send Feedback' 267x185 main"; the About box, left at the default size, gives
    // "About 'About Orvanto' main".
    asked_.push_back(dialog + " '" + placement.caption.utf8_string() + "' " +
                     (placement.size == wxDefaultSize ? std::string()
                                                      : std::to_string(placement.size.GetWidth()) + "x" +
                                                            std::to_string(placement.size.GetHeight()) + " ") +
                     (main ? "main" : "other"));
  }

  bool about_;
  bool feedback_;
  std::vector<std::string>& asked_;
};

// What the reports made were given: "text feedback.txt (feedback)", "log
// <file name>", "file Plant.ovx (Plant)", "version", then "processed".
struct HelpMenuTestReportRecord {
  // Counted by the fixture's factory when it makes a report, not by the report itself. It also
  // numbers the report's folder.
  int made = 0;
  std::vector<std::string> added;
  // What `process()` returns; false plays an upload that fails.
  bool processAnswer = true;
};

// A report that sends nothing. Texts are really written into its folder, while logs, files and
// version are just noted in the order they come. The record is held by reference, so a test can
// still read it once the report is gone.
class HelpMenuTestReport : public orvanto::FeedbackReport {
 public:
  HelpMenuTestReport(std::filesystem::path folder, HelpMenuTestReportRecord& record)
      : folder_(std::move(folder)), record_(record) {
    // The folder has to exist before `addText` opens a stream in it, since a stream does not
    // create folders.
    std::filesystem::create_directories(folder_);
  }

  std::filesystem::path folder() const override { return folder_; }
  void addText(const std::string& fileName, const std::string& text, const std::string& description) override {
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // call returns.
    std::ofstream(folder_ / fileName) << text;
    record_.added.push_back("text " + fileName + " (" + description + ")");
  }
  void addLogFiles(const std::vector<std::filesystem::path>& files) override {
    // Adds one entry per file in the order given, so the order in which the caller sorted the logs
    // shows up in the record.
    for (const auto& file : files) record_.added.push_back("log " + file.filename().string());
  }
  // Writes nothing to disk. A project file found in the report's folder was put there by the
  // command under test, not by this class.
  void addFile(const std::string& fileName, const std::string& description) override {
    record_.added.push_back("file " + fileName + " (" + description + ")");
  }
  void addVersionInfo() override { record_.added.push_back("version"); }
  bool process() override {
    record_.added.push_back("processed");
    return record_.processAnswer;
  }

 private:
  std::filesystem::path folder_;
  HelpMenuTestReportRecord& record_;
};

// Points glog's log folder, where the program's log files are listed, at
// `folder` for a scope.
class HelpMenuTestLogFolder {
 public:
  // Remembers the folder that was set, so leaving the scope puts it back for the tests that
  // follow.
  explicit HelpMenuTestLogFolder(const std::filesystem::path& folder) : kept_(FLAGS_log_dir) {
    FLAGS_log_dir = folder.string();
  }
  ~HelpMenuTestLogFolder() { FLAGS_log_dir = kept_; }
  // A copy would restore the flag a second time, possibly after another scope had set it.
  HelpMenuTestLogFolder(const HelpMenuTestLogFolder&) = delete;
  HelpMenuTestLogFolder& operator=(const HelpMenuTestLogFolder&) = delete;

 private:
  std::string kept_;
};

// What the program has for its Help commands.
struct HelpMenuTestAbilities {
  // The cases fill these fields by position: website root, About box, feedback dialog, feedback
  // report, manual. An empty initialiser keeps the defaults, which means the program has
  // everything.
  const char* websiteRoot = "https://orvanto.test/";
  bool aboutBox = true;
  bool feedbackDialog = true;
  bool feedbackReport = true;
  bool manual = true;
};

// Listed in menu order. `enabledItems` looks at no other ids, so a new Help item has to be added
// here to be checked.
constexpr wxWindowID kHelpMenuTestItems[] = {command::HelpManual,    command::CheckForUpdates, command::SendFeedback,
                                             command::ShowAutoSaves, command::Website,         wxID_ABOUT};

// The program window with the test's launcher, dialogs and report, and its
// documents, each opened with or without a project window.
class HelpMenu : public ::testing::Test {
 protected:
  // Points auto-saves at a folder inside the scratch folder but does not create it; a test below
  // relies on it being absent until the command runs.
  void SetUp() override {
    guitest::registerProgramPicturesOnce();
    settings_.loadSettings();
    settings_.setStringSetting("autosave.path", (folder_.path() / "user" / "auto saves").string());
    manager_ = std::make_unique<wxDocManager>();
    projectwindowtest::addProjectTemplate(*manager_);
  }

  // Runs while the members still exist. Some tests have already closed the frame, so closing must
  // accept a frame that is gone and optionals that are empty.
  void TearDown() override { closeFrame(); }

  // Sets up the website variable and the dialogs first and shows the frame last, so that the frame
  // finds them in place when it is built. Call `closeFrame` before showing another.
  void showFrame(const HelpMenuTestAbilities& abilities) {
    websiteRoot_.emplace(orvanto::kWebsiteRootVariable, abilities.websiteRoot);
    auto dialogs = std::make_unique<HelpMenuTestDialogs>(abilities.aboutBox, abilities.feedbackDialog, asked_);
    // The pointer is taken before ownership moves to the seam. It lets a test set the dialog's
    // next answer and is valid until the seam is reset.
    dialogs_ = dialogs.get();
    seam_.emplace(std::move(dialogs));
    orvanto::MainFrameServices services;
    // A service the test leaves out stays at its default in `services`, which is how the frame
    // learns that the program lacks it.
    if (abilities.manual) services.helpController = &manual_;
    if (abilities.feedbackReport) {
      // Raises the count before using it in the folder name, so the first report goes to "report1"
      // and the second to "report2". The lambda uses the fixture's members, so the frame must be
      // closed before the fixture goes.
      services.makeFeedbackReport = [this]() -> std::unique_ptr<orvanto::FeedbackReport> {
        ++report_.made;
        return std::make_unique<HelpMenuTestReport>(folder_.path() / ("report" + std::to_string(report_.made)),
                                                    report_);
      };
    }
    frame_ = guitest::showMainFrame(*manager_, settings_, std::move(services));
  }

  // The frame goes first, while the dialogs and the website variable it was shown with are still
  // installed. `dialogs_` is not cleared and must not be used until the next `showFrame`.
  void closeFrame() {
    guitest::closeMainFrame(*manager_, frame_);
    seam_.reset();
    websiteRoot_.reset();
  }

  // A new project titled `title`; saved as `file` unless that is empty, and
  // shown in a project window when `window`.
  orvanto::ProjectDocument* openProject(const std::string& title, const std::filesystem::path& file, bool window) {
    // The silent flag keeps the document manager from asking the user anything.
    auto* document =
        dynamic_cast<orvanto::ProjectDocument*>(manager_->CreateDocument("new.ovx", wxDOC_NEW | wxDOC_SILENT));
    EXPECT_NE(document, nullptr);
    if (document == nullptr) return nullptr;
    auto project = menufixture::project();
    project->title = title;
    document->setProjectManager(std::move(project));
    // Only gives the document its name: nothing is written to disk, and the false argument leaves
    // the views untold. The folders in the path need not exist.
    if (!file.empty()) document->SetFilename(wxString::FromUTF8(file.string()), false);
    if (window) {
      // A document without a view is still open in the manager, so a test can have projects with
      // no window of their own.
      EXPECT_NE(document->GetDocumentTemplate()->CreateView(document), nullptr);
      wxtest::pumpPending();
    }
    return document;
  }

  // Takes the last menu on the bar to be Help. The document must have been opened with a window,
  // or there is no view to ask for a frame.
  static wxMenu& helpMenuOf(const orvanto::ProjectDocument& document) {
    wxMenuBar& bar = *dynamic_cast<wxFrame*>(document.GetFirstView()->GetFrame())->GetMenuBar();
    return *bar.GetMenu(bar.GetMenuCount() - 1);
  }

  static std::set<wxWindowID> enabledItems(const wxMenu& menu) {
    std::set<wxWindowID> enabled;
    for (const wxWindowID id : kHelpMenuTestItems) {
      if (menu.IsEnabled(id)) enabled.insert(id);
    }
    return enabled;
  }

  // Sends the command as a click on its item in `window`'s menu bar does,
  // failing the test when a dialog shows.
  static bool postAskingNothing(wxWindow& window, wxWindowID id) {
    // The hook expects no dialog, so one that opens ends in a logic error instead of waiting for a
    // user. That error becomes a test failure here, and true is returned because the command did
    // reach a handler.
    try {
      wxTestingModalHook noDialog(__FILE__, __LINE__, "help command");
      const bool handled = guitest::sendMenuCommand(window, id);
      // Takes the hook's closing check here, inside the try block, before the result is returned.
      noDialog.CheckUnmetExpectations();
      return handled;
    } catch (const std::logic_error& shown) {
      ADD_FAILURE() << shown.what();
      return true;
    }
  }

  // Declared first and so destroyed last: the settings are built on paths inside this folder, and
  // the reports and auto-saves are put there too.
  filetest::ScratchFolder folder_;
  orvanto::SettingsStore settings_{folder_ / "user", folder_ / "program", [] { return false; }};
  std::unique_ptr<wxDocManager> manager_;
  // Weak, because the toolkit deletes the frame; the reference turns null by itself when that
  // happens.
  wxWeakRef<MainOrvantoFrame> frame_;
  std::optional<helptest::ScopedVariable> websiteRoot_;
  std::optional<orvanto::ScopedDialogSeam> seam_;
  HelpMenuTestDialogs* dialogs_ = nullptr;
  std::vector<std::string> asked_;
  helptest::CountingManual manual_;
  HelpMenuTestReportRecord report_;
};

// Compares both windows with the same expected set, so the program window and the project window
// cannot drift apart in what they enable.
TEST_F(HelpMenu, ItemsWorkWhenTheProgramHasWhatTheirCommandsNeedInBothWindows) {
  struct Case {
    const char* name;
    HelpMenuTestAbilities abilities;
    std::set<wxWindowID> enabled;
  };
  // Send Feedback needs the dialog and the report together. The third case has the dialog alone
  // and the fourth the report alone, and the item is off in both. Show Auto-Saves needs nothing
  // and is on in all four.
  const Case cases[] = {
      {"everything",
       {},
       {command::HelpManual, command::CheckForUpdates, command::SendFeedback, command::ShowAutoSaves, command::Website,
        wxID_ABOUT}},
      {"nothing", {"", false, false, false, false}, {command::ShowAutoSaves}},
      {"feedback dialog without a report",
       {"https://orvanto.test/", true, true, false, false},
       {command::CheckForUpdates, command::ShowAutoSaves, command::Website, wxID_ABOUT}},
      {"feedback report without a dialog",
       {"", false, false, true, true},
       {command::HelpManual, command::ShowAutoSaves}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    showFrame(c.abilities);
    EXPECT_EQ(enabledItems(*frame_->getHelpMenu()), c.enabled) << "the program window's";
    // Without what its command needs, the program window's item has no
    // handler (asked before a project window opens, which would take it).
    for (const wxWindowID id : kHelpMenuTestItems) {
      // The manual's item is left out of this check. For the other disabled items the command must
      // come back unhandled, and no dialog may open.
      if (id != command::HelpManual && !c.enabled.contains(id)) {
        EXPECT_FALSE(postAskingNothing(*frame_, id)) << id;
      }
    }
    const orvanto::ProjectDocument* document = openProject("Quay", folder_.path() / "quay.ovx", true);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(enabledItems(helpMenuOf(*document)), c.enabled) << "the project window's";
    // The next case shows a frame with other abilities, so this one has to go first, together with
    // its dialogs and website variable.
    closeFrame();
  }
}

TEST_F(HelpMenu, TheProjectWindowsMenuHoldsTheItemsInOrderWithTheirPictures) {
  showFrame({});
  const orvanto::ProjectDocument* document = openProject("Quay", folder_.path() / "quay.ovx", true);
  ASSERT_NE(document, nullptr);
  wxMenuBar& bar = *dynamic_cast<wxFrame*>(document->GetFirstView()->GetFrame())->GetMenuBar();
  EXPECT_EQ(bar.GetMenuLabel(bar.GetMenuCount() - 1), "&Help");
  const wxMenu& menu = helpMenuOf(*document);
  struct Row {
    wxWindowID id;
    const char* label;
    const char* help;
    bool picture;
  };
  const Row rows[] = {
      {command::HelpManual, "&Orvanto Help...\tF1", "Read the User Manual.", true},
      {command::CheckForUpdates, "&Check for Updates...", "Check the Orvanto Website for updates.", true},
      {command::SendFeedback, "Send &Feedback...", "", false},
      {command::ShowAutoSaves, "Show Auto-&Saves...", "", false},
      {command::Website, "Orvanto &Website...", "", false},
      {wxID_ABOUT, "&About Orvanto...", nullptr, false},
  };
  // Asserted before the loop because the rows are matched by position. Separators count as items
  // as well, so six items for six rows also means that there are none.
  ASSERT_EQ(menu.GetMenuItemCount(), std::size(rows));
  for (std::size_t at = 0; at < std::size(rows); ++at) {
    SCOPED_TRACE(rows[at].label);
    const wxMenuItem& item = *menu.FindItemByPosition(at);
    EXPECT_EQ(item.GetId(), rows[at].id);
    EXPECT_EQ(item.GetKind(), wxITEM_NORMAL);
    EXPECT_EQ(item.GetItemLabel().utf8_string(), rows[at].label);
    // The toolkit gives the stock About item a help text of its own.
    if (rows[at].help != nullptr) {
      EXPECT_EQ(item.GetHelp().utf8_string(), rows[at].help);
    }
    // Checked both ways: a picture on an item that should have none fails as well.
    EXPECT_EQ(item.GetBitmap().IsOk(), rows[at].picture);
  }
}

// Sends the commands to the project window's frame, yet the dialogs must report the main frame as
// parent. That is the proof that the command was passed on and not handled on the spot.
TEST_F(HelpMenu, EachProjectWindowItemReachesTheMainFrameBetweenItsTraceLines) {
  showFrame({});
  orvanto::ProjectDocument* document = openProject("Quay", folder_.path() / "quay.ovx", true);
  ASSERT_NE(document, nullptr);
  wxWindow& window = *document->GetFirstView()->GetFrame();
  const std::filesystem::path autoSaves = folder_.path() / "user" / "auto saves";
  // Without this, the check after the loop could pass on a folder that was there before the
  // command ran.
  ASSERT_FALSE(std::filesystem::exists(autoSaves));

  // What one command should leave behind: addresses and files given to the launcher, dialogs asked
  // for, and how often the manual's contents were shown. An empty list is an expectation too, so a
  // command with a side effect of another kind fails.
  struct Case {
    wxWindowID id;
    const char* path;
    std::vector<std::string> urls;
    std::vector<std::filesystem::path> files;
    std::vector<std::string> asked;
    int contentsShown;
  };
  const Case cases[] = {
      {command::HelpManual, "Help > Orvanto Help", {}, {}, {}, 1},
      {command::CheckForUpdates,
       "Help > Check For Updates",
       {"https://orvanto.test/downloads/updatecheck.php?version=" + orvanto::ProgramVersion::running().versionString()},
       {},
       {},
       0},
      {command::Website, "Help > Orvanto Website", {"https://orvanto.test/"}, {}, {}, 0},
      {command::ShowAutoSaves, "Help > Show Auto-Saves", {}, {autoSaves}, {}, 0},
      {wxID_ABOUT, "Help > About Orvanto", {}, {}, {"About 'About Orvanto' main"}, 0},
      // Cancelled: no report is made and nothing is said.
      {command::SendFeedback, "Help > Send Feedback", {}, {}, {"SendFeedback 'Send Feedback' 267x185 main"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Declared before the launcher that writes into it, so it is destroyed after the launcher is
    // taken away.
    helptest::Launches launched;
    const orvanto::ScopedLauncher scoped(std::make_unique<helptest::NotingLauncher>(launched));
    // The list and the manual's counter live in the fixture and would otherwise carry over from
    // the previous command.
    asked_.clear();
    manual_.contentsShown = 0;
    // Starts just before the command, so lines logged while the windows opened are not captured.
    const LogCapture log;
    EXPECT_TRUE(postAskingNothing(window, c.id));
    std::vector<std::string> trace;
    for (const LogCapture::Line& line : log.lines()) {
      // Other log lines are dropped. The comparison then asks for exactly two in this order, for
      // instance "Entering Help > About Orvanto" and "Leaving Help > About Orvanto"; a missing or
      // repeated line fails.
      if (line.text.find(" Help > ") != std::string::npos) trace.push_back(line.text);
    }
    EXPECT_EQ(trace, (std::vector<std::string>{std::string("Entering ") + c.path, std::string("Leaving ") + c.path}));
    EXPECT_EQ(launched.urls, c.urls);
    EXPECT_EQ(launched.files, c.files);
    EXPECT_EQ(asked_, c.asked);
    EXPECT_EQ(manual_.contentsShown, c.contentsShown);
  }
  EXPECT_TRUE(std::filesystem::is_directory(autoSaves)) << "the auto-save folder was not made";
  // The feedback dialog answers Cancel unless a test says otherwise, so the loop must not have
  // made a report.
  EXPECT_EQ(report_.made, 0);

  // With no project open, the program window's own items answer.
  closeFrame();
  showFrame({});
  asked_.clear();
  EXPECT_TRUE(postAskingNothing(*frame_, wxID_ABOUT));
  EXPECT_TRUE(postAskingNothing(*frame_, command::SendFeedback));
  EXPECT_EQ(asked_,
            (std::vector<std::string>{"About 'About Orvanto' main", "SendFeedback 'Send Feedback' 267x185 main"}));
}

// Send Feedback with three open projects: an unsaved one, whose file name is
// the toolkit's default name, and two saved as Plant.ovx in different folders.
TEST_F(HelpMenu, SendFeedbackSendsWhatTheDialogGaveAndTellsTheOutcome) {
  showFrame({});
  const orvanto::ProjectDocument* unsaved = openProject("New plan", {}, false);
  ASSERT_NE(unsaved, nullptr);
  // Read from the document and not written out, because the expected file names below are built
  // from it.
  const std::string defaultName = unsaved->GetFilename().utf8_string();
  EXPECT_EQ(defaultName.rfind("unnamed", 0), 0u) << defaultName;
  EXPECT_EQ(std::filesystem::path(defaultName).filename().string(), defaultName);
  // With no extension of its own, the name gets one in the report: "unnamed1" would go in as
  // "unnamed1.ovx".
  EXPECT_FALSE(std::filesystem::path(defaultName).has_extension());
  openProject("Plant", folder_.path() / "a" / "Plant.ovx", true);
  // Shares its file name with the project before it. The projects case expects a single Plant.ovx,
  // the one titled Plant, so the first project opened with a name wins and a later one is not
  // added.
  openProject("Plant again", folder_.path() / "b" / "Plant.ovx", false);

  // Two log files of the program in a log folder of the test's.
  const std::filesystem::path logs = folder_.path() / "logs";
  std::filesystem::create_directories(logs);
  std::ofstream(logs / "orvanto.host.user.log.INFO.20261215-010203.1") << "older";
  std::ofstream(logs / "orvanto.host.user.log.INFO.20261215-020304.2") << "newer";
  // Moves the first file's write time back an hour, because two files written in a row could carry
  // the same time. The expected record lists the newer log first, and the times and the names
  // agree on that order.
  std::filesystem::last_write_time(logs / "orvanto.host.user.log.INFO.20261215-010203.1",
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  const HelpMenuTestLogFolder logFolder(logs);

  // `answer` and `result` are what the dialog gives back, `sent` is whether processing succeeds,
  // and the rest is what must follow. `files` lists what lies in the report's folder; `told` is
  // null when no message may appear.
  struct Case {
    const char* name;
    int result;
    FeedbackAnswer answer;
    bool sent;
    std::vector<std::string> added;  // empty: no report made
    std::set<std::string> files;
    const char* told;
    const char* caption;
  };
  // The cancelled case has comments and both boxes set, so a report made from the answer alone
  // would show. The one with empty fields still sends a report holding nothing but the version.
  const Case cases[] = {
      {"cancelled", wxID_CANCEL, {"Bars overlap", "", true, true}, true, {}, {}, nullptr, nullptr},
      {"empty fields, boxes clear",
       wxID_OK,
       {},
       true,
       {"version", "processed"},
       {},
       "Thank you for your feedback!",
       "Feedback sent"},
      {"comments and the logs box, upload failing",
       wxID_OK,
       {"Bars overlap", "", true, false},
       false,
       {"text feedback.txt (feedback)", "log orvanto.host.user.log.INFO.20261215-020304.2",
        "log orvanto.host.user.log.INFO.20261215-010203.1", "version", "processed"},
       {"feedback.txt"},
       "There was an error submitting your feedback.",
       "Feedback failed"},
      {"the projects box",
       wxID_OK,
       {"", "ann@example.test", false, true},
       true,
       {"text email.txt (email)", "file " + defaultName + ".ovx (New plan)", "file Plant.ovx (Plant)", "version",
        "processed"},
       {"email.txt", defaultName + ".ovx", "Plant.ovx"},
       "Thank you for your feedback!",
       "Feedback sent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs_->feedbackAnswer = c.answer;
    dialogs_->feedbackResult = c.result;
    // Resets the count to 0, so every report made in this loop is number one and lies in
    // "report1". Assigning in place keeps the object that the factory and the reports refer to.
    report_ = {};
    report_.processAnswer = c.sent;
    wxString told;
    wxString caption;
    // A cancelled dialog must end in silence, so a message box here counts as a failure.
    if (c.told == nullptr) {
      EXPECT_TRUE(postAskingNothing(*frame_, command::SendFeedback));
    } else {
      try {
        // The answer closes the message box with OK and copies its text and caption into the two
        // strings. A missing or unexpected dialog raises a logic error, which is recorded as a
        // failure so that the remaining cases still run.
        wxTEST_DIALOG(EXPECT_TRUE(guitest::sendMenuCommand(*frame_, command::SendFeedback)),
                      MessageAnswer(told, wxID_OK, &caption));
      } catch (const std::logic_error& refused) {
        ADD_FAILURE() << refused.what();
      }
      EXPECT_EQ(told, c.told);
      EXPECT_EQ(caption, c.caption);
    }
    EXPECT_EQ(report_.made, c.added.empty() ? 0 : 1);
    EXPECT_EQ(report_.added, c.added);
    if (report_.made == 1) {
      std::set<std::string> files;
      for (const auto& entry : std::filesystem::directory_iterator(folder_.path() / "report1")) {
        files.insert(entry.path().filename().string());
      }
      EXPECT_EQ(files, c.files);
      // The next case uses the same folder name, and files left behind would turn up in its list.
      std::filesystem::remove_all(folder_.path() / "report1");
    }
  }
}

}  // namespace
