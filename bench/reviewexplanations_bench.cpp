// The explanation review over a generated, scheduled schedule of 10k and 100k
// activities, each explained once (10,000 explanations: the dialog opens in
// 100 ms at most).
// - BM_ExplanationReviewCollect: the entries gathered from the checker and
//   put in their fixed order, without a window.
// - BM_ReviewExplanationsShown: the dialog made, shown and its events
//   handled until it is first painted, as the planner waits for it.
// - BM_ReviewExplanationsOk: OK with the first entry marked for deletion:
//   what remains written back into the checker; the checker is put back
//   outside the timing.
// The toolkit needs a display: run under xvfb-run.
#include "activity.h"
#include "activitymanager.h"
#include "benchsizes.h"
#include "checker/cpmchecker.h"
#include "dialogs/reviewexplanations.h"
#include "document/projectdocument.h"
#include "explanationreview.h"
#include "firstpaint.h"
#include "generatedschedule.h"
#include "projectmanager.h"
#include "storepoint.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/docview.h>
#include <wx/frame.h>

#include <chrono>
#include <cstdint>
#include <memory>

namespace {

// A view that only carries its document, which is all the dialog asks of it.
class BenchView : public wxView {
 public:
  void OnDraw(wxDC*) override {}
};

struct ReviewBench {
  explicit ReviewBench(std::int32_t activities) {
    auto project = std::make_unique<schedule::ProjectManager>();
    project->addStorepoint(generateScheduledStorepoint(activities, "Current"));
    project->addDefaultLayout();
    schedule::ActivityManager& schedule = *project->getActiveActivityManager();
    for (auto at = schedule.activitiesBegin(); at != schedule.activitiesEnd(); ++at) {
      const schedule::Activity& activity = **at;
      schedule.getCpmChecker().setExplanation(
          schedule::Explanation("Explained for " + activity.getId(), schedule::ExplanationType::ExcessiveDuration),
          activity.getUuid());
    }
    document = new orvanto::ProjectDocument;
    document->setProjectManager(std::move(project));
    view.SetDocument(document);
    frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(800, 600));
    frame->Show();
    wxYield();
  }
  ~ReviewBench() {
    frame->Destroy();
    wxYield();
    view.SetDocument(nullptr);
    delete document;
  }
  ReviewBench(const ReviewBench&) = delete;
  ReviewBench& operator=(const ReviewBench&) = delete;

  schedule::ActivityManager& schedule() const { return *document->getProjectManager().getActiveActivityManager(); }
  std::unique_ptr<orvanto::ReviewExplanations> makeDialog() {
    return std::make_unique<orvanto::ReviewExplanations>(view, frame, "Review Explanations", wxSize(267, 185));
  }

  orvanto::ProjectDocument* document = nullptr;
  BenchView view;
  wxFrame* frame = nullptr;
};

void BM_ExplanationReviewCollect(benchmark::State& state) {
  const ReviewBench bench(static_cast<std::int32_t>(state.range(0)));
  std::size_t entries = 0;
  for (auto _ : state) {
    const editing::ExplanationReview review(bench.schedule());
    entries = review.size();
    benchmark::DoNotOptimize(entries);
  }
  state.counters["explanations"] = static_cast<double>(entries);
  if (entries != static_cast<std::size_t>(state.range(0))) state.SkipWithError("not every explanation was gathered");
}
BENCHMARK(BM_ExplanationReviewCollect)->Apply(scheduleSizes<10'000, 100'000>)->Unit(benchmark::kMillisecond);

void BM_ReviewExplanationsShown(benchmark::State& state) {
  ReviewBench bench(static_cast<std::int32_t>(state.range(0)));
  bool painted = true;
  std::size_t entries = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<orvanto::ReviewExplanations> dialog = bench.makeDialog();
    dialog->Show();
    painted = waitForFirstPaint(*dialog) && painted;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    entries = dialog->getReview()->size();
    dialog.reset();
    wxYield();
  }
  state.counters["explanations"] = static_cast<double>(entries);
  if (!painted) state.SkipWithError("the dialog was never painted");
  if (entries != static_cast<std::size_t>(state.range(0))) state.SkipWithError("not every explanation is reviewed");
}
BENCHMARK(BM_ReviewExplanationsShown)
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ReviewExplanationsOk(benchmark::State& state) {
  ReviewBench bench(static_cast<std::int32_t>(state.range(0)));
  const schedule::CollectedExplanations before = bench.schedule().getCpmChecker().collectExplanations();
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<orvanto::ReviewExplanations> dialog = bench.makeDialog();
    dialog->getDeleteBox()->SetValue(true);
    wxButton* ok = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK));
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(ok);
    state.ResumeTiming();
    ok->GetEventHandler()->ProcessEvent(click);
    state.PauseTiming();
    dialog.reset();
    bench.schedule().getCpmChecker().replaceExplanations(before);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReviewExplanationsOk)->Apply(scheduleSizes<10'000, 100'000>)->Unit(benchmark::kMillisecond);

}  // namespace
