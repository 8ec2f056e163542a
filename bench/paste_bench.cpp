// Pasting a copy of every activity of a generated project of n activities
// (1.5 relationships each, two activity codes, one resource assignment each)
// into another of the same IDs, so that every pasted activity is renamed: building the command (naming under Auto
// Number and under Auto-increment, re-linking, network lines), its first perform, its undo and a redo. All must grow
// linearly from 10k to 100k.
#include "coldcaches.h"
#include "editedproject.h"
#include "generatedschedule.h"
#include "pasteactivitycommand.h"
#include "quietbenchmarks.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace {

void threeSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
}

// What Edit > Copy of every activity of `from` puts in the bundle.
prj_convert::ActivityBundle bundleOf(const schedule::ActivityManager& from) {
  prj_convert::ActivityBundle bundle;
  std::unordered_map<const schedule::Activity*, schedule::Activity*> copies;
  for (auto it = from.activitiesBegin(); it != from.activitiesEnd(); ++it) {
    bundle.activities.push_back(**it);
    copies.emplace(*it, &bundle.activities.back());
    const std::size_t position = bundle.activities.size() - 1;
    bundle.setCodeValues(position, from.codesOf(**it));
    bundle.setNetworkLine(position, static_cast<std::int32_t>(position));
  }
  bundle.codes = from.getActivityCodes();
  for (auto it = from.activitiesBegin(); it != from.activitiesEnd(); ++it) {
    for (const schedule::Relationship& r : (*it)->getSuccessors()) {
      schedule::Relationship copy(r);
      copy.setPredecessor(copies.at(r.getPredecessor()));
      copy.setSuccessor(copies.at(r.getSuccessor()));
      bundle.relationships.push_back(copy);
    }
  }
  bundle.resources = std::make_shared<schedule::ResourceLibrary>();
  for (const schedule::ResourceAssignment& assignment : from.getResourceLibrary()) {
    const std::shared_ptr<schedule::Resource>& resource = assignment.getResource();
    if (!bundle.resources->findResourceByName(resource->getName())) {
      bundle.resources->addResource(std::make_shared<schedule::Resource>(*resource));
    }
    bundle.resources->addAssignment(schedule::ResourceAssignment(
        copies.at(assignment.getActivity()), bundle.resources->findResourceByName(resource->getName()),
        assignment.getFixedType(), assignment.getAllocation(), assignment.getAccrueAt()));
  }
  return bundle;
}

// Two generated projects of the same IDs, with codes and one resource
// assignment per activity, and a copy of all the activities of the second:
// as a paste from another project of the same shape, whose code library the
// first one shares.
struct PasteTarget {
  explicit PasteTarget(std::int32_t count) {
    const auto crew =
        std::make_shared<schedule::Resource>("Crew", schedule::Resource::Labor, "h", schedule::BaseUnit::Days, 4.0, 8.0,
                                             schedule::currency_t{}, schedule::currency_t{});
    const auto withCrew = [&](schedule::ActivityManager& schedule) {
      schedule.getResourceLibrary().addResource(std::make_shared<schedule::Resource>(*crew));
      const auto own = schedule.getResourceLibrary().findResourceByName("Crew");
      for (auto it = schedule.activitiesBegin(); it != schedule.activitiesEnd(); ++it) {
        schedule.getResourceLibrary().addAssignment(schedule::ResourceAssignment(
            *it, own, schedule::ResourceAssignment::Base, 1.0, schedule::ResourceAssignment::Prorated));
      }
    };
    std::unique_ptr<schedule::ProjectManager> source = generateComparedProject(count);
    schedule::ActivityManager& from = *source->getActiveActivityManager();
    withCrew(from);
    bundle = bundleOf(from);
    edited.takeOver(generateComparedProject(count));
    schedule::ActivityManager& into = *edited.getProjectManager().getActiveActivityManager();
    into.setActivityCodes(from.getActivityCodes());
    withCrew(into);
  }
  editing::EditedProject edited;
  prj_convert::ActivityBundle bundle;
};

editing::PasteOptions autoIncrement() {
  editing::PasteOptions options;
  options.mode = editing::PasteMode::AutoIncrement;
  options.text = "P";
  options.number = 10;
  return options;
}

void BM_PasteBuild(benchmark::State& state, const editing::PasteOptions& options) {
  PasteTarget target(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    coldStep(state);
    editing::PasteActivityCommand command(target.bundle, options, target.edited);
    benchmark::DoNotOptimize(&command.getActivities());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(BM_PasteBuild, AutoNumber, editing::PasteOptions{})->Apply(threeSizes);
BENCHMARK_CAPTURE(BM_PasteBuild, AutoIncrement, autoIncrement())->Apply(threeSizes);

// The first perform of a new command, then (untimed) its undo. With
// `warmUp`, one paste and its undo go untimed before the first: the schedule's
// store then holds the freed room a paste reuses at every size, where without
// it a large size, run once, times making that room as well.
void pasteDo(benchmark::State& state, bool warmUp) {
  PasteTarget target(static_cast<std::int32_t>(state.range(0)));
  if (warmUp) {
    editing::PasteActivityCommand command(target.bundle, editing::PasteOptions{}, target.edited);
    target.edited.doCommand(command);
    target.edited.undoCommand(command);
  }
  for (auto _ : state) {
    state.PauseTiming();
    editing::PasteActivityCommand command(target.bundle, editing::PasteOptions{}, target.edited);
    evictCaches();
    state.ResumeTiming();
    benchmark::DoNotOptimize(target.edited.doCommand(command).succeeded);
    state.PauseTiming();
    target.edited.undoCommand(command);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_PasteDo(benchmark::State& state) { pasteDo(state, false); }
void BM_PasteDoAfterWarmUp(benchmark::State& state) { pasteDo(state, true); }
BENCHMARK(BM_PasteDo)->Apply(threeSizes);
BENCHMARK(BM_PasteDoAfterWarmUp)->Apply(threeSizes);

// The first perform of a new command into a schedule that has never taken a
// paste, at every size: each timed step makes the room it fills, where
// BM_PasteDo's small sizes, run many times, reuse the room of the step before.
void BM_PasteDoIntoNewSchedule(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto target = std::make_unique<PasteTarget>(static_cast<std::int32_t>(state.range(0)));
    auto command =
        std::make_unique<editing::PasteActivityCommand>(target->bundle, editing::PasteOptions{}, target->edited);
    evictCaches();
    state.ResumeTiming();
    benchmark::DoNotOptimize(target->edited.doCommand(*command).succeeded);
    state.PauseTiming();
    command.reset();
    target.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PasteDoIntoNewSchedule)->Apply(threeSizes);

// Undo, then (untimed) the redo that brings the next undo its work; or the
// other way round.
void undoOrRedo(benchmark::State& state, bool timeUndo) {
  PasteTarget target(static_cast<std::int32_t>(state.range(0)));
  editing::PasteActivityCommand command(target.bundle, editing::PasteOptions{}, target.edited);
  target.edited.doCommand(command);
  evictCaches();
  for (auto _ : state) {
    if (!timeUndo) state.PauseTiming();
    target.edited.undoCommand(command);
    if (!timeUndo) {
      evictCaches();
      state.ResumeTiming();
    }
    if (timeUndo) state.PauseTiming();
    benchmark::DoNotOptimize(target.edited.doCommand(command).succeeded);
    if (timeUndo) {
      evictCaches();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_PasteUndo(benchmark::State& state) { undoOrRedo(state, true); }
void BM_PasteRedo(benchmark::State& state) { undoOrRedo(state, false); }
BENCHMARK(BM_PasteUndo)->Apply(threeSizes);
BENCHMARK(BM_PasteRedo)->Apply(threeSizes);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
