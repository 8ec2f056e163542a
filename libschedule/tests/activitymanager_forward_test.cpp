/*
 * Tests how the forward pass computes early dates from calendars, relationships, lags,
 * constraints, progress and the options of a run. A fixture holds a schedule with a five-day
 * default calendar; the table-driven tests add activities, link them, run the pass, compare early
 * dates and delete the activities before the next case. Dates are instants at midnight, so a
 * finish is the start of the day after the last day worked: three days from Monday 1 finish at
 * Thursday 4 00:00. Some tests run the whole schedule instead, where float, late dates or a
 * reported loop matter.
 */
#include "activitymanager.h"
#include "calendar.h"

#include "logcapture.h"
#include "scheduletime.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace schedule;

// 1 January 2024 is a Monday.
using scheduletest::at;
using scheduletest::days;

namespace {

// A master schedule that ignores the data date, so that only the
// relationships and the project start place activities.
ScheduleOptions masterWithoutDataDate() {
  // Returned by value, so a test can switch off more, such as constraints or actuals, without
  // touching another test's options.
  ScheduleOptions options;
  options.statusMode = ScheduleOptions::StatusOnMaster;
  options.useDataDate = 0;
  return options;
}

// One call of the progress callback, kept so that a test can check the counts and the step name
// after the run.
struct ProgressCall {
  std::int32_t count;
  std::int32_t total;
  std::string step;
};

class ForwardPass : public ::testing::Test {
 protected:
  // The default calendar is set before a test adds activities. An activity without a calendar of
  // its own then works five days, and a case asks for seven days by naming the other calendar.
  ForwardPass() {
    for (const auto& calendar : makeDefaultCalendars()) manager.addCalendar(calendar);
    fiveDay = manager.getCalendarByName("5 Day");
    sevenDay = manager.getCalendarByName("7 Day");
    manager.setDefaultCalendar(fiveDay);
    manager.setProjectStart(at(2024, 1, 1));
  }

  Activity* add(const std::string& id, std::int32_t duration, Activity::Type type = Activity::Task,
                const std::shared_ptr<Calendar>& calendar = nullptr) {
    Activity activity(id, BaseUnit::Days);
    // The type comes first because it decides whether the activity has a duration at all. For a
    // type without one, the duration passed in is ignored.
    activity.setType(type);
    if (activity.hasDuration()) {
      activity.setOriginalDuration(days(duration));
      activity.setDurationAtCompletion(days(duration));
    }
    // The stored activity is a different object from the local one, so callers must keep the
    // returned pointer for links, checks and deletion.
    Activity* stored = manager.addActivity(activity);
    if (calendar) manager.assignCalendar(stored, calendar);
    return stored;
  }

  void link(Activity* predecessor, Activity* successor, std::int32_t type, std::int32_t lag = 0) {
    Relationship r(predecessor, successor);
    r.setType(type);
    r.setLag(days(lag));
    ASSERT_EQ(manager.addRelationship(r, true), RelationshipStatus::RelationshipAdded);
  }

  // Progress written straight into the stored activity, as a status update
  // written back with setActivity would leave it.
  void progress(Activity* activity, const Instant& actualStart, const Instant& actualFinish = Instant(),
                std::int32_t remaining = 0) {
    // A copy is edited and written back. Without an actual finish the activity is in progress and
    // gets its remaining duration; a finished one has none to set.
    Activity edited(*activity);
    edited.setActualStart(actualStart);
    if (!actualFinish.is_not_a_date_time()) edited.setActualFinish(actualFinish);
    if (!edited.isFinished()) edited.setRemainingDuration(days(remaining));
    ASSERT_TRUE(manager.setActivity(edited));
  }

  void runForward(const ScheduleOptions& options = {}, const Instant& dataDate = Instant()) {
    // A test that gives no data date runs with the project start as data date, so the two cannot
    // pull apart.
    const Instant when = dataDate.is_not_a_date_time() ? manager.getProjectStart() : dataDate;
    std::vector<Activity*> hammocks;
    // The order matters: the reset clears the results of an earlier run, then retained logic
    // prepares its replacement relationships, and only then does the pass evaluate them. The
    // hammocks collected by the reset are not scheduled here.
    manager.resetScheduleData(when, options, hammocks);
    manager.applyRetainedLogic(when, options);
    manager.forwardPass(when, options, recordProgress);
  }

  ActivityManager manager{BaseUnit::Days};
  std::shared_ptr<Calendar> fiveDay;
  std::shared_ptr<Calendar> sevenDay;
  std::vector<ProgressCall> calls;
  // The callback captures the fixture and appends to its list of calls, which therefore grows over
  // several runs within one test unless the test clears it.
  ActivityManager::ProgressCallback recordProgress = [this](std::int32_t count, std::int32_t total,
                                                            const std::string& step) {
    calls.push_back({count, total, step});
  };
};

void expectEarly(const Activity* activity, const Instant& start, const Instant& finish) {
  EXPECT_EQ(activity->getEarlyStart(), start) << activity->getId();
  EXPECT_EQ(activity->getEarlyFinish(), finish) << activity->getId();
}

// Returns the relationship held in the predecessor's list, which is the one that carries the visit
// count. A reference cannot express "not found", so a missing relationship throws and fails the
// test.
const Relationship& storedSuccessor(const Activity* predecessor, const Activity* successor) {
  for (const Relationship& r : predecessor->getSuccessors())
    if (r.getSuccessor() == successor) return r;
  throw std::logic_error("no such relationship");
}

}  // namespace

TEST_F(ForwardPass, ActivitiesWithoutRelationshipsStartAtTheNextWorkingTimeOfTheProjectStartOrDataDate) {
  struct Case {
    const char* name;
    ScheduleOptions options;
    Instant projectStart;
    Instant dataDate;
    bool sevenDayCalendar;
    Instant start;
    Instant finish;
  };
  // The later of project start and data date decides, unless the options ignore the data date.
  // With project start Monday 1 and data date Wednesday 3, three days run to the end of Friday,
  // Saturday 6 00:00. A start on Saturday 6 moves to Monday 8 in the five-day calendar but stands
  // in the seven-day one.
  const Case cases[] = {
      {"project start on a Monday", masterWithoutDataDate(), at(2024, 1, 1), at(2024, 1, 10), false, at(2024, 1, 1),
       at(2024, 1, 4)},
      {"project start on a Saturday", masterWithoutDataDate(), at(2024, 1, 6), at(2024, 1, 1), false, at(2024, 1, 8),
       at(2024, 1, 11)},
      {"Saturday in a seven-day calendar", masterWithoutDataDate(), at(2024, 1, 6), at(2024, 1, 1), true,
       at(2024, 1, 6), at(2024, 1, 9)},
      {"data date after the project start", ScheduleOptions{}, at(2024, 1, 1), at(2024, 1, 3), false, at(2024, 1, 3),
       at(2024, 1, 6)},
      {"data date on a Sunday", ScheduleOptions{}, at(2024, 1, 1), at(2024, 1, 7), false, at(2024, 1, 8),
       at(2024, 1, 11)},
      {"data date before the project start", ScheduleOptions{}, at(2024, 1, 3), at(2024, 1, 1), false, at(2024, 1, 3),
       at(2024, 1, 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager.setProjectStart(c.projectStart);
    // The case name is part of the ID, so a failure message from expectEarly shows which case it
    // belongs to.
    Activity* a = add(std::string("A-") + c.name, 3, Activity::Task, c.sevenDayCalendar ? sevenDay : nullptr);
    Activity* b = add(std::string("B-") + c.name, 1);
    runForward(c.options, c.dataDate);
    expectEarly(a, c.start, c.finish);
    // Placing an activity that has no predecessor counts as one hit, though it is no relationship
    // evaluation and stays out of the forward count checked at the end.
    EXPECT_EQ(a->getForwardHits(), 1);
    EXPECT_EQ(b->getForwardHits(), 1);
    manager.deleteActivity(a);
    manager.deleteActivity(b);
  }
  // Seeds are not counted.
  EXPECT_EQ(manager.getForwardCount(), 0);
  EXPECT_TRUE(calls.empty());
}

// P (five-day calendar, 3 days) runs Thursday 4 to Monday 8 and finishes at
// Tuesday 9 00:00; the lag counts working days of the successor's calendar.
TEST_F(ForwardPass, EachRelationshipTypePlacesTheSuccessorWithTheLagInTheSuccessorsCalendar) {
  struct Case {
    const char* name;
    std::int32_t type;
    std::int32_t lag;
    bool successorOnSevenDays;
    Instant start;
    Instant finish;
  };
  // FS with lag 4 starts from Tuesday 9. In seven days that gives Saturday 13; in five days the
  // lag uses up Tuesday to Friday, and the next working time is Monday 15. For FF and SF the
  // relationship gives the finish and S's two days are counted back: SF lag 3 gives finish Sunday
  // 7 and start Friday 5.
  const Case cases[] = {
      {"FS", Relationship::FS, 0, true, at(2024, 1, 9), at(2024, 1, 11)},
      {"FS lag 4 over a weekend that works", Relationship::FS, 4, true, at(2024, 1, 13), at(2024, 1, 15)},
      {"FS lag 4 over a weekend that does not", Relationship::FS, 4, false, at(2024, 1, 15), at(2024, 1, 17)},
      {"FS negative lag", Relationship::FS, -1, true, at(2024, 1, 8), at(2024, 1, 10)},
      // One working day of S's seven-day calendar after P's start, Thursday 4.
      {"SS lag 1", Relationship::SS, 1, true, at(2024, 1, 5), at(2024, 1, 7)},
      {"SS lag 1 in five days", Relationship::SS, 1, false, at(2024, 1, 5), at(2024, 1, 9)},
      {"FF", Relationship::FF, 0, true, at(2024, 1, 7), at(2024, 1, 9)},
      {"FF lag 1", Relationship::FF, 1, true, at(2024, 1, 8), at(2024, 1, 10)},
      {"SF lag 3", Relationship::SF, 3, true, at(2024, 1, 5), at(2024, 1, 7)},
      // Asks for Wednesday 3, before the project start.
      {"SF lag 1", Relationship::SF, 1, true, at(2024, 1, 4), at(2024, 1, 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Project start and data date are both Thursday 4, which makes that day the floor below which
    // no unstarted activity can be placed, as the SF lag 1 case needs.
    manager.setProjectStart(at(2024, 1, 4));
    Activity* p = add(std::string("P-") + c.name, 3);
    Activity* s = add(std::string("S-") + c.name, 2, Activity::Task, c.successorOnSevenDays ? sevenDay : nullptr);
    link(p, s, c.type, c.lag);
    runForward(ScheduleOptions{}, at(2024, 1, 4));
    expectEarly(p, at(2024, 1, 4), at(2024, 1, 9));
    expectEarly(s, c.start, c.finish);
    EXPECT_EQ(storedSuccessor(p, s).getVisitCount(), 1);
    manager.deleteActivity(p);
    manager.deleteActivity(s);
  }
}

// B (2 days) follows A (5 days, Monday 1 to Friday 5): FS asks for Monday 8.
TEST_F(ForwardPass, EarlyConstraintsMoveTheFirstEvaluation) {
  struct Case {
    const char* name;
    ConstraintType type;
    Instant date;
    Activity::Type activityType;
    Instant start;
    Instant finish;
  };
  // A finish constraint names the last day worked, so the finish instant is the midnight after it:
  // finish no earlier than Friday 12 gives finish Saturday 13 and start Thursday 11. The "no
  // earlier" types can only push later than the logic's Monday 8, while the "must" types replace
  // it even when they lie earlier. The types that act later or backward leave the dates at 8 and
  // 10.
  const Case cases[] = {
      {"start no earlier, later than the logic", ConstraintType::StartNoEarlier, at(2024, 1, 10), Activity::Task,
       at(2024, 1, 10), at(2024, 1, 12)},
      {"start no earlier, before the logic", ConstraintType::StartNoEarlier, at(2024, 1, 3), Activity::Task,
       at(2024, 1, 8), at(2024, 1, 10)},
      {"start no earlier on a Saturday", ConstraintType::StartNoEarlier, at(2024, 1, 13), Activity::Task,
       at(2024, 1, 15), at(2024, 1, 17)},
      {"finish no earlier", ConstraintType::FinishNoEarlier, at(2024, 1, 12), Activity::Task, at(2024, 1, 11),
       at(2024, 1, 13)},
      {"finish no earlier before the logic", ConstraintType::FinishNoEarlier, at(2024, 1, 3), Activity::Task,
       at(2024, 1, 8), at(2024, 1, 10)},
      {"finish no earlier, finish milestone", ConstraintType::FinishNoEarlier, at(2024, 1, 12),
       Activity::FinishMilestone, at(2024, 1, 13), at(2024, 1, 13)},
      {"must start on before the logic", ConstraintType::MustStartOn, at(2024, 1, 3), Activity::Task, at(2024, 1, 3),
       at(2024, 1, 5)},
      {"must start on after the logic", ConstraintType::MustStartOn, at(2024, 1, 10), Activity::Task, at(2024, 1, 10),
       at(2024, 1, 12)},
      {"must finish on", ConstraintType::MustFinishOn, at(2024, 1, 5), Activity::Task, at(2024, 1, 4), at(2024, 1, 6)},
      {"finish no later acts backward only", ConstraintType::FinishNoLater, at(2024, 1, 3), Activity::Task,
       at(2024, 1, 8), at(2024, 1, 10)},
      {"start no later acts backward only", ConstraintType::StartNoLater, at(2024, 1, 3), Activity::Task,
       at(2024, 1, 8), at(2024, 1, 10)},
      {"as late as possible acts later", ConstraintType::AsLateAsPossible, Instant(), Activity::Task, at(2024, 1, 8),
       at(2024, 1, 10)},
      {"a constraint without a date", ConstraintType::StartNoEarlier, Instant(), Activity::Task, at(2024, 1, 8),
       at(2024, 1, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Activity* a = add(std::string("A-") + c.name, 5);
    Activity* b = add(std::string("B-") + c.name, 2, c.activityType);
    // The constraint is set on a copy and written back, and the stored activity keeps its address,
    // so b can still be linked and checked afterwards.
    Activity edited(*b);
    edited.setConstraint(c.type, c.date);
    ASSERT_TRUE(manager.setActivity(edited));
    link(a, b, Relationship::FS);
    runForward();
    expectEarly(b, c.start, c.finish);
    manager.deleteActivity(a);
    manager.deleteActivity(b);
  }
}

TEST_F(ForwardPass, ConstraintsAreIgnoredWhenTheMasterScheduleSwitchesThemOff) {
  Activity* a = add("A", 5);
  Activity* b = add("B", 2);
  Activity edited(*b);
  edited.setConstraint(ConstraintType::MustStartOn, at(2024, 1, 3));
  ASSERT_TRUE(manager.setActivity(edited));
  link(a, b, Relationship::FS);
  ScheduleOptions options = masterWithoutDataDate();
  // With constraints switched off, the Wednesday 3 date has no effect and B follows A's five days
  // from Monday 8.
  options.useConstraints = 0;
  runForward(options);
  expectEarly(b, at(2024, 1, 8), at(2024, 1, 10));
}

// B (2 days, must start on Wednesday 3) follows A1 (5 days, asks Monday 8) and
// A2 (1 day, asks Tuesday 2). The date replaces what every relationship asks,
// whichever predecessor the store holds first; the backward pass shows the
// conflict as negative float on the long predecessor.
TEST_F(ForwardPass, AMustStartOnDateReplacesWhatEveryRelationshipAsksWhateverTheStoreOrder) {
  for (const bool longPredecessorFirst : {true, false}) {
    SCOPED_TRACE(longPredecessorFirst ? "long predecessor stored first" : "short predecessor stored first");
    // A fresh schedule for each order, because the order in which activities and relationships
    // enter the store is what this test varies.
    ActivityManager ordered(BaseUnit::Days);
    const auto calendars = makeDefaultCalendars();
    for (const auto& calendar : calendars) ordered.addCalendar(calendar);
    ordered.setDefaultCalendar(calendars[0]);
    ordered.setProjectStart(at(2024, 1, 1));
    auto task = [&](const std::string& id, std::int32_t duration) {
      Activity activity(id, BaseUnit::Days);
      activity.setOriginalDuration(days(duration));
      return ordered.addActivity(activity);
    };
    Activity* first = task(longPredecessorFirst ? "long" : "short", longPredecessorFirst ? 5 : 1);
    Activity* second = task(longPredecessorFirst ? "short" : "long", longPredecessorFirst ? 1 : 5);
    Activity constrained("B", BaseUnit::Days);
    constrained.setOriginalDuration(days(2));
    constrained.setConstraint(ConstraintType::MustStartOn, at(2024, 1, 3));
    Activity* b = ordered.addActivity(constrained);
    for (Activity* predecessor : {first, second}) {
      Relationship r(predecessor, b);
      r.setType(Relationship::FS);
      ASSERT_EQ(ordered.addRelationship(r, true), RelationshipStatus::RelationshipAdded);
    }
    // The whole schedule is run, not just the forward pass, because the float checked below needs
    // the late dates as well.
    ASSERT_TRUE(ordered.schedule(at(2024, 1, 1), masterWithoutDataDate(), recordProgress));
    expectEarly(b, at(2024, 1, 3), at(2024, 1, 5));
    // Both relationships are evaluated although the constraint alone decides the dates.
    EXPECT_EQ(b->getForwardHits(), 2);
    const Activity* longOne = ordered.getActivity("long").value();
    // B's start on Wednesday 3 needs the long predecessor done by the end of Tuesday 2, but its
    // five days last until the end of Friday 5. It is late by Wednesday, Thursday and Friday,
    // which makes three working days of negative float.
    EXPECT_EQ(longOne->getTotalFloat().count, -3);
  }
}

TEST_F(ForwardPass, AnUnstartedActivityIsPulledUpToTheProjectStartButAStartedOneKeepsItsActualStart) {
  Activity* early = add("must start before the project", 2);
  Activity edited(*early);
  edited.setConstraint(ConstraintType::MustStartOn, at(2023, 12, 27));
  ASSERT_TRUE(manager.setActivity(edited));
  Activity* started = add("started before the project", 4);
  // The two remaining days must not decide the result: from Monday 1 they would end at Wednesday
  // 3, whereas the four original days end at Friday 5.
  progress(started, at(2023, 12, 27), Instant(), 2);

  Activity* milestone = add("start milestone before the project", 0, Activity::StartMilestone);
  Activity editedMilestone(*milestone);
  editedMilestone.setConstraint(ConstraintType::MustStartOn, at(2023, 12, 27));
  ASSERT_TRUE(manager.setActivity(editedMilestone));

  runForward(masterWithoutDataDate());

  expectEarly(early, at(2024, 1, 1), at(2024, 1, 3));
  // A start milestone is its start: it lands on the project start itself.
  expectEarly(milestone, at(2024, 1, 1), at(2024, 1, 1));
  // Under retained logic the work waits for the project start; a master
  // schedule places it by its original duration (4 days).
  expectEarly(started, at(2023, 12, 27), at(2024, 1, 5));
}

// Data date Wednesday 10. I started on Thursday 4 with 3 days to go; A (2 days,
// not started) is its predecessor and runs Wednesday 10 to Thursday 11.
TEST_F(ForwardPass, AnActivityInProgressPlacesItsRemainingWorkByTheOutOfSequenceLogic) {
  struct Case {
    const char* name;
    std::int32_t logic;
    std::int32_t type;
    std::int32_t lag;
    Instant finish;
  };
  // Retained logic lets A hold the remaining work: FS starts it on Friday 12, and Friday, Monday
  // and Tuesday end at Wednesday 17. Progress override starts it at the data date, and Wednesday
  // to Friday end at Saturday 13. FF is the exception, since it acts on the finish: A's finish on
  // Friday 12 plus two working days gives Tuesday 16 under both.
  const Case cases[] = {
      {"retained logic, FS", ScheduleOptions::RetainedLogic, Relationship::FS, 0, at(2024, 1, 17)},
      {"progress override, FS", ScheduleOptions::ProgressOverride, Relationship::FS, 0, at(2024, 1, 13)},
      {"retained logic, SS lag 1", ScheduleOptions::RetainedLogic, Relationship::SS, 1, at(2024, 1, 16)},
      {"progress override, SS lag 1", ScheduleOptions::ProgressOverride, Relationship::SS, 1, at(2024, 1, 13)},
      {"retained logic, FF lag 2", ScheduleOptions::RetainedLogic, Relationship::FF, 2, at(2024, 1, 16)},
      {"progress override, FF lag 2", ScheduleOptions::ProgressOverride, Relationship::FF, 2, at(2024, 1, 16)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Activity* a = add(std::string("A-") + c.name, 2);
    Activity* i = add(std::string("I-") + c.name, 5);
    progress(i, at(2024, 1, 4), Instant(), 3);
    link(a, i, c.type, c.lag);
    ScheduleOptions options;
    options.outOfSequenceLogic = c.logic;
    runForward(options, at(2024, 1, 10));
    expectEarly(a, at(2024, 1, 10), at(2024, 1, 12));
    // The early start stays at the actual start in every case; only the finish answers to the
    // remaining work.
    expectEarly(i, at(2024, 1, 4), c.finish);
    EXPECT_EQ(i->getForwardHits(), 1);
    manager.deleteActivity(a);
    manager.deleteActivity(i);
  }
}

// Data date Wednesday 3. P started Tuesday 2 with 3 days to go and follows Q
// (2 days, not started); S (2 days) follows P's start.
TEST_F(ForwardPass, UnderRetainedLogicAnSSSuccessorWaitsForTheRemainingWorkOfItsStartedPredecessor) {
  struct Case {
    const char* name;
    std::int32_t logic;
    Instant predecessorFinish;
    Instant start;
    Instant finish;
  };
  // Q runs Wednesday 3 and Thursday 4. Under retained logic P's three remaining days are then
  // Friday, Monday and Tuesday, finishing at Wednesday 10, and S takes Friday and Monday. Under
  // progress override P resumes on Wednesday 3 and is done by Saturday 6.
  const Case cases[] = {
      // Q holds P's remaining work to Friday 5, and S to that.
      {"retained logic", ScheduleOptions::RetainedLogic, at(2024, 1, 10), at(2024, 1, 5), at(2024, 1, 9)},
      // Only the data date holds S: P's start plus the lag lies before it.
      {"progress override", ScheduleOptions::ProgressOverride, at(2024, 1, 6), at(2024, 1, 3), at(2024, 1, 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Activity* q = add(std::string("Q-") + c.name, 2);
    Activity* p = add(std::string("P-") + c.name, 4);
    Activity* s = add(std::string("S-") + c.name, 2);
    progress(p, at(2024, 1, 2), Instant(), 3);
    link(q, p, Relationship::FS);
    link(p, s, Relationship::SS);
    ScheduleOptions options;
    options.outOfSequenceLogic = c.logic;
    runForward(options, at(2024, 1, 3));
    expectEarly(p, at(2024, 1, 2), c.predecessorFinish);
    expectEarly(s, c.start, c.finish);
    manager.deleteActivity(q);
    manager.deleteActivity(p);
    manager.deleteActivity(s);
  }
}

TEST_F(ForwardPass, OnAMasterScheduleWithoutTheDataDateStartedWorkRunsItsOriginalDurationFromItsActualStart) {
  Activity* i = add("I", 5);
  // Three remaining days from the data date would end at Saturday 13. The expected finish of
  // Thursday 11 comes from five working days counted from Thursday 4, so neither the data date nor
  // the remaining duration may enter.
  progress(i, at(2024, 1, 4), Instant(), 3);
  ScheduleOptions options = masterWithoutDataDate();
  options.outOfSequenceLogic = ScheduleOptions::ProgressOverride;
  runForward(options, at(2024, 1, 10));
  expectEarly(i, at(2024, 1, 4), at(2024, 1, 11));
}

// S (2 days) finished in December and follows A1 (1 day) and A2 (5 days). A
// master schedule without actuals schedules it as not started: after both,
// whichever the store holds first.
TEST_F(ForwardPass, WithoutActualsEveryPredecessorPlacesAnActivityWithProgress) {
  for (const bool shortFirst : {true, false}) {
    SCOPED_TRACE(shortFirst ? "short predecessor stored first" : "long predecessor stored first");
    // The ID stays tied to the duration, A1 with one day and A2 with five; only the order of
    // adding and linking changes. In both orders the five-day predecessor must win and put S on
    // Monday 8.
    Activity* a1 = add(shortFirst ? "A1" : "A2", shortFirst ? 1 : 5);
    Activity* a2 = add(shortFirst ? "A2" : "A1", shortFirst ? 5 : 1);
    Activity* s = add("S", 2);
    progress(s, at(2023, 12, 4), at(2023, 12, 6));
    link(a1, s, Relationship::FS);
    link(a2, s, Relationship::FS);
    ScheduleOptions options = masterWithoutDataDate();
    // With actuals switched off, the December dates are ignored. If they still counted, S would
    // keep them and neither predecessor could place it.
    options.useActuals = 0;
    runForward(options);
    expectEarly(s, at(2024, 1, 8), at(2024, 1, 10));
    for (Activity* activity : {a1, a2, s}) manager.deleteActivity(activity);
  }
}

TEST_F(ForwardPass, MasterScheduleWithoutActualsPlacesStartedWorkByItsOriginalDuration) {
  Activity* a = add("A", 2);
  Activity* i = add("I", 5);
  progress(i, at(2024, 1, 4), Instant(), 3);
  link(a, i, Relationship::FS);
  ScheduleOptions options = masterWithoutDataDate();
  options.useActuals = 0;
  runForward(options, at(2024, 1, 10));
  expectEarly(i, at(2024, 1, 3), at(2024, 1, 10));
}

// A (2 days, not started) precedes C, which finished Tuesday 2 to Thursday 4;
// D (1 day) follows C. Data date Wednesday 10.
TEST_F(ForwardPass, AFinishedActivityKeepsItsActualDatesAndRetainedLogicHoldsItsSuccessorBack) {
  struct Case {
    const char* name;
    std::int32_t logic;
    Instant successorStart;
    std::int32_t complexity;
  };
  // A cannot start before the data date and runs Wednesday 10 and Thursday 11. Retained logic
  // makes D wait for it and start on Friday 12, past the finished activity between them; progress
  // override lets D start at the data date.
  const Case cases[] = {
      // The replacement A FS D binds: lag 0 + 0 less the elapsed working time,
      // floored at 0.
      {"retained logic", ScheduleOptions::RetainedLogic, at(2024, 1, 12), 3},
      {"progress override", ScheduleOptions::ProgressOverride, at(2024, 1, 10), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Activity* a = add(std::string("A-") + c.name, 2);
    Activity* done = add(std::string("C-") + c.name, 3);
    Activity* d = add(std::string("D-") + c.name, 1);
    progress(done, at(2024, 1, 2), at(2024, 1, 5));
    link(a, done, Relationship::FS);
    link(done, d, Relationship::FS);
    ScheduleOptions options;
    options.outOfSequenceLogic = c.logic;
    runForward(options, at(2024, 1, 10));
    expectEarly(done, at(2024, 1, 2), at(2024, 1, 5));
    expectEarly(d, c.successorStart, c.successorStart + days(1));
    // Counts relationship evaluations: the two stored ones, and under retained logic also the
    // replacement that leads from A straight to D.
    EXPECT_EQ(manager.getForwardCount(), c.complexity);
    // Replacements are looked up by the stored relationship into the finished activity, not by the
    // one leaving it. This has to happen before the activities are deleted.
    const auto& replacements = manager.getRetainedLogicReplacements(storedSuccessor(a, done));
    if (c.logic == ScheduleOptions::RetainedLogic) {
      ASSERT_EQ(replacements.size(), 1u);
      EXPECT_EQ(replacements[0].getSuccessor(), d);
      EXPECT_EQ(replacements[0].getVisitCount(), 1);
    } else {
      EXPECT_TRUE(replacements.empty());
    }
    manager.deleteActivity(a);
    manager.deleteActivity(done);
    manager.deleteActivity(d);
  }
}

// P (5 days) runs Monday 1 to Friday 5; S has 2 days.
TEST_F(ForwardPass, InterruptibleDurationsMoveOnlyTheFinishUnlessTheRelationshipBindsTheStart) {
  struct Case {
    const char* name;
    std::int32_t durationMode;
    std::int32_t type;
    std::int32_t lag;
    Instant startNoEarlier;
    Instant start;
    Instant finish;
  };
  // Contiguous work is moved as a block, so FF to Saturday 6 puts the two days on Thursday and
  // Friday. Interruptible work may stretch: its start stays at the project start or its own
  // constraint and the finish alone follows P, so Monday 1 to Saturday 6 holds just two days of
  // work. FS and SS bind the start, after which the duration runs on as usual.
  const Case cases[] = {
      {"contiguous FF", ScheduleOptions::Contiguous, Relationship::FF, 0, Instant(), at(2024, 1, 4), at(2024, 1, 6)},
      {"interruptible FF", ScheduleOptions::Interruptible, Relationship::FF, 0, Instant(), at(2024, 1, 1),
       at(2024, 1, 6)},
      {"interruptible FF held by its start constraint", ScheduleOptions::Interruptible, Relationship::FF, 0,
       at(2024, 1, 4), at(2024, 1, 4), at(2024, 1, 6)},
      // The start follows its own constraint, the finish the relationship.
      {"interruptible FF, start no earlier before the finish asked", ScheduleOptions::Interruptible, Relationship::FF,
       0, at(2024, 1, 3), at(2024, 1, 3), at(2024, 1, 6)},
      {"contiguous SF", ScheduleOptions::Contiguous, Relationship::SF, 3, Instant(), at(2024, 1, 2), at(2024, 1, 4)},
      {"interruptible SF", ScheduleOptions::Interruptible, Relationship::SF, 3, Instant(), at(2024, 1, 1),
       at(2024, 1, 4)},
      {"interruptible FS", ScheduleOptions::Interruptible, Relationship::FS, 0, Instant(), at(2024, 1, 8),
       at(2024, 1, 10)},
      {"interruptible SS", ScheduleOptions::Interruptible, Relationship::SS, 2, Instant(), at(2024, 1, 3),
       at(2024, 1, 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Activity* p = add(std::string("P-") + c.name, 5);
    Activity* s = add(std::string("S-") + c.name, 2);
    // Only a case with a date gets the constraint; an empty instant leaves S unconstrained.
    if (!c.startNoEarlier.is_not_a_date_time()) {
      Activity edited(*s);
      edited.setConstraint(ConstraintType::StartNoEarlier, c.startNoEarlier);
      ASSERT_TRUE(manager.setActivity(edited));
    }
    link(p, s, c.type, c.lag);
    ScheduleOptions options;
    options.durationMode = c.durationMode;
    runForward(options);
    expectEarly(p, at(2024, 1, 1), at(2024, 1, 6));
    expectEarly(s, c.start, c.finish);
    manager.deleteActivity(p);
    manager.deleteActivity(s);
  }
}

// The project starts on Sunday 10 March 2024. S (15 days) may finish once
// P (5 days) starts: nothing asks for its start but the project start.
TEST_F(ForwardPass, AnInterruptibleTaskStartsAtTheNextWorkingTimeAndNeverFinishesBeforeItStarts) {
  manager.setProjectStart(at(2024, 3, 10));
  Activity* p = add("P", 5);
  Activity* s = add("S", 15);
  // With lag 0 this asks S to finish by Monday 11, the very instant at which it starts, so the
  // relationship alone would leave no room for its fifteen days.
  link(p, s, Relationship::SF);
  ScheduleOptions options = masterWithoutDataDate();
  options.durationMode = ScheduleOptions::Interruptible;
  ASSERT_TRUE(manager.schedule(at(2024, 3, 10), options, recordProgress));
  expectEarly(p, at(2024, 3, 11), at(2024, 3, 16));
  // Sunday moves to Monday 11 and fifteen working days fill three weeks, up to the end of Friday
  // 29. Here the duration, not the relationship, sets the finish.
  expectEarly(s, at(2024, 3, 11), at(2024, 3, 30));
  // Late dates exist because the whole schedule was run; the same order of start and finish has to
  // hold for them.
  EXPECT_FALSE(s->getLateFinish() < s->getLateStart());
}

// P (seven-day calendar, 6 days) finishes at the end of Saturday 6. On a
// five-day calendar the end of Friday is a working finish before that.
TEST_F(ForwardPass, AFinishMilestoneAfterAnFFNeverFinishesBeforeItsPredecessor) {
  struct Case {
    const char* name;
    Activity::Type type;
    bool sevenDaySuccessor;
    std::int32_t lag;
    Instant finish;
  };
  // P finishes at Sunday 7 00:00, inside the five-day calendar's weekend. A milestone may not take
  // the end of Friday, which lies before that, so it goes to the end of Monday 8, Tuesday 9 00:00.
  // A negative lag asks for an earlier date anyway and gives the end of Thursday 4. A task accepts
  // the end of Friday.
  const Case cases[] = {
      {"finish milestone: end of the next working day", Activity::FinishMilestone, false, 0, at(2024, 1, 9)},
      {"finish flag likewise", Activity::FinishFlag, false, 0, at(2024, 1, 9)},
      {"negative lag keeps the earlier date", Activity::FinishMilestone, false, -1, at(2024, 1, 5)},
      {"same calendar: finishes with the predecessor", Activity::FinishMilestone, true, 0, at(2024, 1, 7)},
      {"a task may finish at the earlier working boundary", Activity::Task, false, 0, at(2024, 1, 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Activity* p = add(std::string("P-") + c.name, 6, Activity::Task, sevenDay);
    // The two days reach S only when its type has a duration, so they matter for the task case.
    Activity* s = add(std::string("S-") + c.name, 2, c.type, c.sevenDaySuccessor ? sevenDay : nullptr);
    link(p, s, Relationship::FF, c.lag);
    runForward();
    expectEarly(p, at(2024, 1, 1), at(2024, 1, 7));
    // Only the finish is compared, because that is what FF asks for.
    EXPECT_EQ(s->getEarlyFinish(), c.finish);
    manager.deleteActivity(p);
    manager.deleteActivity(s);
  }
}

// A (1 day) precedes B (1 day) and C (3 days); C also precedes B, B precedes
// D. Each relationship is evaluated once, when its predecessor is final.
TEST_F(ForwardPass, EachRelationshipIsEvaluatedOnceCountedOnTheStoredRelationshipAndReported) {
  Activity* a = add("A", 1);
  Activity* b = add("B", 1);
  Activity* c = add("C", 3);
  Activity* d = add("D", 1);
  link(a, b, Relationship::FS);
  link(a, c, Relationship::FS);
  link(c, b, Relationship::FS);
  link(b, d, Relationship::FS);

  // Installed before the run, since the complexity message is written during the pass.
  LogCapture log;
  runForward();

  // A ends at Tuesday 2 and C takes Tuesday to Thursday, so B has to wait for Friday 5 although A
  // alone would allow Tuesday. B's one day ends at the weekend, and D starts on Monday 8.
  // Evaluating B to D right after A to B would use a date that C still changes and would need a
  // second visit.
  expectEarly(b, at(2024, 1, 5), at(2024, 1, 6));
  expectEarly(d, at(2024, 1, 8), at(2024, 1, 9));
  for (const auto& [p, s] : {std::pair{a, b}, {a, c}, {c, b}, {b, d}})
    EXPECT_EQ(storedSuccessor(p, s).getVisitCount(), 1) << p->getId() << " -> " << s->getId();
  // The copies in the successors' lists carry no count.
  EXPECT_EQ(b->getPredecessors().front().getVisitCount(), 0);
  // B is hit once by A and once by C; D is hit once, by B.
  EXPECT_EQ(b->getForwardHits(), 2);
  EXPECT_EQ(d->getForwardHits(), 1);
  EXPECT_EQ(manager.getForwardCount(), 4);
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "Schedule complexity: 4"));
  ASSERT_FALSE(calls.empty());
  // The last report must have reached the full number of evaluations, so a progress display ends
  // complete.
  EXPECT_EQ(calls.back().count, 4);
  for (const ProgressCall& call : calls) EXPECT_EQ(call.step, "Scheduling (Early Dates)");

  // The next run expects as many evaluations as the last one made.
  const std::int32_t expected = manager.getForwardCount() + manager.getBackwardCount();
  // The expected total was read from the counts before this second run replaces them, and the
  // earlier calls are cleared so that the first one belongs to the new run.
  calls.clear();
  runForward();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().total, expected);
}

// A1 and A2 (1 day each) precede I, which started Tuesday 2 with 3 days to go.
// Under progress override neither start-side relationship moves its remaining
// work, but both are evaluated: the answer cannot depend on which came first.
TEST_F(ForwardPass, UnderProgressOverrideEveryRelationshipIntoAStartedActivityIsEvaluatedButOnlyItsActualsPlaceIt) {
  Activity* a1 = add("A1", 1);
  Activity* a2 = add("A2", 4);
  Activity* i = add("I", 5);
  progress(i, at(2024, 1, 2), Instant(), 3);
  link(a1, i, Relationship::FS);
  link(a2, i, Relationship::FS);
  ScheduleOptions options;
  options.outOfSequenceLogic = ScheduleOptions::ProgressOverride;
  runForward(options, at(2024, 1, 3));
  EXPECT_EQ(storedSuccessor(a1, i).getVisitCount(), 1);
  EXPECT_EQ(storedSuccessor(a2, i).getVisitCount(), 1);
  EXPECT_EQ(i->getForwardHits(), 2);
  expectEarly(i, at(2024, 1, 2), at(2024, 1, 6));
}

TEST_F(ForwardPass, ARelationshipOfUnknownTypeAsksForNoDate) {
  Activity* a = add("A", 3);
  Activity* b = add("B", 2);
  link(a, b, Relationship::FS);
  const ScheduleOptions options = masterWithoutDataDate();
  runForward(options);
  expectEarly(b, at(2024, 1, 4), at(2024, 1, 6));

  // Built on the side and never added to the schedule, so the pass itself does not meet the
  // unknown type; it is handed to the evaluation directly.
  Relationship unknown(a, b);
  unknown.setType(7);
  // B has already been placed, so an evaluation that asks for nothing leaves its dates alone and
  // returns false. It still counts as a visit of the relationship and as B's second hit after the
  // one from A.
  EXPECT_FALSE(manager.computeEarlyDates(unknown, at(2024, 1, 1), options));
  expectEarly(b, at(2024, 1, 4), at(2024, 1, 6));
  EXPECT_EQ(b->getForwardHits(), 2);
  EXPECT_EQ(unknown.getVisitCount(), 1);

  // As the first evaluation it still places the activity: at the project start.
  std::vector<Activity*> hammocks;
  manager.resetScheduleData(at(2024, 1, 1), options, hammocks);
  // The reset made this the first evaluation again, and the first one has to give the activity
  // dates even when the relationship asks for none. B gets its two days from Monday 1, and the
  // call returns true.
  EXPECT_TRUE(manager.computeEarlyDates(unknown, at(2024, 1, 1), options));
  expectEarly(b, at(2024, 1, 1), at(2024, 1, 3));
}

TEST_F(ForwardPass, AHammockIsLeftForLater) {
  Activity* a = add("A", 2);
  Activity* h = add("H", 1, Activity::Hammock);
  // The relationship is evaluated once so that the pass can finish its count, but the hammock
  // takes no hit from it and gets no place in this pass.
  link(a, h, Relationship::SS);
  runForward();
  EXPECT_EQ(h->getForwardHits(), 0);
  EXPECT_EQ(storedSuccessor(a, h).getVisitCount(), 1);
}

TEST_F(ForwardPass, ALoopIsSkippedSoThePassEndsAndTheRunReportsIt) {
  Activity* x = add("X", 2);
  Activity* a = add("A", 1);
  Activity* b = add("B", 1);
  link(x, a, Relationship::FS);
  link(a, b, Relationship::FS);
  // Here false allows the closing relationship into the store; the assertion makes sure the loop
  // really exists before the run.
  Relationship back(b, a);
  back.setType(Relationship::FS);
  ASSERT_EQ(manager.addRelationship(back, false), RelationshipStatus::RelationshipAdded);

  LogCapture log;
  // The run still ends and answers false, which tells the caller that the loop left activities
  // without dates.
  EXPECT_FALSE(manager.schedule(at(2024, 1, 1), ScheduleOptions{}, recordProgress));
  // X lies outside the loop and places A after its own two days. A also has B as a predecessor,
  // which never becomes final, so A's own successors are not evaluated and B remains without a
  // hit.
  expectEarly(a, at(2024, 1, 3), at(2024, 1, 4));
  EXPECT_EQ(storedSuccessor(a, b).getVisitCount(), 0);
  EXPECT_EQ(b->getForwardHits(), 0);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Unhit Activity: B"));
}

TEST_F(ForwardPass, AnActivityWithoutACalendarIsLoggedAndLeftUnhit) {
  // A schedule of its own, because the fixture's has a default calendar that would give the
  // activity one.
  ActivityManager bare(BaseUnit::Days);
  bare.setProjectStart(at(2024, 1, 1));
  Activity* a = bare.addActivity(Activity("A", BaseUnit::Days));
  std::vector<Activity*> hammocks;
  bare.resetScheduleData(at(2024, 1, 1), ScheduleOptions{}, hammocks);
  LogCapture log;
  bare.forwardPass(at(2024, 1, 1), ScheduleOptions{}, recordProgress);
  // The pass has to come back without placing the activity; zero hits mark it as not computed, and
  // the message names it.
  EXPECT_EQ(a->getForwardHits(), 0);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Cannot compute early dates: activity A has no calendar"));
}
