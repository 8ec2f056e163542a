// The visualizer's paint: queue a chart's worth of mixed shape, bar and
// endpoint operations and flush them onto a 1920 x 1080 ARGB32 image, as the
// chart window does once per paint. The queue alone is measured too, and every
// run counts the C++ allocations of a steady paint (the pools keep their room,
// so after the first paint there should be none).
#include "schedulevisualizer.h"
#include "surface.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};

}  // namespace

// The counting operator new below hands out malloc's memory; GCC sees the
// replaced pair as mismatched once both are inlined into the benchmark library's
// registrations.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace visualization;
using schedule::BarDrawingInfo;
using schedule::EndpointInfo;
using schedule::FillStyle;
using schedule::LineStyle;
using schedule::rgb_t;

constexpr int screenWidth = 1920;
constexpr int screenHeight = 1080;

struct Styles {
  BarDrawingInfo::BarInfo continuous;
  BarDrawingInfo::BarInfo interrupted;
  EndpointInfo endpoints[4];
  LineStyle dotted{rgb_t(0.2, 0.2, 0.6, 1.0), 1.0, LineStyle::DotDash};
  LineStyle solid{rgb_t(0.0, 0.0, 0.0, 1.0), 1.0, LineStyle::Solid};
  FillStyle shading{rgb_t(0.9, 0.9, 0.9, 0.5), FillStyle::Solid};

  Styles() {
    continuous.setType(BarDrawingInfo::BarInfo::Rectangle);
    continuous.setBody(FillStyle(rgb_t(0.3, 0.5, 0.9, 1.0), FillStyle::Solid));
    continuous.setHeight(10);
    interrupted = continuous;
    interrupted.setNonWorkBehavior(BarDrawingInfo::BarInfo::NonWorkBehavior::Neck);
    for (int shape = 0; shape < 4; ++shape) {
      endpoints[shape].setType(EndpointInfo::Vector);
      endpoints[shape].setShape(shape);
      endpoints[shape].setSize(8.0, 8.0);
      endpoints[shape].setBody(FillStyle(rgb_t(0.8, 0.2, 0.2, 1.0), FillStyle::Solid));
    }
  }
};

// One operation of the mix: bars and endpoints as most of a chart, then
// relationship lines, dotted connectors, shading, date boxes and markers. Positions wrap over the
// screen row by row.
void queueOne(ScheduleVisualizer& visualizer, const RenderContext& context, const Styles& styles, int i) {
  const double x = (i * 37) % (screenWidth - 100);
  const double y = (i / 10 * 12) % (screenHeight - 20);
  switch (i % 10) {
    case 0:
    case 1:
      visualizer.addActivityBar(context, x, y, styles.continuous, 60.0);
      break;
    case 2:
      visualizer.addActivityBarSegments(context, BarSegments{{20.0, x}, {30.0, x + 36.0}, {12.0, x + 84.0}},
                                        styles.interrupted, y);
      break;
    case 3:
    case 4:
      visualizer.addActivityEndpoint(context, x - 4.0, y, 8.0, 10.0, styles.endpoints[i % 4], i % 3 == 0);
      break;
    case 5:
      visualizer.queue<RO_Line>(context.cairo, x, y + 5.0, x + 40.0, y + 17.0, 340, styles.solid);
      break;
    case 6:
      visualizer.queue<RO_Line>(context.cairo, x, y, x, y + 48.0, 510, styles.dotted);
      break;
    case 7:
      visualizer.queue<RO_Rectangle>(context.cairo, x, y, 24.0, 12.0, 562, styles.solid, styles.shading);
      break;
    case 8:
      visualizer.queue<RO_RoundedRectangle>(context.cairo, x, y, 30.0, 12.0, 3.0, 100, styles.solid, styles.shading);
      break;
    default:
      visualizer.queue<RO_Triangle>(context.cairo, 120, x, y + 6.0, 8.0, 180.0, styles.solid, styles.shading);
      break;
  }
}

void queueAll(ScheduleVisualizer& visualizer, const RenderContext& context, const Styles& styles, int count) {
  for (int i = 0; i < count; ++i) queueOne(visualizer, context, styles, i);
}

void BM_QueueAndFlush(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  zorbel::image::Surface surface(screenWidth, screenHeight, CAIRO_FORMAT_ARGB32);
  cairo_t* cr = surface.getContext();
  const RenderContext context = makeRenderContext(cr, screenWidth, screenHeight, 96, 96);
  const Styles styles;
  ScheduleVisualizer visualizer(nullptr);
  // The first paint sizes the pools.
  queueAll(visualizer, context, styles, count);
  visualizer.renderOperations(cr);
  const long before = allocations.load();
  for (auto _ : state) {
    queueAll(visualizer, context, styles, count);
    benchmark::DoNotOptimize(visualizer.renderOperations(cr));
  }
  state.counters["allocs/paint"] =
      benchmark::Counter(static_cast<double>(allocations.load() - before) / state.iterations());
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_QueueAndFlush)->Arg(10000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The queue and the sort without cairo's drawing: the part of the flush that is
// the visualizer's own. Drawn on a 1 x 1 image, so every mark is clipped away.
void BM_QueueAndFlushClipped(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  zorbel::image::Surface surface(1, 1, CAIRO_FORMAT_ARGB32);
  cairo_t* cr = surface.getContext();
  const RenderContext context = makeRenderContext(cr, 1, 1, 96, 96);
  const Styles styles;
  ScheduleVisualizer visualizer(nullptr);
  for (auto _ : state) {
    queueAll(visualizer, context, styles, count);
    benchmark::DoNotOptimize(visualizer.renderOperations(cr));
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_QueueAndFlushClipped)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
