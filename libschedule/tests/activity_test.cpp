/*
 * Exercises the schedule library's Activity and the text conversions of its enums by setting
 * fields and reading them back through the getters. Most cases start from tenDayTask and the three
 * fixed dates, so expected numbers refer to a ten-day task starting on Monday 4 March 2024. What a
 * getter returns can depend on the type and on the actual dates as well as on the stored field, so
 * a stored duration may be hidden until the state changes. Several tests therefore call
 * clearActualFinish or switch the type back to a task before they compare what was stored. Where a
 * log entry is checked, the LogCapture is created before the call expected to write it.
 */
#include "activity.h"

#include "commalocale.h"
#include "globallocale.h"
#include "logcapture.h"
#include "manualclock.h"

#include <gtest/gtest.h>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include "scheduletime.h"

#include <cmath>
#include <functional>
#include <limits>
#include <locale>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

using namespace schedule;

using basetest::ManualClock;
using scheduletest::at;
using scheduletest::days;

namespace {

BaseSpan hours(int n) { return BaseSpan(n, BaseUnit::Hours); }
// The distance between the end of a period and its last() instant, because the end itself lies
// outside the period.
const boost::posix_time::time_duration oneMicrosecond = boost::posix_time::microseconds(1);

// A period ending at `saturday` runs through the whole of Friday the 8th, since the end is
// exclusive.
const Instant monday = at(2024, 3, 4);
const Instant friday = at(2024, 3, 8);
const Instant saturday = at(2024, 3, 9);

// A task of 10 days planned from Monday to the end of the next Friday.
Activity tenDayTask(const std::string& id = "A1000") {
  Activity a(id, BaseUnit::Days);
  // A new activity has one day of original and one day of remaining duration. As the two are
  // equal, this call raises the remaining duration to 10 days too, and many tests below rely on
  // that without setting it.
  a.setOriginalDuration(days(10));
  // The duration at completion does not follow the original duration, so it is set by itself.
  // Percentages measured against completion divide by this number.
  a.setDurationAtCompletion(days(10));
  // The end is midnight at the start of Saturday the 16th, which makes Friday the 15th the last
  // day: two weeks of five working days.
  a.setCurrentPeriod(Period(monday, at(2024, 3, 16)));
  return a;
}

}  // namespace

// Pins the defaults that the other tests build on, above all the equal original and remaining
// durations, which make the remaining follow the first change of the original.
TEST(Activity, NewActivityIsAOneUnitTaskWithoutDates) {
  const Activity a("A1000", BaseUnit::Days);
  EXPECT_EQ(a.getId(), "A1000");
  EXPECT_EQ(a.getIdComponents(), ActivityIdComponents("A1000"));
  EXPECT_EQ(a.getType(), Activity::Task);
  EXPECT_EQ(a.getOriginalDuration(), days(1));
  EXPECT_EQ(a.getRemainingDuration(), days(1));
  EXPECT_EQ(a.getDurationAtCompletion(), days(1));
  EXPECT_EQ(a.getActualDuration(), days(0));
  // Floats start at one unit, not zero.
  EXPECT_EQ(a.getFreeFloat(), days(1));
  EXPECT_EQ(a.getTotalFloat(), days(1));
  EXPECT_EQ(a.getPathFloat(), days(1));
  EXPECT_FALSE(a.isPathFloatInvalid());
  // A default-constructed Instant is Boost's not-a-date-time, so the initial constraint carries no
  // date.
  EXPECT_EQ(a.getConstraint(), (ActivityConstraint{ConstraintType::AsSoonAsPossible, Instant()}));
  EXPECT_TRUE(a.getCurrentStart().is_not_a_date_time());
  EXPECT_TRUE(a.getCurrentFinish().is_not_a_date_time());
  EXPECT_TRUE(a.getEarlyStart().is_not_a_date_time());
  EXPECT_TRUE(a.getLateFinish().is_not_a_date_time());
  EXPECT_TRUE(a.getScratchStart().is_not_a_date_time());
  EXPECT_TRUE(a.isNotStarted());
  EXPECT_EQ(a.getTotalCost(), currency_t(0));
  EXPECT_EQ(a.getBilled(), currency_t(0));
  EXPECT_FALSE(a.isBilledExplicit());
  EXPECT_EQ(a.getCostAccount(), schedule::nilUuid());
  EXPECT_TRUE(a.getAllUserDefinedData().empty());
  EXPECT_FALSE(a.hasPredecessors());
  EXPECT_FALSE(a.hasSuccessors());
  EXPECT_EQ(a.getForwardHits(), 0);
  EXPECT_EQ(a.getTopologicalIndex(), 0);
}

// The defaults are one or zero units of whatever base unit the constructor was given, so an
// hour-based activity starts with 1 hour and not with 1 day.
TEST(Activity, SpansComeInTheActivitysBaseUnit) {
  const Activity a("A1", BaseUnit::Hours);
  EXPECT_EQ(a.getOriginalDuration(), hours(1));
  EXPECT_EQ(a.getActualDuration(), hours(0));
  EXPECT_EQ(a.getTotalFloat(), hours(1));
  EXPECT_EQ(a.getBaseUnit(), BaseUnit::Hours);
}

// The clock is not passed to the activities: it supplies their time while it is in scope, so it
// must be created before them. Advancing it by 5 seconds moves only the second creation time, from
// 9:30:15 to 9:30:20.
TEST(Activity, CreationTimeIsTheClocksTimeAtConstruction) {
  ManualClock clock(at(2024, 3, 4, 9, 30, 15));
  const Activity first("A1", BaseUnit::Days);
  clock.advance(boost::posix_time::seconds(5));
  const Activity second("A2", BaseUnit::Days);
  EXPECT_EQ(first.getCreationTime(), at(2024, 3, 4, 9, 30, 15));
  EXPECT_EQ(second.getCreationTime(), at(2024, 3, 4, 9, 30, 20));
}

// Identity rests on the UUID and not on the id text: two activities both called A1 still get
// different UUIDs.
TEST(Activity, UuidIsNewUnlessGiven) {
  const Activity a("A1", BaseUnit::Days), b("A1", BaseUnit::Days);
  EXPECT_NE(a.getUuid(), schedule::nilUuid());
  EXPECT_NE(a.getUuid(), b.getUuid());
  const schedule::Uuid given = schedule::newUuid();
  EXPECT_EQ(Activity("A1", BaseUnit::Days, given).getUuid(), given);
}

// Construction is more lenient than setId: it stores surrounding white space and even an empty id
// as given, while setId trims the end and refuses blank text.
TEST(Activity, ConstructorsKeepTheIdUntrimmed) {
  EXPECT_EQ(Activity(" A1 \t", BaseUnit::Days).getId(), " A1 \t");
  EXPECT_EQ(Activity("", BaseUnit::Days, schedule::newUuid()).getId(), "");
}

// Leading blanks belong to the id and survive. The id components must be rebuilt from the trimmed
// text, or they would disagree with getId.
TEST(Activity, SetIdRemovesTrailingWhiteSpaceOnly) {
  Activity a("A1", BaseUnit::Days);
  EXPECT_TRUE(a.setId("  B20 \t\n"));
  EXPECT_EQ(a.getId(), "  B20");
  EXPECT_EQ(a.getIdComponents(), ActivityIdComponents("  B20"));
}

// A refused id returns false and changes nothing, so the id and its components still match each
// other afterwards.
TEST(Activity, SetIdRefusesBlankText) {
  Activity a("A1", BaseUnit::Days);
  EXPECT_FALSE(a.setId(" \t\r\n"));
  EXPECT_FALSE(a.setId(""));
  EXPECT_EQ(a.getId(), "A1");
  EXPECT_EQ(a.getIdComponents(), ActivityIdComponents("A1"));
}

TEST(Activity, DescriptionLosesTrailingWhiteSpaceNotesDoNot) {
  Activity a("A1", BaseUnit::Days);
  a.setDescription("  Pour slab \t\n");
  a.setNotes("  check weather \n");
  EXPECT_EQ(a.getDescription(), "  Pour slab");
  EXPECT_EQ(a.getNotes(), "  check weather \n");
}

// The lists hold relationships that point at particular activities in a network. A copy is not
// part of that network, so it starts with empty lists, while the UUID, the pass counters and the
// topological index are taken over.
TEST(Activity, CopyConstructionCopiesEverythingButTheRelationshipLists) {
  Activity original = tenDayTask();
  Activity other("B1", BaseUnit::Days);
  // The first argument is the predecessor and the second the successor, so the same pair is given
  // in opposite order for the two lists.
  original.addPredecessorRelationship(Relationship(&other, &original));
  original.addSuccessorRelationship(Relationship(&original, &other));
  original.setDescription("Design");
  original.setForwardHits(3);
  original.setBackwardHits(4);
  original.setTopologicalIndex(5);
  original.setTotalCost(currency_t(12'000));
  original.setCostAccountUuid(schedule::newUuid());
  original.setActualStart(monday);
  const schedule::Uuid field = schedule::newUuid();
  original.setUserDefinedData(field, std::string("North"));

  const Activity copy(original);
  EXPECT_FALSE(copy.hasPredecessors());
  EXPECT_FALSE(copy.hasSuccessors());
  EXPECT_EQ(copy.getUuid(), original.getUuid());
  EXPECT_EQ(copy.getId(), "A1000");
  EXPECT_EQ(copy.getDescription(), "Design");
  EXPECT_EQ(copy.getForwardHits(), 3);
  EXPECT_EQ(copy.getBackwardHits(), 4);
  EXPECT_EQ(copy.getTopologicalIndex(), 5);
  EXPECT_EQ(copy.getTotalCost(), currency_t(12'000));
  EXPECT_EQ(copy.getCostAccount(), original.getCostAccount());
  EXPECT_EQ(copy.getCurrentPeriod(), original.getCurrentPeriod());
  EXPECT_EQ(copy.getActualStart(), monday);
  EXPECT_EQ(copy.getOriginalDuration(), days(10));
  EXPECT_EQ(copy.getCreationTime(), original.getCreationTime());
  EXPECT_EQ(copy.getUserDefinedData(field), UserDefinedValue(std::string("North")));
}

namespace {

// Every field a copy takes, compared one by one.
void expectSameFields(const Activity& taken, const Activity& expected) {
  // The relationship lists are left out on purpose, because copies and moves do not take them. A
  // field added to Activity needs a line here, or a move that drops it would go unnoticed.
  EXPECT_EQ(taken.getId(), expected.getId());
  EXPECT_EQ(taken.getIdComponents(), expected.getIdComponents());
  EXPECT_EQ(taken.getUuid(), expected.getUuid());
  EXPECT_EQ(taken.getBaseUnit(), expected.getBaseUnit());
  EXPECT_EQ(taken.getDescription(), expected.getDescription());
  EXPECT_EQ(taken.getNotes(), expected.getNotes());
  EXPECT_EQ(taken.getType(), expected.getType());
  EXPECT_EQ(taken.getCurrentPeriod(), expected.getCurrentPeriod());
  EXPECT_EQ(taken.getActualPeriod(), expected.getActualPeriod());
  EXPECT_EQ(taken.getEarlyPeriod(), expected.getEarlyPeriod());
  EXPECT_EQ(taken.getLatePeriod(), expected.getLatePeriod());
  EXPECT_EQ(taken.getScratchPeriod(), expected.getScratchPeriod());
  EXPECT_EQ(taken.getOriginalDuration(), expected.getOriginalDuration());
  EXPECT_EQ(taken.getActualDuration(), expected.getActualDuration());
  EXPECT_EQ(taken.getDurationAtCompletion(), expected.getDurationAtCompletion());
  EXPECT_EQ(taken.getRemainingDuration(), expected.getRemainingDuration());
  EXPECT_EQ(taken.getPhysicalPercentComplete(), expected.getPhysicalPercentComplete());
  EXPECT_EQ(taken.getFreeFloat(), expected.getFreeFloat());
  EXPECT_EQ(taken.getTotalFloat(), expected.getTotalFloat());
  EXPECT_EQ(taken.getPathFloat(), expected.getPathFloat());
  EXPECT_EQ(taken.isPathFloatInvalid(), expected.isPathFloatInvalid());
  EXPECT_EQ(taken.getConstraint(), expected.getConstraint());
  EXPECT_EQ(taken.getTotalCost(), expected.getTotalCost());
  EXPECT_EQ(taken.getBilled(), expected.getBilled());
  EXPECT_EQ(taken.isBilledExplicit(), expected.isBilledExplicit());
  EXPECT_EQ(taken.getCostAccount(), expected.getCostAccount());
  EXPECT_EQ(taken.getCreationTime(), expected.getCreationTime());
  EXPECT_EQ(taken.getAllUserDefinedData(), expected.getAllUserDefinedData());
  EXPECT_EQ(taken.getForwardHits(), expected.getForwardHits());
  EXPECT_EQ(taken.getBackwardHits(), expected.getBackwardHits());
  EXPECT_EQ(taken.getTopologicalIndex(), expected.getTopologicalIndex());
}

}  // namespace

// Moving has to give the same result as copying, and the source must keep its relationship lists
// because other activities may still be linked to it.
TEST(Activity, MoveConstructionTakesWhatACopyTakesAndLeavesTheRelationshipListsBehind) {
  // Texts past the short-string room, so that they live on the heap and move.
  Activity original = tenDayTask("A1000-with-a-long-identifier-9");
  Activity other("B1", BaseUnit::Days);
  original.addPredecessorRelationship(Relationship(&other, &original));
  original.addSuccessorRelationship(Relationship(&original, &other));
  original.setDescription("Design of the foundations and the ground floor slab");
  original.setNotes("Waiting for the soil report from the surveyors");
  original.setForwardHits(3);
  original.setBackwardHits(4);
  original.setTopologicalIndex(5);
  original.setTotalCost(currency_t(12'000));
  original.setCostAccountUuid(schedule::newUuid());
  original.setActualStart(monday);
  original.setEarlyPeriod(Period(monday, friday));
  original.setLatePeriod(Period(friday, saturday));
  original.setScratchStart(friday);
  original.setFreeFloat(days(2));
  original.setPathFloat(days(3), true);
  original.setConstraint(schedule::ConstraintType::StartNoEarlier, friday);
  original.setUserDefinedData(schedule::newUuid(), std::string("North"));
  original.setUserDefinedData(schedule::newUuid(), 42.5);
  // The reference copy has to be made before the move, since the source's texts and values can no
  // longer be relied on afterwards.
  const Activity expected(original);

  const Activity moved(std::move(original));
  expectSameFields(moved, expected);
  EXPECT_FALSE(moved.hasPredecessors());
  EXPECT_FALSE(moved.hasSuccessors());
  // The network the source is in still reaches it through its own lists.
  ASSERT_EQ(original.getPredecessors().size(), 1u);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(original.getPredecessors()[0].getPredecessor(), &other);
  ASSERT_EQ(original.getSuccessors().size(), 1u);
  EXPECT_EQ(original.getSuccessors()[0].getSuccessor(), &other);
}

// Assignment replaces the data and leaves the target's place in the network alone. The neighbour
// stays as predecessor, and the successor of `edited` is not taken over.
TEST(Activity, AssignmentKeepsTheTargetsRelationshipLists) {
  Activity stored("A1", BaseUnit::Days);
  Activity neighbour("B1", BaseUnit::Days);
  stored.addPredecessorRelationship(Relationship(&neighbour, &stored));

  Activity edited = tenDayTask("A2");
  edited.addSuccessorRelationship(Relationship(&edited, &neighbour));
  edited.setTopologicalIndex(7);
  stored = edited;

  ASSERT_EQ(stored.getPredecessors().size(), 1u);
  EXPECT_EQ(stored.getPredecessors()[0].getPredecessor(), &neighbour);
  EXPECT_FALSE(stored.hasSuccessors());
  EXPECT_EQ(stored.getId(), "A2");
  // The UUID is part of the data, so after the assignment both objects carry the same one.
  EXPECT_EQ(stored.getUuid(), edited.getUuid());
  EXPECT_EQ(stored.getOriginalDuration(), days(10));
  EXPECT_EQ(stored.getTopologicalIndex(), 7);
}

// Notes and user-defined values must stay independent between objects. The four combinations cover
// a source and a target that each have them or lack them, since assigning to or from an activity
// without any is a case of its own.
TEST(Activity, CopiesAndAssignmentsKeepNotesAndUserDefinedValuesOfTheirOwn) {
  const schedule::Uuid field = schedule::newUuid();
  const UserDefinedValue north(std::string("North"));
  for (const bool sourceHasThem : {false, true}) {
    for (const bool targetHasThem : {false, true}) {
      SCOPED_TRACE(testing::Message() << "source has them " << sourceHasThem << ", target has them " << targetHasThem);
      Activity source("A1", BaseUnit::Days);
      if (sourceHasThem) {
        source.setNotes("Soil report");
        source.setUserDefinedData(field, north);
      }
      Activity target("B1", BaseUnit::Days);
      if (targetHasThem) {
        target.setNotes("Old note");
        target.setUserDefinedData(schedule::newUuid(), 7.5);
      }
      // Held across the assignment on purpose. It is compared later only where the target already
      // had notes, so nothing is promised for a reference taken while there were none.
      const std::string& heldNotes = target.getNotes();

      target = source;
      EXPECT_EQ(target.getNotes(), sourceHasThem ? "Soil report" : "");
      // The assignment replaces the whole set and does not merge: the 7.5 stored under another
      // field must be gone, even when the source has no values at all.
      EXPECT_EQ(target.getAllUserDefinedData(), source.getAllUserDefinedData());
      EXPECT_EQ(target.getUserDefinedData(field).has_value(), sourceHasThem);
      // A reference taken before the assignment still reads the target.
      if (targetHasThem) {
        EXPECT_EQ(heldNotes, target.getNotes());
      }

      // Editing the target must not reach back into the source it was assigned from.
      target.setNotes("Edited");
      target.setUserDefinedData(field, 1.0);
      EXPECT_EQ(source.getNotes(), sourceHasThem ? "Soil report" : "");
      EXPECT_EQ(source.getUserDefinedData(field), sourceHasThem ? std::optional(north) : std::nullopt);

      // The same check for copy construction: emptying the copy must leave the target's note and
      // its value 1.0 in place.
      Activity copy(target);
      copy.setNotes("");
      EXPECT_TRUE(copy.removeUserDefinedData(field));
      EXPECT_EQ(target.getNotes(), "Edited");
      EXPECT_EQ(target.getUserDefinedData(field), UserDefinedValue(1.0));

      // Moves from an activity whose notes are empty and whose only field was just removed. The
      // result must be usable, and removing a missing field from it simply returns false.
      Activity moved(std::move(copy));
      EXPECT_EQ(moved.getNotes(), "");
      EXPECT_FALSE(moved.getUserDefinedData(field).has_value());
      EXPECT_FALSE(moved.removeUserDefinedData(field));
    }
  }
}

// Runs one set of checks over all five kinds of period, because each must obey the same rule. A
// task keeps its two ends apart, while a milestone or flag is a single point in time.
TEST(Activity, EveryPeriodFollowsThePeriodRuleOfTheType) {
  struct PeriodAccess {
    const char* name;
    // std::function can wrap a pointer to a member function and takes the object as the first
    // argument, so the table can name the setters and getters directly.
    std::function<void(Activity&, const Instant&)> setStart;
    std::function<void(Activity&, const Instant&)> setFinish;
    std::function<Period(const Activity&)> get;
  };
  const PeriodAccess periods[] = {
      {"current", &Activity::setCurrentStart, &Activity::setCurrentFinish, &Activity::getCurrentPeriod},
      {"actual", &Activity::setActualStart, &Activity::setActualFinish, &Activity::getActualPeriod},
      {"early", &Activity::setEarlyStart, &Activity::setEarlyFinish, &Activity::getEarlyPeriod},
      {"late", &Activity::setLateStart, &Activity::setLateFinish, &Activity::getLatePeriod},
      {"scratch", &Activity::setScratchStart, &Activity::setScratchFinish, &Activity::getScratchPeriod},
  };
  for (const auto& period : periods) {
    SCOPED_TRACE(period.name);
    Activity task("A1", BaseUnit::Days);
    period.setStart(task, monday);
    period.setFinish(task, saturday);
    EXPECT_EQ(period.get(task).begin(), monday);
    EXPECT_EQ(period.get(task).end(), saturday);
    period.setStart(task, at(2024, 3, 5));  // keeps the finish
    EXPECT_EQ(period.get(task).end(), saturday);
    EXPECT_EQ(period.get(task).last(), saturday - oneMicrosecond);

    for (const Activity::Type type :
         {Activity::StartMilestone, Activity::FinishMilestone, Activity::StartFlag, Activity::FinishFlag}) {
      SCOPED_TRACE(activityTypeToString(type));
      Activity milestone("M1", BaseUnit::Days);
      milestone.setType(type);
      // A single setter fills both ends for these types, so the finish reads Friday although only
      // the start was set.
      period.setStart(milestone, friday);
      EXPECT_EQ(period.get(milestone).begin(), friday);
      EXPECT_EQ(period.get(milestone).end(), friday);
      // With begin and end equal, last() falls one microsecond before begin. Code that takes
      // last() as the final instant must allow for that on a milestone.
      EXPECT_EQ(period.get(milestone).last(), friday - oneMicrosecond);
      // The latest setter wins: setting the finish drags the start from Friday to Saturday as
      // well.
      period.setFinish(milestone, saturday);
      EXPECT_EQ(period.get(milestone).begin(), saturday);
      EXPECT_EQ(period.get(milestone).end(), saturday);
    }
  }
}

// Given a whole period, a milestone keeps the begin and drops the end, so Monday to Saturday
// becomes Monday twice. This differs from calling the two setters in turn, where the finish set
// last would win.
TEST(Activity, WholePeriodOfAMilestoneCollapsesOntoItsBegin) {
  Activity milestone("M1", BaseUnit::Days);
  milestone.setType(Activity::FinishMilestone);
  milestone.setEarlyPeriod(Period(monday, saturday));
  EXPECT_EQ(milestone.getEarlyStart(), monday);
  EXPECT_EQ(milestone.getEarlyFinish(), monday);

  Activity task("A1", BaseUnit::Days);
  task.setLatePeriod(Period(monday, saturday));
  EXPECT_EQ(task.getLatePeriod(), Period(monday, saturday));
}

// A task or hammock is started by a real actual start and finished only if it has both dates. For
// a milestone or flag one date is enough for both, since setting either end sets the other. A
// start at minus infinity does not count as started.
TEST(Activity, ProgressFollowsTheActualDates) {
  struct Case {
    const char* name;
    Activity::Type type;
    Instant actualStart;
    Instant actualFinish;
    bool started;
    bool finished;
  };
  const Case cases[] = {
      {"task without actuals", Activity::Task, Instant(), Instant(), false, false},
      {"task with a start", Activity::Task, monday, Instant(), true, false},
      {"task with only a finish", Activity::Task, Instant(), saturday, false, false},
      {"task with both", Activity::Task, monday, saturday, true, true},
      {"task started at -infinity", Activity::Task, Instant(boost::posix_time::neg_infin), Instant(), false, false},
      {"hammock with both", Activity::Hammock, monday, saturday, true, true},
      {"start milestone with a start", Activity::StartMilestone, monday, Instant(), true, true},
      {"finish milestone with a finish", Activity::FinishMilestone, Instant(), saturday, true, true},
      {"start flag without actuals", Activity::StartFlag, Instant(), Instant(), false, false},
      {"finish flag with a start", Activity::FinishFlag, monday, Instant(), true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Activity a("A1", BaseUnit::Days);
    a.setType(c.type);
    // A missing date is skipped instead of being set, because on a milestone either setter writes
    // both ends and could overwrite the date that was given.
    if (!c.actualStart.is_not_a_date_time()) a.setActualStart(c.actualStart);
    if (!c.actualFinish.is_not_a_date_time()) a.setActualFinish(c.actualFinish);
    EXPECT_EQ(a.isStarted(), c.started);
    EXPECT_EQ(a.isFinished(), c.finished);
    EXPECT_EQ(a.isComplete(), c.started && c.finished);
    // Started but unfinished, as in the second row, is neither complete nor not started. A lone
    // finish on a task still reads as not started.
    EXPECT_EQ(a.isNotStarted(), !c.started && !c.finished);
  }
}

// Finishing needs a start as well, so an unstarted task borrows Monday from its current period. A
// start already recorded, here the 5th, is left alone.
TEST(Activity, MarkFinishedStartsAnUnstartedActivityAtItsCurrentStart) {
  Activity a = tenDayTask();
  a.markFinished(friday);
  EXPECT_TRUE(a.isComplete());
  EXPECT_EQ(a.getActualStart(), monday);
  EXPECT_EQ(a.getActualFinish(), friday);

  Activity started = tenDayTask();
  started.markStarted(at(2024, 3, 5));
  started.markFinished(friday);
  EXPECT_EQ(started.getActualStart(), at(2024, 3, 5));
}

TEST(Activity, ClearActualFinishReopensTheActivity) {
  Activity a = tenDayTask();
  a.setRemainingDuration(days(4));
  a.markFinished(friday);
  EXPECT_EQ(a.getRemainingDuration(), days(0));  // the stored 4 days are hidden once finished
  // Only the finish is removed. The actual start stays, so the activity is in progress again and
  // the 4 days stored before finishing show once more.
  a.clearActualFinish();
  EXPECT_FALSE(a.isFinished());
  EXPECT_TRUE(a.isStarted());
  EXPECT_EQ(a.getRemainingDuration(), days(4));
  EXPECT_EQ(a.getOriginalDuration(), days(10));
}

// On a milestone, reopening also overwrites the stored durations. Changing the type alone would
// keep them, as the first row of the table in SetTypeKeepsTheActivityConsistent shows.
TEST(Activity, ClearActualFinishOfAMilestoneStoresZeroDurations) {
  Activity a("M1", BaseUnit::Days);
  a.setOriginalDuration(days(5));
  a.setType(Activity::FinishMilestone);
  a.setActualFinish(friday);
  // The 5 days stored while this was a task are lost here.
  a.clearActualFinish();
  EXPECT_FALSE(a.isFinished());
  // Turning it back into a task shows what was stored: zero, replaced by one unit.
  a.setType(Activity::Task);
  EXPECT_EQ(a.getOriginalDuration(), days(1));
  EXPECT_EQ(a.getRemainingDuration(), days(1));
}

// The durations are stored while the activity is still a task and the type is changed afterwards,
// which shows that zero comes from reading them as a milestone or flag.
TEST(Activity, MilestonesAndFlagsReadZeroDurations) {
  for (const Activity::Type type :
       {Activity::StartMilestone, Activity::FinishMilestone, Activity::StartFlag, Activity::FinishFlag}) {
    SCOPED_TRACE(activityTypeToString(type));
    Activity a("M1", BaseUnit::Hours);
    a.setOriginalDuration(hours(8));
    a.setDurationAtCompletion(hours(8));
    a.setActualDuration(hours(3));
    a.setType(type);
    // Without a start the actual duration would read zero for any type, so the activity is started
    // to leave the type as the reason.
    a.setActualStart(monday);
    EXPECT_FALSE(a.hasDuration());
    EXPECT_EQ(a.getOriginalDuration(), hours(0));
    EXPECT_EQ(a.getDurationAtCompletion(), hours(0));
    EXPECT_EQ(a.getActualDuration(), hours(0));
    EXPECT_EQ(a.getRemainingDuration(), hours(0));
  }
}

// The 3 days are stored at once but hidden until there is an actual start, so the order of setting
// the duration and starting does not matter.
TEST(Activity, ActualDurationReadsZeroUntilStarted) {
  Activity a = tenDayTask();
  a.setActualDuration(days(3));
  EXPECT_EQ(a.getActualDuration(), days(0));
  a.markStarted(monday);
  EXPECT_EQ(a.getActualDuration(), days(3));
}

// The remaining duration is taken as untouched while it equals the old original duration, and then
// moves with it: 5 of 5 days becomes 8 of 8. Three days, or 5 hours against 5 days, count as a
// value of its own and stay.
TEST(Activity, RemainingFollowsOriginalOnlyWhenEqualInCountAndUnit) {
  struct Case {
    const char* name;
    BaseSpan remaining;
    BaseSpan expectedAfter;
  };
  const Case cases[] = {
      {"equal", days(5), days(8)},
      {"different count", days(3), days(3)},
      {"same count, other unit", hours(5), hours(5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Activity a("A1", BaseUnit::Days);
    a.setOriginalDuration(days(5));
    a.setRemainingDuration(c.remaining);
    a.setOriginalDuration(days(8));
    EXPECT_EQ(a.getOriginalDuration(), days(8));
    EXPECT_EQ(a.getRemainingDuration(), c.expectedAfter);
  }
}

// Refusal means a false result, an error in the log and no change: the 10 days remain.
TEST(Activity, NegativeRemainingDurationIsRefused) {
  Activity a = tenDayTask();
  LogCapture log;
  EXPECT_FALSE(a.setRemainingDuration(days(-1)));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempt to set a negative remaining duration."));
  EXPECT_EQ(a.getRemainingDuration(), days(10));
}

// Reaching zero remaining closes a task with the dates of its current period. The other types
// accept the zero and return true but stay unfinished.
TEST(Activity, ZeroRemainingFinishesOnlyATask) {
  struct Case {
    const char* name;
    Activity::Type type;
    bool finishes;
  };
  const Case cases[] = {
      {"task", Activity::Task, true},
      {"hammock", Activity::Hammock, false},
      {"start milestone", Activity::StartMilestone, false},
      {"finish flag", Activity::FinishFlag, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Activity a = tenDayTask();
    a.setType(c.type);
    // Set again after the type change so that the period ends on Saturday the 9th, the finish
    // expected below, instead of on the 16th.
    a.setCurrentPeriod(Period(monday, saturday));
    EXPECT_TRUE(a.setRemainingDuration(days(0)));
    EXPECT_EQ(a.isFinished(), c.finishes);
    if (c.finishes) {
      EXPECT_EQ(a.getActualStart(), monday);
      EXPECT_EQ(a.getActualFinish(), saturday);
    }
  }
}

// While an activity is finished, a new remaining duration is accepted with true but stored as
// zero. Reopening it therefore shows 0 days, neither the earlier 3 nor the requested 5.
TEST(Activity, FinishedActivityStoresZeroRemaining) {
  Activity a = tenDayTask();
  a.setRemainingDuration(days(3));
  a.markFinished(saturday);
  EXPECT_TRUE(a.setRemainingDuration(days(5)));
  a.clearActualFinish();
  EXPECT_EQ(a.getRemainingDuration(), days(0));
}

// Amounts are in thousandths and billing rounds to whole cents, that is to multiples of 10. The
// billed cost is recomputed on changes until it is marked explicit.
TEST(Activity, BilledCostFollowsRemainingDurationUnlessExplicit) {
  Activity a = tenDayTask();
  a.setTotalCost(currency_t(33'333));
  EXPECT_EQ(a.getBilled(), currency_t(0));
  a.setRemainingDuration(days(7));  // 30 %: 9 999.9 thousandths, truncated, then to cents
  EXPECT_EQ(a.getBilled(), currency_t(10'000));
  EXPECT_FALSE(a.isBilledExplicit());

  // The second argument marks the amount as explicit. From then on neither a new remaining
  // duration nor a new total cost may alter it.
  a.setBilled(currency_t(1'230), true);
  a.setRemainingDuration(days(2));
  a.setTotalCost(currency_t(99'000));
  EXPECT_EQ(a.getBilled(), currency_t(1'230));
  EXPECT_TRUE(a.isBilledExplicit());
}

// Here the progress of 50 % comes first and the cost second, so setTotalCost itself must compute
// the billed part. The total keeps its odd 1 005 thousandths; only the billed amount is rounded to
// cents.
TEST(Activity, TotalCostBillsTheProgressSoFar) {
  Activity a = tenDayTask();
  a.setRemainingDuration(days(5));
  a.setTotalCost(currency_t(1'005));
  EXPECT_EQ(a.getTotalCost(), currency_t(1'005));
  EXPECT_EQ(a.getBilled(), currency_t(500));  // 502.5 truncates to 502, rounds to 500
}

// Both measures share the remaining duration and differ in what they divide by. With 6 days left,
// (10 - 6) / 10 gives 0.4 against completion and (8 - 6) / 8 gives 0.25 against the original.
TEST(Activity, PercentCompleteReadsFromTheRemainingDuration) {
  Activity a = tenDayTask();
  a.setOriginalDuration(days(8));
  a.setRemainingDuration(days(6));
  EXPECT_DOUBLE_EQ(a.getAtCompletionPercentComplete().fraction, 0.4);
  EXPECT_DOUBLE_EQ(a.getOriginalDurationPercentComplete().fraction, 0.25);

  a.setRemainingDuration(days(12));  // more to go than planned: never below zero
  EXPECT_DOUBLE_EQ(a.getOriginalDurationPercentComplete().fraction, 0.0);

  // A zero duration at completion leaves nothing to divide by, and the percentage reads 0 instead.
  a.setDurationAtCompletion(days(0));
  EXPECT_DOUBLE_EQ(a.getAtCompletionPercentComplete().fraction, 0.0);

  // A finished activity reads 1.0 on both measures, even though 12 days were set as remaining and
  // the duration at completion was set to zero just before.
  a.markFinished(saturday);
  EXPECT_DOUBLE_EQ(a.getAtCompletionPercentComplete().fraction, 1.0);
  EXPECT_DOUBLE_EQ(a.getOriginalDurationPercentComplete().fraction, 1.0);
}

TEST(Activity, PercentCompleteSetsTheRemainingDurationRoundedDown) {
  struct Case {
    const char* name;
    // A fraction from 0 to 1, not a number up to 100.
    double percent;
    BaseSpan remaining;
  };
  // The remaining duration is 10 * (1 - percent), cut to whole days. In binary floating point 10 *
  // (1 - 0.9) comes out just under 1, so a plain round-down would leave 0 days and finish the
  // task; the 90 % row guards against that.
  const Case cases[] = {
      {"40 % leaves 6 days", 0.4, days(6)}, {"35 % leaves 6.5, rounded down", 0.35, days(6)},
      {"0 % leaves all", 0.0, days(10)},    {"90 % leaves 1 day despite binary fractions", 0.9, days(1)},
      {"70 % leaves 3 days", 0.7, days(3)}, {"99.99 % leaves less than a whole day: finished", 0.9999, days(0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Activity a = tenDayTask();
    EXPECT_TRUE(a.setAtCompletionPercentComplete(c.percent));
    a.clearActualFinish();  // shows the stored remaining even where the activity finished
    EXPECT_EQ(a.getRemainingDuration(), c.remaining);
  }
}

// Full completion leaves zero remaining and so closes the task as setRemainingDuration(0) does,
// with the current finish as its actual finish.
TEST(Activity, FullPercentCompleteFinishesATask) {
  Activity a = tenDayTask();
  a.setAtCompletionPercentComplete(1.0);
  EXPECT_TRUE(a.isFinished());
  EXPECT_EQ(a.getActualFinish(), a.getCurrentFinish());
}

// Both setters write the same remaining duration, each from its own base: half of 4 days is 2,
// half of 10 is 5. The second result may exceed the original duration.
TEST(Activity, OriginalDurationPercentCompleteScalesTheOriginalDuration) {
  Activity a = tenDayTask();
  a.setOriginalDuration(days(4));
  a.setOriginalDurationPercentComplete(0.5);
  EXPECT_EQ(a.getRemainingDuration(), days(2));
  a.setAtCompletionPercentComplete(0.5);
  EXPECT_EQ(a.getRemainingDuration(), days(5));
}

// An invalid percentage is logged with the activity's id and otherwise ignored, yet both setters
// still return true, so a caller can't detect it from the result. NaN has a row of its own because
// it compares false with both bounds and slips past a simple below-or-above check.
TEST(Activity, PercentOutsideTheRangeIsLoggedAndIgnored) {
  struct Case {
    const char* name;
    double percent;
    const char* logged;
  };
  const Case cases[] = {
      {"below zero", -0.1, "Activity A1000: Invalid percent value ( -0.100000 )."},
      {"above one", 1.5, "Activity A1000: Invalid percent value ( 1.500000 )."},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), "Activity A1000: Invalid percent value ( nan )."},
      {"infinite", std::numeric_limits<double>::infinity(), "Activity A1000: Invalid percent value ( inf )."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Activity a = tenDayTask();
    a.setRemainingDuration(days(7));
    LogCapture log;
    EXPECT_TRUE(a.setAtCompletionPercentComplete(c.percent));
    EXPECT_TRUE(a.setOriginalDurationPercentComplete(c.percent));
    // Two entries, one from each of the two setters.
    EXPECT_EQ(log.count(google::GLOG_ERROR, c.logged), 2);
    EXPECT_EQ(a.getRemainingDuration(), days(7));
    EXPECT_FALSE(a.isStarted());
  }
}

// The message must not depend on the global C++ locale. A value above a thousand would also reveal
// a digit group separator, besides a decimal comma.
TEST(Activity, InvalidPercentIsLoggedWithAPointWhateverTheLocale) {
  const scheduletest::GlobalLocaleScope commas(scheduletest::commaDecimalLocale());
  Activity a = tenDayTask();
  LogCapture log;
  a.setAtCompletionPercentComplete(1234.5);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "( 1234.500000 )."));
}

// The finished state is checked before the range, so 2.0 raises no error and still sets the stored
// remaining duration from 4 days to zero.
TEST(Activity, PercentOfAFinishedActivityStoresZeroRemaining) {
  Activity a = tenDayTask();
  a.setRemainingDuration(days(4));
  a.markFinished(saturday);
  LogCapture log;
  EXPECT_TRUE(a.setAtCompletionPercentComplete(2.0));  // finished first: not even checked
  EXPECT_FALSE(log.contains(google::GLOG_ERROR, "Invalid percent value"));
  a.clearActualFinish();
  EXPECT_EQ(a.getRemainingDuration(), days(0));
}

// Each row prepares a fresh ten-day task, which may include a type change of its own, then
// switches to newType and compares the actual dates and the durations as they are read afterwards.
TEST(Activity, SetTypeKeepsTheActivityConsistent) {
  struct Case {
    const char* name;
    std::function<void(Activity&)> prepare;
    Activity::Type newType;
    // When a task becomes a milestone, the actual start wins and the finish is used only if there
    // is no start. Monday to Saturday becomes Monday twice, while a lone Saturday finish becomes
    // Saturday twice.
    Instant actualStart;
    Instant actualFinish;
    BaseSpan original;
    BaseSpan remaining;
  };
  // Boost's not-a-date-time compares equal to itself, unlike a floating-point NaN, so EXPECT_EQ
  // can check for an unset date.
  const Instant nadt;
  const Case cases[] = {
      {"task to finish milestone and back keeps durations",
       [](Activity& a) {
         // Being a milestone hides the durations without erasing them, so the 10 and 3 days are
         // back once it is a task again.
         a.setRemainingDuration(days(3));
         a.setType(Activity::FinishMilestone);
       },
       Activity::Task, nadt, nadt, days(10), days(3)},
      {"started start milestone becomes a task finished at its start",
       [](Activity& a) {
         a.setType(Activity::StartMilestone);
         // Starting a milestone sets its finish to the same Friday. The task made from it is
         // therefore finished already and reads zero remaining, while the original 10 days
         // survive.
         a.markStarted(friday);
       },
       Activity::Task, friday, friday, days(10), days(0)},
      {"unstarted start milestone becomes an unstarted hammock",
       [](Activity& a) { a.setType(Activity::StartMilestone); }, Activity::Hammock, nadt, nadt, days(10), days(10)},
      {"finished finish flag becomes a task started at its finish",
       [](Activity& a) {
         a.setType(Activity::FinishFlag);
         // Unlike a task, a flag does not borrow its current start when finished: the finish sets
         // both ends, so the actual start is Friday and not Monday.
         a.markFinished(friday);
       },
       Activity::Task, friday, friday, days(10), days(0)},
      {"milestone without stored duration gets one unit",
       [](Activity& a) {
         a.setType(Activity::StartFlag);
         // Called here only for its side effect of storing zero durations, which the change to a
         // task then replaces with one day each.
         a.clearActualFinish();
       },
       Activity::Task, nadt, nadt, days(1), days(1)},
      {"task with actuals collapses onto its actual start as a milestone",
       [](Activity& a) { a.setActualPeriod(Period(monday, saturday)); }, Activity::StartMilestone, monday, monday,
       days(0), days(0)},
      {"task with only an actual finish becomes a milestone at that finish",
       [](Activity& a) { a.setActualFinish(saturday); }, Activity::FinishMilestone, saturday, saturday, days(0),
       days(0)},
      {"task to hammock keeps its actual period", [](Activity& a) { a.setActualPeriod(Period(monday, saturday)); },
       Activity::Hammock, monday, saturday, days(10), days(0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Activity a = tenDayTask();
    c.prepare(a);
    a.setType(c.newType);
    EXPECT_EQ(a.getType(), c.newType);
    EXPECT_EQ(a.getActualStart(), c.actualStart);
    EXPECT_EQ(a.getActualFinish(), c.actualFinish);
    EXPECT_EQ(a.getOriginalDuration(), c.original);
    EXPECT_EQ(a.getRemainingDuration(), c.remaining);
  }
}

// The cost to date is the total times the chosen percentage, truncated and rounded to cents. At 40
// % of 100 005 that is 40 002, hence 40 000; at 25 % it is 25 001.25, hence 25 000.
TEST(Activity, CostToDateFollowsTheChosenMeasure) {
  Activity a = tenDayTask();
  a.setOriginalDuration(days(8));
  a.setTotalCost(currency_t(100'005));
  a.setRemainingDuration(days(6));
  a.setPhysicalPercentComplete(0.5);
  // Set after the total cost and the remaining duration, since either of those recomputes a billed
  // amount that is not explicit.
  a.setBilled(currency_t(7'000), false);
  EXPECT_EQ(a.getCostToDate(CostToDateMethod::AtCompletionPercentComplete), currency_t(40'000));
  EXPECT_EQ(a.getCostToDate(CostToDateMethod::OriginalDurationPercentComplete), currency_t(25'000));
  EXPECT_EQ(a.getCostToDate(CostToDateMethod::PhysicalPercentComplete), currency_t(50'000));
  // A value that matches none of the measures falls back to the billed cost.
  EXPECT_EQ(a.getCostToDate(static_cast<CostToDateMethod>(9)), currency_t(7'000));

  // An explicit billed cost takes the place of the measure: the physical percentage would give 50
  // 000, but 12 340 is returned.
  a.setBilled(currency_t(12'340), true);
  EXPECT_EQ(a.getCostToDate(CostToDateMethod::PhysicalPercentComplete), currency_t(12'340));
}

// A field holds one value of any supported type. Setting it again replaces the text with a span,
// so two fields remain and not three entries.
TEST(Activity, UserDefinedValuesAreKeptByField) {
  Activity a("A1", BaseUnit::Days);
  const schedule::Uuid field = schedule::newUuid(), other = schedule::newUuid();
  EXPECT_FALSE(a.getUserDefinedData(field).has_value());
  a.setUserDefinedData(field, std::string("North"));
  a.setUserDefinedData(field, days(3));
  a.setUserDefinedData(other, true);
  EXPECT_EQ(a.getUserDefinedData(field), UserDefinedValue(days(3)));
  EXPECT_EQ(a.getAllUserDefinedData().size(), 2u);
  EXPECT_TRUE(a.removeUserDefinedData(field));
  // The result tells whether there was something to remove, so the second call returns false.
  EXPECT_FALSE(a.removeUserDefinedData(field));
  EXPECT_FALSE(a.getUserDefinedData(field).has_value());
  EXPECT_EQ(a.getUserDefinedData(other), UserDefinedValue(true));
}

TEST(ActivityType, NamesRoundTrip) {
  // The position in this array is the numeric value of the type, so the order has to match the
  // enum.
  const char* names[] = {"Task", "StartMilestone", "FinishMilestone", "StartFlag", "FinishFlag", "Hammock"};
  for (std::int32_t type = 0; type < 6; ++type) {
    SCOPED_TRACE(names[type]);
    EXPECT_EQ(activityTypeToString(type), names[type]);
    EXPECT_EQ(activityTypeFromString(names[type]), static_cast<Activity::Type>(type));
  }
  Activity a("A1", BaseUnit::Days);
  a.setType(Activity::FinishFlag);
  EXPECT_EQ(a.getTypeName(), "FinishFlag");
}

// Lookup is case sensitive, and an unknown text gives no value. An unknown number gives an empty
// name without an error, and setType accepts such a number, so callers must expect an empty type
// name.
TEST(ActivityType, UnknownValuesAndTextsHaveNoName) {
  EXPECT_EQ(activityTypeToString(-1), "");
  EXPECT_EQ(activityTypeToString(6), "");
  EXPECT_FALSE(activityTypeFromString("task").has_value());
  EXPECT_FALSE(activityTypeFromString("").has_value());
  Activity a("A1", BaseUnit::Days);
  a.setType(static_cast<Activity::Type>(9));
  EXPECT_EQ(a.getTypeName(), "");
}

// There are two sets of names: the storage names, which can be parsed back, and the display names
// for people. AsSoonAsPossible, the default constraint, displays as empty text.
TEST(ConstraintTypeText, StorageAndDisplayNames) {
  struct Case {
    ConstraintType type;
    const char* storage;
    const char* display;
  };
  const Case cases[] = {
      {ConstraintType::AsSoonAsPossible, "AsSoonAsPossible", ""},
      {ConstraintType::AsLateAsPossible, "AsLateAsPossible", "As late as possible"},
      {ConstraintType::FinishNoEarlier, "FinishNoEarlier", "Finish no earlier"},
      {ConstraintType::FinishNoLater, "FinishNoLater", "Finish no later"},
      {ConstraintType::MustStartOn, "MustStartOn", "Must start on"},
      {ConstraintType::MustFinishOn, "MustFinishOn", "Must finish on"},
      {ConstraintType::StartNoEarlier, "StartNoEarlier", "Start no earlier"},
      {ConstraintType::StartNoLater, "StartNoLater", "Start no later"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.storage);
    EXPECT_EQ(constraintTypeToString(c.type), c.storage);
    EXPECT_EQ(constraintTypeDisplayName(c.type), c.display);
    EXPECT_EQ(constraintTypeFromString(c.storage), c.type);
  }
  // Display names are not accepted as input, so only the storage form may be written where it has
  // to be read back.
  EXPECT_FALSE(constraintTypeFromString("As late as possible").has_value());
  EXPECT_FALSE(constraintTypeFromString("").has_value());
}

// Stricter than the activity types: a bad constraint value throws instead of giving an empty name.
// Both functions log before they throw, which makes two entries for each value, one tried below
// zero and one too high.
TEST(ConstraintTypeText, OutOfRangeValueIsLoggedAndThrown) {
  for (const auto type : {static_cast<ConstraintType>(8), static_cast<ConstraintType>(-1)}) {
    SCOPED_TRACE(static_cast<int>(type));
    LogCapture log;
    EXPECT_THROW(constraintTypeToString(type), std::runtime_error);
    EXPECT_THROW(constraintTypeDisplayName(type), std::runtime_error);
    EXPECT_EQ(log.count(google::GLOG_ERROR, "invalid constraint type"), 2);
  }
}
