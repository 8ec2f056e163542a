// Tools > Spell Checker's walk over the rows of a generated, organized
// schedule of 1k, 10k and 100k activities (generateComparedProject, grouped
// by two activity codes), every description three words and a number long,
// with an engine that finds nothing: what a check costs when the planner has
// nothing to correct. No change may be made and no activity copied, so the
// bytes allocated per activity stay those of the engine's answer.
#include "activity.h"
#include "activitymanipcommand.h"
#include "countingnew.h"
#include "generatedschedule.h"
#include "ground/spellcheckengine.h"
#include "layout/font.h"
#include "organization/activitycodebarorganization.h"
#include "projectmanager.h"
#include "view/spellcheckloop.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

schedule::size_g<double> measure(const std::string&, const schedule::font_t&) { return {20.0, 12.6}; }

// Every word is spelled right.
class NothingMisspelled : public orvanto::SpellCheckEngine {
 public:
  bool start() override { return true; }
  std::string checkText(std::string_view text) override { return std::string(text); }
};

class NoQuestions : public orvanto::SpellCheckUserInterface {
 public:
  orvanto::SpellCheckAnswer askAbout(std::string_view) override { return {}; }
};

// Counts what the walk asks of the view.
class CountingWindow : public orvanto::DescriptionCheckWindow {
 public:
  void setCheckedActivity(const schedule::Activity&) override { ++checked; }
  bool isCheckCancelled() const override { return false; }
  void submitCorrection(std::unique_ptr<editing::ActivityManipCommand>) override { ++submitted; }
  editing::CommandMessages* getCommandMessages() override { return nullptr; }

  long long checked = 0;
  long long submitted = 0;
};

void BM_SpellCheckNothingMisspelled(benchmark::State& state) {
  const auto count = static_cast<std::int32_t>(state.range(0));
  const std::unique_ptr<schedule::ProjectManager> project = generateComparedProject(count);
  std::vector<schedule::Activity*> all;
  project->getActiveActivityManager()->getActivities(all);
  for (schedule::Activity* activity : all) activity->setDescription("Install pier formwork " + activity->getId());
  schedule::ActivityCodeBarOrganization rows;
  rows.organize(*project, measure);
  NothingMisspelled engine;
  CountingWindow window;
  long long bytes = 0;
  for (auto _ : state) {
    const long long before = countingnew::allocatedBytes.load();
    // As the menu command does: the rows in order, then the walk.
    const bool finished =
        orvanto::checkDescriptions(rows.getActivities(), engine, std::make_unique<NoQuestions>(), window);
    bytes += countingnew::allocatedBytes.load() - before;
    benchmark::DoNotOptimize(finished);
  }
  if (window.submitted != 0 || window.checked != state.iterations() * count) {
    state.SkipWithError("the walk changed or skipped activities");
  }
  state.counters["bytes/activity"] = static_cast<double>(bytes) / static_cast<double>(state.iterations() * count);
  state.counters["submitted"] = static_cast<double>(window.submitted);
  state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(BM_SpellCheckNothingMisspelled)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
