#include "activitymanager.h"

#include "calendar.h"
#include "logcapture.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include "scheduletime.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace schedule;

using scheduletest::at;

namespace {

struct Progress {
  std::vector<std::string> steps;
  std::vector<std::int32_t> currents;
  std::vector<std::int32_t> totals;
  ActivityManager::ProgressCallback callback() {
    return [this](std::int32_t current, std::int32_t total, const std::string& step) {
      steps.push_back(step);
      currents.push_back(current);
      totals.push_back(total);
    };
  }
};

struct Network : ::testing::Test {
  ActivityManager manager{BaseUnit::Days};
  ScheduleOptions options;
  Progress progress;

  Network() {
    for (const auto& calendar : makeDefaultCalendars()) manager.addCalendar(calendar);
    manager.setDefaultCalendar(manager.getCalendars().front());
    manager.setProjectStart(at(2024, 1, 1));  // a Monday
  }

  Activity* task(const std::string& id, int days = 5) {
    Activity a(id, BaseUnit::Days);
    a.setOriginalDuration(BaseSpan(days, BaseUnit::Days));
    a.setDurationAtCompletion(BaseSpan(days, BaseUnit::Days));
    return manager.addActivity(a);
  }

  void fs(Activity* predecessor, Activity* successor, int lag = 0, bool checkLoops = false) {
    Relationship r(predecessor, successor);
    r.setType(Relationship::FS);
    r.setLag(BaseSpan(lag, BaseUnit::Days));
    manager.addRelationship(r, checkLoops);
  }

  bool run() { return manager.schedule(at(2024, 1, 1), options, progress.callback()); }
};

}  // namespace

TEST_F(Network, AChainIsScheduledEndToEnd) {
  Activity* a = task("A");
  Activity* b = task("B", 3);
  fs(a, b);
  LogCapture log;
  ASSERT_TRUE(run());
  EXPECT_EQ(a->getCurrentStart(), at(2024, 1, 1));
  EXPECT_EQ(b->getCurrentStart(), at(2024, 1, 8));
  EXPECT_EQ(b->getCurrentFinish(), at(2024, 1, 11));
  EXPECT_EQ(a->getTotalFloat(), BaseSpan(0, BaseUnit::Days));
  EXPECT_EQ(manager.getLatestFinish(), at(2024, 1, 11));
  for (const char* step :
       {"Time to schedule (reset data): ", "Time to schedule (retain logic): ", "Time to schedule (forward pass): ",
        "Time to schedule (backward pass): ", "Time to schedule (as-late-as-possible pass): ", "Time to schedule: "}) {
    SCOPED_TRACE(step);
    EXPECT_TRUE(log.contains(google::GLOG_INFO, step));
  }
}

TEST_F(Network, ProgressTotalsComeFromThePreviousRun) {
  Activity* a = task("A");
  Activity* b = task("B");
  Activity* c = task("C");
  fs(a, b);
  fs(b, c);
  ASSERT_TRUE(run());
  ASSERT_FALSE(progress.steps.empty());
  // A first run has no previous one: it expects every relationship once in
  // each pass.
  EXPECT_EQ(progress.totals.front(), 4);
  const std::int32_t previous = manager.getForwardCount() + manager.getBackwardCount();
  progress = {};
  ASSERT_TRUE(run());
  EXPECT_EQ(progress.steps.front(), "Scheduling (Early Dates)");
  EXPECT_EQ(progress.totals.front(), previous);
  EXPECT_EQ(progress.steps.back(), "Scheduling (Late Dates)");
}

TEST_F(Network, ProgressIsReportedAtMostOncePerHundredthOfTheRun) {
  Activity* previous = task("A0", 1);
  for (int i = 1; i < 1000; ++i) {
    Activity* next = task("A" + std::to_string(i), 1);
    fs(previous, next);
    previous = next;
  }
  for (int runs = 0; runs < 2; ++runs) {
    SCOPED_TRACE(runs == 0 ? "first run" : "second run");
    progress = {};
    ASSERT_TRUE(run());
    std::int32_t last = 0;
    std::int32_t early = 0;
    std::int32_t late = 0;
    for (std::size_t i = 0; i < progress.steps.size(); ++i) {
      EXPECT_GT(progress.currents[i], last) << "call " << i;
      last = progress.currents[i];
      EXPECT_EQ(progress.totals[i], 2 * 999);
      ++(progress.steps[i] == "Scheduling (Early Dates)" ? early : late);
    }
    EXPECT_LE(early, 101);
    EXPECT_LE(late, 101);
    EXPECT_GE(early, 50);
    EXPECT_EQ(progress.currents.back(), manager.getForwardCount() + manager.getBackwardCount());
  }
}

// A loop behind a start activity used to send the forward pass round it for
// ever, each trip moving the dates later.
TEST_F(Network, ALoopReachedFromAStartIsReportedAndEnds) {
  Activity* x = task("X");
  Activity* a = task("A");
  Activity* b = task("B");
  fs(x, a);
  ASSERT_TRUE(run());
  const Instant lateFinishBefore = a->getLateFinish();
  const Instant currentStartBefore = a->getCurrentStart();
  fs(a, b);
  fs(b, a);

  LogCapture log;
  EXPECT_FALSE(run());
  EXPECT_TRUE(
      log.contains(google::GLOG_ERROR, "Unhit Activity: B (1 predecessors; 1 successors; hit predecessors: A "));
  EXPECT_FALSE(log.contains(google::GLOG_ERROR, "Unhit Activity: A"));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Relationship loop among activities: A B"));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Loop detected while scheduling"));
  EXPECT_EQ(a->getLateFinish(), lateFinishBefore);
  EXPECT_EQ(a->getCurrentStart(), currentStartBefore);
  EXPECT_LT(a->getEarlyStart(), at(2024, 2, 1));
}

// X reaches A and Y reaches B, so every activity of the loop is reached; the
// loop is still a loop.
TEST_F(Network, ALoopWhoseMembersAreAllReachedIsReportedAndEnds) {
  Activity* a = task("A");
  Activity* b = task("B");
  fs(task("X"), a);
  fs(task("Y"), b);
  fs(a, b);
  fs(b, a);
  LogCapture log;
  EXPECT_FALSE(run());
  EXPECT_FALSE(log.contains(google::GLOG_ERROR, "Unhit Activity"));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Relationship loop among activities: A B"));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Loop detected while scheduling"));
  // Neither relationship inside the loop was evaluated.
  EXPECT_EQ(a->getSuccessors().front().getVisitCount(), 0);
  EXPECT_EQ(b->getSuccessors().front().getVisitCount(), 0);
}

TEST_F(Network, AClosedLoopLeavesBothActivitiesUnhit) {
  Activity* a = task("A");
  Activity* b = task("B");
  fs(a, b);
  fs(b, a);
  LogCapture log;
  EXPECT_FALSE(run());
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Unhit Activity: A (1 predecessors; 1 successors"), 1);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Unhit Activity: B (1 predecessors; 1 successors"), 1);
  EXPECT_FALSE(log.contains(google::GLOG_ERROR, "hit predecessors"));
}

TEST_F(Network, AZeroLengthLoopIsReportedToo) {
  Activity* x = task("X");
  Activity* m1 = task("M1");
  Activity* m2 = task("M2");
  for (Activity* m : {m1, m2}) {
    Activity milestone(*m);
    milestone.setType(Activity::FinishMilestone);
    manager.setActivity(milestone);
  }
  fs(x, m1);
  fs(m1, m2);
  fs(m2, m1, -1);
  LogCapture log;
  EXPECT_FALSE(run());
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Relationship loop among activities: M1 M2"));
}

TEST_F(Network, FindsEveryLoopInStoreOrder) {
  std::vector<Activity*> chain;
  for (int i = 0; i < 6; ++i) chain.push_back(task("T" + std::to_string(i)));
  for (int i = 0; i + 1 < 6; ++i) fs(chain[i], chain[i + 1]);
  EXPECT_TRUE(manager.findLoops().empty());
  fs(chain[4], chain[3]);
  fs(chain[2], chain[0]);
  const auto loops = manager.findLoops();
  ASSERT_EQ(loops.size(), 2u);
  EXPECT_EQ(loops[0], (std::vector<Activity*>{chain[0], chain[1], chain[2]}));
  EXPECT_EQ(loops[1], (std::vector<Activity*>{chain[3], chain[4]}));
}

TEST_F(Network, LoopSearchCopesWithVeryLongChains) {
  Activity* previous = task("C0");
  Activity* first = previous;
  for (int i = 1; i < 100'000; ++i) {
    std::string id = "C";
    id += std::to_string(i);
    Activity* next = task(id);
    fs(previous, next);
    previous = next;
  }
  EXPECT_TRUE(manager.findLoops().empty());
  fs(previous, first);
  const auto loops = manager.findLoops();
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0].size(), 100'000u);
}

TEST_F(Network, ADateBeyondTheCalendarEndsTheRunWithAnError) {
  Activity* a = task("A");
  Activity* b = task("B");
  fs(a, b, 2'000'000'000);
  LogCapture log;
  EXPECT_FALSE(run());
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Scheduling stopped"));
}

TEST_F(Network, RunsAreRepeatable) {
  std::vector<Activity*> all;
  for (int i = 0; i < 30; ++i) all.push_back(task("R" + std::to_string(i), 1 + i % 7));
  for (int i = 3; i < 30; ++i) {
    fs(all[i - 3], all[i], i % 4);
    Relationship ss(all[i - 2], all[i]);
    ss.setType(Relationship::SS);
    ss.setLag(BaseSpan(i % 3, BaseUnit::Days));
    manager.addRelationship(ss, true);
  }
  ASSERT_TRUE(run());
  std::vector<schedule::Period> first;
  for (const Activity* a : all) first.push_back(a->getLatePeriod());
  ActivityManager copy(manager);
  ASSERT_TRUE(run());
  ASSERT_TRUE(copy.schedule(at(2024, 1, 1), options, progress.callback()));
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i]->getLatePeriod(), first[i]);
    EXPECT_EQ(copy.getActivity(all[i]->getId()).value()->getLatePeriod(), first[i]);
  }
}

TEST_F(Network, VisitCountsDescribeTheLastRunOnly) {
  Activity* a = task("A");
  Activity* b = task("B");
  fs(a, b);
  ASSERT_TRUE(run());
  const std::int32_t once = a->getSuccessors().front().getVisitCount();
  ASSERT_GT(once, 0);
  ASSERT_TRUE(run());
  EXPECT_EQ(a->getSuccessors().front().getVisitCount(), once);
}

TEST_F(Network, AnEmptyProgressCallbackIsTolerated) {
  fs(task("A"), task("B"));
  EXPECT_TRUE(manager.schedule(at(2024, 1, 1), options, nullptr));
}

TEST(ScheduleWithoutCalendar, IsRefusedWithAClearMessage) {
  ActivityManager manager(BaseUnit::Days);
  manager.addActivity(Activity("A", BaseUnit::Days));
  LogCapture log;
  EXPECT_FALSE(manager.schedule(at(2024, 1, 1), ScheduleOptions(), nullptr));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Cannot schedule: activity A has no calendar"));
  EXPECT_FALSE(log.contains(google::GLOG_ERROR, "Loop detected"));
}

namespace {

// Two activities of the default calendars' schedule, each on a calendar of
// its own, joined by one relationship; the "5 Day" calendar is the default
// and the project starts Monday 1 January 2024.
struct TwoCalendars {
  ActivityManager manager{BaseUnit::Days};
  Activity* p = nullptr;
  Activity* s = nullptr;

  TwoCalendars(const Activity& predecessor, const char* predecessorCalendar, const Activity& successor,
               const char* successorCalendar, std::int32_t type, std::int32_t lag) {
    for (const auto& calendar : makeDefaultCalendars()) manager.addCalendar(calendar);
    manager.setDefaultCalendar(manager.getCalendarByName("5 Day"));
    manager.setProjectStart(at(2024, 1, 1));
    p = add(predecessor, predecessorCalendar);
    s = add(successor, successorCalendar);
    Relationship r(p, s);
    r.setType(type);
    r.setLag(BaseSpan(lag, BaseUnit::Days));
    EXPECT_EQ(manager.addRelationship(r, true), RelationshipStatus::RelationshipAdded);
  }

  Activity* add(const Activity& activity, const char* calendar) {
    Activity* stored = manager.addActivity(activity);
    manager.assignCalendar(stored, manager.getCalendarByName(calendar));
    return stored;
  }
};

Activity threeDays(const std::string& id) {
  Activity activity(id, BaseUnit::Days);
  activity.setOriginalDuration(BaseSpan(3, BaseUnit::Days));
  return activity;
}

}  // namespace

// P and S (3 days each) on the "5 Day" and the "7 Day" calendar; P waits for
// its start-no-earlier date, nothing else is in the schedule, and the run
// starts Monday 1 January 2024. Every lag counts working days of the
// successor's calendar.
TEST(RelationshipsAcrossCalendars, PlaceTheSuccessorFromThePredecessorsOwnDates) {
  struct Case {
    const char* name;
    std::int32_t type;
    std::int32_t lag;
    const char* predecessorCalendar;
    Instant predecessorStart;
    const char* successorCalendar;
    Instant successorStart;
    Instant successorFinish;
    std::int32_t successorTotalFloat;
    std::int32_t predecessorTotalFloat;
    std::int32_t predecessorFreeFloat;
  };
  const Case cases[] = {
      // P works Thursday 4, Friday 5 and Monday 8 and ends the project at
      // Tuesday 9 00:00. S starts with P and works through the weekend.
      {"SS from five days onto seven", Relationship::SS, 0, "5 Day", at(2024, 1, 4), "7 Day", at(2024, 1, 4),
       at(2024, 1, 7), 2, 0, 0},
      {"SS lag 1 from five days onto seven", Relationship::SS, 1, "5 Day", at(2024, 1, 4), "7 Day", at(2024, 1, 5),
       at(2024, 1, 8), 1, 0, 0},
      // P works Saturday 6 to Monday 8. S's first working day at or after
      // P's start is Monday 8 (lag 1: Tuesday 9); S ends the project, and P
      // could start as late as Monday 8 without moving S.
      {"SS from seven days onto five", Relationship::SS, 0, "7 Day", at(2024, 1, 6), "5 Day", at(2024, 1, 8),
       at(2024, 1, 11), 0, 2, 2},
      {"SS lag 1 from seven days onto five", Relationship::SS, 1, "7 Day", at(2024, 1, 6), "5 Day", at(2024, 1, 9),
       at(2024, 1, 12), 0, 2, 2},
      // S finishes with P on Monday 8: Saturday 6 to Monday 8 on seven days,
      // Thursday 4 to Monday 8 on five.
      {"FF from five days onto seven", Relationship::FF, 0, "5 Day", at(2024, 1, 4), "7 Day", at(2024, 1, 6),
       at(2024, 1, 9), 0, 0, 0},
      {"FF from seven days onto five", Relationship::FF, 0, "7 Day", at(2024, 1, 6), "5 Day", at(2024, 1, 4),
       at(2024, 1, 9), 0, 0, 0},
      // S finishes a working day of its own after P's start: P starts
      // Friday 5 on seven days, S ends that Friday (Wednesday 3 to Friday 5)
      // and floats nothing, as P ends the project on Sunday 7.
      {"SF lag 1 from seven days onto five", Relationship::SF, 1, "7 Day", at(2024, 1, 5), "5 Day", at(2024, 1, 3),
       at(2024, 1, 6), 0, 0, 0},
      // P starts Thursday 4 on five days; S ends that Thursday (Tuesday 2 to
      // Thursday 4) and floats to Monday 8.
      {"SF lag 1 from five days onto seven", Relationship::SF, 1, "5 Day", at(2024, 1, 4), "7 Day", at(2024, 1, 2),
       at(2024, 1, 5), 4, 0, 0},
  };
  const ScheduleOptions options;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Activity constrained = threeDays("P");
    constrained.setConstraint(ConstraintType::StartNoEarlier, c.predecessorStart);
    TwoCalendars network(constrained, c.predecessorCalendar, threeDays("S"), c.successorCalendar, c.type, c.lag);
    const Activity* p = network.p;
    const Activity* s = network.s;

    ASSERT_TRUE(network.manager.schedule(at(2024, 1, 1), options, nullptr));

    ASSERT_EQ(p->getEarlyStart(), c.predecessorStart);
    EXPECT_EQ(s->getEarlyStart(), c.successorStart);
    EXPECT_EQ(s->getEarlyFinish(), c.successorFinish);
    EXPECT_EQ(s->getTotalFloat().count, c.successorTotalFloat);
    EXPECT_EQ(p->getTotalFloat().count, c.predecessorTotalFloat);
    EXPECT_EQ(p->getFreeFloat().count, c.predecessorFreeFloat);
    // The relationship evaluated on its own asks nothing the run did not.
    Relationship stored = p->getSuccessors().front();
    EXPECT_FALSE(network.manager.computeEarlyDates(stored, at(2024, 1, 1), options));
    EXPECT_EQ(s->getEarlyStart(), c.successorStart);
  }
}

// Data date Wednesday 3 January 2024. P, on five days, started Tuesday 2 and
// has 4 days to go: Wednesday 3 to Monday 8. S (3 days, seven days) follows
// P's start: the lag is used up, so S starts where P's remaining work does.
TEST(RelationshipsAcrossCalendars, AStartedPredecessorHoldsItsStartToStartSuccessorWhereItsRemainingWorkStarts) {
  Activity started("P", BaseUnit::Days);
  started.setOriginalDuration(BaseSpan(5, BaseUnit::Days));
  started.setActualStart(at(2024, 1, 2));
  started.setRemainingDuration(BaseSpan(4, BaseUnit::Days));
  for (const std::int32_t logic : {ScheduleOptions::RetainedLogic, ScheduleOptions::ProgressOverride}) {
    SCOPED_TRACE(logic == ScheduleOptions::RetainedLogic ? "retained logic" : "progress override");
    TwoCalendars network(started, "5 Day", threeDays("S"), "7 Day", Relationship::SS, 0);
    ScheduleOptions options;
    options.outOfSequenceLogic = logic;

    ASSERT_TRUE(network.manager.schedule(at(2024, 1, 3), options, nullptr));

    ASSERT_EQ(network.p->getEarlyFinish(), at(2024, 1, 9));
    EXPECT_EQ(network.s->getEarlyStart(), at(2024, 1, 3));
    EXPECT_EQ(network.s->getEarlyFinish(), at(2024, 1, 6));
    EXPECT_EQ(network.s->getTotalFloat().count, 3);
  }
}
