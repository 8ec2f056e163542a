/*
 * Each function makes one system call, write or open, and keeps no state between calls.
 */
#include "signalsafeoutput.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform {

void writeToStandardError(const char* data, std::size_t size) noexcept {
  [[maybe_unused]] const ssize_t taken = ::write(STDERR_FILENO, data, size);
}

int openForAppending(const char* path) noexcept { return ::open(path, O_WRONLY | O_APPEND | O_CLOEXEC); }

}  // namespace platform
