/*
 * Checks appending to an existing log through a raw descriptor, the refusal to create a missing
 * file, and direct output to standard error. The file tests work in a scratch folder.
 */
#include "signalsafeoutput.h"

#include "files.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>

using filetest::contentsOf;
using filetest::putFile;
using filetest::ScratchFolder;

TEST(SignalSafeOutput, AppendsToTheEndOfAnExistingFile) {
  ScratchFolder folder;
  const std::string log = (folder / "run.INFO").string();
  putFile(log, "before the crash\n");

  const int descriptor = platform::openForAppending(log.c_str());
  ASSERT_GE(descriptor, 0);
  // Programs started later must not hold the log open.
  EXPECT_NE(::fcntl(descriptor, F_GETFD) & FD_CLOEXEC, 0);
  // Written at the end even after someone else moved the position.
  ASSERT_EQ(::lseek(descriptor, 0, SEEK_SET), 0);
  // Without append mode, the rewind to 0 would make these six bytes overwrite "before".
  EXPECT_EQ(platform::writeSome(descriptor, "stack\n", 6), 6);
  EXPECT_EQ(platform::writeSome(descriptor, "frames\n", 7), 7);
  ::close(descriptor);

  EXPECT_EQ(contentsOf(log), "before the crash\nstack\nframes\n");
}

TEST(SignalSafeOutput, NeverMakesAFileThatIsNotThere) {
  ScratchFolder folder;
  const std::string missing = (folder / "gone.INFO").string();
  EXPECT_EQ(platform::openForAppending(missing.c_str()), -1);
  EXPECT_FALSE(std::filesystem::exists(missing));
  // A folder exists but cannot be opened for writing, so it must give the same -1 as a missing
  // file.
  EXPECT_EQ(platform::openForAppending(folder.path().c_str()), -1);
}

TEST(SignalSafeOutput, WritesToStandardError) {
  testing::internal::CaptureStderr();
  const char text[] = "*** SIGSEGV received\n";
  // strlen leaves out the closing null; sizeof would send it too, and the captured text would
  // differ.
  platform::writeToStandardError(text, std::strlen(text));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), text);
}
