// The compressed body of the project file alone: deflating text shaped like
// the file's (one element per line, numbered attributes) on one worker and on
// as many as the machine has, and inflating it back, at 10 and 100 MB.
#include "generatedschedule.h"
#include "native/zlibstream.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace {

const std::string& fileLikeText(std::size_t size) {
  static std::map<std::size_t, std::string> made;
  std::string& text = made[size];
  if (text.empty()) {
    text.reserve(size + 256);
    for (int i = 0; text.size() < size; ++i) {
      text += "<activity id=\"A" + std::to_string(i) + "\" name=\"Activity " + std::to_string(i * 7) +
              "\" duration=\"" + std::to_string(i % 40) + "d\" calendar=\"1b4e28ba-2fa1-11d2-883f-0016d3cca427\"/>\n";
    }
    text.resize(size);
  }
  return text;
}

void BM_Deflate(benchmark::State& state) {
  const std::string& text = fileLikeText(static_cast<std::size_t>(state.range(0)) << 20);
  const auto workers = static_cast<unsigned>(state.range(1));
  for (auto _ : state) {
    auto packed = prj_convert::deflateBytes(text, {}, workers);
    benchmark::DoNotOptimize(packed);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_Inflate(benchmark::State& state) {
  const std::string& text = fileLikeText(static_cast<std::size_t>(state.range(0)) << 20);
  const std::string packed = prj_convert::deflateBytes(text).value_or("");
  for (auto _ : state) {
    auto inflated = prj_convert::inflateToBuffer(packed);
    benchmark::DoNotOptimize(inflated.view().data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace

// Workers 0: as many as the machine has.
BENCHMARK(BM_Deflate)
    ->ArgsProduct({{10, 100}, {1, 0}})
    ->ArgNames({"MiB", "workers"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Inflate)->Arg(10)->Arg(100)->ArgName("MiB")->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
