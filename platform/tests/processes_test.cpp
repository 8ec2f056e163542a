#include "processes.h"

#include "processtesting.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>
// The tests make what the layer never makes: a descriptor every started
// program would inherit, a user without privileges.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using filetest::contentsOf;
using filetest::putFile;
using filetest::ScratchFolder;

namespace {

// Waits until the process is gone, which for a child of ours means reaped too:
// a zombie still counts as alive. A program that hangs fails the test instead
// of stopping the tests.
bool endsWithinHalfAMinute(platform::ProcessId id) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (platform::processIsAlive(id)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The lines a shell command wrote to `output`, once the program that ran it
// has ended.
std::string outputOf(const std::string& command, const std::vector<std::string>& arguments, const fs::path& output) {
  std::vector<std::string> words = {"/bin/sh", "-c", command, output.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::error_code error;
  const std::optional<platform::ProcessId> started = platform::startProgram(words, error);
  if (!started) return "not started: " + error.message();
  if (!endsWithinHalfAMinute(*started)) return "still running";
  return contentsOf(output);
}

}  // namespace

TEST(Processes, TheCurrentProcessIdIsTheSystemsNumberForThisProcess) {
  EXPECT_EQ(std::to_string(platform::currentProcessId()), fs::read_symlink("/proc/self").string());
  const int childsAnswer = platform::exitCodeOfChild(
      [] { return platform::currentProcessId() == std::stoi(fs::read_symlink("/proc/self").string()) ? 0 : 1; });
  EXPECT_EQ(childsAnswer, 0) << "a copy of this process answered its parent's id";
}

TEST(Processes, AProcessIsAliveWhileItExists) {
  ScratchFolder folder;
  platform::ChildProcess sleeping({"/bin/sleep", "30"}, folder / "stderr.txt");
  ASSERT_GT(sleeping.id(), 0);
  struct Case {
    const char* name;
    platform::ProcessId id;
    bool alive;
  };
  const std::vector<Case> cases = {
      {"this process", platform::currentProcessId(), true},
      {"a running child", sleeping.id(), true},
      {"init, which never ends", 1, true},
      {"an ended process", platform::idOfAnEndedProcess(), false},
      {"0, this process group", 0, false},
      {"-1, every process", -1, false},
      {"a negative id, a process group", -platform::currentProcessId(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::processIsAlive(c.id), c.alive);
  }
  sleeping.askToEnd();
  sleeping.waitForExit(std::chrono::seconds(30));
  EXPECT_FALSE(platform::processIsAlive(sleeping.id())) << "an ended child";
}

TEST(Processes, AnotherUsersProcessIsAlive) {
  // Root may signal every process; an ordinary user may not signal init, and
  // is still told that it exists.
  const int answer = platform::exitCodeOfChild([] {
    if (::geteuid() == 0 && ::setuid(65534) != 0) return 2;
    return platform::processIsAlive(1) ? 0 : 1;
  });
  EXPECT_EQ(answer, 0);
}

TEST(Processes, AnExecutableFileIsARegularFileThisProcessMayRun) {
  ScratchFolder folder;
  putFile(folder / "server", "#!/bin/sh\n");
  fs::permissions(folder / "server", fs::perms(0755));
  putFile(folder / "owner-only", "#!/bin/sh\n");
  fs::permissions(folder / "owner-only", fs::perms(0700));
  putFile(folder / "notes.txt", "");
  fs::permissions(folder / "notes.txt", fs::perms(0644));
  fs::create_directory(folder / "folder");
  fs::create_symlink("server", folder / "link");
  fs::create_symlink("nowhere", folder / "dangling");
  struct Case {
    const char* name;
    fs::path path;
    bool executable;
  };
  const std::vector<Case> cases = {
      {"a program", folder / "server", true},
      {"a program for its owner", folder / "owner-only", true},
      {"a link to a program", folder / "link", true},
      {"the system's shell", "/bin/sh", true},
      {"a file without execute bits", folder / "notes.txt", false},
      {"a folder", folder / "folder", false},
      {"a dangling link", folder / "dangling", false},
      {"nothing", folder / "absent", false},
      {"a path with shell text", (folder / "server").string() + "; rm -rf ~", false},
      {"an empty path", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::isExecutableFile(c.path), c.executable);
  }
}

TEST(Processes, AStartedProgramGetsEachArgumentAsItIs) {
  ScratchFolder folder;
  const std::vector<std::string> arguments = {
      "two words", "it's", "\"quoted\"", "$HOME", "; rm -rf ~", "", "back\\slash", "*", "line\nbreak", "-n",
  };
  // Each argument between brackets: one line per word the program received.
  const std::string written =
      outputOf(R"(printf '[%s]\n' "$@" > "$0.part" && mv "$0.part" "$0")", arguments, folder / "arguments.txt");
  std::string expected;
  for (const std::string& argument : arguments) expected += "[" + argument + "]\n";
  EXPECT_EQ(written, expected);
}

TEST(Processes, AStartedProgramSharesNoFileButTheStandardOnesAndStartsWithDefaultSignals) {
  ScratchFolder folder;
  putFile(folder / "plan.ovx", "plan");
  // Opened as code outside this layer might: without close-on-exec.
  const int inherited = ::open((folder / "plan.ovx").c_str(), O_RDONLY);
  ASSERT_GE(inherited, 0);
  const auto previousPipe = std::signal(SIGPIPE, SIG_IGN);
  const auto previousHangUp = std::signal(SIGHUP, SIG_IGN);
  const std::string written =
      outputOf(R"({ if [ -e /proc/$$/fd/"$1" ]; then echo open; else echo closed; fi;)"
               R"( sed -n 's/^SigIgn:[[:space:]]*//p' /proc/self/status; } > "$0.part" && mv "$0.part" "$0")",
               {std::to_string(inherited)}, folder / "child.txt");
  std::signal(SIGPIPE, previousPipe);
  std::signal(SIGHUP, previousHangUp);
  ::close(inherited);
  ASSERT_TRUE(written.starts_with("closed\n")) << written;
  // One bit per signal, the lowest for signal 1. The C library keeps two
  // signals of its own above 31 ignored; signals 1 to 31 must all be at their
  // default.
  const std::uint64_t ignored = std::stoull(written.substr(written.find('\n') + 1), nullptr, 16);
  EXPECT_EQ(ignored & 0x7fffffffu, 0u) << written;
}

TEST(Processes, AStartedProgramIsReapedWhenItEnds) {
  std::error_code error;
  const std::optional<platform::ProcessId> started = platform::startProgram({"/bin/sh", "-c", "exit 3"}, error);
  ASSERT_TRUE(started) << error.message();
  EXPECT_FALSE(error);
  // A zombie would count as alive for ever.
  EXPECT_TRUE(endsWithinHalfAMinute(*started));
}

TEST(Processes, StartingAProgramThatCannotRunAnswersWhy) {
  ScratchFolder folder;
  putFile(folder / "notes.txt", "");
  fs::permissions(folder / "notes.txt", fs::perms(0644));
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::errc error;
  };
  const std::vector<Case> cases = {
      {"no arguments", {}, std::errc::invalid_argument},
      {"nothing at the path", {(folder / "absent").string()}, std::errc::no_such_file_or_directory},
      {"a bare name is not looked up in PATH", {"sh", "-c", "exit 0"}, std::errc::no_such_file_or_directory},
      {"a file without execute bits", {(folder / "notes.txt").string()}, std::errc::permission_denied},
      {"a folder", {folder.path().string()}, std::errc::permission_denied},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code error;
    EXPECT_EQ(platform::startProgram(c.arguments, error), std::nullopt);
    EXPECT_EQ(error, std::make_error_code(c.error)) << error.message();
  }
}
