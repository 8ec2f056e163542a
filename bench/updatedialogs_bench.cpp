// Begin Update, Update on Schedule and Project Info over generated, scheduled
// schedules of 1k, 10k and 100k activities, each made with its controls and
// filled from the project (100,000: 100 ms at most each). What grows with the
// schedule is the latest finish the progress bar and "Project Finish:" read,
// and the storepoint names the proposed name is checked against.
// - BM_BeginUpdateBuilt, BM_UpdateOnSchedBuilt, BM_ProjectInfoBuilt: the
//   dialog made over the frame; its destruction is outside the timing.
// The toolkit needs a display: run under xvfb-run.
#include "activitymanager.h"
#include "benchsizes.h"
#include "dialogs/beginupdatedlg.h"
#include "dialogs/projectinfo.h"
#include "dialogs/updateonscheddlg.h"
#include "generatedschedule.h"
#include "projectmanager.h"
#include "storepoint.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace {

struct DatedProject {
  explicit DatedProject(std::int32_t activities) : project(std::make_unique<schedule::ProjectManager>()) {
    project->addStorepoint(generateScheduledStorepoint(activities, "Update 3"));
    project->addDefaultLayout();
    frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(800, 600));
    frame->Show();
    wxYield();
  }
  ~DatedProject() {
    frame->Destroy();
    wxYield();
  }
  DatedProject(const DatedProject&) = delete;
  DatedProject& operator=(const DatedProject&) = delete;

  std::unique_ptr<schedule::ProjectManager> project;
  wxFrame* frame = nullptr;
};

// Times the making of the dialog `make` returns, once per iteration.
void timeMaking(benchmark::State& state, const std::function<std::unique_ptr<wxDialog>(DatedProject&)>& make) {
  DatedProject bench(static_cast<std::int32_t>(state.range(0)));
  bool made = true;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<wxDialog> dialog = make(bench);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    made = made && dialog->GetSizer() != nullptr;
    dialog.reset();
  }
  state.counters["activities"] = static_cast<double>(bench.project->getActiveActivityManager()->getActivityCount());
  if (!made) state.SkipWithError("a dialog was made without its controls");
}

void BM_BeginUpdateBuilt(benchmark::State& state) {
  timeMaking(state, [](DatedProject& bench) {
    return std::make_unique<orvanto::BeginUpdateDlg>(bench.frame, *bench.project, "Update", wxSize(267, 185));
  });
}
BENCHMARK(BM_BeginUpdateBuilt)
    ->Apply(scheduleSizes<1'000, 10'000, 100'000>)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_UpdateOnSchedBuilt(benchmark::State& state) {
  timeMaking(state, [](DatedProject& bench) {
    return std::make_unique<orvanto::UpdateOnSchedDlg>(bench.frame, *bench.project, "Update on Schedule",
                                                       wxSize(267, 185));
  });
}
BENCHMARK(BM_UpdateOnSchedBuilt)
    ->Apply(scheduleSizes<1'000, 10'000, 100'000>)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ProjectInfoBuilt(benchmark::State& state) {
  timeMaking(state, [](DatedProject& bench) {
    return std::make_unique<orvanto::ProjectInfo>(bench.frame, *bench.project, "Project Info", wxSize(233, 123));
  });
}
BENCHMARK(BM_ProjectInfoBuilt)
    ->Apply(scheduleSizes<1'000, 10'000, 100'000>)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
