// Renumbering over a generated, scheduled schedule of 10k and 100k activities
// (IDs A1000, A1010, ...; at 100,000: the proposals in 100 ms at most, the
// dialog on the screen in 500 ms, one keystroke's recomputation and repaint
// in 150 ms).
// - BM_RenumberProposals: the taken IDs and the new IDs of every activity
//   (all: none kept), or of every other one from "A1000", each proposal
//   then stepping over the ID a kept neighbour holds.
// - BM_RenumberDialogShown: the dialog over every activity made, shown and
//   its events handled until its preview is first painted.
// - BM_RenumberKeystroke: one character typed into the base ID of the shown
//   dialog, and its events handled until the preview has painted again.
// Destroying the dialog is not timed. The toolkit needs a display: run under
// xvfb-run.
#include "activity.h"
#include "activitymanager.h"
#include "benchsizes.h"
#include "dialogs/renumberdialog.h"
#include "generatedschedule.h"
#include "projectmanager.h"
#include "renumberids.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<schedule::ProjectManager>& projectOf(std::int32_t activities) {
  static std::map<std::int32_t, std::unique_ptr<schedule::ProjectManager>> made;
  std::unique_ptr<schedule::ProjectManager>& project = made[activities];
  if (!project) {
    project = std::make_unique<schedule::ProjectManager>();
    project->addStorepoint(generateScheduledStorepoint(activities, "Current"));
    project->addDefaultLayout();
    std::vector<schedule::Activity*> all;
    project->getActiveActivityManager()->getActivities(all);
    for (std::size_t n = 0; n < all.size(); ++n)
      all[n]->setDescription("Install and test services, area " + std::to_string(n % 97));
  }
  return project;
}

std::vector<const schedule::Activity*> renumbered(const schedule::ActivityManager& schedule, std::size_t every) {
  std::vector<const schedule::Activity*> chosen;
  std::size_t n = 0;
  for (auto activity = schedule.activitiesBegin(); activity != schedule.activitiesEnd(); ++activity, ++n) {
    if (n % every == every - 1) chosen.push_back(*activity);
  }
  return chosen;
}

void BM_RenumberProposals(benchmark::State& state) {
  const schedule::ActivityManager& schedule =
      *projectOf(static_cast<std::int32_t>(state.range(0)))->getActiveActivityManager();
  const std::vector<const schedule::Activity*> activities =
      renumbered(schedule, static_cast<std::size_t>(state.range(1)));
  std::size_t proposed = 0;
  for (auto _ : state) {
    const editing::TakenIds taken = editing::takenIds(schedule, activities);
    const editing::ProposedIds ids = editing::computeNewIds("A1000", 10, activities.size(), taken);
    proposed = ids.ids.size();
    benchmark::DoNotOptimize(ids.ids.data());
  }
  state.counters["proposed"] = static_cast<double>(proposed);
  if (proposed != activities.size()) state.SkipWithError("activities went without a proposal");
}
BENCHMARK(BM_RenumberProposals)
    ->ArgNames({"activities", "every"})
    ->Apply([](benchmark::internal::Benchmark* b) {
      applyScheduleSizes(b, {10'000, 100'000}, {{1, 2}});
    })
    ->Unit(benchmark::kMillisecond);

std::vector<schedule::Uuid> everyUuid(const schedule::ActivityManager& schedule) {
  std::vector<schedule::Uuid> uuids;
  uuids.reserve(schedule.getActivityCount());
  for (auto activity = schedule.activitiesBegin(); activity != schedule.activitiesEnd(); ++activity)
    uuids.push_back((*activity)->getUuid());
  return uuids;
}

// Handles the toolkit's events until `window` has painted; false when that
// takes more than 10 s.
bool waitForPaint(wxWindow& window) {
  bool painted = false;
  const auto note = [&painted](wxPaintEvent& event) {
    painted = true;
    event.Skip();
  };
  window.Bind(wxEVT_PAINT, note);
  wxEventLoop loop;
  const wxEventLoopActivator active(&loop);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!painted && std::chrono::steady_clock::now() < deadline) loop.DispatchTimeout(100);
  window.Unbind(wxEVT_PAINT, note);
  return painted;
}

// The list's window that paints the rows: its tallest child, below the
// column headings.
wxWindow& rowsWindow(wxListCtrl& list) {
  wxWindow* rows = &list;
  int tallest = 0;
  for (wxWindow* child : list.GetChildren()) {
    if (child->GetSize().GetHeight() > tallest) {
      tallest = child->GetSize().GetHeight();
      rows = child;
    }
  }
  return *rows;
}

void BM_RenumberDialogShown(benchmark::State& state) {
  schedule::ProjectManager& project = *projectOf(static_cast<std::int32_t>(state.range(0)));
  const std::vector<schedule::Uuid> uuids = everyUuid(*project.getActiveActivityManager());
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(800, 600));
  frame->Show();
  wxYield();
  bool painted = true;
  long rows = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto dialog = std::make_unique<orvanto::RenumberDialog>(frame, project, uuids, "10");
    dialog->Show();
    painted = waitForPaint(rowsWindow(*dialog->getPreview())) && painted;
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    rows = dialog->getPreview()->GetItemCount();
    dialog.reset();
    wxYield();
  }
  frame->Destroy();
  wxYield();
  state.counters["rows"] = static_cast<double>(rows);
  if (!painted) state.SkipWithError("the preview was never painted");
  if (rows != static_cast<long>(uuids.size())) state.SkipWithError("the preview misses activities");
}
BENCHMARK(BM_RenumberDialogShown)
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_RenumberKeystroke(benchmark::State& state) {
  schedule::ProjectManager& project = *projectOf(static_cast<std::int32_t>(state.range(0)));
  const std::vector<schedule::Uuid> uuids = everyUuid(*project.getActiveActivityManager());
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(800, 600));
  frame->Show();
  wxYield();
  auto dialog = std::make_unique<orvanto::RenumberDialog>(frame, project, uuids, "10");
  dialog->Show();
  bool painted = waitForPaint(rowsWindow(*dialog->getPreview()));
  wxYield();
  wxTextCtrl& base = *dialog->getBaseIdBox();
  bool longer = false;
  for (auto _ : state) {
    // "10" and "100" in turn: a character typed, then taken back.
    longer = !longer;
    const auto start = std::chrono::steady_clock::now();
    if (longer) {
      base.AppendText("0");
    } else {
      base.Remove(base.GetLastPosition() - 1, base.GetLastPosition());
    }
    painted = waitForPaint(rowsWindow(*dialog->getPreview())) && painted;
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  const bool proposed = dialog->getProposedIds().size() == uuids.size();
  dialog.reset();
  frame->Destroy();
  wxYield();
  if (!painted) state.SkipWithError("the preview was not painted again");
  if (!proposed) state.SkipWithError("activities went without a proposal");
}
BENCHMARK(BM_RenumberKeystroke)->Apply(scheduleSizes<10'000, 100'000>)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
