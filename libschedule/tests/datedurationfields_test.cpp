/*
 * Checks the free functions that read dates, durations, floats and day counts out of an Activity.
 * Each test builds its own DateFieldsProject, so no state passes between tests. Optional dates are
 * compared through checkCases, and day counts through tables local to their tests. Two rules
 * recur: a finish is the last instant before the end of its period while a finish end is that end
 * itself, and an empty optional is a different answer from an instant that holds no date.
 */
#include "fields/datedurationfields.h"

#include "columntestproject.h"
#include "scheduletime.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace schedule;

namespace {

using namespace schedule::data::activity;
using scheduletest::at;
using scheduletest::days;
using scheduletest::lastInstantBefore;

const Instant kPlusInfinity(boost::posix_time::pos_infin);
const Instant kMinusInfinity(boost::posix_time::neg_infin);

// The fixture plus the activities that its scheduled network cannot show: one
// never scheduled, one with an early finish at +infinity, one in progress whose
// late dates differ from its current dates, one before the project start, and
// one with actual starts at the infinities.
struct DateFieldsProject : columntest::ColumnTestProject {
  Activity* unscheduled = nullptr;
  Activity* openEnded = nullptr;
  Activity* lateInProgress = nullptr;
  Activity* early = nullptr;
  Activity* startsAtPlusInfinity = nullptr;
  Activity* startsAtMinusInfinity = nullptr;
  // The initialiser runs after the base class is built and before the constructor body, so the
  // base must already have set up schedule and build.
  std::shared_ptr<Calendar> calendar = schedule.getCalendar(build);

  DateFieldsProject() {
    unscheduled = schedule.addActivity(columntest::plannedTask("B1000", "Never scheduled", 2));

    Activity open = columntest::plannedTask("B1010", "Open ended", 2);
    open.setEarlyPeriod(Period(at(2024, 1, 8), kPlusInfinity));
    openEnded = schedule.addActivity(open);

    Activity late = columntest::plannedTask("B1020", "Late in progress", 4);
    late.setCurrentPeriod(Period(at(2024, 1, 8), at(2024, 1, 12)));
    // With 2 days remaining, counting back from the late end of Monday 22 January gives Thursday
    // the 18th. The late start, and a count back from the current end of 12 January, would both
    // give the 10th, so a getter that used the wrong dates would show.
    late.setLatePeriod(Period(at(2024, 1, 10), at(2024, 1, 22)));
    late.markStarted(at(2024, 1, 8));
    late.setRemainingDuration(days(2));
    lateInProgress = schedule.addActivity(late);

    Activity before = columntest::plannedTask("B1030", "Before the project start", 2);
    // Wednesday 27 December lies 5 calendar days but 3 working days before Monday 1 January, so
    // the two kinds of ordinal give different negative counts.
    before.setCurrentPeriod(Period(at(2023, 12, 27), at(2023, 12, 29)));
    early = schedule.addActivity(before);

    Activity plus = columntest::plannedTask("B1040", "Starts at +infinity", 2);
    // getActualStart returns this infinity as a value, yet the ordinal getters treat it as not
    // started and give nothing.
    plus.setActualStart(kPlusInfinity);
    startsAtPlusInfinity = schedule.addActivity(plus);

    Activity minus = columntest::plannedTask("B1050", "Starts at -infinity", 2);
    minus.setActualStart(kMinusInfinity);
    startsAtMinusInfinity = schedule.addActivity(minus);
  }
};

// One row for checkCases. An expected std::nullopt means the getter returned nothing; Instant()
// means it did return an instant, one that is not a date. The two do not compare equal.
struct OptionalInstantCase {
  std::string name;
  // Takes the whole project because the rows are written before the project exists; the call
  // happens inside checkCases and may also pick the calendar.
  std::function<std::optional<Instant>(const DateFieldsProject&)> field;
  std::optional<Instant> expected;
};

// Comparing the optionals as a whole checks presence and value together. A failed row is reported
// under its name and does not stop the next.
void checkCases(const std::vector<OptionalInstantCase>& cases) {
  const DateFieldsProject p;
  for (const OptionalInstantCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.field(p), c.expected);
  }
}

}  // namespace

// An unset date gives an empty optional, but an infinite one is passed through. design ends at 6
// January, so its finish is the last instant of the 5th and its finish end is the 6th. At
// +infinity the two getters agree.
TEST(DateDurationFields, StoredDatesAreEmptyOnlyWhenUnset) {
  checkCases({
      {"actual start of a task not started", [](auto& p) { return getActualStart(*p.test); }, std::nullopt},
      {"actual start of a started task", [](auto& p) { return getActualStart(*p.build); }, at(2024, 1, 8)},
      {"actual start at +infinity is a value", [](auto& p) { return getActualStart(*p.startsAtPlusInfinity); },
       kPlusInfinity},
      {"actual start at -infinity is a value", [](auto& p) { return getActualStart(*p.startsAtMinusInfinity); },
       kMinusInfinity},
      {"actual finish is the last instant", [](auto& p) { return getActualFinish(*p.design); },
       lastInstantBefore(at(2024, 1, 6))},
      {"actual finish end is the end", [](auto& p) { return getActualFinishEnd(*p.design); }, at(2024, 1, 6)},
      {"actual finish of an unfinished task", [](auto& p) { return getActualFinish(*p.build); }, std::nullopt},
      {"actual finish end of an unfinished task", [](auto& p) { return getActualFinishEnd(*p.build); }, std::nullopt},
      {"early start of a task never scheduled", [](auto& p) { return getEarlyStart(*p.unscheduled); }, std::nullopt},
      {"early finish of a task never scheduled", [](auto& p) { return getEarlyFinish(*p.unscheduled); }, std::nullopt},
      {"early start", [](auto& p) { return getEarlyStart(*p.manual); }, at(2024, 1, 10)},
      {"early finish at +infinity is a value", [](auto& p) { return getEarlyFinish(*p.openEnded); }, kPlusInfinity},
      {"early finish end at +infinity is a value", [](auto& p) { return getEarlyFinishEnd(*p.openEnded); },
       kPlusInfinity},
      {"late start", [](auto& p) { return getLateStart(*p.manual); }, at(2024, 1, 19)},
      {"late finish is the last instant", [](auto& p) { return getLateFinish(*p.manual); },
       lastInstantBefore(at(2024, 1, 24))},
      {"late finish end is the end", [](auto& p) { return getLateFinishEnd(*p.manual); }, at(2024, 1, 24)},
      {"late start of a task never scheduled", [](auto& p) { return getLateStart(*p.unscheduled); }, std::nullopt},
  });
}

// These getters return a plain Instant, so a missing date arrives as not-a-date-time and callers
// have to test for it themselves.
TEST(DateDurationFields, NeverEmptyFieldsPassUnsetDatesOn) {
  const DateFieldsProject p;
  EXPECT_TRUE(getConstraintDate(*p.test).is_not_a_date_time());
  Activity constrained = *p.test;
  constrained.setConstraint(ConstraintType::StartNoEarlier, at(2024, 2, 1));
  EXPECT_EQ(getConstraintDate(constrained), at(2024, 2, 1));

  EXPECT_TRUE(getCurrentStart(*p.unscheduled).is_not_a_date_time());
  EXPECT_EQ(getCurrentStart(*p.test), at(2024, 1, 18));
  EXPECT_EQ(getCurrentFinish(*p.test), lastInstantBefore(at(2024, 1, 24)));
  EXPECT_EQ(getCurrentFinishEnd(*p.test), at(2024, 1, 24));
}

TEST(DateDurationFields, DurationsAndFloatsComeFromTheActivity) {
  const DateFieldsProject p;
  // The three floats get different values, so a getter that reads the wrong one fails, and the
  // path float of -3 must come back without being raised to zero.
  Activity floating = *p.manual;
  floating.setFreeFloat(days(2));
  floating.setTotalFloat(days(7));
  floating.setPathFloat(days(-3));
  struct Case {
    std::string name;
    BaseSpan (*field)(const Activity&);
    const Activity* activity;
    std::int32_t expected;
  };
  // For build the 2 actual and 6 remaining days add up to the 8 at completion, apart from the
  // original 10. A finished task has 0 remaining and an unstarted one 0 actual, not an empty
  // result.
  const std::vector<Case> cases = {
      {"original duration", getOriginalDuration, p.build, 10},
      {"duration at completion", getDurationAtCompletion, p.build, 8},
      {"actual duration", getActualDuration, p.build, 2},
      {"remaining duration", getRemainingDuration, p.build, 6},
      {"remaining duration of a finished task", getRemainingDuration, p.design, 0},
      {"actual duration of a task not started", getActualDuration, p.test, 0},
      {"milestone original duration", getOriginalDuration, p.handover, 0},
      {"free float", getFreeFloat, &floating, 2},
      {"total float", getTotalFloat, &floating, 7},
      {"path float", getPathFloat, &floating, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.field(*c.activity), BaseSpan(c.expected, BaseUnit::Days));
  }
}

// Progress picks the rule. Not started gives the start of the chosen dates, complete gives
// nothing, and in progress counts the remaining duration back from their finish through the
// calendar. For build the 6 remaining days are 10 to 12 and 15 to 17 January, so the answer is the
// 10th.
TEST(DateDurationFields, RemainingStartsFollowProgress) {
  // A task never scheduled gives a filled optional holding Instant() from the current getter but
  // an empty one from the early getter. openEnded is also empty there, although it has an early
  // start of 8 January.
  checkCases({
      {"current: not started gives the current start",
       [](auto& p) { return getRemainingCurrentStart(*p.test, p.calendar); }, at(2024, 1, 18)},
      {"current: in progress counts back over the weekend",
       [](auto& p) { return getRemainingCurrentStart(*p.build, p.calendar); }, at(2024, 1, 10)},
      {"current: complete is empty", [](auto& p) { return getRemainingCurrentStart(*p.design, p.calendar); },
       std::nullopt},
      {"current: a complete milestone is empty", [](auto& p) { return getRemainingCurrentStart(*p.start, p.calendar); },
       std::nullopt},
      {"current: a milestone not started gives its start",
       [](auto& p) { return getRemainingCurrentStart(*p.handover, p.calendar); }, at(2024, 1, 24)},
      {"current: not started and never scheduled gives the unset start",
       [](auto& p) { return getRemainingCurrentStart(*p.unscheduled, p.calendar); }, Instant()},
      {"current: in progress without a calendar is empty",
       [](auto& p) { return getRemainingCurrentStart(*p.build, nullptr); }, std::nullopt},
      {"early: not started gives the early start",
       [](auto& p) { return getRemainingEarlyStart(*p.manual, p.calendar); }, at(2024, 1, 10)},
      {"early: in progress counts back from the early finish",
       [](auto& p) { return getRemainingEarlyStart(*p.build, p.calendar); }, at(2024, 1, 10)},
      {"early: never scheduled is empty", [](auto& p) { return getRemainingEarlyStart(*p.unscheduled, p.calendar); },
       std::nullopt},
      {"early: an early finish at +infinity is empty",
       [](auto& p) { return getRemainingEarlyStart(*p.openEnded, p.calendar); }, std::nullopt},
      {"early: complete is empty", [](auto& p) { return getRemainingEarlyStart(*p.design, p.calendar); }, std::nullopt},
      {"late: not started gives the late start", [](auto& p) { return getRemainingLateStart(*p.manual, p.calendar); },
       at(2024, 1, 19)},
      {"late: in progress counts back from the late finish over the weekend",
       [](auto& p) { return getRemainingLateStart(*p.lateInProgress, p.calendar); }, at(2024, 1, 18)},
      {"late: complete is empty", [](auto& p) { return getRemainingLateStart(*p.design, p.calendar); }, std::nullopt},
  });
}

// Here the count runs forward from the actual start. build started on 8 January and has 2 days
// done, the 8th and 9th, so its work ends at the start of the 10th. A complete activity gives its
// actual finish and one not started gives nothing.
TEST(DateDurationFields, CompletedFinishesReachAsFarAsTheWorkDone) {
  checkCases({
      {"not started: finish empty", [](auto& p) { return getCompletedFinish(*p.test, p.calendar); }, std::nullopt},
      {"not started: end empty", [](auto& p) { return getCompletedFinishEnd(*p.test, p.calendar); }, std::nullopt},
      {"complete: the actual last instant", [](auto& p) { return getCompletedFinish(*p.design, p.calendar); },
       lastInstantBefore(at(2024, 1, 6))},
      {"complete: the actual end", [](auto& p) { return getCompletedFinishEnd(*p.design, p.calendar); },
       at(2024, 1, 6)},
      {"in progress: two days worked from the actual start",
       [](auto& p) { return getCompletedFinish(*p.build, p.calendar); }, lastInstantBefore(at(2024, 1, 10))},
      {"in progress: the end of the work done", [](auto& p) { return getCompletedFinishEnd(*p.build, p.calendar); },
       at(2024, 1, 10)},
      {"in progress without a calendar is empty", [](auto& p) { return getCompletedFinishEnd(*p.build, nullptr); },
       std::nullopt},
      {"complete milestone: its actual end", [](auto& p) { return getCompletedFinishEnd(*p.start, p.calendar); },
       at(2024, 1, 1)},
      {"milestone not started: empty", [](auto& p) { return getCompletedFinish(*p.handover, p.calendar); },
       std::nullopt},
  });
}

// An ordinal is the number of days from the project start to the date, beginning at 0, so 18
// January is 17. The finish getters count the date of the last instant: test ends at 24 January,
// which makes its finish 22 and its finish end 23.
TEST(DateDurationFields, CalendarOrdinalsCountDaysFromTheProjectStart) {
  const DateFieldsProject p;
  const Storepoint* sp = &p.storepoint;
  struct Case {
    std::string name;
    // The current-date getters return a bare RealBasePeriod that becomes a filled optional here,
    // so even a task never scheduled has a count, 0. The actual, early and late getters can be
    // empty.
    std::optional<RealBasePeriod> ordinal;
    std::optional<std::int32_t> expectedCount;
  };
  const std::vector<Case> cases = {
      {"current start", getCurrentStartCalendarOrdinal(*p.test, sp), 17},
      {"current finish counts the last instant's date", getCurrentFinishCalendarOrdinal(*p.test, sp), 22},
      {"current finish end", getCurrentFinishEndCalendarOrdinal(*p.test, sp), 23},
      {"current start before the project start", getCurrentStartCalendarOrdinal(*p.early, sp), -5},
      {"current start of a task never scheduled", getCurrentStartCalendarOrdinal(*p.unscheduled, sp), 0},
      {"actual start of a task not started", getActualStartCalendarOrdinal(*p.test, sp), std::nullopt},
      {"actual start at +infinity is not started", getActualStartCalendarOrdinal(*p.startsAtPlusInfinity, sp),
       std::nullopt},
      {"actual start", getActualStartCalendarOrdinal(*p.build, sp), 7},
      {"actual finish of an unfinished task", getActualFinishCalendarOrdinal(*p.build, sp), std::nullopt},
      {"actual finish end of an unfinished task", getActualFinishEndCalendarOrdinal(*p.build, sp), std::nullopt},
      {"actual finish", getActualFinishCalendarOrdinal(*p.design, sp), 4},
      {"actual finish end", getActualFinishEndCalendarOrdinal(*p.design, sp), 5},
      {"early start of a task never scheduled", getEarlyStartCalendarOrdinal(*p.unscheduled, sp), std::nullopt},
      {"early start before an open end", getEarlyStartCalendarOrdinal(*p.openEnded, sp), 7},
      {"early finish at +infinity", getEarlyFinishCalendarOrdinal(*p.openEnded, sp), std::nullopt},
      {"early finish end at +infinity", getEarlyFinishEndCalendarOrdinal(*p.openEnded, sp), std::nullopt},
      {"early finish", getEarlyFinishCalendarOrdinal(*p.manual, sp), 11},
      {"late start", getLateStartCalendarOrdinal(*p.manual, sp), 18},
      {"late finish", getLateFinishCalendarOrdinal(*p.manual, sp), 22},
      {"late finish end", getLateFinishEndCalendarOrdinal(*p.manual, sp), 23},
      {"late finish of a task never scheduled", getLateFinishCalendarOrdinal(*p.unscheduled, sp), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // ASSERT_EQ leaves the whole test when presence differs, which keeps the dereferences below
    // from reading an empty optional.
    ASSERT_EQ(c.ordinal.has_value(), c.expectedCount.has_value());
    if (!c.ordinal) continue;
    EXPECT_EQ(c.ordinal->count, *c.expectedCount);
    // The period begins at the project start even for the activity that starts before it and
    // counts -5.
    EXPECT_EQ(c.ordinal->begin, at(2024, 1, 1));
    EXPECT_EQ(c.ordinal->unit, BaseUnit::Days);
  }
  EXPECT_EQ(getCurrentFinishEndCalendarOrdinal(*p.test, sp).end, at(2024, 1, 24));
}

TEST(DateDurationFields, WorkingOrdinalsCountOnlyWorkingDays) {
  const DateFieldsProject p;
  const Storepoint* sp = &p.storepoint;
  const auto& cal = p.calendar;
  // 18 January has 5 + 5 + 3 working days before it, so it gives 13 where the calendar ordinal
  // gives 17. 27 December gives -3, for the 27th to the 29th.
  struct Case {
    std::string name;
    // Without a calendar the current getter falls back to a span of 0, while the late getter
    // returns nothing.
    std::optional<BaseSpan> ordinal;
    std::optional<std::int32_t> expectedCount;
  };
  // Working days of the 5-day calendar from Monday 1 January: 1-5, 8-12, 15-19, 22-26.
  const std::vector<Case> cases = {
      {"current start skips two weekends", getCurrentStartWorkingOrdinal(*p.test, sp, cal), 13},
      {"current finish end", getCurrentFinishEndWorkingOrdinal(*p.test, sp, cal), 17},
      {"current start before the project start is negative", getCurrentStartWorkingOrdinal(*p.early, sp, cal), -3},
      {"current start without a calendar", getCurrentStartWorkingOrdinal(*p.test, sp, nullptr), 0},
      {"actual start", getActualStartWorkingOrdinal(*p.build, sp, cal), 5},
      {"actual start of a task not started", getActualStartWorkingOrdinal(*p.test, sp, cal), std::nullopt},
      {"actual start at +infinity", getActualStartWorkingOrdinal(*p.startsAtPlusInfinity, sp, cal), std::nullopt},
      {"actual finish end", getActualFinishEndWorkingOrdinal(*p.design, sp, cal), 5},
      {"actual finish of an unfinished task", getActualFinishWorkingOrdinal(*p.build, sp, cal), std::nullopt},
      {"early start", getEarlyStartWorkingOrdinal(*p.manual, sp, cal), 7},
      {"early finish at +infinity", getEarlyFinishWorkingOrdinal(*p.openEnded, sp, cal), std::nullopt},
      {"early finish end at +infinity", getEarlyFinishEndWorkingOrdinal(*p.openEnded, sp, cal), std::nullopt},
      {"late start", getLateStartWorkingOrdinal(*p.manual, sp, cal), 14},
      {"late finish end", getLateFinishEndWorkingOrdinal(*p.manual, sp, cal), 17},
      {"late start without a calendar", getLateStartWorkingOrdinal(*p.manual, sp, nullptr), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.ordinal.has_value(), c.expectedCount.has_value());
    if (c.ordinal) {
      EXPECT_EQ(*c.ordinal, BaseSpan(*c.expectedCount, BaseUnit::Days));
    }
  }
}

// Without a project start the optional getters return nothing and the current ones a count of 0.
// An activity on the first day also counts 0, so the count alone does not tell the two apart; the
// begin of the period does.
TEST(DateDurationFields, OrdinalsNeedAProjectStartToCountFrom) {
  DateFieldsProject p;
  // The getters receive only the storepoint, so this change to the schedule has to be visible
  // through it.
  p.schedule.setProjectStart(Instant());
  const Storepoint* sp = &p.storepoint;

  EXPECT_FALSE(getActualStartCalendarOrdinal(*p.build, sp));
  EXPECT_FALSE(getLateStartWorkingOrdinal(*p.manual, sp, p.calendar));
  const RealBasePeriod current = getCurrentStartCalendarOrdinal(*p.test, sp);
  EXPECT_TRUE(current.begin.is_not_a_date_time());
  EXPECT_EQ(current.count, 0);
  EXPECT_EQ(getCurrentStartWorkingOrdinal(*p.test, sp, p.calendar), BaseSpan(0, BaseUnit::Days));

  // A null storepoint is accepted and gives the same answers as a missing project start.
  EXPECT_FALSE(getEarlyStartCalendarOrdinal(*p.manual, nullptr));
  EXPECT_EQ(getCurrentStartCalendarOrdinal(*p.test, nullptr).count, 0);
}
