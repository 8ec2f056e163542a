#include "app/feedbackreport.h"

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
  std::filesystem::path folder() const override { return folder_.path(); }
  void addText(const std::string& fileName, const std::string& text, const std::string& description) override {
    std::ofstream(folder_ / fileName) << text;
    added.push_back("text " + fileName + " (" + description + ")");
  }
  void addLogFiles(const std::vector<std::filesystem::path>& files) override {
    for (const auto& file : files) added.push_back("log " + file.string());
  }
  void addFile(const std::string& fileName, const std::string& description) override {
    added.push_back("file " + fileName + " (" + description + ")");
  }
  void addVersionInfo() override { added.push_back("version"); }
  bool process() override { return true; }

  std::set<std::string> files() const { return folder_.names(); }
  std::string contentsOf(const std::string& name) const { return filetest::contentsOf(folder_ / name); }

  std::vector<std::string> added;

 private:
  filetest::ScratchFolder folder_;
};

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
  const std::vector<FeedbackProject> open = {
      {"unnamed1", unsaved.get()}, {"/site/a/Plant.ovx", plant.get()}, {"/site/b/Plant.ovx", otherPlant.get()}};
  const std::vector<std::filesystem::path> logs = {"/logs/orvanto.h.u.log.INFO.2", "/logs/orvanto.h.u.log.INFO.1"};

  struct Case {
    const char* name;
    FeedbackAnswer answer;
    std::vector<std::string> added;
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
    const LogCapture log;
    orvanto::fillFeedbackReport(report, c.answer, sources);
    EXPECT_EQ(report.added, c.added);
    EXPECT_EQ(report.files(), c.files);
    EXPECT_EQ(projectsAsked, c.answer.includeProjects ? 1 : 0);
    EXPECT_EQ(logsAsked, c.answer.includeLogs ? 1 : 0);
    if (!c.answer.comments.empty()) {
      EXPECT_EQ(report.contentsOf("feedback.txt"), c.answer.comments);
    }
    if (!c.answer.email.empty()) {
      EXPECT_EQ(report.contentsOf("email.txt"), c.answer.email);
    }
    if (c.answer.includeProjects) {
      // Silent to the user; the writer logs its refusal.
      EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not CreateFile() while serializing"));
      const auto copy = prj_convert::loadProjectFromPath(report.folder() / "Plant.ovx", base::silentProgress());
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->title, "Plant");
      EXPECT_TRUE(copy->compressFile);
    }
  }
}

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

}  // namespace
