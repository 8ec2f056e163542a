/*
 * Takes, tests and announces exclusive use of a file: open-file-description locks make the hold,
 * and small files created exclusively announce it. A hold lasts as long as the open file
 * description behind its FileDescriptor, so the owner of a HeldFile keeps the lock by keeping that
 * descriptor open. The functions share no state, and those that give a reason wrap errno in a
 * std::error_code.
 */
#include "filelocks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

namespace {

std::error_code errorOf(int number) { return {number, std::generic_category()}; }

struct flock wholeFile(short type) {
  // The braces zero l_pid as well, which the F_OFD_ commands demand: any other value there makes
  // fcntl answer EINVAL.
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = 0;
  range.l_len = 0;  // to the end, however far the file grows
  return range;
}

bool deniesWriting(int number) { return number == EACCES || number == EPERM || number == EROFS; }

// EINVAL belongs here because a kernel that does not know the F_OFD_ commands answers with it.
bool hasNoLocks(int number) { return number == ENOLCK || number == EOPNOTSUPP || number == EINVAL; }

// The outcome of an open that failed with errno `number`.
HoldOutcome refusedOpen(int number) { return deniesWriting(number) ? HoldOutcome::AccessDenied : HoldOutcome::Failed; }

int openWith(const OpenCall& open, const std::filesystem::path& path, int flags) {
  return open ? open(path.c_str(), flags) : openSome(path.c_str(), flags);
}

}  // namespace

int openSome(const char* path, int flags) { return ::open(path, flags, 0666); }

std::error_code takeHold(int descriptor) {
  struct flock range = wholeFile(F_WRLCK);
  if (::fcntl(descriptor, F_OFD_SETLK, &range) == 0) return {};
  // Linux answers EAGAIN; POSIX allows EACCES for the same conflict.
  return errorOf(errno == EACCES ? EAGAIN : errno);
}

HeldFile holdForWriting(const std::filesystem::path& path, const OpenCall& open) {
  HeldFile held;
  held.descriptor = FileDescriptor(openWith(open, path, O_RDWR | O_CLOEXEC));
  if (!held.descriptor) {
    const int number = errno;
    held.error = errorOf(number);
    held.outcome = refusedOpen(number);
    return held;
  }
  // Kept in a local while the branches below may close the descriptor, and stored for all of them
  // at the end, so HeldWithoutLocking carries its reason beside an open descriptor.
  const std::error_code error = takeHold(held.descriptor.get());
  if (!error) {
    held.outcome = HoldOutcome::Held;
  } else if (error == std::errc::resource_unavailable_try_again) {
    held.descriptor.close();
    held.outcome = HoldOutcome::HeldElsewhere;
  } else if (hasNoLocks(error.value())) {
    held.outcome = HoldOutcome::HeldWithoutLocking;
  } else {
    held.descriptor.close();
    held.outcome = HoldOutcome::Failed;
  }
  held.error = error;
  return held;
}

HoldOutcome probeWriting(const std::filesystem::path& path, const OpenCall& open) {
  // An open file description that takes no lock releases none when it closes.
  const FileDescriptor probe(openWith(open, path, O_RDWR | O_CLOEXEC));
  return probe ? HoldOutcome::Held : refusedOpen(errno);
}

bool someoneHolds(const std::filesystem::path& path) {
  // Read access is enough to ask about a lock, and O_NONBLOCK keeps a FIFO of this name from
  // stalling the open.
  const FileDescriptor reader(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!reader) return false;
  struct flock range = wholeFile(F_WRLCK);
  // The kernel overwrites the range, either with a lock that conflicts or with l_type set to
  // F_UNLCK when none does. Asking about a write lock makes read locks conflict too.
  if (::fcntl(reader.get(), F_OFD_GETLK, &range) != 0) return false;
  return range.l_type != F_UNLCK;
}

FileDescriptor createExclusiveFile(const std::filesystem::path& path, std::string_view bytes, std::error_code& error) {
  FileDescriptor file(::open(path.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0644));
  if (!file) {
    error = errorOf(errno);
    return file;
  }
  const WriteResult written = writeAll(file.get(), bytes);
  error = written.error ? written.error : flushToDisk(file.get());
  if (error) {
    // The name goes while the descriptor is still open, because the comparison needs fstat on it.
    // After the close the caller gets an empty descriptor along with the error.
    removeIfSameFile(path, file.get());
    file.close();
  }
  return file;
}

SmallFile readSmallFile(const std::filesystem::path& path, std::size_t limit) {
  SmallFile result;
  // Without O_NONBLOCK the open of a FIFO waits for a writer for ever.
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!file) {
    result.error = errorOf(errno);
    return result;
  }
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) {
    result.error = errorOf(errno);
    return result;
  }
  if (!S_ISREG(status.st_mode)) {
    result.error = std::make_error_code(std::errc::not_supported);
    return result;
  }
  constexpr std::size_t chunk = 4048;
  char buffer[chunk];
  while (result.bytes.size() < limit) {
    // Never asks past the limit: with a limit of 5000 the first read asks for 4048 bytes and, once
    // those arrive, the next for 952.
    const ssize_t count = ::read(file.get(), buffer, std::min(chunk, limit - result.bytes.size()));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      result.error = errorOf(errno);
      return result;
    }
    if (count == 0) return result;
    result.bytes.append(buffer, static_cast<std::size_t>(count));
  }
  // One byte past the limit tells a file that ends exactly there from a longer one: with a limit
  // of 10, a 10-byte file reads 0 here and an 11-byte file reads 1.
  char probe = 0;
  result.cut = ::read(file.get(), &probe, 1) > 0;
  return result;
}

bool isSameFile(const std::filesystem::path& path, int descriptor) {
  struct stat opened {};
  struct stat named {};
  if (::fstat(descriptor, &opened) != 0 || ::lstat(path.c_str(), &named) != 0) return false;
  return opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

bool removeIfSameFile(const std::filesystem::path& path, int descriptor) {
  return isSameFile(path, descriptor) && ::unlink(path.c_str()) == 0;
}

std::error_code removeName(const std::filesystem::path& path) {
  return ::unlink(path.c_str()) == 0 ? std::error_code() : errorOf(errno);
}

}  // namespace platform
