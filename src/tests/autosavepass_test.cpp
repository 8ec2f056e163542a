/*
 * Runs AutoSavePass over lists of open projects and compares the folder of copies, the log and the
 * progress steps with what is expected. A pass writes a numbered copy of each modified project and
 * then prunes older copies of the same stem, so the tests first put small dummy files whose
 * numbers or times decide which of them go. The fixture keeps the copies and the projects' own
 * files in separate scratch folders and lets the documents share one small project. The tests of a
 * failing disk check that nothing is pruned when the new copy cannot be written.
 */
#include "document/autosavepass.h"

#include "logcapture.h"
#include "native/projectfile.h"
#include "processtesting.h"
#include "projectfiletesting.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using filetest::contentsOf;
using filetest::putFile;
using filetest::ScratchFolder;
using namespace orvanto;

namespace {

// Turns each call into a string so that the order of calls can be compared: show gives
// "Auto-saving/100", setValue(5) gives "5" and hide gives "hidden". Steps add up until the object
// goes, as nothing here clears them.
class RecordedProgress : public AutoSaveProgress {
 public:
  void show(const std::string& text, int range) override { steps.push_back(text + "/" + std::to_string(range)); }
  void setValue(int value) override { steps.push_back(std::to_string(value)); }
  void hide() override { steps.push_back("hidden"); }
  std::vector<std::string> steps;
};

class AutoSave : public ::testing::Test {
 protected:
  // Compression is off so that a copy's bytes can be compared with those of
  // projectfiletest::fileBytes. Settings not named here, such as the limit in days, keep their
  // defaults.
  AutoSaveSettings settings(long long maximum = 6) {
    AutoSaveSettings chosen;
    chosen.folder = copies.path();
    // Captured by value, since the function is called after this method has returned.
    chosen.maximumCopies = [maximum] { return maximum; };
    chosen.compress = false;
    return chosen;
  }
  // Both ends are included, and a range whose start lies above its end makes nothing. Each file's
  // text names its number, so a copy that was overwritten can be recognised.
  void putCopies(const std::string& stem, int from, int to) {
    for (int number = from; number <= to; ++number) {
      putFile(copies / (stem + ".autosave" + std::to_string(number) + ".ovx"), "copy " + std::to_string(number));
    }
  }
  // Makes a new pass for each run, while the fixture's progress goes on collecting steps over all
  // runs of a test.
  void run(const std::vector<OpenProject>& documents, const AutoSaveSettings& chosen) {
    AutoSavePass(chosen, progress).run(documents);
  }

  ScratchFolder copies;
  ScratchFolder work;
  std::unique_ptr<schedule::ProjectManager> project = projectfiletest::smallProject("Plan");
  RecordedProgress progress;
};

}  // namespace

TEST_F(AutoSave, EachModifiedProjectGetsTheNextNumberAndTheOldestCopiesGo) {
  struct Case {
    const char* name;
    std::string file;  // of the document, in the work folder; empty for none
    std::vector<int> present;
    long long maximum;
    std::string written;
    std::set<std::string> removed;
  };
  // The new number is the highest present plus one, so {2, 9} gives 10. Pruning counts the new
  // copy as well: six present and a maximum of 6 make seven, so number 1 goes. A maximum of 0
  // still spares the copy just written, and a negative one turns this pruning off. Only the ending
  // .ovx is dropped from the stem, which is why Plan.bak keeps its own.
  const std::vector<Case> cases = {
      {"six copies present", "Plan.ovx", {1, 2, 3, 4, 5, 6}, 6, "Plan.autosave7.ovx", {"Plan.autosave1.ovx"}},
      {"none present", "Plan.ovx", {}, 6, "Plan.autosave1.ovx", {}},
      {"no file", "", {}, 6, "unnamed1.autosave1.ovx", {}},
      {"a gap is not reused", "Plan.ovx", {2, 9}, 6, "Plan.autosave10.ovx", {}},
      {"maximum 0 keeps the new copy",
       "Plan.ovx",
       {1, 2},
       0,
       "Plan.autosave3.ovx",
       {"Plan.autosave1.ovx", "Plan.autosave2.ovx"}},
      {"a negative maximum keeps all", "Plan.ovx", {1, 2, 3, 4, 5, 6, 7}, -1, "Plan.autosave8.ovx", {}},
      {"not .ovx", "Plan.bak", {}, 6, "Plan.bak.autosave1.ovx", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the fixture's folder, so each one empties it first; otherwise numbers left
    // by the case before would raise the next one.
    for (const fs::path& entry : fs::directory_iterator(copies.path())) fs::remove(entry);
    if (c.file.empty()) {
      putCopies("unnamed1", 1, 0);
    }
    for (const int number : c.present) putCopies(c.file.empty() ? "unnamed1" : "Plan", number, number);
    const std::set<std::string> before = copies.names();
    LogCapture log;
    run({{c.file.empty() ? fs::path() : work / c.file, true, project.get()}}, settings(c.maximum));
    ASSERT_TRUE(fs::exists(copies / c.written)) << c.written;
    EXPECT_EQ(contentsOf(copies / c.written), projectfiletest::fileBytes(*project, false));
    // Built from the listing before the run, so a leftover temporary file or a copy lost by
    // mistake shows as a difference too.
    std::set<std::string> expected = before;
    for (const std::string& gone : c.removed) {
      expected.erase(gone);
      EXPECT_TRUE(log.contains(google::GLOG_INFO, "- Removed \"" + (copies / gone).string() + "\""));
    }
    expected.insert(c.written);
    EXPECT_EQ(copies.names(), expected);
    EXPECT_TRUE(log.contains(google::GLOG_INFO, "successfully auto-saved as '" + c.written + "'"));
    EXPECT_TRUE(log.contains(google::GLOG_INFO, "Auto-save complete"));
  }
  EXPECT_EQ(progress.steps.front(), "Auto-saving/100");
  // The recorder holds the steps of every case by now. Only those of the first run are compared:
  // its opening line above, then five values and the hiding, at positions 1 to 6.
  EXPECT_EQ(std::vector<std::string>(progress.steps.begin() + 1, progress.steps.begin() + 7),
            (std::vector<std::string>{"0", "5", "25", "95", "100", "hidden"}));
}

TEST_F(AutoSave, UnmodifiedNoneAndSwitchedOffWriteNothing) {
  {
    LogCapture log;
    run({{work / "Plan.ovx", false, project.get()}}, settings());
    EXPECT_TRUE(log.contains(google::GLOG_INFO, "Auto-saving 'Plan.ovx'"));
    EXPECT_TRUE(log.contains(google::GLOG_INFO, "Project 'Plan.ovx' has not been modified so skipping autosave"));
    EXPECT_TRUE(copies.names().empty());
  }
  {
    LogCapture log;
    run({}, settings());
    // The recorder still covers the run with the unmodified project above, so this shows that
    // neither run opened a panel.
    EXPECT_TRUE(progress.steps.empty()) << "no progress panel";
    EXPECT_TRUE(log.contains(google::GLOG_INFO, "Auto-save complete"));
  }
  {
    LogCapture log;
    AutoSaveSettings off = settings();
    off.enabled = false;
    run({{work / "Plan.ovx", true, project.get()}}, off);
    // Exactly one line: a pass that is switched off ends before it names a project or reports
    // completion.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "Auto-save disabled. Aborting attempt.");
    EXPECT_TRUE(copies.names().empty());
  }
  {
    // Its open is still under way.
    run({{work / "Plan.ovx", true, nullptr}}, settings());
    // A document marked as modified but without a project must be passed over before anything
    // reads through the null pointer.
    EXPECT_TRUE(copies.names().empty());
  }
}

TEST_F(AutoSave, AMissingFolderIsMadeAndOneThatCannotBeMadeEndsThePass) {
  AutoSaveSettings chosen = settings();
  // Two levels are missing, so the parent folder has to be made as well.
  chosen.folder = copies / "a" / "b";
  run({{work / "Plan.ovx", true, project.get()}}, chosen);
  EXPECT_TRUE(fs::exists(copies / "a" / "b" / "Plan.autosave1.ovx"));

  // A regular file stands where a parent folder is needed, so making the folder fails even for a
  // privileged user.
  putFile(copies / "file", "not a folder");
  chosen.folder = copies / "file" / "autosaves";
  LogCapture log;
  run({{work / "Plan.ovx", true, project.get()}}, chosen);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not create autosave directory."));
  EXPECT_FALSE(log.contains(google::GLOG_INFO, "Auto-save complete"));
}

TEST_F(AutoSave, ProjectsOfOneNameShareTheNumberingAndOddNamesAreNoCopies) {
  ScratchFolder other;
  // The four files put here come close to the name of a copy of Plan without being one. They must
  // neither raise the next number nor be pruned; 4294967296 is 2 to the power of 32, the first
  // value that 32 bits cannot hold.
  putFile(copies / "Plan.autosave4294967296.ovx", "beyond 32 bits");
  putFile(copies / "Plan.Autosave3.ovx", "another case");
  putFile(copies / "Plan.autosave3.ovx.lock", "a lock");
  putFile(copies / ".Plan.autosave3.ovx.1a2b.saving", "a temporary file");
  // Both projects have the stem Plan. The first gets number 1 and the second number 2, and with a
  // maximum of 1 the second one's pruning then removes number 1.
  run({{work / "Plan.ovx", true, project.get()}, {other / "Plan.ovx", true, project.get()}}, settings(1));
  EXPECT_EQ(copies.names(),
            (std::set<std::string>{"Plan.autosave2.ovx", "Plan.autosave4294967296.ovx", "Plan.Autosave3.ovx",
                                   "Plan.autosave3.ovx.lock", ".Plan.autosave3.ovx.1a2b.saving"}));
}

TEST_F(AutoSave, TheMaximumIsReadAgainBeforeEachComparison) {
  putCopies("Plan", 1, 5);
  AutoSaveSettings chosen = settings();
  int reads = 0;
  // Lowered while pruning: 6 for the log line, then 4, 4, 3 ...
  chosen.maximumCopies = [&reads] { return ++reads == 1 ? 6 : (reads < 4 ? 4 : 3); };
  // With the new copy there are six. After the read for the log line, 6 is above 4 and copy 1
  // goes, 5 is above 4 and copy 2 goes, 4 is above 3 and copy 3 goes; then 3 is not above 3 and
  // pruning stops.
  run({{work / "Plan.ovx", true, project.get()}}, chosen);
  EXPECT_EQ(copies.names(), (std::set<std::string>{"Plan.autosave4.ovx", "Plan.autosave5.ovx", "Plan.autosave6.ovx"}));
}

TEST_F(AutoSave, ADiskThatRefusesTheCopyCostsNoGoodCopy) {
  putCopies("Plan", 1, 6);
  const std::set<std::string> before = copies.names();
  const std::string first = contentsOf(copies / "Plan.autosave1.ovx");
  {
    // The limit makes the copy fail although the folder has room. It ends with this block, so the
    // second run below can write again.
    const platform::FileSizeLimit limit(64);
    ASSERT_TRUE(limit.applied());
    LogCapture log;
    run({{work / "Plan.ovx", true, project.get()}}, settings());
    EXPECT_TRUE(log.contains(google::GLOG_ERROR,
                             "Could not create auto-save: \"" + (copies / "Plan.autosave7.ovx").string() + "\""));
    EXPECT_FALSE(log.contains(google::GLOG_INFO, "- Removed"));
  }
  EXPECT_EQ(copies.names(), before) << "no temporary file, nothing removed";
  EXPECT_EQ(contentsOf(copies / "Plan.autosave1.ovx"), first);

  // The failed attempt did not use up its number: the next pass writes copy 7, and only now does
  // copy 1 go.
  run({{work / "Plan.ovx", true, project.get()}}, settings());
  ASSERT_TRUE(fs::exists(copies / "Plan.autosave7.ovx"));
  EXPECT_FALSE(fs::exists(copies / "Plan.autosave1.ovx"));
  EXPECT_EQ(contentsOf(copies / "Plan.autosave7.ovx"), projectfiletest::fileBytes(*project, false));
}

TEST_F(AutoSave, AFullDiskCostsNoGoodCopy) {
  const fs::path written = copies / "Plan.autosave7.ovx";
  // The folder is filled up in a child process with a tmpfs of its own. Expectations that fail in
  // a child do not reach this process's test result, so each finding comes back as an exit code.
  const int outcome = platform::exitCodeOfChild([&] {
    // 77 lies outside the codes 1 to 6, so a system that refuses the mount leads to a skipped test
    // and not to a failed one.
    if (!platform::mountPrivateTmpfs(copies.path(), 64 * 1024)) return 77;
    // Put after the mount, which hides whatever the folder held before it.
    putCopies("Plan", 1, 6);
    // Whatever room the six copies leave is taken.
    {
      std::ofstream filler(copies / "filler", std::ios::binary);
      const std::string block(512, 'f');
      // Flushing after each block brings the full disk to light at once instead of leaving the
      // error in the stream's buffer. The loop ends at the first block that does not fit.
      while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
      }
    }
    const std::set<std::string> before = copies.names();
    LogCapture log;
    run({{work / "Plan.ovx", true, project.get()}}, settings());
    if (!log.contains(google::GLOG_ERROR, "Could not create auto-save: \"" + written.string() + "\"")) return 1;
    if (log.contains(google::GLOG_INFO, "- Removed")) return 2;
    if (copies.names() != before) return 3;
    if (contentsOf(copies / "Plan.autosave1.ovx") != "copy 1") return 4;

    // Removing the filler gives the room back; the pass that follows must write copy 7 and then
    // drop copy 1.
    fs::remove(copies / "filler");
    run({{work / "Plan.ovx", true, project.get()}}, settings());
    if (contentsOf(written) != projectfiletest::fileBytes(*project, false)) return 5;
    return fs::exists(copies / "Plan.autosave1.ovx") ? 6 : 0;
  });
  if (outcome == 77) GTEST_SKIP() << "no tmpfs may be mounted here; the file-size limit test carries the case";
  EXPECT_EQ(outcome, 0) << "1 not logged, 2 a copy removed, 3 a file left or removed, 4 a copy changed, 5 the "
                           "later copy wrong, 6 the oldest copy kept";
}

TEST_F(AutoSave, CopiesOlderThanTheDayLimitGoUnlessSomebodyWorksOnThem) {
  putCopies("Plan", 1, 3);
  putCopies("Other", 1, 1);
  const auto now = fs::file_time_type::clock::now();
  // The default limit lies between 89 and 91 days, so copy 1 goes by its age and copy 2 stays.
  fs::last_write_time(copies / "Plan.autosave1.ovx", now - std::chrono::hours(24 * 91));
  fs::last_write_time(copies / "Plan.autosave2.ovx", now - std::chrono::hours(24 * 89));
  fs::last_write_time(copies / "Plan.autosave3.ovx", now - std::chrono::hours(24 * 100));
  fs::last_write_time(copies / "Other.autosave1.ovx", now - std::chrono::hours(24 * 100));
  putFile(copies / "Other.autosave1.ovx.lock", "owner: bob\n");
  RecordedProgress unused;
  // Copy 3 and the copy of Other are both 100 days old and stay for different reasons: the first
  // is in the list of open documents, where being unmodified makes no difference, and the second
  // has a lock file beside it.
  AutoSavePass(settings(), unused).purgeOldAutoSaves({{copies / "Plan.autosave3.ovx", false, project.get()}});
  EXPECT_EQ(copies.names(), (std::set<std::string>{"Plan.autosave2.ovx", "Plan.autosave3.ovx", "Other.autosave1.ovx",
                                                   "Other.autosave1.ovx.lock"}));
}

TEST_F(AutoSave, AnOpenCopyIsNeverPrunedAndGetsItsOwnCopy) {
  putCopies("Plan", 1, 4);
  fs::last_write_time(copies / "Plan.autosave3.ovx", fs::file_time_type::clock::now() - std::chrono::hours(24 * 100));
  const std::string third = contentsOf(copies / "Plan.autosave3.ovx");
  // The open copy is a project with the stem Plan.autosave3, so its own copy starts at number 1.
  // Plan then gets number 5, and with a maximum of 2 the copies 1 and 2 go while 4 and 5 stay
  // beside the open 3.
  run({{copies / "Plan.autosave3.ovx", true, project.get()}, {work / "Plan.ovx", true, project.get()}}, settings(2));
  EXPECT_EQ(contentsOf(copies / "Plan.autosave3.ovx"), third);
  EXPECT_EQ(copies.names(), (std::set<std::string>{"Plan.autosave3.ovx", "Plan.autosave3.autosave1.ovx",
                                                   "Plan.autosave4.ovx", "Plan.autosave5.ovx"}));
}

TEST_F(AutoSave, APassStartedDuringAnotherDoesNothing) {
  // A timer tick from the nested event loop of a progress window.
  class NestingProgress : public RecordedProgress {
   public:
    std::function<void()> nested;
    void show(const std::string& text, int range) override {
      RecordedProgress::show(text, range);
      // The function is taken out of the member before it is called, so another show cannot start
      // the nested pass a second time.
      if (nested) std::exchange(nested, nullptr)();
    }
  } nesting;
  const auto chosen = settings();
  // The nested pass reports to the fixture's recorder and not to the outer one, so an empty list
  // of steps at the end shows that it stopped before opening its panel.
  nesting.nested = [&] { AutoSavePass(chosen, progress).run({{work / "Other.ovx", true, project.get()}}); };
  AutoSavePass(chosen, nesting).run({{work / "Plan.ovx", true, project.get()}});
  EXPECT_EQ(copies.names(), std::set<std::string>{"Plan.autosave1.ovx"});
  EXPECT_TRUE(progress.steps.empty());
}
