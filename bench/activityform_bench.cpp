// One activity loaded into the activity editor's form, as a change of the
// selection does: the controls filled, the calendar choice built and the
// labels marked. Nothing of it should grow with the schedule but the list
// of calendars and the look-ups by ID.
#include "activityform.h"
#include "activitymanager.h"
#include "benchsizes.h"
#include "generatedschedule.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "quietbenchmarks.h"
#include "storepoint.h"
#include "uuid.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace schedule;

namespace {

struct FormProject {
  std::unique_ptr<ProjectManager> project = std::make_unique<ProjectManager>();
  std::vector<Activity*> activities;

  explicit FormProject(std::int32_t size) {
    std::unique_ptr<Storepoint> storepoint = generateScheduledStorepoint(size, "Current");
    const Uuid storepointUuid = storepoint->uuid;
    project->addStorepoint(std::move(storepoint));
    auto layout = std::make_unique<Layout>("Form", newUuid());
    const Uuid layoutUuid = layout->getUuid();
    layout->setActiveStorepoint(storepointUuid, "Current");
    project->addLayout(std::move(layout));
    project->setActiveLayout(layoutUuid);
    project->getActiveActivityManager()->getActivities(activities);
  }
};

void BM_LoadOneActivity(benchmark::State& state) {
  FormProject p(static_cast<std::int32_t>(state.range(0)));
  editing::ActivityForm form(*p.project);
  // An activity from the middle of the schedule, then its neighbour, so that
  // every load replaces a loaded activity as walking the schedule does.
  const std::size_t middle = p.activities.size() / 2;
  std::size_t turn = 0;
  for (auto _ : state) {
    form.fillControls(p.activities[middle + (turn++ & 1U)]);
    benchmark::DoNotOptimize(form.restyleLabels());
  }
}
BENCHMARK(BM_LoadOneActivity)->Apply(scheduleSizes<10'000, 100'000>)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
