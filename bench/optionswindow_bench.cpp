// The Format window over a real project view of a generated, scheduled
// schedule of 10k and 100k activities with 100 activity codes, two of them
// grouping, in a real toolkit (run under xvfb-run). The window holds every
// page the program has (formatpagetable.h); a page it lacks is an empty tab.
//
// BM_OptionsWindowOpen: the window made with all its pages, shown and
// destroyed, as an opener does it.
// BM_OptionsWindowOk: OK on a window that was opened and not touched: every
// page applied and the window's hint merged, the view held; and apart, the
// one update this leads to.
#include "activitymanager.h"
#include "benchprojectwindow.h"
#include "benchsizes.h"
#include "dialogs/formathost.h"
#include "dialogs/formatpagetable.h"
#include "dialogs/optionswindow.h"
#include "generatedschedule.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "projectviewupdatehints.h"
#include "view/formatwindowhost.h"
#include "view/projectview.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/button.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using editing::ProjectViewUpdateHints;

constexpr int kCodes = 100;

// Two codes group the rows, as a planner's layout usually has it.
std::unique_ptr<schedule::ProjectManager> generatedProject(std::int32_t activities) {
  std::unique_ptr<schedule::ProjectManager> project = generatedViewedProject(activities, "Format");
  std::vector<schedule::CodeOption> options = assignGroupingCodes(*project->getActiveActivityManager(), kCodes, 5);
  for (std::size_t k = 2; k < options.size(); ++k) options[k].shown = false;
  project->getActiveLayout()->setCodeOptions(options);
  return project;
}

// The view's host, whose release only counts while `deferRelease` is set, so
// that OK's own work is timed without the update it leads to.
class DeferringHost : public orvanto::FormatWindowHost {
 public:
  using FormatWindowHost::FormatWindowHost;
  void releaseUpdates() override {
    if (deferRelease) {
      ++deferred;
      return;
    }
    FormatWindowHost::releaseUpdates();
  }
  // The release OK asked for and that was held back.
  void releaseDeferred() { FormatWindowHost::releaseUpdates(); }
  bool deferRelease = false;
  int deferred = 0;
};

// The generated project opened in its view as the program opens a project,
// with automatic scheduling off.
class FormatWindowBench {
  // First, for the pointers below are taken from it.
  BenchProjectWindow window_;

 public:
  explicit FormatWindowBench(std::int32_t activities)
      : window_(generatedProject(activities), "optionswindow_bench.ovx"),
        document(window_.document),
        view(window_.view) {
    if (view != nullptr) host = std::make_unique<DeferringHost>(view->getMenuContext());
  }

  bool isOpen() const { return view != nullptr; }

  std::unique_ptr<orvanto::OptionsWindow> open() {
    return std::make_unique<orvanto::OptionsWindow>(*host, view->GetFrame(), orvanto::formatpage::Timescale);
  }

  static void clickOk(orvanto::OptionsWindow& window) {
    wxWindow* button = window.FindWindow(wxID_OK);
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
  }

  orvanto::ProjectDocument* document = nullptr;
  orvanto::ProjectView* view = nullptr;
  std::unique_ptr<DeferringHost> host;
};

void BM_OptionsWindowOpen(benchmark::State& state) {
  FormatWindowBench bench(static_cast<std::int32_t>(state.range(0)));
  if (!bench.isOpen()) {
    state.SkipWithError("the view was not made");
    return;
  }
  for (auto _ : state) {
    std::unique_ptr<orvanto::OptionsWindow> window = bench.open();
    window->Show();
    window.reset();
  }
  pumpEvents();
}
BENCHMARK(BM_OptionsWindowOpen)
    ->ArgName("activities")
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->Unit(benchmark::kMillisecond);

// Argument 1: the one page the window holds, to see which page the open
// spends its time on.
void BM_OptionsWindowOpenOnePage(benchmark::State& state) {
  FormatWindowBench bench(static_cast<std::int32_t>(state.range(0)));
  if (!bench.isOpen()) {
    state.SkipWithError("the view was not made");
    return;
  }
  const int page = static_cast<int>(state.range(1));
  const std::vector<orvanto::FormatPageRow> table = {*orvanto::findFormatPage(orvanto::formatPageTable(), page)};
  if (!table.front().maker) {
    state.SkipWithError("the program lacks the page");
    return;
  }
  for (auto _ : state) {
    auto window = std::make_unique<orvanto::OptionsWindow>(*bench.host, bench.view->GetFrame(), page, table);
    window->Show();
    window.reset();
  }
  pumpEvents();
}
BENCHMARK(BM_OptionsWindowOpenOnePage)
    ->ArgNames({"activities", "page"})
    ->Apply([](benchmark::internal::Benchmark* b) {
      using namespace orvanto::formatpage;
      applyScheduleSizes(b, {10'000}, {{Timescale, Network, Sightlines, Organization, Dates}});
    })
    ->Unit(benchmark::kMillisecond);

// Argument 1: what is timed: OK's own work, the pages applied and the
// window's hint merged with the view held (0), or the one update this leads
// to, the view running what OK merged (1).
void BM_OptionsWindowOk(benchmark::State& state) {
  FormatWindowBench bench(static_cast<std::int32_t>(state.range(0)));
  if (!bench.isOpen()) {
    state.SkipWithError("the view was not made");
    return;
  }
  const bool update = state.range(1) != 0;
  bench.host->deferRelease = true;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<orvanto::OptionsWindow> window = bench.open();
    if (!update) state.ResumeTiming();
    FormatWindowBench::clickOk(*window);
    if (update) {
      if (bench.view->getUpdatePipeline().getPendingHint().getFlags() == 0) state.SkipWithError("OK merged nothing");
      state.ResumeTiming();
    } else {
      state.PauseTiming();
    }
    bench.host->releaseDeferred();
    if (update) state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
  if (bench.host->deferred != static_cast<int>(state.iterations())) state.SkipWithError("OK did not release once");
}
BENCHMARK(BM_OptionsWindowOk)
    ->ArgNames({"activities", "update"})
    ->Apply([](benchmark::internal::Benchmark* b) {
      applyScheduleSizes(b, {10'000, 100'000}, {{0, 1}});
    })
    ->Unit(benchmark::kMillisecond);

}  // namespace
