// Retained logic is exercised on its own (reset, then the replacement step)
// so that these tests do not depend on the dates the other passes compute.

#include "activitymanager.h"

#include "calendar.h"
#include "logcapture.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include "scheduletime.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace schedule;

using scheduletest::at;
using scheduletest::days;

namespace {

// January 2024 on the 5 Day calendar: the 1st is a Monday.
struct RetainedLogicReplacements : ::testing::Test {
  ActivityManager manager{BaseUnit::Days};
  ScheduleOptions options;
  Instant dataDate = at(2024, 1, 10);  // a Wednesday

  RetainedLogicReplacements() {
    for (const auto& calendar : makeDefaultCalendars()) manager.addCalendar(calendar);
    manager.setDefaultCalendar(manager.getCalendarByName("5 Day"));
    manager.setProjectStart(at(2024, 1, 1));
  }

  Activity* task(const std::string& id, BaseUnit unit = BaseUnit::Days) {
    Activity a(id, unit);
    a.setOriginalDuration(BaseSpan(5, unit));
    a.setDurationAtCompletion(BaseSpan(5, unit));
    return manager.addActivity(a);
  }
  // Worked from `start` up to the exclusive `finish`.
  Activity* finished(const std::string& id, const Instant& start, const Instant& finish) {
    Activity* a = task(id);
    a->setActualPeriod(Period(start, finish));
    return a;
  }
  Relationship relate(Activity* predecessor, Activity* successor, std::int32_t type = Relationship::FS, int lag = 0) {
    Relationship r(predecessor, successor);
    r.setType(type);
    r.setLag(days(lag));
    EXPECT_EQ(manager.addRelationship(r, false), RelationshipStatus::RelationshipAdded);
    return r;
  }
  Relationship expected(Activity* predecessor, Activity* successor, std::int32_t type, const BaseSpan& lag) {
    Relationship r(predecessor, successor);
    r.setType(type);
    r.setLag(lag);
    return r;
  }
  void run() {
    std::vector<Activity*> hammocks;
    manager.resetScheduleData(dataDate, options, hammocks);
    manager.applyRetainedLogic(dataDate, options);
  }
  // Every retained-logic relationship, gathered by successor in store order.
  std::vector<Relationship> allRetained() const {
    std::vector<Relationship> all;
    for (auto it = manager.activitiesBegin(); it != manager.activitiesEnd(); ++it) {
      const auto some = manager.getRetainedLogicRelationships(*it);
      all.insert(all.end(), some.begin(), some.end());
    }
    return all;
  }
};

}  // namespace

// B finished on Thursday the 4th (exclusive end), so Thursday, Friday, Monday
// and Tuesday (4 working days) have passed by the data date.
TEST_F(RetainedLogicReplacements, UnfinishedPredecessorIsLinkedPastFinishedWorkLessElapsedTime) {
  Activity* a = task("A");
  Activity* b = finished("B", at(2024, 1, 2), at(2024, 1, 4));
  Activity* c = task("C");
  const Relationship ab = relate(a, b, Relationship::FS, 2);
  const Relationship bc = relate(b, c, Relationship::FS, 3);
  run();

  const Relationship ac = expected(a, c, Relationship::FS, days(1));
  EXPECT_TRUE(manager.isIgnoredByRetainedLogic(ab));
  EXPECT_TRUE(manager.isIgnoredByRetainedLogic(bc));
  EXPECT_EQ(manager.getRetainedLogicReplacements(ab), std::vector<Relationship>{ac});
  EXPECT_EQ(manager.getRetainedLogicReplacements(bc), std::vector<Relationship>{ac});
  EXPECT_TRUE(manager.hasRetainedLogicRelationships(c));
  EXPECT_EQ(manager.getRetainedLogicRelationships(c), std::vector<Relationship>{ac});
  EXPECT_FALSE(manager.hasRetainedLogicRelationships(b));
  EXPECT_TRUE(manager.getRetainedLogicRelationships(a).empty());
  // The network the user edits is untouched.
  EXPECT_EQ(a->getSuccessors().size(), 1u);
  EXPECT_EQ(c->getPredecessors().size(), 1u);
  EXPECT_EQ(c->getPredecessors().front(), bc);
}

TEST_F(RetainedLogicReplacements, LagNeverFallsBelowZeroAndThenTakesTheReachedActivitysUnit) {
  Activity* a = task("A");
  Activity* b = finished("B", at(2024, 1, 2), at(2024, 1, 4));
  Activity* c = task("C", BaseUnit::Hours);
  const Relationship ab = relate(a, b, Relationship::FS, 1);
  relate(b, c, Relationship::FS, 1);
  run();
  EXPECT_EQ(manager.getRetainedLogicReplacements(ab),
            std::vector<Relationship>{expected(a, c, Relationship::FS, BaseSpan(0, BaseUnit::Hours))});
}

TEST_F(RetainedLogicReplacements, ProgressDatedAfterTheDataDateUsesUpNoLag) {
  Activity* a = task("A");
  Activity* b = finished("B", at(2024, 1, 2), at(2024, 1, 12));
  Activity* c = task("C");
  const Relationship ab = relate(a, b, Relationship::FS, 2);
  relate(b, c, Relationship::FS, 3);
  run();
  EXPECT_EQ(manager.getRetainedLogicReplacements(ab),
            std::vector<Relationship>{expected(a, c, Relationship::FS, days(5))});
}

// B started on Tuesday the 2nd and finished on Friday the 5th (exclusive end
// Monday the 8th): 6 working days have passed since its start by the data
// date, 2 since its finish. Both lags are 5.
TEST_F(RetainedLogicReplacements, ReplacementTypeAndAnchorFollowTheEndsJoined) {
  struct Case {
    const char* name;
    std::int32_t outOfSequence;
    std::int32_t reached;
    std::int32_t type;
    int lag;
  };
  const Case cases[] = {
      {"SS then SS", Relationship::SS, Relationship::SS, Relationship::SS, 4},
      {"SF then SS", Relationship::SF, Relationship::SS, Relationship::SS, 4},
      {"SS then SF", Relationship::SS, Relationship::SF, Relationship::SF, 4},
      {"SS then FS", Relationship::SS, Relationship::FS, Relationship::SS, 8},
      {"SF then FF", Relationship::SF, Relationship::FF, Relationship::SF, 8},
      {"FS then SS", Relationship::FS, Relationship::SS, Relationship::FS, 4},
      {"FF then SF", Relationship::FF, Relationship::SF, Relationship::FF, 4},
      {"FS then FS", Relationship::FS, Relationship::FS, Relationship::FS, 8},
      {"FF then FF", Relationship::FF, Relationship::FF, Relationship::FF, 8},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string suffix = std::to_string(n++);
    Activity* pred = task("A" + suffix);
    Activity* done = finished("B" + suffix, at(2024, 1, 2), at(2024, 1, 8));
    Activity* next = task("C" + suffix);
    const Relationship o = relate(pred, done, c.outOfSequence, 5);
    relate(done, next, c.reached, 5);
    run();
    EXPECT_EQ(manager.getRetainedLogicReplacements(o),
              std::vector<Relationship>{expected(pred, next, c.type, days(c.lag))});
  }
}

TEST_F(RetainedLogicReplacements, NothingIsReplacedOnMasterOrUnderProgressOverride) {
  struct Case {
    const char* name;
    std::int32_t statusMode;
    std::int32_t logic;
  };
  const Case cases[] = {
      {"status on master", ScheduleOptions::StatusOnMaster, ScheduleOptions::RetainedLogic},
      {"progress override", ScheduleOptions::StatusOnCurrent, ScheduleOptions::ProgressOverride},
  };
  Activity* a = task("A");
  Activity* b = finished("B", at(2024, 1, 2), at(2024, 1, 4));
  Activity* c = task("C");
  const Relationship ab = relate(a, b);
  const Relationship bc = relate(b, c);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A run under retained logic first, so that leftovers would show.
    options = ScheduleOptions();
    run();
    ASSERT_TRUE(manager.isIgnoredByRetainedLogic(ab));
    options.statusMode = k.statusMode;
    options.outOfSequenceLogic = k.logic;
    run();
    EXPECT_FALSE(manager.isIgnoredByRetainedLogic(ab));
    EXPECT_FALSE(manager.isIgnoredByRetainedLogic(bc));
    EXPECT_FALSE(manager.hasRetainedLogicRelationships(c));
    EXPECT_TRUE(manager.getRetainedLogicReplacements(ab).empty());
    EXPECT_TRUE(manager.getReplacements().empty());
  }
}

TEST_F(RetainedLogicReplacements, WalkPassesEveryFinishedActivityToTheFirstUnfinishedOne) {
  Activity* a = task("A");
  Activity* b = finished("B", at(2024, 1, 2), at(2024, 1, 4));
  Activity* c = finished("C", at(2024, 1, 4), at(2024, 1, 8));
  Activity* d = task("D");
  const Relationship ab = relate(a, b, Relationship::FS, 1);
  const Relationship bc = relate(b, c, Relationship::FS, 7);
  const Relationship cd = relate(c, d, Relationship::FS, 4);
  run();
  // Lags of the out-of-sequence and the last relationship, less the 2 working
  // days since C finished.
  const Relationship ad = expected(a, d, Relationship::FS, days(3));
  EXPECT_EQ(allRetained(), std::vector<Relationship>{ad});
  EXPECT_EQ(manager.getRetainedLogicReplacements(ab), std::vector<Relationship>{ad});
  EXPECT_EQ(manager.getRetainedLogicReplacements(cd), std::vector<Relationship>{ad});
  EXPECT_FALSE(manager.isIgnoredByRetainedLogic(bc));
}

TEST_F(RetainedLogicReplacements, LoopAmongFinishedActivitiesIsWalkedOnce) {
  Activity* a = task("A");
  Activity* b = finished("B", at(2024, 1, 2), at(2024, 1, 4));
  Activity* c = finished("C", at(2024, 1, 4), at(2024, 1, 8));
  Activity* d = task("D");
  relate(a, b);
  relate(b, c);
  relate(c, b);
  relate(c, d);
  run();
  EXPECT_EQ(allRetained(), std::vector<Relationship>{expected(a, d, Relationship::FS, days(0))});
}

TEST_F(RetainedLogicReplacements, ChainEndingInAHammockGetsNoReplacement) {
  Activity* a = task("A");
  Activity* b = finished("B", at(2024, 1, 2), at(2024, 1, 4));
  Activity hammockData("H", BaseUnit::Days);
  hammockData.setType(Activity::Hammock);
  Activity* h = manager.addActivity(hammockData);
  const Relationship ab = relate(a, b);
  relate(b, h);
  run();
  EXPECT_FALSE(manager.hasRetainedLogicRelationships(h));
  EXPECT_FALSE(manager.isIgnoredByRetainedLogic(ab));
  EXPECT_TRUE(allRetained().empty());
}

TEST_F(RetainedLogicReplacements, ReplacementsAreMadeInNetworkOrderAndRebuiltByEachRun) {
  Activity* a = task("A");
  Activity* b = finished("B", at(2024, 1, 2), at(2024, 1, 4));
  Activity* c = task("C");
  Activity* d = task("D");
  const Relationship ab = relate(a, b, Relationship::FS, 6);
  relate(b, d);
  relate(b, c);
  run();
  const std::vector<Relationship> made{expected(a, d, Relationship::FS, days(2)),
                                       expected(a, c, Relationship::FS, days(2))};
  EXPECT_EQ(manager.getRetainedLogicReplacements(ab), made);
  run();
  EXPECT_EQ(manager.getRetainedLogicReplacements(ab), made);
  EXPECT_EQ(allRetained().size(), 2u);
}

// A reaches C through two finished activities with equal lags: one
// replacement, standing in for all four relationships.
TEST_F(RetainedLogicReplacements, ReplacementReachedTwiceIsKeptOnceButReplacesBothRoutes) {
  Activity* a = task("A");
  Activity* b1 = finished("B1", at(2024, 1, 2), at(2024, 1, 4));
  Activity* b2 = finished("B2", at(2024, 1, 2), at(2024, 1, 4));
  Activity* c = task("C");
  const Relationship ab1 = relate(a, b1);
  const Relationship ab2 = relate(a, b2);
  const Relationship b1c = relate(b1, c);
  const Relationship b2c = relate(b2, c);
  run();
  const std::vector<Relationship> one{expected(a, c, Relationship::FS, BaseSpan(0, BaseUnit::Days))};
  EXPECT_EQ(manager.getRetainedLogicRelationships(c), one);
  for (const Relationship& r : {ab1, ab2, b1c, b2c}) {
    SCOPED_TRACE(r.getPredecessor()->getId() + " -> " + r.getSuccessor()->getId());
    EXPECT_EQ(manager.getRetainedLogicReplacements(r), one);
  }
}

// A leaves from its finish to B1 and from its start to B2; both finished, both
// lead on through the finished X to C. Each out-of-sequence relationship
// walks on its own, so both replacements are made, whichever of A's
// relationships its list holds first.
TEST_F(RetainedLogicReplacements, EachOutOfSequenceRelationshipWalksOnItsOwn) {
  for (const bool finishFirst : {true, false}) {
    SCOPED_TRACE(finishFirst ? "FS to B1 listed first" : "SS to B2 listed first");
    manager.clearActivities();
    Activity* a = task("A");
    Activity* b1 = finished("B1", at(2024, 1, 2), at(2024, 1, 4));
    Activity* b2 = finished("B2", at(2024, 1, 2), at(2024, 1, 4));
    Activity* x = finished("X", at(2024, 1, 4), at(2024, 1, 5));
    Activity* c = task("C");
    if (finishFirst) relate(a, b1, Relationship::FS);
    relate(a, b2, Relationship::SS);
    if (!finishFirst) relate(a, b1, Relationship::FS);
    relate(b1, x);
    relate(b2, x);
    relate(x, c);
    run();
    auto retained = manager.getRetainedLogicRelationships(c);
    std::sort(retained.begin(), retained.end(),
              [](const Relationship& l, const Relationship& r) { return l.getType() < r.getType(); });
    // X finished on Thursday 4: the working days from then to the data date
    // have used up both lags.
    const std::vector<Relationship> both{expected(a, c, Relationship::SS, BaseSpan(0, BaseUnit::Days)),
                                         expected(a, c, Relationship::FS, BaseSpan(0, BaseUnit::Days))};
    EXPECT_EQ(retained, both);
  }
}

TEST_F(RetainedLogicReplacements, LoopThroughFinishedWorkNeverRelatesAnActivityToItself) {
  Activity* a = task("A");
  Activity* b = finished("B", at(2024, 1, 2), at(2024, 1, 4));
  Activity* c = task("C");
  relate(a, b);
  relate(b, a);
  relate(b, c);
  run();
  EXPECT_FALSE(manager.hasRetainedLogicRelationships(a));
  EXPECT_EQ(manager.getRetainedLogicRelationships(c),
            std::vector<Relationship>{expected(a, c, Relationship::FS, days(0))});
}

// A and E lead into finished B, which leads to C and D: running leaves
// four retained relationships, A and E each to C and D.
struct FanThroughFinishedWork : RetainedLogicReplacements {
  Activity* a = nullptr;
  Activity* b = nullptr;
  Activity* c = nullptr;
  Activity* d = nullptr;
  Activity* e = nullptr;

  void SetUp() override {
    RetainedLogicReplacements::SetUp();
    a = task("A");
    b = finished("B", at(2024, 1, 2), at(2024, 1, 4));
    c = task("C");
    d = task("D");
    e = task("E");
    relate(a, b);
    relate(b, c);
    relate(b, d);
    relate(e, b);
    run();
    ASSERT_EQ(allRetained().size(), 4u);
  }
};

TEST_F(FanThroughFinishedWork, DeletingAnActivityDropsEveryReplacementLeadingToOrFromIt) {
  ASSERT_TRUE(manager.deleteActivity(c));
  for (const Relationship& r : allRetained()) EXPECT_NE(r.getSuccessor(), c);
  EXPECT_EQ(allRetained().size(), 2u);

  ASSERT_TRUE(manager.deleteActivity(a));
  EXPECT_EQ(allRetained(), std::vector<Relationship>{expected(e, d, Relationship::FS, days(0))});
  for (const auto& [replaced, made] : manager.getReplacements()) {
    for (const Relationship& r : made) EXPECT_NE(r.getPredecessor(), a);
    EXPECT_NE(replaced.getPredecessor(), a);
  }
}

// Deleting relationships one by one empties the replacement map while the
// replacements themselves are still recorded.
TEST_F(RetainedLogicReplacements, DeletingAnActivityAfterItsRelationshipsStillForgetsItsReplacements) {
  Activity* a = task("A");
  Activity* b = finished("B", at(2024, 1, 2), at(2024, 1, 4));
  Activity* c = task("C");
  const Relationship ab = relate(a, b);
  const Relationship bc = relate(b, c);
  run();
  ASSERT_TRUE(manager.deleteRelationship(ab));
  ASSERT_TRUE(manager.deleteRelationship(bc));
  ASSERT_TRUE(manager.getReplacements().empty());
  ASSERT_TRUE(manager.hasRetainedLogicRelationships(c));

  ASSERT_TRUE(manager.deleteActivity(a));
  EXPECT_FALSE(manager.hasRetainedLogicRelationships(c));
}

TEST_F(FanThroughFinishedWork, DeletingManyAtOnceDropsWhatDeletingThemOneByOneDrops) {
  ASSERT_EQ(manager.deleteActivities({c, a}), 2u);
  EXPECT_EQ(allRetained(), std::vector<Relationship>{expected(e, d, Relationship::FS, days(0))});
  EXPECT_FALSE(manager.hasRetainedLogicRelationships(c));
  for (const auto& [replaced, made] : manager.getReplacements()) {
    for (const Relationship& r : made) {
      EXPECT_NE(r.getPredecessor(), a);
      EXPECT_NE(r.getSuccessor(), c);
    }
    EXPECT_NE(replaced.getPredecessor(), a);
    EXPECT_NE(replaced.getSuccessor(), c);
  }
  ASSERT_EQ(manager.deleteActivities({e, d}), 2u);
  EXPECT_TRUE(allRetained().empty());
  EXPECT_TRUE(manager.getReplacements().empty());
}

struct UpdateOnSchedule : RetainedLogicReplacements {
  // Planned Monday the 1st to Friday the 5th (exclusive end Saturday the 6th).
  Activity* planned(const std::string& id, const Instant& start = at(2024, 1, 1),
                    const Instant& finish = at(2024, 1, 6)) {
    Activity* a = task(id);
    a->setCurrentPeriod(Period(start, finish));
    return a;
  }
};

TEST_F(UpdateOnSchedule, DateBeforeEveryStartChangesNothing) {
  Activity* a = planned("A");
  Activity* b = planned("B", at(2024, 1, 8), at(2024, 1, 13));
  manager.updateOnSchedule(at(2023, 12, 29));
  for (const Activity* x : {a, b}) {
    SCOPED_TRACE(x->getId());
    EXPECT_FALSE(x->isStarted());
    EXPECT_EQ(x->getRemainingDuration(), days(5));
    EXPECT_EQ(x->getActualDuration(), days(0));
  }
}

TEST_F(UpdateOnSchedule, DateInsideAnActivityStartsItAndLeavesTheRestRemaining) {
  Activity* a = planned("A");
  Activity* later = planned("L", at(2024, 1, 8), at(2024, 1, 13));
  manager.updateOnSchedule(at(2024, 1, 3));  // Wednesday: Monday and Tuesday done
  EXPECT_TRUE(a->isStarted());
  EXPECT_FALSE(a->isFinished());
  EXPECT_EQ(a->getActualStart(), at(2024, 1, 1));
  EXPECT_EQ(a->getActualDuration(), days(2));
  EXPECT_EQ(a->getRemainingDuration(), days(3));
  EXPECT_FALSE(later->isStarted());
}

TEST_F(UpdateOnSchedule, ActivityPlannedToEndByTheDateIsFinishedAtItsCurrentFinish) {
  Activity* a = planned("A");
  manager.updateOnSchedule(at(2024, 1, 9));
  EXPECT_TRUE(a->isComplete());
  EXPECT_EQ(a->getActualStart(), at(2024, 1, 1));
  EXPECT_EQ(a->getActualFinish(), at(2024, 1, 6));
  EXPECT_EQ(a->getActualDuration(), days(5));
  EXPECT_EQ(a->getRemainingDuration(), days(0));
}

TEST_F(UpdateOnSchedule, KeepsAnEarlierActualStartAndCapsRemainingAtDurationAtCompletion) {
  Activity* a = planned("A", at(2024, 1, 1), at(2024, 1, 13));  // 10 working days
  a->markStarted(at(2023, 12, 29));
  a->setDurationAtCompletion(days(4));
  manager.updateOnSchedule(at(2024, 1, 3));
  EXPECT_EQ(a->getActualStart(), at(2023, 12, 29));
  EXPECT_EQ(a->getActualDuration(), days(3));  // Friday, Monday, Tuesday
  EXPECT_EQ(a->getRemainingDuration(), days(4));
}

TEST_F(UpdateOnSchedule, UnsetDateIsRefusedAndUnplannedActivitiesAreLeftAlone) {
  Activity* a = planned("A");
  Activity* unplanned = task("U");
  {
    LogCapture log;
    manager.updateOnSchedule(Instant());
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not update the schedule on plan"));
  }
  EXPECT_FALSE(a->isStarted());
  manager.updateOnSchedule(at(2024, 1, 3));
  EXPECT_TRUE(a->isStarted());
  EXPECT_FALSE(unplanned->isStarted());
  EXPECT_EQ(unplanned->getRemainingDuration(), days(5));
}

// More activities than the walk loads ahead, each worked on its own calendar,
// the default's when it has none or lost the one it had.
TEST_F(UpdateOnSchedule, EachActivityProgressesOnTheCalendarItFollows) {
  const auto sevenDay = manager.getCalendarByName("7 Day");
  const auto sixDay = manager.getCalendarByName("6 Day");
  std::vector<Activity*> all;
  for (int i = 0; i < 40; ++i) {
    all.push_back(planned("A" + std::to_string(i), at(2024, 1, 1), at(2024, 1, 13)));
    if (i % 3 == 0) {
      ASSERT_TRUE(manager.assignCalendar(all.back(), sevenDay));
    }
    if (i % 7 == 1) {
      ASSERT_TRUE(manager.assignCalendar(all.back(), sixDay));
      ASSERT_TRUE(manager.unassignCalendar(all.back()));
    }
  }
  manager.updateOnSchedule(at(2024, 1, 8));  // the second Monday
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(all[i]->getId());
    EXPECT_TRUE(all[i]->isStarted());
    EXPECT_EQ(all[i]->getActualDuration(), days(i % 3 == 0 && i % 7 != 1 ? 7 : 5));
    EXPECT_EQ(all[i]->getRemainingDuration(), days(5));
  }
}

namespace {

// Every value of an activity that progressing it or a run writes, and the
// others a progress copy leaves alone, in one line.
std::string everyValueOf(const Activity& a) {
  using boost::posix_time::to_simple_string;
  const auto span = [](const BaseSpan& s) {
    return std::to_string(s.count) + "/" + std::to_string(static_cast<int>(s.unit));
  };
  return a.getId() + " '" + a.getDescription() + "' current " + to_simple_string(a.getCurrentPeriod()) + " actual " +
         to_simple_string(a.getActualPeriod()) + " early " + to_simple_string(a.getEarlyPeriod()) + " late " +
         to_simple_string(a.getLatePeriod()) + " scratch " + to_simple_string(a.getScratchPeriod()) + " od " +
         span(a.getOriginalDuration()) + " ad " + span(a.getActualDuration()) + " dac " +
         span(a.getDurationAtCompletion()) + " rd " + span(a.getRemainingDuration()) + " ff " + span(a.getFreeFloat()) +
         " tf " + span(a.getTotalFloat()) + " pf " + span(a.getPathFloat()) + (a.isPathFloatInvalid() ? "!" : "") +
         " billed " + std::to_string(a.getBilled().thousandths) + " cost " +
         std::to_string(a.getTotalCost().thousandths) + " hits " + std::to_string(a.getForwardHits()) + "/" +
         std::to_string(a.getBackwardHits()) + " topo " + std::to_string(a.getTopologicalIndex());
}

}  // namespace

// Progress copies are taken in slot order and put back wherever the activity
// now lies: each picked activity gets every value an update and a run wrote
// back, and keeps a change made to anything else; the others keep what
// they were given; one moved to another slot is found by its uuid, one
// deleted is logged and skipped.
TEST_F(UpdateOnSchedule, ProgressCopiesGiveBackWhatTheUpdateAndARunWrote) {
  for (const int count : {1, 9, 17, 40, 90}) {
    SCOPED_TRACE(count);
    ActivityManager& schedule = manager;
    schedule.clearActivities();
    std::vector<std::string> ids;
    for (int i = 0; i < count + 6; ++i) {
      // Some planned after the update date: not picked.
      const int week = i % 4 == 3 ? 3 : 0;
      const boost::gregorian::days later(7 * week);
      Activity* a = planned("P" + std::to_string(i), at(2024, 1, 1) + later, at(2024, 1, 13) + later);
      a->setTotalCost(currency_t(1'000'000 * (i + 1)));
      if (i % 5 == 1) a->markStarted(at(2023, 12, 28));
      ids.push_back(a->getId());
    }
    // Freed slots taken by later adds: slot order is not the order of IDs.
    for (int i = 0; i < count + 6; i += 3) {
      Activity kept(*schedule.findActivityById(ids[i]));
      ASSERT_TRUE(schedule.deleteActivity(schedule.findActivityById(ids[i])));
      ASSERT_NE(schedule.addActivity(kept), nullptr);
    }
    // Free slots the walk steps over, before, among and after those it copies.
    for (int i = 5; i < count + 6; i += 7) ASSERT_TRUE(schedule.deleteActivity(schedule.findActivityById(ids[i])));
    const Instant date = at(2024, 1, 10);
    const auto picked = [&date](const Activity& a) { return !(date < a.getCurrentStart()); };
    std::map<Uuid, std::string> before;
    for (auto a = schedule.activitiesBegin(); a != schedule.activitiesEnd(); ++a)
      before[(*a)->getUuid()] = everyValueOf(**a);

    const std::vector<ActivityProgress> copies = schedule.copyProgress(picked);
    std::size_t expectedCopies = 0;
    for (auto a = schedule.activitiesBegin(); a != schedule.activitiesEnd(); ++a) expectedCopies += picked(**a) ? 1 : 0;
    ASSERT_EQ(copies.size(), expectedCopies);
    for (std::size_t at = 1; at < copies.size(); ++at) EXPECT_LT(copies[at - 1].slot, copies[at].slot);

    schedule.updateOnSchedule(date);
    // What a run writes, on every activity.
    int n = 0;
    for (auto a = schedule.activitiesBegin(); a != schedule.activitiesEnd(); ++a, ++n) {
      Activity& run = **a;
      run.setCurrentPeriod(Period(at(2024, 2, 1), at(2024, 2, 5 + n % 3)));
      run.setEarlyPeriod(Period(at(2024, 2, 1), at(2024, 2, 6)));
      run.setLatePeriod(Period(at(2024, 2, 8), at(2024, 2, 13)));
      run.setScratchStart(at(2024, 2, 9));
      run.setFreeFloat(days(n));
      run.setTotalFloat(days(n + 1));
      run.setPathFloat(days(-n), n % 2 == 0);
      run.setForwardHits(n + 2);
      run.setBackwardHits(n + 3);
      run.setTopologicalIndex(n);
      run.setDurationAtCompletion(days(9));
    }
    std::map<Uuid, std::string> progressed;
    for (auto a = schedule.activitiesBegin(); a != schedule.activitiesEnd(); ++a)
      progressed[(*a)->getUuid()] = everyValueOf(**a);

    // One picked activity moves to another slot; one is deleted; one gets a
    // new description, which the copy does not hold.
    const Uuid moved = copies.front().uuid;
    Activity movedCopy(*schedule.findActivityByUuid(moved));
    ASSERT_TRUE(schedule.deleteActivity(schedule.findActivityByUuid(moved)));
    Activity* filler = schedule.addActivity(Activity("Filler", BaseUnit::Days));
    ASSERT_NE(filler, nullptr);
    const std::string fillerBefore = everyValueOf(*filler);
    ASSERT_NE(schedule.addActivity(movedCopy), nullptr);
    std::optional<Uuid> gone;
    std::optional<Uuid> described;
    if (copies.size() > 2) {
      gone = copies.back().uuid;
      ASSERT_TRUE(schedule.deleteActivity(schedule.findActivityByUuid(*gone)));
      described = copies[1].uuid;
      schedule.findActivityByUuid(*described)->setDescription("Renamed");
    }

    LogCapture log;
    EXPECT_EQ(schedule.setProgress(copies), copies.size() - (gone ? 1 : 0));
    EXPECT_EQ(gone.has_value(),
              log.contains(google::GLOG_ERROR, "setProgress attempted on activity that could not be found"));
    EXPECT_EQ(everyValueOf(*filler), fillerBefore);
    for (auto a = schedule.activitiesBegin(); a != schedule.activitiesEnd(); ++a) {
      const Activity& now = **a;
      if (&now == filler) continue;
      SCOPED_TRACE(now.getId());
      const bool copied = std::any_of(copies.begin(), copies.end(),
                                      [&now](const ActivityProgress& c) { return c.uuid == now.getUuid(); });
      std::string expected = copied ? before.at(now.getUuid()) : progressed.at(now.getUuid());
      if (described && now.getUuid() == *described) expected.replace(expected.find(" '' "), 4, " 'Renamed' ");
      EXPECT_EQ(everyValueOf(now), expected);
    }
    const Instant earliest = schedule.getEarliestStart();
    const Instant latest = schedule.getLatestFinish();
    schedule.rebuildDateIndexes();
    EXPECT_EQ(schedule.getEarliestStart(), earliest);
    EXPECT_EQ(schedule.getLatestFinish(), latest);
  }
}
