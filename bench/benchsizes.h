#pragma once
// The schedule sizes a benchmark runs at. ORVANTO_BENCH_SIZES, a comma-separated
// list such as "100000,200000,400000", replaces the program's own sizes, so the
// cost per activity can be followed past the point where a schedule leaves the
// caches without building the program again; the tests' smoke runs set it to
// 1000.
//
//   BENCHMARK(BM_Walk)->Apply(scheduleSizes<1'000, 10'000, 100'000>);
//
// A benchmark with further arguments takes every size with each of their
// values; the size comes first:
//
//   BENCHMARK(BM_Save)->ArgNames({"activities", "compressed"})->Apply([](benchmark::internal::Benchmark* b) {
//     applyScheduleSizes(b, {10'000, 100'000}, {{0, 1}});
//   });
//
// A benchmark that fixes its number of iterations (a thousand paints, for the
// memory to settle) takes it from fixedIterations: ORVANTO_BENCH_ITERATIONS
// replaces it, so that a smoke run paints once.
//
//   BENCHMARK(BM_Paint)->Apply(scheduleSizes<1'000, 100'000>)->Apply(fixedIterations<1'000>);

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace benchmark::internal {
class Benchmark;
}

void applyScheduleSizes(benchmark::internal::Benchmark* benchmark, std::initializer_list<std::int64_t> sizes,
                        const std::vector<std::vector<std::int64_t>>& otherArguments = {});

template <std::int64_t... Sizes>
void scheduleSizes(benchmark::internal::Benchmark* benchmark) {
  applyScheduleSizes(benchmark, {Sizes...});
}

void applyFixedIterations(benchmark::internal::Benchmark* benchmark, std::int64_t iterations);

template <std::int64_t Iterations>
void fixedIterations(benchmark::internal::Benchmark* benchmark) {
  applyFixedIterations(benchmark, Iterations);
}
