#pragma once
// The record manager: the engine that keeps Btrieve files, reached through one
// call. Everything above it (BtrieveFile, the P3 reads) talks to it only
// through btrieveCall, so the program can run on an engine library loaded at
// run time or, in tests, on an in-process fake:
//
//   std::uint32_t length = 15;
//   const std::int16_t status = manager.call(kBtrieveVersion, position, version.data(), length, key, 0, client);
//   if (status == kBtrieveStatusInactive) ...   // the engine runs, but no session can start
//
// Statuses the program relies on: 0 success, 4 key value not found, 9 end of
// file, 11 bad file name, 12 file not found, 20 engine inactive. Any other is
// the engine's own and is only reported.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

namespace prj_convert {

inline constexpr std::size_t kBtrievePositionBlockSize = 128;
inline constexpr std::size_t kBtrieveKeyBufferSize = 255;
inline constexpr std::size_t kBtrieveClientIdSize = 16;

using BtrievePositionBlock = std::span<std::uint8_t, kBtrievePositionBlockSize>;
using BtrieveKeyBuffer = std::span<std::uint8_t, kBtrieveKeyBufferSize>;
using BtrieveClientId = std::span<std::uint8_t, kBtrieveClientIdSize>;

// The operations the program sends.
inline constexpr std::uint16_t kBtrieveOpen = 0;
inline constexpr std::uint16_t kBtrieveClose = 1;
inline constexpr std::uint16_t kBtrieveGetEqual = 5;
inline constexpr std::uint16_t kBtrieveGetNext = 6;
inline constexpr std::uint16_t kBtrieveGetFirst = 12;
inline constexpr std::uint16_t kBtrieveStat = 15;
inline constexpr std::uint16_t kBtrieveStop = 25;
inline constexpr std::uint16_t kBtrieveVersion = 26;

inline constexpr std::int16_t kBtrieveStatusOk = 0;
inline constexpr std::int16_t kBtrieveStatusKeyNotFound = 4;
inline constexpr std::int16_t kBtrieveStatusEndOfFile = 9;
inline constexpr std::int16_t kBtrieveStatusBadFileName = 11;
inline constexpr std::int16_t kBtrieveStatusFileNotFound = 12;
inline constexpr std::int16_t kBtrieveStatusInactive = 20;
// What a handle holds when no engine could be loaded.
inline constexpr std::int16_t kBtrieveStatusNoEngine = 2011;

// How often an open is tried, and the pause between two tries. An engine that
// is busy starting may answer an open late; a missing or badly named file
// (11, 12) never appears by waiting, so those end the tries at once.
struct BtrieveOpenRetry {
  int attempts = 1;
  std::chrono::milliseconds pause{0};
};

class RecordManager {
 public:
  virtual ~RecordManager() = default;

  // Whether the engine's entry point is there; call is only made when it is.
  virtual bool isLoaded() const = 0;

  // One engine operation. `data` is `dataLength` bytes on the way in (the
  // engine writes at most that many); on the way out `dataLength` is what the
  // engine returned. For open, the key buffer holds the file's path ending in
  // a NUL byte. The position block identifies the open file and the current
  // record; a copy of it addresses the same file.
  virtual std::int16_t call(std::uint16_t operation, BtrievePositionBlock position, void* data,
                            std::uint32_t& dataLength, BtrieveKeyBuffer key, std::int8_t keyNumber,
                            BtrieveClientId client) = 0;

  virtual BtrieveOpenRetry openRetry() const = 0;
  // The wait between two open attempts.
  virtual void pause(std::chrono::milliseconds duration) = 0;
};

}  // namespace prj_convert
