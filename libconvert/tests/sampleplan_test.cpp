// The plans shipped in data/Samples, opened as the program opens them: the
// office building shows a planner every kind of thing a plan holds, and its
// stored dates are the engine's own; "Small plan" stays empty.

#include "activitymanager.h"
#include "calendar.h"
#include "native/projectfile.h"
#include "progress.h"
#include "scheduletime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace schedule;
using scheduletest::at;

namespace {

// openSample appends the bare file name to this directory, so the tests do not depend on the
// working directory.
const std::filesystem::path kSamples = ORVANTO_SAMPLES_DIR;

// May return null. The check inside is non-fatal, so callers must assert on the pointer before
// using it.
std::unique_ptr<ProjectManager> openSample(const std::string& name) {
  prj_convert::LoadReport report;
  auto project = prj_convert::loadProjectFromPath(kSamples / name, base::silentProgress(), {}, &report);
  // A load can leave out a storepoint and still return a project; the report is where that shows,
  // and a shipped plan must lose none.
  EXPECT_TRUE(report.droppedStorepoints.empty());
  return project;
}

// Copies pointers, not activities, so the result is good only while the storepoint's manager keeps
// those activities.
std::vector<const Activity*> activitiesOf(const Storepoint& storepoint) {
  return {storepoint.activityManager->activitiesBegin(), storepoint.activityManager->activitiesEnd()};
}

// GoogleTest builds a new fixture for each test, so the plan is loaded afresh every time. The test
// that reschedules the storepoints therefore cannot disturb the others.
class OfficeBuildingSample : public ::testing::Test {
 protected:
  void SetUp() override {
    project = openSample("Office building.ovx");
    ASSERT_NE(project, nullptr);
    layout = project->getActiveLayout();
    // The assertions below are fatal, and a fatal failure in SetUp keeps the test body from
    // running, so the bodies may dereference these pointers without checking.
    current = project->getActiveStorepoint();
    ASSERT_NE(layout, nullptr);
    ASSERT_NE(current, nullptr);
  }

  // Owns the loaded plan; layout and current are plain pointers obtained from it and must not be
  // used once it is gone.
  std::unique_ptr<ProjectManager> project;
  const Layout* layout = nullptr;
  const Storepoint* current = nullptr;
};

TEST_F(OfficeBuildingSample, ShowsTheCurrentUpdateComparedWithItsBaseline) {
  EXPECT_EQ(project->title, "Two-Storey Office, Northfield");
  EXPECT_EQ(current->name, "Current");
  EXPECT_EQ(project->getStorepoints().size(), 2u);
  EXPECT_EQ(activitiesOf(*current).size(), 63u);

  std::set<std::string> compared;
  for (const StorepointComparison& comparison : layout->getComparisons()) {
    // Comparisons refer to storepoints by uuid, so a null here would mean that the layout compares
    // with one the plan does not hold.
    const Storepoint* storepoint = project->getStorepoint(comparison.uuid);
    ASSERT_NE(storepoint, nullptr) << comparison.listName;
    compared.insert(storepoint->name);
  }
  EXPECT_EQ(compared, (std::set<std::string>{"Baseline", "Current"}));
  const Storepoint* baseline = nullptr;
  for (const auto& storepoint : project->getStorepoints())
    if (storepoint->name == "Baseline") baseline = storepoint.get();
  ASSERT_NE(baseline, nullptr);
  // The same activities in both, so that every bar has its baseline bar.
  std::set<std::string> currentIds;
  // Sets, since only the presence of an ID in both storepoints matters and not the order in which
  // the activities are stored.
  std::set<std::string> baselineIds;
  for (const Activity* activity : activitiesOf(*current)) currentIds.insert(activity->getId());
  for (const Activity* activity : activitiesOf(*baseline)) baselineIds.insert(activity->getId());
  EXPECT_EQ(currentIds, baselineIds);
  for (const Activity* activity : activitiesOf(*baseline)) EXPECT_TRUE(activity->isNotStarted()) << activity->getId();
}

TEST_F(OfficeBuildingSample, GroupsEveryActivityByThreeNestedWbsLevels) {
  const ActivityManager& schedule = *current->activityManager;
  // Ordered from the outermost level to the innermost. The indices 0, 1 and 2 used below for
  // stage, phase and work package follow this order.
  const std::vector<std::string> levels = {"WBS Level 1", "WBS Level 2", "WBS Level 3"};
  std::vector<Uuid> codes;
  for (const std::string& level : levels) {
    const ActivityCode* code = nullptr;
    for (const ActivityCode& candidate : schedule.getActivityCodes())
      if (candidate.getName() == level) code = &candidate;
    ASSERT_NE(code, nullptr) << level;
    codes.push_back(code->getUuid());
  }
  std::vector<Uuid> shown;
  for (const CodeOption& option : layout->getShownCodeOptions()) shown.push_back(option.codeUuid);
  // Compared as vectors, so the layout has to show these three codes in this order and no further
  // ones.
  EXPECT_EQ(shown, codes);

  // Each work package lies in one phase and each phase in one stage.
  std::map<Uuid, std::set<Uuid>> phasesOfPackage;
  // Each map collects the parents seen for a child value. A work package found under two phases
  // would end up with a set of two and fail the size check below.
  std::map<Uuid, std::set<Uuid>> stagesOfPhase;
  std::vector<std::set<Uuid>> used(levels.size());
  for (const Activity* activity : activitiesOf(*current)) {
    std::vector<Uuid> values;
    for (std::size_t level = 0; level < codes.size(); ++level) {
      const Uuid value = schedule.getAssignedCodeValue(activity->getUuid(), codes[level]);
      // A nil uuid means that the activity has no value for this code. Stopping here also keeps
      // nil values out of the maps, where they would pass for a real group.
      ASSERT_FALSE(value.is_nil()) << activity->getId() << " has no " << levels[level];
      values.push_back(value);
      used[level].insert(value);
    }
    phasesOfPackage[values[2]].insert(values[1]);
    stagesOfPhase[values[1]].insert(values[0]);
  }
  for (const auto& [package, phases] : phasesOfPackage) EXPECT_EQ(phases.size(), 1u);
  for (const auto& [phase, stages] : stagesOfPhase) EXPECT_EQ(stages.size(), 1u);
  EXPECT_EQ(used[0].size(), 3u);
  // Strictly more values at each deeper level, so at least one stage is split into several phases
  // and at least one phase into several packages.
  EXPECT_GT(used[1].size(), used[0].size());
  EXPECT_GT(used[2].size(), used[1].size());
}

TEST_F(OfficeBuildingSample, LinksWithAllFourTypesAndSomeLags) {
  std::map<std::int32_t, int> byType;
  int lagged = 0;
  for (const Activity* activity : activitiesOf(*current)) {
    // Walks successors only, so a link is counted at its predecessor's end and not a second time
    // at the other.
    for (const Relationship& relationship : activity->getSuccessors()) {
      ++byType[relationship.getType()];
      // Anything but zero counts, so a negative lag is included.
      if (relationship.getLag().count != 0) ++lagged;
    }
  }
  for (const auto type : {Relationship::FS, Relationship::SS, Relationship::FF, Relationship::SF})
    EXPECT_GT(byType[type], 0) << "type " << type;
  // operator[] adds a zero for a type never met, so a missing type fails these comparisons instead
  // of throwing.
  EXPECT_GT(byType[Relationship::FS], byType[Relationship::SS]);
  EXPECT_GT(lagged, 5);
}

TEST_F(OfficeBuildingSample, WorksOnAFiveDayAndASixDaySiteCalendar) {
  const ActivityManager& schedule = *current->activityManager;
  std::set<std::string> names;
  for (const auto& calendar : schedule.getCalendars()) names.insert(calendar->getName());
  EXPECT_EQ(names, (std::set<std::string>{"5 Day", "6 Day Site"}));
  ASSERT_NE(schedule.getDefaultCalendar(), nullptr);
  EXPECT_EQ(schedule.getDefaultCalendar()->getName(), "5 Day");
  // Having the calendar in the plan is not enough; the check below wants more than ten activities
  // that work on it.
  const auto site = schedule.getCalendarByName("6 Day Site");
  ASSERT_NE(site, nullptr);
  EXPECT_GT(schedule.getActivitiesWithCalendar(site).size(), 10u);
}

TEST_F(OfficeBuildingSample, HoldsProgressAtItsDataDate) {
  EXPECT_EQ(current->dataDate, at(2026, 5, 11));
  int complete = 0;
  int inProgress = 0;
  int notStarted = 0;
  for (const Activity* activity : activitiesOf(*current)) {
    // Asked first, so that the isStarted branch is left with activities that are under way and not
    // yet finished.
    if (activity->isComplete()) {
      ++complete;
      // A finish may fall exactly on the data date, whereas the start of unfinished work must lie
      // before it.
      EXPECT_LE(activity->getActualFinish(), current->dataDate) << activity->getId();
    } else if (activity->isStarted()) {
      ++inProgress;
      EXPECT_LT(activity->getActualStart(), current->dataDate) << activity->getId();
      // Together with the next check this keeps the remaining duration strictly between zero and
      // the original one: an original count of 10 allows 1 to 9.
      EXPECT_GT(activity->getRemainingDuration().count, 0) << activity->getId();
      EXPECT_LT(activity->getRemainingDuration().count, activity->getOriginalDuration().count) << activity->getId();
      EXPECT_GT(activity->getEarlyFinish(), current->dataDate) << activity->getId();
    } else {
      ++notStarted;
      // Work not yet begun cannot be planned in the past, though it may start on the data date
      // itself.
      EXPECT_GE(activity->getEarlyStart(), current->dataDate) << activity->getId();
    }
  }
  EXPECT_GT(complete, 10);
  EXPECT_GT(inProgress, 0);
  EXPECT_GT(notStarted, 10);
}

// The dates in the file are the engine's: scheduling each storepoint again at
// its data date, with the layout's options, moves nothing.
TEST_F(OfficeBuildingSample, StoresTheDatesTheEngineComputes) {
  using Dates = std::tuple<Instant, Instant, Instant, Instant, std::int32_t, std::int32_t>;
  // Keyed by activity ID, so the comparison does not depend on the order of the activities, and a
  // mismatch can be traced to one of them.
  const auto datesOf = [](const Storepoint& storepoint) {
    std::map<std::string, Dates> dates;
    for (const Activity* activity : activitiesOf(storepoint))
      dates[activity->getId()] = {activity->getEarlyStart(),       activity->getEarlyFinish(),
                                  activity->getLateStart(),        activity->getLateFinish(),
                                  activity->getTotalFloat().count, activity->getFreeFloat().count};
    return dates;
  };
  for (const auto& storepoint : project->getStorepoints()) {
    // Has to be copied before schedule() runs, because that call recalculates the same activities
    // in place.
    const std::map<std::string, Dates> stored = datesOf(*storepoint);
    // Requires a real early start in the file, so the comparison below cannot succeed merely
    // because that date is unset on both sides.
    for (const auto& [id, dates] : stored) EXPECT_FALSE(std::get<0>(dates).is_special()) << id;
    ASSERT_TRUE(storepoint->activityManager->schedule(storepoint->dataDate, layout->getScheduleOptions(),
                                                      base::silentProgress()));
    // Exact equality of all six values for every activity, the two floats included; a shift of a
    // single unit fails.
    EXPECT_EQ(datesOf(*storepoint), stored) << storepoint->name;
  }
}

// Stands outside the fixture, which would open the other plan. The manager must exist even though
// it holds no activities, so an empty plan is told apart from one that has no active storepoint.
TEST(SmallPlanSample, StaysAnEmptyPlan) {
  const auto project = openSample("Small plan.ovx");
  ASSERT_NE(project, nullptr);
  ASSERT_NE(project->getActiveActivityManager(), nullptr);
  EXPECT_EQ(project->getActiveActivityManager()->getActivityCount(), 0u);
}

}  // namespace
