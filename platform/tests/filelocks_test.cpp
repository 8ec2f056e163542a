/*
 * Checks the hold on a file, exclusive small files and size-limited reads against real files, with
 * a ScratchFolder for each test. Errors that are hard to provoke come from refusingWith, an open
 * call passed in place of the system's. What another process or an unprivileged user would see is
 * asked in a forked copy, which answers through its exit code, since an expectation that fails in
 * the copy would not reach this process's results.
 */
#include "filelocks.h"

#include "processtesting.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cerrno>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using filetest::contentsOf;
using filetest::putFile;
using filetest::ScratchFolder;
using platform::HoldOutcome;

namespace {

// An open(2) that always refuses with `number`, as a disk or a permission would.
platform::OpenCall refusingWith(int number) {
  return [number](const char*, int) {
    errno = number;
    return -1;
  };
}

}  // namespace

// ---- The hold ----

TEST(FileHold, OneHolderAtATimeAndTheHoldSurvivesOtherDescriptorsOfTheFile) {
  ScratchFolder folder;
  putFile(folder / "plan.ovx", "plan");
  platform::HeldFile first = platform::holdForWriting(folder / "plan.ovx");
  ASSERT_EQ(first.outcome, HoldOutcome::Held) << first.error.message();
  EXPECT_TRUE(platform::someoneHolds(folder / "plan.ovx"));

  // A reader, a copy or the loader closing its own descriptor must not drop
  // the hold, as a lock of the process would be dropped.
  {
    std::error_code error;
    platform::FileDescriptor reader = platform::openForReading(folder / "plan.ovx", error);
    ASSERT_TRUE(reader);
  }
  EXPECT_TRUE(platform::someoneHolds(folder / "plan.ovx"));

  // A second document of the same file in the same process is refused.
  const platform::HeldFile second = platform::holdForWriting(folder / "plan.ovx");
  EXPECT_EQ(second.outcome, HoldOutcome::HeldElsewhere);
  EXPECT_FALSE(second.descriptor);

  // So is another process.
  EXPECT_EQ(platform::exitCodeOfChild([&] {
              // The copy inherits the first descriptor but asks for a hold of its own by name, and
              // that is what must be refused.
              return platform::holdForWriting(folder / "plan.ovx").outcome == HoldOutcome::HeldElsewhere ? 0 : 1;
            }),
            0);

  // exitCodeOfChild has waited for the copy, so no inherited duplicate of this descriptor is open
  // any more when the hold is dropped.
  first.descriptor.close();
  EXPECT_FALSE(platform::someoneHolds(folder / "plan.ovx"));
  EXPECT_EQ(platform::holdForWriting(folder / "plan.ovx").outcome, HoldOutcome::Held);
}

TEST(FileHold, RefusedOpensAreToldApart) {
  ScratchFolder folder;
  putFile(folder / "plan.ovx", "plan");
  // The first three numbers say that writing is not permitted here; the others are failures of
  // another kind, such as EMFILE when the process has no descriptor left.
  const std::vector<std::pair<int, HoldOutcome>> cases = {
      {EACCES, HoldOutcome::AccessDenied}, {EPERM, HoldOutcome::AccessDenied}, {EROFS, HoldOutcome::AccessDenied},
      {ENOENT, HoldOutcome::Failed},       {EISDIR, HoldOutcome::Failed},      {EMFILE, HoldOutcome::Failed},
  };
  for (const auto& [number, outcome] : cases) {
    // The file exists and nobody holds it, so the outcome can only come from the injected number.
    const platform::HeldFile held = platform::holdForWriting(folder / "plan.ovx", refusingWith(number));
    EXPECT_EQ(held.outcome, outcome) << number;
    // The system's number must survive beside the coarser outcome, as the message is made from it.
    EXPECT_EQ(held.error.value(), number);
    EXPECT_FALSE(held.descriptor);
    EXPECT_EQ(platform::probeWriting(folder / "plan.ovx", refusingWith(number)), outcome) << number;
  }
  EXPECT_EQ(platform::holdForWriting(folder / "missing.ovx").outcome, HoldOutcome::Failed);
}

TEST(FileHold, AFileTheUserMayNotWriteIsAccessDeniedAndProbingTakesNoHold) {
  ScratchFolder folder;
  putFile(folder / "plan.ovx", "plan");
  // A folder closed to the unprivileged user would be refused as well, so it is opened to everyone
  // and the file's own bits decide.
  fs::permissions(folder.path(), fs::perms::all);
  fs::permissions(folder / "plan.ovx", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Root writes whatever the bits say: the check runs as another user then.
  EXPECT_EQ(platform::exitCodeOfChild([&] {
              // The exit code tells the step that went wrong: 10 for the change of user, 1 for the
              // hold, 2 for the probe.
              if (!platform::actAsUnprivilegedUser()) return 10;
              if (platform::holdForWriting(folder / "plan.ovx").outcome != HoldOutcome::AccessDenied) return 1;
              return platform::probeWriting(folder / "plan.ovx") == HoldOutcome::AccessDenied ? 0 : 2;
            }),
            0);

  fs::permissions(folder / "plan.ovx", fs::perms::owner_read | fs::perms::owner_write);
  // The probe answers Held for a file that could be held, yet keeps nothing, as the next line
  // proves.
  EXPECT_EQ(platform::probeWriting(folder / "plan.ovx"), HoldOutcome::Held);
  EXPECT_FALSE(platform::someoneHolds(folder / "plan.ovx"));
}

TEST(FileHold, TakingTheHoldOnAnOpenFile) {
  ScratchFolder folder;
  std::error_code error;
  platform::FileDescriptor saving = platform::createNewFile(folder / "new.ovx", error);
  ASSERT_TRUE(saving);
  // An error code that converts to false means success, so the hold was taken on the descriptor
  // already open.
  EXPECT_FALSE(platform::takeHold(saving.get()));
  EXPECT_EQ(platform::holdForWriting(folder / "new.ovx").outcome, HoldOutcome::HeldElsewhere);
  platform::FileDescriptor other = platform::createNewFile(folder / "other.ovx", error);
  // Having the file open in other is no hold, so this one succeeds and takeHold on other must then
  // fail at once instead of waiting.
  platform::HeldFile holder = platform::holdForWriting(folder / "other.ovx");
  ASSERT_EQ(holder.outcome, HoldOutcome::Held);
  EXPECT_EQ(platform::takeHold(other.get()), std::errc::resource_unavailable_try_again);
}

// ---- Exclusive small files ----

TEST(ExclusiveFile, IsMadeOnlyUnderAFreeNameWithItsBytesOnDisk) {
  ScratchFolder folder;
  std::error_code error;
  platform::FileDescriptor lock = platform::createExclusiveFile(folder / "plan.ovx.lock", "owner: bob\n", error);
  ASSERT_TRUE(lock) << error.message();
  EXPECT_EQ(contentsOf(folder / "plan.ovx.lock"), "owner: bob\n");
  // The name and the descriptor must lead to one file, which is what removal relies on later.
  EXPECT_TRUE(platform::isSameFile(folder / "plan.ovx.lock", lock.get()));
  struct stat status {};
  ASSERT_EQ(::stat((folder / "plan.ovx.lock").c_str(), &status), 0);
  // The mask holds the owner's execute bit and the write and execute bits of group and others.
  // Mode 0644 gives 0 and passes, 0664 gives 0020 and fails; read bits are left open.
  EXPECT_EQ(status.st_mode & 0133, 0u) << "nobody but the owner may write it, nobody runs it";

  // Taken names, a symbolic link planted under it too, are never opened.
  EXPECT_FALSE(platform::createExclusiveFile(folder / "plan.ovx.lock", "owner: eve\n", error));
  EXPECT_EQ(error, std::errc::file_exists);
  EXPECT_EQ(contentsOf(folder / "plan.ovx.lock"), "owner: bob\n");
  // The link's target does not exist, so an open that followed the link would create it, and the
  // check for elsewhere below would show that.
  fs::create_symlink(folder / "elsewhere", folder / "other.ovx.lock");
  EXPECT_FALSE(platform::createExclusiveFile(folder / "other.ovx.lock", "owner: eve\n", error));
  EXPECT_EQ(error, std::errc::file_exists);
  EXPECT_FALSE(fs::exists(folder / "elsewhere"));
}

TEST(ExclusiveFile, IsRemovedOnlyWhileTheNameIsStillItsOwn) {
  ScratchFolder folder;
  std::error_code error;
  platform::FileDescriptor mine = platform::createExclusiveFile(folder / "plan.ovx.lock", "mine", error);
  ASSERT_TRUE(mine);
  // Somebody removed it and made a lock of their own under the name.
  EXPECT_FALSE(platform::removeName(folder / "plan.ovx.lock"));
  // While mine stays open the removed file keeps its inode, so the new file cannot be given the
  // same one and be taken for it.
  platform::FileDescriptor theirs = platform::createExclusiveFile(folder / "plan.ovx.lock", "theirs", error);
  ASSERT_TRUE(theirs);
  EXPECT_FALSE(platform::removeIfSameFile(folder / "plan.ovx.lock", mine.get()));
  EXPECT_EQ(contentsOf(folder / "plan.ovx.lock"), "theirs");
  EXPECT_TRUE(platform::removeIfSameFile(folder / "plan.ovx.lock", theirs.get()));
  EXPECT_FALSE(fs::exists(folder / "plan.ovx.lock"));
  EXPECT_EQ(platform::removeName(folder / "plan.ovx.lock"), std::errc::no_such_file_or_directory);
}

TEST(SmallFile, IsReadWholeUpToTheLimitAndNeverWaits) {
  ScratchFolder folder;
  const std::string chunked(2 * 4048, 'x');
  // This is 4464 bytes more than the limit of 65536 used below, while chunked, at 8096 bytes,
  // stays under it.
  const std::string longer(70000, 'y');
  putFile(folder / "exact", chunked);
  putFile(folder / "long", longer);
  putFile(folder / "empty", "");

  platform::SmallFile read = platform::readSmallFile(folder / "exact", 65536);
  EXPECT_FALSE(read.error);
  EXPECT_EQ(read.bytes, chunked);
  EXPECT_FALSE(read.cut);
  read = platform::readSmallFile(folder / "long", 65536);
  EXPECT_FALSE(read.error);
  // Exactly the first 65536 bytes come back, and cut is the only sign that more followed, as error
  // stays clear.
  EXPECT_EQ(read.bytes, longer.substr(0, 65536));
  EXPECT_TRUE(read.cut);
  read = platform::readSmallFile(folder / "empty", 65536);
  EXPECT_FALSE(read.error);
  EXPECT_EQ(read.bytes, "");

  EXPECT_EQ(platform::readSmallFile(folder / "missing", 65536).error, std::errc::no_such_file_or_directory);
  // Opening a FIFO without a writer for reading would wait for ever.
  ASSERT_FALSE(platform::makeFifo(folder / "fifo"));
  // The answer must be an error rather than a wait; a folder, which is no regular file either,
  // gets the same one.
  EXPECT_EQ(platform::readSmallFile(folder / "fifo", 65536).error, std::errc::not_supported);
  EXPECT_EQ(platform::readSmallFile(folder.path(), 65536).error, std::errc::not_supported);
}
