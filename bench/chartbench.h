#pragma once
// What the chart benchmarks share: the visualizer's view of a generated
// project with nothing focused, and one paint of a chart pass.
//
//   BenchChartView view(generateComparedProject(10'000));
//   ScheduleVisualizer visualizer(&view);
//   const PaintTimes times = paintPass(visualizer, cr, context, regions, [&] {
//     renderBackground(visualizer, context, regions, schedule::Layout::BarChart);
//   });

#include "benchchartview.h"
#include "mouseregionlist.h"
#include "rendercontext.h"
#include "schedulevisualizer.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cstdint>
#include <ctime>

struct PaintTimes {
  double queueMs = 0.0;
  // The flush onto the image and the sorting of the regions.
  double flushMs = 0.0;
  // The same in the thread's processor time, which a loaded machine's waits
  // leave out.
  double queueCpuMs = 0.0;
  double flushCpuMs = 0.0;
  std::int64_t operations = 0;
};

// The calling thread's processor time in milliseconds.
inline double threadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// One paint at `context`: the image white and scrolled to the context's
// painted corner, `pass` queued, the queue flushed onto the image and the
// regions sorted. With `untimed`, the flush runs with that benchmark's
// timing paused: the figure is then the queuing alone.
template <typename Pass>
PaintTimes paintPass(visualization::ScheduleVisualizer& visualizer, cairo_t* cr,
                     const visualization::RenderContext& context, visualization::MouseRegionList& regions, Pass&& pass,
                     benchmark::State* untimed = nullptr) {
  using Clock = std::chrono::steady_clock;
  const auto milliseconds = [](Clock::duration spent) {
    return std::chrono::duration<double, std::milli>(spent).count();
  };
  regions.clear();
  cairo_identity_matrix(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_translate(cr, -context.paintedX, -context.paintedY);
  PaintTimes times;
  const double queuedCpu = threadCpuMs();
  const Clock::time_point queued = Clock::now();
  pass();
  const Clock::time_point flushed = Clock::now();
  const double flushedCpu = threadCpuMs();
  times.queueMs = milliseconds(flushed - queued);
  times.queueCpuMs = flushedCpu - queuedCpu;
  if (untimed != nullptr) untimed->PauseTiming();
  times.operations = visualizer.renderOperations(cr);
  regions.sort();
  if (untimed != nullptr) untimed->ResumeTiming();
  times.flushMs = milliseconds(Clock::now() - flushed);
  times.flushCpuMs = threadCpuMs() - flushedCpu;
  return times;
}
