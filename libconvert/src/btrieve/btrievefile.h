#pragma once
// One handle on one Btrieve file. Making a handle loads the engine (and asks
// its version, which starts the session); the handle then opens a file by its
// path, reads through the engine and closes it:
//
//   BtrieveFile file;                       // also the start-up probe
//   if (!file.isReady()) return;            // no engine, or it refused the session
//   if (file.open(folder / "ABCDACT.P3")) { ... file.close(); }
//
// A copy addresses the same open file through the copied position block, with
// a current record of its own; it never closes that file: only the handle that
// opened a file closes it. The session ends (stop) when the last live handle
// goes, so no handle ends the files another one still reads.
//
// A failure status stays stored and refuses further opens and reads until an
// operation on the handle succeeds again (the close after the end of a file).

#include "btrieve/recordmanager.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace prj_convert {

class BtrieveFile {
 public:
  // Loads the engine and asks its version. Without an engine the handle holds
  // status 2011 and is never ready.
  BtrieveFile();
  // The copy reads the same open file; it does not own it.
  BtrieveFile(const BtrieveFile& other);
  // The moved-to handle takes over the source's file, ownership included.
  BtrieveFile(BtrieveFile&& other) noexcept;
  BtrieveFile& operator=(const BtrieveFile&) = delete;
  BtrieveFile& operator=(BtrieveFile&&) = delete;
  // Closes the file this handle opened, sends stop when it is the last live
  // handle of a started session, and lets the engine go. Never throws.
  ~BtrieveFile();

  // Opens `path` (a handle already open lets its file go first). False
  // without calling the engine when a failure status is stored. A path the
  // key buffer cannot hold whole (over 254 bytes, or holding a NUL) is a bad
  // file name. Throws btrieve_exception with the last status when every
  // attempt fails; statuses 11 and 12 end the attempts at once.
  bool open(const std::filesystem::path& path);
  // Closes the file this handle opened; a handle that reads another's file
  // only stops reading it. Throws btrieve_exception when the engine refuses.
  // Answers whether the last status is 0.
  bool close();
  // The last status is 0 and the session started.
  bool isReady() const;
  // False when a failure status is stored; else zeroes the data and key
  // buffers.
  bool clearBuffers();

  bool isOpen() const { return open_; }
  std::int16_t lastStatus() const { return lastStatus_; }

  // One read-kind operation on this handle: the key buffer as it is, key
  // number 0, `data` as the data buffer. Stores and answers the status;
  // `returnedLength` is what the engine gave back.
  std::int16_t operate(std::uint16_t operation, std::span<std::uint8_t> data, std::uint16_t& returnedLength);
  // The key for the next keyed read: `key` up to its first NUL byte, the rest
  // of the key buffer zero.
  void setKey(std::string_view key);

 private:
  bool attemptOpens();

  std::array<std::uint8_t, kBtrievePositionBlockSize> position_{};
  std::uint16_t dataLength_ = 0;
  std::array<std::uint8_t, kBtrieveKeyBufferSize> key_{};
  std::int8_t keyNumber_ = 0;
  bool stop_ = false;  // the engine answered the version request: a session started
  std::int16_t lastStatus_ = 0;
  bool open_ = false;
  bool opener_ = false;  // this handle opened its file and closes it
  std::array<std::uint8_t, kBtrieveKeyBufferSize> data_{};
  std::array<std::uint8_t, kBtrieveClientIdSize> client_{};
  std::array<std::uint8_t, 15> version_{};
};

}  // namespace prj_convert
