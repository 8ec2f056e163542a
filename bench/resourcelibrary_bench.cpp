// The resource library of a generated, scheduled schedule of 10k and 100k
// activities holding 5,000 resources (the dialog opened and first painted,
// or refilled in another order, in 500 ms at most; the name sort, each
// name's key made once per refill, in 10 ms), and the command that removes
// a resource holding 10,000 assignments (perform plus undo in 50 ms at
// 100k).
// - BM_ResourceNameSort: the rows' order by name, keys included.
// - BM_ResourceMaximumSort: the same by "Maximum", a number then a label.
// - BM_ResourceLibraryShown: made, shown and its events handled until it is
//   first painted, as the planner waits for it.
// - BM_ResourceLibraryRefill: a click on the "Rate" header or back on
//   "Name": the whole list refilled and repainted.
// - BM_RemoveResourceWithAssignments: the command made, performed and
//   undone.
// The toolkit needs a display: run under xvfb-run.
#include "activitymanager.h"
#include "benchdialoghost.h"
#include "benchsizes.h"
#include "dialogs/resourcelibrarydialog.h"
#include "dialogs/resourcelistview.h"
#include "editedproject.h"
#include "embeddedpictures.h"
#include "firstpaint.h"
#include "generatedschedule.h"
#include "projectmanager.h"
#include "resourcecommands.h"
#include "resourcelibrary.h"
#include "resourcelibrarycells.h"
#include "storepoint.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/listctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using schedule::Resource;

constexpr int kResources = 5'000;
constexpr int kAssignments = 10'000;

std::unique_ptr<schedule::ProjectManager> generatedProject(std::int32_t activities) {
  auto project = std::make_unique<schedule::ProjectManager>();
  project->addStorepoint(generateScheduledStorepoint(activities, "Current"));
  project->addDefaultLayout();
  return project;
}

// Names that mix digit runs and letters in an order unlike the library's,
// each type and billing, maxima and rates of all sizes.
std::vector<std::shared_ptr<Resource>> generatedResources(int count) {
  std::vector<std::shared_ptr<Resource>> resources;
  resources.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int scrambled = (i * 7919) % count;
    const auto type = static_cast<Resource::Type>(i % 3);
    resources.push_back(std::make_shared<Resource>(
        "Crew " + std::to_string(scrambled % 97) + " unit " + std::to_string(scrambled), type,
        i % 5 == 0 ? "t" : "hours", i % 2 == 0 ? schedule::BaseUnit::Hours : schedule::BaseUnit::Days,
        static_cast<double>(scrambled % 400) / 8.0, 8.0, schedule::currency_t(1'000 * (scrambled % 250)),
        schedule::currency_t(500 * (i % 11))));
  }
  return resources;
}

void addResources(schedule::ActivityManager& schedule) {
  for (const auto& resource : generatedResources(kResources)) schedule.getResourceLibrary().addResource(resource);
}

void BM_ResourceNameSort(benchmark::State& state) {
  const auto resources = generatedResources(kResources);
  std::vector<const Resource*> rows;
  for (const auto& resource : resources) rows.push_back(resource.get());
  for (auto _ : state) benchmark::DoNotOptimize(editing::resourceRowOrder(rows, editing::ResourceColumn::Name));
  state.counters["resources"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_ResourceNameSort)->Unit(benchmark::kMillisecond);

void BM_ResourceMaximumSort(benchmark::State& state) {
  const auto resources = generatedResources(kResources);
  std::vector<const Resource*> rows;
  for (const auto& resource : resources) rows.push_back(resource.get());
  for (auto _ : state) benchmark::DoNotOptimize(editing::resourceRowOrder(rows, editing::ResourceColumn::Maximum));
}
BENCHMARK(BM_ResourceMaximumSort)->Unit(benchmark::kMillisecond);

void BM_ResourceCells(benchmark::State& state) {
  const auto resources = generatedResources(kResources);
  for (auto _ : state) {
    for (const auto& resource : resources) benchmark::DoNotOptimize(editing::resourceCells(*resource));
  }
}
BENCHMARK(BM_ResourceCells)->Unit(benchmark::kMillisecond);

struct LibraryBench {
  explicit LibraryBench(std::int32_t activities) : host(projectWithResources(activities)) {
    orvanto::initFugueGraphics();
    orvanto::initSilkGraphics();
  }

  std::unique_ptr<orvanto::ResourceLibraryDialog> makeDialog() {
    return std::make_unique<orvanto::ResourceLibraryDialog>(host.view, host.frame, "Resource Library",
                                                            wxSize(267, 185));
  }
  static std::unique_ptr<schedule::ProjectManager> projectWithResources(std::int32_t activities) {
    auto project = generatedProject(activities);
    addResources(*project->getActiveActivityManager());
    return project;
  }

  BenchDialogHost host;
};

void BM_ResourceLibraryShown(benchmark::State& state) {
  LibraryBench bench(static_cast<std::int32_t>(state.range(0)));
  bool painted = true;
  int rows = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<orvanto::ResourceLibraryDialog> dialog = bench.makeDialog();
    dialog->Show();
    painted = waitForFirstPaint(*dialog) && painted;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    rows = dialog->getList()->GetItemCount();
    dialog.reset();
    wxYield();
  }
  state.counters["rows"] = rows;
  if (!painted) state.SkipWithError("the dialog was never painted");
  if (rows != kResources) state.SkipWithError("resources are missing from the list");
}
BENCHMARK(BM_ResourceLibraryShown)
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ResourceLibraryRefill(benchmark::State& state) {
  LibraryBench bench(static_cast<std::int32_t>(state.range(0)));
  std::unique_ptr<orvanto::ResourceLibraryDialog> dialog = bench.makeDialog();
  dialog->Show();
  waitForFirstPaint(*dialog);
  bool byRate = true;
  for (auto _ : state) {
    dialog->sortBy(byRate ? editing::ResourceColumn::Rate : editing::ResourceColumn::Name);
    dialog->getList()->Update();
    byRate = !byRate;
  }
  if (dialog->getList()->GetItemCount() != kResources) state.SkipWithError("resources are missing from the list");
  dialog.reset();
  wxYield();
}
BENCHMARK(BM_ResourceLibraryRefill)->Apply(scheduleSizes<10'000, 100'000>)->Unit(benchmark::kMillisecond);

void BM_RemoveResourceWithAssignments(benchmark::State& state) {
  editing::EditedProject edited;
  edited.takeOver(generatedProject(static_cast<std::int32_t>(state.range(0))));
  schedule::ActivityManager& schedule = *edited.getProjectManager().getActiveActivityManager();
  addResources(schedule);
  schedule::ResourceLibrary& library = schedule.getResourceLibrary();
  const std::shared_ptr<Resource> busy = library.getResources()[kResources / 2];
  std::vector<schedule::Activity*> activities;
  schedule.getActivities(activities);
  const std::size_t step = std::max<std::size_t>(1, activities.size() / kAssignments);
  for (std::size_t at = 0, made = 0; at < activities.size() && made < kAssignments; at += step, ++made) {
    library.addAssignment(schedule::ResourceAssignment(activities[at], busy, schedule::ResourceAssignment::Base, 1.0,
                                                       schedule::ResourceAssignment::Prorated));
  }
  const std::size_t held = library.getAssignmentCount();
  bool undone = true;
  for (auto _ : state) {
    editing::ResourcesManipCommand command({}, {busy}, {});
    benchmark::DoNotOptimize(edited.doCommand(command));
    undone = edited.undoCommand(command).succeeded && undone;
  }
  state.counters["assignments"] = static_cast<double>(held);
  if (!undone || library.getAssignmentCount() != held) state.SkipWithError("undo lost assignments");
}
BENCHMARK(BM_RemoveResourceWithAssignments)->Apply(scheduleSizes<10'000, 100'000>)->Unit(benchmark::kMillisecond);

}  // namespace
