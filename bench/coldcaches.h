#pragma once
// Cold caches for the benchmarks of commands. A command runs once, after the
// planner's clicks and the paints around them have filled the caches with
// other data; a benchmark that repeats it finds a 10k schedule still in the
// caches from the last repetition, and a 100k one not. With
// ORVANTO_BENCH_COLD=1 set, each repetition first writes over a buffer larger
// than the caches, outside the timing, so every size starts as the command
// does in the program. Unset, it does nothing.
//
//   for (auto _ : state) {
//     coldStep(state);
//     ...
//   }

namespace benchmark {
class State;
}

bool coldCaches();
// Evicts the caches when ORVANTO_BENCH_COLD=1; for a step whose timing is
// already paused.
void evictCaches();
// Pauses the timing, evicts the caches and resumes, when ORVANTO_BENCH_COLD=1.
void coldStep(benchmark::State& state);
