// A project view's update on generated schedules: "Current" grouped by two
// activity codes and compared with "Baseline" (generateComparedProject), the
// windows a sink that does nothing, so that only the pipeline's own work and
// the passes it runs are timed. The default update (DefaultFlags) runs no
// pass of weight; a command's delete (RescheduledAll) reschedules and
// reorganizes both organizations, whose parts are timed alone beside it.
// Selecting every activity one by one and clearing is what a box selection
// over the whole chart costs.
#include "activityselection.h"
#include "editedproject.h"
#include "generatedschedule.h"
#include "nowindows.h"
#include "scheduleupdatestate.h"
#include "statustexts.h"
#include "updatepipeline.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using editing::ProjectViewUpdateHints;

// A view of the compared project, organized once as a view is after opening,
// scheduling automatically.
struct ComparedView {
  explicit ComparedView(std::int32_t activities) {
    edited.takeOver(generateComparedProject(activities));
    pipeline.setAutoScheduling(true);
    pipeline.update(ProjectViewUpdateHints(ProjectViewUpdateHints::ReorganizedAll, "document opened"));
  }

  schedule::ProjectManager& project() { return edited.getProjectManager(); }

  editing::EditedProject edited;
  NoWindows windows;
  editing::UpdatePipeline pipeline{edited, windows};
};

void runUpdates(benchmark::State& state, unsigned flags) {
  ComparedView view(static_cast<std::int32_t>(state.range(0)));
  const ProjectViewUpdateHints hints(flags, "benchmark");
  for (auto _ : state) view.pipeline.update(hints);
  state.counters["visible"] = view.pipeline.getActiveOrganization().getVisibleActivityCount();
  state.SetComplexityN(state.range(0));
}

void BM_UpdateDefault(benchmark::State& state) { runUpdates(state, ProjectViewUpdateHints::DefaultFlags); }

void BM_UpdateRescheduleReorganizeAll(benchmark::State& state) {
  runUpdates(state, ProjectViewUpdateHints::RescheduledAll);
}

// The parts of RescheduledAll.
void BM_ShareSchedule(benchmark::State& state) {
  ComparedView view(static_cast<std::int32_t>(state.range(0)));
  schedule::ActivityManager& schedule = *view.project().getActiveActivityManager();
  schedule::ScheduleOptions options = view.project().getActiveLayout()->getScheduleOptions();
  options.useGraphScheduler = 0;
  const schedule::Instant date = editing::schedulingDate(view.project());
  const schedule::ActivityManager::ProgressCallback progress(
      [&](std::int32_t current, std::int32_t total, const std::string& step) {
        view.pipeline.reportSchedulingProgress(current, total, step);
      });
  for (auto _ : state) benchmark::DoNotOptimize(schedule.schedule(date, options, progress));
  state.SetComplexityN(state.range(0));
}

void BM_ShareReorganizeAll(benchmark::State& state) {
  ComparedView view(static_cast<std::int32_t>(state.range(0)));
  const ProjectViewUpdateHints hints(ProjectViewUpdateHints::ReorganizeAll, "benchmark");
  for (auto _ : state) view.pipeline.update(hints);
  state.SetComplexityN(state.range(0));
}

void BM_ShareStatusTexts(benchmark::State& state) {
  ComparedView view(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(editing::visibleCountText(view.project(), view.pipeline.getActiveOrganization()));
    benchmark::DoNotOptimize(editing::layoutStatusText(view.project()));
    benchmark::DoNotOptimize(editing::storepointStatusText(view.project()));
  }
  state.SetComplexityN(state.range(0));
}

void BM_SelectEachThenClear(benchmark::State& state) {
  const std::unique_ptr<schedule::ProjectManager> project =
      generateComparedProject(static_cast<std::int32_t>(state.range(0)));
  schedule::ActivityManager& schedule = *project->getActiveActivityManager();
  std::vector<schedule::Activity*> activities;
  schedule.getActivities(activities);
  editing::ActivitySelection selection(&schedule);
  // A pane listening, as in the program.
  const boost::signals2::scoped_connection focus =
      selection.connectFocusChanged([](const schedule::Activity* activity) { benchmark::DoNotOptimize(activity); });
  for (auto _ : state) {
    for (const schedule::Activity* activity : activities) selection.addActivity(activity);
    benchmark::DoNotOptimize(selection.size());
    selection.clear();
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_UpdateDefault)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_UpdateRescheduleReorganizeAll)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_ShareSchedule)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ShareReorganizeAll)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ShareStatusTexts)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_SelectEachThenClear)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
