#include "document/atomicfilewrite.h"

#include <glog/logging.h>

#include <charconv>
#include <cstdint>
#include <iomanip>
#include <optional>
#include <random>
#include <string>
#include <system_error>

namespace orvanto {

namespace {

namespace fs = std::filesystem;

void logCreateFailure(const fs::path& path, const std::error_code& error) {
  LOG(ERROR) << "Could not CreateFile() while serializing";
  LOG(ERROR) << "Creating " << std::quoted(path.string()) << " failed: " << error.message() << "(" << error.value()
             << ")";
}

void logWriteFailure(const std::error_code& error, std::size_t written) {
  LOG(ERROR) << "Write failed. Error: " << error.message() << "(" << error.value() << "), Bytes written: " << written;
}

// The file a Replace writes: the destination of a symbolic link, so that the
// link survives the save.
fs::path replacedFile(const fs::path& target) {
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(target, error))) return target;
  const fs::path destination = fs::canonical(target, error);
  return error ? target : destination;
}

// Writes the bytes it is given one after another, counting them, until a
// write fails.
class TemporaryWriter {
 public:
  TemporaryWriter(const TemporaryFile& temporary, const platform::WriteCall& write)
      : temporary_(temporary), write_(write) {}

  bool put(std::string_view bytes) {
    if (failed_) return false;
    const platform::WriteResult result = platform::writeAll(temporary_.file.get(), bytes, write_);
    written_ += result.written;
    if (result.error) {
      logWriteFailure(result.error, written_);
      failed_ = true;
    }
    return !failed_;
  }
  std::size_t written() const { return written_; }
  bool failed() const { return failed_; }

 private:
  const TemporaryFile& temporary_;
  const platform::WriteCall& write_;
  std::size_t written_ = 0;
  bool failed_ = false;
};

bool flushToDisk(const TemporaryFile& temporary) {
  const std::error_code error = platform::flushToDisk(temporary.file.get());
  if (!error) return true;
  LOG(ERROR) << "Could not flush " << std::quoted(temporary.path.string()) << " to disk: " << error.message() << "("
             << error.value() << ")";
  return false;
}

}  // namespace

std::optional<TemporaryFile> createTemporaryBeside(const fs::path& target) {
  thread_local std::mt19937 random{std::random_device{}()};
  std::error_code error;
  for (int attempt = 0; attempt < 16; ++attempt) {
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(random()), 16).ptr;
    fs::path candidate =
        target.parent_path() / ("." + target.filename().string() + "." + std::string(digits, end) + ".saving");
    platform::FileDescriptor file = platform::createNewFile(candidate, error);
    if (file) return TemporaryFile{std::move(candidate), std::move(file)};
    if (error != std::errc::file_exists) break;
  }
  logCreateFailure(target, error);
  return std::nullopt;
}

bool writeFileAtomically(const fs::path& target, std::string_view bytes, ExistingFile existing,
                         const platform::WriteCall& write, platform::FileDescriptor* held) {
  return writeFileAtomically(
      target, [bytes](const FileSink& put) { return put(bytes); }, existing, write, held);
}

bool writeFileAtomically(const fs::path& target, const FileContents& contents, ExistingFile existing,
                         const platform::WriteCall& write, platform::FileDescriptor* held) {
  if (existing == ExistingFile::Refuse && platform::nameIsTaken(target)) {
    logCreateFailure(target, std::make_error_code(std::errc::file_exists));
    return false;
  }
  const fs::path destination = existing == ExistingFile::Replace ? replacedFile(target) : target;
  std::optional<TemporaryFile> temporary = createTemporaryBeside(destination);
  if (!temporary) return false;

  const std::optional<fs::perms> kept =
      existing == ExistingFile::Replace ? platform::permissionBits(destination) : std::nullopt;
  if (kept) platform::setPermissionBits(temporary->file.get(), *kept);
  TemporaryWriter writer(*temporary, write);
  bool complete = false;
  try {
    complete = contents([&writer](std::string_view bytes) { return writer.put(bytes); });
  } catch (...) {
    temporary->file.close();
    std::error_code ignored;
    fs::remove(temporary->path, ignored);
    throw;
  }
  // A maker that carried on past a failed write has not made the file.
  complete = complete && !writer.failed() && flushToDisk(*temporary);
  if (held != nullptr) {
    // Nobody else knows the new file yet, so only a file system without locks
    // refuses; the file is then guarded as well as that file system allows.
    platform::takeHold(temporary->file.get());
  } else if (const std::error_code error = temporary->file.close(); error && complete) {
    // Some file systems report a failed write only when the file is closed.
    logWriteFailure(error, writer.written());
    complete = false;
  }
  if (complete) {
    // A Refuse never replaces: a file that appeared meanwhile stays.
    const std::error_code error = existing == ExistingFile::Replace
                                      ? platform::renameReplacing(temporary->path, destination)
                                      : platform::renameWithoutReplacing(temporary->path, destination);
    if (error) {
      if (existing == ExistingFile::Refuse && error == std::errc::file_exists) {
        logCreateFailure(destination, error);
      } else {
        LOG(ERROR) << "Could not move the saved file onto " << std::quoted(destination.string()) << ": "
                   << error.message() << "(" << error.value() << ")";
      }
      complete = false;
    }
  }
  if (!complete) {
    std::error_code ignored;
    fs::remove(temporary->path, ignored);
    return false;
  }
  // The rename is durable only once the folder's entry is on disk too; a
  // folder that cannot be flushed still holds the complete file.
  platform::flushFolderToDisk(destination.parent_path());
  if (held != nullptr) *held = std::move(temporary->file);
  return true;
}

}  // namespace orvanto
