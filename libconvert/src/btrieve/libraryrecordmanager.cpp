/*
 * Loads a record manager library, finds its entry point and forwards engine operations to it. The
 * entry pointer is set only after both steps succeed, and it alone decides whether the manager
 * counts as loaded. It points into the library, so the library must stay held as long as calls are
 * made.
 */
#include "btrieve/libraryrecordmanager.h"

#include "sharedlibrary.h"

#include <glog/logging.h>

#include <thread>

namespace prj_convert {

LibraryRecordManager::LibraryRecordManager(const std::filesystem::path& libraryPath) {
  if (libraryPath.empty()) return;
  std::string reason;
  library_ = platform::SharedLibrary::load(libraryPath, reason);
  if (!library_) {
    LOG(ERROR) << "Btrieve record manager library " << libraryPath << " could not be loaded: " << reason;
    return;
  }
  void* entry = library_->symbol("BTRCALLID", reason);
  if (!entry) {
    LOG(ERROR) << "Btrieve record manager library " << libraryPath << " has no entry point BTRCALLID: " << reason;
    return;
  }
  entry_ = reinterpret_cast<EntryPoint>(entry);
}

// Defined here because the header only forward-declares SharedLibrary, and destroying the
// unique_ptr needs the complete type.
LibraryRecordManager::~LibraryRecordManager() = default;

bool LibraryRecordManager::isLoaded() const { return entry_ != nullptr; }

std::int16_t LibraryRecordManager::call(std::uint16_t operation, BtrievePositionBlock position, void* data,
                                        std::uint32_t& dataLength, BtrieveKeyBuffer key, std::int8_t keyNumber,
                                        BtrieveClientId client) {
  if (!entry_) return kBtrieveStatusNoEngine;
  // The engine's answer is 16 bits wide whatever the register holds above them.
  const std::int32_t result = entry_(operation, position.data(), data, &dataLength, key.data(),
                                     static_cast<std::uint8_t>(kBtrieveKeyBufferSize), keyNumber, client.data());
  // Keeps the low 16 bits: a result of 0x00010014 becomes 0x0014, status 20.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(result & 0xFFFF));
}

// The open loop pauses before each attempt but the first, so an open that keeps failing with a
// retryable status sleeps 15 times 500 ms, 7.5 seconds, on the calling thread.
BtrieveOpenRetry LibraryRecordManager::openRetry() const { return {16, std::chrono::milliseconds(500)}; }

void LibraryRecordManager::pause(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

RecordManagerFactory libraryRecordManagerFactory(std::filesystem::path libraryPath) {
  // The lambda owns its copy of the path, so it can be called again after an unload and makes a
  // fresh manager each time.
  return [libraryPath = std::move(libraryPath)]() -> std::shared_ptr<RecordManager> {
    return std::make_shared<LibraryRecordManager>(libraryPath);
  };
}

bool useRecordManagerLibrary(const std::filesystem::path& libraryPath) {
  // The factory must be in place before the probe, whose handle asks it for a manager if none is
  // held.
  setRecordManagerFactory(libraryRecordManagerFactory(libraryPath));
  return probeBtrieveEngine();
}

}  // namespace prj_convert
