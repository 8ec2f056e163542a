/*
 * Runs each Btrieve read through one private method, which turns the engine's status into true,
 * false or an exception. Every public call first has the file clear its buffers and gives up if
 * that is refused. getNext goes on from the engine's current position, so a walk has to begin with
 * getFirst.
 */
#include "p3bridge/btrievecursor.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace prj_convert {

BtrieveCursor::BtrieveCursor(const BtrieveFile& file, bool firstRead) : file_(file), firstRead_(firstRead) {}

bool BtrieveCursor::read(std::uint16_t operation, const char* label, std::span<std::uint8_t> record) {
  // Whatever the engine leaves out of a short record reads as zero, never as
  // the record before it.
  std::fill(record.begin(), record.end(), std::uint8_t{0});
  std::uint16_t returned = 0;
  const std::int16_t status = file_.operate(operation, record, returned);
  // If the engine reports 100 bytes for a buffer of 120, bytes 100 to 119 are cleared again,
  // whatever it left there.
  if (returned < record.size()) std::fill(record.begin() + returned, record.end(), std::uint8_t{0});
  if (status == kBtrieveStatusOk) return true;
  if (status == kBtrieveStatusEndOfFile) return false;
  throw std::runtime_error(std::string(label) + "[ Btrieve Status: " + std::to_string(status) + " ]");
}

bool BtrieveCursor::getFirst(std::span<std::uint8_t> record) {
  if (!file_.clearBuffers()) return false;
  // Cleared before the read, so it stays false even if the read finds no record or throws.
  firstRead_ = false;
  return read(kBtrieveGetFirst, "getFirst", record);
}

bool BtrieveCursor::getNext(std::span<std::uint8_t> record) {
  if (!file_.clearBuffers()) return false;
  return read(kBtrieveGetNext, "getNext", record);
}

bool BtrieveCursor::getEqual(std::string_view key, std::span<std::uint8_t> record) {
  if (!file_.clearBuffers()) return false;
  // Set after the clearing and before the operation, which gets no key argument of its own.
  file_.setKey(key);
  return read(kBtrieveGetEqual, "getEqual", record);
}

bool BtrieveCursor::getStat(std::span<std::uint8_t, kBtrieveStatBufferSize> statistics) {
  if (!file_.clearBuffers()) return false;
  return read(kBtrieveStat, "getStat", statistics);
}

}  // namespace prj_convert
