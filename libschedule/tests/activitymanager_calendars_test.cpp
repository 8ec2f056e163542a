/*
 * Tests how an activity manager keeps its calendars, resolves which calendar an activity uses, and
 * sums up days and progress. The calendar tests start from a small schedule with three calendars
 * and three activities, change assignments or the default, then read the result back through
 * lookups and the non-work check. The statistics tests use a schedule with one finished, one
 * running and one waiting activity, and add a calendar themselves where work days are needed.
 * Refused calls are checked twice: by the return value and by the captured error log. All dates
 * fall in January 2024, whose first day is a Monday.
 */
#include "activitymanager.h"
#include "calendar.h"
#include "nonwork.h"

#include "logcapture.h"
#include "scheduletime.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <memory>
#include <string>
#include <vector>

using namespace schedule;

using boost::posix_time::hours;
using scheduletest::at;

namespace {

// The whole day that begins at `midnight`, as a period.
Period wholeDay(const Instant& midnight) { return Period(midnight, hours(24)); }

// Keeps the order of the input, so comparing the result checks the order of the calendars as well
// as their names. It cannot tell two calendars with the same name apart; tests that need that
// compare pointers.
std::vector<std::string> calendarNames(const std::vector<std::shared_ptr<Calendar>>& calendars) {
  std::vector<std::string> names;
  for (const auto& calendar : calendars) names.push_back(calendar->getName());
  return names;
}

// A schedule with the three default calendars, "5 Day" as the default, and
// three activities.
struct CalendarSchedule {
  ActivityManager manager{BaseUnit::Days};
  // Members initialize in declaration order, so this must stay above the three pointers taken from
  // it, just as the manager must stay above the activities added to it.
  std::vector<std::shared_ptr<Calendar>> defaults = makeDefaultCalendars();
  std::shared_ptr<Calendar> fiveDay = defaults[0];
  std::shared_ptr<Calendar> sixDay = defaults[1];
  std::shared_ptr<Calendar> sevenDay = defaults[2];
  // The manager is handed a temporary, so the returned pointer refers to the manager's own
  // activity. Tests pass this pointer back as the activity's identity.
  const Activity* a1 = manager.addActivity(Activity("A1", BaseUnit::Days));
  const Activity* a2 = manager.addActivity(Activity("A2", BaseUnit::Days));
  const Activity* a3 = manager.addActivity(Activity("A3", BaseUnit::Days));

  CalendarSchedule() {
    // The checks here are EXPECT because GoogleTest's ASSERT macros cannot be used in a
    // constructor. Adding comes before choosing the default, since a calendar the manager does not
    // know is refused as default.
    for (const auto& calendar : defaults) EXPECT_TRUE(manager.addCalendar(calendar));
    EXPECT_TRUE(manager.setDefaultCalendar(fiveDay));
  }
};

}  // namespace

// ---- Calendars ----

TEST(ActivityManagerCalendars, DefaultCalendarsWorkFiveSixAndSevenDays) {
  const auto calendars = makeDefaultCalendars();
  ASSERT_EQ(calendarNames(calendars), (std::vector<std::string>{"5 Day", "6 Day", "7 Day"}));
  // Rules are exposed through their base type, so the cast is needed to reach the weekday.
  // Weekdays count from 0 for Sunday to 6 for Saturday.
  const auto weekday = [](const std::shared_ptr<schedule::NonWork>& rule) {
    return std::dynamic_pointer_cast<schedule::InternalWeekly>(rule)->getWeekday();
  };
  // Fatal on a wrong size, because the next lines index into the rules.
  ASSERT_EQ(calendars[0]->getRules().size(), 2U);
  EXPECT_EQ(weekday(calendars[0]->getRules()[0]), 0);
  EXPECT_EQ(weekday(calendars[0]->getRules()[1]), 6);
  ASSERT_EQ(calendars[1]->getRules().size(), 1U);
  EXPECT_EQ(weekday(calendars[1]->getRules()[0]), 0);
  EXPECT_TRUE(calendars[2]->getRules().empty());

  // Monday 1 January 2024 to the next Monday.
  const schedule::RealBasePeriod week(at(2024, 1, 1), at(2024, 1, 8), BaseUnit::Days);
  // The week holds seven days because its end, Monday 8 January, is exclusive. Taking out Saturday
  // 6 and Sunday 7 leaves 5, taking out Sunday alone leaves 6, and no rules leave 7.
  EXPECT_EQ(calendars[0]->getWorkingSpan(week).count, 5);
  EXPECT_EQ(calendars[1]->getWorkingSpan(week).count, 6);
  EXPECT_EQ(calendars[2]->getWorkingSpan(week).count, 7);
}

TEST(ActivityManagerCalendars, AddingTwiceIsRefusedAndNamesFindTheFirstMatch) {
  CalendarSchedule s;
  LogCapture log;
  EXPECT_FALSE(s.manager.addCalendar(s.sixDay));
  // An exact count, so a refusal that logged its message twice would fail too.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Attempt to add calendar '6 Day' to activity manager twice"), 1);
  EXPECT_EQ(calendarNames(s.manager.getCalendars()), (std::vector<std::string>{"5 Day", "6 Day", "7 Day"}));

  // A copy is another calendar, even under the same name.
  EXPECT_TRUE(s.manager.addCalendar(std::make_shared<Calendar>(*s.sixDay)));
  // Two calendars are now called "6 Day", and the lookup returns the one added first. The
  // comparison is by pointer, so getting the copy would fail.
  EXPECT_EQ(s.manager.getCalendarByName("6 Day"), s.sixDay);
  // Names match by exact case, and a miss gives null.
  EXPECT_EQ(s.manager.getCalendarByName("6 day"), nullptr);
}

TEST(ActivityManagerCalendars, DefaultMustBeOneOfTheCalendars) {
  CalendarSchedule s;
  LogCapture log;
  EXPECT_FALSE(s.manager.setDefaultCalendar(nullptr));
  // A null default is refused silently, unlike an unknown calendar, which is logged as an error.
  // This check must come before the next call, which does log.
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(s.manager.setDefaultCalendar(std::make_shared<Calendar>("Elsewhere")));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempting to set default calendar to an unknown calendar"));
  // Neither refused call may disturb the default already in place.
  EXPECT_EQ(s.manager.getDefaultCalendar(), s.fiveDay);
  EXPECT_TRUE(s.manager.setDefaultCalendar(s.sevenDay));
  EXPECT_EQ(s.manager.getDefaultCalendar(), s.sevenDay);
}

TEST(ActivityManagerCalendars, ActivitiesFollowTheDefaultUntilAssignedTheirOwn) {
  CalendarSchedule s;
  EXPECT_TRUE(s.manager.usesDefaultCalendar(s.a1));
  EXPECT_EQ(s.manager.getCalendar(s.a1), s.fiveDay);

  EXPECT_TRUE(s.manager.assignCalendar(s.a1, s.sevenDay));
  EXPECT_FALSE(s.manager.usesDefaultCalendar(s.a1));
  EXPECT_EQ(s.manager.getCalendar(s.a1), s.sevenDay);
  // Changing the default separates the two kinds of activity: A1 keeps its assigned 7 Day, while
  // A2, which has no assignment, moves to 6 Day at once.
  ASSERT_TRUE(s.manager.setDefaultCalendar(s.sixDay));
  EXPECT_EQ(s.manager.getCalendar(s.a1), s.sevenDay);
  EXPECT_EQ(s.manager.getCalendar(s.a2), s.sixDay);

  EXPECT_TRUE(s.manager.unassignCalendar(s.a1));
  // The first call removed the assignment, so there is nothing left to remove and the second
  // reports false.
  EXPECT_FALSE(s.manager.unassignCalendar(s.a1));
  EXPECT_EQ(s.manager.getCalendar(s.a1), s.sixDay);
  EXPECT_TRUE(s.manager.getActivitiesWithCalendar(s.sevenDay).empty());
}

TEST(ActivityManagerCalendars, ActivitiesOfACalendarComeInTheOrderTheyWereAssigned) {
  CalendarSchedule s;
  // Assigned as A3, A1, A2 on purpose: the order differs from the one in which the activities were
  // added, so a list sorted by insertion into the schedule would fail.
  ASSERT_TRUE(s.manager.assignCalendar(s.a3, s.sixDay));
  ASSERT_TRUE(s.manager.assignCalendar(s.a1, s.sixDay));
  ASSERT_TRUE(s.manager.assignCalendar(s.a2, s.sixDay));
  EXPECT_EQ(s.manager.getActivitiesWithCalendar(s.sixDay), (std::vector<const Activity*>{s.a3, s.a1, s.a2}));

  // Moving one away and back puts it last; another calendar's list is separate.
  ASSERT_TRUE(s.manager.assignCalendar(s.a3, s.sevenDay));
  ASSERT_TRUE(s.manager.assignCalendar(s.a3, s.sixDay));
  EXPECT_EQ(s.manager.getActivitiesWithCalendar(s.sixDay), (std::vector<const Activity*>{s.a1, s.a2, s.a3}));
  EXPECT_TRUE(s.manager.getActivitiesWithCalendar(s.sevenDay).empty());
}

TEST(ActivityManagerCalendars, InvalidAssignmentsAreRefused) {
  CalendarSchedule s;
  ActivityManager other(BaseUnit::Days);
  // A valid activity, but owned by another manager, so it tests membership and not just the null
  // check.
  const Activity* foreign = other.addActivity(Activity("F1", BaseUnit::Days));
  struct Case {
    const char* name;
    const Activity* activity;
    std::shared_ptr<Calendar> calendar;
    std::vector<std::string> messages;
  };
  // With both arguments null, both messages are expected, so the null checks must not stop at the
  // first failure.
  const std::vector<Case> cases = {
      {"null activity", nullptr, s.sixDay, {"null activity passed into assignCalendar"}},
      {"null calendar", s.a1, nullptr, {"null calendar passed into assignCalendar"}},
      {"both null",
       nullptr,
       nullptr,
       {"null activity passed into assignCalendar", "null calendar passed into assignCalendar"}},
      {"activity of another schedule",
       foreign,
       s.sixDay,
       {"to activity 'F1'", "which is not in this activity manager"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so a message from an earlier case cannot satisfy a later one.
    LogCapture log;
    EXPECT_FALSE(s.manager.assignCalendar(c.activity, c.calendar));
    for (const std::string& message : c.messages) EXPECT_TRUE(log.contains(google::GLOG_ERROR, message)) << message;
    // A refused call must leave no trace in the calendar's list of activities.
    EXPECT_TRUE(s.manager.getActivitiesWithCalendar(s.sixDay).empty());
  }
}

TEST(ActivityManagerCalendars, RemovingACalendarReturnsItsActivitiesToTheDefault) {
  CalendarSchedule s;
  ASSERT_TRUE(s.manager.assignCalendar(s.a1, s.sevenDay));
  ASSERT_TRUE(s.manager.assignCalendar(s.a2, s.sevenDay));
  ASSERT_TRUE(s.manager.assignCalendar(s.a3, s.sixDay));

  EXPECT_TRUE(s.manager.removeCalendar(s.sevenDay));
  EXPECT_EQ(calendarNames(s.manager.getCalendars()), (std::vector<std::string>{"5 Day", "6 Day"}));
  EXPECT_TRUE(s.manager.usesDefaultCalendar(s.a1));
  EXPECT_TRUE(s.manager.usesDefaultCalendar(s.a2));
  EXPECT_EQ(s.manager.getCalendar(s.a2), s.fiveDay);
  // Only activities of the removed calendar fall back to the default; A3 keeps 6 Day.
  EXPECT_EQ(s.manager.getCalendar(s.a3), s.sixDay);
  EXPECT_TRUE(s.manager.getActivitiesWithCalendar(s.sevenDay).empty());
  // 7 Day no longer counts as used; 6 Day does until its last activity leaves.
  EXPECT_FALSE(s.manager.checkUsedCalendars(wholeDay(at(2024, 1, 6)), BaseUnit::Days));
  // While A3 holds 6 Day, Saturday 6 January is a work day for someone and the check is false.
  // Once A3 lets go, only the 5 Day default is in use and the same Saturday is non-work
  // everywhere.
  ASSERT_TRUE(s.manager.unassignCalendar(s.a3));
  EXPECT_TRUE(s.manager.checkUsedCalendars(wholeDay(at(2024, 1, 6)), BaseUnit::Days));

  LogCapture log;
  EXPECT_FALSE(s.manager.removeCalendar(s.sevenDay));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR,
                           "Attempt to remove calendar '7 Day' but activity manager does not have this calendar"));
}

TEST(ActivityManagerCalendars, TheDefaultCalendarCannotBeRemovedWhileItIsTheDefault) {
  CalendarSchedule s;
  LogCapture log;
  EXPECT_FALSE(s.manager.removeCalendar(s.fiveDay));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempt to remove calendar '5 Day' which is the default calendar"));
  EXPECT_EQ(s.manager.getCalendars().size(), 3U);
  EXPECT_EQ(s.manager.getCalendar(s.a1), s.fiveDay);

  // Naming another default first is what makes 5 Day removable. A1 has no assignment, so it
  // follows to 6 Day and nothing still depends on the removed calendar.
  ASSERT_TRUE(s.manager.setDefaultCalendar(s.sixDay));
  EXPECT_TRUE(s.manager.removeCalendar(s.fiveDay));
  EXPECT_EQ(s.manager.getCalendar(s.a1), s.sixDay);
}

TEST(ActivityManagerCalendars, ClearingDropsEveryCalendarTheDefaultAndEveryAssignment) {
  CalendarSchedule s;
  ASSERT_TRUE(s.manager.assignCalendar(s.a1, s.sevenDay));
  ASSERT_TRUE(s.manager.assignCalendar(s.a2, s.sixDay));

  s.manager.clearCalendars();
  EXPECT_TRUE(s.manager.getCalendars().empty());
  EXPECT_EQ(s.manager.getDefaultCalendar(), nullptr);
  for (const Activity* activity : {s.a1, s.a2, s.a3}) {
    // Following the default means having no assignment of one's own, so it holds even when there
    // is no default; the calendar is then null.
    EXPECT_TRUE(s.manager.usesDefaultCalendar(activity));
    EXPECT_EQ(s.manager.getCalendar(activity), nullptr);
  }
  EXPECT_TRUE(s.manager.getActivitiesWithCalendar(s.sevenDay).empty());
  EXPECT_TRUE(s.manager.getCalendarByName("5 Day") == nullptr);

  // The schedule is rebuilt from nothing: the old objects are new to it, and
  // the dropped assignments no longer count as uses.
  auto rebuilt = std::make_shared<Calendar>("Rebuilt");
  // Sunday and Saturday off, as in 5 Day, so the Saturday check below can only turn false through
  // 7 Day.
  rebuilt->addNonWork(std::make_shared<InternalWeekly>(0));
  rebuilt->addNonWork(std::make_shared<InternalWeekly>(6));
  // 7 Day is added back but assigned to no one. A calendar that is merely present does not count
  // as used.
  ASSERT_TRUE(s.manager.addCalendar(s.sevenDay));
  ASSERT_TRUE(s.manager.addCalendar(rebuilt));
  ASSERT_TRUE(s.manager.setDefaultCalendar(rebuilt));
  EXPECT_EQ(s.manager.getCalendar(s.a1), rebuilt);
  // A stale use of 7 Day by A1 would make Saturday a work day somewhere.
  EXPECT_TRUE(s.manager.checkUsedCalendars(wholeDay(at(2024, 1, 6)), BaseUnit::Days));
  EXPECT_TRUE(s.manager.removeCalendar(s.sevenDay));
}

// The check is true only when the period is non-work in each calendar in use. At first no activity
// has an assignment, so the 5 Day default decides alone: Saturday is free, Monday is not.
// Assigning 6 Day makes Saturday a work day but leaves Sunday free, and assigning 7 Day takes
// Sunday as well.
TEST(ActivityManagerCalendars, UsedCalendarsDecideWhetherAPeriodIsNonWorkEverywhere) {
  CalendarSchedule s;
  const Period saturday = wholeDay(at(2024, 1, 6));
  const Period sunday = wholeDay(at(2024, 1, 7));
  const Period monday = wholeDay(at(2024, 1, 8));
  EXPECT_TRUE(s.manager.checkUsedCalendars(saturday, BaseUnit::Days));
  EXPECT_FALSE(s.manager.checkUsedCalendars(monday, BaseUnit::Days));

  ASSERT_TRUE(s.manager.assignCalendar(s.a1, s.sixDay));
  EXPECT_FALSE(s.manager.checkUsedCalendars(saturday, BaseUnit::Days));
  EXPECT_TRUE(s.manager.checkUsedCalendars(sunday, BaseUnit::Days));

  ASSERT_TRUE(s.manager.assignCalendar(s.a2, s.sevenDay));
  EXPECT_FALSE(s.manager.checkUsedCalendars(sunday, BaseUnit::Days));
  // Moving the only 7 Day activity to 5 Day ends 7 Day's use.
  ASSERT_TRUE(s.manager.assignCalendar(s.a2, s.fiveDay));
  EXPECT_TRUE(s.manager.checkUsedCalendars(sunday, BaseUnit::Days));
}

TEST(ActivityManagerCalendars, NonWorkCheckWithoutADefaultCalendarIsRefused) {
  ActivityManager manager(BaseUnit::Days);
  LogCapture log;
  // False here is a refusal, not a finding that Saturday is worked; the log entry tells the two
  // apart.
  EXPECT_FALSE(manager.checkUsedCalendars(wholeDay(at(2024, 1, 6)), BaseUnit::Days));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "no default calendar"));
}

// ---- Statistics ----

namespace {

// Project start Monday 1 January 2024. A1 done (5 days), A2 in progress with 3
// of 5 days left, A3 not started (10 days, finishing Saturday 27 January).
struct ProgressSchedule {
  ActivityManager manager{BaseUnit::Days};

  ProgressSchedule() {
    // The day totals count from this date to the latest finish.
    manager.setProjectStart(at(2024, 1, 1));
    Activity done("A1", BaseUnit::Days);
    done.setCurrentPeriod(Period(at(2024, 1, 1), at(2024, 1, 6)));
    done.setOriginalDuration(BaseSpan(5, BaseUnit::Days));
    // An actual period with both a start and a finish is what makes A1 count as completed; A2
    // below only gets a start.
    done.setActualPeriod(Period(at(2024, 1, 1), at(2024, 1, 6)));
    Activity going("A2", BaseUnit::Days);
    going.setCurrentPeriod(Period(at(2024, 1, 8), at(2024, 1, 13)));
    going.setOriginalDuration(BaseSpan(5, BaseUnit::Days));
    going.markStarted(at(2024, 1, 8));
    EXPECT_TRUE(going.setRemainingDuration(BaseSpan(3, BaseUnit::Days)));
    Activity waiting("A3", BaseUnit::Days);
    // Periods run in calendar time and durations in work days. From the 15th to the exclusive 27th
    // is 12 calendar days, but only the 15th to 19th and 22nd to 26th are worked, which gives the
    // 10 set below.
    waiting.setCurrentPeriod(Period(at(2024, 1, 15), at(2024, 1, 27)));
    waiting.setOriginalDuration(BaseSpan(10, BaseUnit::Days));
    // Each activity is fully set up before it is added, because the manager hands back only a
    // const pointer.
    for (const Activity* a : {&done, &going, &waiting}) EXPECT_NE(manager.addActivity(*a), nullptr);
  }
};

}  // namespace

TEST(ActivityManagerStatistics, CountsDaysAndProgress) {
  ProgressSchedule s;
  auto calendars = makeDefaultCalendars();
  ASSERT_TRUE(s.manager.addCalendar(calendars[0]));
  ASSERT_TRUE(s.manager.setDefaultCalendar(calendars[0]));

  // From 1 to 27 January is 26 calendar days. They hold four full Monday to Friday weeks, so 20
  // work days.
  EXPECT_EQ(s.manager.getCalendarDaysTotal(), 26);
  EXPECT_EQ(s.manager.getWorkDaysTotal(), 20);
  EXPECT_EQ(s.manager.countCompletedActivities(), 1);
  EXPECT_EQ(s.manager.countActivitiesInProgress(), 1);
  EXPECT_EQ(s.manager.getCrewDaysTotal(), 20);
  // Crew days total 5 + 5 + 10 = 20. Remaining are 0 for A1, 3 for A2 and 10 for A3, so 13, and
  // progress is (20 - 13) / 20 = 0.35, a fraction and not a percentage.
  EXPECT_EQ(s.manager.getCrewDaysRemaining(), 13);
  EXPECT_DOUBLE_EQ(s.manager.getPercentComplete(), 0.35);
}

TEST(ActivityManagerStatistics, RemainingDaysCountFromAnInstantToTheLatestFinish) {
  ProgressSchedule s;
  auto calendars = makeDefaultCalendars();
  ASSERT_TRUE(s.manager.addCalendar(calendars[0]));
  ASSERT_TRUE(s.manager.setDefaultCalendar(calendars[0]));
  struct Case {
    const char* name;
    Instant from;
    std::int32_t calendarDays;
    std::int32_t workDays;
  };
  // The latest finish is midnight starting Saturday the 27th. From Saturday the 20th that is 7
  // days, of which the 22nd to 26th are worked. From Wednesday noon it is 2.5 days, counted as 3,
  // and the begun Wednesday counts as a whole work day beside Thursday and Friday. A start past
  // the finish gives 0, not a negative number.
  const std::vector<Case> cases = {
      {"from a Saturday", at(2024, 1, 20), 7, 5},
      {"from a Wednesday noon", at(2024, 1, 24) + hours(12), 3, 3},
      {"from the latest finish", at(2024, 1, 27), 0, 0},
      {"after the latest finish", at(2024, 1, 28), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(s.manager.getCalendarDaysRemaining(c.from), c.calendarDays);
    EXPECT_EQ(s.manager.getWorkDaysRemaining(c.from), c.workDays);
  }
}

TEST(ActivityManagerStatistics, WorkDaysWithoutADefaultCalendarAreRefused) {
  ProgressSchedule s;
  LogCapture log;
  EXPECT_EQ(s.manager.getWorkDaysTotal(), 0);
  EXPECT_EQ(s.manager.getWorkDaysRemaining(at(2024, 1, 20)), 0);
  // One message for each of the two calls above, so neither returns its 0 silently.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "no default calendar"), 2);
}

TEST(ActivityManagerStatistics, PercentCompleteWithoutCrewDaysIsZero) {
  ActivityManager empty(BaseUnit::Days);
  EXPECT_EQ(empty.getCrewDaysTotal(), 0);
  // With no crew days the fraction would divide by zero, so the result is defined as 0.
  EXPECT_EQ(empty.getPercentComplete(), 0.0);
  EXPECT_EQ(empty.getCalendarDaysTotal(), 0) << "the latest finish of an empty schedule is the project start";

  ActivityManager milestones(BaseUnit::Days);
  Activity flag("M1", BaseUnit::Days);
  // A milestone that is given no duration shows that a schedule with activities can also lack crew
  // days.
  flag.setType(Activity::StartMilestone);
  flag.setCurrentStart(at(2024, 1, 1));
  ASSERT_NE(milestones.addActivity(flag), nullptr);
  EXPECT_EQ(milestones.getPercentComplete(), 0.0);
}
