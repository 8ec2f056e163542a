// The crash report dialog offered at the next start after a crash, the
// feedback dialog behind Help > Send Feedback, and what each sends: every
// upload is read back from what the report service received.
#include "../reportzip.h"
#include "app/crashreportoffer.h"
#include "app/mainorvantoframe.h"
#include "app/runmarker.h"
#include "dialogs/crashreportdlg.h"
#include "dialogs/dialogseam.h"
#include "dialogs/sendfeedbackdlg.h"
#include "ground/commandids.h"
#include "ground/feedbackreport.h"
#include "ground/logfiles.h"
#include "ground/orvantodebugreport.h"
#include "ground/orvantostatusbar.h"
#include "ground/programversion.h"
#include "ground/settingsstore.h"
#include "mainframetesting.h"
#include "menucommands.h"
#include "messageanswer.h"
#include "processtesting.h"
#include "projectwindowtesting.h"
#include "reportdialogsservice.h"
#include "scratchfolder.h"
#include "wxtesting.h"

#include <glog/logging.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/docview.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using orvanto::CrashReportDlg;
using orvanto::SendFeedbackDlg;

// Two dialogs are built and read back, then driven through the program's own code until an upload
// or a message box comes out. Crash reports go from a marker file through
// reportAbandonedRunMarkers and offerCrashReport; feedback goes from the menu command of a real
// main frame. Answers are prepared beforehand, since a modal dialog would block the test: a
// replaced DialogSeam answers the crash dialog, wxTEST_DIALOG expectations answer the rest. Both
// fixtures own a loopback report service and point glog's global log folder at a scratch one, so
// the logs a report collects are the ones the test wrote.
struct ReportDialogsDestroy {
  void operator()(wxWindow* window) const { window->Destroy(); }
};

// The labels of the dialog's static texts and check boxes, in the order of
// the window tree (the platform orders the buttons its own way).
std::vector<std::string> labelsOf(const wxWindow& dialog) {
  std::vector<std::string> labels;
  // GetChildren gives direct children in the order they were created, so the expected lists below
  // also fix the order of the controls. Text fields and buttons are skipped.
  for (const wxWindow* child : dialog.GetChildren()) {
    if (child->IsKindOf(wxCLASSINFO(wxStaticText)) || child->IsKindOf(wxCLASSINFO(wxCheckBox))) {
      labels.push_back(child->GetLabel().utf8_string());
    }
  }
  return labels;
}

// Compared character for character once the line breaks are blanks, so the spelling here has to
// follow the dialog's text exactly, and a paragraph break counts as two blanks.
const char* const kCrashMessage =
    "Orvanto has experienced an unrecoverable error and needs to shut down.\n\nOrvanto automatically saves a backup "
    "copy of the schedule you are working on periodically. You can find these backups by opening Orvanto again and "
    "going to Help > Auto-Saves.\n\nYou can help prevent this from occurring in the future by sending Orvanto Project "
    "Management a report of what was happening when the error occurred. Every report we receive is examined in "
    "detail with the highest priority to prevent the error from happening in the future.\n\nIn addition to your "
    "description below, the report also contains a snapshot of the state of the system when the error occured as "
    "well as any version information and product identification it can find.";

// A label wrapped for display has new lines where blanks were.
std::string unwrapped(std::string text) {
  // Each line break becomes exactly one blank, so "a\n\nb" turns into "a", two blanks, "b".
  // Running both sides of a comparison through this makes the wrap positions irrelevant while a
  // lost paragraph break still shows.
  for (char& c : text) {
    if (c == '\n') c = ' ';
  }
  return text;
}

TEST(ReportDialogs, AreBuiltWithTheirIdsTextsAndFirstValues) {
  // Built but not shown, so no modal loop runs and the controls can be read directly. Top-level
  // windows are given up through Destroy rather than delete, hence the pointer's own deleter.
  std::unique_ptr<CrashReportDlg, ReportDialogsDestroy> crash(
      new CrashReportDlg(nullptr, wxID_ANY, "Fatal Error", wxDefaultPosition, wxSize(267, 185)));
  // The caller passes wxID_ANY, so 10000 has to come from the dialog itself; the controls are
  // numbered upwards from it.
  EXPECT_EQ(crash->GetId(), 10000);
  EXPECT_EQ(crash->GetTitle(), "Fatal Error");
  EXPECT_TRUE(crash->HasFlag(wxRESIZE_BORDER));
  EXPECT_TRUE(crash->HasFlag(wxCLOSE_BOX));
  EXPECT_EQ(crash->FindWindow(10001), crash->commentsText);
  EXPECT_EQ(crash->FindWindow(10002), crash->emailText);
  EXPECT_EQ(crash->FindWindow(10003), crash->includeProjectsCheck);
  EXPECT_TRUE(crash->commentsText->IsMultiLine());
  EXPECT_FALSE(crash->emailText->IsMultiLine());
  EXPECT_FALSE(crash->includeProjectsCheck->GetValue());
  EXPECT_TRUE(crash->commentsText->IsEmpty());
  EXPECT_TRUE(crash->emailText->IsEmpty());
  std::vector<std::string> crashLabels = labelsOf(*crash);
  // Has to stop the test on a mismatch: the lines below index the first two labels and erase them.
  ASSERT_EQ(crashLabels.size(), 4u);
  EXPECT_EQ(unwrapped(crashLabels[0]), unwrapped(kCrashMessage));
  EXPECT_EQ(unwrapped(crashLabels[1]),
            "Please tell us what you were doing when the error occured and any other information that could be "
            "helpful in reproducing this error:");
  // The first two labels are long enough to be wrapped and were compared unwrapped. What remains
  // is compared as it stands, so a line break in either of these two short labels would fail.
  crashLabels.erase(crashLabels.begin(), crashLabels.begin() + 2);
  EXPECT_EQ(crashLabels,
            (std::vector<std::string>{"Include copies of the projects that were open when the crash occured",
                                      "Email to contact you about this crash report (optional):"}));
  EXPECT_EQ(crash->FindWindow(wxID_OK)->GetLabel(), "&Send Report");
  EXPECT_EQ(crash->FindWindow(wxID_CANCEL)->GetLabel(), "&Exit without sending");
  // Fitted to the controls, not left at the size the caller starts from.
  EXPECT_GT(crash->GetSize().GetWidth(), 267);
  EXPECT_GT(crash->GetSize().GetHeight(), 185);

  std::unique_ptr<SendFeedbackDlg, ReportDialogsDestroy> feedback(
      new SendFeedbackDlg(wxTheApp->GetTopWindow(), wxID_ANY, "Send Feedback", wxDefaultPosition, wxSize(267, 185)));
  EXPECT_EQ(feedback->GetId(), 10000);
  EXPECT_EQ(feedback->GetTitle(), "Send Feedback");
  EXPECT_EQ(feedback->FindWindow(10001), feedback->commentsText);
  EXPECT_EQ(feedback->FindWindow(10002), feedback->includeLogsCheck);
  EXPECT_EQ(feedback->FindWindow(10003), feedback->includeProjectsCheck);
  EXPECT_EQ(feedback->FindWindow(10004), feedback->emailText);
  EXPECT_TRUE(feedback->commentsText->IsMultiLine());
  // The two check boxes start differently: logs are included unless the user clears the box,
  // projects only when the user sets it.
  EXPECT_TRUE(feedback->includeLogsCheck->GetValue());
  EXPECT_FALSE(feedback->includeProjectsCheck->GetValue());
  EXPECT_EQ(labelsOf(*feedback), (std::vector<std::string>{"Comments:", "Email (optional):", "Include application logs",
                                                           "Include currently open projects"}));
  EXPECT_EQ(feedback->FindWindow(wxID_OK)->GetLabel(), "&Send");
  EXPECT_EQ(feedback->FindWindow(wxID_CANCEL)->GetLabel(), "&Cancel");
}

// Answers the feedback dialog: checks how it opened, fills it in and presses
// a button.
class FeedbackDialogAnswer : public wxExpectModalBase<SendFeedbackDlg, FeedbackDialogAnswer> {
 public:
  // The flag is held by reference, which lets the const OnInvoked write to it. The caller's
  // variable has to outlive the dialog.
  FeedbackDialogAnswer(orvanto::FeedbackAnswer fill, int button, bool& openedAsExpected)
      : fill_(std::move(fill)), button_(button), opened_(openedAsExpected) {}

 protected:
  int OnInvoked(SendFeedbackDlg* dialog) const override {
    // Read before the fields are filled in; after the SetValue calls below, this would describe
    // the test's own input instead of the dialog's first values.
    opened_ = dialog->includeLogsCheck->GetValue() && !dialog->includeProjectsCheck->GetValue() &&
              dialog->commentsText->IsEmpty() && dialog->emailText->IsEmpty();
    dialog->commentsText->SetValue(wxString::FromUTF8(fill_.comments));
    dialog->emailText->SetValue(wxString::FromUTF8(fill_.email));
    dialog->includeLogsCheck->SetValue(fill_.includeLogs);
    dialog->includeProjectsCheck->SetValue(fill_.includeProjects);
    // wxWidgets hands this value back as the result of ShowModal without displaying the dialog, so
    // it stands for the button that was pressed.
    return button_;
  }

 private:
  orvanto::FeedbackAnswer fill_;
  int button_;
  bool& opened_;
};

// Answers the crash report dialog the same way, in place of the planner.
class CrashDialogAnswer : public orvanto::DialogSeam {
 public:
  // The title pointer is written without a check as soon as the dialog is answered, so it must
  // point to a string that lives at least as long as the seam.
  CrashDialogAnswer(orvanto::CrashAnswer fill, int button, wxString* title)
      : fill_(std::move(fill)), button_(button), title_(title) {}

  // The program's own function still builds the real dialog and copies its fields into the answer;
  // only the user is replaced, by the callback that fills the controls and returns the button. An
  // empty title afterwards therefore means that the dialog was not reached.
  int showCrashReport(const orvanto::DialogPlacement& placement, orvanto::CrashAnswer& answer) override {
    return orvanto::showCrashReportDialog(placement, answer, [this](CrashReportDlg& dialog) {
      *title_ = dialog.GetTitle();
      dialog.commentsText->SetValue(wxString::FromUTF8(fill_.comments));
      dialog.emailText->SetValue(wxString::FromUTF8(fill_.email));
      dialog.includeProjectsCheck->SetValue(fill_.includeProjects);
      return button_;
    });
  }

 private:
  orvanto::CrashAnswer fill_;
  int button_;
  wxString* title_;
};

TEST(ReportDialogs, TheProgramsSeamGivesWhatTheFeedbackDialogWasLeftWith) {
  struct Case {
    int button;
    orvanto::FeedbackAnswer fill;
  };
  // The first case turns both check boxes round from their first values (logs off, projects on),
  // so an answer that merely repeated the defaults would fail. Its comment holds a line break,
  // which has to survive the text control. The Cancel case leaves the dialog in its opening state.
  const Case cases[] = {
      {wxID_OK, {"Bars overlap\nafter a paste", "ann@example.test", false, true}},
      {wxID_CANCEL, {"", "", true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Everything is set up anew for each case. The flag starts false and the result at 0, which is
    // neither button's id, so a dialog that did not open cannot pass on leftovers from the case
    // before.
    orvanto::FeedbackAnswer answer;
    bool openedAsExpected = false;
    int result = 0;
    wxTEST_DIALOG(result = orvanto::dialogSeam().showSendFeedback(
                      {wxTheApp->GetTopWindow(), "Send Feedback", wxSize(267, 185)}, answer),
                  FeedbackDialogAnswer(c.fill, c.button, openedAsExpected));
    EXPECT_EQ(result, c.button);
    EXPECT_TRUE(openedAsExpected);
    EXPECT_EQ(answer.comments, c.fill.comments);
    EXPECT_EQ(answer.email, c.fill.email);
    EXPECT_EQ(answer.includeLogs, c.fill.includeLogs);
    EXPECT_EQ(answer.includeProjects, c.fill.includeProjects);
  }
}

// Points glog's log folder at the test's for a scope.
class ReportDialogsLogFolder {
 public:
  // FLAGS_log_dir is global to the process, so the old value is copied in the initializer list,
  // before the body overwrites it. A copy of this object would restore the flag a second time,
  // which is why copying is deleted.
  explicit ReportDialogsLogFolder(const fs::path& folder) : kept_(FLAGS_log_dir) { FLAGS_log_dir = folder.string(); }
  ~ReportDialogsLogFolder() { FLAGS_log_dir = kept_; }
  ReportDialogsLogFolder(const ReportDialogsLogFolder&) = delete;
  ReportDialogsLogFolder& operator=(const ReportDialogsLogFolder&) = delete;

 private:
  std::string kept_;
};

// Keeps the names alone, so a comparison finds both missing and unexpected files but doesn't
// depend on their order in the archive.
std::set<std::string> namesOf(const reporttest::ReportZipEntries& entries) {
  std::set<std::string> names;
  for (const auto& [name, entry] : entries) names.insert(name);
  return names;
}

// A user data folder holding the marker of a run that crashed, a log folder
// with the crashed run's log and an older one, and an auto-save folder.
class NextStartAfterACrash : public ::testing::Test {
 protected:
  void SetUp() override {
    filetest::putFile(logs_ / "orvanto.host.user.log.INFO.20261215-010203.7", "older run");
    filetest::putFile(logs_ / "orvanto.host.user.log.INFO.20261215-020304.8", "crashed run\n*** SIGSEGV");
    // Both files are written within moments of each other, so their modification times could not
    // tell old from new. An hour's gap makes the crashed run's log clearly the newest, which the
    // "log file 1" check relies on.
    fs::last_write_time(logs_ / "orvanto.host.user.log.INFO.20261215-010203.7",
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    filetest::putFile(saves_ / "Plant.autosave1.ovx", "auto-saved");
  }

  // The marker's name ends in the id of a process that is already over, so no running program can
  // be taken for its owner.
  void leaveCrashedMarker() {
    filetest::putFile(userData_ / ("running." + std::to_string(platform::idOfAnEndedProcess())), "");
  }

  orvanto::CrashReportOffer offer(const std::string& address) {
    orvanto::CrashReportOffer offer;
    offer.reportAddress = address;
    // The poster is asked for when the report is made, not when the offer is put together, so it
    // posts to whichever server the service holds at that moment.
    offer.makeReport = [this]() -> std::unique_ptr<orvanto::FeedbackReport> {
      return orvanto::OrvantoDebugReport::create(service_.poster(), saves_.path());
    };
    offer.sources.autoSavedProjects = [this] { return orvanto::collectAutoSavedProjects(saves_.path()); };
    offer.sources.newestLogFiles = [] { return orvanto::listNewestLogFiles(orvanto::kReportLogFileCount); };
    // The outcome has three states: empty while nothing was told, then true or false. Tests wait
    // for it to be filled, or check that it stayed empty.
    offer.told = [this](bool sent) { outcome_ = sent; };
    return offer;
  }

  filetest::ScratchFolder userData_;
  filetest::ScratchFolder logs_;
  filetest::ScratchFolder saves_;
  // Has to come after logs_, whose path it takes. Members are destroyed in reverse, so glog's flag
  // is put back before the scratch folder goes.
  ReportDialogsLogFolder logFolder_{logs_.path()};
  reporttest::ReportDialogsService service_;
  std::optional<bool> outcome_;
};

TEST_F(NextStartAfterACrash, OffersTheReportOnlyWithAMarkerAndAnAddress) {
  struct Case {
    const char* name;
    bool marker;
    const char* address;
  };
  // The word "set" stands for the service's real address, which is known only at run time. The
  // first case has an address but no marker, the second a marker but an empty address, so each
  // condition is tried with the other one met.
  const Case cases[] = {{"a clean last run", false, "set"}, {"no report address", true, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.marker) leaveCrashedMarker();
    const int crashed = orvanto::reportAbandonedRunMarkers(userData_.path());
    EXPECT_EQ(crashed, c.marker ? 1 : 0);
    try {
      // With no expectations given to the hook, a modal dialog shown in this scope counts as a
      // failure. The handler below turns a thrown logic_error into a test failure, so the
      // remaining case still runs.
      wxTestingModalHook noDialog(__FILE__, __LINE__, "crash report offer");
      EXPECT_FALSE(
          orvanto::offerCrashReport(crashed, offer(c.address == std::string("set") ? service_.address() : c.address)));
      noDialog.CheckUnmetExpectations();
    } catch (const std::logic_error& shown) {
      ADD_FAILURE() << shown.what();
    }
    // Work queued by the offer gets its chance to run before the uploads are counted.
    wxtest::pumpPending();
    EXPECT_EQ(service_.received(), 0);
  }
}

TEST_F(NextStartAfterACrash, SendReportUploadsTheVersionAndTheLogsAndTellsTheOutcome) {
  struct Case {
    const char* name;
    orvanto::CrashAnswer fill;
    int status;
    std::set<std::string> files;
    const char* caption;
    const char* told;
  };
  // Empty notes and an empty email leave no file in the archive, and the clear box keeps the
  // auto-save out; version and logs go in either way. The second case fills everything and has the
  // server answer 500, which changes the message but not what was uploaded.
  const Case cases[] = {
      {"every field empty, the box clear",
       {},
       200,
       {"version.txt", "orvanto.host.user.log.INFO.20261215-010203.7", "orvanto.host.user.log.INFO.20261215-020304.8"},
       "Report sent",
       "Thank you for your report!"},
      {"everything, the service refusing",
       {"Dragging a bar", "ann@example.test", true},
       500,
       {"user_notes.txt", "email.txt", "Plant.autosave1.ovx", "version.txt",
        "orvanto.host.user.log.INFO.20261215-010203.7", "orvanto.host.user.log.INFO.20261215-020304.8"},
       "Report failed",
       "There was an error submitting the report."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    leaveCrashedMarker();
    // Must come before offer() is called: it replaces the server, and the offer copies the address
    // of the server in place at that time.
    service_.answerWith(c.status);
    // A value left by the previous case would end the wait below at once, before this case's
    // report had travelled.
    outcome_.reset();
    // The service's count runs on across its server changes, so each case compares with the count
    // it started from.
    const int before = service_.received();
    wxString title;
    wxString told;
    wxString caption;
    try {
      const orvanto::ScopedDialogSeam seam(std::make_unique<CrashDialogAnswer>(c.fill, wxID_OK, &title));
      // The wait belongs inside the macro's block: the message box comes up only once the upload
      // is answered, and MessageAnswer can take it only while this scope is active. The crash
      // dialog needs no entry in the list, as the seam set above answers it.
      wxTEST_DIALOG(
          {
            EXPECT_TRUE(orvanto::offerCrashReport(orvanto::reportAbandonedRunMarkers(userData_.path()),
                                                  offer(service_.address())));
            // Start-up goes on while the report travels; the box follows.
            EXPECT_TRUE(wxtest::pumpUntil([&] { return outcome_.has_value(); }, std::chrono::seconds(20)));
          },
          MessageAnswer(told, wxID_OK, &caption));
    } catch (const std::logic_error& refused) {
      ADD_FAILURE() << refused.what();
    }
    EXPECT_EQ(title, "Fatal Error");
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(told, c.told);
    ASSERT_EQ(service_.received(), before + 1);
    const reporttest::ReportZipEntries entries = service_.lastArchive();
    EXPECT_EQ(namesOf(entries), c.files);
    if (entries.contains("version.txt")) {
      EXPECT_EQ(entries.at("version.txt").bytes, orvanto::ProgramVersion::running().versionString());
    }
    // The comparison of names has already reported a missing file. These checks only keep at()
    // from throwing, so the remaining contents are still compared.
    if (entries.contains("orvanto.host.user.log.INFO.20261215-020304.8")) {
      // Logs are numbered from 1 with the newest first, so the crashed run's log gets the first
      // number.
      EXPECT_EQ(entries.at("orvanto.host.user.log.INFO.20261215-020304.8").comment, "log file 1");
      EXPECT_EQ(entries.at("orvanto.host.user.log.INFO.20261215-020304.8").bytes, "crashed run\n*** SIGSEGV");
    }
    // Only the second case has notes, and its email and project arrive along with them, so one
    // check covers all three lookups.
    if (entries.contains("user_notes.txt")) {
      EXPECT_EQ(entries.at("user_notes.txt").bytes, c.fill.comments);
      EXPECT_EQ(entries.at("email.txt").bytes, c.fill.email);
      EXPECT_EQ(entries.at("Plant.autosave1.ovx").comment, "project file 1");
    }
  }
}

TEST_F(NextStartAfterACrash, ExitWithoutSendingSendsNothingAndTellsNothing) {
  leaveCrashedMarker();
  wxString title;
  try {
    // The fields are filled and the box is set on purpose: had they been left empty, a Cancel that
    // still sent something would be harder to notice.
    const orvanto::ScopedDialogSeam seam(std::make_unique<CrashDialogAnswer>(
        orvanto::CrashAnswer{"typed, then thought better of it", "", true}, wxID_CANCEL, &title));
    // Nothing else may be shown.
    wxTestingModalHook noOtherDialog(__FILE__, __LINE__, "crash report cancelled");
    // True although nothing is sent: the result says that the report was offered, not how the user
    // answered.
    EXPECT_TRUE(
        orvanto::offerCrashReport(orvanto::reportAbandonedRunMarkers(userData_.path()), offer(service_.address())));
    // The condition cannot come true, so this handles events for the full 300 ms and gives a late
    // upload or message box time to show itself.
    wxtest::pumpUntil([] { return false; }, std::chrono::milliseconds(300));
    noOtherDialog.CheckUnmetExpectations();
  } catch (const std::logic_error& refused) {
    ADD_FAILURE() << refused.what();
  }
  // Guards the two checks after it, which would also hold if the dialog had not been asked at all.
  EXPECT_EQ(title, "Fatal Error") << "the crash report was not asked";
  EXPECT_FALSE(outcome_.has_value());
  EXPECT_EQ(service_.received(), 0);
}

// Help > Send Feedback in the program window, with the program's own dialog
// and report.
class SendFeedbackUpload : public ::testing::Test {
 protected:
  void SetUp() override {
    settings_.loadSettings();
    manager_ = std::make_unique<wxDocManager>();
    projectwindowtest::addProjectTemplate(*manager_);
    orvanto::MainFrameServices services;
    // noReport_ is read each time a report is wanted, so a test can set it after SetUp has already
    // built the frame.
    services.makeFeedbackReport = [this]() -> std::unique_ptr<orvanto::FeedbackReport> {
      if (noReport_) return nullptr;
      return orvanto::OrvantoDebugReport::create(service_.poster(), {});
    };
    frame_ = guitest::showMainFrame(*manager_, settings_, std::move(services));
  }
  // Runs before the members are destroyed, so the frame is closed while the manager, settings and
  // service it uses still exist.
  void TearDown() override { guitest::closeMainFrame(*manager_, frame_); }

  filetest::ScratchFolder folder_;
  filetest::ScratchFolder logs_;
  ReportDialogsLogFolder logFolder_{logs_.path()};
  orvanto::SettingsStore settings_{folder_ / "user", folder_ / "program", [] { return false; }};
  std::unique_ptr<wxDocManager> manager_;
  wxWeakRef<orvanto::MainOrvantoFrame> frame_;
  reporttest::ReportDialogsService service_;
  // The report's folder cannot be made.
  bool noReport_ = false;
};

TEST_F(SendFeedbackUpload, EmptyFieldsAndClearBoxesUploadOnlyTheVersion) {
  // The log is there in both cases, so its absence from the first archive comes from the clear box
  // and not from an empty folder.
  filetest::putFile(logs_ / "orvanto.host.user.log.INFO.20261215-010203.7", "a log");
  ASSERT_TRUE(frame_->getHelpMenu()->IsEnabled(orvanto::command::SendFeedback));
  struct Case {
    const char* name;
    orvanto::FeedbackAnswer fill;
    std::set<std::string> files;
  };
  const Case cases[] = {
      {"empty fields, boxes clear", {"", "", false, false}, {"version.txt"}},
      {"comments and the logs",
       {"Slow", "", true, false},
       {"feedback.txt", "version.txt", "orvanto.host.user.log.INFO.20261215-010203.7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = service_.received();
    bool openedAsExpected = false;
    wxString told;
    wxString caption;
    try {
      // The expectations are met in order: the form during the command, the message box during the
      // wait. MessageAnswer fills `told`, which is what ends the wait, so by the last status check
      // the box has been answered and the line must be empty again.
      wxTEST_DIALOG(
          {
            EXPECT_TRUE(guitest::sendMenuCommand(*frame_, orvanto::command::SendFeedback));
            // The command has returned; the report travels, and the status line says so.
            ASSERT_NE(orvanto::getMainStatusBar(), nullptr);
            EXPECT_EQ(orvanto::getMainStatusBar()->GetStatusText(0), "Sending report");
            EXPECT_TRUE(wxtest::pumpUntil([&] { return !told.empty(); }, std::chrono::seconds(20)));
            EXPECT_EQ(orvanto::getMainStatusBar()->GetStatusText(0), "");
          },
          FeedbackDialogAnswer(c.fill, wxID_OK, openedAsExpected), MessageAnswer(told, wxID_OK, &caption));
    } catch (const std::logic_error& refused) {
      ADD_FAILURE() << refused.what();
    }
    EXPECT_TRUE(openedAsExpected);
    EXPECT_EQ(caption, "Feedback sent");
    EXPECT_EQ(told, "Thank you for your feedback!");
    ASSERT_EQ(service_.received(), before + 1);
    EXPECT_EQ(namesOf(service_.lastArchive()), c.files);
  }
}

TEST_F(SendFeedbackUpload, AReportThatCannotBeMadeIsToldAsAFailure) {
  // The factory now returns null. No events are pumped here, so the failure box has to appear
  // before the menu command returns; otherwise its expectation would be left unmet.
  noReport_ = true;
  bool openedAsExpected = false;
  wxString told;
  wxString caption;
  try {
    wxTEST_DIALOG(EXPECT_TRUE(guitest::sendMenuCommand(*frame_, orvanto::command::SendFeedback)),
                  FeedbackDialogAnswer({"Slow", "", true, false}, wxID_OK, openedAsExpected),
                  MessageAnswer(told, wxID_OK, &caption));
  } catch (const std::logic_error& refused) {
    ADD_FAILURE() << refused.what();
  }
  EXPECT_EQ(caption, "Feedback failed");
  EXPECT_EQ(told, "There was an error submitting your feedback.");
  EXPECT_EQ(service_.received(), 0);
}

}  // namespace
