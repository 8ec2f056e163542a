#pragma once
// What the chart benchmarks share: the visualizer's view of a generated
// project with nothing focused, and one paint of a chart pass.
//
//   BenchChartView view(generateComparedProject(10'000));
//   ScheduleVisualizer visualizer(&view);
//   const PaintTimes times = paintPass(visualizer, cr, context, regions, [&] {
//     renderBackground(visualizer, context, regions, schedule::Layout::BarChart);
//   });

#include "mouseregionlist.h"
#include "projectmanager.h"
#include "rendercontext.h"
#include "schedulevisualizer.h"
#include "visualizerview.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// Shows `project` organized by `shownOrganization` (none: the visualizer's
// default); the selected activity, the notes and the gesture are the
// benchmark's to set.
class BenchChartView : public visualization::VisualizerView {
 public:
  explicit BenchChartView(std::unique_ptr<schedule::ProjectManager> shown) : project(std::move(shown)) {}

  schedule::ProjectManager* getVisualizedProject() override { return project.get(); }
  const schedule::Organization* getActiveOrganization() const override { return shownOrganization; }
  bool isActivitySelected(const schedule::Activity* activity) const override {
    return activity != nullptr && activity == selected;
  }
  bool isUpdateInProgress() const override { return false; }
  std::vector<visualization::BalloonNote*> getBalloonNotes() const override { return notes; }
  visualization::GestureRecord getGesture() const override { return gesture; }
  schedule::rgb_t getHighlightColour() const override { return schedule::rgb_t(0.2, 0.4, 0.8, 1.0); }
  schedule::rgb_t getHighlightTextColour() const override { return schedule::rgb_t(1.0, 1.0, 1.0, 1.0); }
  const schedule::Activity* getFocusedActivity() const override { return nullptr; }
  const schedule::Column* getFocusedColumn() const override { return nullptr; }

  std::unique_ptr<schedule::ProjectManager> project;
  const schedule::Organization* shownOrganization = nullptr;
  const schedule::Activity* selected = nullptr;
  std::vector<visualization::BalloonNote*> notes;
  visualization::GestureRecord gesture;
};

struct PaintTimes {
  double queueMs = 0.0;
  // The flush onto the image and the sorting of the regions.
  double flushMs = 0.0;
  std::int64_t operations = 0;
};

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
  const Clock::time_point queued = Clock::now();
  pass();
  const Clock::time_point flushed = Clock::now();
  times.queueMs = milliseconds(flushed - queued);
  if (untimed != nullptr) untimed->PauseTiming();
  times.operations = visualizer.renderOperations(cr);
  regions.sort();
  if (untimed != nullptr) untimed->ResumeTiming();
  times.flushMs = milliseconds(Clock::now() - flushed);
  return times;
}
