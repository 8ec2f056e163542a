// The shared file steps of the exports: line ends, the temporary file that
// becomes the target only on success, and which failure is which.

#include "document/exportfile.h"

#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using filetest::ScratchFolder;
using namespace orvanto;

namespace {

// Bytes reach the buffer as strings, as single characters and as one run of 70000, and a line feed
// has to be turned into CR LF in each case.
TEST(CrLfSinkBuffer, TurnsEachLineFeedIntoCrLfWhicheverWayTheBytesArrive) {
  std::string received;
  CrLfSinkBuffer buffer([&](std::string_view bytes) {
    received += bytes;
    return true;
  });
  std::ostream out(&buffer);
  out << "VOLM  1\n" << '\n' << 'x';
  out.put('\n');
  out << std::string(70000, 'a') << "\nend\n";
  // Bytes may still be waiting in the buffer, so the result is complete only after finish().
  ASSERT_TRUE(buffer.finish());
  EXPECT_EQ(received, "VOLM  1\r\n\r\nx\r\n" + std::string(70000, 'a') + "\r\nend\r\n");
}

TEST(CrLfSinkBuffer, ASinkThatRefusesMakesTheStreamFail) {
  int calls = 0;
  CrLfSinkBuffer buffer([&](std::string_view) {
    ++calls;
    return false;
  });
  std::ostream out(&buffer);
  // 131072 bytes are enough to make the buffer call its sink during the write, so the stream has
  // failed before finish() is called. That failure is remembered: later text and finish() do not
  // call the sink again.
  out << std::string(1 << 17, 'b');
  EXPECT_FALSE(out.good());
  out << "more";
  EXPECT_FALSE(buffer.finish());
  EXPECT_EQ(calls, 1) << "nothing is handed on after a refusal";
}

TEST(StreamExport, AWrittenFileEndsItsLinesInCrLfAndLeavesNoTemporaryFile) {
  ScratchFolder folder;
  filetest::putFile(folder / "plan.mpx", "old");
  const ExportOutcome outcome = writeStreamExport(folder / "plan.mpx", [](std::ostream& out) {
    out << "MPX\n1,2\n";
    return true;
  });
  EXPECT_EQ(outcome, ExportOutcome::Written);
  EXPECT_TRUE(filetest::holdsOnly(folder, "plan.mpx", "MPX\r\n1,2\r\n"));
}

TEST(StreamExport, AFailedWriteLeavesTheOldFileAsItWas) {
  struct Case {
    const char* name;
    bool writerAnswer;
    bool diskFails;
  };
  const Case cases[] = {
      {"the writer failed", false, false},
      {"the disk failed", true, true},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    ScratchFolder folder;
    filetest::putFile(folder / "plan.txt", "old bytes");
    // Stays empty for the row in which the writer fails. In the other row it is replaced by a call
    // that fails as on a full disk, with -1 and ENOSPC.
    platform::WriteCall write;
    if (each.diskFails) {
      write = [](int, const void*, std::size_t) -> std::ptrdiff_t {
        errno = ENOSPC;
        return -1;
      };
    }
    const ExportOutcome outcome = writeStreamExport(
        folder / "plan.txt",
        [&](std::ostream& out) {
          // When the disk fails the writer still answers true, so the failure has to be noticed
          // from the write call and not from the writer.
          out << std::string(200000, 'x') << '\n';
          return each.writerAnswer;
        },
        write);
    EXPECT_EQ(outcome, ExportOutcome::CouldNotWrite);
    EXPECT_TRUE(filetest::holdsOnly(folder, "plan.txt", "old bytes"));
  }
}

// One target lies in a folder that does not exist, the other is itself a folder. Both are found
// out before the writer is called, which tells CouldNotOpen apart from CouldNotWrite.
TEST(StreamExport, APlaceWhereNoFileCanBeMadeIsAnOpenFailureAndTheWriterNeverRuns) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "a folder");
  const std::vector<std::filesystem::path> targets = {folder / "missing" / "plan.mpx", folder / "a folder"};
  for (const auto& target : targets) {
    SCOPED_TRACE(target.string());
    bool ran = false;
    const ExportOutcome outcome = writeStreamExport(target, [&](std::ostream&) {
      ran = true;
      return true;
    });
    EXPECT_EQ(outcome, ExportOutcome::CouldNotOpen);
    EXPECT_FALSE(ran);
  }
  // Neither a temporary file nor the missing folder has been made along the way.
  EXPECT_EQ(folder.names(), std::set<std::string>{"a folder"});
}

// The writer is handed another name in the target's own folder, so that the finished file can take
// its place by a rename within one folder. On failure the old file keeps its bytes and the
// writer's file is gone.
TEST(PathExport, TheWritersFileTakesTheNameOnlyOnSuccess) {
  for (const bool success : {true, false}) {
    SCOPED_TRACE(success ? "success" : "failure");
    ScratchFolder folder;
    filetest::putFile(folder / "book.xlsx", "old");
    std::filesystem::path handed;
    const ExportOutcome outcome = writePathExport(folder / "book.xlsx", [&](const std::filesystem::path& path) {
      handed = path;
      filetest::putFile(path, "new");
      return success;
    });
    EXPECT_EQ(handed.parent_path(), folder.path());
    EXPECT_NE(handed.filename(), "book.xlsx");
    EXPECT_EQ(outcome, success ? ExportOutcome::Written : ExportOutcome::CouldNotWrite);
    EXPECT_TRUE(filetest::holdsOnly(folder, "book.xlsx", success ? "new" : "old"));
  }
}

}  // namespace
