/*
 * Stages TASK rows as XER text, imports them through XerActivitiesFixture and reads back the
 * dates, durations, floats, constraints, calendars and codes of the activities, along with the
 * warnings logged. A start is held as the midnight that begins its day and a finish as the
 * midnight that ends it, so a finish on Friday 11 March 2016 reads back as 12 March 00:00. The
 * import reads the fixture's maps and data date, so a test changes them before it calls import,
 * and a LogCapture is made before that call too. Comparison fields, the ones named "(XER)", are
 * read in tests that pass true as the second argument of import.
 */
#include "xer/xeractivityprogress.h"

#include "failures.h"
#include "logcapture.h"
#include "xeractivitiesfixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace prj_convert;
using namespace xer_activities_test;
using schedule::Activity;
using schedule::ConstraintType;
using schedule::Instant;

namespace {

// A finish comparison field holds the last microsecond of the finish day, while the activity holds
// the midnight after it. Taking this from that midnight gives the field's expected value.
const boost::posix_time::microseconds kOneMicrosecond(1);

}  // namespace

// Original and remaining duration differ in how they round a half: the original goes away from
// zero, the remaining goes up. At -4 hours, which is -0.5 days, the original becomes -1 and the
// remaining 0. Positive halves agree, so the negative row is the one that tells the two rules
// apart. 19.9 hours are 2.49 days and give 2, 4.1 hours are 0.51 days and give 1.
TEST(XerActivityProgress, HourCountsRoundEachTheirOwnWay) {
  struct Case {
    const char* name;
    std::string target;
    std::string remaining;
    std::int32_t original;
    std::int32_t remainingDays;
  };
  // 8 hours a day: 20 hours are 2.5 days, -4 hours -0.5 days.
  const std::vector<Case> cases{{"two and a half days round up both ways", "20", "20", 3, 3},
                                {"one and a half days", "12", "12", 2, 2},
                                {"negative half: away from zero, or up to zero", "-4", "-4", -1, 0},
                                {"decimal hours", "19.9", "4.1", 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerActivitiesFixture f;
    ASSERT_TRUE(f.import({taskRow({{"target_drtn_hr_cnt", c.target}, {"remain_drtn_hr_cnt", c.remaining}})}));
    const Activity* a = f.activity("A1000");
    EXPECT_EQ(a->getOriginalDuration(), days(c.original));
    EXPECT_EQ(a->getRemainingDuration(), days(c.remainingDays));
  }
}

TEST(XerActivityProgress, FreeFloatDividesByTheRowsHoursPerDay) {
  struct Case {
    const char* name;
    std::string clndrId;
    std::int32_t freeFloat;
  };
  const std::vector<Case> cases{{"8 hours a day: half a day rounds up", "597", 1},
                                {"10 hours a day: 0.4 rounds down", "598", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerActivitiesFixture f;
    // Both rows hold 4 hours, so the calendar alone makes the difference: 4 / 8 = 0.5 and 4 / 10 =
    // 0.4. The true argument creates the comparison fields, without which fieldValue would fail
    // the test.
    ASSERT_TRUE(f.import({taskRow({{"clndr_id", c.clndrId}, {"free_float_hr_cnt", "4"}})}, true));
    const Activity* a = f.activity("A1000");
    EXPECT_EQ(a->getFreeFloat(), days(c.freeFloat));
    EXPECT_EQ(f.fieldValue(*a, "Free Float (XER)"), schedule::UserDefinedValue(days(c.freeFloat)));
  }
}

// An original duration that is missing or unreadable is measured as the working days between early
// start and early finish. Both rows keep the default early dates of taskRow, which span one
// working week.
TEST(XerActivityProgress, OriginalDurationFallsBackToTheEarlyDates) {
  XerActivitiesFixture f;
  LogCapture log;
  ASSERT_TRUE(f.import({taskRow({{"task_code", "EMPTY"}, {"target_drtn_hr_cnt", ""}}),
                        taskRow({{"task_code", "TEXT"}, {"target_drtn_hr_cnt", "forty"}})}));
  // 2016-03-07 00:00 to 2016-03-12 00:00: Monday to Friday.
  EXPECT_EQ(f.activity("EMPTY")->getOriginalDuration(), days(5));
  EXPECT_EQ(f.activity("TEXT")->getOriginalDuration(), days(5));
  // A count of one shows that the unreadable text of TEXT logs no NULL warning, though it takes
  // the same fallback as the empty column.
  EXPECT_EQ(log.count(google::GLOG_WARNING, "XER import: NULL target_drtn_hr_cnt (original duration) column"), 1);
  EXPECT_TRUE(log.contains(google::GLOG_WARNING,
                           "XER import: NULL target_drtn_hr_cnt (original duration) column (activity 'EMPTY')"));
}

// With no hours and no early finish there is nothing to measure, so the duration stays at 1 day
// and both gaps are warned about. The missing remaining duration gets its own warning and does not
// stop the import.
TEST(XerActivityProgress, OriginalDurationWithoutHoursOrEarlyFinishStaysOneUnit) {
  XerActivitiesFixture f;
  LogCapture log;
  // reend_date keeps its default, because the current finish is taken from it once early_end_date
  // is empty.
  ASSERT_TRUE(f.import({taskRow({{"target_drtn_hr_cnt", ""}, {"early_end_date", ""}, {"remain_drtn_hr_cnt", ""}})}));
  EXPECT_EQ(f.activity("A1000")->getOriginalDuration(), days(1));
  EXPECT_TRUE(log.contains(google::GLOG_WARNING,
                           "XER import: NULL target_drtn_hr_cnt (original duration) column (activity 'A1000')"));
  EXPECT_TRUE(log.contains(google::GLOG_WARNING,
                           "XER import: NULL early finish (for original duration) column (activity 'A1000')"));
  EXPECT_TRUE(log.contains(google::GLOG_WARNING,
                           "XER import: NULL remaining_drtn_hr_cnt (remaining duration) column (activity 'A1000')"));
  // Without its column the remaining duration stays what the original left.
  EXPECT_EQ(f.activity("A1000")->getRemainingDuration(), days(1));
}

// The order of choice is actual, then early, then restart and reend. EARLY carries an unreadable
// restart_date and no reend_date, which does no harm while its early dates are there. STARTED has
// an actual start of 1 March that wins over the early start of 8 March, and its 10:00 is dropped
// to midnight.
TEST(XerActivityProgress, CurrentDatesComeFromActualThenEarlyThenRestartColumns) {
  XerActivitiesFixture f;
  ASSERT_TRUE(f.import({taskRow({{"task_code", "EARLY"}, {"restart_date", "not a date"}, {"reend_date", ""}}),
                        taskRow({{"task_code", "STARTED"},
                                 {"act_start_date", "2016-03-01 10:00"},
                                 {"early_start_date", "2016-03-08 08:00"}}),
                        taskRow({{"task_code", "NO EARLY"},
                                 {"early_start_date", ""},
                                 {"early_end_date", ""},
                                 {"restart_date", "2016-03-08 13:00"},
                                 {"reend_date", "2016-03-10 17:00"}})}));
  const Activity* early = f.activity("EARLY");
  EXPECT_EQ(early->getCurrentStart(), at(2016, 3, 7));
  EXPECT_EQ(early->getCurrentFinish(), at(2016, 3, 12));
  EXPECT_EQ(f.activity("STARTED")->getCurrentStart(), at(2016, 3, 1));
  // reend_date is a finish like the others: it ends its working day.
  const Activity* restarted = f.activity("NO EARLY");
  // Tuesday 8 March 13:00 counts as the whole of Tuesday, and Thursday 10 March 17:00 ends at the
  // midnight of 11 March. Tuesday to Thursday makes the 3 days checked below.
  EXPECT_EQ(restarted->getCurrentStart(), at(2016, 3, 8));
  EXPECT_EQ(restarted->getCurrentFinish(), at(2016, 3, 11));
  EXPECT_EQ(restarted->getDurationAtCompletion(), days(3));
}

// An unstarted start milestone is one instant, so its finish equals its start. Both rows keep
// taskRow's early_end_date of 11 March, and the finishes of 7 and 9 March show that it is not used
// here. Without an early start the restart columns place the milestone.
TEST(XerActivityProgress, UnstartedStartMilestoneSitsAtItsEarlyStart) {
  XerActivitiesFixture f;
  ASSERT_TRUE(f.import({taskRow({{"task_code", "SAME DAY"},
                                 {"task_type", "TT_Mile"},
                                 {"early_start_date", "2016-03-07 08:00"},
                                 {"reend_date", "2016-03-07 08:00"}}),
                        taskRow({{"task_code", "REEND ONLY"},
                                 {"task_type", "TT_Mile"},
                                 {"early_start_date", ""},
                                 {"restart_date", "2016-03-09 08:00"},
                                 {"reend_date", "2016-03-09 08:00"}})}));
  const Activity* sameDay = f.activity("SAME DAY");
  EXPECT_EQ(sameDay->getCurrentStart(), at(2016, 3, 7));
  EXPECT_EQ(sameDay->getCurrentFinish(), sameDay->getCurrentStart());
  EXPECT_EQ(f.activity("REEND ONLY")->getCurrentFinish(), at(2016, 3, 9));
}

// Total float is counted in working days from the current finish, 12 March 00:00, to the late
// finish. A late finish on 9 March is held as 10 March 00:00, so Thursday and Friday lie between
// and the float is -2. One on 15 March is held as 16 March 00:00: the weekend does not count,
// Monday and Tuesday give 2.
TEST(XerActivityProgress, TotalFloatIsTheWorkingSpanToTheLateFinish) {
  struct Case {
    const char* name;
    std::string lateEnd;
    std::int32_t totalFloat;
  };
  // total_float_hr_cnt says 800 hours in every row: it is not read.
  const std::vector<Case> cases{{"late finish on the early finish day", "2016-03-11 17:00", 0},
                                {"two working days earlier", "2016-03-09 17:00", -2},
                                {"over a weekend", "2016-03-15 17:00", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerActivitiesFixture f;
    // 800 hours would be 100 days at 8 hours a day, far from the expected values, so any use of
    // the column would show.
    ASSERT_TRUE(f.import({taskRow({{"late_end_date", c.lateEnd}, {"total_float_hr_cnt", "800"}})}, true));
    const Activity* a = f.activity("A1000");
    EXPECT_EQ(a->getTotalFloat(), days(c.totalFloat));
    EXPECT_EQ(f.fieldValue(*a, "Total Float (XER)"), schedule::UserDefinedValue(days(c.totalFloat)));
    // No float has to mean the same instant on both sides, here 12 March 00:00. A late finish held
    // at another time of day would break this equality even with the right span.
    if (c.totalFloat == 0) {
      EXPECT_EQ(a->getLateFinish(), a->getCurrentFinish());
    }
  }
}

// Both late dates name Friday 4 March. The start becomes its first midnight and the finish the
// midnight of 5 March, while the finish field stays within Friday, one microsecond earlier. The
// start field needs no such shift.
TEST(XerActivityProgress, LateDatesAndTheirComparisonFields) {
  XerActivitiesFixture f;
  ASSERT_TRUE(
      f.import({taskRow({{"late_start_date", "2016-03-04 08:00"}, {"late_end_date", "2016-03-04 17:00"}})}, true));
  const Activity* a = f.activity("A1000");
  EXPECT_EQ(a->getLateStart(), at(2016, 3, 4));
  EXPECT_EQ(a->getLateFinish(), at(2016, 3, 5));
  EXPECT_EQ(f.fieldValue(*a, "Late Start (XER)"), schedule::UserDefinedValue(at(2016, 3, 4)));
  EXPECT_EQ(f.fieldValue(*a, "Late Finish (XER)"),
            schedule::UserDefinedValue(Instant(at(2016, 3, 5) - kOneMicrosecond)));
}

TEST(XerActivityProgress, MissingLateColumnsLeaveTheFieldsAlone) {
  XerActivitiesFixture f;
  LogCapture log;
  // total_float_hr_cnt still holds taskRow's 0, yet no total float is expected below: it depends
  // on the late finish, which is missing.
  ASSERT_TRUE(f.import({taskRow({{"late_start_date", ""}, {"late_end_date", ""}, {"free_float_hr_cnt", ""}})}, true));
  const Activity* a = f.activity("A1000");
  EXPECT_FALSE(schedule::isProperDate(a->getLateStart()));
  EXPECT_FALSE(schedule::isProperDate(a->getLateFinish()));
  // The fields themselves must exist, since fieldValue fails the test for an unknown name. What is
  // absent is the activity's value in them.
  EXPECT_FALSE(f.fieldValue(*a, "Late Finish (XER)").has_value());
  EXPECT_FALSE(f.fieldValue(*a, "Total Float (XER)").has_value());
  EXPECT_FALSE(f.fieldValue(*a, "Free Float (XER)").has_value());
  // The fixture's rows have no WBS node; nothing else is logged.
  EXPECT_EQ(log.count(google::GLOG_WARNING, "XER import: NULL"),
            log.count(google::GLOG_WARNING, "XER import: NULL wbs id column"));
}

// Read as a task's finish, 9 March 08:00 would be held as 10 March 00:00 and give the milestone a
// day of float against its start of 9 March 00:00. The activity therefore holds 9 March as its
// late finish and has no float. The comparison field still names the end of that day, 10 March
// less one microsecond.
TEST(XerActivityProgress, CriticalStartMilestoneHasNoFloat) {
  XerActivitiesFixture f;
  // P6 writes a start milestone's late finish as its late start.
  ASSERT_TRUE(f.import({taskRow({{"task_type", "TT_Mile"},
                                 {"early_start_date", "2016-03-09 08:00"},
                                 {"late_start_date", "2016-03-09 08:00"},
                                 {"late_end_date", "2016-03-09 08:00"}})},
                       true));
  const Activity* milestone = f.activity("A1000");
  EXPECT_EQ(milestone->getTotalFloat(), days(0));
  EXPECT_EQ(milestone->getLateFinish(), at(2016, 3, 9));
  EXPECT_EQ(f.fieldValue(*milestone, "Late Finish (XER)"),
            schedule::UserDefinedValue(Instant(at(2016, 3, 10) - kOneMicrosecond)));
}

// The percentage is divided by 100 and not clamped, so 150 gives 1.5. Unreadable text and an empty
// column both give 0, but the empty one alone logs the NULL warning.
TEST(XerActivityProgress, PhysicalPercentCompleteIsNotLimited) {
  struct Case {
    const char* name;
    std::string text;
    double fraction;
    int warnings;
  };
  const std::vector<Case> cases{{"half", "50", 0.5, 0},
                                {"beyond complete", "150", 1.5, 0},
                                {"not a number", "half", 0.0, 0},
                                {"missing", "", 0.0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerActivitiesFixture f;
    LogCapture log;
    ASSERT_TRUE(f.import({taskRow({{"phys_complete_pct", c.text}})}));
    EXPECT_DOUBLE_EQ(f.activity("A1000")->getPhysicalPercentComplete().fraction, c.fraction);
    EXPECT_EQ(log.count(google::GLOG_WARNING, "XER import: NULL physical percent complete column (activity 'A1000')"),
              c.warnings);
  }
}

// An actual finish outranks the other columns: the finish is Thursday 10 March, not the early
// finish of 11 March, and the 16 remaining hours, 2 days, are dropped. Monday to Thursday is 4
// days, all of them done.
TEST(XerActivityProgress, FinishedActivityHasNoRemainingDuration) {
  XerActivitiesFixture f;
  ASSERT_TRUE(f.import({taskRow(
      {{"act_start_date", "2016-03-07 08:00"}, {"act_end_date", "2016-03-10 17:00"}, {"remain_drtn_hr_cnt", "16"}})}));
  const Activity* a = f.activity("A1000");
  ASSERT_TRUE(a->isFinished());
  EXPECT_EQ(a->getCurrentFinish(), at(2016, 3, 11));
  EXPECT_EQ(a->getDurationAtCompletion(), days(4));
  EXPECT_EQ(a->getRemainingDuration(), days(0));
  EXPECT_EQ(a->getActualDuration(), days(4));
}

// The work done is not read from a column but left over: duration at completion less remaining
// duration. Here that is 7 - 40 / 8 = 2 days. The physical percentage of 25 has no part in it.
TEST(XerActivityProgress, StartedActivityDoneIsAtCompletionLessRemaining) {
  XerActivitiesFixture f;
  ASSERT_TRUE(f.import({taskRow({{"act_start_date", "2016-03-03 08:00"},
                                 {"early_start_date", "2016-03-07 08:00"},
                                 {"remain_drtn_hr_cnt", "40"},
                                 {"phys_complete_pct", "25"}})}));
  const Activity* a = f.activity("A1000");
  // Thursday 3 March to the end of Friday 11 March: seven working days.
  EXPECT_EQ(a->getDurationAtCompletion(), days(7));
  EXPECT_EQ(a->getRemainingDuration(), days(5));
  EXPECT_EQ(a->getActualDuration(), days(2));
  EXPECT_FALSE(a->isFinished());
}

// A started task with no hours left counts as finished even without act_end_date. Its actual
// finish is then the current finish, here the early finish of Friday 11 March, held as 12 March
// 00:00. The fixture's data date of 29 February lies before it and changes nothing.
TEST(XerActivityProgress, ZeroRemainingFinishesAnUnfinishedTask) {
  XerActivitiesFixture f;
  ASSERT_TRUE(f.import({taskRow({{"act_start_date", "2016-03-07 08:00"}, {"remain_drtn_hr_cnt", "0"}})}));
  const Activity* a = f.activity("A1000");
  EXPECT_TRUE(a->isFinished());
  EXPECT_EQ(a->getActualFinish(), at(2016, 3, 12));
}

// The data date is Monday 7 March 2016; each task has no work left.
TEST(XerActivityProgress, WorkLeftAtZeroThatFinishedBeforeTheDataDateSitsAtTheDataDate) {
  struct Case {
    const char* name;
    TaskRow row;
    Instant start;
    Instant finish;
    bool finished;
  };
  // A row moves when it has no hours left, no actual finish and a finish before the data date. The
  // started row keeps its start and moves its finish from 5 to 7 March; the unstarted row moves
  // both dates. The milestone moves as well but is not marked finished, unlike the two tasks. The
  // last three rows each miss one of the conditions and keep their dates.
  const std::vector<Case> cases{
      {"started, dates ending on Friday 4 March: finished at the data date",
       taskRow({{"act_start_date", "2016-03-01 08:00"},
                {"early_end_date", "2016-03-04 17:00"},
                {"remain_drtn_hr_cnt", "0"}}),
       at(2016, 3, 1), at(2016, 3, 7), true},
      {"not started: both dates at the data date",
       taskRow({{"early_start_date", "2016-03-03 08:00"},
                {"early_end_date", "2016-03-04 17:00"},
                {"remain_drtn_hr_cnt", "0"}}),
       at(2016, 3, 7), at(2016, 3, 7), true},
      {"a start milestone before the data date moves too",
       taskRow({{"task_type", "TT_Mile"}, {"early_start_date", "2016-03-02 08:00"}, {"remain_drtn_hr_cnt", "0"}}),
       at(2016, 3, 7), at(2016, 3, 7), false},
      {"finishing after the data date: stays",
       taskRow({{"act_start_date", "2016-03-01 08:00"}, {"remain_drtn_hr_cnt", "0"}}), at(2016, 3, 1), at(2016, 3, 12),
       true},
      {"work left: stays, even before the data date",
       taskRow({{"act_start_date", "2016-03-01 08:00"},
                {"early_end_date", "2016-03-04 17:00"},
                {"remain_drtn_hr_cnt", "8"}}),
       at(2016, 3, 1), at(2016, 3, 5), false},
      {"finished: stays",
       taskRow(
           {{"act_start_date", "2016-03-01 08:00"}, {"act_end_date", "2016-03-02 17:00"}, {"remain_drtn_hr_cnt", "0"}}),
       at(2016, 3, 1), at(2016, 3, 3), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerActivitiesFixture f;
    // Set before the import, which compares the finishes with it. The fixture's 29 February lies
    // before the finishes of all these rows and would move none of them.
    f.storepoint->setDataDate(at(2016, 3, 7));
    ASSERT_TRUE(f.import({c.row}));
    const Activity* a = f.activity("A1000");
    EXPECT_EQ(a->getCurrentStart(), c.start);
    EXPECT_EQ(a->getCurrentFinish(), c.finish);
    EXPECT_EQ(a->isFinished(), c.finished);
    // The actual finish has to follow a moved current finish: the first row was read as ending on
    // Friday but reports 7 March in both.
    if (c.finished) {
      EXPECT_EQ(a->getActualFinish(), c.finish);
    }
  }
}

// The default calendar works Monday to Friday, 08:00-16:00. Monday 7 March
// 2016 08:00 is the first working minute of its week, Friday 11 March 16:00
// the last.
TEST(XerActivityProgress, DatesOnTheEdgesOfTheRowsWorkingDaysFallOnTheWorkingDayTheyStartOrEnd) {
  XerActivitiesFixture f;
  WorkingHours earlyShift;
  // Weekdays count from Sunday as 0, so 1 to 5 are Monday to Friday. The shift is given in seconds
  // from midnight, 28800 to 57600.
  for (int weekday = 1; weekday <= 5; ++weekday) earlyShift.setWeekday(weekday, {8 * 3600, 16 * 3600});
  // Keyed by the calendar itself, and filled before the import reads it. Without an entry the
  // calendar works whole days, and 16:00 on a Friday would simply be Friday.
  f.maps.calendarWorkingHours[f.fiveDay] = earlyShift;
  // A start at closing time belongs to the next working day, and a finish at opening time to the
  // working day before. The rows apply this to each source of dates in turn: early and late dates,
  // actual dates, the restart columns, constraint dates and both kinds of milestone.
  ASSERT_TRUE(f.import({taskRow({{"task_code", "TASK"},
                                 {"early_start_date", "2016-03-04 16:00"},
                                 {"early_end_date", "2016-03-14 08:00"},
                                 {"late_start_date", "2016-03-07 16:00"},
                                 {"late_end_date", "2016-03-15 08:00"},
                                 {"cstr_type", "CS_MEOB"},
                                 {"cstr_date", "2016-03-14 08:00"}}),
                        taskRow({{"task_code", "STARTED"},
                                 {"act_start_date", "2016-03-04 16:00"},
                                 {"act_end_date", "2016-03-14 08:00"},
                                 {"cstr_type", "CS_MSOA"},
                                 {"cstr_date", "2016-03-11 16:00"}}),
                        taskRow({{"task_code", "RESTARTED"},
                                 {"early_start_date", ""},
                                 {"early_end_date", ""},
                                 {"restart_date", "2016-03-07 16:00"},
                                 {"reend_date", "2016-03-11 08:00"}}),
                        taskRow({{"task_code", "START"},
                                 {"task_type", "TT_Mile"},
                                 {"early_start_date", "2016-03-08 16:00"},
                                 {"late_end_date", "2016-03-08 16:00"}}),
                        taskRow({{"task_code", "FINISH"},
                                 {"task_type", "TT_FinMile"},
                                 {"early_start_date", "2016-03-14 08:00"},
                                 {"early_end_date", "2016-03-14 08:00"}})},
                       true));
  const Activity* task = f.activity("TASK");
  EXPECT_EQ(task->getEarlyStart(), at(2016, 3, 7)) << "Friday 16:00 starts on Monday";
  EXPECT_EQ(task->getEarlyFinish(), at(2016, 3, 12)) << "Monday 08:00 ended Friday";
  // This comes from the 40 target hours at 8 a day, and it agrees with the shifted dates: Monday 7
  // to Friday 11 March.
  EXPECT_EQ(task->getOriginalDuration(), days(5));
  EXPECT_EQ(task->getLateStart(), at(2016, 3, 8));
  // Tuesday 15 March 08:00 is the end of Monday 14 March, held as the midnight after it. From the
  // early finish at 12 March 00:00 that leaves one working day, the float checked next.
  EXPECT_EQ(task->getLateFinish(), at(2016, 3, 15));
  EXPECT_EQ(task->getTotalFloat(), days(1));
  // A constraint date is the midnight that begins its day, for finish constraints too. That is why
  // Friday is 11 March here, while the early finish on the same Friday is 12 March.
  EXPECT_EQ(task->getConstraintDate(), at(2016, 3, 11)) << "a finish no later than Monday 08:00 names Friday";
  EXPECT_EQ(f.fieldValue(*task, "Early Finish (XER)"),
            schedule::UserDefinedValue(Instant(at(2016, 3, 12) - kOneMicrosecond)));

  const Activity* started = f.activity("STARTED");
  // Friday 4 March 16:00 moves on to Monday 7 March, and Monday 14 March 08:00 moves back to the
  // end of Friday 11 March. Actual dates follow the same rule as early ones.
  EXPECT_EQ(started->getActualStart(), at(2016, 3, 7));
  EXPECT_EQ(started->getActualFinish(), at(2016, 3, 12));
  EXPECT_EQ(started->getConstraintDate(), at(2016, 3, 14)) << "a start no earlier than Friday 16:00 is Monday";

  const Activity* restarted = f.activity("RESTARTED");
  // Monday 7 March 16:00 starts on Tuesday, and Friday 11 March 08:00 is the end of Thursday, so
  // Tuesday to Thursday remain.
  EXPECT_EQ(restarted->getCurrentStart(), at(2016, 3, 8));
  EXPECT_EQ(restarted->getCurrentFinish(), at(2016, 3, 11));
  EXPECT_EQ(restarted->getDurationAtCompletion(), days(3));

  // A milestone is one instant: all its dates on its own side.
  const Activity* start = f.activity("START");
  // Tuesday 8 March 16:00 goes to Wednesday 9 March for the start and the late finish alike, so
  // the two stay at one instant.
  EXPECT_EQ(start->getCurrentStart(), at(2016, 3, 9));
  EXPECT_EQ(start->getLateFinish(), at(2016, 3, 9));
  const Activity* finish = f.activity("FINISH");
  // A finish milestone lies on the finish side, so even its early start of Monday 14 March 08:00
  // moves back to the end of Friday 11 March. A task's start at that time would stay on Monday.
  EXPECT_EQ(finish->getEarlyStart(), at(2016, 3, 12));
  EXPECT_EQ(finish->getCurrentStart(), at(2016, 3, 12));
  // The start field takes the instant as it is; no microsecond is taken off, although the
  // milestone stands at the end of a day.
  EXPECT_EQ(f.fieldValue(*finish, "Early Start (XER)"), schedule::UserDefinedValue(at(2016, 3, 12)));
}

// The type text is matched exactly, and text that is not known, or in lower case, falls back to
// AsSoonAsPossible. Two pairs of texts share a type: CS_MSO and CS_MANDSTART become MustStartOn,
// CS_MEO and CS_MANDFIN become MustFinishOn, so the activity's type no longer tells which one the
// row had.
TEST(XerActivityProgress, ConstraintTypesAndTheirDates) {
  struct Case {
    const char* name;
    std::string type;
    std::string date;
    ConstraintType expected;
    Instant expectedDate;
  };
  // The midnight that begins Friday 4 March, expected for start and finish constraints alike. A
  // finish constraint at 17:00 does not move on to 5 March as a finish date would.
  const Instant friday = at(2016, 3, 4);
  const std::vector<Case> cases{
      {"as late as possible ignores the date", "CS_ALAP", "2016-03-04 16:00", ConstraintType::AsLateAsPossible, {}},
      {"lower case is no constraint", "cs_mso", "2016-03-04 16:00", ConstraintType::AsSoonAsPossible, {}},
      {"unknown text", "CS_SOMETHING", "", ConstraintType::AsSoonAsPossible, {}},
      {"finish no later on its own day", "CS_MEOB", "2016-03-04 16:00", ConstraintType::FinishNoLater, friday},
      {"finish no earlier", "CS_MEOA", "2016-03-04 16:00", ConstraintType::FinishNoEarlier, friday},
      {"must start on", "CS_MSO", "2016-03-04 08:00", ConstraintType::MustStartOn, friday},
      {"mandatory start", "CS_MANDSTART", "2016-03-04 08:00", ConstraintType::MustStartOn, friday},
      {"must finish on", "CS_MEO", "2016-03-04 17:00", ConstraintType::MustFinishOn, friday},
      {"mandatory finish", "CS_MANDFIN", "2016-03-04 17:00", ConstraintType::MustFinishOn, friday},
      {"start no earlier", "CS_MSOA", "2016-03-04 08:00", ConstraintType::StartNoEarlier, friday},
      {"start no later", "CS_MSOB", "2016-03-04 08:00", ConstraintType::StartNoLater, friday},
      {"no type keeps none", "", "2016-03-04 08:00", ConstraintType::AsSoonAsPossible, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerActivitiesFixture f;
    ASSERT_TRUE(f.import({taskRow({{"cstr_type", c.type}, {"cstr_date", c.date}})}));
    const Activity* a = f.activity("A1000");
    EXPECT_EQ(a->getConstraintType(), c.expected);
    // Where no date belongs to the constraint, a default Instant is expected. The
    // as-late-as-possible row and the untyped row do carry a date, which must not reach the
    // activity.
    EXPECT_EQ(a->getConstraintDate(), c.expectedDate);
  }
}

// An empty cstr_date is tolerated: the type is kept, the date stays unset and a warning says so. A
// date that is present but unreadable is treated differently and makes the import throw, as the
// next test shows.
TEST(XerActivityProgress, ADatedConstraintWithoutItsDateIsKeptUndatedAndWarned) {
  struct Case {
    const char* name;
    std::string type;
    ConstraintType expected;
    bool warned;
  };
  const std::vector<Case> cases{
      {"must start on", "CS_MSO", ConstraintType::MustStartOn, true},
      {"finish no later", "CS_MEOB", ConstraintType::FinishNoLater, true},
      {"as late as possible has no date to miss", "CS_ALAP", ConstraintType::AsLateAsPossible, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerActivitiesFixture f;
    LogCapture log;
    ASSERT_TRUE(f.import({taskRow({{"cstr_type", c.type}, {"cstr_date", ""}})}));
    const Activity* a = f.activity("A1000");
    // f.activity records a missing activity but goes on, so this stops the test before the null
    // pointer is used.
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getConstraintType(), c.expected);
    EXPECT_TRUE(a->getConstraintDate().is_not_a_date_time());
    // Compared with the flag and not just expected true, so the as-late-as-possible row also
    // proves that no such warning is logged for it.
    EXPECT_EQ(log.contains(google::GLOG_WARNING,
                           "XER import: NULL cstr_date (constraint date) column (activity 'A1000'); the constraint "
                           "is kept without a date"),
              c.warned);
  }
}

// These readings have no further column to fall back on, so the exception leaves the import. That
// sets them apart from an unreadable duration or percentage, which falls back to a value. In the
// first two rows the early column is empty, which is what makes the restart or reend column count.
// 30 February has the form of a date but is no day.
TEST(XerActivityProgress, UnguardedReadingsPropagateTheirFailure) {
  struct Case {
    const char* name;
    TaskRow row;
  };
  const std::vector<Case> cases{
      {"no early start and no restart date", taskRow({{"early_start_date", ""}, {"restart_date", ""}})},
      {"no early finish and an unreadable reend date", taskRow({{"early_end_date", ""}, {"reend_date", "soon"}})},
      {"dated constraint with an unreadable date", taskRow({{"cstr_type", "CS_MSOA"}, {"cstr_date", "2016-02-30"}})}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerActivitiesFixture f;
    EXPECT_ANY_THROW(f.import({c.row}));
  }
}

// Repeats the failures above, this time for what the exception says about their place. task_id is
// set to 42 because a row without one would be numbered 1, and a record made from the row's
// position could then pass for the task's id.
TEST(XerActivityProgress, AnUnguardedFailureNamesTheTaskRowAndColumn) {
  struct Case {
    const char* name;
    TaskRow row;
    const char* column;
  };
  const std::vector<Case> cases{
      {"no early start and no restart date",
       taskRow({{"task_id", "42"}, {"early_start_date", ""}, {"restart_date", ""}}), "restart_date"},
      {"an unreadable reend date", taskRow({{"task_id", "42"}, {"early_end_date", ""}, {"reend_date", "soon"}}),
       "reend_date"},
      {"a constraint date that is no day",
       taskRow({{"task_id", "42"}, {"cstr_type", "CS_MSOA"}, {"cstr_date", "2016-02-30"}}), "cstr_date"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerActivitiesFixture f;
    // Caught by hand because the location has to be compared. An exception of another type is not
    // caught here and fails the test.
    try {
      f.import({c.row});
      ADD_FAILURE() << "no failure";
    } catch (const base::file_error& failure) {
      // The column named is the one whose reading failed last: with early_start_date empty that is
      // restart_date, not the early column.
      EXPECT_EQ(failure.location(), (base::FileLocation{.record = "TASK task_id 42", .field = c.column}));
    }
  }
}

// Both rows have the task code A1000, so the schedule keeps the first and refuses the second. The
// refused row still gets a UUID, entered in both task id maps, but nothing in the schedule answers
// to it. A reader of the maps therefore has to check that the activity exists. The kept activity
// must show no trace of the second row: not its name, its calendar or its WBS value.
TEST(XerActivityProgress, RefusedDuplicateStillEntersTheTaskIdMaps) {
  XerActivitiesFixture f;
  schedule::ActivityCode phase("Phase", schedule::newUuid());
  f.manager().addActivityCode(phase);
  LogCapture log;
  // The two nodes give different values for one code, so the value found at the end tells which
  // row assigned it. The empty ancestor lists are needed too: a node without an entry there gets
  // no codes at all.
  f.maps.wbsCodes[1] = {{"WBS", "First"}};
  f.maps.wbsCodes[2] = {{"WBS", "Second"}};
  f.maps.wbsAncestors[1] = {};
  f.maps.wbsAncestors[2] = {};
  ASSERT_TRUE(f.import({taskRow({{"task_id", "7"}, {"clndr_id", "597"}, {"task_name", "first"}, {"wbs_id", "1"}}),
                        taskRow({{"task_id", "8"}, {"clndr_id", "598"}, {"task_name", "second"}, {"wbs_id", "2"}})}));
  ASSERT_EQ(f.manager().getActivityCount(), 1u);
  const Activity* kept = f.activity("A1000");
  EXPECT_EQ(kept->getDescription(), "first");
  EXPECT_EQ(f.manager().getCalendar(kept), f.fiveDay);
  EXPECT_EQ(f.maps.activityByTaskId.at(7), kept->getUuid());
  // Checked before at(8), which would throw on a missing key.
  ASSERT_EQ(f.maps.activityByTaskId.count(8), 1u);
  const schedule::Uuid refused = f.maps.activityByTaskId.at(8);
  EXPECT_NE(refused, kept->getUuid());
  EXPECT_FALSE(f.manager().hasActivityUuid(refused));
  EXPECT_EQ(f.maps.taskIdByActivity.at(refused), 8);
  EXPECT_EQ(f.maps.taskIdByActivity.at(kept->getUuid()), 7);
  // The second row named calendar 598, so an assignment made for the refused activity would be
  // listed here.
  EXPECT_TRUE(f.manager().getActivitiesWithCalendar(f.sevenDay).empty());
  // The test adds no code of this name beforehand; the import creates it when a row needs it.
  const schedule::ActivityCode* wbs = f.manager().findActivityCodeByName("WBS");
  ASSERT_NE(wbs, nullptr);
  const schedule::ActivityCode::Value* value =
      wbs->findValue(f.manager().getAssignedCodeValue(kept->getUuid(), wbs->getUuid()));
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->name, "First");
}

// Hours per day may be a fraction: 37.5 / 7.5 = 5, 22.5 / 7.5 = 3, and 3.75 / 7.5 = 0.5 rounds up
// to 1. The free float is the sharp check: with 8 hours a day it would be 0.47 and round to 0,
// while the two durations would still come out as 5 and 3.
TEST(XerActivityProgress, SevenAndAHalfHourDaysDivideExactly) {
  XerActivitiesFixture f;
  f.maps.calendarHours[f.sevenDay] = 7.5;
  ASSERT_TRUE(f.import({taskRow({{"clndr_id", "598"},
                                 {"target_drtn_hr_cnt", "37.5"},
                                 {"remain_drtn_hr_cnt", "22.5"},
                                 {"free_float_hr_cnt", "3.75"}})}));
  const Activity* a = f.activity("A1000");
  EXPECT_EQ(a->getOriginalDuration(), days(5));
  EXPECT_EQ(a->getRemainingDuration(), days(3));
  EXPECT_EQ(a->getFreeFloat(), days(1));
}

// The id 4711 is not in calendarsById, so that row works on the default calendar without an
// assignment of its own. The default is the same five-day calendar that NAMED is given explicitly,
// which is why the test asks for assignments and not for the calendar in effect.
TEST(XerActivityProgress, CalendarIsAssignedOnlyWhenTheRowNamedOne) {
  XerActivitiesFixture f;
  ASSERT_TRUE(f.import({taskRow({{"task_code", "NAMED"}, {"clndr_id", "597"}}),
                        taskRow({{"task_code", "DEFAULTED"}, {"clndr_id", "4711"}})}));
  const std::vector<const Activity*> assigned = f.manager().getActivitiesWithCalendar(f.fiveDay);
  ASSERT_EQ(assigned.size(), 1u);
  EXPECT_EQ(assigned.front()->getId(), "NAMED");
  EXPECT_TRUE(f.manager().usesDefaultCalendar(f.activity("DEFAULTED")));
}

TEST(XerActivityProgress, FourRowsReportQuarters) {
  XerActivitiesFixture f;
  ASSERT_TRUE(f.import({taskRow({{"task_code", "A1"}}), taskRow({{"task_code", "A2"}}), taskRow({{"task_code", "A3"}}),
                        taskRow({{"task_code", "A4"}})}));
  // The fraction is the number of rows already done over the total: row 3 of 4 reports 2 / 4 =
  // 0.5. The step does not report 1.0 at its end.
  const std::vector<std::pair<double, std::string>> expected{{0.0, "Creating activities"},
                                                             {0.25, "Creating activities"},
                                                             {0.5, "Creating activities"},
                                                             {0.75, "Creating activities"}};
  EXPECT_EQ(f.reports, expected);
}

TEST(XerActivityProgress, WbsNodeAndAncestorsGiveTheirValuesOthersNone) {
  XerActivitiesFixture f;
  // Project node 1 (code "WBS", value "BRIDGE"), 2 below it ("WBS 2" "Deck"),
  // 3 below that ("WBS 3" "Pour"); "Phase" came from elsewhere.
  for (const char* name : {"Phase", "WBS", "WBS 2", "WBS 3"})
    f.manager().addActivityCode(schedule::ActivityCode(name, schedule::newUuid()));
  f.maps.wbsCodes[1] = {{"WBS", "BRIDGE"}};
  f.maps.wbsCodes[2] = {{"WBS 2", "Deck"}};
  f.maps.wbsCodes[3] = {{"WBS 3", "Pour"}};
  // An ancestor list runs from the top node down and leaves out the node itself, whose own value
  // comes from wbsCodes.
  f.maps.wbsAncestors[1] = {};
  f.maps.wbsAncestors[2] = {1};
  f.maps.wbsAncestors[3] = {1, 2};
  ASSERT_TRUE(
      f.import({taskRow({{"task_code", "DEEP"}, {"wbs_id", "3"}}), taskRow({{"task_code", "TOP"}, {"wbs_id", "1"}})}));
  auto valueOf = [&](const std::string& id, const std::string& codeName) -> std::string {
    const schedule::ActivityCode* code = f.manager().findActivityCodeByName(codeName);
    if (code == nullptr) return "<no code>";
    const schedule::Uuid value = f.manager().getAssignedCodeValue(f.activity(id)->getUuid(), code->getUuid());
    if (value.is_nil()) return "<unassigned>";
    const schedule::ActivityCode::Value* found = code->findValue(value);
    return found ? found->name : "<unknown>";
  };
  EXPECT_EQ(valueOf("DEEP", "WBS"), "BRIDGE");
  EXPECT_EQ(valueOf("DEEP", "WBS 2"), "Deck");
  EXPECT_EQ(valueOf("DEEP", "WBS 3"), "Pour");
  EXPECT_EQ(valueOf("DEEP", "Phase"), "<none>");
  EXPECT_EQ(valueOf("TOP", "WBS"), "BRIDGE");
  EXPECT_EQ(valueOf("TOP", "WBS 2"), "<none>");
  EXPECT_EQ(valueOf("TOP", "WBS 3"), "<none>");
  EXPECT_EQ(valueOf("TOP", "Phase"), "<none>");
}

TEST(XerActivityProgress, WbsLookUpFailuresLeaveNoCodeValues) {
  struct Case {
    const char* name;
    std::string wbsId;
    std::string message;
  };
  const std::vector<Case> cases{
      {"missing", "", "XER import: NULL wbs id column (activity 'A1000')"},
      {"not a number", "deck", ""},
      {"no ancestors recorded", "8", "XER import: could not look up WBS parents (activity 'A1000')"},
      {"no code recorded", "9", "XER import: could not look up WBS code and value (activity 'A1000')"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerActivitiesFixture f;
    f.manager().addActivityCode(schedule::ActivityCode("Phase", schedule::newUuid()));
    // Node 9 has ancestors but no code, and node 8 a code but no ancestors, so each fails at a
    // different look-up and logs its own message.
    f.maps.wbsAncestors[9] = {};
    f.maps.wbsCodes[8] = {{"WBS", "Deck"}};
    LogCapture log;
    ASSERT_TRUE(f.import({taskRow({{"wbs_id", c.wbsId}})}));
    EXPECT_TRUE(f.manager().getCodeAssignments(f.activity("A1000")->getUuid()).empty());
    if (!c.message.empty()) {
      EXPECT_EQ(log.count(google::GLOG_WARNING, c.message), 1);
    }
    // Holds for node 8 as well: its code is recorded, but a failed ancestor look-up keeps the
    // import from creating it.
    EXPECT_EQ(f.manager().findActivityCodeByName("WBS"), nullptr);
  }
}

// A missing, zero or negative entry counts as 8 hours a day, which also keeps the division away
// from zero. 20 hours are then 2.5 days and give 3, 12 hours are 1.5 and give 2. The fixture's 10
// hours would give 2 and 1. Two rows share the calendar, so a count of one shows that the warning
// is not repeated for each row.
TEST(XerActivityProgress, MissingHoursPerDayCountEightWithOneWarningPerCalendar) {
  struct Case {
    const char* name;
    bool entry;
    double hours;
  };
  const std::vector<Case> cases{{"no entry", false, 0.0}, {"zero hours", true, 0.0}, {"negative", true, -8.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerActivitiesFixture f;
    // The fixture enters 10 hours for this calendar, so the entry has to go before the first case
    // can be without one.
    f.maps.calendarHours.erase(f.sevenDay);
    if (c.entry) f.maps.calendarHours[f.sevenDay] = c.hours;
    LogCapture log;
    ASSERT_TRUE(f.import({taskRow({{"task_code", "A1"}, {"clndr_id", "598"}, {"target_drtn_hr_cnt", "20"}}),
                          taskRow({{"task_code", "A2"}, {"clndr_id", "598"}, {"target_drtn_hr_cnt", "12"}})}));
    EXPECT_EQ(f.activity("A1")->getOriginalDuration(), days(3));
    EXPECT_EQ(f.activity("A2")->getOriginalDuration(), days(2));
    EXPECT_EQ(log.count(google::GLOG_WARNING, "XER import: calendar '7 Day' has no usable hours per day; counting 8"),
              1);
  }
}

// Without a calendar, hours still turn into days, 20 hours giving 3 as at 8 a day, and dates are
// still set. What needs working days counted between two dates cannot be worked out and stays as
// it was. That includes the fallback for an original duration without hours, so A2 stays at 1 day
// although it has early dates.
TEST(XerActivityProgress, RowWithoutAnyCalendarKeepsItsSpans) {
  XerActivitiesFixture f(false);
  ASSERT_TRUE(
      f.import({taskRow({{"clndr_id", ""}, {"target_drtn_hr_cnt", "20"}, {"late_end_date", "2016-03-15 17:00"}}),
                taskRow({{"task_code", "A2"}, {"clndr_id", ""}, {"target_drtn_hr_cnt", ""}})}));
  const Activity* a = f.activity("A1000");
  EXPECT_EQ(a->getOriginalDuration(), days(3));
  // Compared with a newly made activity, so the test depends on no particular starting value.
  EXPECT_EQ(a->getDurationAtCompletion(), Activity("X", schedule::BaseUnit::Days).getDurationAtCompletion());
  EXPECT_EQ(a->getTotalFloat(), Activity("X", schedule::BaseUnit::Days).getTotalFloat());
  EXPECT_EQ(a->getLateFinish(), at(2016, 3, 16));
  EXPECT_EQ(f.activity("A2")->getOriginalDuration(), days(1));
}

// The dated flag says whether the type goes with a date, and so whether a missing cstr_date is
// worth a warning. Text is not trimmed: "CS_MSO " with its trailing space is unknown and gives
// AsSoonAsPossible.
TEST(XerActivityProgress, ConstraintTextsMapAsP6Names) {
  EXPECT_EQ(xerConstraint("CS_MANDFIN").type, ConstraintType::MustFinishOn);
  EXPECT_TRUE(xerConstraint("CS_MANDFIN").dated);
  EXPECT_FALSE(xerConstraint("CS_ALAP").dated);
  EXPECT_EQ(xerConstraint("CS_MSO ").type, ConstraintType::AsSoonAsPossible);
}
