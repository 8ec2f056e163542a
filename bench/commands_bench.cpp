// The undoable commands on generated schedules of 1k, 10k and 100k activities
// (generateComparedProject: "Current" on show), the views' updates recorded
// as a headless view does. Every run also counts the bytes the commands
// allocate: per perform and per undo of one activity change, per command
// kept in a long history, and for deleting everything.
//
// One activity change (a description or a duration, and a task turned into a
// Start Milestone with four neighbours) must cost the same at every size; a
// deletion of everything and its undo, and a link over 1,001 rows, grow
// linearly. The undo of the deletion refuses the second add of every
// relationship, logged: that share is timed alone. The last benchmark runs
// one duration change through the view's update (DefaultFlags | Reschedule:
// reschedule and reorganize both), the command's part of it timed alone
// beside it.
#include "activitycommands.h"
#include "activitymanipcommand.h"
#include "benchsizes.h"
#include "countingnew.h"
#include "editedproject.h"
#include "generatedschedule.h"
#include "nowindows.h"
#include "relationshipcommands.h"
#include "updatepipeline.h"

#include <benchmark/benchmark.h>
#include <glog/logging.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using editing::ProjectViewUpdateHints;
using schedule::Activity;

void threeSizes(benchmark::internal::Benchmark* benchmark) { benchmark->Arg(1'000)->Arg(10'000)->Arg(100'000); }

// Boxes nobody reads: the benchmarks' commands refuse nothing they would show.
class NoMessages : public editing::CommandMessages {
 public:
  void show(const editing::CommandMessage&) override {}
};

// The generated project, its views' updates written down.
struct EditedSchedule {
  explicit EditedSchedule(std::int32_t activities) {
    edited.takeOver(generateComparedProject(activities));
    connection = edited.connectUpdate([this](const ProjectViewUpdateHints& hints) { updates.push_back(hints); });
  }
  schedule::ActivityManager& schedule() { return *edited.getProjectManager().getActiveActivityManager(); }
  // The activity in the middle of the store.
  Activity& middle() {
    std::vector<Activity*> all;
    schedule().getActivities(all);
    return *all[all.size() / 2];
  }

  editing::EditedProject edited;
  NoMessages messages;
  std::vector<ProjectViewUpdateHints> updates;
  boost::signals2::scoped_connection connection;
};

std::unique_ptr<editing::ActivityManipCommand> changeOf(const Activity& activity,
                                                        const std::function<void(Activity&)>& edit) {
  auto command = std::make_unique<editing::ActivityManipCommand>(activity, nullptr);
  Activity edited(activity);
  edit(edited);
  command->setNewValues(edited);
  return command;
}

// Performs and undoes the change of one activity per iteration, counting the
// bytes of each half.
void runChange(benchmark::State& state, EditedSchedule& project, Activity& activity,
               const std::function<void(Activity&)>& edit) {
  long long performBytes = 0;
  long long undoBytes = 0;
  for (auto _ : state) {
    auto command = changeOf(activity, edit);
    project.updates.clear();
    const long long before = countingnew::allocatedBytes.load();
    benchmark::DoNotOptimize(project.edited.doCommand(*command));
    const long long performed = countingnew::allocatedBytes.load();
    benchmark::DoNotOptimize(project.edited.undoCommand(*command));
    performBytes += performed - before;
    undoBytes += countingnew::allocatedBytes.load() - performed;
  }
  state.counters["bytes/perform"] = static_cast<double>(performBytes) / static_cast<double>(state.iterations());
  state.counters["bytes/undo"] = static_cast<double>(undoBytes) / static_cast<double>(state.iterations());
  state.SetComplexityN(state.range(0));
}

void BM_ChangeDescription(benchmark::State& state) {
  EditedSchedule project(static_cast<std::int32_t>(state.range(0)));
  runChange(state, project, project.middle(), [](Activity& a) { a.setDescription("Sheet piles, second row"); });
}
BENCHMARK(BM_ChangeDescription)->Apply(threeSizes)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_ChangeDuration(benchmark::State& state) {
  EditedSchedule project(static_cast<std::int32_t>(state.range(0)));
  runChange(state, project, project.middle(), [](Activity& a) {
    a.setOriginalDuration({a.getOriginalDuration().count + 3, a.getOriginalDuration().unit});
  });
}
BENCHMARK(BM_ChangeDuration)->Apply(threeSizes)->Unit(benchmark::kMicrosecond)->Complexity();

// A task in the middle of the store with four relationships to tasks, at
// least one of a type a Start Milestone cannot keep.
Activity& taskWithFourNeighbours(EditedSchedule& project) {
  std::vector<Activity*> all;
  project.schedule().getActivities(all);
  for (std::size_t at = all.size() / 2; at < all.size(); ++at) {
    Activity& a = *all[at];
    if (a.getType() != Activity::Task || a.getPredecessors().size() + a.getSuccessors().size() != 4) continue;
    bool retyped = false;
    for (const schedule::Relationship& r : a.getSuccessors()) {
      retyped = retyped || r.getType() == schedule::Relationship::FS || r.getType() == schedule::Relationship::FF;
    }
    if (retyped) return a;
  }
  return project.middle();
}

void BM_ChangeTaskToStartMilestone(benchmark::State& state) {
  EditedSchedule project(static_cast<std::int32_t>(state.range(0)));
  runChange(state, project, taskWithFourNeighbours(project), [](Activity& a) { a.setType(Activity::StartMilestone); });
}
BENCHMARK(BM_ChangeTaskToStartMilestone)->Apply(threeSizes)->Unit(benchmark::kMicrosecond)->Complexity();

// 10,000 description changes kept in the history, then all undone, newest
// first. The history's bytes are what the kept commands allocated.
void BM_HistoryOfTenThousandChanges(benchmark::State& state) {
  EditedSchedule project(static_cast<std::int32_t>(state.range(0)));
  std::vector<Activity*> all;
  project.schedule().getActivities(all);
  constexpr std::size_t kChanges = 10'000;
  double historyBytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::unique_ptr<editing::ActivityManipCommand>> history;
    history.reserve(kChanges);
    const long long before = countingnew::allocatedBytes.load();
    for (std::size_t at = 0; at < kChanges; ++at) {
      history.push_back(changeOf(*all[at % all.size()], [at](Activity& a) {
        a.setDescription("Change number " + std::to_string(at) + " of the kept history");
      }));
      project.edited.doCommand(*history.back());
    }
    historyBytes = static_cast<double>(countingnew::allocatedBytes.load() - before -
                                       static_cast<long long>(project.updates.size() * sizeof(ProjectViewUpdateHints)));
    project.updates.clear();
    project.updates.reserve(kChanges);
    state.ResumeTiming();
    for (auto command = history.rbegin(); command != history.rend(); ++command) project.edited.undoCommand(**command);
  }
  state.counters["bytes/kept command"] = historyBytes / static_cast<double>(kChanges);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_HistoryOfTenThousandChanges)
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Complexity();

std::vector<const Activity*> everything(EditedSchedule& project) {
  std::vector<const Activity*> all(project.schedule().activitiesBegin(), project.schedule().activitiesEnd());
  return all;
}

// Select all and delete, and its undo timed apart.
void BM_DeleteEverything(benchmark::State& state) {
  EditedSchedule project(static_cast<std::int32_t>(state.range(0)));
  double bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    editing::ActivityDeleteCommand command(everything(project), &project.messages);
    state.ResumeTiming();
    const long long before = countingnew::allocatedBytes.load();
    project.edited.doCommand(command);
    bytes = static_cast<double>(countingnew::allocatedBytes.load() - before);
    state.PauseTiming();
    project.edited.undoCommand(command);
    state.ResumeTiming();
  }
  state.counters["bytes/perform"] = bytes;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DeleteEverything)->Apply(threeSizes)->Unit(benchmark::kMillisecond)->Complexity();

void BM_UndoDeleteEverything(benchmark::State& state) {
  EditedSchedule project(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    editing::ActivityDeleteCommand command(everything(project), &project.messages);
    project.edited.doCommand(command);
    state.ResumeTiming();
    project.edited.undoCommand(command);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UndoDeleteEverything)->Apply(threeSizes)->Unit(benchmark::kMillisecond)->Complexity();

// The schedule refusing, with its ERROR line, a second add of every
// relationship: what an undo of a delete would pay on top if it saved each
// relationship from both its ends.
void BM_ShareRefusedSecondAdds(benchmark::State& state) {
  EditedSchedule project(static_cast<std::int32_t>(state.range(0)));
  std::vector<schedule::Relationship> relationships;
  project.schedule().getRelationships(relationships);
  for (auto _ : state) {
    for (const schedule::Relationship& relationship : relationships) {
      benchmark::DoNotOptimize(project.schedule().addRelationship(relationship, false));
    }
  }
  state.counters["refused"] = static_cast<double>(relationships.size());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ShareRefusedSecondAdds)->Apply(threeSizes)->Unit(benchmark::kMillisecond)->Complexity();

// Edit > Link FS over 1,001 rows: a chain of new relationships through the
// last two activities of every stream of the generated network (places 198
// and 199 of 200), which lead nowhere else, so that the chain closes no loop
// and the batch needs no second search. Performed and undone.
void BM_LinkThousandRows(benchmark::State& state) {
  EditedSchedule project(static_cast<std::int32_t>(state.range(0)));
  std::vector<Activity*> all;
  project.schedule().getActivities(all);
  std::vector<Activity*> rows = {all[1 + 197]};
  for (std::size_t head = 1; head + 199 < all.size(); head += 200) {
    rows.push_back(all[head + 198]);
    rows.push_back(all[head + 199]);
  }
  std::vector<editing::RelationshipSpec> links;
  for (std::size_t row = 0; row + 1 < rows.size(); ++row) {
    links.emplace_back(schedule::Relationship::FS, rows[row]->getId(), rows[row + 1]->getId());
  }
  std::size_t added = 0;
  for (auto _ : state) {
    editing::RelationshipCreateCommand command(links, &project.messages, false);
    benchmark::DoNotOptimize(project.edited.doCommand(command));
    added = command.getRelationships().size();
    project.edited.undoCommand(command);
  }
  state.counters["rows"] = static_cast<double>(rows.size());
  state.counters["added"] = static_cast<double>(added);
  state.counters["loops"] = static_cast<double>(project.schedule().findLoops().size());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LinkThousandRows)->Apply(scheduleSizes<10'000, 100'000>)->Unit(benchmark::kMillisecond)->Complexity();

// One duration change through a headless view's update, as the program runs
// it, and the command alone.
struct HeadlessView {
  explicit HeadlessView(std::int32_t activities) {
    edited.takeOver(generateComparedProject(activities));
    pipeline.setAutoScheduling(true);
    pipeline.update(ProjectViewUpdateHints(ProjectViewUpdateHints::ReorganizedAll, "document opened"));
    connection = edited.connectUpdate([this](const ProjectViewUpdateHints& hints) {
      if (updating) pipeline.update(hints);
    });
  }
  editing::EditedProject edited;
  NoWindows windows;
  editing::UpdatePipeline pipeline{edited, windows};
  bool updating = true;
  boost::signals2::scoped_connection connection;
};

void runDurationEdit(benchmark::State& state, bool withUpdate) {
  HeadlessView view(static_cast<std::int32_t>(state.range(0)));
  view.updating = withUpdate;
  std::vector<Activity*> all;
  view.edited.getProjectManager().getActiveActivityManager()->getActivities(all);
  Activity& activity = *all[all.size() / 2];
  int step = 0;
  for (auto _ : state) {
    auto command = changeOf(activity, [&step](Activity& a) {
      a.setOriginalDuration({a.getOriginalDuration().count + (++step % 2 == 0 ? 1 : -1), a.getOriginalDuration().unit});
    });
    benchmark::DoNotOptimize(view.edited.doCommand(*command));
  }
  state.SetComplexityN(state.range(0));
}

void BM_DurationEditThroughTheUpdate(benchmark::State& state) { runDurationEdit(state, true); }
BENCHMARK(BM_DurationEditThroughTheUpdate)->Apply(scheduleSizes<10'000, 100'000>)->Unit(benchmark::kMillisecond);

void BM_DurationEditCommandAlone(benchmark::State& state) { runDurationEdit(state, false); }
BENCHMARK(BM_DurationEditCommandAlone)->Apply(scheduleSizes<10'000, 100'000>)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
