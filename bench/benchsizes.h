#pragma once
// The schedule sizes a benchmark runs at. ORVANTO_BENCH_SIZES, a comma-separated
// list such as "100000,200000,400000", replaces the program's own sizes, so the
// cost per activity can be followed past the point where a schedule leaves the
// caches without building the program again.
//
//   BENCHMARK(BM_Walk)->Apply(scheduleSizes<1'000, 10'000, 100'000>);

#include <cstdint>
#include <initializer_list>

namespace benchmark::internal {
class Benchmark;
}

void applyScheduleSizes(benchmark::internal::Benchmark* benchmark, std::initializer_list<std::int64_t> sizes);

template <std::int64_t... Sizes>
void scheduleSizes(benchmark::internal::Benchmark* benchmark) {
  applyScheduleSizes(benchmark, {Sizes...});
}
