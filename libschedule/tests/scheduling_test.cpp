#include "scheduling.h"

#include "activitymanager.h"
#include "calendar.h"
#include "logcapture.h"
#include "randomnetwork.h"
#include "scheduleresults.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include "scheduletime.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace schedule;

using scheduletest::at;
using scheduletest::days;

namespace {

// A schedule on the "5 Day" calendar that also knows "6 Day" and "7 Day".
struct Network {
  ActivityManager manager{BaseUnit::Days};

  Network() {
    for (const auto& calendar : makeDefaultCalendars()) manager.addCalendar(calendar);
    manager.setDefaultCalendar(manager.getCalendarByName("5 Day"));
    manager.setProjectStart(at(2024, 1, 1));
  }

  Activity* task(const std::string& id, std::int32_t duration) {
    Activity activity(id, BaseUnit::Days);
    activity.setOriginalDuration(days(duration));
    return manager.addActivity(activity);
  }

  void relate(Activity* predecessor, Activity* successor, std::int32_t type, std::int32_t lag = 0,
              bool checkLoops = true) {
    Relationship r(predecessor, successor);
    r.setType(type);
    r.setLag(days(lag));
    ASSERT_EQ(manager.addRelationship(r, checkLoops), RelationshipStatus::RelationshipAdded);
  }

  void edit(Activity* activity, const std::function<void(Activity&)>& change) {
    Activity copy(*activity);
    change(copy);
    ASSERT_TRUE(manager.setActivity(copy));
  }

  bool run(const Instant& dataDate) { return scheduleByGraphChecked(manager, ScheduleOptions(), dataDate); }
};

// Everything a run may write.
struct Written {
  Period current, early, late;
  BaseSpan totalFloat, freeFloat;
  std::int32_t topologicalIndex;

  explicit Written(const Activity& a)
      : current(a.getCurrentPeriod()),
        early(a.getEarlyPeriod()),
        late(a.getLatePeriod()),
        totalFloat(a.getTotalFloat()),
        freeFloat(a.getFreeFloat()),
        topologicalIndex(a.getTopologicalIndex()) {}

  friend bool operator==(const Written&, const Written&) = default;
};

// Gives an activity recognisable values so that any change to it shows.
void markAsPreviouslyScheduled(Activity& a) {
  a.setCurrentPeriod(Period(at(2023, 5, 1), at(2023, 5, 3)));
  a.setEarlyPeriod(Period(at(2023, 5, 1), at(2023, 5, 3)));
  a.setLatePeriod(Period(at(2023, 6, 1), at(2023, 6, 3)));
  a.setTotalFloat(days(17));
  a.setFreeFloat(days(4));
  a.setTopologicalIndex(42);
}

}  // namespace

TEST(GraphScheduler, WithoutRelationshipsActivitiesStartAtTheDataDateOnTheirOwnCalendar) {
  Network n;
  Activity* weekdays = n.task("A", 3);
  Activity* everyDay = n.task("B", 2);
  ASSERT_TRUE(n.manager.assignCalendar(everyDay, n.manager.getCalendarByName("7 Day")));
  Activity* done = n.task("C", 2);
  n.edit(done, [](Activity& a) { a.setActualPeriod(Period(at(2024, 1, 2), at(2024, 1, 4))); });
  ASSERT_TRUE(done->isComplete());

  const Instant saturday = at(2024, 1, 6);
  ASSERT_TRUE(n.run(saturday));

  EXPECT_EQ(weekdays->getEarlyPeriod(), Period(at(2024, 1, 8), at(2024, 1, 11)));
  EXPECT_EQ(weekdays->getCurrentPeriod(), weekdays->getEarlyPeriod());
  EXPECT_EQ(everyDay->getEarlyPeriod(), Period(saturday, at(2024, 1, 8)));
  // A complete activity is placed on every-day working time, so a weekend
  // data date does not push it to Monday; its current dates stay its actuals.
  EXPECT_EQ(done->getEarlyStart(), saturday);
  EXPECT_EQ(done->getCurrentPeriod(), Period(at(2024, 1, 2), at(2024, 1, 4)));

  // The project finishes with the longest activity: it has no float, the
  // shorter one keeps the difference.
  EXPECT_EQ(weekdays->getLateFinish(), at(2024, 1, 11));
  EXPECT_EQ(weekdays->getTotalFloat(), days(0));
  EXPECT_EQ(everyDay->getLatePeriod(), Period(at(2024, 1, 9), at(2024, 1, 11)));
  EXPECT_EQ(everyDay->getTotalFloat(), days(3));
  for (const Activity* a : {weekdays, everyDay, done}) {
    SCOPED_TRACE(a->getId());
    EXPECT_EQ(a->getFreeFloat(), days(0));
  }
}

TEST(GraphScheduler, FinishToStartChainIsCriticalAndItsFeederKeepsItsFloat) {
  Network n;
  Activity* first = n.task("A", 2);
  Activity* second = n.task("B", 3);
  Activity* feeder = n.task("C", 1);
  n.relate(first, second, Relationship::FS);
  n.relate(feeder, second, Relationship::FS);

  ASSERT_TRUE(n.run(at(2024, 1, 4)));  // a Thursday

  EXPECT_EQ(first->getEarlyPeriod(), Period(at(2024, 1, 4), at(2024, 1, 6)));
  // The working start after Friday's finish is Monday.
  EXPECT_EQ(second->getEarlyPeriod(), Period(at(2024, 1, 8), at(2024, 1, 11)));
  EXPECT_EQ(second->getCurrentPeriod(), second->getEarlyPeriod());
  for (const Activity* a : {first, second}) {
    SCOPED_TRACE(a->getId());
    EXPECT_EQ(a->getLatePeriod(), a->getEarlyPeriod());
    EXPECT_EQ(a->getTotalFloat(), days(0));
    EXPECT_EQ(a->getFreeFloat(), days(0));
  }
  EXPECT_EQ(feeder->getEarlyPeriod(), Period(at(2024, 1, 4), at(2024, 1, 5)));
  EXPECT_EQ(feeder->getLatePeriod(), Period(at(2024, 1, 5), at(2024, 1, 6)));
  EXPECT_EQ(feeder->getTotalFloat(), days(1));
  EXPECT_EQ(feeder->getFreeFloat(), days(1));
}

TEST(GraphScheduler, StartToStartLagCountsThePredecessorsWorkBeforeTheDataDate) {
  struct Case {
    const char* name;
    Instant actualStart;
    Instant successorStart;
  };
  const Instant monday = at(2024, 1, 8);
  const Case cases[] = {
      // Wednesday to Monday is 3 working days: 2 of the 5 days of lag remain.
      {"StartedThreeWorkingDaysBefore", at(2024, 1, 3), at(2024, 1, 10)},
      {"NotStartedKeepsTheWholeLag", Instant(), at(2024, 1, 15)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Network n;
    Activity* predecessor = n.task("P", 10);
    Activity* successor = n.task("S", 2);
    n.relate(predecessor, successor, Relationship::SS, 5);
    if (!c.actualStart.is_special()) n.edit(predecessor, [&](Activity& a) { a.markStarted(c.actualStart); });

    ASSERT_TRUE(n.run(monday));

    EXPECT_EQ(predecessor->getEarlyStart(), monday);
    EXPECT_EQ(successor->getEarlyStart(), c.successorStart);
  }
}

TEST(GraphScheduler, MustStartOnPlacesANotStartedActivityWhateverItsPredecessorsSay) {
  struct Case {
    const char* name;
    Instant constraintDate;
    Period early;
  };
  const Case cases[] = {
      {"DatedConstraintWins", at(2024, 1, 3), Period(at(2024, 1, 3), at(2024, 1, 5))},
      // Without a date the constraint asks for nothing: the logic places it.
      {"UndatedConstraintIsIgnored", Instant(), Period(at(2024, 1, 8), at(2024, 1, 10))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Network n;
    Activity* predecessor = n.task("A", 5);
    Activity* constrained = n.task("B", 2);
    n.relate(predecessor, constrained, Relationship::FS);
    n.edit(constrained, [&](Activity& a) { a.setConstraint(ConstraintType::MustStartOn, c.constraintDate); });

    ASSERT_TRUE(n.run(at(2024, 1, 1)));

    EXPECT_EQ(constrained->getEarlyPeriod(), c.early);
    EXPECT_EQ(constrained->getCurrentPeriod(), c.early);
    EXPECT_EQ(constrained->getLatePeriod(), c.early);
  }
}

TEST(GraphScheduler, TopologicalIndexesFollowTheNetworkNotTheStoreOrder) {
  Network n;
  Activity* successor = n.task("S", 2);
  Activity* predecessor = n.task("P", 3);
  Activity* loner = n.task("L", 1);
  n.relate(predecessor, successor, Relationship::FS);

  ASSERT_TRUE(n.run(at(2024, 1, 1)));

  // The sort lists each vertex after everything it reaches, visiting the store
  // order; read backwards, the last activity visited comes first.
  EXPECT_EQ(loner->getTopologicalIndex(), 0);
  EXPECT_EQ(predecessor->getTopologicalIndex(), 1);
  EXPECT_EQ(successor->getTopologicalIndex(), 2);
  // The successor was placed after its predecessor's dates were known.
  EXPECT_EQ(successor->getEarlyStart(), at(2024, 1, 4));
}

TEST(GraphScheduler, LoopIsReportedAndChangesNoActivity) {
  for (const bool throughScheduleDriver : {false, true}) {
    SCOPED_TRACE(throughScheduleDriver ? "ActivityManager::schedule" : "scheduleByGraphChecked");
    Network n;
    Activity* a = n.task("A", 2);
    Activity* b = n.task("B", 2);
    Activity* outside = n.task("C", 1);
    n.relate(a, b, Relationship::FS);
    n.relate(b, a, Relationship::SS, 0, false);
    for (Activity* activity : {a, b, outside}) n.edit(activity, markAsPreviouslyScheduled);
    const Written before(*outside);

    LogCapture log;
    bool answered = false;
    if (throughScheduleDriver) {
      ScheduleOptions options;
      options.useGraphScheduler = 1;
      answered = n.manager.schedule(at(2024, 1, 1), options, [](std::int32_t, std::int32_t, const std::string&) {});
    } else {
      answered = n.run(at(2024, 1, 1));
    }

    EXPECT_FALSE(answered);
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "The graph must be a DAG."));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Loop detected while scheduling"));
    for (const Activity* activity : {a, b, outside}) EXPECT_EQ(Written(*activity), before) << activity->getId();
  }
}

TEST(GraphScheduler, DateOutOfRangeLeavesTheWholeScheduleUnchanged) {
  Network n;
  Activity* first = n.task("A", 1);
  Activity* endless = n.task("B", 3000000);  // ends beyond the year 9999
  n.relate(first, endless, Relationship::FS);
  for (Activity* activity : {first, endless}) n.edit(activity, markAsPreviouslyScheduled);
  const Written before(*first);

  LogCapture log;
  EXPECT_FALSE(n.run(at(2024, 1, 1)));

  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Scheduling stopped"));
  // The first activity was computed before the second failed; it is not written.
  EXPECT_EQ(Written(*first), before);
  EXPECT_EQ(Written(*endless), before);
}

TEST(GraphScheduler, RefusesARunWithoutDataDateOrCalendar) {
  {
    Network n;
    Activity* a = n.task("A", 1);
    n.edit(a, markAsPreviouslyScheduled);
    LogCapture log;
    EXPECT_FALSE(n.run(Instant()));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "data date"));
    EXPECT_EQ(a->getTopologicalIndex(), 42);
  }
  {
    ActivityManager bare(BaseUnit::Days);
    Activity* a = bare.addActivity(Activity("A", BaseUnit::Days));
    LogCapture log;
    EXPECT_FALSE(scheduleByGraphChecked(bare, ScheduleOptions(), at(2024, 1, 1)));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "has no calendar"));
    EXPECT_TRUE(a->getEarlyStart().is_not_a_date_time());
  }
}

TEST(GraphScheduler, LogsTheTimeOfEachStep) {
  Network n;
  n.task("A", 1);
  LogCapture log;
  scheduleByGraph(n.manager, ScheduleOptions(), at(2024, 1, 1));
  for (const char* step : {"Time to schedule (graph creation): ", "Time to schedule (forward pass): ",
                           "Time to schedule (backward pass): ", "Time to schedule: "}) {
    SCOPED_TRACE(step);
    EXPECT_TRUE(log.contains(google::GLOG_INFO, step));
  }
  EXPECT_EQ(n.manager.getActivity("A").value()->getEarlyStart(), at(2024, 1, 1));
}

namespace {

// Networks on which the graph scheduler and the critical path passes follow the
// same rules; each switch turned off below leaves out a rule of the graph
// scheduler's own.
scheduletest::RandomNetworkOptions graphComparableNetworks() {
  scheduletest::RandomNetworkOptions options;
  // No separate treatment of hammocks or as-late-as-possible constraints.
  options.hammocks = false;
  options.asLateAsPossible = false;
  // Started work is placed from the data date and its predecessors, not from
  // its actual start, and out-of-sequence progress has no logic of its own.
  options.progress = false;
  // The options are not consulted: the data date, remaining durations and
  // constraints always count, and durations are contiguous.
  options.statusOnMaster = false;
  options.interruptible = false;
  // The project start places nothing: only the data date does.
  options.projectStartAfterDataDate = false;
  // A must-on date holds even against the data date, the predecessors and,
  // for the late dates, the successors.
  options.mustOnConstraints = false;
  // A finish-no-later date on a non-work day limits the finish to the end of
  // the next working day, where the passes take the last working day before.
  options.constraintsOnNonWorkDays = false;
  // Each lag (and the room that makes free float) is counted in the calendar of
  // the activity being placed, start-to-start lags run from the predecessor's
  // early start, and a finish milestone is dated at the next working start of
  // its own calendar: all of which differ from the passes where calendars meet.
  options.severalCalendars = false;
  return options;
}

// The fields both schedulers write, with the activities' calendars taken from
// `schedule`. The graph scheduler gives an activity that nothing follows no free
// float, so free float is compared where something follows. It also dates a
// finish milestone or flag at the start of the working unit after its finish,
// where the critical path passes date it at the end of the working unit before,
// so those dates are compared at the next working start.
std::vector<scheduletest::ResultField> graphComparableFields(const ActivityManager& schedule) {
  using scheduletest::instantText;
  using scheduletest::periodText;
  using scheduletest::spanText;
  const auto datesOf = [&schedule](const Period& (Activity::*period)() const) {
    return [&schedule, period](const Activity& a) {
      if (!Activity::isFinishPoint(a.getType())) return periodText((a.*period)());
      const auto& calendar = schedule.getCalendar(schedule.getActivity(a.getId()).value());
      return "at " + instantText(calendar->nextWorkingStart((a.*period)().begin(), a.getBaseUnit()));
    };
  };
  return {
      {"early period", datesOf(&Activity::getEarlyPeriod)},
      {"late period", datesOf(&Activity::getLatePeriod)},
      {"current period", datesOf(&Activity::getCurrentPeriod)},
      {"total float", [](const Activity& a) { return spanText(a.getTotalFloat()); }},
      {"free float",
       [](const Activity& a) {
         if (!a.hasSuccessors()) return std::string("(nothing follows)");
         return spanText(a.getFreeFloat());
       }},
  };
}

}  // namespace

TEST(GraphScheduler, AgreesWithTheCriticalPathPassesOnRandomNetworks) {
  const auto settings = scheduletest::randomRunSettings(300);
  const auto options = scheduletest::randomNetworkOptionsFromEnvironment(graphComparableNetworks());
  const scheduletest::QuietInfoLog quiet;
  scheduletest::DifferenceTally tally(settings.maxFailures);
  std::uint32_t checked = 0;
  for (std::uint32_t seed = settings.firstSeed; seed < settings.firstSeed + settings.seedCount; ++seed) {
    ++checked;
    const scheduletest::RandomNetwork network = scheduletest::makeRandomNetwork(seed, options);
    auto passes = scheduletest::buildNetwork(network);
    ActivityManager graph(*passes);
    ScheduleOptions byGraph = network.scheduleOptions;
    byGraph.useGraphScheduler = 1;
    const bool passesRan = passes->schedule(network.dataDate, network.scheduleOptions, {});
    const bool graphRan = graph.schedule(network.dataDate, byGraph, {});
    std::ostringstream report;
    std::vector<std::string> fields;
    if (passesRan != graphRan) {
      report << "critical path passes " << (passesRan ? "ran" : "refused") << ", graph scheduler "
             << (graphRan ? "ran" : "refused") << '\n';
      fields.push_back("scheduled");
    } else {
      const auto differences = scheduletest::compareActivities(*passes, graph, graphComparableFields(*passes));
      const std::size_t inFull =
          settings.allDifferences ? differences.size() : std::min<std::size_t>(1, differences.size());
      for (std::size_t i = 0; i < inFull; ++i)
        report << network.describeActivity(differences[i].id) << '\n' << differences[i].table("passes", "graph");
      if (differences.size() > inFull) report << differences.size() - inFull << " more activities differ\n";
      for (const auto& d : differences)
        for (const std::string& field : d.differingFields()) fields.push_back(field);
    }
    if (fields.empty()) continue;
    ADD_FAILURE() << network.describe() << '\n' << report.str();
    if (!tally.record(fields)) break;
  }
  if (tally.failures() > 0) ADD_FAILURE() << tally.summary(checked);
}
