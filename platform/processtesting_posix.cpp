/*
 * Forks or spawns children and reaps them with waitpid, and changes the user, mounts or file size
 * limit of the calling process. A ChildProcess has its id from the constructor on; once
 * waitForExit has reaped the child it sets ended_, and askToEnd and the destructor then send no
 * signal, as the number may belong to another process by then. FileSizeLimit remembers the old
 * limit and handler, and its destructor puts them back only when applied_ is set.
 */
#include "processtesting.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>

namespace platform {

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::filesystem::path& standardError) {
  if (arguments.empty()) return;
  std::vector<std::string> words = arguments;
  std::vector<char*> argv;
  // The pointers lead into words, which must stay unchanged until the spawn has returned.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, standardError.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
  pid_t child = -1;
  if (::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) id_ = child;
  ::posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
  if (id_ <= 0 || ended_) return;
  ::kill(id_, SIGKILL);
  ::waitpid(id_, nullptr, 0);
}

void ChildProcess::askToEnd() {
  if (id_ > 0 && !ended_) ::kill(id_, SIGTERM);
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds patience) {
  if (id_ <= 0 || ended_) return exitCode_;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  int status = 0;
  for (;;) {
    const pid_t waited = ::waitpid(id_, &status, WNOHANG);
    if (waited == id_) break;
    if (waited < 0 && errno != EINTR) return std::nullopt;
    // Checked after waitpid, so a patience of zero still polls once.
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ended_ = true;
  if (WIFEXITED(status)) exitCode_ = WEXITSTATUS(status);
  return exitCode_;
}

int exitCodeOfChild(const std::function<int()>& work) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  // Exiting without the parent's exit handlers and buffers: they are the parent's to run.
  if (child == 0) ::_exit(work());
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool actAsUnprivilegedUser() {
  // The group goes first: once setuid has given up root, setgid would be refused.
  if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return false;
  return ::geteuid() != 0;
}

ProcessId idOfAnEndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

bool mountPrivateTmpfs(const std::filesystem::path& folder, std::uint64_t bytes) {
  if (::unshare(CLONE_NEWNS) != 0) return false;
  // Mounts below stay in this namespace instead of travelling back to the parent's.
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  const std::string size = "size=" + std::to_string(bytes);
  return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) == 0;
}

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return;
  previousSoftLimit_ = limit.rlim_cur;
  // Ignored before the limit drops, so no write in between can end the process.
  previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit moves; below an unchanged hard limit it may be raised again without
  // privilege.
  limit.rlim_cur = bytes;
  applied_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  if (!applied_) std::signal(SIGXFSZ, previousHandler_);
}

FileSizeLimit::~FileSizeLimit() {
  if (!applied_) return;
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  // Read afresh, so the hard limit is written back as it stands now.
  limit.rlim_cur = previousSoftLimit_;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, previousHandler_);
}

}  // namespace platform
