#pragma once
// The main of the benchmark programs, linked into every one of them: runs the
// benchmarks with glog kept off the terminal, since scheduling logs its timings
// at INFO.
//
//   int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }

int runBenchmarksQuietly(int argc, char** argv);
