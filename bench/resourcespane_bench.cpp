// The Resources pane of a real project view over a generated, scheduled
// schedule of 10k and 100k activities, and the add-assignment dialog over a
// library of 5,000 resources, in a real toolkit (run under xvfb-run).
//
// BM_ResourcesPaneNewFocus: the selection moves (untimed) and the pane's
// refresh shows the newly focused task's rows. Argument "fromEmpty" 0: between
// two tasks with 10 assignments each, whose rows the pane fills anew; 1: from
// a task without assignments to one with 10 and back, so that half the
// refreshes make 10 rows of controls and the other half remove them.
// BM_ResourcesPaneSameFocus: a refresh that changes neither the focused task
// nor its assignments, which must not make the rows anew.
// BM_AddAssignmentDialogOpen: the dialog made with its list filled in natural
// name order, and destroyed.
#include "activity.h"
#include "activitymanager.h"
#include "activityselection.h"
#include "benchprojectwindow.h"
#include "benchsizes.h"
#include "dialogs/addresourceassignmentdialog.h"
#include "dialogs/assignresources.h"
#include "dialogs/fieldlistctrl.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "projectmanager.h"
#include "resourcelibrary.h"
#include "view/dockpanes.h"
#include "view/projectview.h"

#include <benchmark/benchmark.h>
#include <wx/listctrl.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using schedule::Resource;
using schedule::ResourceAssignment;

// Also the row count that BM_ResourcesPaneNewFocus expects for a task with assignments.
constexpr int kAssignmentsPerTask = 10;
constexpr int kLibraryResources = 5'000;

// Fills `tasks` in a fixed order: the first two get assignments, the third gets none. If the
// schedule runs out of tasks, the remaining entries stay as they were passed in, which isOpen()
// detects through the third.
std::unique_ptr<schedule::ProjectManager> projectWithResources(std::int32_t activities,
                                                               std::array<schedule::Uuid, 3>& tasks) {
  auto project = generatedViewedProject(activities, "Resources");
  schedule::ActivityManager& plan = *project->getActiveActivityManager();
  schedule::ResourceLibrary& library = plan.getResourceLibrary();
  // Keeps the resources by index, so that the assignments below can pick theirs without searching
  // the library.
  std::vector<std::shared_ptr<Resource>> made;
  for (int k = 0; k < kLibraryResources; ++k) {
    made.push_back(std::make_shared<Resource>("Crew " + std::to_string(k), static_cast<Resource::Type>(k % 3), "hours",
                                              schedule::BaseUnit::Days, 1.0 + k % 17, 8.0, schedule::currency_t(100),
                                              schedule::currency_t(0)));
    library.addResource(made.back());
  }
  std::vector<schedule::Activity*> all;
  plan.getActivities(all);
  std::size_t found = 0;
  // Starts halfway through the activities, at index 5,000 of 10,000, and stops as soon as three
  // tasks are found.
  for (std::size_t k = all.size() / 2; k < all.size() && found < tasks.size(); ++k) {
    if (all[k]->getType() != schedule::Activity::Task) continue;
    // The third task is recorded without assignments: it is the empty side of the "fromEmpty"
    // case.
    if (found == 2) {
      tasks[found++] = all[k]->getUuid();
      continue;
    }
    // Task 0 takes resources 0 to 9 and task 1 takes 10 to 19, so the two share none and a change
    // of focus changes every row. Rows alternate between Total and Base, with amounts from 1.5 to
    // 10.5.
    for (int r = 0; r < kAssignmentsPerTask; ++r) {
      library.addAssignment(ResourceAssignment(all[k], made[found * kAssignmentsPerTask + r],
                                               r % 2 ? ResourceAssignment::Base : ResourceAssignment::Total, 1.5 + r,
                                               ResourceAssignment::Prorated));
    }
    tasks[found++] = all[k]->getUuid();
  }
  return project;
}

// Opens the project window with the pane showing and remembers the three tasks by UUID. tasks_
// must stay declared before window_: members are initialised in that order, and making window_
// writes the UUIDs into tasks_. The other way round, the write would reach an array not yet
// initialised, whose own initialiser would then wipe it.
class ResourcesWindow {
  std::array<schedule::Uuid, 3> tasks_{};
  BenchProjectWindow window_;

 public:
  explicit ResourcesWindow(std::int32_t activities)
      : window_(projectWithResources(activities, tasks_), "resourcespane_bench.ovx") {
    // Without a view, pane stays null and isOpen() is false, so callers have to ask isOpen()
    // before they use the window.
    if (window_.view == nullptr) return;
    // The call is a toggle: made on a pane already showing, it would hide it.
    if (!window_.view->isDockPaneShown(orvanto::dockpane::ResourceAssignments)) {
      window_.view->toggleDockPane(orvanto::dockpane::ResourceAssignments);
    }
    pane = window_.view->windows().resourcesPane;
    activityCount = window_.activities().size();
    pumpEvents();
  }

  // Testing the third task is enough, since it is found last: when it exists, the first two were
  // found as well.
  bool isOpen() const { return pane != nullptr && task(2) != nullptr; }
  const schedule::Activity* task(std::size_t k) const { return window_.plan().findActivityByUuid(tasks_[k]); }
  void selectOne(const schedule::Activity* activity) const { window_.selectOne(activity); }
  orvanto::ProjectView* view() const { return window_.view; }

  // Null until the constructor has found the view; it is not deleted here.
  orvanto::AssignResources* pane = nullptr;
  std::size_t activityCount = 0;
};

void BM_ResourcesPaneNewFocus(benchmark::State& state) {
  ResourcesWindow window(static_cast<std::int32_t>(state.range(0)));
  if (!window.isOpen()) {
    state.SkipWithError("the view, its pane or its two tasks were not made");
    return;
  }
  const bool fromEmpty = state.range(1) != 0;
  std::size_t turn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Gives 0, 1, 0, 1 and so on. With "fromEmpty" 0 these are the tasks themselves; with 1, the
    // odd passes take task 2 instead, so the focus goes 0, 2, 0, 2.
    const std::size_t next = turn++ & 1U;
    window.selectOne(window.task(fromEmpty && next == 1 ? 2 : next));
    state.ResumeTiming();
    window.pane->apply();
  }
  // turn is already one past the last pass, hence the minus one. After two passes with "fromEmpty"
  // 1, turn is 2 and the last pass was odd: it showed task 2, so no rows are expected. Only the
  // rows left by that last pass are checked.
  const std::size_t expected = fromEmpty && ((turn - 1) & 1U) ? 0 : kAssignmentsPerTask;
  if (window.pane->getGrid()->getRowCount() != expected) state.SkipWithError("the rows were not shown");
  state.counters["activities"] = static_cast<double>(window.activityCount);
}
BENCHMARK(BM_ResourcesPaneNewFocus)
    ->ArgNames({"activities", "fromEmpty"})
    ->Apply([](benchmark::internal::Benchmark* b) {
      // The inner list holds the values of the second argument, read as state.range(1).
      applyScheduleSizes(b, {10'000, 100'000}, {{0, 1}});
    })
    ->Unit(benchmark::kMillisecond);

void BM_ResourcesPaneSameFocus(benchmark::State& state) {
  ResourcesWindow window(static_cast<std::int32_t>(state.range(0)));
  if (!window.isOpen()) {
    state.SkipWithError("the view, its pane or its two tasks were not made");
    return;
  }
  window.selectOne(window.task(0));
  // Makes the rows for the new focus before the timing starts, so that the rebuild count read next
  // is the one that must hold through the loop.
  window.pane->apply();
  const std::uint64_t made = window.pane->getRebuildCount();
  for (auto _ : state) window.pane->apply();
  if (window.pane->getRebuildCount() != made) state.SkipWithError("the rows were made anew");
  state.counters["activities"] = static_cast<double>(window.activityCount);
}
BENCHMARK(BM_ResourcesPaneSameFocus)
    ->ArgNames({"activities"})
    ->Apply([](benchmark::internal::Benchmark* b) {
      applyScheduleSizes(b, {10'000, 100'000}, {});
    })
    ->Unit(benchmark::kMicrosecond);

// The project window is opened once, outside the timing, because the dialog needs its view and
// pane. The dialog is never shown: its row count is read straight after construction, so the list
// has to be filled by then.
void BM_AddAssignmentDialogOpen(benchmark::State& state) {
  ResourcesWindow window(static_cast<std::int32_t>(state.range(0)));
  if (!window.isOpen()) {
    state.SkipWithError("the view, its pane or its two tasks were not made");
    return;
  }
  long rows = 0;
  for (auto _ : state) {
    auto dialog = std::make_unique<orvanto::AddResourceAssignmentDialog>(window.view(), window.pane,
                                                                         "Add Resource Assignment", wxSize(267, 185));
    rows = dialog->getList()->GetItemCount();
    dialog.reset();
  }
  // Checks the last dialog made: one row for each resource that projectWithResources() added.
  if (rows != kLibraryResources) state.SkipWithError("the list was not filled");
  state.counters["resources"] = static_cast<double>(rows);
}
BENCHMARK(BM_AddAssignmentDialogOpen)
    ->ArgNames({"activities"})
    ->Apply([](benchmark::internal::Benchmark* b) {
      applyScheduleSizes(b, {10'000, 100'000}, {});
    })
    ->Unit(benchmark::kMillisecond);

}  // namespace
