// The activity code pane of a real project view over a generated schedule of
// 10k and 100k activities with 20 codes, in a real toolkit (run under
// xvfb-run).
//
// BM_CodeUnionSelectAll: the values a Select All holds by code, in the worst
// case: every activity holds the same value of every code, so no code is
// mixed early and every activity is read.
// BM_CodeRefreshOneActivity: the pane's boxes set from one selected activity,
// the selection going back and forth between two so that every refresh
// changes them.
// BM_CodeApplySelectAll: one code's value chosen for a Select All, from the
// apply to the view's update and the refreshed panes, the value switching
// between two so that every apply assigns.
#include "activity.h"
#include "activitymanager.h"
#include "activityselection.h"
#include "benchprojectwindow.h"
#include "benchsizes.h"
#include "codepanestate.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "view/activitycodeselector.h"
#include "view/projectview.h"

#include <benchmark/benchmark.h>
#include <wx/cmdproc.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCodes = 20;

// Codes "Code 0" to "Code 19" of values "V0" and "V1"; every activity holds
// each code's "V0".
std::unique_ptr<schedule::ProjectManager> generatedProject(std::int32_t activities) {
  std::unique_ptr<schedule::ProjectManager> project = generatedViewedProject(activities, "Codes");
  schedule::ActivityManager& plan = *project->getActiveActivityManager();
  schedule::CodeAssignmentMap held;
  for (int k = 0; k < kCodes; ++k) {
    const std::string name = "Code " + std::to_string(k);
    const auto [first, code] = plan.findOrAddActivityCodeValue(name, "V0");
    plan.findOrAddActivityCodeValue(name, "V1");
    held[code] = first;
  }
  std::vector<schedule::Activity*> all;
  plan.getActivities(all);
  for (const schedule::Activity* activity : all) plan.assignActivityCodes(activity->getUuid(), held);
  project->getActiveLayout()->syncCodeOptions(plan.getActivityCodes());
  return project;
}

class CodePaneWindow : public BenchProjectWindow {
 public:
  explicit CodePaneWindow(std::int32_t activities)
      : BenchProjectWindow(generatedProject(activities), "activitycodepane_bench.ovx") {
    if (view != nullptr) pane = view->windows().codesPane;
  }

  bool isOpen() const { return pane != nullptr; }

  orvanto::ActivityCodeSelector* pane = nullptr;
};

void BM_CodeUnionSelectAll(benchmark::State& state) {
  CodePaneWindow window(static_cast<std::int32_t>(state.range(0)));
  if (!window.isOpen()) {
    state.SkipWithError("the view was not made");
    return;
  }
  window.selectAll();
  const std::vector<const schedule::Activity*> selected = window.selection().getActivities();
  for (auto _ : state) {
    editing::SelectedCodeValues values = editing::selectedCodeValues(window.plan(), selected);
    benchmark::DoNotOptimize(values);
  }
  state.counters["activities"] = static_cast<double>(selected.size());
}

void BM_CodeRefreshOneActivity(benchmark::State& state) {
  CodePaneWindow window(static_cast<std::int32_t>(state.range(0)));
  if (!window.isOpen() || window.activities().size() < 2) {
    state.SkipWithError("the view was not made");
    return;
  }
  schedule::ActivityManager& plan = window.plan();
  const schedule::Activity* first = window.activities()[window.activities().size() / 2];
  const schedule::Activity* second = window.activities()[window.activities().size() / 2 + 1];
  // The second holds "V1" of every code, so the boxes change at every refresh.
  for (const schedule::ActivityCode& code : plan.getActivityCodes()) {
    plan.assignActivityCode(second->getUuid(), code.getUuid(), code.getValues().back().uuid);
  }
  timeRefreshesBetween(state, window, first, second, [&] { window.pane->refreshFromSelection(); });
}

void BM_CodeApplySelectAll(benchmark::State& state) {
  CodePaneWindow window(static_cast<std::int32_t>(state.range(0)));
  if (!window.isOpen()) {
    state.SkipWithError("the view was not made");
    return;
  }
  window.selectAll();
  window.pane->refreshFromSelection();
  const schedule::ActivityCode& code = window.plan().getActivityCodes().front();
  orvanto::CodeCombo* combo = window.pane->findRow(code.getUuid())->getComboBox();
  bool flip = false;
  for (auto _ : state) {
    combo->ChangeValue(flip ? "V0" : "V1");
    flip = !flip;
    window.pane->applyChanges(false);
    state.PauseTiming();
    pumpEvents();
    // The history's saved values would otherwise grow with every iteration.
    window.document->GetCommandProcessor()->ClearCommands();
    state.ResumeTiming();
  }
  state.counters["activities"] = static_cast<double>(window.activities().size());
}

}  // namespace

BENCHMARK(BM_CodeUnionSelectAll)->Apply(scheduleSizes<1'000, 10'000, 100'000>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodeRefreshOneActivity)->Apply(scheduleSizes<1'000, 10'000, 100'000>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodeApplySelectAll)->Apply(scheduleSizes<1'000, 10'000, 100'000>)->Unit(benchmark::kMillisecond);
