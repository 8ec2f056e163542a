/*
 * Drives the main frame's P3 and SureTrak import commands from the menu event to the opened
 * documents or written files, with no real dialog, record manager or P3 data. A scripted dialog
 * seam answers the import dialog and hands the progress window to a callback set by the test,
 * while fake converters report steps, wait, fail or throw on request. The first test holds
 * conversions at gates to look at the rows between two projects; the second lets a bulk import run
 * through and compares the final rows and the save folder. The seam has to be installed before the
 * frame is made.
 */
#include "app/mainorvantoframe.h"
#include "bitmapmanager.h"
#include "dialogs/dialogseam.h"
#include "dialogs/p3importprogressdialog.h"
#include "dialogs/p3importprogressrun.h"
#include "document/projectdocument.h"
#include "embeddedpictures.h"
#include "ground/commandids.h"
#include "ground/settingsstore.h"
#include "logcapture.h"
#include "mainframetesting.h"
#include "programpictures.h"
#include "progress.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "scratchfolder.h"
#include "view/projectview.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/testing.h>
#include <wx/weakref.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace command = orvanto::command;
namespace fs = std::filesystem;
using orvanto::P3ImportAnswer;
using orvanto::P3ImportKind;
using orvanto::P3ImportProgressDialog;
using prj_convert::P3ImportStatus;

// The import dialog as a planner answers it, one answer per call in order;
// keeps what each call was shown with. The progress window is answered with
// what `progress` does to it once shown.
class P3ImportTestSeam : public orvanto::DialogSeam {
 public:
  struct Shown {
    P3ImportKind kind;
    bool btrieveAvailable;
    wxString caption;
    wxSize size;
    wxWindow* parent;
  };

  explicit P3ImportTestSeam(std::deque<std::pair<int, P3ImportAnswer>> answers) : answers_(std::move(answers)) {}

  // The other dialog kinds are reported as unavailable, so this seam stands in for nothing but the
  // import dialog.
  bool isAvailable(orvanto::DialogKind kind) const override { return kind == orvanto::DialogKind::P3Import; }

  int showP3Import(const orvanto::DialogPlacement& placement, P3ImportAnswer& answer) override {
    // Recorded before the answer is overwritten below, so it holds what the program asked with and
    // not what the test chose.
    shown.push_back({answer.kind, answer.btrieveAvailable, placement.caption, placement.size, placement.parent});
    // A call beyond the scripted answers counts as Cancel, so an unexpected extra import converts
    // nothing.
    if (answers_.empty()) return wxID_CANCEL;
    auto [result, chosen] = answers_.front();
    answers_.pop_front();
    // The kind and the engine flag belong to the program's side of the exchange. They are carried
    // over before the whole answer is replaced, so a scripted answer need not set them.
    chosen.kind = answer.kind;
    chosen.btrieveAvailable = answer.btrieveAvailable;
    answer = chosen;
    return result;
  }

  int runP3ImportProgress(const orvanto::DialogPlacement& placement, orvanto::P3ImportProgressRun& run) override {
    progressParents.push_back(placement.parent);
    return orvanto::runP3ImportProgressWindow(placement, run, progress);
  }

  std::vector<Shown> shown;
  // Read when the progress window is run, so a test can still set it through its reference after
  // the seam has been handed over.
  std::function<int(P3ImportProgressDialog&)> progress;
  std::vector<wxWindow*> progressParents;

 private:
  std::deque<std::pair<int, P3ImportAnswer>> answers_;
};

// One project's row as the window shows it: "<gauge>% <state>".
std::string p3Row(const P3ImportProgressDialog& dialog, const std::string& name) {
  const int row = dialog.rowOf(name);
  // A missing project gives a readable text for the comparison, and the list is not asked for a
  // negative row.
  if (row < 0) return "no row";
  wxVariant gauge;
  dialog.getList().GetValue(gauge, row, 0);
  return std::to_string(gauge.GetLong()) + "% " + dialog.getList().GetTextValue(row, 2).utf8_string();
}

// How the fake converter treats one project: it reports `steps` of 6, then
// waits for the test when gated, then answers.
struct FakeP3Outcome {
  P3ImportStatus status = P3ImportStatus::Ok;
  // The total stays 6 whatever is set here, so 3 leaves the gauge at 3 of 6, or 50%.
  int steps = 6;
  bool throws = false;
  bool gated = false;
};

// Holds gated conversions until the test lets them go; never longer than a
// few seconds, so that a failing test cannot leave the worker waiting.
class P3ConversionGates {
 public:
  // Either side may come first: the map makes the promise on first use, and a value set before
  // anyone waits is kept. A name can be opened once only, since a second set_value on the same
  // promise throws.
  void open(const std::string& name) {
    std::lock_guard lock(mutex_);
    promises_[name].set_value();
  }
  // To be called once per name, because a promise gives out its future a single time. The lock
  // covers the lookup alone; holding it during the wait would block open() on the test's thread,
  // and the gate would then last until its timeout.
  void wait(const std::string& name) {
    std::shared_future<void> gate;
    {
      std::lock_guard lock(mutex_);
      gate = promises_[name].get_future().share();
    }
    gate.wait_for(std::chrono::seconds(5));
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::promise<void>> promises_;
};

// The outcomes are copied into the converter, but the gates are only pointed to and must outlive
// the conversions. They may be null when no outcome is gated.
orvanto::P3Converter fakeP3Converter(std::map<std::string, FakeP3Outcome> outcomes, P3ConversionGates* gates) {
  return [outcomes, gates](const std::string& name, const fs::path&, const prj_convert::P3ImportOptions&,
                           const base::Progress& progress) {
    // A project the test did not list makes at() throw, so it cannot pass for a successful
    // conversion.
    const FakeP3Outcome& outcome = outcomes.at(name);
    for (int step = 1; step <= outcome.steps; ++step) progress.reportSteps("Importing Activities", step, 6);
    if (outcome.gated) gates->wait(name);
    if (outcome.throws) throw std::runtime_error("record manager status 46");
    prj_convert::P3ImportResult result;
    result.status = outcome.status;
    // Any other status leaves the result's project as it was default-made, so the status alone
    // carries the failure.
    if (outcome.status == P3ImportStatus::Ok) result.project = projectfiletest::smallProject(name);
    return result;
  };
}

class P3ImportCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    guitest::registerProgramPicturesOnce();
    settings_.loadSettings();
    projectwindowtest::addProjectTemplate(manager_);
  }

  void TearDown() override { guitest::closeMainFrame(manager_, frame_); }

  // The frame as the program shows it, made while the test's seam is in place.
  void showFrame(orvanto::P3ImportConverters converters) {
    orvanto::MainFrameServices services;
    services.p3Converters = std::move(converters);
    frame_ = guitest::showMainFrame(manager_, settings_, std::move(services), wxSize(1024, 700));
  }

  // Sends the menu command straight to the frame. ProcessEvent is synchronous, so the dialogs have
  // been answered by the time this returns; the result tells whether a handler took the command.
  bool post(wxWindowID id) {
    wxCommandEvent event(wxEVT_MENU, id);
    return frame_->GetEventHandler()->ProcessEvent(event);
  }

  std::vector<orvanto::ProjectDocument*> projects() {
    std::vector<orvanto::ProjectDocument*> open;
    // A document of another type becomes a null entry instead of being dropped, which keeps the
    // count honest; the caller checks for null before use.
    for (wxDocument* document : manager_.GetDocumentsVector())
      open.push_back(dynamic_cast<orvanto::ProjectDocument*>(document));
    return open;
  }

  P3ImportAnswer chosen(std::vector<std::string> names, bool bulk = false) {
    P3ImportAnswer answer;
    answer.selectedProjects = std::move(names);
    answer.projectsFolder = projectsFolder_.path();
    answer.bulk = bulk;
    answer.saveFolder = saveFolder_.path();
    return answer;
  }

  filetest::ScratchFolder settingsFolder_;
  filetest::ScratchFolder projectsFolder_;
  filetest::ScratchFolder saveFolder_;
  // Declared after settingsFolder_, whose path it needs when it is built. The callback answers
  // false, so a test that wants the engine present sets btrieve.available itself.
  orvanto::SettingsStore settings_{settingsFolder_ / "user", settingsFolder_ / "program", [] { return false; }};
  wxDocManager manager_;
  wxWeakRef<orvanto::MainOrvantoFrame> frame_;
};

TEST_F(P3ImportCommand, OpensEachConvertedProjectUnsavedInTheProjectsFolderOnceEveryRowIsSettled) {
  settings_.setBoolSetting("btrieve.available", true);
  auto ownSeam = std::make_unique<P3ImportTestSeam>(
      std::deque<std::pair<int, P3ImportAnswer>>{{wxID_CANCEL, chosen({"ABCD"})}, {wxID_OK, chosen({"ABCD", "EFGH"})}});
  // The scoped seam takes ownership in the next line; this reference stays usable as long as that
  // scope lives.
  P3ImportTestSeam& seam = *ownSeam;
  const orvanto::ScopedDialogSeam scoped(std::move(ownSeam));
  P3ConversionGates gates;
  orvanto::P3ImportConverters converters;
  converters.local = fakeP3Converter({{"ABCD", {.gated = true}}, {"EFGH", {.gated = true}}}, &gates);
  // Only ABCD has a title to read, so the two projects cover both forms of file name: "ABCD -
  // Plant Shutdown.ovx" and plain "EFGH.ovx".
  converters.readTitle = [](const std::string& name, const fs::path&) -> std::optional<std::string> {
    if (name == "ABCD") return "Plant Shutdown";
    return std::nullopt;
  };
  showFrame(converters);
  EXPECT_TRUE(frame_->getImportMenu()->IsEnabled(command::ImportP3));
  EXPECT_TRUE(frame_->getImportMenu()->IsEnabled(command::ImportSureTrak));

  // SureTrak, answered with Cancel: no progress window, nothing converted.
  try {
    // The hook is given no expectations, so a modal dialog shown here is an error. It arrives as a
    // logic_error and is recorded as a test failure.
    wxTestingModalHook noDialog(__FILE__, __LINE__, "cancelled import");
    EXPECT_TRUE(post(command::ImportSureTrak));
    noDialog.CheckUnmetExpectations();
  } catch (const std::logic_error& shown) {
    ADD_FAILURE() << shown.what();
  }
  EXPECT_TRUE(seam.progressParents.empty()) << "a progress window for a cancelled import";
  EXPECT_TRUE(projects().empty());

  // P3 with two projects: the rows settle one by one, and only then can the
  // window end.
  std::vector<std::string> seen;
  auto watch = [&](P3ImportProgressDialog& window) {
    const std::string okState = window.getOkButton().IsEnabled() ? "OK enabled" : "OK disabled";
    seen.push_back(p3Row(window, "ABCD") + " | " + p3Row(window, "EFGH") + " | " + okState);
  };
  // Starts as true so that the test also fails if the progress callback is never run; the first
  // Close() below replaces it with a real answer.
  bool closedEarly = true;
  bool unknownNameLogged = false;
  seam.progress = [&](P3ImportProgressDialog& window) {
    // Each conversion reports its six steps, then waits for the test.
    wxtest::pumpUntil([&] { return p3Row(window, "ABCD") == "100% Importing Activities"; });
    watch(window);
    closedEarly = window.Close();
    // Opened only after the row was noted and the close was tried; otherwise ABCD could already be
    // settled when it is looked at.
    gates.open("ABCD");
    wxtest::pumpUntil([&] {
      return p3Row(window, "ABCD") == "100% Success" && p3Row(window, "EFGH") == "100% Importing Activities";
    });
    watch(window);
    closedEarly = closedEarly || window.Close();
    gates.open("EFGH");
    wxtest::pumpUntil([&] { return window.isFinished(); });
    watch(window);
    LogCapture log;
    // A name without a row must be logged as an error and leave the finished window as it is.
    window.setSuccess("ZZZZ");
    unknownNameLogged = log.contains(google::GLOG_ERROR, "ZZZZ");
    return wxID_OK;
  };
  EXPECT_TRUE(post(command::ImportP3));

  EXPECT_EQ(seam.progressParents, (std::vector<wxWindow*>{frame_.get()}));
  ASSERT_EQ(seam.shown.size(), 2u);
  EXPECT_EQ(seam.shown[0].kind, P3ImportKind::SureTrak);
  EXPECT_EQ(seam.shown[1].kind, P3ImportKind::P3);
  EXPECT_TRUE(seam.shown[1].btrieveAvailable);
  EXPECT_EQ(seam.shown[1].caption, "Primavera 3 Import");
  EXPECT_EQ(seam.shown[1].size, wxSize(267, 185));
  EXPECT_EQ(seam.shown[1].parent, frame_.get());
  // While ABCD waits, EFGH has not begun: its gauge is 0 and its state empty, which gives the two
  // spaces after "0%". OK becomes enabled only with the last row.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "100% Importing Activities | 0%  | OK disabled",
                      "100% Success | 100% Importing Activities | OK disabled",
                      "100% Success | 100% Success | OK enabled",
                  }));
  EXPECT_FALSE(closedEarly) << "the window closed before every row was settled";
  EXPECT_TRUE(unknownNameLogged);

  const std::vector<orvanto::ProjectDocument*> open = projects();
  ASSERT_EQ(open.size(), 2u);
  const fs::path expected[] = {projectsFolder_ / "ABCD - Plant Shutdown.ovx", projectsFolder_ / "EFGH.ovx"};
  for (std::size_t k = 0; k < 2; ++k) {
    ASSERT_NE(open[k], nullptr);
    EXPECT_EQ(open[k]->GetFilename().utf8_string(), expected[k].string());
    // The title that was read goes into the file name alone; the project keeps the title it was
    // converted with.
    EXPECT_EQ(open[k]->getProjectManager().title, k == 0 ? "ABCD" : "EFGH");
    EXPECT_TRUE(open[k]->IsModified()) << "an imported project is not saved yet";
    EXPECT_EQ(open[k]->GetViews().size(), 1u) << "no project window";
    EXPECT_FALSE(fs::exists(expected[k])) << "nothing is written before the planner saves";
  }
}

TEST_F(P3ImportCommand, BulkModeWritesEachProjectAndShowsWhyTheOthersFailed) {
  fs::path writeRefused;
  auto ownSeam = std::make_unique<P3ImportTestSeam>(
      std::deque<std::pair<int, P3ImportAnswer>>{{wxID_OK, chosen({"ABCD", "NDLY", "THRW", "WFAL"}, true)}});
  P3ImportTestSeam& seam = *ownSeam;
  const orvanto::ScopedDialogSeam scoped(std::move(ownSeam));
  // Takes the name the import would use first, so the converted project has to go to "ABCD
  // (1).ovx" and leave this file untouched.
  filetest::putFile(saveFolder_ / "ABCD.ovx", "the planner's own file");
  orvanto::P3ImportConverters converters;
  // Without the engine the service converts; the fake answers both.
  converters.server = fakeP3Converter({{"ABCD", {}},
                                       {"NDLY", {.status = P3ImportStatus::UnsupportedCalendar, .steps = 3}},
                                       {"THRW", {.throws = true}},
                                       {"WFAL", {}}},
                                      nullptr);
  // Stands in for the real writer: it refuses WFAL and otherwise stores just the title, which is
  // enough to tell the new file from the planner's.
  converters.write = [](const schedule::ProjectManager& project, const fs::path& path) {
    if (project.title == "WFAL") return false;
    filetest::putFile(path, project.title);
    return true;
  };
  showFrame(converters);

  std::map<std::string, std::string> rows;
  seam.progress = [&](P3ImportProgressDialog& window) {
    EXPECT_TRUE(wxtest::pumpUntil([&] { return window.isFinished(); }));
    // Copied out here because the window is handed to this callback only.
    for (const char* name : {"ABCD", "NDLY", "THRW", "WFAL"}) rows[name] = p3Row(window, name);
    return wxID_OK;
  };
  EXPECT_TRUE(post(command::ImportP3));
  EXPECT_EQ(seam.progressParents.size(), 1u);

  // NDLY stopped after 3 of 6 steps and stays at 50%. THRW and WFAL had reported all six before
  // failing, one by an exception and one in the writer, so both stand at 100%.
  EXPECT_EQ(rows, (std::map<std::string, std::string>{
                      {"ABCD", "100% Success"},
                      // A failed row keeps its gauge where the conversion left it.
                      {"NDLY",
                       "50% Failed: The project you are importing is not using daily calendar types. Only "
                       "projects with daily calendar types are supported."},
                      {"THRW", "100% Failed: An unexpected error occurred: record manager status 46"},
                      {"WFAL", "100% Failed: Could not write file: " + (saveFolder_ / "WFAL.ovx").string()},
                  }));
  EXPECT_TRUE(projects().empty()) << "bulk mode opens nothing";
  EXPECT_EQ(filetest::contentsOf(saveFolder_ / "ABCD.ovx"), "the planner's own file");
  EXPECT_EQ(filetest::contentsOf(saveFolder_ / "ABCD (1).ovx"), "ABCD");
  // The folder's full listing also shows that the three failed projects left no file behind.
  EXPECT_EQ(saveFolder_.names(), (std::set<std::string>{"ABCD.ovx", "ABCD (1).ovx"}));
}

}  // namespace
