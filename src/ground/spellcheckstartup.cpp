/*
 * Builds the spell-check engine on a worker thread, hands it over and then publishes whether it
 * started.
 */
#include "ground/spellcheckstartup.h"

namespace orvanto {

SpellCheckInitializeThread::SpellCheckInitializeThread(SpellCheckHandOver& handOver, SpellCheckEngineFactory factory)
    : wxThread(wxTHREAD_JOINABLE), handOver_(handOver), factory_(std::move(factory)) {}

wxThread::ExitCode SpellCheckInitializeThread::Entry() {
  std::unique_ptr<SpellCheckEngine> engine = factory_ ? factory_() : nullptr;
  if (!engine) return nullptr;
  // The move below empties `engine`, so start is called through this reference.
  SpellCheckEngine& started = *engine;
  handOver_.adopt(std::move(engine));
  handOver_.publishReady(started.start());
  return nullptr;
}

}  // namespace orvanto
