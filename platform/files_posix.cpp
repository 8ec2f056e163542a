/*
 * Wraps the system's descriptor, memory and naming calls so that descriptors and mappings have one
 * owner and failures come back as values. A load runs openForReading and readAll; a save runs
 * createNewFile, writeAll, flushToDisk, close and a rename, after which flushFolderToDisk makes
 * the rename itself durable. Moving a FileDescriptor or FileBytes empties its source, so a number
 * is closed once and a mapping unmapped once. The calls share only errno, which has to be read
 * before another system call can change it.
 */
#include "files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <type_traits>
#include <utility>

namespace platform {

static_assert(std::is_same_v<std::ptrdiff_t, ssize_t>, "WriteCall answers what write(2) answers");

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// The answer of a call that returns 0 on success and -1 with errno set.
std::error_code outcome(int result) { return result == 0 ? std::error_code() : lastError(); }

FileDescriptor openFile(const std::filesystem::path& path, int flags, std::error_code& error) {
  const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  error = descriptor < 0 ? lastError() : std::error_code();
  return FileDescriptor(descriptor);
}

}  // namespace

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    close();
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

// The answer of close is lost here, so a save calls close itself before it renames the file into
// place.
FileDescriptor::~FileDescriptor() { close(); }

std::error_code FileDescriptor::close() {
  if (descriptor_ < 0) return {};
  // Linux frees the number even when close fails: asking again could close a
  // descriptor someone else has just been given.
  return outcome(::close(std::exchange(descriptor_, -1)));
}

FileDescriptor openForReading(const std::filesystem::path& path, std::error_code& error) {
  return openFile(path, O_RDONLY, error);
}

FileDescriptor createNewFile(const std::filesystem::path& path, std::error_code& error) {
  return openFile(path, O_WRONLY | O_CREAT | O_EXCL, error);
}

std::optional<std::uint64_t> regularFileSize(int descriptor) {
  struct stat status {};
  // A size of 0 does not prove a file empty, since files under /proc report it too; readAll
  // therefore takes the size only as a first guess.
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) return std::nullopt;
  return static_cast<std::uint64_t>(status.st_size);
}

bool rewind(int descriptor) { return ::lseek(descriptor, 0, SEEK_SET) == 0; }

namespace {

// Memory for a file's bytes, in whole pages; null when the system has none.
char* mapMemory(std::size_t size) {
  void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return nullptr;
  return static_cast<char*>(memory);
}

std::size_t wholePages(std::size_t size) {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  // Rounds up: with 4096-byte pages, 4097 becomes 8192 and 4096 stays 4096.
  return (size + page - 1) / page * page;
}

}  // namespace

FileBytes::FileBytes(FileBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
  if (this != &other) {
    // Takes over the old mapping and unmaps it at the end of this block, once the new one is in
    // place.
    FileBytes gone(std::move(*this));
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

FileBytes::~FileBytes() {
  if (data_ != nullptr) ::munmap(data_, capacity_);
}

// Sizes the buffer from the file, then reads until a read answers 0. With 4096-byte pages a
// 100-byte file gets 4096 bytes and an 8192-byte file 12288, while a pipe starts at 4096 and
// doubles whenever the buffer is full. Each read has room left, so size_ is below capacity_ when
// the loop ends, which viewWithZero relies on.
FileBytes readAll(int descriptor, std::error_code& error) {
  error.clear();
  FileBytes bytes;
  // One spare byte: the read that finds the end needs room to be asked for,
  // and leaves it for the zero byte after the bytes.
  std::size_t wanted = wholePages(std::max<std::size_t>(regularFileSize(descriptor).value_or(0) + 1, 4096));
  for (;;) {
    // Fresh memory is zeros, and a read asked for room ends the loop: the
    // byte after the last one read is a zero.
    if (bytes.size_ == bytes.capacity_) {
      // mremap keeps the bytes read so far, perhaps at another address; when it fails the old
      // mapping stays, and the destructor of bytes unmaps it.
      void* grown =
          bytes.data_ == nullptr ? mapMemory(wanted) : ::mremap(bytes.data_, bytes.capacity_, wanted, MREMAP_MAYMOVE);
      if (grown == nullptr || grown == MAP_FAILED) {
        error = std::make_error_code(std::errc::not_enough_memory);
        return FileBytes();
      }
      bytes.data_ = static_cast<char*>(grown);
      bytes.capacity_ = wanted;
      wanted *= 2;
    }
    const ssize_t count = ::read(descriptor, bytes.data_ + bytes.size_, bytes.capacity_ - bytes.size_);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      error = lastError();
      break;
    }
    bytes.size_ += static_cast<std::size_t>(count);
  }
  return bytes;
}

std::ptrdiff_t writeSome(int descriptor, const void* data, std::size_t size) { return ::write(descriptor, data, size); }

WriteResult writeAll(int descriptor, std::string_view bytes, const WriteCall& write) {
  WriteResult result;
  // After a short write the rest is offered again: of 10 bytes with 4 taken, the next call gets 6
  // from offset 4. Empty input makes no call and succeeds.
  while (result.written < bytes.size()) {
    const char* from = bytes.data() + result.written;
    const std::size_t left = bytes.size() - result.written;
    const std::ptrdiff_t count = write ? write(descriptor, from, left) : writeSome(descriptor, from, left);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      result.error = count < 0 ? lastError() : std::make_error_code(std::errc::no_space_on_device);
      break;
    }
    result.written += static_cast<std::size_t>(count);
  }
  return result;
}

std::error_code flushToDisk(int descriptor) { return outcome(::fsync(descriptor)); }

std::error_code flushFolderToDisk(const std::filesystem::path& folder) {
  std::error_code error;
  // The parent path of a bare file name is empty and means the working folder. O_DIRECTORY refuses
  // anything that is not a folder.
  const FileDescriptor opened = openFile(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY, error);
  return opened ? flushToDisk(opened.get()) : error;
}

std::error_code renameReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  return outcome(::rename(from.c_str(), to.c_str()));
}

std::error_code renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  // EINVAL comes from a file system without RENAME_NOREPLACE, ENOSYS from a kernel without
  // renameat2. Only these two go on to the hard link; a taken name, EEXIST, is a final answer.
  if (errno != EINVAL && errno != ENOSYS) return lastError();
  // link(2) refuses a taken name just as the rename does.
  if (::link(from.c_str(), to.c_str()) != 0) return lastError();
  ::unlink(from.c_str());
  return {};
}

std::optional<std::filesystem::perms> permissionBits(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return static_cast<std::filesystem::perms>(status.st_mode & 07777);
}

std::error_code setPermissionBits(int descriptor, std::filesystem::perms bits) {
  // Unlike the mode given to open, the bits given to fchmod are not reduced by the umask.
  return outcome(::fchmod(descriptor, static_cast<mode_t>(bits) & 07777));
}

bool mayWriteTo(const std::filesystem::path& path) { return ::access(path.c_str(), W_OK) == 0; }

bool nameIsTaken(const std::filesystem::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 || errno != ENOENT;
}

}  // namespace platform
