#pragma once
// A reader of one Btrieve file's fixed-length records: a handle that walks the
// file from its first record, or fetches one by its key.
//
//   BtrieveCursor cursor = database.makeCursor();
//   P3HolidayRecord record;
//   while (readNextHOL(name, folder, record, cursor)) ...
//
// The record buffer is zeroed before every read and the engine's returned
// length checked, so bytes past a short record are zero, never the previous
// record's.

#include "btrieve/btrievefile.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace prj_convert {

inline constexpr std::size_t kBtrieveStatBufferSize = 281;

class BtrieveCursor {
 public:
  // Reads through a copy of `file` (its open file, if any); the first read
  // is a getFirst when `firstRead` is set.
  BtrieveCursor(const BtrieveFile& file, bool firstRead);

  // Each answers true with a record, false at the end of the file or while a
  // failure status is stored, and throws std::runtime_error
  // "getFirst[ Btrieve Status: <status> ]" (getNext, getEqual, getStat alike)
  // for any other status.
  bool getFirst(std::span<std::uint8_t> record);
  bool getNext(std::span<std::uint8_t> record);
  // The record whose key is `key`, copied into the key buffer up to its first NUL.
  bool getEqual(std::string_view key, std::span<std::uint8_t> record);
  // The file's statistics: the record count is the unsigned 32-bit number at byte 6.
  bool getStat(std::span<std::uint8_t, kBtrieveStatBufferSize> statistics);

  bool firstRead() const { return firstRead_; }
  void setFirstRead(bool firstRead) { firstRead_ = firstRead; }
  BtrieveFile& file() { return file_; }
  const BtrieveFile& file() const { return file_; }

 private:
  bool read(std::uint16_t operation, const char* label, std::span<std::uint8_t> record);

  BtrieveFile file_;
  bool firstRead_;
};

}  // namespace prj_convert
