#include "processes.h"

#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <type_traits>

namespace platform {

static_assert(std::is_same_v<ProcessId, pid_t>, "ProcessId holds what the system calls take");

namespace {

// posix_spawn's settings, released however the start ends.
class SpawnSettings {
 public:
  SpawnSettings() {
    ::posix_spawn_file_actions_init(&actions_);
    ::posix_spawnattr_init(&attributes_);
    // The program gets none of this process's files but the standard three:
    // a save in progress or a socket must not stay open in it.
    ::posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
    // Ignored signals and a blocked mask would outlive the exec otherwise.
    sigset_t all;
    sigfillset(&all);
    sigset_t none;
    sigemptyset(&none);
    ::posix_spawnattr_setsigdefault(&attributes_, &all);
    ::posix_spawnattr_setsigmask(&attributes_, &none);
    ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }
  ~SpawnSettings() {
    ::posix_spawnattr_destroy(&attributes_);
    ::posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;

  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

}  // namespace

ProcessId currentProcessId() { return ::getpid(); }

bool processIsAlive(ProcessId id) {
  if (id <= 0) return false;
  // EPERM: the process exists but belongs to someone else.
  return ::kill(id, 0) == 0 || errno == EPERM;
}

bool isExecutableFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

std::optional<ProcessId> startProgram(const std::vector<std::string>& arguments, std::error_code& error) {
  if (arguments.empty()) {
    error = std::make_error_code(std::errc::invalid_argument);
    return std::nullopt;
  }
  std::vector<std::string> words = arguments;
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  const SpawnSettings settings;
  pid_t child = -1;
  const int result = ::posix_spawn(&child, argv[0], settings.actions(), settings.attributes(), argv.data(), environ);
  if (result != 0) {
    error = std::error_code(result, std::generic_category());
    return std::nullopt;
  }
  error.clear();
  // A waiting thread of its own, as nothing else here hears of its end.
  try {
    std::thread([child] {
      while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // Without a thread to spare it stays a zombie until this process ends;
    // it was started all the same.
  }
  return child;
}

}  // namespace platform
