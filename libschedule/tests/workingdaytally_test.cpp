/*
 * Checks the working day counts of the tally and the day index against answers found one date at a
 * time. Tables of rule sets and date windows drive the main comparison: nonWorkDates turns a rule
 * set into plain flags, and the loop steps through them beside the tally. Two rule lists with a
 * very long common period show what happens when no tally can be made. The index tests then
 * compare an index asked about far dates with one that has covered them, and check the limits of
 * the scheduling years.
 */
#include "workingdaytally.h"
#include "logcapture.h"
#include "nonwork.h"
#include "schedulingyears.h"
#include "workingdayindex.h"

#include <gtest/gtest.h>
#include <boost/date_time/gregorian/gregorian.hpp>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace schedule;
using boost::gregorian::date;
using detail::WorkingDayIndex;
using detail::WorkingDayTally;
using gregorian::DayNumber;

namespace {

using Rules = std::vector<std::shared_ptr<NonWork>>;

DayNumber dayOf(int year, int month, int day) { return gregorian::fromYmd(year, month, day); }

// Weekdays 0 and 6 are also the two that the whole-range test skips by weekdayOf, so the two
// places must agree.
Rules weekends() { return {std::make_shared<InternalWeekly>(0), std::make_shared<InternalWeekly>(6)}; }

// Takes the first list by value, so the caller's list keeps its length; the rule objects
// themselves are shared.
Rules withMore(Rules rules, const Rules& more) {
  rules.insert(rules.end(), more.begin(), more.end());
  return rules;
}

// The non-work flags of [first, end), one date at a time, straight from the rules.
std::vector<bool> nonWorkDates(const Rules& rules, DayNumber first, DayNumber end) {
  // Index 0 stands for first, and end is left out. An end before first would turn into a huge size
  // in the cast.
  std::vector<bool> flags(static_cast<std::size_t>(end - first), false);
  for (const auto& rule : rules)
    rule->forEachNonWorkDay(first, end, [&flags, first](DayNumber d) {
      // Setting a flag rather than counting makes overlapping rules harmless: a holiday on a
      // Saturday is still one non-work date.
      flags[static_cast<std::size_t>(d - first)] = true;
      return true;
    });
  return flags;
}

struct RuleSet {
  std::string name;
  Rules rules;
};

// Each set here must be one the tally accepts, since the first test asserts a value for it.
// Overlaps are deliberate cases: 25 December 2024 is a Wednesday and takes a working day away,
// while 28 December 2024 is a Saturday and changes nothing. The last set leaves no working day at
// all.
std::vector<RuleSet> ruleSets() {
  return {
      {"no rules", {}},
      {"weekends", weekends()},
      {"weekends and an invalid weekday", withMore(weekends(), {std::make_shared<InternalWeekly>(9)})},
      {"a few single holidays",
       withMore(weekends(), {std::make_shared<Daily>(date(2024, 12, 25), date(2024, 12, 26), 1, 1),
                             std::make_shared<Daily>(date(2024, 12, 28), date(2024, 12, 29), 1, 1),
                             std::make_shared<Daily>(date(1400, 1, 1), date(1400, 1, 2), 1, 1),
                             std::make_shared<Daily>(date(9999, 12, 30), date(9999, 12, 31), 1, 0)})},
      {"a long shutdown and a counted daily rule",
       withMore(weekends(), {std::make_shared<Daily>(date(2030, 3, 3), date(2031, 1, 1), 1, 0),
                             std::make_shared<Daily>(date(2030, 6, 1), date(9999, 1, 1), 3, 200)})},
      {"every other Wednesday for ever and every fifth day for a while",
       withMore(weekends(), {std::make_shared<Weekly>(date(2024, 1, 3), date(9999, 12, 31), 2, 0),
                             std::make_shared<Daily>(date(2050, 1, 1), date(2120, 1, 1), 5, 0)})},
      {"yearly and monthly holidays",
       withMore(weekends(),
                {std::make_shared<Yearly>(date(2000, 12, 25), date(2100, 1, 1), 1, 0, false, 0),
                 std::make_shared<Yearly>(date(1400, 1, 1), date(boost::date_time::pos_infin), 1, 0, false, 0),
                 std::make_shared<Monthly>(date(2020, 1, 6), date(2300, 1, 1), 1, 0, false, 1),
                 std::make_shared<Monthly>(date(2020, 1, 31), date(2030, 1, 1), 1, 0, true, 0)})},
      {"working only until 2030",
       withMore(weekends(), {std::make_shared<Daily>(date(2030, 1, 1), date(9999, 1, 1), 1, 0)})},
      {"every day non-work",
       withMore(weekends(), {std::make_shared<InternalWeekly>(1), std::make_shared<InternalWeekly>(2),
                             std::make_shared<InternalWeekly>(3), std::make_shared<InternalWeekly>(4),
                             std::make_shared<InternalWeekly>(5)})},
  };
}

// Windows of dates where rules begin or end, and the two ends of the range.
std::vector<std::pair<DayNumber, DayNumber>> windows() {
  // Each pair leaves out its second day, hence maxDay() + 1 to include the last date. A rule in
  // ruleSets that begins or ends elsewhere needs a window of its own to have that edge checked, as
  // 1 January 2030 has in the window from October 2029.
  return {{gregorian::minDay(), gregorian::minDay() + 800}, {dayOf(1999, 6, 1), dayOf(2001, 3, 1)},
          {dayOf(2019, 11, 1), dayOf(2025, 2, 1)},          {dayOf(2029, 10, 1), dayOf(2031, 3, 1)},
          {dayOf(2049, 12, 1), dayOf(2050, 3, 1)},          {dayOf(2099, 10, 1), dayOf(2100, 3, 1)},
          {dayOf(2119, 12, 1), dayOf(2120, 1, 20)},         {gregorian::maxDay() - 800, gregorian::maxDay() + 1}};
}

}  // namespace

// Counts and the n-th working date, within windows where rules begin or end,
// against the rules asked date by date.
TEST(WorkingDayTally, AgreesWithTheRulesDateByDate) {
  for (const RuleSet& set : ruleSets()) {
    SCOPED_TRACE(set.name);
    const auto tally = WorkingDayTally::of(set.rules);
    ASSERT_TRUE(tally.has_value());
    for (const auto& [first, end] : windows()) {
      SCOPED_TRACE(boost::gregorian::to_iso_extended_string(gregorian::dateOf(first)));
      const std::vector<bool> nonWork = nonWorkDates(set.rules, first, end);
      // The starting count comes from the tally itself, so the loop checks how the count moves
      // within the window, not its absolute size.
      std::int64_t count = tally->before(first);
      for (DayNumber d = first; d < end; ++d) {
        const bool working = !nonWork[static_cast<std::size_t>(d - first)];
        ASSERT_EQ(tally->before(d + 1) - tally->before(d), working ? 1 : 0) << d - first;
        ASSERT_EQ(tally->before(d), count);
        if (working) {
          // nth counts from 0: with 5 working days before d, a working d is nth(5).
          ASSERT_EQ(tally->nth(count), d);
        }
        count += working;
      }
    }
    // before leaves out its own argument, so the day after the last gives the count of the whole
    // range. The last valid position is total - 1, which is why nth(total) is empty.
    const std::int64_t total = tally->before(gregorian::maxDay() + 1);
    EXPECT_FALSE(tally->nth(total).has_value());
    EXPECT_FALSE(tally->nth(-1).has_value());
    EXPECT_EQ(tally->before(gregorian::minDay() - 5), 0);
    EXPECT_EQ(tally->before(gregorian::maxDay() + 9), total);
  }
}

// The expected totals come from calendar arithmetic alone, without asking a rule object, so they
// check the tally independently of the rules' own day lists.
TEST(WorkingDayTally, WholeRangeCountsMatchACountOfTheWeekdays) {
  std::int64_t weekdays = 0;
  std::int64_t christmasesOnWeekdays = 0;
  for (DayNumber d = gregorian::minDay(); d <= gregorian::maxDay(); ++d) {
    const int weekday = gregorian::weekdayOf(d);
    // Weekends are skipped before Christmas is looked at: a Christmas on a Sunday is already
    // non-work and must not be subtracted a second time.
    if (weekday == 0 || weekday == 6) continue;
    ++weekdays;
    const gregorian::Ymd ymd = gregorian::toYmd(d);
    christmasesOnWeekdays += ymd.month == 12 && ymd.day == 25;
  }
  const auto fiveDay = WorkingDayTally::of(weekends());
  ASSERT_TRUE(fiveDay.has_value());
  EXPECT_EQ(fiveDay->before(gregorian::maxDay() + 1), weekdays);
  const auto withChristmas = WorkingDayTally::of(
      withMore(weekends(), {std::make_shared<Yearly>(date(1400, 12, 25), date(9999, 12, 31), 1, 0, false, 0)}));
  ASSERT_TRUE(withChristmas.has_value());
  EXPECT_EQ(withChristmas->before(gregorian::maxDay() + 1), weekdays - christmasesOnWeekdays);
}

// Steps whose common period is millions of days are left to the day index.
TEST(WorkingDayTally, RefusesRulesThatRepeatOverTooLongAPeriod) {
  // 997, 991 and the 7 days of the week share no factor, so the pattern repeats only after 997 *
  // 991 * 7 = 6,916,189 days.
  const Rules rules = withMore(weekends(), {std::make_shared<Daily>(date(1400, 1, 1), date(9999, 1, 1), 997, 0),
                                            std::make_shared<Daily>(date(1400, 1, 1), date(9999, 1, 1), 991, 0)});
  EXPECT_FALSE(WorkingDayTally::of(rules).has_value());

  // The index still answers, date by date.
  WorkingDayIndex index(rules);
  const DayNumber first = dayOf(2024, 1, 1);
  const DayNumber end = dayOf(2060, 1, 1);
  index.rank(first);
  const std::vector<bool> nonWork = nonWorkDates(rules, first, end);
  EXPECT_EQ(index.countWorking(first, end), std::count(nonWork.begin(), nonWork.end(), false));
}

// Questions decades or centuries away answer as a cover of every date between
// would, without covering those dates.
TEST(WorkingDayIndex, FarDatesAreTalliedWithoutCoveringTheDatesBetween) {
  for (const RuleSet& set : ruleSets()) {
    SCOPED_TRACE(set.name);
    WorkingDayIndex far(set.rules);
    WorkingDayIndex covered(set.rules);
    const DayNumber start = dayOf(2024, 3, 8);
    // Both indexes get the same first question, because the loop below compares their ranks as
    // absolute numbers.
    far.rank(start);
    covered.rank(start);
    // The end is left out, so 31 December 2124, the latest date asked about below, is the last one
    // covered here.
    covered.cover(dayOf(1990, 1, 1), dayOf(2125, 1, 1));

    for (const DayNumber d :
         {dayOf(1990, 1, 1), dayOf(1999, 12, 31), dayOf(2060, 5, 5), dayOf(2099, 12, 25), dayOf(2124, 12, 31)}) {
      ASSERT_EQ(far.rank(d), covered.rank(d)) << d - start;
      ASSERT_EQ(far.isWorking(d), covered.isWorking(d)) << d - start;
      const std::int64_t r = covered.rank(d);
      for (const std::int64_t step : {0, 1, 40, -1, -40}) {
        // The expected answer is whatever the covered index returns, also for the set in which no
        // date is working.
        const auto expected = covered.dayOfRank(r + step);
        ASSERT_EQ(far.dayOfRank(r + step), expected) << d - start << " " << step;
      }
    }
    const auto tally = WorkingDayTally::of(set.rules);
    // Differences are compared because the ranks and the tally need not count from the same zero.
    EXPECT_EQ(far.rank(schedulingEndDay) - far.rank(firstSchedulingDay),
              tally->before(schedulingEndDay) - tally->before(firstSchedulingDay));
    // Only the search for working time that is not there covers dates, and
    // it gives up after a run of maxNonWorkRun non-work dates.
    EXPECT_LT(far.coveredEnd() - far.coveredFirst(), 2 * WorkingDayIndex::maxNonWorkRun);
  }
}

// Whatever asks, the index covers no date outside the years the schedule works
// in, not even for rules the tally refuses: a date outside them counts as the
// nearest end of the years, and a working date outside them is refused.
TEST(WorkingDayIndex, CoversNoDateOutsideTheSchedulingYears) {
  const Rules rules = withMore(weekends(), {std::make_shared<Daily>(date(1400, 1, 1), date(9999, 1, 1), 997, 0),
                                            std::make_shared<Daily>(date(1400, 1, 1), date(9999, 1, 1), 991, 0)});
  // Without this refusal the test would no longer exercise an index that has to manage without a
  // tally.
  ASSERT_FALSE(WorkingDayTally::of(rules).has_value());
  LogCapture quiet;
  WorkingDayIndex index(rules);
  index.rank(dayOf(2024, 3, 8));
  EXPECT_EQ(index.rank(gregorian::maxDay()), index.rank(schedulingEndDay));
  EXPECT_EQ(index.rank(gregorian::minDay()), index.rank(firstSchedulingDay));
  // Asks for far more than the scheduling years; the covered span must come out cut to exactly
  // those years, its end exclusive.
  index.cover(gregorian::minDay(), gregorian::maxDay() + 1);
  EXPECT_EQ(index.coveredFirst(), firstSchedulingDay);
  EXPECT_EQ(index.coveredEnd(), schedulingEndDay);
  // schedulingEndDay is itself outside the years, so its rank belongs to a working date past the
  // end. In the same way, one less than the rank of the first day belongs to a date before the
  // start.
  EXPECT_THROW(index.dayOfRank(index.rank(schedulingEndDay)), std::out_of_range);
  EXPECT_THROW(index.dayOfRank(index.rank(firstSchedulingDay) - 1), std::out_of_range);
}
