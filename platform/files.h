#pragma once
// Files as the operating system has them: descriptors owned by whoever opened
// them, a whole file read however it arrives, and the steps of a save that
// leaves either the old file or the complete new one (a new file beside the
// target, every byte written, flushed to the disk, renamed into place).
//
//   std::error_code error;
//   platform::FileDescriptor file = platform::openForReading("plan.ovx", error);
//   if (!file) return refuse(error);               // e.g. std::errc::no_such_file_or_directory
//   const platform::FileBytes bytes = platform::readAll(file.get(), error);
//
//   platform::FileDescriptor saving = platform::createNewFile(".plan.ovx.saving", error);
//   const platform::WriteResult written = platform::writeAll(saving.get(), bytes.view());
//   if (!written.error && !platform::flushToDisk(saving.get()) && !saving.close())
//     error = platform::renameReplacing(".plan.ovx.saving", "plan.ovx");
//
// Failures answer the system's error number as a std::error_code of the
// generic category: its value() is the number and message() the system's text.
// Nothing here logs; the caller knows what was refused.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// An open file descriptor, closed when its owner goes. Moves, never copies.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  // Takes ownership of `descriptor`; a negative one is no descriptor.
  explicit FileDescriptor(int descriptor) noexcept : descriptor_(descriptor < 0 ? -1 : descriptor) {}
  FileDescriptor(FileDescriptor&& other) noexcept;
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor();

  // The number the system calls take; -1 when it holds none.
  int get() const { return descriptor_; }
  explicit operator bool() const { return descriptor_ >= 0; }

  // Closes it now and answers what the close reported: on some file systems a
  // failed write is only heard of here. Holds none afterwards, whatever the
  // answer; closing an empty one answers no error.
  std::error_code close();

 private:
  int descriptor_ = -1;
};

// The file at `path` opened for reading. Empty, with the reason in `error`,
// when it cannot be. A folder opens; reading it then fails.
FileDescriptor openForReading(const std::filesystem::path& path, std::error_code& error);

// A new, empty file at `path` opened for writing, with the permission bits a
// new file gets (0666 less the umask). Never opens what is there: a name that
// is taken, a dangling symbolic link included, answers
// std::errc::file_exists.
FileDescriptor createNewFile(const std::filesystem::path& path, std::error_code& error);

// The size of the open file when it is a regular file; none for a pipe, a
// socket, a folder or a descriptor that is not open.
std::optional<std::uint64_t> regularFileSize(int descriptor);

// Moves the descriptor back to the start of its file. False for a pipe or a
// socket, which has no position; they are read from where they stand.
bool rewind(int descriptor);

// A whole file's bytes in memory of their own, given back to the system as
// soon as they go. Large files fill many megabytes at once, in ordinary pages:
// asking for large ones makes the read wait while a busy system compacts its
// memory to find them, several times longer than the read itself. Moves,
// never copies.
class FileBytes {
 public:
  FileBytes() = default;
  FileBytes(FileBytes&& other) noexcept;
  FileBytes& operator=(FileBytes&& other) noexcept;
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  ~FileBytes();

  std::string_view view() const { return {data_, size_}; }
  // The bytes and the zero byte that always follows them.
  std::string_view viewWithZero() const { return data_ != nullptr ? std::string_view(data_, size_ + 1) : kZero; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  friend FileBytes readAll(int descriptor, std::error_code& error);

 private:
  static constexpr std::string_view kZero{"", 1};
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// Everything from where the descriptor stands to its end, however many reads
// that takes; a read interrupted by a signal is asked again. On failure the
// bytes read so far, with the reason in `error`; none when memory ran out. For a regular file the
// buffer is made whole at once, with room for the zero byte that follows the
// bytes, and nothing is written to it before the bytes are read into it.
FileBytes readAll(int descriptor, std::error_code& error);

// write(2)'s contract: the count of bytes taken, which may be fewer than
// offered, or -1 with errno set. The seam through which tests make a write fail
// part-way or take a little at a time.
using WriteCall = std::function<std::ptrdiff_t(int descriptor, const void* data, std::size_t size)>;

// One write(2) of the system, in WriteCall's shape.
std::ptrdiff_t writeSome(int descriptor, const void* data, std::size_t size);

struct WriteResult {
  std::size_t written = 0;  // bytes taken before the failure, all of them without one
  std::error_code error;
};

// Writes every byte through `write` (the system's when empty), asking again
// after a short or interrupted write. A write that takes nothing would be asked
// for ever: it fails as a full disk does, std::errc::no_space_on_device.
WriteResult writeAll(int descriptor, std::string_view bytes, const WriteCall& write = {});

// Waits until the file's bytes are on the disk itself (fsync).
std::error_code flushToDisk(int descriptor);

// Waits until the folder's entries, a rename into it say, are on the disk.
std::error_code flushFolderToDisk(const std::filesystem::path& folder);

// Renames `from` onto `to` in one step: whoever opens `to` finds either what
// was there or the renamed file, never neither. A file at `to` is replaced; a
// symbolic link at `to` is replaced by the file, not followed.
std::error_code renameReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// The same rename, but it never replaces: when `to` names anything, a dangling
// link included, nothing moves and the answer is std::errc::file_exists, even
// when that name appeared a moment before. A file system that cannot rename
// that way is served by a hard link and the removal of `from`.
std::error_code renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// The permission bits (the 07777 part of the mode, set-id and sticky bits
// included) of the file at `path`, through symbolic links; none when there is
// no such file. What a save reads off the file it is about to replace.
std::optional<std::filesystem::perms> permissionBits(const std::filesystem::path& path);

// Gives the open file exactly these permission bits: what a save gives its new
// file so that it keeps the bits of the one it replaces.
std::error_code setPermissionBits(int descriptor, std::filesystem::perms bits);

// Whether this process may write to the file at `path`, by its permission
// bits and the file system's: false when there is no such file.
bool mayWriteTo(const std::filesystem::path& path);

// Whether anything has this name: a file, a folder, a symbolic link (a
// dangling one too). A name the system cannot look up for any reason other
// than its absence (a folder that cannot be searched, a file where a folder
// should be) counts as taken, so that nothing is written there blindly.
bool nameIsTaken(const std::filesystem::path& path);

}  // namespace platform
