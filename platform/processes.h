#pragma once
// Processes: this one's id, whether another is still there, and starting a
// program beside this one.
//
//   const platform::ProcessId self = platform::currentProcessId();
//   if (!platform::processIsAlive(recordedId)) ...          // that run has ended
//
//   std::error_code error;
//   if (platform::isExecutableFile(path) &&
//       platform::startProgram({path, "--port=39645"}, error)) ...   // runs on its own
//
// A program is started from an argument vector, never through a shell or a
// command line: each argument reaches it as one word, byte for byte, so blanks,
// quotes and ";" in a setting cannot become commands.

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

// A process id as the system numbers processes.
using ProcessId = int;

ProcessId currentProcessId();

// Whether a process with this id exists, one owned by another user too. A
// process that has ended but not yet been waited for by its parent still
// counts. Ids of 0 and below name groups of processes, not one: false.
bool processIsAlive(ProcessId id);

// Whether `path` names a regular file, directly or through symbolic links,
// that this process may execute.
bool isExecutableFile(const std::filesystem::path& path);

// Starts the program at `arguments[0]` (a path, relative ones to the working
// folder; PATH is not searched) with `arguments` as its argument vector, and
// answers its id. It shares this process's standard input, output and error
// and its environment, but no other open file, and starts with every signal at
// its default. Nobody waits for it: when it ends, it is reaped here, so it never
// lingers as a zombie. None, with the reason in `error`, when it cannot start:
// no arguments (std::errc::invalid_argument), no such file, or not executable.
std::optional<ProcessId> startProgram(const std::vector<std::string>& arguments, std::error_code& error);

}  // namespace platform
