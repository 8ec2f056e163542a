/*
 * Runs real children to check how they are started, waited for, asked to end and killed, and how a
 * file size limit is applied and lifted. Standard error goes to a file in a ScratchFolder, which
 * serves both as the result to compare and as the signal that a child is ready. A wait answers
 * nullopt for a signal, for spent patience and for a failed start alike, so the tests also look at
 * the id or at whether the process is alive.
 */
#include "processtesting.h"

#include "files.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using filetest::contentsOf;
using filetest::putFile;
using filetest::ScratchFolder;

namespace {

// Waits until the file holds `text`; a child that never writes it fails the
// test instead of stopping the tests.
bool waitForText(const fs::path& file, const std::string& text) {
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  // The whole content must match, so text written after the expected words makes the wait run to
  // its deadline.
  while (contentsOf(file) != text) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

}  // namespace

TEST(ChildProcess, AnswersTheExitCodeAndKeepsWhatWentToStandardError) {
  struct Case {
    const char* name;
    std::string command;
    std::optional<int> exitCode;
    std::string standardError;
  };
  const std::vector<Case> cases = {
      {"a clean exit", "exit 0", 0, ""},
      {"a failing exit", "exit 3", 3, ""},
      {"complaints on standard error", "echo complaint >&2; echo more >&2; exit 1", 1, "complaint\nmore\n"},
      {"only standard error is kept", "echo output; exit 0", 0, ""},
      {"ended by a signal", "kill -KILL $$", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    // Old content that must be gone afterwards, which shows that the child's file is emptied and
    // not appended to.
    putFile(folder / "stderr.txt", "left by an earlier run\n");
    platform::ChildProcess child({"/bin/sh", "-c", c.command}, folder / "stderr.txt");
    ASSERT_GT(child.id(), 0);
    EXPECT_EQ(child.waitForExit(30s), c.exitCode);
    // The first wait has already reaped the child, so this answer has to be a remembered one.
    EXPECT_EQ(child.waitForExit(0ms), c.exitCode) << "asked again";
    EXPECT_FALSE(platform::processIsAlive(child.id())) << "not reaped";
    EXPECT_EQ(contentsOf(folder / "stderr.txt"), c.standardError);
  }
}

TEST(ChildProcess, AskedToEndItMayCleanUpFirst) {
  ScratchFolder folder;
  // The shell reports on standard error once its handler is in place.
  platform::ChildProcess child(
      {"/bin/sh", "-c", "trap 'echo cleaned >&2; exit 7' TERM; echo ready >&2; while :; do sleep 0.05; done"},
      folder / "stderr.txt");
  // A signal sent before the trap is set would end the shell, and the wait would answer nullopt
  // instead of 7.
  ASSERT_TRUE(waitForText(folder / "stderr.txt", "ready\n"));
  child.askToEnd();
  EXPECT_EQ(child.waitForExit(30s), 7);
  EXPECT_EQ(contentsOf(folder / "stderr.txt"), "ready\ncleaned\n");

  platform::ChildProcess plain({"/bin/sleep", "30"}, folder / "sleep.txt");
  plain.askToEnd();
  EXPECT_EQ(plain.waitForExit(30s), std::nullopt) << "the signal ended it";
  EXPECT_FALSE(platform::processIsAlive(plain.id()));
}

TEST(ChildProcess, AChildStillRunningIsNotWaitedForBeyondPatienceAndIsKilledAtTheEnd) {
  ScratchFolder folder;
  // Kept outside the block so that the process can still be looked up once its ChildProcess is
  // destroyed.
  platform::ProcessId id = -1;
  {
    platform::ChildProcess child({"/bin/sleep", "30"}, folder / "stderr.txt");
    id = child.id();
    ASSERT_GT(id, 0);
    EXPECT_EQ(child.waitForExit(50ms), std::nullopt);
    // Tells spent patience apart from an end by signal, which also gives nullopt.
    EXPECT_TRUE(platform::processIsAlive(id));
  }
  EXPECT_FALSE(platform::processIsAlive(id)) << "left running or unreaped";
}

TEST(ChildProcess, AProgramThatCannotStartHasNoId) {
  ScratchFolder folder;
  platform::ChildProcess child({(folder / "absent").string()}, folder / "stderr.txt");
  EXPECT_EQ(child.id(), -1);
  EXPECT_EQ(child.waitForExit(30s), std::nullopt);
  platform::ChildProcess nothing({}, folder / "stderr.txt");
  EXPECT_EQ(nothing.id(), -1);
}

TEST(ChildProcess, WorkInACopyOfThisProcessAnswersItsExitCode) {
  int touched = 0;
  for (const int code : {0, 1, 42, 255}) {
    SCOPED_TRACE(code);
    // The reference leads to the copy's own memory, so the increment there leaves this process's
    // counter at 0.
    EXPECT_EQ(platform::exitCodeOfChild([&touched, code] {
                ++touched;
                return code;
              }),
              code);
  }
  EXPECT_EQ(touched, 0) << "the work ran in this process";
  EXPECT_EQ(platform::exitCodeOfChild([] { return std::raise(SIGKILL); }), -1) << "a copy ended by a signal";
}

TEST(FileSizeLimit, AWriteBeyondTheLimitFailsInsteadOfEndingTheProcess) {
  ScratchFolder folder;
  const std::string bytes(5000, 'x');
  {
    const platform::FileSizeLimit limit(1000);
    ASSERT_TRUE(limit.applied());
    std::error_code error;
    const platform::FileDescriptor file = platform::createNewFile(folder / "limited", error);
    const platform::WriteResult result = platform::writeAll(file.get(), bytes);
    // Of 5000 bytes the first 1000 fit; writing on from there fails, and the result reports both
    // the count and the error.
    EXPECT_EQ(result.written, 1000u);
    EXPECT_EQ(result.error, std::make_error_code(std::errc::file_too_large));
  }
  // The limit belongs to the whole process, so a new file written after the block shows whether it
  // was lifted.
  std::error_code error;
  const platform::FileDescriptor file = platform::createNewFile(folder / "free", error);
  const platform::WriteResult result = platform::writeAll(file.get(), bytes);
  EXPECT_EQ(result.written, bytes.size()) << "the limit outlived its scope";
  EXPECT_FALSE(result.error);
}
