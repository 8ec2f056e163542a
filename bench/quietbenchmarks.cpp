/*
 * Starts glog, sets its flags before a benchmark can log, then lets the benchmark library take its
 * options from the command line and run.
 */
#include "quietbenchmarks.h"

#include <benchmark/benchmark.h>

#include <glog/logging.h>

#include <cstdlib>
#include <string_view>

int runBenchmarksQuietly(int argc, char** argv) {
  google::InitGoogleLogging(argv[0]);
  // ORVANTO_BENCH_LOG=1 shows the programs' own timing lines on stderr.
  if (const char* log = std::getenv("ORVANTO_BENCH_LOG"); log != nullptr && std::string_view(log) == "1") {
    FLAGS_logtostderr = true;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
  }
  FLAGS_logtostderr = false;
  // Even with logtostderr off, glog copies messages at or above this threshold to stderr, so only
  // FATAL still gets through.
  FLAGS_stderrthreshold = google::GLOG_FATAL;
  for (google::LogSeverity severity : {google::GLOG_INFO, google::GLOG_WARNING, google::GLOG_ERROR})
    google::SetLogDestination(severity, "");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
