// The memoised text measuring that every layout and paint leans on: a first
// pass over N distinct texts (each one a cairo measurement) and a second pass
// over the same texts, which must be answered from the cache alone. The
// "cairo_calls" counter is read from the cache's own count of measurements; the
// second pass stops with an error if it ever rises.
#include "textmeasuring.h"

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <string>
#include <vector>

using namespace visualization;

namespace {

struct Canvas {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
  cairo_t* cr = cairo_create(surface);
  ~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
};

std::vector<std::string> distinctTexts(std::size_t count) {
  std::vector<std::string> texts;
  texts.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    texts.push_back("A" + std::to_string(1000 + i) + " Design review " + std::to_string(i % 97));
  return texts;
}

// Every iteration measures at a size no iteration used before, so each text is a miss.
void BM_FirstPassMeasuresEveryText(benchmark::State& state) {
  const auto texts = distinctTexts(static_cast<std::size_t>(state.range(0)));
  Canvas canvas;
  schedule::font_t font;
  cairo_font_face_t* face = getCairoFontFace(font);
  static double size = 10.0;
  std::size_t calls = 0;
  for (auto _ : state) {
    size += 1.0 / 1024.0;
    const std::size_t before = textMeasuringCounts().extentsMeasured;
    for (const std::string& text : texts)
      benchmark::DoNotOptimize(measureTextCached(text, face, size, canvas.cr).width);
    calls += textMeasuringCounts().extentsMeasured - before;
  }
  state.counters["cairo_calls"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FirstPassMeasuresEveryText)->Arg(10'000)->Arg(100'000)->Iterations(5)->Unit(benchmark::kMillisecond);

// The same texts again, through measureTextSize as layout calls it.
void BM_SecondPassComesFromTheCache(benchmark::State& state) {
  const auto texts = distinctTexts(static_cast<std::size_t>(state.range(0)));
  Canvas canvas;
  schedule::font_t font;
  font.points = 9;
  for (const std::string& text : texts) measureTextSize(canvas.cr, font, text);
  const std::size_t before = textMeasuringCounts().extentsMeasured;
  for (auto _ : state) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(measureTextSize(canvas.cr, font, text));
  }
  const std::size_t calls = textMeasuringCounts().extentsMeasured - before;
  if (calls != 0) state.SkipWithError("the second pass measured with cairo");
  state.counters["cairo_calls"] = benchmark::Counter(static_cast<double>(calls));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SecondPassComesFromTheCache)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
