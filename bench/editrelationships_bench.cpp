// The relationship editor filled with 10, 100 and 1,000 relationships of a
// generated, scheduled schedule of 10,000 and 100,000 activities (and 10 of
// 1,000): the dialog
// made, its rows' controls created and laid out once, as the chart's "Edit
// Relationships..." opens it (100 rows: 150 ms at most). Destroying it is not
// timed. The toolkit needs a display: run under xvfb-run.
#include "dialogs/editrelationships.h"
#include "dialogs/fieldlistctrl.h"
#include "editrelationshipsfixture.h"
#include "generatedschedule.h"
#include "projectmanager.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

void BM_EditRelationshipsFilled(benchmark::State& state) {
  const auto rows = static_cast<std::size_t>(state.range(0));
  schedule::ProjectManager& project = exportedProject(static_cast<std::int32_t>(state.range(1)));
  const std::vector<editing::RelationshipSpec> relationships =
      firstRelationships(*project.getActiveActivityManager(), rows);
  if (relationships.size() != rows) {
    state.SkipWithError("the schedule has too few relationships");
    return;
  }
  ProjectOnlyHost host(project);
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(800, 600));
  frame->Show();
  std::size_t shown = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<orvanto::EditRelationships> dialog = makeRelationshipEditor(host, relationships, frame);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    shown = dialog->getFieldList()->getRowCount();
    dialog.reset();
  }
  frame->Destroy();
  wxTheApp->ProcessPendingEvents();
  if (shown != rows) state.SkipWithError("not every relationship got its row");
  state.counters["rows"] = static_cast<double>(shown);
}
BENCHMARK(BM_EditRelationshipsFilled)
    ->ArgNames({"rows", "activities"})
    // The tests' smoke run takes this one alone.
    ->Args({10, 1'000})
    ->Args({10, 10'000})
    ->Args({100, 10'000})
    ->Args({1'000, 10'000})
    ->Args({10, 100'000})
    ->Args({100, 100'000})
    ->Args({1'000, 100'000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
