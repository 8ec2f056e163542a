#pragma once
// Starting the spell checker without holding up the program: loading a
// dictionary takes a while, so a thread of its own builds and starts the
// engine while the main frame comes up, and hands the engine over. The frame
// uses the engine only once the ready flag is up, and the flag goes up only
// after the engine has started:
//
//   worker:  handOver.adopt(std::move(engine));  handOver.publishReady(engine->start());
//   GUI:     if (handOver.isReady()) handOver.getEngine()->...;
//
// The flag is stored with release and loaded with acquire, so a GUI thread that
// sees it set also sees everything the engine's start wrote. No lock is taken.

#include "ground/spellcheckengine.h"

#include <wx/thread.h>

#include <atomic>
#include <functional>
#include <memory>

namespace orvanto {

// Makes the engine, or gives none when the program has no spell checker.
using SpellCheckEngineFactory = std::function<std::unique_ptr<SpellCheckEngine>()>;

// Where the start-up thread leaves the engine for the frame.
class SpellCheckHandOver {
 public:
  // Worker side, in this order: the engine, then whether it started.
  void adopt(std::unique_ptr<SpellCheckEngine> engine) { engine_ = std::move(engine); }
  void publishReady(bool ready) { ready_.store(ready, std::memory_order_release); }

  // GUI side.
  bool isReady() const { return ready_.load(std::memory_order_acquire); }
  // The engine; only to be used once isReady answered true.
  SpellCheckEngine* getEngine() const { return engine_.get(); }

 private:
  std::unique_ptr<SpellCheckEngine> engine_;
  std::atomic<bool> ready_{false};
};

// Runs once: asks the factory for an engine, hands it over and starts it.
// Joinable: its owner waits for it before the hand-over goes away.
class SpellCheckInitializeThread : public wxThread {
 public:
  SpellCheckInitializeThread(SpellCheckHandOver& handOver, SpellCheckEngineFactory factory);

 protected:
  ExitCode Entry() override;

 private:
  SpellCheckHandOver& handOver_;
  SpellCheckEngineFactory factory_;
};

}  // namespace orvanto
