/*
 * Fills feedback and crash reports from given answers and sources, and checks what went in, in
 * which order, and how often a source was asked. A recording report takes the place of one that is
 * sent: it lists each addition as a line of text and keeps its files in a scratch folder, where
 * the tests read them back. The last test turns to sending, and checks that the report lives until
 * its outcome has been delivered.
 */
#include "ground/feedbackreport.h"

#include "logcapture.h"
#include "native/projectfile.h"
#include "progress.h"
#include "projectfiletesting.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using orvanto::FeedbackAnswer;
using orvanto::FeedbackProject;

// A report that gathers in a scratch folder and writes down what was added,
// in order: "text feedback.txt (feedback)", "log <path>", "file Plant.ovx
// (Plant)", "version".
class RecordingFeedbackReport : public orvanto::FeedbackReport {
 public:
  // Project copies are expected here under their bare names, since addFile is handed a name and no
  // path.
  std::filesystem::path folder() const override { return folder_.path(); }
  void addText(const std::string& fileName, const std::string& text, const std::string& description) override {
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // test reads it back.
    std::ofstream(folder_ / fileName) << text;
    added.push_back("text " + fileName + " (" + description + ")");
  }
  void addLogFiles(const std::vector<std::filesystem::path>& files) override {
    // The paths are noted without opening or copying anything, so the tests can name logs that do
    // not exist, and files() does not list them.
    for (const auto& file : files) added.push_back("log " + file.string());
  }
  // Notes the name without looking for the file. Whether a copy was really written shows in
  // files() and contentsOf().
  void addFile(const std::string& fileName, const std::string& description) override {
    added.push_back("file " + fileName + " (" + description + ")");
  }
  void addVersionInfo() override { added.push_back("version"); }
  // Succeeds without sending anything. The on-the-spot case at the end of these tests expects this
  // true as its outcome.
  bool process() override { return true; }

  std::set<std::string> files() const { return folder_.names(); }
  std::string contentsOf(const std::string& name) const { return filetest::contentsOf(folder_ / name); }

  std::vector<std::string> added;

 private:
  // Every report gets a folder of its own, so the files of one case cannot turn up in the next.
  filetest::ScratchFolder folder_;
};

// Any extension counts as one, not just .ovx: "Plant.v2" stays as it is, while "Plant" becomes
// "Plant.ovx". The case of an existing extension is kept too, as in "Quay wall.OVX".
TEST(FeedbackCopyName, IsTheLastComponentWithOvxAddedWhenItHasNoExtension) {
  EXPECT_EQ(orvanto::feedbackCopyName("unnamed1"), "unnamed1.ovx");
  EXPECT_EQ(orvanto::feedbackCopyName("/plans/2024/Plant.ovx"), "Plant.ovx");
  EXPECT_EQ(orvanto::feedbackCopyName("/plans/Plant"), "Plant.ovx");
  EXPECT_EQ(orvanto::feedbackCopyName("/plans/Plant.v2"), "Plant.v2");
  EXPECT_EQ(orvanto::feedbackCopyName("relative/dir/Quay wall.OVX"), "Quay wall.OVX");
}

// What the dialog's fields and boxes put into the report, with three open
// projects: an unsaved one and two saved as Plant.ovx in different folders.
TEST(FeedbackReport, HoldsWhatTheDialogAskedForAndTheVersionLast) {
  const auto unsaved = projectfiletest::smallProject("New plan");
  const auto plant = projectfiletest::smallProject("Plant");
  const auto otherPlant = projectfiletest::smallProject("Other plant");
  // These are raw pointers into the projects above, which have to outlive every fill below. The
  // two saved paths differ in folder alone, so their copies compete for one name.
  const std::vector<FeedbackProject> open = {
      {"unnamed1", unsaved.get()}, {"/site/a/Plant.ovx", plant.get()}, {"/site/b/Plant.ovx", otherPlant.get()}};
  // The order matters: the report has to list the logs as the source returned them, here .2 before
  // .1.
  const std::vector<std::filesystem::path> logs = {"/logs/orvanto.h.u.log.INFO.2", "/logs/orvanto.h.u.log.INFO.1"};

  struct Case {
    const char* name;
    FeedbackAnswer answer;
    std::vector<std::string> added;
    // What must really be in the folder afterwards. It stays empty in the "logs" case although two
    // logs are added, because logs are passed on by path.
    std::set<std::string> files;
  };
  const Case cases[] = {
      {"empty fields, boxes clear", {}, {"version"}, {}},
      {"comments and e-mail",
       {"Bars overlap", "ann@example.test", false, false},
       {"text feedback.txt (feedback)", "text email.txt (email)", "version"},
       {"feedback.txt", "email.txt"}},
      {"logs",
       {"", "", true, false},
       {"log /logs/orvanto.h.u.log.INFO.2", "log /logs/orvanto.h.u.log.INFO.1", "version"},
       {}},
      // The second Plant.ovx finds the name taken and is left out.
      {"projects",
       {"", "", false, true},
       {"file unnamed1.ovx (New plan)", "file Plant.ovx (Plant)", "version"},
       {"unnamed1.ovx", "Plant.ovx"}},
      {"everything",
       {"Slow", "b@example.test", true, true},
       {"text feedback.txt (feedback)", "text email.txt (email)", "log /logs/orvanto.h.u.log.INFO.2",
        "log /logs/orvanto.h.u.log.INFO.1", "file unnamed1.ovx (New plan)", "file Plant.ovx (Plant)", "version"},
       {"feedback.txt", "email.txt", "unnamed1.ovx", "Plant.ovx"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingFeedbackReport report;
    // Counts the calls, to show that a source is asked once when its box is ticked and not at all
    // when it is clear.
    int projectsAsked = 0;
    int logsAsked = 0;
    orvanto::FeedbackSources sources;
    sources.openProjects = [&] {
      ++projectsAsked;
      return open;
    };
    sources.newestLogFiles = [&] {
      ++logsAsked;
      return logs;
    };
    // Has to exist before the fill, or the message about the refused second copy would be missed.
    const LogCapture log;
    orvanto::fillFeedbackReport(report, c.answer, sources);
    // Vectors compare element by element, so this checks the order as well as the contents, with
    // the version at the end.
    EXPECT_EQ(report.added, c.added);
    EXPECT_EQ(report.files(), c.files);
    EXPECT_EQ(projectsAsked, c.answer.includeProjects ? 1 : 0);
    EXPECT_EQ(logsAsked, c.answer.includeLogs ? 1 : 0);
    // Without a comment there is no feedback.txt to read. The list of files above has already
    // checked that.
    if (!c.answer.comments.empty()) {
      EXPECT_EQ(report.contentsOf("feedback.txt"), c.answer.comments);
    }
    if (!c.answer.email.empty()) {
      EXPECT_EQ(report.contentsOf("email.txt"), c.answer.email);
    }
    if (c.answer.includeProjects) {
      // Silent to the user; the writer logs its refusal.
      EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not CreateFile() while serializing"));
      // Loading the copy back shows that it is a complete project file, and that it is still the
      // first one: had the second Plant.ovx overwritten it, the title would be "Other plant".
      const auto copy = prj_convert::loadProjectFromPath(report.folder() / "Plant.ovx", base::silentProgress());
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->title, "Plant");
      EXPECT_TRUE(copy->compressFile);
    }
  }
}

// Covers two projects that yield no copy: one whose target name is already taken by a folder, and
// one whose project pointer is null. Neither may leave an entry behind or keep the version from
// being added.
TEST(FeedbackReport, ACopyThatCannotBeWrittenIsLeftOutAndTheReportStillGoes) {
  const auto plan = projectfiletest::smallProject("Plan");
  RecordingFeedbackReport report;
  // A folder in the way of the copy's name.
  std::filesystem::create_directory(report.folder() / "Plan.ovx");
  orvanto::FeedbackSources sources;
  sources.openProjects = [&] { return std::vector<FeedbackProject>{{"/x/Plan.ovx", plan.get()}, {"Empty", nullptr}}; };
  orvanto::fillFeedbackReport(report, {"", "", false, true}, sources);
  EXPECT_EQ(report.added, std::vector<std::string>{"version"});
}

// The crash report: the comment and address when given, the auto-saves
// (copied in) when ticked, then the version and the logs, always.
TEST(CrashReport, HoldsTheNotesTheAutoSavesWhenTickedTheVersionAndAlwaysTheLogs) {
  // Real files are needed here, because the auto-saves are copied into the report. The third path
  // in the list below is never created, so its copy has to fail.
  const filetest::ScratchFolder saves;
  filetest::putFile(saves / "Plant.autosave2.ovx", "newer");
  filetest::putFile(saves / "Plant.autosave1.ovx", "older");
  const std::vector<std::filesystem::path> autoSaves = {saves / "Plant.autosave2.ovx", saves / "Plant.autosave1.ovx",
                                                        saves / "gone.autosave1.ovx"};
  const std::vector<std::filesystem::path> logs = {"/logs/orvanto.h.u.log.INFO.2"};

  struct Case {
    const char* name;
    orvanto::CrashAnswer answer;
    std::vector<std::string> added;
  };
  const Case cases[] = {
      {"everything empty, box clear", {}, {"version", "log /logs/orvanto.h.u.log.INFO.2"}},
      {"a blank is a comment",
       {" ", "", false},
       {"text user_notes.txt (user report)", "version", "log /logs/orvanto.h.u.log.INFO.2"}},
      // A copy that cannot be made is left out; the numbering keeps its place.
      {"everything",
       {"Saving", "not an address", true},
       {"text user_notes.txt (user report)", "text email.txt (email)", "file Plant.autosave2.ovx (project file 1)",
        "file Plant.autosave1.ovx (project file 2)", "version", "log /logs/orvanto.h.u.log.INFO.2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingFeedbackReport report;
    int autoSavesAsked = 0;
    orvanto::CrashSources sources;
    sources.autoSavedProjects = [&] {
      ++autoSavesAsked;
      return autoSaves;
    };
    // Not counted, as the answer has no box for the logs: they are expected in every case.
    sources.newestLogFiles = [&] { return logs; };
    orvanto::fillCrashReport(report, c.answer, sources);
    // The order differs from the feedback report: here the version comes before the logs.
    EXPECT_EQ(report.added, c.added);
    EXPECT_EQ(autoSavesAsked, c.answer.includeProjects ? 1 : 0);
    if (!c.answer.comments.empty()) {
      EXPECT_EQ(report.contentsOf("user_notes.txt"), c.answer.comments);
    }
    if (!c.answer.email.empty()) {
      EXPECT_EQ(report.contentsOf("email.txt"), c.answer.email);
    }
    if (c.answer.includeProjects) {
      // Reads the copy inside the report, not the original, so it proves that the contents came
      // along with the name.
      EXPECT_EQ(report.contentsOf("Plant.autosave2.ovx"), "newer");
    }
  }
}

// Sending keeps the report until its outcome is known, then lets it go.
TEST(CrashReport, SendingKeepsTheReportUntilTheOutcomeAndLetsItGo) {
  // Kept outside the report, so that the test can still look at it once the report is gone. It
  // must therefore outlive the report, whose destructor writes to it.
  struct ReportTestLatch {
    std::function<void(bool)> pending;
    bool destroyed = false;
  };
  class LaterReport : public RecordingFeedbackReport {
   public:
    explicit LaterReport(ReportTestLatch& latch) : latch_(latch) {}
    ~LaterReport() override { latch_.destroyed = true; }
    // Stores the callback instead of calling it, like a transfer that ends later. Until the test
    // calls it, the outcome stays open.
    void processThen(std::function<void(bool)> done) override { latch_.pending = std::move(done); }

   private:
    ReportTestLatch& latch_;
  };
  ReportTestLatch latch;
  std::vector<bool> outcomes;
  orvanto::sendReport(std::make_unique<LaterReport>(latch), [&](bool sent) { outcomes.push_back(sent); });
  EXPECT_FALSE(latch.destroyed);
  EXPECT_TRUE(outcomes.empty());
  // Calling an empty std::function would throw, so the test stops here if sendReport never handed
  // over a callback.
  ASSERT_TRUE(latch.pending);
  // Taken out of the latch so that the test decides when the callback goes. The report may go
  // during the call or together with the callback, so its destruction is checked after both.
  std::function<void(bool)> done = std::move(latch.pending);
  done(true);
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  done = nullptr;
  EXPECT_TRUE(latch.destroyed);

  // A report that processes on the spot answers before sendReport returns.
  outcomes.clear();
  orvanto::sendReport(std::make_unique<RecordingFeedbackReport>(), [&](bool sent) { outcomes.push_back(sent); });
  EXPECT_EQ(outcomes, std::vector<bool>{true});
}

}  // namespace
