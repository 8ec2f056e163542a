// One preview step of dragging a bar's finish, as every mouse move of the
// drag runs it: the pointer's x to a date, the date through the activity's
// calendar into the dragged copy, the copy into the schedule and back. It
// must not grow with the schedule: 1k and 100k generated activities.
#include "activitymanager.h"
#include "chartbench.h"
#include "enddragsteps.h"
#include "generatedschedule.h"
#include "projectmanager.h"
#include "quietbenchmarks.h"
#include "schedulevisualizer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>

namespace {

using namespace visualization;

// Only what the visualizer's mapping asks: the project.
BenchChartView& viewOf(std::int32_t activities) {
  static std::map<std::int32_t, std::unique_ptr<BenchChartView>> views;
  std::unique_ptr<BenchChartView>& view = views[activities];
  if (!view) view = std::make_unique<BenchChartView>(generateComparedProject(activities));
  return *view;
}

// A task not yet started in the middle of the schedule, whose remaining
// duration the step recomputes too.
const schedule::Activity* middleTask(const schedule::ActivityManager& schedule) {
  const std::size_t middle = schedule.getActivityCount() / 2;
  std::size_t index = 0;
  const schedule::Activity* found = nullptr;
  for (auto it = schedule.activitiesBegin(); it != schedule.activitiesEnd(); ++it, ++index) {
    const schedule::Activity* activity = *it;
    if (activity->getType() != schedule::Activity::Task || !activity->isNotStarted()) continue;
    found = activity;
    if (index >= middle) break;
  }
  return found;
}

void BM_FinishDragPreviewStep(benchmark::State& state) {
  BenchChartView& view = viewOf(static_cast<std::int32_t>(state.range(0)));
  ScheduleVisualizer visualizer(&view);
  visualizer.attachView(&view);
  schedule::ActivityManager& schedule = *view.project->getActiveActivityManager();
  const schedule::Activity* task = middleTask(schedule);
  if (task == nullptr) {
    state.SkipWithError("no task to drag");
    return;
  }
  schedule::Activity dragged(*task);
  const double finishX = visualizer.getDevUnitsForDate(task->getCurrentFinish());
  // The pointer wanders over a week beyond the finish, one day a step.
  int step = 0;
  std::int64_t written = 0;
  for (auto _ : state) {
    const double x = finishX + 6.0 * (step % 7 + 1);
    written += previewFinish(visualizer, schedule, dragged, x) ? 1 : 0;
    ++step;
  }
  // Every step must have written, or the figure times a refusal.
  state.counters["written"] = benchmark::Counter(static_cast<double>(written) / step);
}
BENCHMARK(BM_FinishDragPreviewStep)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
