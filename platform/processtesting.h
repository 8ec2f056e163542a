#pragma once
// Processes as tests need them and the program never does: a child started
// and waited for with its exit code, work done in a copy of this process, the
// id of a process known to have ended, and a lowered file size limit. Part of platform_testing, which only tests
// and benchmarks link.
//
//   platform::ChildProcess program({"/usr/bin/orvanto", "plan.ovx"}, folder / "stderr.txt");
//   ...
//   program.askToEnd();
//   EXPECT_EQ(program.waitForExit(std::chrono::seconds(30)), 0);
//
//   EXPECT_FALSE(platform::processIsAlive(platform::idOfAnEndedProcess()));
//   EXPECT_EQ(platform::exitCodeOfChild([] { return platform::actAsUnprivilegedUser() ? 0 : 1; }), 0);

#include "processes.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A program a test starts and waits for. Its standard error, where a program
// of ours also logs, goes into a file.
class ChildProcess {
 public:
  // Starts the program at `arguments[0]` (a path; PATH is not searched) with
  // `arguments` as its argument vector, its standard error going into
  // `standardError`, which is made empty first. A program that cannot start
  // has id -1 and never exits.
  ChildProcess(const std::vector<std::string>& arguments, const std::filesystem::path& standardError);
  // A child still running is killed (SIGKILL) and waited for: a failed test
  // leaves no process behind.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  ProcessId id() const { return id_; }

  // Asks it to end as a session that closes does (SIGTERM); it may clean up
  // first, or not end at all.
  void askToEnd();

  // Waits at most `patience` for it to end. Its exit code when it ended by
  // exiting; none when a signal ended it or it still runs. Once it has ended,
  // every later call answers the same at once.
  std::optional<int> waitForExit(std::chrono::milliseconds patience);

 private:
  ProcessId id_ = -1;
  bool ended_ = false;
  std::optional<int> exitCode_;
};

// Runs `work` in a copy of this process (fork) and answers the code it returns,
// which the copy exits with (0 to 255); -1 when there could be no copy or a
// signal ended it. What the copy changes, its user or its limits say, stays
// with it; only the positions of open files are shared. The copy has only the
// calling thread, so `work` must not wait for another.
int exitCodeOfChild(const std::function<int()>& work);

// Mounts an empty tmpfs of `bytes` over `folder`, seen by this process alone
// (its own mount namespace): for a copy made by exitCodeOfChild, so that a
// full disk can be met for real. False when the system refuses, as it does
// without the privilege.
bool mountPrivateTmpfs(const std::filesystem::path& folder, std::uint64_t bytes);

// Makes this process, when it runs as root, act as the unprivileged user and
// group 65534 from now on, so that permission bits bind it; for a copy made by
// exitCodeOfChild. True when it now runs as a user other than root.
bool actAsUnprivilegedUser();

// The id of a process that has ended and been waited for: free, until the
// system hands the number out again, which takes a while.
ProcessId idOfAnEndedProcess();

// Lowers this process's file size limit to `bytes` for the object's life, so
// that a test can make the disk refuse a file that grows. A write beyond the
// limit then fails with std::errc::file_too_large instead of ending the
// process (the signal that would is ignored meanwhile). The previous limit and
// signal handling come back when it goes.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  // False when the system refused the lower limit; nothing changed then.
  bool applied() const { return applied_; }

 private:
  std::uint64_t previousSoftLimit_ = 0;
  void (*previousHandler_)(int) = nullptr;
  bool applied_ = false;
};

}  // namespace platform
