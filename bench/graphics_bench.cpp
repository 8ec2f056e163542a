// Start-up's picture registration: every embedded picture decoded into a
// toolkit bitmap, as the seven registration functions do before the first
// window opens (the budget is 50 ms in all). The toolkit needs a display: run
// under xvfb-run.
#include "bitmapmanager.h"
#include "embeddedpictures.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RegisterEveryEmbeddedPicture(benchmark::State& state) {
  for (auto _ : state) {
    orvanto::BitmapManager manager;
    for (const orvanto::PictureSet* set : orvanto::embeddedPictureSets()) orvanto::registerPictureSet(manager, *set);
    benchmark::DoNotOptimize(manager.size());
  }
}
BENCHMARK(BM_RegisterEveryEmbeddedPicture)->Unit(benchmark::kMillisecond);

void BM_ScaledLookup(benchmark::State& state) {
  orvanto::BitmapManager manager;
  for (const orvanto::PictureSet* set : orvanto::embeddedPictureSets()) orvanto::registerPictureSet(manager, *set);
  for (auto _ : state) {
    // The ideal size exists: one normalisation and one search.
    benchmark::DoNotOptimize(&manager.getBitmapForScale("document-@x.png", 2));
  }
}
BENCHMARK(BM_ScaledLookup)->Unit(benchmark::kMicrosecond);

}  // namespace
