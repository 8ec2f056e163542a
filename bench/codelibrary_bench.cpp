// The code library dialog over a generated, scheduled schedule of 10k and
// 100k activities holding two codes, the first of 10,000 values (100,000: the
// usage counts in 50 ms at most; the dialog made, shown and first painted in
// 1 s; an Add, a Move or a Delete in a value row of the big code in 10 ms; OK
// in 300 ms).
// - BM_CodeUsageCounts: one pass over the activities into the usage map.
// - BM_CodeLibraryShown: made, shown and its events handled until it is
//   first painted, as the planner waits for it.
// - BM_CodeLibraryAddValue, BM_CodeLibraryMoveValue, BM_CodeLibraryDeleteValue:
//   one button's work in the middle of the big code, with the tree's own
//   repaint of what changed.
// - BM_CodeLibraryOk: the library built from the tree and its command run;
//   each undo is outside the timing.
// The toolkit needs a display: run under xvfb-run.
#include "activitymanager.h"
#include "benchdialoghost.h"
#include "benchsizes.h"
#include "codetreemodel.h"
#include "dialogs/codelibrary.h"
#include "firstpaint.h"
#include "generatedschedule.h"
#include "projectmanager.h"
#include "storepoint.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dataview.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>

namespace {

constexpr int kBigCodeValues = 10'000;

struct LibraryBench {
  explicit LibraryBench(std::int32_t activities) : host(projectWithCodes(activities)) {}

  const schedule::ActivityManager& schedule() const {
    return *host.document->getProjectManager().getActiveActivityManager();
  }
  std::unique_ptr<orvanto::CodeLibrary> makeDialog() {
    return std::make_unique<orvanto::CodeLibrary>(host.view, host.frame, "Code Library", wxSize(267, 185));
  }
  static std::unique_ptr<schedule::ProjectManager> projectWithCodes(std::int32_t activities) {
    auto project = std::make_unique<schedule::ProjectManager>();
    project->addStorepoint(generateScheduledStorepoint(activities, "Current"));
    project->addDefaultLayout();
    assignGroupingCodes(*project->getActiveActivityManager(), 2, 50, kBigCodeValues);
    return project;
  }

  BenchDialogHost host;
};

void BM_CodeUsageCounts(benchmark::State& state) {
  const LibraryBench bench(static_cast<std::int32_t>(state.range(0)));
  std::size_t pairs = 0;
  for (auto _ : state) {
    const editing::CodeUsageCounts counts = editing::countCodeUsage(bench.schedule());
    pairs = counts.size();
    benchmark::DoNotOptimize(pairs);
  }
  state.counters["pairs"] = static_cast<double>(pairs);
  if (pairs < 2) state.SkipWithError("no usage was counted");
}
BENCHMARK(BM_CodeUsageCounts)->Apply(scheduleSizes<10'000, 100'000>)->Unit(benchmark::kMillisecond);

void BM_CodeLibraryShown(benchmark::State& state) {
  LibraryBench bench(static_cast<std::int32_t>(state.range(0)));
  bool painted = true;
  std::size_t rows = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<orvanto::CodeLibrary> dialog = bench.makeDialog();
    dialog->Show();
    painted = waitForFirstPaint(*dialog) && painted;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    rows = dialog->rows().codes().front()->values.size();
    dialog.reset();
    wxYield();
  }
  state.counters["values"] = static_cast<double>(rows);
  if (!painted) state.SkipWithError("the dialog was never painted");
  if (rows != kBigCodeValues) state.SkipWithError("the big code is not in the tree");
}
BENCHMARK(BM_CodeLibraryShown)->Apply(scheduleSizes<10'000, 100'000>)->UseManualTime()->Unit(benchmark::kMillisecond);

// The dialog on the screen with the middle value of the big code selected.
struct ShownLibrary {
  explicit ShownLibrary(LibraryBench& bench) : dialog(bench.makeDialog()) {
    dialog->Show();
    waitForFirstPaint(*dialog);
    dialog->selectRow(middleValue());
    wxYield();
  }
  ~ShownLibrary() {
    dialog.reset();
    wxYield();
  }
  ShownLibrary(const ShownLibrary&) = delete;
  ShownLibrary& operator=(const ShownLibrary&) = delete;

  const editing::CodeTreeRow* middleValue() const {
    const auto& values = dialog->rows().codes().front()->values;
    return values[values.size() / 2].get();
  }
  // The tree repaints what changed before the timing stops.
  void repaint() const { dialog->getTree()->Update(); }

  std::unique_ptr<orvanto::CodeLibrary> dialog;
};

void BM_CodeLibraryAddValue(benchmark::State& state) {
  LibraryBench bench(static_cast<std::int32_t>(state.range(0)));
  ShownLibrary shown(bench);
  for (auto _ : state) {
    shown.dialog->addValue();
    shown.repaint();
    state.PauseTiming();
    shown.dialog->deleteSelected();
    shown.dialog->selectRow(shown.middleValue());
    wxYield();
    state.ResumeTiming();
  }
  if (shown.dialog->rows().codes().front()->values.size() != kBigCodeValues) state.SkipWithError("rows were lost");
}
BENCHMARK(BM_CodeLibraryAddValue)->Apply(scheduleSizes<10'000, 100'000>)->Unit(benchmark::kMillisecond);

void BM_CodeLibraryMoveValue(benchmark::State& state) {
  LibraryBench bench(static_cast<std::int32_t>(state.range(0)));
  ShownLibrary shown(bench);
  bool up = true;
  for (auto _ : state) {
    shown.dialog->moveSelected(up);
    shown.repaint();
    up = !up;
    state.PauseTiming();
    wxYield();
    state.ResumeTiming();
  }
  if (shown.dialog->selectedRow() == nullptr) state.SkipWithError("the moved row lost the selection");
}
BENCHMARK(BM_CodeLibraryMoveValue)->Apply(scheduleSizes<10'000, 100'000>)->Unit(benchmark::kMillisecond);

void BM_CodeLibraryDeleteValue(benchmark::State& state) {
  LibraryBench bench(static_cast<std::int32_t>(state.range(0)));
  ShownLibrary shown(bench);
  for (auto _ : state) {
    state.PauseTiming();
    shown.dialog->selectRow(shown.middleValue());
    shown.dialog->addValue();
    wxYield();
    state.ResumeTiming();
    shown.dialog->deleteSelected();
    shown.repaint();
  }
  if (shown.dialog->rows().codes().front()->values.size() != kBigCodeValues) state.SkipWithError("rows were lost");
}
BENCHMARK(BM_CodeLibraryDeleteValue)->Apply(scheduleSizes<10'000, 100'000>)->Unit(benchmark::kMillisecond);

void BM_CodeLibraryOk(benchmark::State& state) {
  LibraryBench bench(static_cast<std::int32_t>(state.range(0)));
  ShownLibrary shown(bench);
  // One held value fewer, so that the command has assignments to drop.
  shown.dialog->selectRow(shown.dialog->rows().codes().front()->values.front().get());
  shown.dialog->deleteSelected();
  bool submitted = true;
  for (auto _ : state) {
    submitted = shown.dialog->submitLibrary() && submitted;
    state.PauseTiming();
    bench.host.document->GetCommandProcessor()->Undo();
    state.ResumeTiming();
  }
  if (!submitted) state.SkipWithError("the library was refused");
  if (bench.schedule().getActivityCodes().front().getValues().size() != kBigCodeValues) {
    state.SkipWithError("undo did not restore the library");
  }
}
BENCHMARK(BM_CodeLibraryOk)->Apply(scheduleSizes<10'000, 100'000>)->Unit(benchmark::kMillisecond);

}  // namespace
