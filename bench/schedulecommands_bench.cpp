// The whole-schedule commands on generated schedules of 1k, 10k and 100k
// activities, or the sizes ORVANTO_BENCH_SIZES lists
// (generateComparedProject: "Current" on show), each performed and
// undone per iteration: Fill Cell over up to 10,000 selected activities on
// Description and on Activity Type (which retypes relationships), Renumber
// All (to new IDs, and shifted onto the IDs held), Update on Schedule and a
// cost account change. Each must grow linearly; the fills stay under 0.3 s
// and the others under 1 s at 100k.
// "bytes kept" is what a command allocates before its first undo, its
// scratch included; "bytes held" what of it is still allocated then: what
// the history holds until the document closes.
#include "benchsizes.h"
#include "cellcommands.h"
#include "coldcaches.h"
#include "columns/columncatalogue.h"
#include "costaccount.h"
#include "costaccountcommand.h"
#include "countingnew.h"
#include "editedproject.h"
#include "generatedschedule.h"
#include "renumbercommand.h"
#include "updatecommands.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using schedule::Activity;

constexpr std::int32_t kSelected = 10'000;

class Quiet : public editing::CommandMessages {
 public:
  void show(const editing::CommandMessage&) override {}
};

struct WholeSchedule {
  explicit WholeSchedule(std::int32_t activities) { edited.takeOver(generateComparedProject(activities)); }
  schedule::ProjectManager& project() { return edited.getProjectManager(); }
  schedule::ActivityManager& schedule() { return *project().getActiveActivityManager(); }
  std::vector<Activity*> activities() {
    std::vector<Activity*> all;
    schedule().getActivities(all);
    return all;
  }

  editing::EditedProject edited;
  Quiet messages;
};

// Builds a command, then performs and undoes it once per iteration; the
// bytes of the build and the first perform are what the history keeps.
void runCommand(benchmark::State& state, WholeSchedule& project,
                const std::function<std::unique_ptr<editing::Command>()>& make) {
  double kept = 0;
  double held = 0;
  std::chrono::duration<double, std::milli> making{0}, performing{0}, undoing{0};
  for (auto _ : state) {
    coldStep(state);
    const long long before = countingnew::allocatedBytes.load();
    const long long liveBefore = countingnew::liveBytes.load();
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<editing::Command> command = make();
    const auto made = std::chrono::steady_clock::now();
    if (!project.edited.doCommand(*command).succeeded) state.SkipWithError("perform failed");
    const auto performed = std::chrono::steady_clock::now();
    kept = static_cast<double>(countingnew::allocatedBytes.load() - before);
    held = static_cast<double>(countingnew::liveBytes.load() - liveBefore);
    // Undo is a click of its own.
    coldStep(state);
    const auto undoStart = std::chrono::steady_clock::now();
    if (!project.edited.undoCommand(*command).succeeded) state.SkipWithError("undo failed");
    const auto undone = std::chrono::steady_clock::now();
    making += made - start;
    performing += performed - made;
    undoing += undone - undoStart;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["bytes kept"] = kept;
  state.counters["bytes held"] = held;
  state.counters["make ms"] = making.count() / runs;
  state.counters["perform ms"] = performing.count() / runs;
  state.counters["undo ms"] = undoing.count() / runs;
  state.SetComplexityN(state.range(0));
}

void fill(benchmark::State& state, const std::string& typeId, const std::function<void(Activity&)>& source) {
  WholeSchedule project(static_cast<std::int32_t>(state.range(0)));
  std::vector<Activity*> all = project.activities();
  Activity focused(*all.front());
  source(focused);
  project.schedule().setActivity(focused);
  editing::ActivitySelection& selection = project.edited.getSelection();
  selection.setFocusedActivity(all.front());
  // Every tenth activity, the way a planner picks rows all over a chart.
  const std::size_t step = std::max<std::size_t>(1, all.size() / kSelected);
  for (std::size_t at = 0; at < all.size() && selection.size() < kSelected; at += step) selection.addActivity(all[at]);
  selection.setFocusedColumn(schedule::makeColumn(&project.project(), typeId));
  runCommand(state, project, [&] { return std::make_unique<editing::FillCellCommand>(selection, &project.messages); });
  state.counters["selected"] = static_cast<double>(selection.size());
}

void BM_FillCellDescription(benchmark::State& state) {
  fill(state, "description", [](Activity& a) { a.setDescription("Pour the pile caps of the east quay"); });
}
BENCHMARK(BM_FillCellDescription)
    ->Apply(scheduleSizes<1'000, 10'000, 100'000>)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// A start milestone's finish relates to nothing: the FS and FF relationships
// from the targets become SS and SF.
void BM_FillCellActivityType(benchmark::State& state) {
  fill(state, "activity-type", [](Activity& a) { a.setType(Activity::StartMilestone); });
}
BENCHMARK(BM_FillCellActivityType)
    ->Apply(scheduleSizes<1'000, 10'000, 100'000>)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_RenumberAll(benchmark::State& state) {
  WholeSchedule project(static_cast<std::int32_t>(state.range(0)));
  editing::RenumberActivitiesCommand::IdMap ids;
  std::int32_t number = 0;
  for (const Activity* activity : project.activities())
    ids.emplace(activity->getUuid(), "R" + std::to_string(++number));
  runCommand(state, project, [&] {
    return std::make_unique<editing::RenumberActivitiesCommand>(project.schedule(), ids, &project.messages);
  });
}
BENCHMARK(BM_RenumberAll)->Apply(scheduleSizes<1'000, 10'000, 100'000>)->Unit(benchmark::kMillisecond)->Complexity();

// Each activity takes the ID of the one after it, the last a new one: every
// new ID is held when the renumbering starts, so every activity goes through
// a temporary ID.
void BM_RenumberAllShifted(benchmark::State& state) {
  WholeSchedule project(static_cast<std::int32_t>(state.range(0)));
  editing::RenumberActivitiesCommand::IdMap ids;
  const std::vector<Activity*> all = project.activities();
  for (std::size_t at = 0; at < all.size(); ++at)
    ids.emplace(all[at]->getUuid(), at + 1 < all.size() ? all[at + 1]->getId() : "Z" + std::to_string(at));
  runCommand(state, project, [&] {
    return std::make_unique<editing::RenumberActivitiesCommand>(project.schedule(), ids, &project.messages);
  });
}
BENCHMARK(BM_RenumberAllShifted)
    ->Apply(scheduleSizes<1'000, 10'000, 100'000>)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_UpdateOnSchedule(benchmark::State& state) {
  WholeSchedule project(static_cast<std::int32_t>(state.range(0)));
  const schedule::Instant date = project.project().getActiveStorepoint()->dataDate + boost::gregorian::days(30);
  runCommand(state, project, [&] {
    return std::make_unique<editing::UpdateOnSchedCommand>(project.project(), date, &project.messages);
  });
}
BENCHMARK(BM_UpdateOnSchedule)
    ->Apply(scheduleSizes<1'000, 10'000, 100'000>)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// A new tree of the root and one account, every tenth activity charged to it.
void BM_CostAccountChange(benchmark::State& state) {
  WholeSchedule project(static_cast<std::int32_t>(state.range(0)));
  auto root = std::make_shared<schedule::CostAccount>("Total Project", &project.schedule());
  auto civil = std::make_shared<schedule::CostAccount>("Civil", &project.schedule());
  root->addChild(civil);
  std::vector<Activity> changed;
  std::vector<Activity*> all = project.activities();
  for (std::size_t at = 0; at < all.size(); at += 10) {
    changed.emplace_back(*all[at]);
    changed.back().setCostAccountUuid(civil->getUuid());
  }
  runCommand(state, project, [&] {
    return std::make_unique<editing::CostAccountManipCommand>(project.schedule(), root, changed, &project.messages);
  });
}
BENCHMARK(BM_CostAccountChange)
    ->Apply(scheduleSizes<1'000, 10'000, 100'000>)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
