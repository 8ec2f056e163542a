#pragma once
// Holding a file against other writers, and the small files that announce a
// holder. A hold is a write lock on the whole file that belongs to the open
// file description, not to the process: closing some other descriptor of the
// same file (a reader, a copy) never drops it, and two holds in one process
// conflict as two processes' do. It guards the inode, not the name: a file
// renamed onto the name needs a hold of its own.
//
//   platform::HeldFile held = platform::holdForWriting("plan.ovx");
//   if (held.outcome == platform::HoldOutcome::HeldElsewhere) ...   // open it for reading instead
//
//   std::error_code error;
//   platform::FileDescriptor lock = platform::createExclusiveFile("plan.ovx.lock", text, error);
//   ...
//   platform::removeIfSameFile("plan.ovx.lock", lock.get());   // never someone else's
//
// Nothing here logs; the caller knows what was refused.

#include "files.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// open(2)'s contract for the opening of a file to hold: the descriptor, or -1
// with errno set. Tests hand in one that refuses as a read-only disk would.
using OpenCall = std::function<int(const char* path, int flags)>;

// One open(2) of the system, in OpenCall's shape.
int openSome(const char* path, int flags);

enum class HoldOutcome {
  Held,                // open for reading and writing, and nobody else may hold it
  HeldWithoutLocking,  // open for reading and writing, but the file system has no locks
  HeldElsewhere,       // another holder has it: nothing is open
  AccessDenied,        // this user or this disk may not write it: nothing is open
  Failed,              // it cannot be opened at all (see the error): nothing is open
};

struct HeldFile {
  FileDescriptor descriptor;  // open only for Held and HeldWithoutLocking
  HoldOutcome outcome = HoldOutcome::Failed;
  std::error_code error;  // the system's reason for every outcome but Held
};

// Opens the existing file at `path` for reading and writing through `open`
// (the system's when empty) and takes the hold without waiting.
HeldFile holdForWriting(const std::filesystem::path& path, const OpenCall& open = {});

// What holdForWriting would answer, but nothing stays open and no hold stays
// taken: only whether this process may write the file (Held,
// HeldWithoutLocking), may not (AccessDenied), or cannot open it (Failed).
// Whether somebody holds it is not asked.
HoldOutcome probeWriting(const std::filesystem::path& path, const OpenCall& open = {});

// Takes the hold on a file this process has open for writing. An error when
// another holder has it (std::errc::resource_unavailable_try_again) or the
// file system has no locks.
std::error_code takeHold(int descriptor);

// Whether any open file description, in this process or another, holds the
// file at `path`. False when nobody does, or it cannot be asked (no file, no
// locks on that file system).
bool someoneHolds(const std::filesystem::path& path);

// Creates the file at `path`, which must name nothing yet (a symbolic link
// planted under the name counts: std::errc::file_exists), with the mode 0644
// less the umask, writes `bytes` and flushes them to the disk. The open
// descriptor, or none with the reason in `error` (the file is then removed
// again when it was made).
FileDescriptor createExclusiveFile(const std::filesystem::path& path, std::string_view bytes, std::error_code& error);

struct SmallFile {
  std::string bytes;
  bool cut = false;  // the file was longer than the limit: `bytes` holds its start
  std::error_code error;
};

// The first `limit` bytes of the regular file at `path`, read without ever
// waiting: a FIFO, a device or a folder answers std::errc::not_supported
// (after an open that does not block), before a byte is read.
SmallFile readSmallFile(const std::filesystem::path& path, std::size_t limit);

// Whether the name `path` (not followed when it is a symbolic link) is the
// file open at `descriptor`: the same device and inode.
bool isSameFile(const std::filesystem::path& path, int descriptor);

// Removes the name `path` only when it is the file open at `descriptor`: once
// somebody else removed it and made a file of that name, that file is theirs.
// False when it was not removed.
bool removeIfSameFile(const std::filesystem::path& path, int descriptor);

// Removes the name, whoever's file it is. No error when it was removed.
std::error_code removeName(const std::filesystem::path& path);

}  // namespace platform
