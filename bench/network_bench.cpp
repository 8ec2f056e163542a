// The network thread against a loopback TLS server: the whole update check
// (connect, TLS handshake with a fresh context, request, YAML reply, parse)
// and the upload of a report-sized body, each on a new connection, as the
// program makes them.
#include "ground/net/networkservice.h"
#include "ground/updatecheck.h"
#include "loopbackserver.h"
#include "quietbenchmarks.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using nettest::LoopbackServer;

void BM_UpdateCheckRoundTrip(benchmark::State& state) {
  LoopbackServer server(
      {.reply = nettest::httpReply(200,
                                   "Linux:\n  stable:\n    version: 9.0.0.0\n    filename: o.deb\n"
                                   "    blog: https://example.com/notes\n    url: https://example.com/o.deb\n",
                                   false),
       .keepRequests = false});
  orvanto::UpdateCheckSetup setup;
  setup.address = server.url("");
  setup.running = orvanto::ProductVersion{4, 0, 5, 120};
  setup.platform = "Linux 6.1";
  setup.caFile = nettest::TestCertificates::get().authorityFile();
  setup.network = std::make_shared<orvanto::net::NetworkService>();
  for (auto _ : state) {
    orvanto::UpdateCheckResult result;
    orvanto::checkForUpdates(result, setup);
    if (!result.finished) state.SkipWithError("the check found no update");
  }
}
BENCHMARK(BM_UpdateCheckRoundTrip)->Unit(benchmark::kMillisecond);

// A POST of `range(0)` MiB, as the report upload sends its zip.
void BM_UploadToLoopbackTls(benchmark::State& state) {
  LoopbackServer server({.reply = nettest::httpReply(200, "ok"), .keepRequests = false});
  auto network = std::make_shared<orvanto::net::NetworkService>();
  orvanto::net::Request request;
  request.endpoint = orvanto::net::parseUrl(server.url("/report")).value();
  request.endpoint.caFile = nettest::TestCertificates::get().authorityFile();
  request.method = "POST";
  request.headers = {{"Content-Type", "application/zip"}};
  request.limits.idle = std::chrono::seconds(30);
  const std::string body(static_cast<std::size_t>(state.range(0)) << 20, 'z');
  for (auto _ : state) {
    orvanto::net::Request copy = request;
    copy.body = body;
    const auto outcome = orvanto::net::sendAndWait(std::move(copy), network);
    if (!outcome.ok()) state.SkipWithError(outcome.failure.c_str());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(body.size()));
}
BENCHMARK(BM_UploadToLoopbackTls)->Arg(2)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
