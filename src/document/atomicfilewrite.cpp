#include "document/atomicfilewrite.h"

#include <fcntl.h>
#include <glog/logging.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iomanip>
#include <optional>
#include <random>
#include <string>
#include <system_error>

namespace orvanto {

namespace {

namespace fs = std::filesystem;

std::string errorText(int error) { return std::error_code(error, std::generic_category()).message(); }

void logCreateFailure(const fs::path& path, int error) {
  LOG(ERROR) << "Could not CreateFile() while serializing";
  LOG(ERROR) << "Creating " << std::quoted(path.string()) << " failed: " << errorText(error) << "(" << error << ")";
}

// The file a Replace writes: the destination of a symbolic link, so that the
// link survives the save.
fs::path replacedFile(const fs::path& target) {
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(target, error))) return target;
  const fs::path destination = fs::canonical(target, error);
  return error ? target : destination;
}

// A new, empty file beside the target that nobody else has opened, under a
// name no other save uses: ".<name>.<hex digits>.saving".
struct TemporaryFile {
  fs::path path;
  int fd = -1;
};

std::optional<TemporaryFile> createTemporaryBeside(const fs::path& target) {
  thread_local std::mt19937 random{std::random_device{}()};
  int error = 0;
  for (int attempt = 0; attempt < 16; ++attempt) {
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(random()), 16).ptr;
    fs::path candidate =
        target.parent_path() / ("." + target.filename().string() + "." + std::string(digits, end) + ".saving");
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return TemporaryFile{std::move(candidate), fd};
    error = errno;
    if (error != EEXIST) break;
  }
  logCreateFailure(target, error);
  return std::nullopt;
}

bool writeAll(int fd, std::string_view bytes, const WriteCall& write) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = write ? write(fd, bytes.data() + written, bytes.size() - written)
                                : ::write(fd, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      // A write that takes nothing would loop for ever: it fails like the disk being full.
      const int error = count < 0 ? errno : ENOSPC;
      LOG(ERROR) << "Write failed. Error: " << errorText(error) << "(" << error << "), Bytes written: " << written;
      return false;
    }
    written += static_cast<std::size_t>(count);
  }
  return true;
}

bool flushToDisk(const TemporaryFile& file) {
  if (::fsync(file.fd) == 0) return true;
  const int error = errno;
  LOG(ERROR) << "Could not flush " << std::quoted(file.path.string()) << " to disk: " << errorText(error) << "("
             << error << ")";
  return false;
}

// Moves the temporary file onto the target without ever replacing what is
// there. A file system that cannot rename that way still makes hard links.
bool renameWithoutReplacing(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

// The rename is durable only once the folder's entry is on disk too; a folder
// that cannot be flushed still holds the complete file.
void flushFolder(const fs::path& file) {
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool nameIsTaken(const fs::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 || errno != ENOENT;
}

bool writeFileAtomically(const fs::path& target, std::string_view bytes, ExistingFile existing,
                         const WriteCall& write) {
  if (existing == ExistingFile::Refuse && nameIsTaken(target)) {
    logCreateFailure(target, EEXIST);
    return false;
  }
  const fs::path destination = existing == ExistingFile::Replace ? replacedFile(target) : target;
  std::optional<TemporaryFile> temporary = createTemporaryBeside(destination);
  if (!temporary) return false;

  struct stat previous {};
  if (existing == ExistingFile::Replace && ::stat(destination.c_str(), &previous) == 0) {
    ::fchmod(temporary->fd, previous.st_mode & 07777);
  }
  bool complete = writeAll(temporary->fd, bytes, write) && flushToDisk(*temporary);
  if (::close(temporary->fd) != 0 && complete) {
    const int error = errno;
    LOG(ERROR) << "Write failed. Error: " << errorText(error) << "(" << error << "), Bytes written: " << bytes.size();
    complete = false;
  }
  if (complete) {
    const bool moved = existing == ExistingFile::Replace ? ::rename(temporary->path.c_str(), destination.c_str()) == 0
                                                         : renameWithoutReplacing(temporary->path, destination);
    if (!moved) {
      const int error = errno;
      if (existing == ExistingFile::Refuse && error == EEXIST) {
        logCreateFailure(destination, error);
      } else {
        LOG(ERROR) << "Could not move the saved file onto " << std::quoted(destination.string()) << ": "
                   << errorText(error) << "(" << error << ")";
      }
      complete = false;
    }
  }
  if (!complete) {
    ::unlink(temporary->path.c_str());
    return false;
  }
  flushFolder(destination);
  return true;
}

}  // namespace orvanto
