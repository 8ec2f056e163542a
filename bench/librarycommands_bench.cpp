// The commands that replace a whole library of the schedule, on generated
// schedules of 1k, 10k and 100k activities ("Current" of
// generateComparedProject on show): each iteration makes the command,
// performs it and undoes it. The field library change walks every activity
// once per perform and per undo; the code library change visits only the
// holders of the values it drops, so both grow linearly.
//
// The user-defined field library change drops one of three fields, each with
// a value on every activity, and adds a fourth; the code library change drops
// the second grouping code, which six activities in seven hold. Every run
// also counts the bytes a perform allocates: what the history keeps of the
// command is that at most (the dropped values or holders, sized exactly, and
// the old library).
#include "benchsizes.h"
#include "codecommands.h"
#include "coldcaches.h"
#include "countingnew.h"
#include "editedproject.h"
#include "generatedschedule.h"
#include "udfcommands.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using schedule::UserDefinedField;
using schedule::UserDefinedType;

struct EditedSchedule {
  explicit EditedSchedule(std::int32_t activities) { edited.takeOver(generateComparedProject(activities)); }
  schedule::ActivityManager& schedule() { return *edited.getProjectManager().getActiveActivityManager(); }
  editing::EditedProject edited;
};

// Runs make(), perform and undo per iteration; counts the perform's bytes.
template <typename Make>
void runLibraryChange(benchmark::State& state, EditedSchedule& project, Make make) {
  double performBytes = 0;
  for (auto _ : state) {
    coldStep(state);
    auto command = make();
    const long long before = countingnew::allocatedBytes.load();
    benchmark::DoNotOptimize(project.edited.doCommand(*command));
    performBytes = static_cast<double>(countingnew::allocatedBytes.load() - before);
    // Undo is a click of its own.
    coldStep(state);
    benchmark::DoNotOptimize(project.edited.undoCommand(*command));
  }
  state.counters["bytes/perform"] = performBytes;
  state.SetComplexityN(state.range(0));
}

// Three fields with a value on every activity: what the field library change
// works on.
struct FieldValues {
  explicit FieldValues(EditedSchedule& project) {
    for (const UserDefinedField& field : {room, inspected, weight}) project.schedule().addUserDefinedField(field);
    project.schedule().getActivities(all);
    for (std::size_t at = 0; at < all.size(); ++at) {
      all[at]->setUserDefinedData(room.uuid, "Room " + std::to_string(at % 500));
      all[at]->setUserDefinedData(inspected.uuid, project.schedule().getProjectStart());
      all[at]->setUserDefinedData(weight.uuid, static_cast<double>(at));
    }
  }
  const UserDefinedField room{schedule::newUuid(), "Room", UserDefinedType::Text};
  const UserDefinedField inspected{schedule::newUuid(), "Inspected", UserDefinedType::Date};
  const UserDefinedField weight{schedule::newUuid(), "Weight", UserDefinedType::Number};
  std::vector<schedule::Activity*> all;
};

void BM_UdfLibraryChange(benchmark::State& state) {
  EditedSchedule project(static_cast<std::int32_t>(state.range(0)));
  const FieldValues values(project);
  schedule::UserDefinedFieldLibrary library;
  library.insert(values.inspected);
  library.insert(values.weight);
  library.insert({schedule::newUuid(), "Supplier", UserDefinedType::Text});
  runLibraryChange(state, project, [&] { return std::make_unique<editing::UdfLibraryManipCommand>(library, nullptr); });
  state.counters["dropped"] = static_cast<double>(values.all.size());
}
BENCHMARK(BM_UdfLibraryChange)
    ->Apply(scheduleSizes<1'000, 10'000, 100'000>)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The floor under it: the model installing the library it has, twice, which
// walks every activity's values as the command's perform and undo do and
// drops none. Beyond the cache (100k activities) every walk of the schedule
// costs more per activity.
void BM_ModelWalksEveryValueTwice(benchmark::State& state) {
  EditedSchedule project(static_cast<std::int32_t>(state.range(0)));
  const FieldValues values(project);
  const schedule::UserDefinedFieldLibrary library = project.schedule().getUserDefinedFields();
  for (auto _ : state) {
    project.schedule().setUserDefinedFields(library);
    project.schedule().setUserDefinedFields(library);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ModelWalksEveryValueTwice)
    ->Apply(scheduleSizes<1'000, 10'000, 100'000>)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_CodeLibraryChange(benchmark::State& state) {
  EditedSchedule project(static_cast<std::int32_t>(state.range(0)));
  std::vector<schedule::ActivityCode> library = project.schedule().getActivityCodes();
  const schedule::Uuid dropped = library.at(1).getUuid();
  std::size_t holders = 0;
  for (const auto& [activity, values] : project.schedule().getAllCodeAssignments()) holders += values.count(dropped);
  library.erase(library.begin() + 1);
  runLibraryChange(state, project,
                   [&] { return std::make_unique<editing::ActivityCodesManipCommand>(library, nullptr); });
  state.counters["dropped"] = static_cast<double>(holders);
}
BENCHMARK(BM_CodeLibraryChange)
    ->Apply(scheduleSizes<1'000, 10'000, 100'000>)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
