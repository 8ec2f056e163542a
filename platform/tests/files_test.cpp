/*
 * Checks the platform file calls on real files: owned descriptors, opening, reading, writing,
 * renaming and permission bits. Many tests walk a table of cases and name the row with
 * SCOPED_TRACE, so that a failure tells which one it was. Short and failing writes come from a
 * write call handed to writeAll, short reads from a pair of packet sockets, and the question of
 * who may write is put in a forked copy running as an unprivileged user. Where a call returns an
 * error code, EXPECT_FALSE around it means that it succeeded.
 */
#include "files.h"

#include "filetesting.h"
#include "processtesting.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using filetest::contentsOf;
using filetest::putFile;
using filetest::ScratchFolder;

namespace {

// Bytes no text reader would keep whole: zeros, line ends and every byte value.
std::string binaryBytes(std::size_t size) {
  std::string bytes(size, '\0');
  // 7919 is odd, so any 256 bytes in a row hold each value once: the first three are 0, 239 and
  // 222. A lost or repeated piece thus shows, unless its length is a multiple of 256, and then the
  // size tells.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919) % 256);
  return bytes;
}

std::error_code errorOf(std::errc value) { return std::make_error_code(value); }

// Equal bytes; unequal ones are told by their sizes and the first difference,
// not printed whole.
testing::AssertionResult sameBytes(std::string_view read, std::string_view expected) {
  if (read == expected) return testing::AssertionSuccess();
  // When one is the beginning of the other, this ends at the shorter size: "pla" against "plan"
  // reports byte 3.
  std::size_t at = 0;
  while (at < read.size() && at < expected.size() && read[at] == expected[at]) ++at;
  return testing::AssertionFailure() << read.size() << " bytes read, " << expected.size()
                                     << " expected; the first difference at byte " << at;
}

}  // namespace

// ---- Owned descriptors ----

TEST(FileDescriptor, ClosesWhatItOwnsOnceWhateverWayItGoes) {
  ScratchFolder folder;
  putFile(folder / "plan.ovx", "plan");
  std::error_code error;
  // The bare number outlives its owner, so the test can ask whether the system still knows it.
  int number = -1;
  {
    const platform::FileDescriptor file = platform::openForReading(folder / "plan.ovx", error);
    ASSERT_TRUE(file);
    number = file.get();
    EXPECT_TRUE(platform::regularFileSize(number).has_value());
  }
  // This holds only while nothing is opened in between, as the system hands out the lowest free
  // number again.
  EXPECT_FALSE(platform::regularFileSize(number).has_value()) << "still open after its owner went";

  platform::FileDescriptor first = platform::openForReading(folder / "plan.ovx", error);
  const int firstNumber = first.get();
  platform::FileDescriptor moved(std::move(first));
  // Reading a moved-from descriptor is intended here: it must be empty, or both owners would close
  // the same number.
  EXPECT_FALSE(first);
  EXPECT_EQ(moved.get(), firstNumber);
  EXPECT_TRUE(platform::regularFileSize(firstNumber).has_value()) << "the move closed it";

  // Opened while the first file is still open, so the two numbers differ and the checks below can
  // tell which one was closed.
  platform::FileDescriptor second = platform::openForReading(folder / "plan.ovx", error);
  const int secondNumber = second.get();
  // The target already owns a file, which the assignment has to close before or after taking over
  // the second one.
  moved = std::move(second);
  EXPECT_EQ(moved.get(), secondNumber);
  EXPECT_FALSE(platform::regularFileSize(firstNumber).has_value()) << "the one replaced by a move stayed open";

  EXPECT_FALSE(moved.close());
  EXPECT_FALSE(moved);
  EXPECT_FALSE(platform::regularFileSize(secondNumber).has_value());
  // An empty descriptor closes without an error, so callers may close early and leave the rest to
  // the destructor.
  EXPECT_FALSE(moved.close()) << "closing an empty one";
}

// ---- Opening ----

TEST(Files, OpeningForReadingAnswersTheSystemsReason) {
  ScratchFolder folder;
  putFile(folder / "plan.ovx", "plan");
  fs::create_symlink("plan.ovx", folder / "link.ovx");
  fs::create_symlink("nowhere.ovx", folder / "dangling.ovx");
  struct Case {
    const char* name;
    fs::path path;
    std::error_code error;
  };
  // A folder can be opened for reading, and only reading from it fails, so its row expects no
  // error. A name below a file is told apart from a missing one: not_a_directory against
  // no_such_file_or_directory.
  const std::vector<Case> cases = {
      {"a file", folder / "plan.ovx", {}},
      {"a link to a file", folder / "link.ovx", {}},
      {"a folder", folder.path(), {}},
      {"nothing", folder / "absent.ovx", errorOf(std::errc::no_such_file_or_directory)},
      {"a dangling link", folder / "dangling.ovx", errorOf(std::errc::no_such_file_or_directory)},
      {"below a file", folder / "plan.ovx" / "inside", errorOf(std::errc::not_a_directory)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts with a stale error, so a success that forgets to clear it fails the test.
    std::error_code error = errorOf(std::errc::interrupted);
    const platform::FileDescriptor file = platform::openForReading(c.path, error);
    EXPECT_EQ(error, c.error) << error.message();
    EXPECT_EQ(static_cast<bool>(file), !c.error);
  }
}

TEST(Files, ANewFileNeverOpensWhatIsThere) {
  ScratchFolder folder;
  putFile(folder / "plan.ovx", "kept");
  fs::create_symlink("nowhere.ovx", folder / "dangling.ovx");
  struct Case {
    const char* name;
    fs::path path;
    std::error_code error;
  };
  // Whatever lies at the name makes it taken, even a link that leads nowhere. Only the last row
  // fails for the folder instead of the name.
  const std::vector<Case> cases = {
      {"a free name", folder / "new.ovx", {}},
      {"a file", folder / "plan.ovx", errorOf(std::errc::file_exists)},
      {"a dangling link", folder / "dangling.ovx", errorOf(std::errc::file_exists)},
      {"a folder", folder.path(), errorOf(std::errc::file_exists)},
      {"in a missing folder", folder / "missing" / "new.ovx", errorOf(std::errc::no_such_file_or_directory)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code error;
    platform::FileDescriptor file = platform::createNewFile(c.path, error);
    EXPECT_EQ(error, c.error) << error.message();
    // The rows that expect an error end here with an empty descriptor; the write below is for the
    // free name alone.
    ASSERT_EQ(static_cast<bool>(file), !c.error);
    if (file) {
      EXPECT_EQ(platform::writeAll(file.get(), "new").written, 3u) << "not open for writing";
      EXPECT_EQ(platform::regularFileSize(file.get()), 3u);
    }
  }
  EXPECT_EQ(contentsOf(folder / "plan.ovx"), "kept");
  EXPECT_FALSE(fs::exists(folder / "nowhere.ovx")) << "the dangling link was followed";
}

// ---- Reading ----

TEST(Files, ReadAllTakesEveryByteHoweverTheyArrive) {
  ScratchFolder folder;
  struct Case {
    const char* name;
    std::string bytes;
    bool inPieces;  // through sockets that answer one 64-byte write per read
  };
  // The small rows in pieces make 4 packets (64, 64, 64 and 58 bytes) and the large one 157, so
  // the buffer has to grow in the middle of a series of short reads.
  const std::vector<Case> cases = {
      {"an empty file", "", false},
      {"a short file", "plan", false},
      {"a file larger than the first buffer", binaryBytes(100000), false},
      {"short pieces", binaryBytes(250), true},
      {"many short pieces, more than the first buffer holds", binaryBytes(10000), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code error = errorOf(std::errc::interrupted);
    if (c.inPieces) {
      // Every piece is queued before the first read, so the sockets must have room for the largest
      // row; a much larger one could block in the loop below.
      auto sockets = platform::packetSocketPair();
      ASSERT_TRUE(sockets);
      // Pieces that fill the buffer exactly: a packet longer than the room
      // left would lose its end.
      for (std::size_t at = 0; at < c.bytes.size(); at += 64) {
        const std::size_t size = std::min<std::size_t>(64, c.bytes.size() - at);
        ASSERT_EQ(platform::writeSome(sockets->second.get(), c.bytes.data() + at, size),
                  static_cast<std::ptrdiff_t>(size));
      }
      // Closing the writing end lets the reader meet the end of the data. With it open, readAll
      // would wait for another packet.
      sockets->second.close();
      const platform::FileBytes read = platform::readAll(sockets->first.get(), error);
      // viewWithZero is one byte longer than what was read; for an empty file it is a single zero
      // byte.
      EXPECT_TRUE(sameBytes(read.viewWithZero(), c.bytes + '\0'));
    } else {
      putFile(folder / "plan.ovx", c.bytes);
      const platform::FileDescriptor file = platform::openForReading(folder / "plan.ovx", error);
      ASSERT_TRUE(file);
      const platform::FileBytes read = platform::readAll(file.get(), error);
      EXPECT_TRUE(sameBytes(read.viewWithZero(), c.bytes + '\0')) << "with the zero byte that follows";
    }
    EXPECT_FALSE(error) << error.message();
  }
}

TEST(Files, ReadBytesMoveToTheirNewOwnerAndLeaveTheOldOneEmpty) {
  ScratchFolder folder;
  const std::string bytes = binaryBytes(3 << 20);
  putFile(folder / "plan.ovx", bytes);
  std::error_code error;
  const platform::FileDescriptor file = platform::openForReading(folder / "plan.ovx", error);
  platform::FileBytes read = platform::readAll(file.get(), error);
  // Taken before the move, as the old owner has nothing to show afterwards. The same address in
  // the new owner proves that 3 MiB changed hands without a copy.
  const char* const start = read.view().data();
  platform::FileBytes moved(std::move(read));
  EXPECT_TRUE(read.empty());
  EXPECT_EQ(moved.view().data(), start) << "the bytes were copied";
  ASSERT_TRUE(sameBytes(moved.view(), bytes));
  platform::FileBytes assigned;
  assigned = std::move(moved);
  // The emptied source is looked at on purpose: FileBytes promises more than the unspecified state
  // a moved-from object may have.
  EXPECT_TRUE(moved.empty());
  EXPECT_TRUE(sameBytes(assigned.view(), bytes));
}

TEST(Files, AFailedReadAnswersWhyWithTheBytesSoFar) {
  ScratchFolder folder;
  std::error_code error;
  // Opening the folder succeeds, so the error checked below comes from the read itself.
  const platform::FileDescriptor opened = platform::openForReading(folder.path(), error);
  ASSERT_TRUE(opened);
  EXPECT_EQ(platform::readAll(opened.get(), error).view(), "");
  EXPECT_EQ(error, errorOf(std::errc::is_a_directory));
  const platform::FileBytes none = platform::readAll(-1, error);
  EXPECT_EQ(none.view(), "");
  // The view of length 1 over an empty literal is its terminating zero, so even a failed read
  // offers the zero byte that parsers may rely on.
  EXPECT_EQ(none.viewWithZero(), std::string_view("", 1));
  EXPECT_EQ(error, errorOf(std::errc::bad_file_descriptor));
}

TEST(Files, RewindingGoesBackToTheStartOfWhatHasAPosition) {
  ScratchFolder folder;
  putFile(folder / "plan.ovx", "the whole plan");
  std::error_code error;
  const platform::FileDescriptor file = platform::openForReading(folder / "plan.ovx", error);
  EXPECT_EQ(platform::readAll(file.get(), error).view(), "the whole plan");
  // The first read left the position at the end, so there is nothing more to read and that is no
  // error.
  EXPECT_EQ(platform::readAll(file.get(), error).view(), "") << "reading starts where the descriptor stands";
  EXPECT_TRUE(platform::rewind(file.get()));
  EXPECT_EQ(platform::readAll(file.get(), error).view(), "the whole plan");

  auto sockets = platform::packetSocketPair();
  ASSERT_TRUE(sockets);
  // A socket has no position to go back to, so the answer is false, as it is for a number that is
  // no descriptor.
  EXPECT_FALSE(platform::rewind(sockets->first.get()));
  EXPECT_FALSE(platform::rewind(-1));
}

TEST(Files, OnlyARegularFileHasASize) {
  ScratchFolder folder;
  putFile(folder / "plan.ovx", "plan");
  putFile(folder / "empty.ovx", "");
  std::error_code error;
  const platform::FileDescriptor plan = platform::openForReading(folder / "plan.ovx", error);
  const platform::FileDescriptor empty = platform::openForReading(folder / "empty.ovx", error);
  const platform::FileDescriptor opened = platform::openForReading(folder.path(), error);
  auto sockets = platform::packetSocketPair();
  ASSERT_TRUE(sockets);
  struct Case {
    const char* name;
    int descriptor;
    std::optional<std::uint64_t> size;
  };
  // The optional keeps two answers apart: 0 is the size of an empty regular file, none means that
  // the descriptor has no size to speak of.
  const std::vector<Case> cases = {
      {"a file", plan.get(), 4},
      {"an empty file", empty.get(), 0},
      {"a folder", opened.get(), std::nullopt},
      {"a socket", sockets->first.get(), std::nullopt},
      {"no descriptor", -1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::regularFileSize(c.descriptor), c.size);
  }
}

// ---- Writing ----

TEST(Files, WriteAllTakesEveryByteHoweverTheSystemTakesThem) {
  // Declared outside the table because the third row's call refers to it; it must live as long as
  // the cases do.
  int calls = 0;
  struct Case {
    const char* name;
    platform::WriteCall write;
  };
  // An empty call leaves writing to the system.
  const std::vector<Case> cases = {
      {"the system's write", {}},
      {"seven bytes a call",
       [](int fd, const void* data, std::size_t size) {
         // 10000 bytes take 1429 calls, the last one with only 4 bytes, so writeAll must go on
         // from where each short write stopped.
         return platform::writeSome(fd, data, std::min<std::size_t>(size, 7));
       }},
      {"interrupted every other call",
       [&calls](int fd, const void* data, std::size_t size) -> std::ptrdiff_t {
         // Odd calls fail and even ones take up to 1000 bytes: 10 writes and 10 interruptions.
         // EINTR must lead to another try, neither to an error nor to bytes counted twice.
         if (++calls % 2 == 1) {
           errno = EINTR;
           return -1;
         }
         return platform::writeSome(fd, data, std::min<std::size_t>(size, 1000));
       }},
  };
  const std::string bytes = binaryBytes(10000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    std::error_code error;
    platform::FileDescriptor file = platform::createNewFile(folder / "plan.ovx", error);
    ASSERT_TRUE(file);
    const platform::WriteResult result = platform::writeAll(file.get(), bytes, c.write);
    EXPECT_FALSE(result.error) << result.error.message();
    EXPECT_EQ(result.written, bytes.size());
    // Closed before the file is read back, and checked, as some file systems report a failed write
    // only at this point.
    EXPECT_FALSE(file.close());
    EXPECT_EQ(contentsOf(folder / "plan.ovx"), bytes);
  }
}

TEST(Files, WriteAllStopsAtTheFirstFailureWithTheCountOfBytesTaken) {
  struct Case {
    const char* name;
    platform::WriteCall write;
    std::size_t written;
    std::error_code error;
  };
  // In the last row a write takes nothing and sets no errno. Trying again could go on for ever, so
  // writeAll has to treat it as a full disk.
  const std::vector<Case> cases = {
      {"disk full after some bytes",
       [written = std::size_t{0}](int fd, const void* data, std::size_t size) mutable -> std::ptrdiff_t {
         // Two calls take 60 bytes each; the third finds 120, which is at least 100, and fails.
         // The count is the lambda's own, hence mutable.
         if (written >= 100) {
           errno = ENOSPC;
           return -1;
         }
         const std::ptrdiff_t count = platform::writeSome(fd, data, std::min<std::size_t>(size, 60));
         written += static_cast<std::size_t>(count);
         return count;
       },
       120, errorOf(std::errc::no_space_on_device)},
      {"input and output error at once",
       [](int, const void*, std::size_t) -> std::ptrdiff_t {
         errno = EIO;
         return -1;
       },
       0, errorOf(std::errc::io_error)},
      {"a write that takes nothing", [](int, const void*, std::size_t) -> std::ptrdiff_t { return 0; }, 0,
       errorOf(std::errc::no_space_on_device)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    std::error_code error;
    const platform::FileDescriptor file = platform::createNewFile(folder / "plan.ovx", error);
    // 1000 bytes are more than the 120 the first row takes, so the failure comes before the end.
    const platform::WriteResult result = platform::writeAll(file.get(), binaryBytes(1000), c.write);
    EXPECT_EQ(result.error, c.error) << result.error.message();
    // The bytes taken before the failure are counted although an error is reported, so a caller
    // knows how much reached the file.
    EXPECT_EQ(result.written, c.written);
  }
  const platform::WriteResult unopened = platform::writeAll(-1, "plan");
  EXPECT_EQ(unopened.error, errorOf(std::errc::bad_file_descriptor));
  EXPECT_EQ(unopened.written, 0u);
}

TEST(Files, FlushingReachesTheDiskOrSaysWhyNot) {
  ScratchFolder folder;
  std::error_code error;
  const platform::FileDescriptor file = platform::createNewFile(folder / "plan.ovx", error);
  ASSERT_EQ(platform::writeAll(file.get(), "plan").written, 4u);
  EXPECT_FALSE(platform::flushToDisk(file.get()));
  EXPECT_EQ(platform::flushToDisk(-1), errorOf(std::errc::bad_file_descriptor));
  // The folder needs a flush of its own: a new or renamed entry is part of the folder, and
  // flushing the file need not write it.
  EXPECT_FALSE(platform::flushFolderToDisk(folder.path()));
  EXPECT_FALSE(platform::flushFolderToDisk("")) << "the working folder";
  EXPECT_EQ(platform::flushFolderToDisk(folder / "missing"), errorOf(std::errc::no_such_file_or_directory));
  // A file given as the folder is refused, not flushed in its place.
  EXPECT_EQ(platform::flushFolderToDisk(folder / "plan.ovx"), errorOf(std::errc::not_a_directory));
}

// ---- Names and renames ----

TEST(Files, ANameIsTakenByAnythingADanglingLinkIncluded) {
  ScratchFolder folder;
  putFile(folder / "plan.ovx", "plan");
  fs::create_directory(folder / "sub");
  fs::create_symlink("plan.ovx", folder / "link.ovx");
  fs::create_symlink("nowhere.ovx", folder / "dangling.ovx");
  struct Case {
    const char* name;
    fs::path path;
    bool taken;
  };
  // A lookup that fails because a file stands in the path counts as taken, while a missing folder
  // leaves the name free. The dangling link shows that the name itself is asked about, not what it
  // points to.
  const std::vector<Case> cases = {
      {"a file", folder / "plan.ovx", true},
      {"a folder", folder / "sub", true},
      {"a link", folder / "link.ovx", true},
      {"a dangling link", folder / "dangling.ovx", true},
      {"a name below a file cannot be looked up", folder / "plan.ovx" / "inside", true},
      {"a free name", folder / "free.ovx", false},
      {"a name in a missing folder", folder / "missing" / "plan.ovx", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::nameIsTaken(c.path), c.taken);
  }
}

TEST(Files, RenamingReplacingPutsTheFileInPlaceOfWhatIsThere) {
  struct Case {
    const char* name;
    bool targetIsLink;
  };
  for (const Case& c : {Case{"onto a file", false}, Case{"onto a link, which is replaced, not followed", true}}) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    putFile(folder / "saving", "new");
    putFile(folder / "real.ovx", "old");
    if (c.targetIsLink) fs::create_symlink("real.ovx", folder / "plan.ovx");
    // Without a link the target is the old file itself; with one it is the link, and the old file
    // must come through untouched.
    const fs::path target = c.targetIsLink ? folder / "plan.ovx" : folder / "real.ovx";
    EXPECT_FALSE(platform::renameReplacing(folder / "saving", target));
    EXPECT_FALSE(fs::exists(folder / "saving"));
    // Had the rename followed the link, plan.ovx would still be one and real.ovx would hold the
    // new bytes.
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(contentsOf(target), "new");
    if (c.targetIsLink) {
      EXPECT_EQ(contentsOf(folder / "real.ovx"), "old");
    }
  }
  ScratchFolder folder;
  EXPECT_EQ(platform::renameReplacing(folder / "absent", folder / "plan.ovx"),
            errorOf(std::errc::no_such_file_or_directory));
}

TEST(Files, RenamingWithoutReplacingLeavesATakenNameAlone) {
  struct Case {
    const char* name;
    std::function<void(const ScratchFolder&)> occupy;  // what lies at plan.ovx before the rename
    std::error_code error;
  };
  const std::vector<Case> cases = {
      {"a free name", [](const ScratchFolder&) {}, {}},
      {"a file", [](const ScratchFolder& folder) { putFile(folder / "plan.ovx", "old"); },
       errorOf(std::errc::file_exists)},
      {"a dangling link", [](const ScratchFolder& folder) { fs::create_symlink("nowhere.ovx", folder / "plan.ovx"); },
       errorOf(std::errc::file_exists)},
      {"a folder", [](const ScratchFolder& folder) { fs::create_directory(folder / "plan.ovx"); },
       errorOf(std::errc::file_exists)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    putFile(folder / "saving", "new");
    c.occupy(folder);
    // symlink_status does not follow links, so the dangling one is seen as a link and not as
    // missing. The type is noted before the attempt and compared after it.
    const fs::file_type occupant = fs::symlink_status(folder / "plan.ovx").type();
    EXPECT_EQ(platform::renameWithoutReplacing(folder / "saving", folder / "plan.ovx"), c.error);
    if (c.error) {
      EXPECT_EQ(contentsOf(folder / "saving"), "new");
      EXPECT_EQ(fs::symlink_status(folder / "plan.ovx").type(), occupant);
      // Only the file has bytes to compare; for the link and the folder the unchanged type has to
      // do.
      if (occupant == fs::file_type::regular) {
        EXPECT_EQ(contentsOf(folder / "plan.ovx"), "old");
      }
    } else {
      EXPECT_FALSE(fs::exists(folder / "saving"));
      EXPECT_EQ(contentsOf(folder / "plan.ovx"), "new");
    }
  }
}

// ---- Permission bits ----

TEST(Files, AReplacedFileKeepsItsPermissionBits) {
  // 0444 and 0 are the hard rows: they deny writing even to the owner, while the new file has
  // still to be filled.
  for (const fs::perms bits : {fs::perms(0640), fs::perms(0600), fs::perms(0755), fs::perms(0444), fs::perms(0)}) {
    SCOPED_TRACE(static_cast<unsigned>(bits));
    ScratchFolder folder;
    putFile(folder / "plan.ovx", "old");
    fs::permissions(folder / "plan.ovx", bits);
    std::error_code error;
    platform::FileDescriptor saving = platform::createNewFile(folder / "saving", error);
    const std::optional<fs::perms> kept = platform::permissionBits(folder / "plan.ovx");
    ASSERT_EQ(kept, bits);
    // Set before a byte is written, so the new content is never open to more users than the old
    // file was.
    EXPECT_FALSE(platform::setPermissionBits(saving.get(), *kept));
    // The right to write was settled when the file was opened, and changing the bits does not take
    // it from the descriptor.
    EXPECT_EQ(platform::writeAll(saving.get(), "new").written, 3u) << "the bits closed the open file";
    EXPECT_FALSE(saving.close());
    EXPECT_FALSE(platform::renameReplacing(folder / "saving", folder / "plan.ovx"));
    // Only the bits are compared: with mode 0 an ordinary user could not read the content back.
    EXPECT_EQ(fs::status(folder / "plan.ovx").permissions(), bits);
  }
}

TEST(Files, PermissionBitsAreThoseOfWhatALinkPointsTo) {
  ScratchFolder folder;
  putFile(folder / "plan.ovx", "plan");
  fs::permissions(folder / "plan.ovx", fs::perms(0604));
  fs::create_symlink("plan.ovx", folder / "link.ovx");
  fs::create_symlink("nowhere.ovx", folder / "dangling.ovx");
  EXPECT_EQ(platform::permissionBits(folder / "link.ovx"), fs::perms(0604));
  // None, and not mode 0, stands for a file that is not there; a real file may have mode 0, as the
  // test before shows.
  EXPECT_EQ(platform::permissionBits(folder / "dangling.ovx"), std::nullopt);
  EXPECT_EQ(platform::permissionBits(folder / "absent.ovx"), std::nullopt);
  EXPECT_EQ(platform::setPermissionBits(-1, fs::perms(0600)), errorOf(std::errc::bad_file_descriptor));
}

// Root may write whatever its bits say, so the bits are asked of an ordinary
// user, in a copy of this process.
TEST(Files, MayWriteToFollowsThePermissionBitsAndNeedsTheFile) {
  ScratchFolder folder;
  // The unprivileged user must be able to pass through the folder, or even open.csv would be
  // refused.
  fs::permissions(folder.path(), fs::perms(0755));
  putFile(folder / "open.csv", "");
  // Set explicitly, as the umask usually takes the write bit for others from a new file.
  fs::permissions(folder / "open.csv", fs::perms(0666));
  putFile(folder / "kept.csv", "");
  fs::permissions(folder / "kept.csv", fs::perms(0444));
  struct Case {
    const char* name;
    fs::path path;
    bool writable;
  };
  const std::vector<Case> cases = {
      {"a file everyone may write", folder / "open.csv", true},
      {"a read-only file", folder / "kept.csv", false},
      {"a free name", folder / "free.csv", false},
      {"a name in a missing folder", folder / "missing" / "plan.csv", false},
  };
  const int wrong = platform::exitCodeOfChild([&] {
    // 100 cannot be mistaken for an answer while there are four rows, whose bits add up to 15 at
    // most. From seven rows on it could be, and an exit code has room for eight bits only.
    if (!platform::actAsUnprivilegedUser()) return 100;
    int answers = 0;
    for (std::size_t at = 0; at < cases.size(); ++at) {
      // Each wrong row sets its own bit: if just the second and the third are wrong, the copy
      // exits with 2 + 4 = 6.
      if (platform::mayWriteTo(cases[at].path) != cases[at].writable) answers |= 1 << at;
    }
    return answers;
  });
  ASSERT_NE(wrong, 100) << "no unprivileged user to ask for";
  for (std::size_t at = 0; at < cases.size(); ++at) {
    SCOPED_TRACE(cases[at].name);
    // If the copy could not be made or was killed, the code is -1, which has every bit set, so all
    // rows fail instead of passing unseen.
    EXPECT_EQ(wrong & (1 << at), 0);
  }
}
