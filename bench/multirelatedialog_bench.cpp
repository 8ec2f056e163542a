// The multiple-relate dialog ("Add Successor") for a task in the middle of a
// generated, scheduled schedule of 1k, 10k and 100k activities (100,000: the
// candidates collected and sorted in 100 ms at most; the dialog made and on
// the screen, its list filled in one step, in 1.5 s at most).
// - BM_MultiRelateCandidates: the candidates alone, collected and sorted by ID.
// - BM_MultiRelateDialogMade: the dialog made, its list filled, not shown.
// - BM_MultiRelateDialogShown: made, shown and its events handled until it is
//   first painted, as the planner waits for it.
// - BM_MultiRelateDialogSettled: shown and every event handled until the
//   toolkit is idle; the toolkit goes on measuring the list's rows in the
//   background after the first paint, while the dialog answers the planner.
// The schedule's activities are renamed out of their stored order and given
// descriptions, so that the sort has work to do and the list items are of a
// real plan's length. Destroying the dialog is not timed. The toolkit needs a
// display: run under xvfb-run.
#include "activity.h"
#include "activitymanager.h"
#include "benchsizes.h"
#include "dialogs/multirelatedialog.h"
#include "firstpaint.h"
#include "generatedschedule.h"
#include "multirelatecandidates.h"
#include "projectmanager.h"
#include "relationship.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/checklst.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct RelateBench {
  std::unique_ptr<schedule::ProjectManager> project;
  // A task in the middle of the stored order, with its generated neighbours.
  const schedule::Activity* shown = nullptr;
};

// The generated schedule with every activity renamed "P<number>", the
// numbers a permutation of the stored order (7919 is a prime that no size
// here divides), and described.
RelateBench makeRelateBench(std::int32_t activities) {
  RelateBench made;
  made.project = std::make_unique<schedule::ProjectManager>();
  made.project->addStorepoint(generateScheduledStorepoint(activities, "Current"));
  made.project->addDefaultLayout();
  schedule::ActivityManager& schedule = *made.project->getActiveActivityManager();
  std::vector<schedule::Activity*> all;
  schedule.getActivities(all);
  const auto count = static_cast<std::int64_t>(all.size());
  std::vector<std::string> ids(all.size());
  std::vector<schedule::ActivityManager::Renaming> renamings;
  for (std::int64_t n = 0; n < count; ++n) {
    ids[n] = "P" + std::to_string(1000 + 10 * ((n * 7919) % count));
    renamings.push_back({all[n], &ids[n]});
    all[n]->setDescription("Install and test services, area " + std::to_string(n % 97));
  }
  schedule.renameActivities(renamings);
  for (std::size_t n = all.size() / 2; n < all.size() && made.shown == nullptr; ++n) {
    if (all[n]->getType() == schedule::Activity::Task && !all[n]->getPredecessors().empty()) made.shown = all[n];
  }
  return made;
}

RelateBench& relateBench(std::int32_t activities) {
  static std::map<std::int32_t, RelateBench> made;
  RelateBench& bench = made[activities];
  if (!bench.project) bench = makeRelateBench(activities);
  return bench;
}

// What the list should hold: all but the task and its neighbours.
std::size_t expectedCandidates(const RelateBench& bench) {
  std::vector<const schedule::Activity*> neighbours;
  for (const schedule::Relationship& r : bench.shown->getPredecessors()) neighbours.push_back(r.getPredecessor());
  for (const schedule::Relationship& r : bench.shown->getSuccessors()) neighbours.push_back(r.getSuccessor());
  std::sort(neighbours.begin(), neighbours.end());
  neighbours.erase(std::unique(neighbours.begin(), neighbours.end()), neighbours.end());
  return bench.project->getActiveActivityManager()->getActivityCount() - 1 - neighbours.size();
}

void BM_MultiRelateCandidates(benchmark::State& state) {
  const RelateBench& bench = relateBench(static_cast<std::int32_t>(state.range(0)));
  const schedule::ActivityManager& schedule = *bench.project->getActiveActivityManager();
  std::size_t listed = 0;
  for (auto _ : state) {
    const std::vector<const schedule::Activity*> candidates = editing::multiRelateCandidates(schedule, *bench.shown);
    listed = candidates.size();
    benchmark::DoNotOptimize(candidates.data());
  }
  state.counters["candidates"] = static_cast<double>(listed);
  if (listed != expectedCandidates(bench)) state.SkipWithError("the candidates miss activities");
}
BENCHMARK(BM_MultiRelateCandidates)->Apply(scheduleSizes<1'000, 10'000, 100'000>)->Unit(benchmark::kMillisecond);

// The dialog as the successor pane and the end-drag gesture make it.
std::unique_ptr<orvanto::MultiRelateDlg> makeDialog(RelateBench& bench, wxWindow* parent) {
  return std::make_unique<orvanto::MultiRelateDlg>(bench.project.get(), bench.shown, true, schedule::Relationship::FS,
                                                   parent, wxSize(267, 185));
}

// Times `open` on a fresh dialog in each iteration; the dialog is destroyed
// and its events handled outside the timing.
template <class Open>
void timeDialog(benchmark::State& state, Open open) {
  RelateBench& bench = relateBench(static_cast<std::int32_t>(state.range(0)));
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(800, 600));
  frame->Show();
  wxYield();
  unsigned listed = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<orvanto::MultiRelateDlg> dialog = makeDialog(bench, frame);
    open(*dialog);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    listed = dialog->getActivityList()->GetCount();
    dialog.reset();
    wxYield();
  }
  frame->Destroy();
  wxYield();
  state.counters["items"] = listed;
  if (listed != expectedCandidates(bench)) state.SkipWithError("the list misses candidates");
}

void BM_MultiRelateDialogMade(benchmark::State& state) {
  timeDialog(state, [](orvanto::MultiRelateDlg&) {});
}
BENCHMARK(BM_MultiRelateDialogMade)
    ->Apply(scheduleSizes<1'000, 10'000, 100'000>)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_MultiRelateDialogShown(benchmark::State& state) {
  bool painted = true;
  timeDialog(state, [&painted](orvanto::MultiRelateDlg& dialog) {
    dialog.Show();
    painted = waitForFirstPaint(dialog) && painted;
  });
  if (!painted) state.SkipWithError("the dialog was never painted");
}
BENCHMARK(BM_MultiRelateDialogShown)
    ->Apply(scheduleSizes<1'000, 10'000, 100'000>)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Shown, then every event handled until the toolkit is idle: the list's rows
// measured in the background once it is on the screen.
void BM_MultiRelateDialogSettled(benchmark::State& state) {
  timeDialog(state, [](orvanto::MultiRelateDlg& dialog) {
    dialog.Show();
    wxYield();
  });
}
BENCHMARK(BM_MultiRelateDialogSettled)
    ->Apply(scheduleSizes<1'000, 10'000, 100'000>)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
