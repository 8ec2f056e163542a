// Late dates, floats, hammocks, the as-late-as-possible pass and the finishing
// pass, checked end to end through ActivityManager::schedule on the "5 Day"
// calendar. 1 January 2024 is a Monday.
#include "activitymanager.h"
#include "calendar.h"

#include "logcapture.h"
#include "scheduletime.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace schedule;

using scheduletest::at;
using scheduletest::days;

namespace {

// The three floats in days and the path-float flag, compared at once.
struct Floats {
  std::int32_t total;
  std::int32_t free;
  std::int32_t path;
  bool pathInvalid = false;
  friend bool operator==(const Floats&, const Floats&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Floats& f) {
    return out << "{total " << f.total << ", free " << f.free << ", path " << f.path
               << (f.pathInvalid ? ", path invalid}" : "}");
  }
};

Floats floatsOf(const Activity* a) {
  return {a->getTotalFloat().count, a->getFreeFloat().count, a->getPathFloat().count, a->isPathFloatInvalid()};
}

// Total and free float in days, where path float is beside the point.
struct TotalAndFree {
  std::int32_t total;
  std::int32_t free;
  friend bool operator==(const TotalAndFree&, const TotalAndFree&) = default;
  friend std::ostream& operator<<(std::ostream& out, const TotalAndFree& f) {
    return out << "{total " << f.total << ", free " << f.free << "}";
  }
};

TotalAndFree totalAndFreeOf(const Activity* a) { return {a->getTotalFloat().count, a->getFreeFloat().count}; }

class LateDates : public ::testing::Test {
 protected:
  LateDates() {
    for (const auto& calendar : calendars) manager.addCalendar(calendar);
    manager.setDefaultCalendar(calendars[0]);
    manager.setProjectStart(at(2024, 1, 1));
  }

  using Edit = std::function<void(Activity&)>;

  Activity* add(const std::string& id, std::int32_t duration, const Edit& edit = {}) {
    Activity activity(id, BaseUnit::Days);
    activity.setOriginalDuration(days(duration));
    if (edit) edit(activity);
    Activity* stored = manager.addActivity(activity);
    EXPECT_NE(stored, nullptr);
    return stored;
  }

  Activity* addOfType(const std::string& id, Activity::Type type) {
    return add(id, 0, [type](Activity& a) { a.setType(type); });
  }

  void link(Activity* predecessor, Activity* successor, std::int32_t type, std::int32_t lag = 0) {
    Relationship r(predecessor, successor);
    r.setType(type);
    r.setLag(days(lag));
    ASSERT_EQ(manager.addRelationship(r, true), RelationshipStatus::RelationshipAdded);
  }

  // Links them and answers the predecessor.
  Activity* linked(Activity* predecessor, Activity* successor, std::int32_t type, std::int32_t lag = 0) {
    link(predecessor, successor, type, lag);
    return predecessor;
  }

  bool run(const ScheduleOptions& options = {}, const Instant& dataDate = at(2024, 1, 1)) {
    return manager.schedule(dataDate, options, [](std::int32_t, std::int32_t, const std::string&) {});
  }

  static ScheduleOptions onMaster(std::int32_t logic = ScheduleOptions::RetainedLogic) {
    ScheduleOptions options;
    options.statusMode = ScheduleOptions::StatusOnMaster;
    options.outOfSequenceLogic = logic;
    return options;
  }

  ActivityManager manager{BaseUnit::Days};
  std::vector<std::shared_ptr<Calendar>> calendars = makeDefaultCalendars();
};

using BackwardPass = LateDates;
using Hammocks = LateDates;
using AsLateAsPossiblePass = LateDates;
using FinishSchedule = LateDates;

}  // namespace

TEST_F(BackwardPass, SingleActivityHasNoFloatAndLateDatesEqualEarlyDates) {
  Activity* a = add("A", 3);

  ASSERT_TRUE(run());

  EXPECT_EQ(floatsOf(a), (Floats{0, 0, 0}));
  EXPECT_EQ(a->getLateStart(), at(2024, 1, 1));
  EXPECT_EQ(a->getLateFinish(), at(2024, 1, 4));
  EXPECT_EQ(a->getScratchStart(), at(2024, 1, 1));
  EXPECT_EQ(a->getScratchFinish(), at(2024, 1, 4));
}

TEST_F(BackwardPass, ShorterParallelChainFloatsByTheWorkingTimeToTheLongerOnesEnd) {
  Activity* a = add("A", 2);
  Activity* b = add("B", 5);
  Activity* c = add("C", 1);
  Activity* d = add("D", 1);
  link(a, b, Relationship::FS);  // ends Tuesday 9 January
  link(c, d, Relationship::FS);  // ends Tuesday 2 January

  ASSERT_TRUE(run());

  EXPECT_EQ(floatsOf(a), (Floats{0, 0, 0}));
  EXPECT_EQ(floatsOf(b), (Floats{0, 0, 0}));
  // Wednesday to Friday and Monday, Tuesday of the next week.
  EXPECT_EQ(floatsOf(c), (Floats{5, 0, 5}));
  EXPECT_EQ(floatsOf(d), (Floats{5, 5, 5}));
  EXPECT_EQ(c->getLateStart(), at(2024, 1, 8));
  EXPECT_EQ(c->getLateFinish(), at(2024, 1, 9));
  EXPECT_EQ(d->getLateStart(), at(2024, 1, 9));
  EXPECT_EQ(d->getLateFinish(), at(2024, 1, 10));
}

TEST_F(BackwardPass, FinishNoLaterBeforeTheEarlyFinishGivesNegativeFloatAndInvalidPathFloat) {
  Activity* p = add("P", 1);
  Activity* a = add("A", 4, [](Activity& act) { act.setConstraint(ConstraintType::FinishNoLater, at(2024, 1, 3)); });
  link(p, a, Relationship::FS);

  ASSERT_TRUE(run());

  // A works Tuesday to Friday but must be done by Wednesday evening. Free
  // float is never negative, at the end of the schedule as anywhere.
  EXPECT_EQ(a->getEarlyFinish(), at(2024, 1, 6));
  EXPECT_EQ(floatsOf(a), (Floats{-2, 0, 0, true}));
  EXPECT_EQ(a->getLateFinish(), at(2024, 1, 4));
  EXPECT_EQ(a->getLateStart(), at(2023, 12, 29));
  // Every route from P passes A, so P's path float is flagged as well.
  EXPECT_EQ(floatsOf(p), (Floats{-2, 0, 0, true}));
  EXPECT_EQ(p->getLateFinish(), at(2023, 12, 29));
}

TEST_F(BackwardPass, FreeFloatThroughARelationshipIsNeverNegative) {
  // Under progress override on master the successor keeps its actual start
  // although its predecessor has not even started.
  Activity* p = add("P", 2);
  Activity* s = add("S", 3, [](Activity& act) { act.setActualStart(at(2024, 1, 1)); });
  link(p, s, Relationship::FS);

  ASSERT_TRUE(run(onMaster(ScheduleOptions::ProgressOverride)));

  EXPECT_EQ(s->getEarlyStart(), at(2024, 1, 1));
  EXPECT_EQ(floatsOf(s), (Floats{0, 0, 0}));
  EXPECT_EQ(floatsOf(p), (Floats{-2, 0, -2, true}));
  EXPECT_EQ(p->getLateFinish(), at(2023, 12, 30));
}

TEST_F(BackwardPass, FinishedActivityWithActualsHasNoFloatAndItsActualDatesAsLateDates) {
  Activity* a = add("A", 3, [](Activity& act) {
    act.setActualStart(at(2024, 1, 1));
    act.setActualFinish(at(2024, 1, 4));
  });
  Activity* b = add("B", 2);
  add("C", 10);  // ends Wednesday 17 January
  Activity* e = add("E", 1, [](Activity& act) {
    act.setActualStart(at(2024, 1, 2));
    act.setActualFinish(at(2024, 1, 3));
  });
  link(a, b, Relationship::FS);

  ASSERT_TRUE(run({}, at(2024, 1, 4)));

  for (const Activity* finished : {a, e}) {
    SCOPED_TRACE(finished->getId());
    EXPECT_EQ(finished->getTotalFloat().count, 0);
    // E ends 10 working days before the schedule does.
    EXPECT_EQ(finished->getFreeFloat().count, 0);
    EXPECT_EQ(finished->getLateStart(), finished->getActualStart());
    EXPECT_EQ(finished->getLateFinish(), finished->getActualFinish());
  }
  EXPECT_EQ(a->getLateStart(), at(2024, 1, 1));
  // B itself still floats to C's end.
  EXPECT_EQ(b->getTotalFloat().count, 8);
}

TEST_F(BackwardPass, EachRelationshipTypeWithItsLagBindsThePredecessorToItsSuccessorsLateDates) {
  // Z makes the project finish Saturday 13 January; P takes 2 days, S 3.
  struct Case {
    const char* name;
    std::int32_t type;
    std::int32_t lag;
    Instant successorStart;
    std::int32_t successorFloat;
    std::int32_t predecessorFloat;
    Instant predecessorLateFinish;
  };
  const Case cases[] = {
      {"FS lag 2", Relationship::FS, 2, at(2024, 1, 5), 3, 3, at(2024, 1, 6)},
      {"FS lag -1", Relationship::FS, -1, at(2024, 1, 2), 6, 6, at(2024, 1, 11)},
      {"SS lag 1", Relationship::SS, 1, at(2024, 1, 2), 6, 6, at(2024, 1, 11)},
      {"FF lag 1", Relationship::FF, 1, at(2024, 1, 1), 7, 7, at(2024, 1, 12)},
      {"SF lag 3", Relationship::SF, 3, at(2024, 1, 1), 7, 7, at(2024, 1, 12)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager.clearActivities();
    add("Z", 10);
    Activity* p = add("P", 2);
    Activity* s = add("S", 3);
    link(p, s, c.type, c.lag);

    ASSERT_TRUE(run());

    EXPECT_EQ(s->getEarlyStart(), c.successorStart);
    EXPECT_EQ(s->getTotalFloat().count, c.successorFloat);
    EXPECT_EQ(floatsOf(p), (Floats{c.predecessorFloat, 0, c.predecessorFloat}));
    EXPECT_EQ(p->getLateFinish(), c.predecessorLateFinish);
  }
}

TEST_F(BackwardPass, PredecessorNeverFloatsPastTheProjectFinish) {
  // The negative lag lets S run before P ends; P ends the project.
  Activity* p = add("P", 3);
  Activity* s = add("S", 1);
  link(p, s, Relationship::FS, -3);

  ASSERT_TRUE(run());

  ASSERT_EQ(s->getEarlyStart(), at(2024, 1, 1));
  EXPECT_EQ(floatsOf(s), (Floats{2, 2, 2}));
  EXPECT_EQ(floatsOf(p), (Floats{0, 0, 0}));
  EXPECT_EQ(p->getLateFinish(), at(2024, 1, 4));
}

TEST_F(BackwardPass, StartToStartLagCountsTheWorkThePredecessorHasDone) {
  // P started Monday 1 January and has done 2 of its 4 days by the data date,
  // Wednesday 3 January; Z makes the project finish Saturday 13 January.
  struct Case {
    const char* name;
    std::int32_t lag;
    Instant successorStart;
    Floats predecessor;
  };
  const Case cases[] = {
      // Without the work done the lag would leave P two days less.
      {"lag beyond the work done", 3, at(2024, 1, 4), {5, 0, 5}},
      // The lag is used up: S may start once P's remaining work starts, not
      // two days after it.
      {"lag used up", 0, at(2024, 1, 3), {6, 0, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager.clearActivities();
    Activity* z = add("Z", 8);
    Activity* p = add("P", 4, [](Activity& act) {
      act.setActualStart(at(2024, 1, 1));
      act.setRemainingDuration(days(2));
    });
    Activity* s = add("S", 2);
    link(p, s, Relationship::SS, c.lag);

    ASSERT_TRUE(run({}, at(2024, 1, 3)));

    ASSERT_EQ(z->getEarlyFinish(), at(2024, 1, 13));
    ASSERT_EQ(s->getEarlyStart(), c.successorStart);
    EXPECT_EQ(floatsOf(p), c.predecessor);
  }
}

TEST_F(BackwardPass, LateConstraintsLimitTotalFloatButNotFreeOrPathFloat) {
  Activity* a = add("A", 2);
  Activity* b = add("B", 3, [](Activity& act) { act.setConstraint(ConstraintType::FinishNoLater, at(2024, 1, 8)); });
  Activity* c = add("C", 10);
  Activity* d = add("D", 2, [](Activity& act) { act.setConstraint(ConstraintType::FinishNoLater, at(2024, 1, 2)); });
  Activity* e = add("E", 1);
  Activity* f = add("F", 1, [](Activity& act) { act.setConstraint(ConstraintType::StartNoLater, at(2024, 1, 3)); });
  link(a, b, Relationship::FS);
  link(d, e, Relationship::FS);
  link(f, e, Relationship::FF);

  ASSERT_TRUE(run());

  ASSERT_EQ(c->getEarlyFinish(), at(2024, 1, 13));
  // B ends Friday 5 January and may slip to Monday; the network alone would
  // let it slip to Friday 12 January, and nothing that follows it starts
  // before then.
  EXPECT_EQ(floatsOf(b), (Floats{1, 5, 5}));
  EXPECT_EQ(b->getLateFinish(), at(2024, 1, 9));
  EXPECT_EQ(b->getScratchStart(), at(2024, 1, 10));
  EXPECT_EQ(b->getScratchFinish(), at(2024, 1, 13));
  EXPECT_EQ(floatsOf(a), (Floats{1, 0, 5}));
  EXPECT_EQ(a->getLateFinish(), at(2024, 1, 4));
  // Constraints of activities with successors: D must finish by Tuesday,
  // F start by Wednesday.
  EXPECT_EQ(floatsOf(d), (Floats{0, 0, 7}));
  EXPECT_EQ(floatsOf(f), (Floats{2, 2, 9}));
}

TEST_F(BackwardPass, UnderStatusOnCurrentAClosedSuccessorDoesNotHoldItsPredecessorBack) {
  // S started before P, its FS predecessor; under progress override the
  // relationship closed when S started.
  add("Z", 10);
  Activity* p = add("P", 5);
  Activity* s = add("S", 2, [](Activity& act) { act.setActualStart(at(2024, 1, 1)); });
  link(p, s, Relationship::FS);
  ScheduleOptions options;
  options.outOfSequenceLogic = ScheduleOptions::ProgressOverride;

  ASSERT_TRUE(run(options));

  ASSERT_EQ(s->getEarlyFinish(), at(2024, 1, 3));
  // P floats to the project finish instead of 5 days behind S's start.
  EXPECT_EQ(floatsOf(p), (Floats{5, 5, 5}));
  EXPECT_EQ(p->getLateFinish(), at(2024, 1, 13));
}

// Monday 5 January 2026. A (5 days on seven days) finishes at midnight ending
// Friday 9, with the finish milestone B (five days) after it; D (5 days)
// follows B, and C (20 days) ends the schedule on Saturday 31. B needs A done
// by the end of Friday 23, which on seven days leaves A 14 days.
TEST_F(BackwardPass, AFinishToFinishGapIsMeasuredFromTheSuccessorsFinishAsAFinish) {
  manager.setProjectStart(at(2026, 1, 5));
  Activity* a = add("A", 5);
  manager.assignCalendar(a, manager.getCalendarByName("7 Day"));
  Activity* b = addOfType("B", Activity::FinishMilestone);
  Activity* d = add("D", 5);
  add("C", 20);
  link(a, b, Relationship::FF);
  link(b, d, Relationship::FS);

  ASSERT_TRUE(run(ScheduleOptions{}, at(2026, 1, 5)));

  ASSERT_EQ(b->getEarlyFinish(), at(2026, 1, 10));
  ASSERT_EQ(b->getLateFinish(), at(2026, 1, 24));
  EXPECT_EQ(a->getLateStart(), at(2026, 1, 19));
  EXPECT_EQ(a->getLateFinish(), at(2026, 1, 24));
  EXPECT_EQ(a->getTotalFloat().count, 14);
  EXPECT_EQ(a->getFreeFloat().count, 0);
}

// A (3 days) runs Monday 1 to Wednesday 3 and must finish by Saturday 6,
// which allows a finish by the end of Friday 5; B (10 days) ends the schedule.
// Whether A ends the schedule or something follows it, the limit is the same.
TEST_F(BackwardPass, AFinishNoLaterDateLimitsTheFinishToTheLastWorkingDayOnOrBeforeIt) {
  for (const bool followed : {false, true}) {
    SCOPED_TRACE(followed ? "through a relationship" : "at the end of the schedule");
    manager.clearActivities();
    Activity* a = add("A", 3, [](Activity& act) { act.setConstraint(ConstraintType::FinishNoLater, at(2024, 1, 6)); });
    add("B", 10);
    if (followed) link(a, add("C", 1), Relationship::FS);
    ASSERT_TRUE(run());
    EXPECT_EQ(a->getTotalFloat().count, 2);
    EXPECT_EQ(a->getLateFinish(), at(2024, 1, 6));
  }
}

// A (4 days) runs Monday to Thursday but must finish by Wednesday; B may not
// start after Friday 29 December.
TEST_F(BackwardPass, LateConstraintsActOnlyWhenTheRunUsesConstraints) {
  Activity* a = add("A", 4, [](Activity& act) { act.setConstraint(ConstraintType::FinishNoLater, at(2024, 1, 3)); });
  Activity* b = add("B", 3, [](Activity& act) { act.setConstraint(ConstraintType::StartNoLater, at(2023, 12, 29)); });
  for (const bool used : {true, false}) {
    SCOPED_TRACE(used ? "constraints used" : "constraints switched off");
    ScheduleOptions options = onMaster();
    options.useConstraints = used ? 1 : 0;
    ASSERT_TRUE(run(options));
    EXPECT_EQ(a->getTotalFloat().count, used ? -1 : 0);
    EXPECT_EQ(b->getTotalFloat().count, used ? -1 : 1);
  }
}

// P (2 days) precedes S (3 days), which finished in December. Without actuals
// S runs Wednesday 3 to Friday 5 right after P, so P has no float.
TEST_F(BackwardPass, WithoutActualsAFinishedSuccessorIsMeasuredWithTheDurationThatPlacedIt) {
  Activity* p = add("P", 2);
  Activity* s = add("S", 3, [](Activity& act) {
    act.setActualStart(at(2023, 12, 4));
    act.setActualFinish(at(2023, 12, 7));
  });
  link(p, s, Relationship::FS);
  ScheduleOptions options = onMaster();
  options.useActuals = 0;

  ASSERT_TRUE(run(options));

  ASSERT_EQ(s->getEarlyStart(), at(2024, 1, 3));
  EXPECT_EQ(floatsOf(p), (Floats{0, 0, 0}));
  EXPECT_EQ(p->getLateFinish(), at(2024, 1, 3));
}

// Q (10 days) holds S (2 days, finish no later than Friday 12) to Monday 15,
// so S has -2 days; P (2 days) ends 8 working days before S starts. Once S's
// own float is counted P may slip only 6 days, but 8 pass before S starts.
TEST_F(BackwardPass, FreeFloatIsTheGapToTheSuccessorEvenWhereTotalFloatIsLess) {
  Activity* q = add("Q", 10);
  Activity* p = add("P", 2);
  Activity* s = add("S", 2, [](Activity& act) { act.setConstraint(ConstraintType::FinishNoLater, at(2024, 1, 12)); });
  link(q, s, Relationship::FS);
  link(p, s, Relationship::FS);

  ASSERT_TRUE(run());

  ASSERT_EQ(s->getTotalFloat().count, -2);
  EXPECT_EQ(p->getTotalFloat().count, 6);
  EXPECT_EQ(p->getFreeFloat().count, 8);
}

// Z (10 days) makes the project finish Saturday 13 January; S (2 days) may not
// start before Wednesday 10. P (2 days from Monday 1, 4 days when started) has
// a late constraint that leaves it no total float, or less than none: its free
// float is still the working time before what follows it needs it, or to the
// project finish when nothing that counts follows it.
TEST_F(BackwardPass, FreeFloatIsTheRoomBeforeWhatFollowsWhateverLateConstraintsLeaveOfTotalFloat) {
  const auto constrained = [](ConstraintType type, const Instant& date, const Edit& progress = {}) {
    return [=](Activity& act) {
      act.setConstraint(type, date);
      if (progress) progress(act);
    };
  };
  const Edit mustStartMonday = constrained(ConstraintType::MustStartOn, at(2024, 1, 1));
  // Started Monday 1 with 2 of its 4 days done on Wednesday 3; due by Thursday 4.
  const Edit startedDueThursday = constrained(ConstraintType::FinishNoLater, at(2024, 1, 4), [](Activity& act) {
    act.setActualStart(at(2024, 1, 1));
    act.setRemainingDuration(days(2));
  });
  ScheduleOptions progressOverride;
  progressOverride.outOfSequenceLogic = ScheduleOptions::ProgressOverride;
  struct Case {
    const char* name;
    std::function<Activity*(Activity* s)> build;  // answers P
    TotalAndFree expected;
    Instant dataDate = at(2024, 1, 1);
    ScheduleOptions options = {};
  };
  const Case cases[] = {
      // Wednesday 3 to Tuesday 9 pass between P's finish and S's start.
      {"FS", [&](Activity* s) { return linked(add("P", 2, mustStartMonday), s, Relationship::FS); }, {0, 5}},
      {"FS lag 2", [&](Activity* s) { return linked(add("P", 2, mustStartMonday), s, Relationship::FS, 2); }, {0, 3}},
      {"FS lag -1", [&](Activity* s) { return linked(add("P", 2, mustStartMonday), s, Relationship::FS, -1); }, {0, 6}},
      // Monday 1 to Monday 8 from P's start to the day before S's.
      {"SS lag 1", [&](Activity* s) { return linked(add("P", 2, mustStartMonday), s, Relationship::SS, 1); }, {0, 6}},
      // S finishes with Thursday 11; P is needed by the end of Wednesday 10.
      {"FF lag 1", [&](Activity* s) { return linked(add("P", 2, mustStartMonday), s, Relationship::FF, 1); }, {0, 6}},
      {"SF lag 3", [&](Activity* s) { return linked(add("P", 2, mustStartMonday), s, Relationship::SF, 3); }, {0, 6}},
      {"FS, start no later than the Friday before",
       [&](Activity* s) {
         return linked(add("P", 2, constrained(ConstraintType::StartNoLater, at(2023, 12, 29))), s, Relationship::FS);
       },
       {-1, 5}},
      // The remaining work runs Wednesday 3 and Thursday 4.
      {"started, FS",
       [&](Activity* s) { return linked(add("P", 4, startedDueThursday), s, Relationship::FS); },
       {0, 3},
       at(2024, 1, 3)},
      // The 2 days done count toward the lag of 3, as they do forward.
      {"started, SS lag 3",
       [&](Activity* s) { return linked(add("P", 4, startedDueThursday), s, Relationship::SS, 3); },
       {0, 4},
       at(2024, 1, 3)},
      // Finished work cannot move, whatever room it left before S.
      {"finished, FS",
       [&](Activity* s) {
         const Edit finished = [](Activity& act) {
           act.setActualStart(at(2024, 1, 1));
           act.setActualFinish(at(2024, 1, 3));
         };
         return linked(add("P", 2, finished), s, Relationship::FS);
       },
       {0, 0},
       at(2024, 1, 3)},
      // Nothing follows P; it is due by Wednesday 3 and ends with Thursday 4.
      {"end of the schedule, due before its finish",
       [&](Activity*) { return add("P", 4, constrained(ConstraintType::FinishNoLater, at(2024, 1, 3))); },
       {-1, 6}},
      {"only a hammock follows",
       [&](Activity*) {
         return linked(add("P", 2, mustStartMonday), addOfType("H", Activity::Hammock), Relationship::FS);
       },
       {0, 8}},
      // R started before P, which closed the relationship.
      {"the successor's side closed",
       [&](Activity*) {
         const Edit started = [](Activity& act) { act.setActualStart(at(2024, 1, 1)); };
         return linked(add("P", 2, mustStartMonday), add("R", 2, started), Relationship::FS);
       },
       {0, 8},
       at(2024, 1, 1),
       progressOverride},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager.clearActivities();
    add("Z", 10);
    Activity* s = add("S", 2, constrained(ConstraintType::StartNoEarlier, at(2024, 1, 10)));
    Activity* p = c.build(s);

    ASSERT_TRUE(run(c.options, c.dataDate));

    ASSERT_EQ(s->getEarlyStart(), at(2024, 1, 10));
    EXPECT_EQ(totalAndFreeOf(p), c.expected);
  }
}

// P started Monday 1 with 3 days to go on Wednesday 3 and ends with Friday 5.
// S1 (10 days, then E 1 day) hangs on P's start and is critical; S2 (2 days)
// follows P's finish with 6 days to spare. Under progress override the
// start-to-start relationship binds P as much as the other, whichever end of
// the schedule the store holds first.
TEST_F(BackwardPass, EveryRelationshipOutOfAStartedActivityHoldsItBackWhateverTheStoreOrder) {
  for (const bool criticalEndFirst : {true, false}) {
    SCOPED_TRACE(criticalEndFirst ? "E stored before S2" : "S2 stored before E");
    manager.clearActivities();
    Activity* p = add("P", 5, [](Activity& act) {
      act.setActualStart(at(2024, 1, 1));
      act.setRemainingDuration(days(3));
    });
    Activity* s1 = add("S1", 10);
    Activity* e = criticalEndFirst ? add("E", 1) : nullptr;
    Activity* s2 = add("S2", 2);
    if (!criticalEndFirst) e = add("E", 1);
    link(p, s1, Relationship::SS);
    link(s1, e, Relationship::FS);
    link(p, s2, Relationship::FS);
    ScheduleOptions options;
    options.outOfSequenceLogic = ScheduleOptions::ProgressOverride;

    ASSERT_TRUE(run(options, at(2024, 1, 3)));

    ASSERT_EQ(e->getEarlyFinish(), at(2024, 1, 18));
    ASSERT_EQ(s2->getTotalFloat().count, 6);
    EXPECT_EQ(p->getTotalFloat().count, 0);
  }
}

TEST_F(BackwardPass, LateDateExtremesDescribeThisRun) {
  Activity* a = add("A", 2);
  Activity* b = add("B", 3);
  link(a, b, Relationship::FS);
  add("C", 1, [](Activity& act) { act.setConstraint(ConstraintType::StartNoLater, at(2023, 12, 29)); });
  ASSERT_TRUE(run());
  EXPECT_EQ(manager.getLatestLateFinish(), at(2024, 1, 6));
  EXPECT_EQ(manager.getEarliestLateStart(), at(2023, 12, 29));

  Activity longer(*b);
  longer.setOriginalDuration(days(8));
  ASSERT_TRUE(manager.setActivity(longer));
  ASSERT_TRUE(run());
  EXPECT_EQ(manager.getLatestLateFinish(), at(2024, 1, 13));
  EXPECT_EQ(manager.getEarliestLateStart(), at(2023, 12, 29));
}

TEST_F(BackwardPass, MilestonesTakeTheirLateAndScratchDatesFromTheirOwnEnd) {
  Activity* a = add("A", 5);
  Activity* start = addOfType("SM", Activity::StartMilestone);
  Activity* b = add("B", 1);
  Activity* finish = addOfType("FM", Activity::FinishMilestone);
  link(a, start, Relationship::FS);
  link(start, b, Relationship::FS);
  link(a, finish, Relationship::FS);

  ASSERT_TRUE(run());

  // The start milestone opens Monday 8 January; the finish milestone closes
  // Friday 5 January and may slip to Monday.
  EXPECT_EQ(start->getLateStart(), at(2024, 1, 8));
  EXPECT_EQ(start->getScratchStart(), at(2024, 1, 8));
  EXPECT_EQ(finish->getEarlyFinish(), at(2024, 1, 6));
  EXPECT_EQ(floatsOf(finish), (Floats{1, 1, 1}));
  EXPECT_EQ(finish->getLateFinish(), at(2024, 1, 9));
  EXPECT_EQ(finish->getScratchFinish(), at(2024, 1, 9));
}

TEST_F(BackwardPass, RetainedLogicReplacementBindsTheUnfinishedPredecessorOfFinishedWork) {
  // B finished out of sequence; retained logic makes A FS C stand in for A FS
  // B and B FS C.
  Activity* a = add("A", 2);
  Activity* b = add("B", 1, [](Activity& act) {
    act.setActualStart(at(2024, 1, 1));
    act.setActualFinish(at(2024, 1, 2));
  });
  Activity* c = add("C", 3);
  Activity* z = add("Z", 10);
  link(a, b, Relationship::FS);
  link(b, c, Relationship::FS);

  ASSERT_TRUE(run({}, at(2024, 1, 3)));

  ASSERT_EQ(c->getEarlyFinish(), at(2024, 1, 10));
  ASSERT_EQ(z->getEarlyFinish(), at(2024, 1, 17));
  EXPECT_EQ(c->getTotalFloat().count, 5);
  // Through C, not through the finished B's closed side (8 days).
  EXPECT_EQ(floatsOf(a), (Floats{5, 0, 5}));
}

TEST_F(BackwardPass, RelationshipOfUnknownTypeImposesNoLimit) {
  Activity* a = add("A", 2);
  Activity* c = add("C", 5, [](Activity& act) { act.setConstraint(ConstraintType::FinishNoLater, at(2024, 1, 5)); });
  add("D", 10);
  ASSERT_TRUE(run());
  ASSERT_EQ(c->getTotalFloat().count, 0);
  ASSERT_EQ(a->getTotalFloat().count, 8);

  // The editing refuses such types, so the engine is asked directly.
  Relationship unknown(a, c);
  unknown.setType(7);
  LogCapture log;
  const auto result = manager.computeLateDates(unknown, manager.getCalendar(a), at(2024, 1, 1), onMaster());

  // Read as finish to finish it would leave A 3 days.
  EXPECT_EQ(result.totalFloat.count, 8);
  EXPECT_EQ(floatsOf(a), (Floats{8, 8, 8}));
  EXPECT_EQ(a->getLateFinish(), at(2024, 1, 13));
  EXPECT_FALSE(log.contains(google::GLOG_ERROR, ""));
}

TEST_F(BackwardPass, ProgressCountsOnFromTheForwardPassAndTheCountIsTheNextRunsTotal) {
  Activity* a = add("A", 1);
  Activity* b = add("B", 1);
  Activity* c = add("C", 1);
  link(a, b, Relationship::FS);
  link(b, c, Relationship::FS);
  struct Call {
    std::int32_t current;
    std::int32_t total;
  };
  std::vector<Call> late;
  const auto record = [&](std::int32_t current, std::int32_t total, const std::string& step) {
    if (step == "Scheduling (Late Dates)") late.push_back({current, total});
  };

  // Each relationship is evaluated once in each pass. A first run expects
  // that; later runs expect what the last one did.
  ASSERT_TRUE(manager.schedule(at(2024, 1, 1), {}, record));
  ASSERT_EQ(manager.getForwardCount(), 2);
  EXPECT_EQ(manager.getBackwardCount(), 2);
  ASSERT_FALSE(late.empty());
  EXPECT_EQ(late.front().current, 3);
  EXPECT_EQ(late.back().current, 4);
  EXPECT_EQ(late.back().total, 4);

  late.clear();
  link(a, c, Relationship::FS);
  ASSERT_TRUE(manager.schedule(at(2024, 1, 1), {}, record));
  EXPECT_EQ(late.back().current, 6);
  EXPECT_EQ(late.back().total, 4);
}

TEST_F(Hammocks, SpanFromTheFSPredecessorsFinishToTheFFPredecessorsFinish) {
  Activity* p1 = add("P1", 5);  // Monday to Friday
  Activity* p2 = add("P2", 8);  // to Wednesday 10 January
  Activity* h = addOfType("H", Activity::Hammock);
  link(p1, h, Relationship::FS);
  link(p2, h, Relationship::FF);

  ASSERT_TRUE(run());

  EXPECT_EQ(h->getEarlyStart(), at(2024, 1, 8));
  EXPECT_EQ(h->getEarlyFinish(), at(2024, 1, 11));
  EXPECT_EQ(h->getOriginalDuration(), days(3));
  EXPECT_EQ(h->getCurrentStart(), at(2024, 1, 8));
  EXPECT_EQ(h->getCurrentFinish(), at(2024, 1, 11));
  // What only a hammock follows ends the schedule.
  EXPECT_EQ(floatsOf(p1), (Floats{3, 3, 3}));
  EXPECT_EQ(floatsOf(p2), (Floats{0, 0, 0}));
}

TEST_F(Hammocks, WithoutPredecessorsSitAtTheNextWorkingStartOfTheDataDateOrProjectStart) {
  struct Case {
    const char* name;
    ScheduleOptions options;
    Instant projectStart;
    Instant dataDate;
    Instant expected;
  };
  const Case cases[] = {
      {"status on current: data date", {}, at(2024, 1, 1), at(2024, 1, 6), at(2024, 1, 8)},
      {"status on master: project start", onMaster(), at(2023, 12, 30), at(2024, 1, 6), at(2024, 1, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager.clearActivities();
    manager.setProjectStart(c.projectStart);
    add("A", 1);
    Activity* h = addOfType("H", Activity::Hammock);

    ASSERT_TRUE(run(c.options, c.dataDate));

    EXPECT_EQ(h->getEarlyStart(), c.expected);
    EXPECT_EQ(h->getEarlyFinish(), c.expected);
    EXPECT_EQ(h->getOriginalDuration().count, 0);
  }
}

TEST_F(AsLateAsPossiblePass, ActivityUsesUpItsFreeFloatInTwoRounds) {
  Activity* p = add("P", 1);
  Activity* b = add("B", 2, [](Activity& act) { act.setConstraint(ConstraintType::AsLateAsPossible, Instant()); });
  Activity* a = add("A", 6);
  Activity* c = add("C", 1);
  link(p, b, Relationship::FS);
  link(b, c, Relationship::FS);
  link(a, c, Relationship::FS);
  LogCapture log;

  ASSERT_TRUE(run());

  // B would end Wednesday 3 January; it ends 3 working days later instead.
  EXPECT_EQ(b->getEarlyStart(), at(2024, 1, 5));
  EXPECT_EQ(b->getEarlyFinish(), at(2024, 1, 9));
  EXPECT_EQ(b->getCurrentFinish(), at(2024, 1, 9));
  EXPECT_EQ(floatsOf(b), (Floats{0, 0, 0}));
  // Its predecessor now has the room B gave up.
  EXPECT_EQ(floatsOf(p), (Floats{3, 3, 3}));
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "as-late-as-possible pass 1: 1 remaining non-zero, 1 affected"));
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "as-late-as-possible pass 2: 0 remaining non-zero, 0 affected"));
  EXPECT_FALSE(log.contains(google::GLOG_INFO, "as-late-as-possible pass 3"));
}

TEST_F(AsLateAsPossiblePass, ChainMovesBackOneActivityPerRound) {
  Activity* x = add("X", 1, [](Activity& act) { act.setConstraint(ConstraintType::AsLateAsPossible, Instant()); });
  Activity* y = add("Y", 1, [](Activity& act) { act.setConstraint(ConstraintType::AsLateAsPossible, Instant()); });
  add("Z", 5);
  link(x, y, Relationship::FS);
  LogCapture log;

  ASSERT_TRUE(run());

  EXPECT_EQ(y->getEarlyStart(), at(2024, 1, 5));
  EXPECT_EQ(x->getEarlyStart(), at(2024, 1, 4));
  EXPECT_EQ(floatsOf(x), (Floats{0, 0, 0}));
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "as-late-as-possible pass 2: 1 remaining non-zero, 1 affected"));
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "as-late-as-possible pass 3: 0 remaining non-zero, 0 affected"));
}

// B (2 days, as late as possible) and D (7 days) run from Monday 1; S (2 days)
// follows both from Wednesday 10 and Z (10 days) makes the project finish
// Saturday 13. B has 5 days before S starts; a finish-no-later date on S takes
// float from S and so from B's total float, never from its room before S.
TEST_F(AsLateAsPossiblePass, ActivityMovesByItsFreeFloatButNeverPastItsLateDates) {
  struct Case {
    const char* name;
    Instant successorDue;   // S's finish-no-later date, when it has one
    Instant start;          // where B lands
    TotalAndFree expected;  // B's
    std::int32_t quietRound;
  };
  const Case cases[] = {
      {"S may slip a day", Instant(), at(2024, 1, 8), {1, 0}, 2},
      {"S a day late", at(2024, 1, 10), at(2024, 1, 5), {0, 1}, 2},
      {"S three days late", at(2024, 1, 8), at(2024, 1, 3), {0, 3}, 2},
      {"S later than B's room", at(2024, 1, 3), at(2024, 1, 1), {-1, 5}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager.clearActivities();
    Activity* b = add("B", 2, [](Activity& act) { act.setConstraint(ConstraintType::AsLateAsPossible, Instant()); });
    Activity* d = add("D", 7);
    Activity* s = add("S", 2, [&](Activity& act) {
      if (!c.successorDue.is_not_a_date_time()) act.setConstraint(ConstraintType::FinishNoLater, c.successorDue);
    });
    add("Z", 10);
    link(b, s, Relationship::FS);
    link(d, s, Relationship::FS);
    LogCapture log;

    ASSERT_TRUE(run());

    ASSERT_EQ(s->getEarlyStart(), at(2024, 1, 10));
    EXPECT_EQ(b->getEarlyStart(), c.start);
    EXPECT_EQ(b->getCurrentStart(), c.start);
    EXPECT_EQ(totalAndFreeOf(b), c.expected);
    EXPECT_TRUE(log.contains(google::GLOG_INFO, "as-late-as-possible pass " + std::to_string(c.quietRound) +
                                                    ": 0 remaining non-zero, 0 affected"));
  }
}

TEST_F(FinishSchedule, CurrentDatesAndDurationsFollowTheEarlyDates) {
  // A is 5 days long, started Monday 1 January with 4 days left on master and
  // 3 days left by Wednesday under status on current.
  struct Case {
    const char* name;
    ScheduleOptions options;
    std::int32_t remaining;
    Instant dataDate;
    Instant finish;
    std::int32_t actualDuration;
  };
  const Case cases[] = {
      {"status on current: done up to the data date", {}, 3, at(2024, 1, 3), at(2024, 1, 6), 2},
      {"master: at completion less remaining", onMaster(), 4, at(2024, 1, 3), at(2024, 1, 6), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager.clearActivities();
    Activity* a = add("A", 5, [&](Activity& act) {
      act.setActualStart(at(2024, 1, 1));
      act.setRemainingDuration(days(c.remaining));
      act.setDurationAtCompletion(days(9));  // stale: replaced before the actual duration is taken
    });

    ASSERT_TRUE(run(c.options, c.dataDate));

    EXPECT_EQ(a->getCurrentStart(), at(2024, 1, 1));
    EXPECT_EQ(a->getCurrentFinish(), c.finish);
    EXPECT_EQ(a->getDurationAtCompletion(), days(5));
    EXPECT_EQ(a->getActualDuration(), days(c.actualDuration));
    EXPECT_EQ(manager.getEarliestStart(), at(2024, 1, 1));
    EXPECT_EQ(manager.getLatestFinish(), c.finish);
  }
}
