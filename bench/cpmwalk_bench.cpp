// The CPM checker walk's Recheck on generated schedules, the windows a sink
// that does nothing: the update the recheck posts (ForceRescheduled, which
// reschedules and reorganizes), one run of the check with its copy of the
// layout, and the first finding looked up. The check and the update are also timed alone.
#include "cpmfindinglists.h"
#include "editedproject.h"
#include "generatedschedule.h"
#include "nowindows.h"
#include "quietbenchmarks.h"
#include "updatepipeline.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

using editing::ProjectViewUpdateHints;

// A view of the compared project, organized once as a view is after opening.
struct WalkedView {
  explicit WalkedView(std::int32_t activities) {
    edited.takeOver(generateComparedProject(activities));
    pipeline.update(ProjectViewUpdateHints(ProjectViewUpdateHints::ReorganizedAll, "document opened"));
  }

  schedule::ProjectManager& project() { return edited.getProjectManager(); }

  editing::EditedProject edited;
  NoWindows windows;
  editing::UpdatePipeline pipeline{edited, windows};
  editing::CpmFindingLists findings;
};

void BM_CpmRecheck(benchmark::State& state) {
  WalkedView view(static_cast<std::int32_t>(state.range(0)));
  const ProjectViewUpdateHints recheck(ProjectViewUpdateHints::ForceRescheduled, "cpm checker recheck");
  for (auto _ : state) {
    view.pipeline.update(recheck);
    editing::runCpmCheck(view.project(), view.findings);
    benchmark::DoNotOptimize(view.findings.next(false, *view.project().getActiveActivityManager()));
  }
  std::size_t findings = 0;
  for (std::size_t list = 0; list < editing::kCpmFindingListCount; ++list) {
    findings += view.findings.remaining(list).size();
  }
  state.counters["findings"] = static_cast<double>(findings);
  state.SetComplexityN(state.range(0));
}

// The parts of a recheck.
void BM_CpmRecheckUpdateOnly(benchmark::State& state) {
  WalkedView view(static_cast<std::int32_t>(state.range(0)));
  const ProjectViewUpdateHints recheck(ProjectViewUpdateHints::ForceRescheduled, "cpm checker recheck");
  for (auto _ : state) view.pipeline.update(recheck);
  state.SetComplexityN(state.range(0));
}

void BM_CpmCheckOnly(benchmark::State& state) {
  WalkedView view(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(editing::runCpmCheck(view.project(), view.findings));
  state.SetComplexityN(state.range(0));
}

// Skip through every finding, after one check.
void BM_CpmSkipThroughAll(benchmark::State& state) {
  WalkedView view(static_cast<std::int32_t>(state.range(0)));
  const schedule::ActivityManager& schedule = *view.project().getActiveActivityManager();
  std::size_t shown = 0;
  for (auto _ : state) {
    state.PauseTiming();
    editing::runCpmCheck(view.project(), view.findings);
    state.ResumeTiming();
    shown = 0;
    for (auto finding = view.findings.next(false, schedule); finding; finding = view.findings.next(true, schedule)) {
      ++shown;
    }
  }
  state.counters["shown"] = static_cast<double>(shown);
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_CpmRecheck)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_CpmRecheckUpdateOnly)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_CpmCheckOnly)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_CpmSkipThroughAll)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
