#include "ground/atomicfilewrite.h"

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

constexpr const char* kNameTaken = "a file of that name exists";
constexpr const char* kWriteFailed = "writing it failed";

// " (No space left on device)".
std::string inParentheses(const std::error_code& error) { return " (" + error.message() + ")"; }

// Writes the bytes it is given one after another, counting them, until a
// write fails.
class TemporaryWriter {
 public:
  TemporaryWriter(const TemporaryFile& temporary, const platform::WriteCall& write)
      : temporary_(temporary), write_(write) {}

  bool put(std::string_view bytes) {
    if (failed()) return false;
    const platform::WriteResult result = platform::writeAll(temporary_.file.get(), bytes, write_);
    written_ += result.written;
    if (result.error) {
      logWriteFailure(result.error, written_);
      reason_ = kWriteFailed + inParentheses(result.error);
    }
    return !failed();
  }
  std::size_t written() const { return written_; }
  bool failed() const { return !reason_.empty(); }
  // Why the last write failed; empty while none has.
  const std::string& reason() const { return reason_; }

 private:
  const TemporaryFile& temporary_;
  const platform::WriteCall& write_;
  std::size_t written_ = 0;
  std::string reason_;
};

// Empty once the file's bytes are on the disk; else why not.
std::string flushToDisk(const TemporaryFile& temporary) {
  const std::error_code error = platform::flushToDisk(temporary.file.get());
  if (!error) return {};
  LOG(ERROR) << "Could not flush " << std::quoted(temporary.path.string()) << " to disk: " << error.message() << "("
             << error.value() << ")";
  return "it could not be flushed to the disk" + inParentheses(error);
}

// Empty when the file holds every byte written to it; else why not. A write
// may report bytes that never reached the file (a disk that fills late, a
// faulty driver): only the file's own size tells.
std::string checkStored(const TemporaryFile& temporary, std::size_t written) {
  const std::optional<std::uint64_t> size = platform::regularFileSize(temporary.file.get());
  if (size && *size == written) return {};
  if (size && *size == 0) {
    LOG(ERROR) << "File which was just saved has zero bytes";
    return "the file written was empty";
  }
  LOG(ERROR) << "File which was just saved holds " << (size ? std::to_string(*size) : "an unknown count of")
             << " bytes of the " << written << " written";
  return "the file written is not whole";
}

// A new file beside `target` under a name no other writer uses; none, with
// the reason in `error`, when it cannot be made.
std::optional<TemporaryFile> makeTemporaryBeside(const fs::path& target, std::error_code& error) {
  thread_local std::mt19937 random{std::random_device{}()};
  for (int attempt = 0; attempt < 16; ++attempt) {
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(random()), 16).ptr;
    fs::path candidate =
        target.parent_path() / ("." + target.filename().string() + "." + std::string(digits, end) + ".saving");
    platform::FileDescriptor file = platform::createNewFile(candidate, error);
    if (file) return TemporaryFile{std::move(candidate), std::move(file)};
    if (error != std::errc::file_exists) break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<TemporaryFile> createTemporaryBeside(const fs::path& target) {
  std::error_code error;
  std::optional<TemporaryFile> temporary = makeTemporaryBeside(target, error);
  if (!temporary) logCreateFailure(target, error);
  return temporary;
}

bool writeFileAtomically(const fs::path& target, std::string_view bytes, ExistingFile existing,
                         const platform::WriteCall& write, platform::FileDescriptor* held, std::string* failure) {
  return writeFileAtomically(
      target, [bytes](const FileSink& put) { return put(bytes); }, existing, write, held, failure);
}

bool writeFileAtomically(const fs::path& target, const FileContents& contents, ExistingFile existing,
                         const platform::WriteCall& write, platform::FileDescriptor* held, std::string* failure) {
  const auto refuse = [failure](std::string reason) {
    if (failure != nullptr) *failure = std::move(reason);
    return false;
  };
  if (existing == ExistingFile::Refuse && platform::nameIsTaken(target)) {
    logCreateFailure(target, std::make_error_code(std::errc::file_exists));
    return refuse(kNameTaken);
  }
  const fs::path destination = existing == ExistingFile::Replace ? replacedFile(target) : target;
  std::error_code createError;
  std::optional<TemporaryFile> temporary = makeTemporaryBeside(destination, createError);
  if (!temporary) {
    logCreateFailure(destination, createError);
    return refuse("no file could be made in its folder" + inParentheses(createError));
  }

  const std::optional<fs::perms> kept =
      existing == ExistingFile::Replace ? platform::permissionBits(destination) : std::nullopt;
  if (kept) platform::setPermissionBits(temporary->file.get(), *kept);
  TemporaryWriter writer(*temporary, write);
  bool made = false;
  try {
    made = contents([&writer](std::string_view bytes) { return writer.put(bytes); });
  } catch (...) {
    temporary->file.close();
    std::error_code ignored;
    fs::remove(temporary->path, ignored);
    throw;
  }
  // Every check of what was written comes before the rename: once the new
  // file has the name, the old one is gone.
  std::string reason = writer.failed() ? writer.reason() : !made ? "its contents could not be made" : std::string();
  if (reason.empty()) reason = flushToDisk(*temporary);
  if (reason.empty()) reason = checkStored(*temporary, writer.written());
  if (held != nullptr) {
    // Nobody else knows the new file yet, so only a file system without locks
    // refuses; the file is then guarded as well as that file system allows.
    platform::takeHold(temporary->file.get());
  } else if (const std::error_code error = temporary->file.close(); error && reason.empty()) {
    // Some file systems report a failed write only when the file is closed.
    logWriteFailure(error, writer.written());
    reason = kWriteFailed + inParentheses(error);
  }
  if (reason.empty()) {
    // A Refuse never replaces: a file that appeared meanwhile stays.
    const std::error_code error = existing == ExistingFile::Replace
                                      ? platform::renameReplacing(temporary->path, destination)
                                      : platform::renameWithoutReplacing(temporary->path, destination);
    if (error && existing == ExistingFile::Refuse && error == std::errc::file_exists) {
      logCreateFailure(destination, error);
      reason = kNameTaken;
    } else if (error) {
      LOG(ERROR) << "Could not move the saved file onto " << std::quoted(destination.string()) << ": "
                 << error.message() << "(" << error.value() << ")";
      reason = "it could not take the place of the file" + inParentheses(error);
    }
  }
  if (!reason.empty()) {
    temporary->file.close();
    std::error_code ignored;
    fs::remove(temporary->path, ignored);
    return refuse(std::move(reason));
  }
  // The rename is durable only once the folder's entry is on disk too; a
  // folder that cannot be flushed still holds the complete file.
  platform::flushFolderToDisk(destination.parent_path());
  if (held != nullptr) *held = std::move(temporary->file);
  return true;
}

}  // namespace orvanto
