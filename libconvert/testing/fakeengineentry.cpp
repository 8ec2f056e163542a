// An engine library for tests: the fake record manager behind the engine's
// entry point, reading its files from the disk, so the program's loading of
// an engine library is tried end to end.

#include "fakerecordmanager.h"

#include <cstdint>

namespace {

prj_convert::FakeRecordManager& engine() {
  static prj_convert::FakeRecordManager fake = [] {
    prj_convert::FakeRecordManager made;
    made.setReadsDisk(true);
    return made;
  }();
  return fake;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) std::int32_t BTRCALLID(std::uint16_t operation, void* positionBlock,
                                                                         void* dataBuffer, std::uint32_t* dataLength,
                                                                         void* keyBuffer, std::uint8_t keyLength,
                                                                         std::int8_t keyNumber, void* clientId) {
  if (!positionBlock || !dataLength || !keyBuffer || !clientId || keyLength != prj_convert::kBtrieveKeyBufferSize)
    return 1;
  using namespace prj_convert;
  return engine().call(
      operation, BtrievePositionBlock(static_cast<std::uint8_t*>(positionBlock), kBtrievePositionBlockSize), dataBuffer,
      *dataLength, BtrieveKeyBuffer(static_cast<std::uint8_t*>(keyBuffer), kBtrieveKeyBufferSize), keyNumber,
      BtrieveClientId(static_cast<std::uint8_t*>(clientId), kBtrieveClientIdSize));
}
