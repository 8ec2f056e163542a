#pragma once
// Files as tests need them and the program never does: a pair of sockets
// through which a file arrives in pieces, and a fresh folder of one's own.
// Part of platform_testing, which only tests and benchmarks link.
//
//   auto sockets = platform::packetSocketPair();
//   platform::writeSome(sockets->second.get(), "first", 5);    // one read answers "first"
//   sockets->second.close();                                   // then the reader meets the end
//
//   const std::filesystem::path folder = platform::createUniqueFolder(temp / "orvanto_core_", error);

#include "files.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace platform {

// Two connected local sockets; what one writes the other reads.
struct SocketPair {
  FileDescriptor first;
  FileDescriptor second;
};

// Sockets that keep the boundaries of the writes: a read answers at most what
// one write sent, so a reader meets many short reads before the end. A read
// with less room than the next write sent loses that write's end: send pieces
// that divide the reader's buffer. None when the system has no sockets to give.
std::optional<SocketPair> packetSocketPair();

// A new, empty folder named `prefix` and six characters no other folder there
// has, open to this user only. Empty, with the reason in `error`, when it cannot
// be made.
std::filesystem::path createUniqueFolder(const std::filesystem::path& prefix, std::error_code& error);

// A FIFO (named pipe) at `path`, open to this user only; the reason when it
// cannot be made.
std::error_code makeFifo(const std::filesystem::path& path);

}  // namespace platform
