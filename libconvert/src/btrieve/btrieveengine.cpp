#include "btrieve/btrieveengine.h"

#include "btrieve/btrievefile.h"
#include "btrieve/btrievesession.h"

#include <atomic>
#include <stdexcept>
#include <utility>

namespace prj_convert {

namespace {

// One engine per process, used by one thread at a time.
struct EngineState {
  RecordManagerFactory factory;
  std::shared_ptr<RecordManager> manager;
  bool loaded = false;
};

EngineState& engine() {
  static EngineState state;
  return state;
}

std::atomic<int> useCount{0};
// A version request was answered, so a stop is owed when the last handle goes.
std::atomic<bool> sessionStarted{false};

}  // namespace

void addBtrieveUse() { ++useCount; }

int dropBtrieveUse() { return --useCount; }

void markBtrieveSessionStarted() { sessionStarted = true; }

bool takeBtrieveSessionStarted() { return sessionStarted.exchange(false); }

RecordManagerFactory setRecordManagerFactory(RecordManagerFactory factory) {
  return std::exchange(engine().factory, std::move(factory));
}

bool loadBtrieveEngine() {
  EngineState& state = engine();
  if (state.loaded) return true;
  // A manager held without its entry point stays held (its library loaded)
  // until the engine is unloaded; asking again would not find the entry.
  if (!state.manager && state.factory) state.manager = state.factory();
  state.loaded = state.manager && state.manager->isLoaded();
  return state.loaded;
}

bool isBtrieveEngineLoaded() { return engine().loaded; }

void unloadBtrieveEngine() {
  if (useCount.load() != 0) return;
  EngineState& state = engine();
  state.manager.reset();
  state.loaded = false;
}

int btrieveUseCount() { return useCount.load(); }

std::int16_t btrieveCall(std::uint16_t operation, BtrievePositionBlock position, void* data, std::uint16_t* dataLength,
                         BtrieveKeyBuffer key, std::int8_t keyNumber, BtrieveClientId client) {
  std::uint32_t length = dataLength ? *dataLength : 0;
  EngineState& state = engine();
  if (!state.loaded || !state.manager) throw std::runtime_error("Btrlib: BTRCALLID is a bad pointer");
  const std::int16_t status = state.manager->call(operation, position, data, length, key, keyNumber, client);
  if (dataLength) *dataLength = static_cast<std::uint16_t>(length & 0xFFFFu);
  return status;
}

BtrieveOpenRetry btrieveOpenRetry() {
  const EngineState& state = engine();
  if (!state.loaded || !state.manager) return {};
  BtrieveOpenRetry retry = state.manager->openRetry();
  if (retry.attempts < 1) retry.attempts = 1;
  return retry;
}

void btrievePause(std::chrono::milliseconds duration) {
  const EngineState& state = engine();
  if (state.manager) state.manager->pause(duration);
}

bool probeBtrieveEngine() {
  const BtrieveFile probe;
  return isBtrieveEngineLoaded();
}

}  // namespace prj_convert
