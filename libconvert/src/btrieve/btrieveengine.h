#pragma once
// The process's Btrieve engine: which record manager serves it, whether it is
// loaded, and the one call every handle goes through.
//
// The record manager is chosen once at start-up by a factory; the engine is
// loaded (the factory asked for a manager) when the first handle needs it, and
// unloaded when the last handle goes:
//
//   setRecordManagerFactory(libraryRecordManagerFactory(path));   // start-up
//   const bool available = probeBtrieveEngine();
//
// The state is process-wide and used by one thread at a time (the start-up
// probe, then one import worker); only the count of live handles is atomic.

#include <cstdint>
#include <functional>
#include <memory>

#include "btrieve/recordmanager.h"

namespace prj_convert {

using RecordManagerFactory = std::function<std::shared_ptr<RecordManager>()>;

// Puts `factory` in place and answers the one it replaces. An empty factory
// means no engine at all. A manager already held stays until the engine is
// unloaded.
RecordManagerFactory setRecordManagerFactory(RecordManagerFactory factory);

// Asks the factory for a manager unless one is held; true when the held
// manager is loaded.
bool loadBtrieveEngine();
bool isBtrieveEngineLoaded();
// Lets the manager go when no handle is alive.
void unloadBtrieveEngine();
// Live BtrieveFile handles, copies included.
int btrieveUseCount();

// One engine operation. `dataLength` may be null (then 0 goes in); the
// engine's answer comes back through it. Throws std::runtime_error
// "Btrlib: BTRCALLID is a bad pointer" when no engine is loaded.
std::int16_t btrieveCall(std::uint16_t operation, BtrievePositionBlock position, void* data, std::uint16_t* dataLength,
                         BtrieveKeyBuffer key, std::int8_t keyNumber, BtrieveClientId client);

// The retry rule and pause of the loaded manager (one attempt, no pause when
// none is loaded).
BtrieveOpenRetry btrieveOpenRetry();
void btrievePause(std::chrono::milliseconds duration);

// The start-up probe: one handle made and let go; whether the engine loaded,
// whatever its version answer was.
bool probeBtrieveEngine();

}  // namespace prj_convert
