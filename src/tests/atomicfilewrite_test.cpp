/*
 * Checks writeFileAtomically on real files in scratch folders: after each call the target must
 * hold either the whole old or the whole new contents, and no further name may be left beside it.
 * Failures are provoked by handing in a substitute for the system's write call, which can store a
 * part, set errno or claim more than it stored. Contents come either as one string or from a
 * callback that puts parts into a sink. A LogCapture is set up before the call under test, so that
 * it sees that call's messages.
 */
#include "ground/atomicfilewrite.h"

#include "filelocks.h"
#include "files.h"
#include "logcapture.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

using namespace orvanto;
using filetest::contentsOf;
using filetest::putFile;
using filetest::ScratchFolder;

namespace {

const std::string kOld = "the previous file, byte for byte";
// Longer than the 7, 100 and 1000 bytes that the limited writes below take at once, so the writer
// has to loop: at 7 bytes a call, 10000 bytes need at least 1429 calls.
const std::string kNew(10000, 'n');

}  // namespace

TEST(AtomicFileWrite, CreatesANewFileAndReplacesAnOldOne) {
  ScratchFolder folder;
  ASSERT_TRUE(writeFileAtomically(folder / "plan.ovx", kOld, ExistingFile::Refuse));
  EXPECT_EQ(contentsOf(folder / "plan.ovx"), kOld);
  ASSERT_TRUE(writeFileAtomically(folder / "plan.ovx", kNew, ExistingFile::Replace));
  EXPECT_EQ(contentsOf(folder / "plan.ovx"), kNew);
  // The whole folder is listed, so a temporary file left beside the target would show up here.
  EXPECT_EQ(folder.names(), std::set<std::string>{"plan.ovx"});
  // Empty contents are valid. A file of zero bytes is an error only when there were bytes to
  // store, as in the last case of the failed writes below.
  ASSERT_TRUE(writeFileAtomically(folder / "empty.ovx", "", ExistingFile::Replace));
  EXPECT_EQ(contentsOf(folder / "empty.ovx"), "");
}

TEST(AtomicFileWrite, WritesEverythingWhenTheSystemTakesALittleAtATime) {
  struct Case {
    const char* name;
    platform::WriteCall write;
  };
  // Declared before the cases because the second one's write call keeps a reference to it.
  int calls = 0;
  const std::vector<Case> cases = {
      {"seven bytes a call",
       [](int fd, const void* data, std::size_t size) {
         return platform::writeSome(fd, data, std::min<std::size_t>(size, 7));
       }},
      {"interrupted every other call",
       [&calls](int fd, const void* data, std::size_t size) -> std::ptrdiff_t {
         // Calls 1, 3, 5 and so on store nothing and report EINTR; the calls between them take up
         // to 1000 bytes. The writer must offer the same bytes again after an interruption instead
         // of giving up.
         if (++calls % 2 == 1) {
           errno = EINTR;
           return -1;
         }
         return platform::writeSome(fd, data, std::min<std::size_t>(size, 1000));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    ASSERT_TRUE(writeFileAtomically(folder / "plan.ovx", kNew, ExistingFile::Replace, c.write));
    EXPECT_EQ(contentsOf(folder / "plan.ovx"), kNew);
  }
}

TEST(AtomicFileWrite, FailedWritesLeaveThePreviousFileAndNoTemporaryFile) {
  struct Case {
    const char* name;
    platform::WriteCall write;
    const char* logged;
  };
  // Failure shows in four ways: an errno after a partial write, an errno at once, a return of 0
  // without an errno, which is logged as a full disk, and a full count with nothing stored, which
  // only the size of the finished file gives away.
  const std::vector<Case> cases = {
      {"disk full after some bytes",
       [written = std::size_t{0}](int fd, const void* data, std::size_t size) mutable -> std::ptrdiff_t {
         // The first call stores 100 bytes; the second finds 100 already written and fails, so the
         // log has to name 100 bytes.
         if (written >= 100) {
           errno = ENOSPC;
           return -1;
         }
         const std::ptrdiff_t count = platform::writeSome(fd, data, std::min<std::size_t>(size, 100));
         written += static_cast<std::size_t>(count);
         return count;
       },
       "Write failed. Error: No space left on device(28), Bytes written: 100"},
      {"input and output error at once",
       [](int, const void*, std::size_t) -> std::ptrdiff_t {
         errno = EIO;
         return -1;
       },
       "Write failed. Error: Input/output error(5), Bytes written: 0"},
      {"a write that takes nothing", [](int, const void*, std::size_t) -> std::ptrdiff_t { return 0; },
       "Write failed. Error: No space left on device(28), Bytes written: 0"},
      {"a write that claims every byte and stores none",
       [](int, const void*, std::size_t size) { return static_cast<std::ptrdiff_t>(size); },
       "File which was just saved has zero bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    // The old file is there in each case, so a writer that opened or truncated the target itself
    // would be caught by the comparison of its bytes.
    putFile(folder / "plan.ovx", kOld);
    LogCapture log;
    EXPECT_FALSE(writeFileAtomically(folder / "plan.ovx", kNew, ExistingFile::Replace, c.write));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.logged));
    EXPECT_TRUE(filetest::holdsOnly(folder, "plan.ovx", kOld));
  }
}

TEST(AtomicFileWrite, BytesMadeWhileWritingReplaceTheFileOnlyOnceAllAreWritten) {
  // Each case puts "part one, " and "part two" and then answers, or throws.
  struct Case {
    const char* name;
    platform::WriteCall write;
    // What the maker of the contents returns. False must keep the old file even though both puts
    // succeeded; true does not outweigh a put that failed, as the last case shows.
    bool answer;
    bool throws;
    const char* contents;  // the file afterwards
    const char* logged;    // nullptr: nothing at ERROR
  };
  // Takes ten bytes in all and then reports a full disk. "part one, " is exactly ten bytes long,
  // so the first put fits whole and the second fails at its first byte.
  const platform::WriteCall diskFullAfterTen = [written = std::size_t{0}](int fd, const void* data,
                                                                          std::size_t size) mutable -> std::ptrdiff_t {
    if (written >= 10) {
      errno = ENOSPC;
      return -1;
    }
    // Here written is below 10, so the unsigned subtraction cannot wrap around.
    const std::ptrdiff_t count = platform::writeSome(fd, data, std::min<std::size_t>(size, 10 - written));
    written += static_cast<std::size_t>(count);
    return count;
  };
  const std::vector<Case> cases = {
      {"every part written", {}, true, false, "part one, part two", nullptr},
      {"the maker fails after writing", {}, false, false, kOld.c_str(), nullptr},
      {"the maker throws after writing", {}, true, true, kOld.c_str(), nullptr},
      {"the disk fills in the second part", diskFullAfterTen, true, false, kOld.c_str(),
       "Write failed. Error: No space left on device(28), Bytes written: 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    putFile(folder / "plan.ovx", kOld);
    std::vector<bool> answers;
    // Goes on after a failed put and leaves its answer out of its own return value, so the writer
    // itself has to remember the failure.
    const FileContents contents = [&](const FileSink& put) {
      answers.push_back(put("part one, "));
      answers.push_back(put("part two"));
      if (c.throws) throw std::runtime_error("made nothing more");
      return c.answer;
    };
    LogCapture log;
    if (c.throws) {
      // The maker's exception must reach the caller. The check of the folder after this branch
      // shows that the temporary file is gone in that case too.
      EXPECT_THROW(writeFileAtomically(folder / "plan.ovx", contents, ExistingFile::Replace, c.write),
                   std::runtime_error);
    } else {
      // The expected answer follows from the expected file: contents other than kOld mean that the
      // write succeeded, kOld means that it returned false.
      EXPECT_EQ(writeFileAtomically(folder / "plan.ovx", contents, ExistingFile::Replace, c.write),
                std::string_view(c.contents) != kOld);
    }
    EXPECT_TRUE(filetest::holdsOnly(folder, "plan.ovx", c.contents));
    if (c.logged != nullptr) {
      EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.logged));
      // The sink reports the full disk at the very put that meets it, not only when the whole
      // write ends.
      EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    } else {
      // A maker that answers false or throws is no write error, so nothing may be logged at ERROR
      // for it.
      EXPECT_EQ(log.count(google::GLOG_ERROR, ""), 0);
      EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    }
  }
}

TEST(AtomicFileWrite, RefusesANameThatIsTaken) {
  ScratchFolder folder;
  putFile(folder / "plan.ovx", kOld);
  // The link points to nothing. A check that follows links, as std::filesystem::exists does, would
  // call this name free, but the link itself has to count as taken.
  std::filesystem::create_symlink(folder / "nowhere.ovx", folder / "dangling.ovx");
  for (const char* name : {"plan.ovx", "dangling.ovx"}) {
    SCOPED_TRACE(name);
    LogCapture log;
    EXPECT_FALSE(writeFileAtomically(folder / name, kNew, ExistingFile::Refuse));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not CreateFile() while serializing"));
  }
  EXPECT_EQ(contentsOf(folder / "plan.ovx"), kOld);
  EXPECT_EQ(folder.names(), (std::set<std::string>{"plan.ovx", "dangling.ovx"}));
}

TEST(AtomicFileWrite, DoesNotReplaceAFileThatAppearsWhileWriting) {
  ScratchFolder folder;
  // The other file arrives between the check and the rename.
  const auto write = [&](int fd, const void* data, std::size_t size) {
    // The existence test makes the intruding file appear once; later write calls leave it as it
    // is. The bytes being written go to fd, which is another file.
    if (!std::filesystem::exists(folder / "plan.ovx")) putFile(folder / "plan.ovx", kOld);
    return platform::writeSome(fd, data, size);
  };
  LogCapture log;
  EXPECT_FALSE(writeFileAtomically(folder / "plan.ovx", kNew, ExistingFile::Refuse, write));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not CreateFile() while serializing"));
  EXPECT_TRUE(filetest::holdsOnly(folder, "plan.ovx", kOld));
}

TEST(AtomicFileWrite, AFolderThatDoesNotExistIsRefused) {
  ScratchFolder folder;
  LogCapture log;
  EXPECT_FALSE(writeFileAtomically(folder / "missing" / "plan.ovx", kNew, ExistingFile::Replace));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not CreateFile() while serializing"));
  // The missing folder must not be created on the way either.
  EXPECT_TRUE(folder.names().empty());
}

TEST(AtomicFileWrite, AnUnwritableFolderLeavesItsFileAlone) {
  ScratchFolder folder;
  putFile(folder / "plan.ovx", kOld);
  // With 0555 the folder can be read and entered, but no name can be added to it or replaced in
  // it, whatever the permissions of plan.ovx itself.
  ASSERT_NO_THROW(std::filesystem::permissions(folder.path(), std::filesystem::perms(0555)));
  // A privileged user such as root is not held back by these bits; the write would then succeed
  // and the expectations below would not apply.
  if (!filetest::permissionsAreEnforcedIn(folder.path())) GTEST_SKIP() << "folder permissions are not enforced";
  LogCapture log;
  EXPECT_FALSE(writeFileAtomically(folder / "plan.ovx", kNew, ExistingFile::Replace));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not CreateFile() while serializing"));
  EXPECT_TRUE(filetest::holdsOnly(folder, "plan.ovx", kOld));
}

TEST(AtomicFileWrite, ReplacingKeepsTheLinkAndThePermissions) {
  ScratchFolder folder;
  putFile(folder / "real.ovx", kOld);
  // Set explicitly because a newly made file takes its permissions from the umask, so the
  // replacement has to take these over from the old file.
  ASSERT_NO_THROW(std::filesystem::permissions(folder / "real.ovx", std::filesystem::perms(0640)));
  // A relative target is resolved from the folder that holds the link, not from the current
  // directory of the test.
  std::filesystem::create_symlink("real.ovx", folder / "link.ovx");
  ASSERT_TRUE(writeFileAtomically(folder / "link.ovx", kNew, ExistingFile::Replace));
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.ovx"));
  EXPECT_EQ(contentsOf(folder / "real.ovx"), kNew);
  std::error_code error;
  const std::filesystem::perms bits = std::filesystem::status(folder / "real.ovx", error).permissions();
  ASSERT_FALSE(error) << error.message();
  EXPECT_EQ(bits, std::filesystem::perms(0640));
  EXPECT_EQ(folder.names(), (std::set<std::string>{"real.ovx", "link.ovx"}));
}

TEST(AtomicFileWrite, AHeldWriteHandsBackTheNewFileHeldAgainstOtherWriters) {
  ScratchFolder folder;
  putFile(folder / "plan.ovx", kOld);
  platform::HeldFile old = platform::holdForWriting(folder / "plan.ovx");
  ASSERT_EQ(old.outcome, platform::HoldOutcome::Held);
  platform::FileDescriptor held;
  // The old file is still held here, and that hold must not stop the replacement. The empty write
  // call stands for the ordinary one and is there to reach the last argument.
  ASSERT_TRUE(writeFileAtomically(folder / "plan.ovx", kNew, ExistingFile::Replace, {}, &held));
  ASSERT_TRUE(held);
  // The descriptor has to belong to the file now found under the name, not to the one it replaced.
  EXPECT_TRUE(platform::isSameFile(folder / "plan.ovx", held.get()));
  // The old hold guards the replaced inode only; the name is guarded by the new one.
  old.descriptor.close();
  EXPECT_EQ(platform::holdForWriting(folder / "plan.ovx").outcome, platform::HoldOutcome::HeldElsewhere);
  held.close();
  EXPECT_FALSE(platform::someoneHolds(folder / "plan.ovx"));

  // A failed write hands back nothing.
  const platform::WriteCall full = [](int, const void*, std::size_t) -> std::ptrdiff_t {
    errno = ENOSPC;
    return -1;
  };
  EXPECT_FALSE(writeFileAtomically(folder / "plan.ovx", kOld, ExistingFile::Replace, full, &held));
  EXPECT_FALSE(held);
  // This time kOld was the text to be written, so finding kNew shows that the failed write changed
  // nothing.
  EXPECT_EQ(contentsOf(folder / "plan.ovx"), kNew);
}
