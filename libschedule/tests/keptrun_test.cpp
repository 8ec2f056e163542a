// A schedule run that kept what the last run packed reloads only the
// activities whose values changed. These edits reach the stored activities
// without the manager's edit calls (or change what the run reads beside the
// activities): the next run must still reach what a run of a fresh copy does.

#include "activitychangelog.h"
#include "activitymanager.h"
#include "calendar.h"
#include "nonwork.h"
#include "randomnetwork.h"
#include "scheduleresults.h"
#include "scheduletime.h"
#include "smallnetwork.h"

#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace schedule;
using scheduletest::at;
using scheduletest::RandomNetwork;
using scheduletest::SmallNetwork;

namespace {

struct KeptRunEdit {
  std::string name;
  // The options of every run, when the edit needs some to matter.
  std::function<void(ScheduleOptions&)> options;
  // Changes the activity in place (or the schedule around it); false when the
  // edit does not apply to this activity.
  std::function<bool(ActivityManager&, Activity&, RandomNetwork&)> apply;
};

BaseSpan daysSpan(std::int32_t count) { return BaseSpan(count, BaseUnit::Days); }

std::vector<KeptRunEdit> keptRunEdits() {
  return {
      {"original duration by its setter",
       {},
       [](ActivityManager&, Activity& a, RandomNetwork&) {
         if (!a.hasDuration()) return false;
         a.setOriginalDuration(daysSpan(a.getOriginalDuration().count + 3));
         return true;
       }},
      {"remaining duration by its setter",
       {},
       [](ActivityManager&, Activity& a, RandomNetwork&) {
         if (!a.hasDuration() || a.isFinished()) return false;
         a.setRemainingDuration(daysSpan(a.getRemainingDuration().count + 4));
         return true;
       }},
      {"duration at completion by its setter",
       // Done work is the duration at completion less the remaining one only
       // when the run ignores the data date.
       [](ScheduleOptions& options) {
         options.statusMode = ScheduleOptions::StatusOnMaster;
         options.useActuals = 1;
         options.useDataDate = 0;
       },
       [](ActivityManager&, Activity& a, RandomNetwork&) {
         if (!a.hasDuration() || !a.isStarted() || a.isFinished()) return false;
         a.setDurationAtCompletion(daysSpan(a.getDurationAtCompletion().count + 5));
         return true;
       }},
      {"constraint by its setter", [](ScheduleOptions& options) { options.useConstraints = 1; },
       [](ActivityManager&, Activity& a, RandomNetwork& network) {
         a.setConstraint(ConstraintType::StartNoEarlier, network.projectStart + boost::gregorian::days(30));
         return true;
       }},
      {"actual start by its setter",
       {},
       [](ActivityManager&, Activity& a, RandomNetwork& network) {
         if (a.isStarted()) return false;
         a.setActualStart(network.dataDate - boost::gregorian::days(3));
         return true;
       }},
      {"type by its setter",
       {},
       [](ActivityManager&, Activity& a, RandomNetwork&) {
         if (a.getType() != Activity::Task) return false;
         a.setType(Activity::FinishMilestone);
         return true;
       }},
      {"calendar assigned",
       {},
       [](ActivityManager& manager, Activity& a, RandomNetwork&) {
         const auto& calendars = manager.getCalendars();
         const auto current = manager.getCalendar(&a);
         for (const auto& calendar : calendars) {
           if (calendar == current) continue;
           return manager.assignCalendar(&a, calendar);
         }
         return false;
       }},
      {"working time of its calendar",
       {},
       [](ActivityManager& manager, Activity& a, RandomNetwork&) {
         // Wednesdays off: spans across them measure shorter from now on.
         const auto calendar = manager.getCalendar(&a);
         return calendar != nullptr && calendar->addNonWork(std::make_shared<InternalWeekly>(std::int16_t{3}));
       }},
      {"default calendar",
       {},
       [](ActivityManager& manager, Activity&, RandomNetwork&) {
         for (const auto& calendar : manager.getCalendars()) {
           if (calendar == manager.getDefaultCalendar()) continue;
           return manager.setDefaultCalendar(calendar);
         }
         return false;
       }},
      {"status mode",
       {},
       [](ActivityManager&, Activity&, RandomNetwork& network) {
         auto& mode = network.scheduleOptions.statusMode;
         mode = mode == ScheduleOptions::StatusOnCurrent ? ScheduleOptions::StatusOnMaster
                                                         : ScheduleOptions::StatusOnCurrent;
         return true;
       }},
  };
}

// Each edit to the middle activity of random networks, between runs that
// keep what they packed, against a run of a fresh copy: every result, and
// the evaluations each pass counts.
void expectKeptRunsLikeFreshOnes(const std::vector<KeptRunEdit>& edits) {
  for (const KeptRunEdit& edit : edits) {
    std::int32_t applied = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
      RandomNetwork network = scheduletest::makeRandomNetwork(seed);
      if (edit.options) edit.options(network.scheduleOptions);
      auto engine = scheduletest::buildNetwork(network);
      // Twice: the second run is the first to reuse the kept run.
      engine->schedule(network.dataDate, network.scheduleOptions, {});
      engine->schedule(network.dataDate, network.scheduleOptions, {});
      auto middle = engine->activitiesBegin();
      std::advance(middle, static_cast<std::ptrdiff_t>(engine->getActivityCount() / 2));
      if (!edit.apply(*engine, **middle, network)) continue;
      ++applied;
      // Copied before the run: a run writes some of what the next one reads.
      ActivityManager fresh(*engine);
      const bool kept = engine->schedule(network.dataDate, network.scheduleOptions, {});
      const bool freshScheduled = fresh.schedule(network.dataDate, network.scheduleOptions, {});
      EXPECT_EQ(kept, freshScheduled) << edit.name << ", seed " << seed;
      EXPECT_EQ(engine->getForwardCount(), fresh.getForwardCount()) << edit.name << ", seed " << seed;
      EXPECT_EQ(engine->getBackwardCount(), fresh.getBackwardCount()) << edit.name << ", seed " << seed;
      const auto differences = scheduletest::compareActivities(fresh, *engine, scheduletest::cpmResultFields());
      if (!differences.empty())
        ADD_FAILURE() << edit.name << ", seed " << seed << ":\n" << differences.front().table("fresh run", "kept run");
    }
    EXPECT_GT(applied, 0) << edit.name << " never applied";
  }
}

TEST(KeptRun, EditsOutsideTheManagersCallsReachTheNextRun) { expectKeptRunsLikeFreshOnes(keptRunEdits()); }

// The edits the editing commands make through the manager; those of the
// network make the next run pack it afresh.
TEST(KeptRun, EditsThroughTheManagerReachTheNextRun) {
  const auto lastSuccessorOf = [](const Activity& a) -> const Relationship* {
    return a.getSuccessors().empty() ? nullptr : &a.getSuccessors().back();
  };
  expectKeptRunsLikeFreshOnes({
      {"values replaced through setActivity",
       {},
       [](ActivityManager& manager, Activity& a, RandomNetwork& network) {
         Activity edited = a;
         if (edited.hasDuration()) edited.setOriginalDuration(daysSpan(edited.getOriginalDuration().count + 2));
         edited.setConstraint(ConstraintType::StartNoEarlier, network.projectStart + boost::gregorian::days(20));
         return manager.setActivity(edited);
       }},
      {"an earlier copy written back through setActivity",
       {},
       [](ActivityManager& manager, Activity& a, RandomNetwork& network) {
         if (!a.hasDuration()) return false;
         // Holds the results and the stamp of the runs before.
         const Activity earlier = a;
         a.setOriginalDuration(daysSpan(a.getOriginalDuration().count + 6));
         manager.schedule(network.dataDate, network.scheduleOptions, {});
         return manager.setActivity(earlier);
       }},
      {"deleted", {}, [](ActivityManager& manager, Activity& a, RandomNetwork&) { return manager.deleteActivity(&a); }},
      {"a successor added",
       {},
       [](ActivityManager& manager, Activity& a, RandomNetwork&) {
         Activity added("Z9000", BaseUnit::Days);
         added.setOriginalDuration(daysSpan(40));
         Activity* stored = manager.addActivity(added);
         if (stored == nullptr) return false;
         Relationship link(&a, stored);
         link.setType(Relationship::FS);
         return manager.addRelationship(link, false) == RelationshipStatus::RelationshipAdded;
       }},
      {"a relationship's lag changed",
       {},
       [&](ActivityManager& manager, Activity& a, RandomNetwork&) {
         const Relationship* last = lastSuccessorOf(a);
         if (last == nullptr) return false;
         const Relationship old = *last;
         Relationship changed = old;
         changed.setLag(daysSpan(old.getLag().count + 9));
         return manager.deleteRelationship(old) &&
                manager.addRelationship(changed, false) == RelationshipStatus::RelationshipAdded;
       }},
      {"a relationship removed",
       {},
       [&](ActivityManager& manager, Activity& a, RandomNetwork&) {
         const Relationship* last = lastSuccessorOf(a);
         return last != nullptr && manager.deleteRelationship(Relationship(*last));
       }},
      {"an edit followed by more changes than the change log keeps",
       {},
       [](ActivityManager&, Activity& a, RandomNetwork&) {
         if (!a.hasDuration()) return false;
         a.setOriginalDuration(daysSpan(a.getOriginalDuration().count + 5));
         Activity elsewhere("Z9001", BaseUnit::Days);
         for (std::uint64_t i = 0; i <= ActivityChangeLog::capacity; ++i) elsewhere.setOriginalDuration(daysSpan(1));
         return true;
       }},
  });
}

// A run after an edit writes back the results it changed, however far from
// the edited activity they lie, and leaves every other activity as it was.
TEST(KeptRun, AnEditReachesExactlyTheActivitiesItChanges) {
  struct Case {
    const char* name;
    std::function<void(SmallNetwork&)> build;
    std::function<void(SmallNetwork&)> edit;
    // The activities whose results differ after the edit (the edited one
    // included when its own results move).
    std::vector<std::string> changed;
  };
  const auto setDuration = [](SmallNetwork& n, const std::string& id, std::int32_t duration) {
    n.activity(id).setOriginalDuration(scheduletest::days(duration));
  };
  const Case cases[] = {
      {"a longer first task moves the chain after it and adds float to a task on its own",
       [](SmallNetwork& n) {
         n.task("A", 2).task("B", 2).task("C", 2).task("D", 2).task("E", 1);
         n.relate("A", Relationship::FS, "B").relate("B", Relationship::FS, "C").relate("C", Relationship::FS, "D");
       },
       [&](SmallNetwork& n) { setDuration(n, "A", 4); },
       {"A", "B", "C", "D", "E"}},
      {"a shorter task on the longest path takes float from the task beside it",
       [](SmallNetwork& n) {
         n.task("A", 5).task("B", 2).task("C", 1);
         n.relate("A", Relationship::FS, "C").relate("B", Relationship::FS, "C");
       },
       [&](SmallNetwork& n) { setDuration(n, "A", 3); },
       {"A", "B", "C"}},
      {"an as-late-as-possible task follows the longer task beside it",
       [](SmallNetwork& n) {
         n.task("A", 2, ConstraintType::AsLateAsPossible).task("B", 5).task("C", 1);
         n.relate("A", Relationship::FS, "C").relate("B", Relationship::FS, "C");
       },
       [&](SmallNetwork& n) { setDuration(n, "B", 7); },
       {"A", "B", "C"}},
      {"a task that grows within its float moves nothing else",
       [](SmallNetwork& n) {
         n.task("A", 5).task("B", 2).task("C", 1);
         n.relate("A", Relationship::FS, "C").relate("B", Relationship::FS, "C");
       },
       [&](SmallNetwork& n) { setDuration(n, "B", 3); },
       {"B"}},
      {"the same duration again changes nothing",
       [](SmallNetwork& n) {
         n.task("A", 5).task("B", 2).task("C", 1);
         n.relate("A", Relationship::FS, "C").relate("B", Relationship::FS, "C");
       },
       [&](SmallNetwork& n) { setDuration(n, "B", 2); },
       {}},
  };
  const Instant dataDate = at(2024, 1, 1);
  const ScheduleOptions options;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmallNetwork network;
    c.build(network);
    // Twice: the second run is the first to reuse the kept run.
    ASSERT_TRUE(network.manager.schedule(dataDate, options, {}));
    ASSERT_TRUE(network.manager.schedule(dataDate, options, {}));
    const ActivityManager before(network.manager);
    c.edit(network);
    ActivityManager fresh(network.manager);
    ASSERT_TRUE(network.manager.schedule(dataDate, options, {}));
    ASSERT_TRUE(fresh.schedule(dataDate, options, {}));

    for (const auto& difference :
         scheduletest::compareActivities(fresh, network.manager, scheduletest::cpmResultFields()))
      ADD_FAILURE() << difference.id << ":\n" << difference.table("fresh run", "kept run");
    // What the run counts over every activity, changed or not.
    EXPECT_EQ(network.manager.getEarliestStart(), fresh.getEarliestStart());
    EXPECT_EQ(network.manager.getLatestFinish(), fresh.getLatestFinish());
    EXPECT_EQ(network.manager.getEarliestEarlyStart(), fresh.getEarliestEarlyStart());
    EXPECT_EQ(network.manager.getLatestEarlyFinish(), fresh.getLatestEarlyFinish());
    EXPECT_EQ(network.manager.getEarliestLateStart(), fresh.getEarliestLateStart());
    EXPECT_EQ(network.manager.getLatestLateFinish(), fresh.getLatestLateFinish());
    std::vector<std::string> changed;
    for (const auto& difference :
         scheduletest::compareActivities(before, network.manager, scheduletest::cpmResultFields()))
      changed.push_back(difference.id);
    std::sort(changed.begin(), changed.end());
    EXPECT_EQ(changed, c.changed);
  }
}

}  // namespace
