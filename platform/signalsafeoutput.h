#pragma once
// Output a crash handler may make: every call here is safe inside a signal
// handler (no allocation, no lock, only the system calls allowed there), so
// the file to append to is named by a buffer filled before any crash.
//
//   static char logPath[4096];                     // filled at start-up
//   platform::writeToStandardError(text, size);
//   const int log = platform::openForAppending(logPath);
//   if (log >= 0) platform::writeSome(log, text, size);   // files.h: one write(2), safe there too
//
// Nothing reports why a call failed: a dying process can do nothing about it.

#include <cstddef>

namespace platform {

// One write of `size` bytes to standard error; what it did not take is lost.
void writeToStandardError(const char* data, std::size_t size) noexcept;

// The existing file at `path` opened for writing at its end, never created and
// not inherited by programs started from here; -1 when it cannot be opened.
// The descriptor stays open until the process ends.
int openForAppending(const char* path) noexcept;

}  // namespace platform
