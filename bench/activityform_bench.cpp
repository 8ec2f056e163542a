// The activity editor's form on one activity: its load, as a change of the
// selection does (the controls filled, the calendar choice built and the
// labels marked); one key typed in Original Duration, with the finish and the
// remaining duration it moves; and the commit, the edited activity built and
// its change performed and undone without a reschedule. Nothing of it should
// grow with the schedule but the list of calendars and the look-ups by ID.
#include "activityform.h"
#include "activityforminput.h"
#include "activitymanager.h"
#include "activitymanipcommand.h"
#include "benchsizes.h"
#include "editedproject.h"
#include "generatedschedule.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "quietbenchmarks.h"
#include "relationship.h"
#include "storepoint.h"
#include "uuid.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace schedule;

namespace {

struct FormProject {
  editing::EditedProject edited;
  std::vector<Activity*> activities;

  explicit FormProject(std::int32_t size) {
    auto project = std::make_unique<ProjectManager>();
    std::unique_ptr<Storepoint> storepoint = generateScheduledStorepoint(size, "Current");
    const Uuid storepointUuid = storepoint->uuid;
    project->addStorepoint(std::move(storepoint));
    auto layout = std::make_unique<Layout>("Form", newUuid());
    const Uuid layoutUuid = layout->getUuid();
    layout->setActiveStorepoint(storepointUuid, "Current");
    project->addLayout(std::move(layout));
    project->setActiveLayout(layoutUuid);
    project->getActiveActivityManager()->getActivities(activities);
    edited.takeOver(std::move(project));
  }
  const ProjectManager& project() const { return edited.getProjectManager(); }
  // An activity from the middle of the schedule.
  Activity* middle() const { return activities[activities.size() / 2]; }
};

// A finish milestone every one of the first 5,000 activities finishes into,
// as a summary milestone closing a schedule is, or a start milestone each of
// them follows; its ID. The relationships are finish to start, which neither
// milestone allows: each change of the milestone retypes them all.
std::string addSummaryMilestone(FormProject& p, Activity::Type type = Activity::FinishMilestone) {
  ActivityManager& schedule = *p.edited.getProjectManager().getActiveActivityManager();
  Activity milestone("SUMMARY", p.middle()->getBaseUnit());
  milestone.setType(type);
  milestone.setCurrentPeriod(p.middle()->getCurrentPeriod());
  Activity* summary = schedule.addActivity(milestone);
  const std::size_t count = std::min<std::size_t>(5'000, p.activities.size());
  for (std::size_t i = 0; i < count; ++i) {
    Relationship r = type == Activity::StartMilestone ? Relationship(summary, p.activities[i])
                                                      : Relationship(p.activities[i], summary);
    r.setType(Relationship::FS);
    schedule.addRelationship(r, false);
  }
  return summary->getId();
}

// The Original Duration text one unit longer than the activity's.
std::string longerDuration(const Activity& activity) {
  return std::to_string(activity.getOriginalDuration().count + 1);
}

void BM_LoadOneActivity(benchmark::State& state) {
  FormProject p(static_cast<std::int32_t>(state.range(0)));
  editing::ActivityForm form(p.project());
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

// Each key types the longer duration or the loaded one back, so that every
// keystroke moves the finish and sets the remaining duration, whose own
// handler then runs.
void BM_OriginalDurationKeystroke(benchmark::State& state) {
  FormProject p(static_cast<std::int32_t>(state.range(0)));
  editing::ActivityForm form(p.project());
  form.fillControls(p.middle());
  const std::string texts[] = {longerDuration(*p.middle()), form.originalDuration.text};
  std::size_t turn = 0;
  for (auto _ : state) {
    form.originalDuration = {texts[turn++ & 1U], true};
    form.onOriginalDurationChanged();
    benchmark::DoNotOptimize(form.restyleLabels());
    benchmark::DoNotOptimize(form.enterEnabled());
  }
  if (form.remainingDuration.text != form.originalDuration.text) state.SkipWithError("remaining did not follow");
}
BENCHMARK(BM_OriginalDurationKeystroke)->Apply(scheduleSizes<10'000, 100'000>)->Unit(benchmark::kMicrosecond);

void BM_CommitAndUndo(benchmark::State& state) {
  FormProject p(static_cast<std::int32_t>(state.range(0)));
  editing::ActivityForm form(p.project());
  form.fillControls(p.middle());
  form.originalDuration = {longerDuration(*p.middle()), true};
  form.onOriginalDurationChanged();
  const std::string id = form.workingCopy().getId();
  for (auto _ : state) {
    editing::ActivityManipCommand change(*p.edited.getProjectManager().getActiveActivityManager()->findActivityById(id),
                                         nullptr);
    change.setNewValues(form.buildEditedActivity());
    change.setCalendar(form.calendar.showsDefaultEntry(), form.calendar.selectedCalendar());
    if (!p.edited.doCommand(change).succeeded || !p.edited.undoCommand(change).succeeded) {
      state.SkipWithError("the change was refused");
      break;
    }
  }
}
BENCHMARK(BM_CommitAndUndo)->Apply(scheduleSizes<10'000, 100'000>)->Unit(benchmark::kMicrosecond);

// The three on a milestone joined to 5,000 activities: its load, a key typed
// in its Description, and the commit of that with its undo.
void loadTypeCommitAndUndo(benchmark::State& state, Activity::Type milestoneType) {
  FormProject p(static_cast<std::int32_t>(state.range(0)));
  const std::string id = addSummaryMilestone(p, milestoneType);
  ActivityManager& schedule = *p.edited.getProjectManager().getActiveActivityManager();
  editing::ActivityForm form(p.project());
  for (auto _ : state) {
    form.fillControls(schedule.findActivityById(id));
    form.description = {"Summary handed over", true};
    benchmark::DoNotOptimize(form.restyleLabels());
    editing::ActivityManipCommand change(*schedule.findActivityById(id), nullptr);
    change.setNewValues(form.buildEditedActivity());
    change.setCalendar(form.calendar.showsDefaultEntry(), form.calendar.selectedCalendar());
    if (!p.edited.doCommand(change).succeeded || !p.edited.undoCommand(change).succeeded) {
      state.SkipWithError("the change was refused");
      break;
    }
  }
}

void BM_SummaryMilestoneLoadTypeCommitAndUndo(benchmark::State& state) {
  loadTypeCommitAndUndo(state, Activity::FinishMilestone);
}
BENCHMARK(BM_SummaryMilestoneLoadTypeCommitAndUndo)
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->Unit(benchmark::kMicrosecond);

// The same on a start milestone with 5,000 successors.
void BM_StartMilestoneLoadTypeCommitAndUndo(benchmark::State& state) {
  loadTypeCommitAndUndo(state, Activity::StartMilestone);
}
BENCHMARK(BM_StartMilestoneLoadTypeCommitAndUndo)->Apply(scheduleSizes<10'000, 100'000>)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
