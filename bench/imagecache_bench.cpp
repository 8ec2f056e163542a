// The view's image cache on a paint: a hit at a scale already rendered, which
// hashes the picture's bytes to find its entry, for stored pictures of about
// 100 KB, 1 MB and 10 MB (PNGs of noise, which do not compress). The hash
// alone beside it, and a first request (decode and rendering) for scale.
#include "quietbenchmarks.h"
#include "view/imagecache.h"
#include "view/imagecachekey.h"

#include <benchmark/benchmark.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// A PNG of random pixels of about `bytes` bytes.
const std::vector<unsigned char>& noisePng(std::int64_t bytes) {
  static std::map<std::int64_t, std::vector<unsigned char>> made;
  auto& png = made[bytes];
  if (!png.empty()) return png;
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  const int side = static_cast<int>(std::sqrt(static_cast<double>(bytes) / 3.0));
  wxImage image(side, side);
  std::mt19937 random(7);
  unsigned char* pixels = image.GetData();
  for (std::int64_t i = 0; i < std::int64_t{side} * side * 3; ++i) pixels[i] = static_cast<unsigned char>(random());
  wxMemoryOutputStream out;
  image.SaveFile(out, wxBITMAP_TYPE_PNG);
  png.resize(out.GetSize());
  out.CopyTo(png.data(), png.size());
  return png;
}

void BM_ScaledCacheHit(benchmark::State& state) {
  const std::vector<unsigned char>& png = noisePng(state.range(0));
  orvanto::ImageCache cache([](wxImage&) {});
  const orvanto::ImageCacheEntry* rendered = cache.getScaledCache(0.5, "site plan.png", png);
  for (auto _ : state) {
    const orvanto::ImageCacheEntry* entry = cache.getScaledCache(0.5, "site plan.png", png);
    if (entry != rendered) state.SkipWithError("the hit made a new entry");
    benchmark::DoNotOptimize(entry);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(png.size()));
  state.counters["png_bytes"] = static_cast<double>(png.size());
}
BENCHMARK(BM_ScaledCacheHit)->Arg(100'000)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);

void BM_ContentHash(benchmark::State& state) {
  const std::vector<unsigned char>& png = noisePng(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(orvanto::contentHash64(png));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(png.size()));
}
BENCHMARK(BM_ContentHash)->Arg(100'000)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);

// What the first paint at a new scale pays: decode, convert, render.
void BM_ScaledCacheMiss(benchmark::State& state) {
  const std::vector<unsigned char>& png = noisePng(state.range(0));
  for (auto _ : state) {
    orvanto::ImageCache cache([](wxImage&) {});
    benchmark::DoNotOptimize(cache.getScaledCache(0.5, "site plan.png", png));
  }
}
BENCHMARK(BM_ScaledCacheMiss)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
