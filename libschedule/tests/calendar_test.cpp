/*
 * Checks the working-time arithmetic of Calendar against dates worked out by hand and against two
 * independent references. Small factories build a fresh calendar for each test, because a calendar
 * carries state between calls: its first question fixes the origin from which weeks, months and
 * ordinals count, and its caches grow with the dates asked. The references are a plain walk that
 * asks the rules day by day, and a second calendar whose day index is filled beforehand. Where
 * there is no answer, the tests expect not_a_date_time, an exception or a single logged error,
 * depending on the case.
 */
#include "calendar.h"
#include "logcapture.h"

#include <gtest/gtest.h>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/date_time/posix_time/posix_time_io.hpp>
#include "scheduletime.h"

#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

using namespace schedule;
using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::ptime;

using scheduletest::at;

namespace {

BaseSpan daysSpan(int n) { return BaseSpan(n, BaseUnit::Days); }

std::shared_ptr<Calendar> fiveDay() {
  auto cal = std::make_shared<Calendar>("5 Day");
  // Weekdays are numbered from Sunday, so 0 and 6 close Sunday and Saturday.
  cal->addNonWork(std::make_shared<InternalWeekly>(0));
  cal->addNonWork(std::make_shared<InternalWeekly>(6));
  return cal;
}

// 5 Day, a holiday on every Christmas, the first Monday of each month and a
// two-week shutdown.
std::shared_ptr<Calendar> busyCalendar() {
  auto cal = fiveDay();
  cal->setName("Busy");
  cal->addNonWork(std::make_shared<Yearly>(date(2000, 12, 25), date(2100, 1, 1), 1, 0, false, 0));
  cal->addNonWork(std::make_shared<Monthly>(date(2020, 1, 6), date(2100, 1, 1), 1, 0, false, 1));
  // The end date is not part of the shutdown: 14 to 27 July are closed and Monday 28 July is
  // worked again.
  cal->addNonWork(std::make_shared<Daily>(date(2025, 7, 14), date(2025, 7, 28), 1, 0));
  return cal;
}

// Working-time answers by walking day by day and asking each rule itself.
bool workingDay(Calendar& cal, const date& d) {
  // The rules are asked about the whole day from midnight to midnight, and one that claims it is
  // enough to close it. No cache of the calendar is involved, which keeps this answer independent
  // of the ones under test.
  const Period day(ptime(d), hours(24));
  for (const auto& rule : cal.getRules())
    if (rule->isNonWork(day)) return false;
  return true;
}

// Mirrors addWorkingTime in whole days: first move forward to a working day, whatever the sign of
// n, then step until n further working days have been passed. From Saturday 9 March 2024 on a
// five-day week, n = -1 first reaches Monday 11 and then goes back to Friday 8. With n = 0 the day
// reached first is the answer. Nothing bounds the search, so the calendar must have working days
// in the direction walked.
date walkWorkingDays(Calendar& cal, date d, int n) {
  while (!workingDay(cal, d)) d += boost::gregorian::days(1);
  const int step = n < 0 ? -1 : 1;
  for (int left = n < 0 ? -n : n; left > 0;) {
    d += boost::gregorian::days(step);
    // Closed days are stepped over without being counted, so the walk ends on a working day.
    if (workingDay(cal, d)) --left;
  }
  return d;
}

// Counts the half-open range from the earlier date up to, but not including, the later one.
// Swapping the arguments therefore counts the same days and only changes the sign, and equal dates
// give 0.
int countWorkingDays(Calendar& cal, date from, date to) {
  int n = 0;
  for (date d = std::min(from, to); d < std::max(from, to); d += boost::gregorian::days(1)) n += workingDay(cal, d);
  return to < from ? -n : n;
}

}  // namespace

// Monday 4 March 2024 .. Monday 11 March 2024.
TEST(Calendar, WorkingTimeOnAFiveDayWeek) {
  auto cal = fiveDay();
  const Instant fri = at(2024, 3, 8), sat = at(2024, 3, 9), sun = at(2024, 3, 10), mon = at(2024, 3, 11);
  const Instant tue = at(2024, 3, 12), prevMon = at(2024, 3, 4), prevSat = at(2024, 3, 2), prevFri = at(2024, 3, 1);
  struct Case {
    const char* name;
    Instant actual;
    Instant expected;
  };
  // The answers are computed while the table is built, top to bottom on one shared calendar. A
  // finish is exclusive, the midnight after the last day worked: one day from Friday 8 March ends
  // on Saturday 9 at 00:00, whereas adding one day gives the start of the next working day, Monday
  // 11.
  const Case cases[] = {
      {"Friday + 1 day is Monday", cal->addWorkingTime(fri, daysSpan(1)), mon},
      {"1 day from Friday ends on Saturday", cal->getFinishFromStart(fri, daysSpan(1)), sat},
      {"2 days from Friday end on Tuesday", cal->getFinishFromStart(fri, daysSpan(2)), tue},
      {"a Saturday start moves to Monday first", cal->getFinishFromStart(sat, daysSpan(1)), tue},
      {"0 days end with the previous working day", cal->getFinishFromStart(mon, daysSpan(0)), sat},
      {"last is one microsecond before the finish", cal->getLastFromStart(mon, daysSpan(0)),
       sat - boost::posix_time::microseconds(1)},
      {"Monday - 1 day is Friday", cal->addWorkingTime(prevMon, daysSpan(-1)), prevFri},
      {"next working start from Sunday", cal->nextWorkingStart(sun, BaseUnit::Days), mon},
      {"next working end from Sunday", cal->nextWorkingEnd(sun, BaseUnit::Days), tue},
      {"next working instant", cal->nextWorkingInstant(fri, daysSpan(1)), tue},
      {"a long span", cal->addWorkingTime(prevMon, daysSpan(10)), at(2024, 3, 18)},
      {"a Saturday before Monday", cal->getFinishFromStart(prevSat, daysSpan(5)), sat},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.actual, c.expected);
  }
  EXPECT_EQ(cal->getWorkingSpan(RealBasePeriod(prevMon, mon, BaseUnit::Days)), daysSpan(5));
  // A period that runs backwards is accepted and gives the same count with a negative sign.
  EXPECT_EQ(cal->getWorkingSpan(RealBasePeriod(mon, prevMon, BaseUnit::Days)), daysSpan(-5));
  EXPECT_EQ(cal->getWorkingSpan(RealBasePeriod(prevMon, mon, BaseUnit::Weeks)), BaseSpan(1, BaseUnit::Weeks));
  // One closed unit is enough to make a period non-work. Split into days, this week contains a
  // closed Saturday and Sunday; taken as a single week it counts as working, since no weekly rule
  // covers all of it. The period up to Friday excludes Friday and meets no closed day.
  EXPECT_TRUE(cal->isNonWork(Period(prevMon, mon), BaseUnit::Days));
  EXPECT_FALSE(cal->isNonWork(Period(prevMon, mon), BaseUnit::Weeks));
  EXPECT_FALSE(cal->isNonWork(Period(prevMon, fri), BaseUnit::Days));
  EXPECT_TRUE(cal->isNonWork(Period(sat, hours(1)), BaseUnit::Hours));
}

// The unit that contains an instant decides: Friday 08:00 is working time.
TEST(Calendar, InstantsWithATimeOfDayAreJudgedByTheirOwnDay) {
  auto cal = fiveDay();
  EXPECT_EQ(cal->nextWorkingStart(at(2024, 3, 8, 8), BaseUnit::Days), at(2024, 3, 8));
  EXPECT_EQ(cal->getFinishFromStart(at(2024, 3, 8, 8), daysSpan(1)), at(2024, 3, 9));
  EXPECT_EQ(cal->nextWorkingStart(at(2024, 3, 9, 8), BaseUnit::Days), at(2024, 3, 11));
  // Both ends fall back to the start of their day, so Friday counts in full and Monday, where the
  // period ends, not at all: 1 day, although Monday 17:00 is well into working time.
  EXPECT_EQ(cal->getWorkingSpan(RealBasePeriod(at(2024, 3, 8, 8), at(2024, 3, 11, 17), BaseUnit::Days)), daysSpan(1));
  const WorkMask mask = cal->getWorkMask(RealBasePeriod(at(2024, 3, 8, 8), at(2024, 3, 12, 8), BaseUnit::Days));
  // The mask keeps 08:00 as its origin, yet its four flags describe the calendar days Friday,
  // Saturday, Sunday and Monday.
  EXPECT_EQ(mask.getOrigin(), at(2024, 3, 8, 8));
  EXPECT_EQ(mask.getFlags(), (std::vector<std::int32_t>{1, 0, 0, 1}));
}

// Weeks, months and years are not aligned to the civil calendar but laid out from the origin, so
// each half of this test fixes its own origin with a first question before asking about larger
// units.
TEST(Calendar, LargerUnitsCountFromTheOrigin) {
  auto weeks = fiveDay();
  EXPECT_EQ(weeks->nextWorkingStart(at(2024, 3, 4), BaseUnit::Days), at(2024, 3, 4));  // origin: a Monday
  EXPECT_EQ(weeks->getOrigin(), at(2024, 3, 4));
  // With weeks starting on Monday 4 March, Wednesday 13 lies in the week of 11 March. One week on
  // is the start of the next, 18 March, and two weeks of work finish on 25 March.
  EXPECT_EQ(weeks->addWorkingTime(at(2024, 3, 13), BaseSpan(1, BaseUnit::Weeks)), at(2024, 3, 18));
  EXPECT_EQ(weeks->getFinishFromStart(at(2024, 3, 13), BaseSpan(2, BaseUnit::Weeks)), at(2024, 3, 25));

  auto months = fiveDay();
  months->nextWorkingStart(at(2024, 1, 15), BaseUnit::Days);  // origin: 15 January
  // Months run from the 15th to the 15th. 3 March belongs to the month that began on 15 February,
  // so the next one starts on 15 March; in the same way the year in progress ends on 15 January
  // 2025.
  EXPECT_EQ(months->addWorkingTime(at(2024, 3, 3), BaseSpan(1, BaseUnit::Months)), at(2024, 3, 15));
  EXPECT_EQ(months->addWorkingTime(at(2024, 3, 3), BaseSpan(1, BaseUnit::Years)), at(2025, 1, 15));
  // 31 January lies in the month from 15 January and 29 February in the one from 15 February,
  // which makes a difference of one.
  EXPECT_EQ(months->getWorkingSpan(RealBasePeriod(at(2024, 1, 31), at(2024, 2, 29), BaseUnit::Months)),
            BaseSpan(1, BaseUnit::Months));
}

// A working day contributes all its 24 hours; there is no daily shift. From Friday 22:00, three
// hours use up 22:00 and 23:00 on Friday and 00:00 on Monday, which leads to Monday 01:00, and the
// way back is symmetrical.
TEST(Calendar, HoursOfWorkingDays) {
  auto cal = fiveDay();
  EXPECT_EQ(cal->addWorkingTime(at(2024, 3, 8, 22), BaseSpan(3, BaseUnit::Hours)), at(2024, 3, 11, 1));
  EXPECT_EQ(cal->addWorkingTime(at(2024, 3, 11, 1), BaseSpan(-3, BaseUnit::Hours)), at(2024, 3, 8, 22));
  EXPECT_EQ(cal->nextWorkingStart(at(2024, 3, 9, 10), BaseUnit::Hours), at(2024, 3, 11));
  // Four hours are left on Friday from 20:00 and two are used on Monday before 02:00, hence 6
  // hours or 360 minutes.
  EXPECT_EQ(cal->getWorkingSpan(RealBasePeriod(at(2024, 3, 8, 20), at(2024, 3, 11, 2), BaseUnit::Hours)),
            BaseSpan(6, BaseUnit::Hours));
  EXPECT_EQ(cal->getWorkingSpan(RealBasePeriod(at(2024, 3, 8, 20), at(2024, 3, 11, 2), BaseUnit::Minutes)),
            BaseSpan(360, BaseUnit::Minutes));
  const WorkMask mask = cal->getWorkMask(RealBasePeriod(at(2024, 3, 8, 22), at(2024, 3, 9, 2), BaseUnit::Hours));
  EXPECT_EQ(mask.getFlags(), (std::vector<std::int32_t>{1, 1, 0, 0}));
}

// Seven non-work weekdays, or a rule over every day, used to loop until the
// date library gave up in the year 9999.
TEST(Calendar, ACalendarWithoutWorkingTimeAnswersNotADateTime) {
  auto closed = std::make_shared<Calendar>("Closed");
  for (std::int16_t d = 0; d < 7; ++d) closed->addNonWork(std::make_shared<InternalWeekly>(d));
  LogCapture log;
  EXPECT_TRUE(closed->addWorkingTime(at(2024, 3, 8), daysSpan(1)).is_not_a_date_time());
  EXPECT_TRUE(closed->getFinishFromStart(at(2024, 3, 8), daysSpan(5)).is_not_a_date_time());
  EXPECT_TRUE(closed->addWorkingTime(at(2024, 3, 8), BaseSpan(2, BaseUnit::Hours)).is_not_a_date_time());
  // Three questions failed but the error was logged once: it is not repeated while the rules stay
  // the same.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Calendar 'Closed' has no working time"), 1);

  // Working time only before 2030. Every question first moves forward to a
  // working day, so even a backward one from beyond 2030 finds none.
  auto endsIn2030 = fiveDay();
  endsIn2030->addNonWork(std::make_shared<Daily>(date(2030, 1, 1), date(9999, 1, 1), 1, 0));
  // Only seven working days are left after 20 December 2029, so twenty cannot be reached.
  EXPECT_TRUE(endsIn2030->addWorkingTime(at(2029, 12, 20), daysSpan(20)).is_not_a_date_time());
  EXPECT_TRUE(endsIn2030->addWorkingTime(at(2031, 6, 1), daysSpan(-1)).is_not_a_date_time());
  // 300 working days are 60 full weeks, or 420 calendar days, from one Monday back to another. The
  // closed years ahead do not matter, because 31 December 2029 is itself a working day.
  EXPECT_EQ(endsIn2030->addWorkingTime(at(2029, 12, 31), daysSpan(-300)), at(2028, 11, 6));

  // Thirty years without working time count as none, even with working time
  // beyond them, from either side.
  for (const auto& [from, count] : {std::pair(at(2029, 12, 20), 20), std::pair(at(2060, 1, 5), -20)}) {
    auto thirtyYears = fiveDay();
    thirtyYears->addNonWork(std::make_shared<Daily>(date(2030, 1, 1), date(2060, 1, 1), 1, 0));
    EXPECT_TRUE(thirtyYears->addWorkingTime(from, daysSpan(count)).is_not_a_date_time()) << count;
  }

  // A shutdown of five years is only long, not endless.
  auto shutdown = fiveDay();
  shutdown->addNonWork(std::make_shared<Daily>(date(2024, 1, 1), date(2029, 1, 1), 1, 0));
  EXPECT_EQ(shutdown->addWorkingTime(at(2023, 12, 29), daysSpan(1)), at(2029, 1, 1));
  EXPECT_EQ(shutdown->addWorkingTime(at(2029, 1, 1), daysSpan(-1)), at(2023, 12, 29));

  // Removing a rule brings the working time back, and a later failure is reported again.
  log.clear();
  closed->removeNonWork(closed->getRules().front());
  // The first rule was the one for Sunday, so Sunday is now the only working day. Friday 8 March
  // moves forward to Sunday 10, and one more working day is Sunday 17.
  EXPECT_EQ(closed->addWorkingTime(at(2024, 3, 8), daysSpan(1)), at(2024, 3, 17));
  closed->addNonWork(std::make_shared<InternalWeekly>(0));
  EXPECT_TRUE(closed->addWorkingTime(at(2024, 3, 8), daysSpan(1)).is_not_a_date_time());
  EXPECT_EQ(log.count(google::GLOG_ERROR, "has no working time"), 1);
}

// Unset and infinite instants pass through or give an empty result instead of being searched from.
// They also must not become the origin, which is why it is still unset after all these questions.
// A unit value outside those known is the one input here that throws.
TEST(Calendar, SpecialInstantsNeitherFailNorLoop) {
  auto cal = fiveDay();
  const Instant unset(boost::posix_time::not_a_date_time), future(boost::posix_time::pos_infin);
  EXPECT_TRUE(cal->addWorkingTime(unset, daysSpan(3)).is_not_a_date_time());
  EXPECT_TRUE(cal->getFinishFromStart(unset, daysSpan(3)).is_not_a_date_time());
  EXPECT_TRUE(cal->getLastFromStart(future, BaseSpan(1, BaseUnit::Months)).is_pos_infinity());
  EXPECT_EQ(cal->getWorkingSpan(RealBasePeriod(unset, at(2024, 1, 1), BaseUnit::Days)), daysSpan(0));
  EXPECT_EQ(cal->getWorkMask(RealBasePeriod(at(2024, 1, 1), future, BaseUnit::Days)).size(), 0u);
  EXPECT_TRUE(cal->isNonWork(Period(Instant(boost::posix_time::neg_infin), at(2024, 1, 1)), BaseUnit::Days));
  EXPECT_TRUE(cal->getOrigin().is_not_a_date_time());
  EXPECT_THROW(cal->addWorkingTime(at(2024, 1, 1), BaseSpan(1, BaseUnit(8))), std::range_error);
}

// Random questions over a ten-year window against a day-by-day walk, asked
// in an order that makes the answers grow the caches at both ends.
TEST(Calendar, AnswersAgreeWithWalkingDayByDay) {
  auto cal = busyCalendar();
  // The reference is the same object, but the walk only asks its rules and so does not depend on
  // the cached answers being checked.
  auto& reference = *cal;
  // A fixed seed repeats the same questions on every run, so a failure can be reproduced.
  std::mt19937 random(20241213);
  std::uniform_int_distribution<int> dayOffset(0, 3650), spanLength(-60, 60);
  const date base(2020, 1, 1);
  for (int i = 0; i < 600; ++i) {
    // Start in the middle, then wander to either side.
    const date start = base + boost::gregorian::days(i < 20 ? 1800 + i : dayOffset(random));
    const int n = spanLength(random);
    const date other = start + boost::gregorian::days(spanLength(random) * 3);
    SCOPED_TRACE(boost::gregorian::to_iso_extended_string(start) + " n=" + std::to_string(n));
    // The question is asked at 09:00 while the walk yields midnight: adding days answers with the
    // start of the day, not the time of day passed in.
    ASSERT_EQ(cal->addWorkingTime(ptime(start, hours(9)), daysSpan(n)), ptime(walkWorkingDays(reference, start, n)));
    if (n > 0) {
      // The first working day already counts as one day of work, so n days need n - 1 further
      // steps, and the finish is the midnight after that. With n = 1 it is the end of the first
      // working day itself.
      ASSERT_EQ(cal->getFinishFromStart(ptime(start), daysSpan(n)),
                ptime(walkWorkingDays(reference, start, n - 1) + boost::gregorian::days(1)));
    }
    ASSERT_EQ(cal->getWorkingSpan(RealBasePeriod(ptime(start), ptime(other), BaseUnit::Days)),
              daysSpan(countWorkingDays(reference, start, other)));
  }
}

TEST(Calendar, MasksFollowTheWorkingDays) {
  auto cal = busyCalendar();
  const RealBasePeriod july(at(2025, 7, 7), at(2025, 8, 4), BaseUnit::Days);
  const WorkMask mask = cal->getWorkMask(july);
  ASSERT_EQ(mask.size(), 28u);
  EXPECT_EQ(mask.getWorkingCount(), cal->getWorkingSpan(july).count);
  // A working week either side of the shutdown, less 7 July, the first Monday.
  EXPECT_EQ(mask.getWorkingCount(), 9);
  const WorkMask built = cal->buildWorkMask(july);
  EXPECT_EQ(built.getFlags(), mask.getFlags());
  const WorkMask weeks = cal->getWorkMask(RealBasePeriod(at(2025, 7, 7), at(2025, 8, 4), BaseUnit::Weeks));
  // Week flags do not follow the days inside them: all four are 1, although every day from 14 to
  // 27 July is closed.
  EXPECT_EQ(weeks.getFlags(), (std::vector<std::int32_t>{1, 1, 1, 1}));
}

// A calendar must notice rules being added, edited in place and removed, and drop the answers it
// derived from them. The same question is therefore repeated after each change. The return values
// tell whether the rule set changed: a rule already held, an equal one and a null pointer are all
// refused.
TEST(Calendar, RuleChangesReachTheAnswers) {
  auto cal = fiveDay();
  auto holiday = std::make_shared<Daily>(date(2024, 3, 11), date(2024, 3, 12), 1, 0);
  EXPECT_TRUE(cal->addNonWork(holiday));
  EXPECT_FALSE(cal->addNonWork(holiday));
  EXPECT_FALSE(cal->addNonWork(std::make_shared<Daily>(date(2024, 3, 11), date(2024, 3, 12), 1, 0)));
  EXPECT_FALSE(cal->addNonWork(nullptr));
  EXPECT_EQ(cal->addWorkingTime(at(2024, 3, 8), daysSpan(1)), at(2024, 3, 12));

  // Editing the shared rule moves the closed day from Monday 11 to Tuesday 12 March. The first
  // working day after Friday is then Monday 11 and the second is Wednesday 13.
  holiday->setStart(at(2024, 3, 12));
  EXPECT_EQ(cal->addWorkingTime(at(2024, 3, 8), daysSpan(1)), at(2024, 3, 11));
  EXPECT_EQ(cal->addWorkingTime(at(2024, 3, 8), daysSpan(2)), at(2024, 3, 13));

  EXPECT_TRUE(cal->removeNonWork(holiday));
  EXPECT_FALSE(cal->removeNonWork(holiday));
  EXPECT_EQ(cal->addWorkingTime(at(2024, 3, 8), daysSpan(2)), at(2024, 3, 12));

  // A rule taken out no longer reaches the calendar.
  holiday->setStart(at(2024, 3, 11));
  EXPECT_EQ(cal->addWorkingTime(at(2024, 3, 8), daysSpan(1)), at(2024, 3, 11));

  // An hour on Saturday is enough to find the Saturday rule. Only the Sunday rule remains, a
  // second attempt finds nothing, and the week from 4 March now has six working days.
  EXPECT_TRUE(cal->removeNonWorkCovering(Period(at(2024, 3, 9), hours(1))));
  EXPECT_EQ(cal->getRules().size(), 1u);
  EXPECT_FALSE(cal->removeNonWorkCovering(Period(at(2024, 3, 9), hours(1))));
  EXPECT_EQ(cal->getWorkingSpan(RealBasePeriod(at(2024, 3, 4), at(2024, 3, 11), BaseUnit::Days)), daysSpan(6));
}

TEST(Calendar, CopiesAnswerAlikeWithTheirOwnOrigin) {
  auto original = busyCalendar();
  original->nextWorkingStart(at(2024, 1, 15), BaseUnit::Days);
  Calendar copy(*original);
  EXPECT_TRUE(copy.getOrigin().is_not_a_date_time());
  // Equality disregards the origin: the original already has one and the copy does not.
  EXPECT_TRUE(copy == *original);
  EXPECT_EQ(copy.getRules().size(), original->getRules().size());
  // The rules are duplicated, not shared, which is what lets the original change later without
  // affecting the copy.
  EXPECT_NE(copy.getRules().front(), original->getRules().front());
  // The counts run between -11 and 11. The two calendars have different origins by now, yet must
  // agree, because answers in days do not depend on the origin.
  for (int i = 0; i < 400; i += 7) {
    const Instant t = at(2024, 6, 1) + daysSpan(i);
    ASSERT_EQ(copy.addWorkingTime(t, daysSpan(i % 23 - 11)), original->addWorkingTime(t, daysSpan(i % 23 - 11)));
  }
  EXPECT_EQ(copy.getOrigin(), at(2024, 6, 4));  // 1 June is a Saturday, 3 June the first Monday
  EXPECT_EQ(original->getOrigin(), at(2024, 1, 15));

  // Changing a rule of the original leaves the copy alone.
  original->getRules().back()->setStart(at(2025, 1, 6));
  EXPECT_FALSE(copy == *original);

  // Assignment collapses rules that turn out equal and keeps the origin.
  Calendar twice("Twice");
  twice.nextWorkingStart(at(2023, 5, 5), BaseUnit::Days);
  Calendar source("Source");
  auto a = std::make_shared<InternalWeekly>(3);
  auto b = std::make_shared<InternalWeekly>(4);
  source.addNonWork(a);
  source.addNonWork(b);
  b->setSilent(0);
  // Name and rules come from the source, while the target keeps the origin fixed by its own first
  // question on 5 May 2023.
  twice = source;
  EXPECT_EQ(twice.getName(), "Source");
  EXPECT_EQ(twice.getRules().size(), 2u);
  EXPECT_EQ(twice.getOrigin(), at(2023, 5, 5));
  EXPECT_FALSE(twice == *original);
}

// Ordinal 0 is the unit that starts at the origin, and negative ordinals lie before it. Until a
// first question has set the origin there is nothing to count from, so the conversions return an
// empty answer and log an error.
TEST(Calendar, OrdinalsCountFromTheOrigin) {
  auto cal = fiveDay();
  LogCapture log;
  EXPECT_TRUE(cal->calendarOrdinalStart(0, BaseUnit::Days).is_not_a_date_time());
  EXPECT_FALSE(cal->workingToCalendarOrdinal(0, BaseUnit::Days).has_value());
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "before its first use"));

  cal->nextWorkingStart(at(2024, 3, 9), BaseUnit::Days);  // Saturday: the origin is the Monday reached
  EXPECT_EQ(cal->getOrigin(), at(2024, 3, 11));
  EXPECT_EQ(cal->calendarOrdinalStart(-2, BaseUnit::Days), at(2024, 3, 9));
  EXPECT_EQ(cal->calendarOrdinalLast(0, BaseUnit::Months), at(2024, 4, 11) - boost::posix_time::microseconds(1));
  EXPECT_EQ(cal->calendarOrdinalStart(100000, BaseUnit::Seconds), at(2024, 3, 11) + boost::posix_time::seconds(100000));
  // Working days 0 to 4 are Monday to Friday, so number 5 is the following Monday, 7 calendar days
  // after the origin. Number -1 is the Friday before, 3 days back. In hours the same weekend turns
  // 120 into 168, while 25 is still Tuesday 01:00 and does not shift.
  EXPECT_EQ(cal->workingToCalendarOrdinal(5, BaseUnit::Days), 7);
  EXPECT_EQ(cal->workingToCalendarOrdinal(-1, BaseUnit::Days), -3);
  EXPECT_EQ(cal->workingToCalendarOrdinal(25, BaseUnit::Hours), 25);
  EXPECT_EQ(cal->workingToCalendarOrdinal(5 * 24, BaseUnit::Hours), 7 * 24);
  EXPECT_EQ(cal->workingToCalendarOrdinal(3, BaseUnit::Weeks), 3);
  EXPECT_EQ(cal->workingOrdinalToTime(-1, BaseUnit::Days), at(2024, 3, 8));
}

// Questions decades away from a calendar's first one, against a copy whose
// day index already holds every date between: working days and hours between
// two instants, durations added either way, and non-work checks far out.
TEST(Calendar, FarQuestionsAnswerAsAnIndexOfEveryDateBetween) {
  struct Kind {
    const char* name;
    std::function<std::shared_ptr<Calendar>()> make;
  };
  const auto nearTheFarEnds = [] {
    auto cal = fiveDay();
    // Single closed days sit right beside two of the distant instants asked about below, 4 July
    // 2062 and 3 February 1991, where an error of one day at the far end would show.
    for (const date& d : {date(2062, 7, 3), date(2062, 7, 4), date(2062, 7, 6), date(1991, 2, 1)})
      cal->addNonWork(std::make_shared<Daily>(d, d + boost::gregorian::days(1), 1, 1));
    cal->addNonWork(std::make_shared<Daily>(date(1990, 4, 2), date(1991, 1, 28), 1, 0));
    cal->addNonWork(std::make_shared<Weekly>(date(2090, 1, 3), date(2200, 1, 1), 3, 100));
    return cal;
  };
  const auto worksUntil2030 = [] {
    auto cal = fiveDay();
    cal->addNonWork(std::make_shared<Daily>(date(2030, 1, 1), date(9999, 1, 1), 1, 0));
    return cal;
  };
  const auto closed = [] {
    auto cal = std::make_shared<Calendar>("Closed");
    for (std::int16_t d = 0; d < 7; ++d) cal->addNonWork(std::make_shared<InternalWeekly>(d));
    return cal;
  };
  const Kind kinds[] = {{"five-day week", fiveDay},
                        {"holidays and rules ending in 2100", busyCalendar},
                        {"exceptions near the far ends", nearTheFarEnds},
                        {"working time only before 2030", worksUntil2030},
                        {"no working day", closed}};
  const Instant start = at(2024, 3, 8, 9);
  // Wide enough to contain all the distant instants below, so the reference has its days at hand
  // before the first comparison.
  const RealBasePeriod everyDate(at(1985, 1, 1), at(2115, 1, 1), BaseUnit::Days);
  LogCapture quiet;
  for (const Kind& kind : kinds) {
    for (const Instant& far : {at(1991, 2, 3, 10), at(2062, 7, 4, 15), at(2105, 12, 25), at(2109, 12, 31, 23)}) {
      SCOPED_TRACE(std::string(kind.name) + " to " + boost::posix_time::to_iso_extended_string(far));
      auto cal = kind.make();
      auto reference = kind.make();
      // Both calendars get the same first question and so the same origin; only the reference then
      // has its index filled.
      cal->nextWorkingStart(start, BaseUnit::Days);
      reference->nextWorkingStart(start, BaseUnit::Days);
      reference->ensureWorkMask(everyDate);

      for (const BaseUnit unit : {BaseUnit::Days, BaseUnit::Hours, BaseUnit::Minutes}) {
        EXPECT_EQ(cal->getWorkingSpan(RealBasePeriod(start, far, unit)),
                  reference->getWorkingSpan(RealBasePeriod(start, far, unit)));
        EXPECT_EQ(cal->getWorkingSpan(RealBasePeriod(far, start, unit)),
                  reference->getWorkingSpan(RealBasePeriod(far, start, unit)));
      }
      // The span to the distant instant is used as a duration, which makes the additions land
      // close to it, slightly short and slightly beyond. For an instant in the past n is negative,
      // and -n heads the other way; on the five-day week the 2109 case goes back to about 1938,
      // before the first date of the reference's index.
      const std::int32_t n = reference->getWorkingSpan(RealBasePeriod(start, far, BaseUnit::Days)).count;
      for (const std::int32_t count : {n, n - 3, n + 2, -n}) {
        EXPECT_EQ(cal->addWorkingTime(start, daysSpan(count)), reference->addWorkingTime(start, daysSpan(count)))
            << count;
        EXPECT_EQ(cal->getFinishFromStart(start, daysSpan(count)),
                  reference->getFinishFromStart(start, daysSpan(count)))
            << count;
      }
      EXPECT_EQ(cal->addWorkingTime(start, BaseSpan(n * 24 + 5, BaseUnit::Hours)),
                reference->addWorkingTime(start, BaseSpan(n * 24 + 5, BaseUnit::Hours)));
      for (const std::int32_t count : {30, 1, 0, -30})
        EXPECT_EQ(cal->getFinishFromStart(far, daysSpan(count)), reference->getFinishFromStart(far, daysSpan(count)))
            << count;
      EXPECT_EQ(cal->isNonWork(Period(far, hours(72)), BaseUnit::Days),
                reference->isNonWork(Period(far, hours(72)), BaseUnit::Days));
    }
  }
}

// A date far outside the years the schedule works in, as a damaged file may
// hold, costs a calendar nothing: the question is logged once, working time is
// counted within the years only, and arithmetic that would start or end
// outside them is refused, as at the ends of the date library.
TEST(Calendar, QuestionsOutsideTheSchedulingYearsAreLoggedOnceAndAnsweredWithinThem) {
  // One calendar serves the whole test, because the final count relies on the error being logged
  // once however many questions fall outside the years.
  auto cal = fiveDay();
  const Instant start = at(2024, 3, 8);
  LogCapture log;
  // Whether a day far out works is the rules' own answer, and no fault.
  EXPECT_TRUE(cal->isNonWork(Period(at(9999, 12, 25), hours(24)), BaseUnit::Days));
  EXPECT_FALSE(cal->isNonWork(Period(at(1400, 1, 3), hours(24)), BaseUnit::Days));
  EXPECT_TRUE(log.lines().empty());

  for (const BaseUnit unit : {BaseUnit::Days, BaseUnit::Hours}) {
    // A period reaching too far is cut off at the limits, 1 January 1900 and 1 January 2201, the
    // latter being exclusive.
    EXPECT_EQ(cal->getWorkingSpan(RealBasePeriod(start, at(9999, 12, 31), unit)),
              cal->getWorkingSpan(RealBasePeriod(start, at(2201, 1, 1), unit)));
    EXPECT_EQ(cal->getWorkingSpan(RealBasePeriod(at(1400, 1, 1), start, unit)),
              cal->getWorkingSpan(RealBasePeriod(at(1900, 1, 1), start, unit)));
  }
  // Work on the last days of the years, and counted back from their end.
  EXPECT_EQ(cal->getFinishFromStart(at(2200, 12, 29), daysSpan(3)), at(2201, 1, 1));
  EXPECT_EQ(cal->addWorkingTime(at(2201, 1, 1), daysSpan(-2)), at(2200, 12, 30));
  EXPECT_THROW(cal->addWorkingTime(at(2200, 12, 29), daysSpan(3)), std::out_of_range);
  EXPECT_THROW(cal->nextWorkingStart(at(2201, 1, 1), BaseUnit::Days), std::out_of_range);
  // 40,000 working days are 8,000 weeks, about 153 years, which would lead to around 1870.
  EXPECT_THROW(cal->addWorkingTime(start, daysSpan(-40'000)), std::out_of_range);
  EXPECT_THROW(cal->addWorkingTime(at(9999, 12, 1), daysSpan(1)), std::out_of_range);
  EXPECT_THROW(cal->nextWorkingStart(at(1899, 12, 29), BaseUnit::Days), std::out_of_range);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Calendar '5 Day' was asked about "), 1);
  // The message names the first date that was out of range, from the span up to 9999-12-31; the
  // later ones add no line of their own.
  EXPECT_TRUE(log.contains(google::GLOG_ERROR,
                           "Calendar '5 Day' was asked about 9999-12-31, outside the years 1900 to 2200 that can be "
                           "scheduled"));
}
