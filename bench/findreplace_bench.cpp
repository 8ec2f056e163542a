// Find and replace over the descriptions of a generated, organized schedule
// (generateComparedProject: "Current" grouped by two activity codes), every
// description about 30 characters long, the view a sink that does nothing.
//
// Find Next with no match makes one pass over every row, the pattern built
// once for the event: linear, 100k rows well under 100 ms. Replace All
// changes every row, one activity change command each, held and released
// as the one view update, then the hint that ends it: linear, 10k matches
// well under 3 s. Alternate runs replace back, so every run changes every
// row.
#include "activity.h"
#include "activitymanipcommand.h"
#include "descriptionfindreplace.h"
#include "editedproject.h"
#include "generatedschedule.h"
#include "nowindows.h"
#include "projectmanager.h"
#include "quietbenchmarks.h"
#include "updatepipeline.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using editing::ProjectViewUpdateHints;

// The view as the search sees it: the rows the pipeline organized, changes
// run on the edited project and kept as a command history keeps them.
class BenchView : public editing::FindReplaceWindow {
 public:
  explicit BenchView(std::int32_t activities) {
    edited.takeOver(generateComparedProject(activities));
    std::vector<schedule::Activity*> all;
    edited.getProjectManager().getActiveActivityManager()->getActivities(all);
    for (schedule::Activity* activity : all) activity->setDescription("Install pier formwork " + activity->getId());
    connection = edited.connectUpdate([this](const ProjectViewUpdateHints& hints) { pipeline.update(hints); });
    pipeline.update(ProjectViewUpdateHints(ProjectViewUpdateHints::ReorganizedAll, "document opened"));
  }

  std::vector<schedule::Activity*> getCandidates() override { return pipeline.getActiveOrganization().getActivities(); }
  void showMatch(const schedule::Activity&, std::size_t, std::size_t) override { ++shown; }
  void submitChange(std::unique_ptr<editing::ActivityManipCommand> change) override {
    if (edited.doCommand(*change).succeeded) history.push_back(std::move(change));
  }
  void showReplacement(const schedule::Activity&) override { ++shown; }
  void tellSearchFinished() override { ++finished; }
  void holdUpdates() override { pipeline.holdUpdates(); }
  void endReplaceAll() override {
    pipeline.releaseUpdates();
    edited.markModified();
    pipeline.update(ProjectViewUpdateHints(ProjectViewUpdateHints::ChartAndTable, "replace all"));
  }
  editing::CommandMessages* getCommandMessages() override { return nullptr; }

  editing::EditedProject edited;
  NoWindows windows;
  editing::UpdatePipeline pipeline{edited, windows};
  boost::signals2::scoped_connection connection;
  std::vector<std::unique_ptr<editing::ActivityManipCommand>> history;
  long long shown = 0;
  long long finished = 0;
};

void BM_FindNextNoMatch(benchmark::State& state) {
  BenchView view(static_cast<std::int32_t>(state.range(0)));
  editing::DescriptionFindReplace search;
  // Without match case, as the dialog starts: every character is folded.
  const editing::FindRequest request{"pile cap", "", false, false};
  for (auto _ : state) search.findNext(request, view);
  if (view.shown != 0 || view.finished != static_cast<long long>(state.iterations())) {
    state.SkipWithError("the pass found a match or did not finish");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

void BM_ReplaceAll(benchmark::State& state) {
  const auto count = static_cast<std::int32_t>(state.range(0));
  BenchView view(count);
  editing::DescriptionFindReplace search;
  const editing::FindRequest there{"pier", "pile", false, false};
  const editing::FindRequest back{"pile", "pier", false, false};
  bool forth = true;
  for (auto _ : state) {
    search.replaceAll(forth ? there : back, view);
    forth = !forth;
    state.PauseTiming();
    if (view.history.size() != static_cast<std::size_t>(count)) state.SkipWithError("not every row was changed");
    view.history.clear();
    state.ResumeTiming();
  }
  state.counters["matches"] = count;
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_FindNextNoMatch)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ReplaceAll)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond)->Complexity();

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
