// A report of one log file (2 MB and 20 MB of log lines) zipped and uploaded
// to a loopback TLS server through the network thread, as Send Feedback
// sends it: the report's folder, the copy, the zip, the request and the
// status line, all counted.
#include <boost/asio/io_context.hpp>

#include "app/reportposter.h"
#include "ground/net/networkservice.h"
#include "ground/orvantodebugreport.h"
#include "loopbackserver.h"
#include "quietbenchmarks.h"
#include "testcertificates.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

// Log lines as glog writes them, each a little different.
fs::path writeLog(std::int64_t bytes) {
  const fs::path file = fs::temp_directory_path() / ("reportupload_bench.host.user.log.INFO." + std::to_string(bytes));
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  std::int64_t written = 0;
  std::uint32_t state = 12345;
  for (std::int64_t line = 0; written < bytes; ++line) {
    state = state * 1664525u + 1013904223u;
    const std::string text = "I20261215 06:" + std::to_string(line % 60) + ":" + std::to_string(state % 60) + "." +
                             std::to_string(state) + " 4242 projectview.cpp:" + std::to_string(state % 3000) +
                             "] Reschedule of activity A" + std::to_string(line) + " took " +
                             std::to_string(state % 977) + " us\n";
    out << text;
    written += static_cast<std::int64_t>(text.size());
  }
  return file;
}

void BM_ReportUpload(benchmark::State& state) {
  const fs::path log = writeLog(state.range(0));
  nettest::LoopbackServer server({});
  auto network = std::make_shared<orvanto::net::NetworkService>();
  const orvanto::ReportPosterOptions options{nettest::TestCertificates::get().authorityFile(), network};
  for (auto _ : state) {
    auto report = orvanto::OrvantoDebugReport::create(orvanto::reportPoster(server.url("/submit"), options), {});
    report->addLogFiles({log});
    report->addVersionInfo();
    if (!report->process()) throw std::runtime_error("the upload failed");
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
  fs::remove(log);
}
BENCHMARK(BM_ReportUpload)->Arg(2 << 20)->Arg(20 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same report zipped and its request built, with a poster that answers
// at once: what of the upload's time is the report's own.
void BM_ReportZipOnly(benchmark::State& state) {
  const fs::path log = writeLog(state.range(0));
  const orvanto::ReportPoster answerAtOnce = [](orvanto::ReportPost,
                                                std::function<void(orvanto::ReportPostResult)> done) {
    done({"HTTP/1.1 200 OK", {}});
  };
  for (auto _ : state) {
    auto report = orvanto::OrvantoDebugReport::create(answerAtOnce, {});
    report->addLogFiles({log});
    report->addVersionInfo();
    if (!report->process()) throw std::runtime_error("the zip failed");
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
  fs::remove(log);
}
BENCHMARK(BM_ReportZipOnly)->Arg(2 << 20)->Arg(20 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
