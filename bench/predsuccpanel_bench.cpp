// The predecessor pane's whole refresh on a change of the selection, its grid
// filled: the rows worked out and the grid emptied and filled again, then
// painted. The selection goes back and forth between two tasks of a
// generated, scheduled schedule of 1k, 10k and 100k activities with 10 and
// with 2,000 predecessors each. Runs under xvfb-run.
#include "activityselection.h"
#include "benchsizes.h"
#include "dialogs/predsucchost.h"
#include "dialogs/predsuccpanel.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "predsuccbench.h"

#include <benchmark/benchmark.h>
#include <wx/accel.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <string>

namespace {

using namespace orvanto;

// The view as the pane sees it, over a document without a view.
class BenchHost : public PredSuccHost {
 public:
  struct NoView : wxView {
    void OnDraw(wxDC*) override {}
  };
  explicit BenchHost(ProjectDocument& document) : document_(document) {}
  wxView& view() override { return view_; }
  ProjectDocument* document() const override { return &document_; }
  editing::ActivitySelection* selection() const override { return &document_.getEditedProject().getSelection(); }
  editing::CommandMessages* commandMessages() override { return nullptr; }
  wxWindow* frame() const override { return nullptr; }
  void postHint(unsigned, const std::string&) override {}
  void lagTo(const editing::RelationshipSpec&) override {}
  void toggleDockPane(std::string_view) override {}
  wxAcceleratorTable acceleratorTable() const override { return wxAcceleratorTable(); }
  wxEvtHandler* mainFrameHandler() const override { return nullptr; }

 private:
  ProjectDocument& document_;
  NoView view_;
};

void BM_PredSuccPaneRefresh(benchmark::State& state) {
  const auto relationships = static_cast<std::size_t>(state.range(1));
  PredSuccBenchProject bench = predSuccBenchProject(static_cast<std::int32_t>(state.range(0)), relationships);
  const std::array<const schedule::Activity*, 2> shown = bench.shown;
  auto* document = new ProjectDocument;
  document->setProjectManager(std::move(bench.project));
  BenchHost host(*document);
  auto* frame = new wxFrame(nullptr, wxID_ANY, "panes", wxDefaultPosition, wxSize(900, 400));
  auto* pane = new PredSuccPanel(&host, true, frame, wxDefaultPosition, wxSize(900, 400));
  frame->Show();
  editing::ActivitySelection& selection = document->getEditedProject().getSelection();
  selection.addActivity(shown[0]);
  pane->refresh();
  std::size_t turn = 1;
  for (auto _ : state) {
    state.PauseTiming();
    selection.clear();
    selection.addActivity(shown[turn % 2]);
    ++turn;
    state.ResumeTiming();
    pane->refresh();
    pane->Update();
  }
  state.counters["rows"] = pane->getGrid()->GetNumberRows();
  if (static_cast<std::size_t>(pane->getGrid()->GetNumberRows()) < relationships + 1)
    state.SkipWithError("fewer rows than relationships");
  pane->forgetHost();
  frame->Destroy();
  wxTheApp->ProcessPendingEvents();
  wxTheApp->ProcessIdle();
  delete document;
}
BENCHMARK(BM_PredSuccPaneRefresh)
    ->ArgNames({"activities", "relationships"})
    ->Apply([](benchmark::internal::Benchmark* b) {
      applyScheduleSizes(b, {1'000, 10'000, 100'000}, {{10, 2'000}});
    })
    ->Unit(benchmark::kMillisecond);

}  // namespace
