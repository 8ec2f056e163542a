/*
 * Opens project files under various holds, refusals and user choices, and checks whether the
 * result may write, which notice it carries and whether it keeps others out. Two mechanisms work
 * side by side: a hold on the open file itself, and a lock file named after the path. Most tests
 * stay in one process and inject a failing open call or a second holder. The others start child
 * processes, to change user or to let two programs compete for one file.
 */
#include "projectfileopening.h"

#include "filelocks.h"
#include "lockfile.h"
#include "logcapture.h"
#include "processtesting.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using editing::openProjectFile;
using filetest::contentsOf;
using filetest::putFile;
using filetest::ScratchFolder;

namespace {

const std::string kElsewhere = "File is currently open elsewhere. Project will be opened Read-Only.";
const std::string kRemovedButHeld =
    "File Lock was removed but the operating system reports the file is currently open elsewhere. Project will be "
    "opened Read-Only.";
const std::string kCannotWrite = "Cannot open file for writing. Project will be opened Read-Only.";

// Fails in the way POSIX open does, with -1 and the reason in errno. It refuses each call it gets,
// whatever the flags.
platform::OpenCall refusingWith(int number) {
  return [number](const char*, int) {
    errno = number;
    return -1;
  };
}

// Waits for a file a child makes; a minute is no limit a slow machine could
// miss, only a guard against a child that died.
std::string waitForContents(const fs::path& path) {
  // Each round sleeps for at least a millisecond, so 60000 rounds last a minute or more. The text
  // returned on giving up matches no result a child is expected to write, so the comparison fails
  // instead of hanging.
  for (int waited = 0; !fs::exists(path); ++waited) {
    if (waited == 60000) return "(never made)";
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Read as soon as the name exists, so a child has to let the file appear with its text already
  // in it.
  return contentsOf(path);
}

}  // namespace

TEST(ProjectFileOpening, HoldsTheFileWhenItCanAndElseOpensItReadOnlyWithOneNotice) {
  ScratchFolder folder;
  const fs::path plan = folder / "Plan.ovx";
  putFile(plan, "plan");
  struct Case {
    const char* name;
    bool otherHolder;
    bool readOnlyChosen;
    bool lockRemoved;
    int refusal;  // errno of a refused read-write open; 0 for none
    bool readOnly;
    std::string notice;
  };
  // A refused write is reported even when the user chose read-only, so the read-write open is
  // tried in that case too. A hold elsewhere is different: after that choice it passes without a
  // notice.
  const std::vector<Case> cases = {
      {"nobody holds it", false, false, false, 0, false, ""},
      {"held elsewhere", true, false, false, 0, true, kElsewhere},
      {"held elsewhere after Remove Lock", true, false, true, 0, true, kRemovedButHeld},
      {"held elsewhere after Open Read-Only", true, true, false, 0, true, ""},
      {"Open Read-Only, nobody holds it", false, true, false, 0, true, ""},
      {"not writable", false, false, false, EACCES, true, kCannotWrite},
      {"not writable after Remove Lock", false, false, true, EPERM, true, kCannotWrite},
      {"read-only disk after Open Read-Only", false, true, false, EROFS, true, kCannotWrite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::HeldFile other;
    // Holder and opener live in the same process here, so the hold must conflict between two opens
    // of a file and not merely between processes.
    if (c.otherHolder) other = platform::holdForWriting(plan);
    const editing::ProjectFileOpening opening =
        openProjectFile(plan, c.readOnlyChosen, c.lockRemoved, c.refusal ? refusingWith(c.refusal) : nullptr);
    // Holds for the refused cases too. The injected call refuses everything, so the read-only open
    // that follows cannot go through it.
    ASSERT_TRUE(opening.file);
    EXPECT_EQ(opening.readOnly, c.readOnly);
    EXPECT_EQ(opening.notice, c.notice);
    // Only a read-write open holds; a viewer never keeps the owner out.
    other.descriptor.close();
    // The other holder has let go by now, so a hold still found can only be the opening's own.
    EXPECT_EQ(platform::someoneHolds(plan), !c.readOnly);
  }
}

TEST(ProjectFileOpening, AFileThatCannotBeOpenedAtAllOpensNothing) {
  ScratchFolder folder;
  EXPECT_FALSE(openProjectFile(folder / "missing.ovx", false, false).file);
  EXPECT_FALSE(openProjectFile(folder / "missing.ovx", true, false).file);
  putFile(folder / "Plan.ovx", "plan");
  // EMFILE says nothing about the right to write, so it does not lead to a read-only open as
  // EACCES, EPERM and EROFS do, even though the file exists.
  EXPECT_FALSE(openProjectFile(folder / "Plan.ovx", false, false, refusingWith(EMFILE)).file);
}

TEST(ProjectFileOpening, AFileThisUserMayNotWriteOpensReadOnly) {
  ScratchFolder folder;
  putFile(folder / "Plan.ovx", "plan");
  // Lets the unprivileged user reach the file inside, so that only the file's own bits decide.
  fs::permissions(folder.path(), fs::perms::all);
  fs::permissions(folder / "Plan.ovx", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Root writes whatever the bits say; the real refusal needs another user.
  EXPECT_EQ(platform::exitCodeOfChild([&] {
              // Changing user happens in a child, which leaves the test process as it was. The
              // child reports by exit code: 10 if it could not switch, 1 or 2 if the opening was
              // wrong without or with read-only chosen.
              if (!platform::actAsUnprivilegedUser()) return 10;
              for (const bool chosen : {false, true}) {
                const editing::ProjectFileOpening opening = openProjectFile(folder / "Plan.ovx", chosen, false);
                if (!opening.file || !opening.readOnly || opening.notice != kCannotWrite) return chosen ? 2 : 1;
              }
              return 0;
            }),
            0);
}

TEST(ProjectFileOpening, ALinkToAHeldFileFindsNoLockButOpensReadOnly) {
  ScratchFolder folder;
  const fs::path plan = folder / "Plan.ovx";
  const fs::path link = folder / "Shortcut.ovx";
  putFile(plan, "plan");
  fs::create_symlink(plan, link);
  const editing::ProjectFileOpening owner = openProjectFile(plan, false, false);
  ASSERT_TRUE(owner.file);
  ASSERT_FALSE(owner.readOnly);
  platform::FileDescriptor lock = editing::createLockFile(plan);
  ASSERT_TRUE(lock);

  // The lock file goes with the name it was opened under; the hold with the file itself.
  EXPECT_FALSE(editing::readLockFile(link));
  // The system follows the link to the same file, so the hold is met although no lock file exists
  // under the link's name.
  const editing::ProjectFileOpening viewer = openProjectFile(link, false, false);
  ASSERT_TRUE(viewer.file);
  EXPECT_TRUE(viewer.readOnly);
  EXPECT_EQ(viewer.notice, kElsewhere);
  EXPECT_FALSE(fs::exists(folder / "Shortcut.ovx.lock"));
  editing::releaseLockFile(plan, lock);
}

// Each round runs on signal files: "go" starts both children, each writes its result, "end" lets
// them release, and each then confirms. The round number in the names keeps old signals from being
// taken for new ones.
TEST(ProjectFileOpening, OfTwoProgramsOpeningOneFileTogetherExactlyOneWritesAndOwnsTheLock) {
  ScratchFolder folder;
  const fs::path plan = folder / "Plan.ovx";
  putFile(plan, "plan");
  const fs::path signals = folder / "signals";
  fs::create_directory(signals);
  constexpr int kRounds = 100;
  const std::string rounds = std::to_string(kRounds);
  platform::ChildProcess first({LOCKHOLDER_PROGRAM, plan.string(), signals.string(), "first", rounds},
                               folder / "first.err");
  platform::ChildProcess second({LOCKHOLDER_PROGRAM, plan.string(), signals.string(), "second", rounds},
                                folder / "second.err");
  for (int round = 1; round <= kRounds; ++round) {
    SCOPED_TRACE(round);
    const std::string number = std::to_string(round);
    putFile(signals / ("go" + number), "");
    std::vector<std::string> results = {waitForContents(signals / ("first.result" + number)),
                                        waitForContents(signals / ("second.result" + number))};
    // Either child may win, so the results are sorted before the comparison; "read-only" comes
    // before "read-write mine".
    std::sort(results.begin(), results.end());
    EXPECT_EQ(results, (std::vector<std::string>{"read-only", "read-write mine"}));
    // Sent only after both results are in. An earlier release could let the second child open the
    // file for writing as well.
    putFile(signals / ("end" + number), "");
    waitForContents(signals / ("first.released" + number));
    waitForContents(signals / ("second.released" + number));
    // Checked after both children have confirmed, and fatal, because a leftover lock would spoil
    // the next round.
    ASSERT_FALSE(fs::exists(editing::lockPathOf(plan))) << "the writer let go of its lock";
  }
  EXPECT_EQ(first.waitForExit(std::chrono::seconds(60)), 0);
  EXPECT_EQ(second.waitForExit(std::chrono::seconds(60)), 0);
}
