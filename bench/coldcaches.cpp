#include "coldcaches.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

// Several times the largest last-level cache of the machines we measure on.
constexpr std::size_t kEvictionBytes = std::size_t{256} << 20;
constexpr std::size_t kWordsPerLine = 64 / sizeof(std::uint64_t);

std::vector<std::uint64_t>& evictionBuffer() {
  static std::vector<std::uint64_t> buffer(kEvictionBytes / sizeof(std::uint64_t));
  return buffer;
}

}  // namespace

bool coldCaches() {
  static const bool cold = [] {
    const char* value = std::getenv("ORVANTO_BENCH_COLD");
    return value != nullptr && std::string_view(value) == "1";
  }();
  return cold;
}

void evictCaches() {
  if (!coldCaches()) return;
  std::vector<std::uint64_t>& buffer = evictionBuffer();
  // A write to every line leaves the caches holding the buffer alone, dirty
  // lines included, so the step pays for its own data's misses.
  for (std::size_t i = 0; i < buffer.size(); i += kWordsPerLine) buffer[i] += 1;
  benchmark::ClobberMemory();
}

void coldStep(benchmark::State& state) {
  if (!coldCaches()) return;
  state.PauseTiming();
  evictCaches();
  state.ResumeTiming();
}
