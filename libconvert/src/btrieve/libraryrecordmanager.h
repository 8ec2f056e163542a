#pragma once
// The record manager of an engine library that the user installed: exactly the
// library file that the setting "btrieve.library" names is loaded, and its
// entry point "BTRCALLID" is called for every operation. No other name is
// guessed and no folder is searched, so nothing the user did not name is ever
// loaded into the program.
//
//   setRecordManagerFactory(libraryRecordManagerFactory(settings.text("btrieve.library")));
//   const bool available = probeBtrieveEngine();

#include "btrieve/btrieveengine.h"
#include "btrieve/recordmanager.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace platform {
class SharedLibrary;
}

namespace prj_convert {

class LibraryRecordManager : public RecordManager {
 public:
  // An empty path loads nothing. A library that does not load, or lacks the
  // entry point, is logged at ERROR with the path and the system's reason;
  // either way the manager then answers isLoaded() false. A library without
  // the entry point stays loaded until the manager goes.
  explicit LibraryRecordManager(const std::filesystem::path& libraryPath);
  ~LibraryRecordManager() override;
  LibraryRecordManager(const LibraryRecordManager&) = delete;
  LibraryRecordManager& operator=(const LibraryRecordManager&) = delete;

  bool isLoaded() const override;
  std::int16_t call(std::uint16_t operation, BtrievePositionBlock position, void* data, std::uint32_t& dataLength,
                    BtrieveKeyBuffer key, std::int8_t keyNumber, BtrieveClientId client) override;
  // 16 attempts, 500 ms apart.
  BtrieveOpenRetry openRetry() const override;
  void pause(std::chrono::milliseconds duration) override;

  // The engine's entry point as the engine library exports it.
  using EntryPoint = std::int32_t (*)(std::uint16_t operation, void* positionBlock, void* dataBuffer,
                                      std::uint32_t* dataLength, void* keyBuffer, std::uint8_t keyLength,
                                      std::int8_t keyNumber, void* clientId);

 private:
  std::unique_ptr<platform::SharedLibrary> library_;
  EntryPoint entry_ = nullptr;
};

// A factory that makes a LibraryRecordManager of this path each time the
// engine is loaded.
RecordManagerFactory libraryRecordManagerFactory(std::filesystem::path libraryPath);

// The start-up choice: the library at this path (none when empty) becomes the
// process's engine; answers the engine probe.
bool useRecordManagerLibrary(const std::filesystem::path& libraryPath);

}  // namespace prj_convert
