#pragma once
// What a crash leaves behind. glog's failure handler writes the signal and
// the stack; the writer installed here puts them on standard error and at
// the end of the current INFO log file, which the crash report carries. The
// signal then ends the process, so the run marker stays and the next start
// knows the run crashed.
//
//   installCrashHandler(FLAGS_log_dir, argv0);   // once logging has started, before the first log line
//   crashDeliberately();                         // the developer menu's Force Crash

#include <filesystem>
#include <string_view>

namespace orvanto {

// Installs glog's failure handler and the writer. The INFO log file is found
// at crash time through glog's link "<program>.INFO" in `logFolder`, which
// this sets to the last component of `programName`. Call it before the first
// log file is made, so that the link has that name.
void installCrashHandler(const std::filesystem::path& logFolder, std::string_view programName);

// Flushes the logs and ends the process through the path a real crash takes:
// a SIGSEGV for the failure handler. A dialog inside a signal handler would
// not be safe, so nothing is asked on the way.
[[noreturn]] void crashDeliberately();

}  // namespace orvanto
