/*
 * Takes P3 projects from a list of names to finished rows, with the converters, the title reader
 * and the window replaced by fakes. The helpers for file names, bulk paths, status sentences and
 * shown steps are checked alone first. Then runP3Import goes through a job's names in order: a
 * converter reports steps and gives a result, and the result becomes a success or a failure at the
 * sink. Converted projects are returned with a path, or in bulk mode written to the save folder.
 * The recording sink turns its calls into text lines, so one comparison checks content and order,
 * with "finished" last.
 */
#include "app/p3importwork.h"

#include "logcapture.h"
#include "native/projectfile.h"
#include "progress.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using namespace orvanto;
using prj_convert::P3ImportResult;
using prj_convert::P3ImportStatus;
namespace fs = std::filesystem;

namespace {

// ---- File names ----

struct FileNameCase {
  const char* what;
  std::string name;
  // No value means there is no title file. An empty title is a different input that leads to the
  // same name.
  std::optional<std::string> title;
  std::string fileName;
};

// The limit of 100 includes the four characters of ".ovx", which leaves 96 for name, separator and
// title together. Ninety N's and " - Pla" make exactly 96, so "Plant Shutdown" is cut after three
// letters.
TEST(P3ProjectFileName, KeepsWhatFileSystemsTakeAndAtMostOneHundredCharacters) {
  const std::string name120(120, 'N');
  const std::string accented60 = [] {
    std::string text;
    for (int k = 0; k < 60; ++k) text += "\xC3\xA9";  // é
    return text;
  }();
  std::string accented24;
  for (int k = 0; k < 24; ++k) accented24 += "\xC3\xA9";
  // Refused characters are dropped, not replaced: "a:b?c" becomes "abc". A title with nothing left
  // after that also loses its " - ". Texts holding a NUL are built with an explicit length, as
  // they would otherwise end at it.
  const FileNameCase cases[] = {
      {"name and title", "ABCD", "Plant Shutdown", "ABCD - Plant Shutdown.ovx"},
      {"no title file", "EFGH", std::nullopt, "EFGH.ovx"},
      {"an empty title", "EFGH", "", "EFGH.ovx"},
      {"a title of padding bytes only", "EFGH", std::string("\0\0\x01\x1F\x7F", 5), "EFGH.ovx"},
      {"separators and wildcards", "ABCD", "a:b?c", "ABCD - abc.ovx"},
      {"every refused character", "A/B\\C", "\"<>|:*?x", "ABC - x.ovx"},
      {"control bytes and NUL inside the title", "ABCD", std::string("Pl\0an\tt\r\n", 9), "ABCD - Plant.ovx"},
      {"the title is UTF-8, kept as it is", "ABCD", "Caf\xC3\xA9 \xE2\x82\xAC", "ABCD - Caf\xC3\xA9 \xE2\x82\xAC.ovx"},
      {"a 120-character name", name120, std::nullopt, std::string(96, 'N') + ".ovx"},
      {"exactly 100 characters stay", std::string(96, 'N'), std::nullopt, std::string(96, 'N') + ".ovx"},
      {"101 characters are cut", std::string(97, 'N'), std::nullopt, std::string(96, 'N') + ".ovx"},
      {"name and title over 100", std::string(90, 'N'), "Plant Shutdown", std::string(90, 'N') + " - Pla" + ".ovx"},
      // 91 characters in 175 bytes: counted in characters, so nothing is cut.
      {"characters are counted, not bytes", accented60, accented24, accented60 + " - " + accented24 + ".ovx"},
  };
  for (const FileNameCase& c : cases) {
    EXPECT_EQ(p3ProjectFileName(c.name, c.title), c.fileName) << c.what;
  }
}

TEST(P3ProjectFileName, ALongAccentedNameIsCutToNinetySixCharacters) {
  std::string name;
  for (int k = 0; k < 120; ++k) name += "\xC3\xA9";
  const std::string fileName = p3ProjectFileName(name, std::nullopt);
  // Each é takes two bytes, so 96 characters are 192 of the 240 bytes. A cut counted in bytes
  // would keep only 48 of them.
  EXPECT_EQ(fileName, name.substr(0, 96 * 2) + ".ovx");
}

// ---- Bulk-mode paths ----

TEST(P3BulkImportPath, NumbersFromTheUnnumberedNameWhileAnythingHasThePath) {
  filetest::ScratchFolder folder;
  EXPECT_EQ(bulkImportPath(folder.path(), "ABCD.ovx"), folder / "ABCD.ovx");
  filetest::putFile(folder / "ABCD.ovx", "taken");
  EXPECT_EQ(bulkImportPath(folder.path(), "ABCD.ovx"), folder / "ABCD (1).ovx");
  // A folder and a link that leads nowhere take a name as a file does.
  fs::create_directory(folder / "ABCD (1).ovx");
  // The link's target does not exist, so a check that follows links would call this name free. The
  // link itself has to be looked at.
  fs::create_symlink(folder / "nowhere", folder / "ABCD (2).ovx");
  // The plain name, (1) and (2) are taken by a file, a folder and a link, which makes (3) the
  // first free one. The function only picks a path and creates nothing, so the next call gives (3)
  // again.
  EXPECT_EQ(bulkImportPath(folder.path(), "ABCD.ovx"), folder / "ABCD (3).ovx");
  // A trailing separator on the folder changes nothing.
  EXPECT_EQ(bulkImportPath(folder.path().string() + "/", "ABCD.ovx"), folder / "ABCD (3).ovx");
}

TEST(P3BulkImportPath, ANameThatWouldLeaveTheSaveFolderHasNoPath) {
  filetest::ScratchFolder folder;
  // An absolute name matters most here: joining it to a folder with the path operator discards the
  // folder altogether. Names that stand for a folder, and the empty name, are refused as well.
  for (const char* name : {"../ABCD.ovx", "sub/ABCD.ovx", "/tmp/ABCD.ovx", "..", ".", ""}) {
    EXPECT_EQ(bulkImportPath(folder.path(), name), std::nullopt) << name;
  }
  // Without a folder the result would be a relative path, and the file would land in whatever
  // directory the program runs in.
  EXPECT_EQ(bulkImportPath(fs::path(), "ABCD.ovx"), std::nullopt) << "no save folder chosen";
}

// ---- Statuses and steps ----

TEST(P3ImportStatusText, EachStatusHasItsSentenceAndAnUnknownOneIsLogged) {
  // The statuses are given as numbers, so the test also fixes the value of each one. Only 3 and 7
  // take up the detail text; the others ignore it.
  const std::pair<int, std::string> cases[] = {
      {1, "Database engine could not be loaded."},
      {2, "Database engine could not find database files."},
      {3, "Database engine returned an error: detail"},
      {4,
       "The project you are importing is not using daily calendar types. Only projects with daily calendar "
       "types are supported."},
      {5, "Database not found."},
      {6, "Database table not found."},
      {7, "An unexpected error occurred: detail"},
  };
  for (const auto& [status, text] : cases) {
    EXPECT_EQ(p3ImportStatusText(static_cast<P3ImportStatus>(status), "detail"), text) << status;
  }
  for (const int status : {0, 8, -1}) {
    // A fresh capture for each value, so that the message of an earlier one cannot satisfy the
    // check.
    LogCapture log;
    EXPECT_EQ(p3ImportStatusText(static_cast<P3ImportStatus>(status), "detail"), "An unknown error occurred");
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid P3 import error state")) << status;
  }
}

TEST(P3StepIsShown, EveryTenthOfTheCountAndEveryStepUnderTen) {
  // Runs from 0 up to and including the count, so both ends are tried.
  auto shownSteps = [](std::int32_t count) {
    std::vector<std::int32_t> shown;
    for (std::int32_t step = 0; step <= count; ++step)
      if (p3StepIsShown(step, count)) shown.push_back(step);
    return shown;
  };
  // A tenth of 6 is 0 in whole numbers, and that case shows each step instead of dividing by zero.
  EXPECT_EQ(shownSteps(6), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6}));
  // A tenth of 25 is 2, so the even steps show. Step 25 is not a multiple of 2, and being the last
  // one does not make it show.
  EXPECT_EQ(shownSteps(25), (std::vector<std::int32_t>{0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24}));
  EXPECT_EQ(shownSteps(0), (std::vector<std::int32_t>{0}));
}

// ---- The worker ----

// How the fake converter treats one project.
struct FakeP3Project {
  // With the defaults, an empty entry `{}` is a project that converts at once without reporting a
  // step.
  P3ImportStatus status = P3ImportStatus::Ok;
  std::string message = {};
  std::int32_t steps = 0;       // reported as 1..steps of steps, or as fractions
  bool throwsStandard = false;  // a std::runtime_error
  bool throwsOther = false;     // an int
};

// Stands in for both kinds of converter, which share the project table and the way they end. The
// functions it hands out keep a pointer to it, so it has to outlive the run.
class FakeP3Converter {
 public:
  explicit FakeP3Converter(std::map<std::string, FakeP3Project> projects) : projects_(std::move(projects)) {}

  P3Converter counting() {
    return [this](const std::string& name, const fs::path& folder, const prj_convert::P3ImportOptions& options,
                  const base::Progress& progress) {
      calls.push_back(name + " in " + folder.string());
      lastOptions = options;
      // A name that is not in the table makes at() throw, which would show up as a failed row and
      // not as a crash of the test.
      const FakeP3Project& fake = projects_.at(name);
      for (std::int32_t k = 1; k <= fake.steps; ++k) progress.reportSteps("Step " + std::to_string(k), k, fake.steps);
      return result(name, fake);
    };
  }
  // Plays the conversion service: it reports fractions of the whole and not step numbers, and tags
  // its calls so that a test can tell which converter ran.
  P3Converter fractions() {
    return [this](const std::string& name, const fs::path&, const prj_convert::P3ImportOptions&,
                  const base::Progress& progress) {
      calls.push_back(name + " through the service");
      const FakeP3Project& fake = projects_.at(name);
      for (std::int32_t k = 1; k <= fake.steps; ++k) progress.reportFraction("Uploading...", 0.25 * k);
      return result(name, fake);
    };
  }

  std::vector<std::string> calls;
  prj_convert::P3ImportOptions lastOptions;

 private:
  // Called after the steps, so a project that throws has already shown its progress. The throws
  // come before the status is looked at.
  static P3ImportResult result(const std::string& name, const FakeP3Project& fake) {
    if (fake.throwsStandard) throw std::runtime_error("engine exploded");
    // An int is no std::exception, so only a catch-all handler can turn it into a failed row.
    if (fake.throwsOther) throw 7;
    P3ImportResult result;
    result.status = fake.status;
    result.message = fake.message;
    // Just a successful result carries a project, and its title is the name asked for.
    if (fake.status == P3ImportStatus::Ok) result.project = projectfiletest::smallProject(name);
    return result;
  }

  std::map<std::string, FakeP3Project> projects_;
};

class RecordingP3Sink : public P3ImportSink {
 public:
  void setProgress(const std::string& name, const std::string& step, double percent) override {
    // Percentages are rounded to whole numbers to keep the lines readable: step 1 of 6 is 16.67
    // and gives 17%.
    lines.push_back(name + " " + std::to_string(std::lround(percent)) + "% " + step);
  }
  void setSuccess(const std::string& name) override { lines.push_back(name + " Success"); }
  void setFailure(const std::string& name, const std::string& message) override {
    lines.push_back(name + " Failed: " + message);
  }
  void setFinished() override { lines.push_back("finished"); }

  std::vector<std::string> lines;
};

// The map is copied into the function, so callers may pass a temporary. A name that is not in it
// counts as a project without a title file.
P3TitleReader titles(std::map<std::string, std::string> byName) {
  return [byName](const std::string& name, const fs::path&) -> std::optional<std::string> {
    const auto found = byName.find(name);
    if (found == byName.end()) return std::nullopt;
    return found->second;
  };
}

TEST(P3ImportWorker, OpensTheConvertedProjectsInOrderAndFailsOnlyTheRowsThatFail) {
  FakeP3Converter local({{"ABCD", {}},
                         {"NDLY", {P3ImportStatus::UnsupportedCalendar}},
                         {"THRW", {.throwsStandard = true}},
                         {"ODDX", {.throwsOther = true}},
                         {"NOPR", {.status = P3ImportStatus::EngineError, .message = "status 12"}},
                         {"EFGH", {}}});
  P3ImportConverters converters;
  converters.local = local.counting();
  converters.readTitle = titles({{"ABCD", "Plant Shutdown"}});
  P3ImportJob job;
  job.names = {"ABCD", "NDLY", "THRW", "ODDX", "NOPR", "EFGH"};
  // This folder need not exist: outside bulk mode the path is only built and returned, and no file
  // is written.
  job.projectsFolder = "/p3/projects";
  job.btrieveAvailable = true;
  job.options.organizeByWbs = 1;
  RecordingP3Sink sink;
  LogCapture log;

  const std::vector<P3ImportedProject> opened = runP3Import(job, converters, sink);

  // Each of the six names gives one line, in the job's order. The two exceptions in the middle do
  // not keep the rows after them from being converted.
  EXPECT_EQ(sink.lines, (std::vector<std::string>{
                            "ABCD Success",
                            "NDLY Failed: The project you are importing is not using daily calendar types. Only "
                            "projects with daily calendar types are supported.",
                            "THRW Failed: An unexpected error occurred: engine exploded",
                            "ODDX Failed: An unexpected error occurred: Unknown Exception",
                            "NOPR Failed: Database engine returned an error: status 12",
                            "EFGH Success",
                            "finished",
                        }));
  ASSERT_EQ(opened.size(), 2u);
  // The title that was read goes into the file name only; the project keeps its own title, "ABCD".
  // EFGH has no title and gets the bare name.
  EXPECT_EQ(opened[0].path, fs::path("/p3/projects/ABCD - Plant Shutdown.ovx"));
  EXPECT_EQ(opened[0].project->title, "ABCD");
  EXPECT_EQ(opened[1].path, fs::path("/p3/projects/EFGH.ovx"));
  EXPECT_EQ(local.calls.front(), "ABCD in /p3/projects");
  EXPECT_EQ(local.lastOptions.organizeByWbs, 1);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "engine exploded"));
}

TEST(P3ImportWorker, LocalStepsShowEveryTenthAndServiceFractionsShowEveryReport) {
  struct Case {
    bool btrieve;
    std::int32_t steps;
    std::vector<std::string> lines;
  };
  // With 25 steps the first one shown is step 2, as 8%, and the last is step 24, as 96%; the
  // success line follows without a 100%. The service's fractions skip that thinning, so 0.25, 0.5
  // and 0.75 all appear.
  const Case cases[] = {
      // Under ten steps a tenth is zero steps: every step shows.
      {true,
       6,
       {"ABCD 17% Step 1", "ABCD 33% Step 2", "ABCD 50% Step 3", "ABCD 67% Step 4", "ABCD 83% Step 5",
        "ABCD 100% Step 6", "ABCD Success", "finished"}},
      {true,
       25,
       {"ABCD 8% Step 2", "ABCD 16% Step 4", "ABCD 24% Step 6", "ABCD 32% Step 8", "ABCD 40% Step 10",
        "ABCD 48% Step 12", "ABCD 56% Step 14", "ABCD 64% Step 16", "ABCD 72% Step 18", "ABCD 80% Step 20",
        "ABCD 88% Step 22", "ABCD 96% Step 24", "ABCD Success", "finished"}},
      {false,
       3,
       {"ABCD 25% Uploading...", "ABCD 50% Uploading...", "ABCD 75% Uploading...", "ABCD Success", "finished"}},
  };
  for (const Case& c : cases) {
    FakeP3Converter converter({{"ABCD", {.steps = c.steps}}});
    P3ImportConverters converters;
    // Both converters are set in each case, so btrieveAvailable alone decides which one runs.
    converters.local = converter.counting();
    converters.server = converter.fractions();
    P3ImportJob job;
    job.names = {"ABCD"};
    job.btrieveAvailable = c.btrieve;
    RecordingP3Sink sink;
    runP3Import(job, converters, sink);
    EXPECT_EQ(sink.lines, c.lines) << c.steps << " steps";
  }
}

// Until the program has a conversion service, the local converter serves
// without the engine too, and its own answer fills the row.
TEST(P3ImportWorker, WithoutAConversionServiceTheLocalConverterServesWithoutTheEngine) {
  // The two steps are reported before the failure, so progress lines may come ahead of a failed
  // row.
  FakeP3Converter local({{"ABCD", {.status = P3ImportStatus::EngineNotLoaded, .steps = 2}}});
  P3ImportConverters converters;
  converters.local = local.counting();
  P3ImportJob job;
  job.names = {"ABCD"};
  job.btrieveAvailable = false;
  RecordingP3Sink sink;
  EXPECT_TRUE(runP3Import(job, converters, sink).empty());
  // The job has no projects folder, so nothing follows "in ". The recorded call proves that the
  // converter ran although the engine is marked as unavailable.
  EXPECT_EQ(local.calls, std::vector<std::string>{"ABCD in "});
  EXPECT_EQ(sink.lines, (std::vector<std::string>{"ABCD 50% Step 1", "ABCD 100% Step 2",
                                                  "ABCD Failed: Database engine could not be loaded.", "finished"}));
}

TEST(P3ImportWorker, WithoutAConverterEachRowFailsAndTheWindowIsStillReleased) {
  P3ImportJob job;
  job.names = {"ABCD", "EFGH"};
  RecordingP3Sink sink;
  EXPECT_TRUE(runP3Import(job, P3ImportConverters{}, sink).empty());
  ASSERT_EQ(sink.lines.size(), 3u);
  // Only the fixed start of the message is compared, as the rest is not this test's concern.
  EXPECT_TRUE(sink.lines[0].starts_with("ABCD Failed: An unexpected error occurred: ")) << sink.lines[0];
  // The window waits for this call, so it has to come even when no row could be converted.
  EXPECT_EQ(sink.lines[2], "finished");
}

TEST(P3ImportWorker, BulkModeWritesNumberedFilesAndOpensNothing) {
  filetest::ScratchFolder folder;
  // Takes the name that ABCD would get, so the import has to move on to "ABCD (1).ovx" and leave
  // this content alone.
  filetest::putFile(folder / "ABCD.ovx", "the planner's own file");
  FakeP3Converter local({{"ABCD", {}}, {"EFGH", {}}});
  P3ImportConverters converters;
  converters.local = local.counting();
  P3ImportJob job;
  job.names = {"ABCD", "EFGH"};
  job.btrieveAvailable = true;
  job.bulk = true;
  job.saveFolder = folder.path();
  RecordingP3Sink sink;

  // In bulk mode the result is on disk, so the list of projects to open is empty although both
  // rows succeeded.
  EXPECT_TRUE(runP3Import(job, converters, sink).empty());

  EXPECT_EQ(sink.lines, (std::vector<std::string>{"ABCD Success", "EFGH Success", "finished"}));
  EXPECT_EQ(filetest::contentsOf(folder / "ABCD.ovx"), "the planner's own file");
  // Loading the file again shows that it holds a complete project and not just some bytes under
  // the right name.
  const auto written = prj_convert::loadProjectFromPath(folder / "ABCD (1).ovx", base::silentProgress());
  ASSERT_NE(written, nullptr);
  EXPECT_EQ(written->title, "ABCD");
  EXPECT_FALSE(written->compressFile);
  EXPECT_TRUE(fs::is_regular_file(folder / "EFGH.ovx"));
}

TEST(P3ImportWorker, ABulkFileThatCannotBeWrittenFailsItsRowInsteadOfSucceeding) {
  filetest::ScratchFolder folder;
  FakeP3Converter local({{"ABCD", {}}, {"EFGH", {}}});
  P3ImportConverters converters;
  converters.local = local.counting();
  // Reports failure by returning false, without throwing. It can tell the projects apart by title
  // because the fake converter titles each one with its name.
  converters.write = [](const schedule::ProjectManager& project, const fs::path&) { return project.title != "ABCD"; };
  // Filled by position: names, projects folder, engine available, options, bulk, save folder. The
  // two `true` values would change places unnoticed if the fields were reordered.
  P3ImportJob job{{"ABCD", "EFGH"}, "/p3", true, {}, true, folder.path()};
  RecordingP3Sink sink;

  runP3Import(job, converters, sink);

  // The failed row names the full path that was tried, and the next project is still written.
  EXPECT_EQ(sink.lines,
            (std::vector<std::string>{"ABCD Failed: Could not write file: " + (folder / "ABCD.ovx").string(),
                                      "EFGH Success", "finished"}));
}

}  // namespace
