/*
 * Makes the sockets, folders and FIFOs that tests use, each through one system call whose failure
 * becomes an empty answer or an error code.
 */
#include "filetesting.h"

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace platform {

std::optional<SocketPair> packetSocketPair() {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return std::nullopt;
  return SocketPair{FileDescriptor(ends[0]), FileDescriptor(ends[1])};
}

std::filesystem::path createUniqueFolder(const std::filesystem::path& prefix, std::error_code& error) {
  // mkdtemp replaces the six X characters in place, so it needs a writable string, which
  // afterwards holds the folder's name.
  std::string pattern = prefix.string() + "XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    error = std::error_code(errno, std::generic_category());
    return {};
  }
  error.clear();
  return pattern;
}

std::error_code makeFifo(const std::filesystem::path& path) {
  return ::mkfifo(path.c_str(), 0600) == 0 ? std::error_code() : std::error_code(errno, std::generic_category());
}

}  // namespace platform
