/*
 * Checks the recurring non-work rules, Daily, Weekly, Monthly, Yearly and InternalWeekly: which
 * days they mark, how they normalise arguments, compare, clone and announce changes. The
 * recurrences are tested twice, against dates written out by hand and, day by day, against
 * referenceIsNonWork, a slow search that steps from the start of the rule. makeRule builds the
 * real rule from the same RuleCase the reference reads, so both sides work on equal input. The
 * remaining tests use the classes directly.
 */
#include "nonwork.h"

#include <gtest/gtest.h>
#include <boost/date_time/gregorian/gregorian.hpp>

#include <memory>
#include <string>
#include <vector>

using namespace schedule;
using boost::gregorian::date;
using boost::posix_time::ptime;

namespace {

// Runs from midnight to the next midnight, which as the exclusive end does not touch the following
// day.
Period dayPeriod(const date& d) { return Period(ptime(d), boost::posix_time::hours(24)); }

// The marked days of a rule from `from` up to `to` (exclusive), as dates.
std::vector<date> markedDays(const NonWork& rule, const date& from, const date& to) {
  std::vector<date> out;
  for (const Period& p : rule.getNonWorkDays(Period(ptime(from), ptime(to)))) out.push_back(p.begin().date());
  return out;
}

// A plain reading of the recurrences, stepping with the date library's own
// month iterator, to check the arithmetic of the rules against.
bool referenceIsNonWork(const std::string& kind, const date& s0, const date& u0, int interval, unsigned count,
                        bool snaps, int nth, const date& day) {
  using namespace boost::gregorian;
  // The weekday is that of the rule's start, and nth 5 asks for the last such weekday, which may
  // be the fourth or the fifth. For a start on Friday 26 January 2024 the February date is the
  // 23rd.
  const auto nthOf = [&](int year, int month) -> date {
    const auto weekday = s0.day_of_week();
    if (nth == 5) return last_day_of_the_week_in_month(weekday, month).get_date(year);
    return nth_day_of_the_week_in_month(nth_day_of_the_week_in_month::week_num(nth), weekday, month).get_date(year);
  };
  // Occurrences are numbered from 0, so a count of 3 allows k = 0, 1 and 2. A count of 0 sets no
  // limit, and an occurrence on the until date itself is out.
  const auto ok = [&](unsigned k, const date& occ) { return (count == 0 || k < count) && occ < u0; };
  if (kind == "daily" || kind == "weekly") {
    const int step = kind == "daily" ? interval : 7 * interval;
    // Ends because each occurrence is later than the one before, which needs an interval of at
    // least 1.
    for (unsigned k = 0;; ++k) {
      const date occ = s0 + days(std::int64_t(k) * step);
      if (!ok(k, occ) || occ > day) return false;
      if (occ == day) return true;
    }
  }
  const int stepMonths = kind == "monthly" ? interval : 12 * interval;
  // Boost's month iterator sticks to month ends if it starts on one: 31 January leads to 29
  // February 2024 and then 31 March, and 30 April leads to 31 May. The branches below undo this
  // where a rule wants otherwise.
  month_iterator it(s0, stepMonths);
  if (nth != 0 && kind == "yearly") {
    // Here the count runs over the years stepped through, and until is compared with the start's
    // anniversary rather than with the weekday found in that year.
    for (unsigned tried = 0;; ++tried, ++it) {
      if ((count != 0 && tried >= count) || *it >= u0 || it->year() > day.year()) return false;
      if (nthOf(it->year(), s0.month()) == day) return true;
    }
  }
  unsigned k = 0;
  // The start is occurrence 0 whatever the other settings are, so it is decided before any
  // stepping.
  if (s0 == day) return ok(0, s0);
  if (!ok(0, s0) || s0 > day) return false;
  for (k = 1;;) {
    ++it;
    date occ = *it;
    if (nth != 0) {
      occ = nthOf(it->year(), it->month());
    } else if (!snaps) {
      // Without snapping, a month where the iterator lands on another day is passed over. k stays
      // as it is, so the month does not use up the count: from 31 January with a count of 3 the
      // days are in January, March and May.
      if (it->day() != s0.day()) {
        if (occ > day) return false;
        continue;
      }
    } else if (kind == "yearly" && s0.month() == 2 && s0.day() == 28 && occ.month() == 2 && occ.day() == 29) {
      // 28 February of a common year is a month end, so the iterator moves to the 29th in leap
      // years. The yearly rule stays on the 28th.
      occ = occ - days(1);
    }
    if (!ok(k, occ) || occ > day) return false;
    if (occ == day) return true;
    ++k;
  }
}

// One rule as plain values, read by both makeRule and the reference. A count of 0 means no limit.
// An nth of 0 repeats the day of the month, 1 to 4 pick that weekday of the month and 5 the last
// one.
struct RuleCase {
  std::string name;
  std::string kind;
  date start;
  date until;
  int interval;
  unsigned count;
  bool snaps;
  int nth;
};

std::shared_ptr<NonWork> makeRule(const RuleCase& c) {
  // Daily and weekly rules take no snaps or nth, so those fields have no effect for them. Any kind
  // not named here becomes a Yearly.
  if (c.kind == "daily") return std::make_shared<Daily>(c.start, c.until, c.interval, c.count);
  if (c.kind == "weekly") return std::make_shared<Weekly>(c.start, c.until, c.interval, c.count);
  if (c.kind == "monthly") return std::make_shared<Monthly>(c.start, c.until, c.interval, c.count, c.snaps, c.nth);
  return std::make_shared<Yearly>(c.start, c.until, c.interval, c.count, c.snaps, c.nth);
}

}  // namespace

TEST(NonWork, RecurrencesMarkTheirDays) {
  using namespace boost::gregorian;
  struct Case {
    RuleCase rule;
    date from;
    date to;
    std::vector<date> expected;
  };
  // The rule from 30 April is the surprising one. April ends on the 30th, so without snapping only
  // months that also end on the 30th are marked, and 30 May or 30 July are not.
  const Case cases[] = {
      {{"weekly every second Wednesday before until", "weekly", date(2024, 1, 3), date(2024, 2, 14), 2, 0, false, 0},
       date(2024, 1, 1),
       date(2024, 3, 1),
       {date(2024, 1, 3), date(2024, 1, 17), date(2024, 1, 31)}},
      {{"monthly from 31 Jan keeps month ends", "monthly", date(2023, 1, 31), date(2024, 1, 1), 1, 0, false, 0},
       date(2023, 1, 1),
       date(2024, 1, 1),
       {date(2023, 1, 31), date(2023, 3, 31), date(2023, 5, 31), date(2023, 7, 31), date(2023, 8, 31),
        date(2023, 10, 31), date(2023, 12, 31)}},
      {{"monthly from 31 Jan with snapping", "monthly", date(2024, 1, 31), date(2024, 7, 1), 1, 0, true, 0},
       date(2024, 1, 1),
       date(2024, 7, 1),
       {date(2024, 1, 31), date(2024, 2, 29), date(2024, 3, 31), date(2024, 4, 30), date(2024, 5, 31),
        date(2024, 6, 30)}},
      {{"monthly from 30 Apr lands on 30th month ends only", "monthly", date(2023, 4, 30), date(2024, 6, 1), 1, 0,
        false, 0},
       date(2023, 1, 1),
       date(2024, 6, 1),
       {date(2023, 4, 30), date(2023, 6, 30), date(2023, 9, 30), date(2023, 11, 30), date(2024, 4, 30)}},
      {{"yearly 28 Feb with snapping keeps the 28th", "yearly", date(2023, 2, 28), date(2030, 1, 1), 1, 0, true, 0},
       date(2023, 1, 1),
       date(2026, 1, 1),
       {date(2023, 2, 28), date(2024, 2, 28), date(2025, 2, 28)}},
      {{"yearly 28 Feb without snapping skips leap years", "yearly", date(2023, 2, 28), date(2030, 1, 1), 1, 0, false,
        0},
       date(2023, 1, 1),
       date(2026, 1, 1),
       {date(2023, 2, 28), date(2025, 2, 28)}},
      {{"monthly last Friday", "monthly", date(2024, 1, 26), date(2025, 1, 1), 1, 0, false, 5},
       date(2024, 1, 1),
       date(2024, 5, 1),
       {date(2024, 1, 26), date(2024, 2, 23), date(2024, 3, 29), date(2024, 4, 26)}},
      {{"monthly count counts occurrences, not skipped months", "monthly", date(2023, 1, 31), date(2030, 1, 1), 1, 3,
        false, 0},
       date(2023, 1, 1),
       date(2024, 1, 1),
       {date(2023, 1, 31), date(2023, 3, 31), date(2023, 5, 31)}},
      {{"daily with count 1 marks its start only", "daily", date(2024, 5, 1), date(2024, 12, 1), 1, 1, false, 0},
       date(2024, 4, 1),
       date(2024, 6, 1),
       {date(2024, 5, 1)}},
      {{"until is exclusive", "daily", date(2024, 5, 1), date(2024, 5, 4), 1, 0, false, 0},
       date(2024, 4, 1),
       date(2024, 6, 1),
       {date(2024, 5, 1), date(2024, 5, 2), date(2024, 5, 3)}},
      {{"yearly first Monday of September", "yearly", date(2022, 9, 5), date(2030, 1, 1), 1, 0, false, 1},
       date(2022, 1, 1),
       date(2025, 1, 1),
       {date(2022, 9, 5), date(2023, 9, 4), date(2024, 9, 2)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule.name);
    EXPECT_EQ(markedDays(*makeRule(c.rule), c.from, c.to), c.expected);
  }
}

// Every day of several years, compared with the plain reading of each rule;
// starts far in the past exercise the skip ahead to the asked range.
TEST(NonWork, RulesAgreeWithAPlainReadingOfTheirRecurrence) {
  // Some starts fall on month ends, 29 February or 28 February of a common year, where month
  // arithmetic is most likely to differ.
  const RuleCase cases[] = {
      {"daily every third day", "daily", date(2023, 11, 20), date(2026, 1, 1), 3, 0, false, 0},
      {"daily with a count", "daily", date(2024, 1, 10), date(2026, 1, 1), 5, 20, false, 0},
      {"weekly from long ago", "weekly", date(1950, 3, 7), date(2100, 1, 1), 3, 0, false, 0},
      {"monthly 31st from long ago", "monthly", date(1901, 1, 31), date(2100, 1, 1), 1, 0, false, 0},
      {"monthly 30th snapping every two months", "monthly", date(1999, 1, 30), date(2100, 1, 1), 2, 0, true, 0},
      {"monthly 29th with a count", "monthly", date(2023, 1, 29), date(2100, 1, 1), 1, 14, false, 0},
      {"monthly second Tuesday every three months", "monthly", date(1990, 5, 8), date(2100, 1, 1), 3, 0, false, 2},
      {"monthly last Sunday with a count", "monthly", date(2023, 12, 31), date(2100, 1, 1), 1, 9, false, 5},
      {"yearly 29 Feb snapping", "yearly", date(1996, 2, 29), date(2100, 1, 1), 1, 0, true, 0},
      {"yearly 29 Feb not snapping", "yearly", date(1996, 2, 29), date(2100, 1, 1), 1, 0, false, 0},
      {"yearly 28 Feb of a common year snapping", "yearly", date(1903, 2, 28), date(2100, 1, 1), 1, 0, true, 0},
      {"yearly fourth Thursday of November", "yearly", date(1980, 11, 27), date(2100, 1, 1), 1, 0, false, 4},
      {"yearly last Monday of May every two years, counted", "yearly", date(2020, 5, 25), date(2100, 1, 1), 2, 3, false,
       5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto rule = makeRule(c);
    // The three years include 29 February 2024, and the first two rules reach their until date
    // inside them, so days after the end are compared too.
    for (date d(2023, 6, 1); d < date(2026, 6, 1); d += boost::gregorian::days(1)) {
      const bool expected = referenceIsNonWork(c.kind, c.start, c.until, c.interval, c.count, c.snaps, c.nth, d);
      // Stops at the first day that differs, as one wrong step would usually repeat over the rest
      // of the range.
      ASSERT_EQ(rule->isNonWork(dayPeriod(d)), expected) << d;
    }
  }
}

TEST(NonWork, InternalWeeklyTouchesAnyPeriodContainingItsWeekday) {
  // Weekdays count from 0 for Sunday to 6 for Saturday.
  const InternalWeekly sunday(0);
  EXPECT_TRUE(sunday.isNonWork(dayPeriod(date(2024, 3, 3))));
  EXPECT_FALSE(sunday.isNonWork(dayPeriod(date(2024, 3, 4))));
  // Saturday 23:00 to Sunday 00:30 touches Sunday.
  EXPECT_TRUE(sunday.isNonWork(Period(ptime(date(2024, 3, 2), boost::posix_time::hours(23)),
                                      ptime(date(2024, 3, 3), boost::posix_time::minutes(30)))));
  // A period without a beginning contains every weekday, while one that starts at not_a_date_time
  // counts as touching none.
  EXPECT_TRUE(sunday.isNonWork(Period(ptime(boost::posix_time::neg_infin), ptime(date(2024, 1, 1)))));
  EXPECT_FALSE(sunday.isNonWork(Period(ptime(boost::posix_time::not_a_date_time), boost::posix_time::hours(1))));
  const WorkMask mask =
      sunday.getNonWorkMask(Period(ptime(date(2024, 3, 1), boost::posix_time::hours(5)), ptime(date(2024, 3, 5))));
  // The origin is moved back from 05:00 to midnight. There is one flag per day for 1 to 4 March,
  // as the period ends when the 5th begins, and only the third flag, Sunday the 3rd, is set.
  EXPECT_EQ(mask.getOrigin(), ptime(date(2024, 3, 1)));
  EXPECT_EQ(mask.getFlags(), (std::vector<std::int32_t>{0, 0, 1, 0}));
}

TEST(NonWork, ConstructorsNormaliseTheirArguments) {
  // Both the interval of 0 and the until date before the start have to be corrected.
  const Daily zeroInterval(date(2024, 1, 1), date(2023, 1, 1), 0, 0);
  EXPECT_EQ(zeroInterval.getInterval(), 1);
  EXPECT_EQ(zeroInterval.getUntil(), ptime(date(2024, 1, 2)));  // raised to start + 1 day
  EXPECT_EQ(zeroInterval.getUnit(), BaseUnit::Days);
  // A negative interval would step backwards for ever; it counts as 1 too.
  EXPECT_EQ(Weekly(date(2024, 1, 1), date(2025, 1, 1), -2, 0).getInterval(), 1);
  // An nth of 7 is out of range and falls back to 0, the plain day of the month, while 5 is kept.
  EXPECT_EQ(Monthly(date(2024, 1, 1), date(2025, 1, 1), 1, 0, false, 7).getNthDow(), 0);
  EXPECT_EQ(Yearly(date(2024, 1, 1), date(2025, 1, 1), 1, 0, false, 5).getNthDow(), 5);
  const InternalWeekly saturday(6);
  // This rule has no start or end of its own, so it applies to any date.
  EXPECT_TRUE(saturday.getStart().is_neg_infinity());
  EXPECT_TRUE(saturday.getUntil().is_pos_infinity());
}

TEST(NonWork, EqualsNeedsTheSameClassAndFields) {
  const Daily a(date(2024, 1, 1), date(2024, 2, 1), 1, 0);
  const Daily b(date(2024, 1, 1), date(2024, 2, 1), 1, 0);
  const Weekly w(date(2024, 1, 1), date(2024, 2, 1), 1, 0);
  const Monthly m(date(2024, 1, 1), date(2024, 2, 1), 1, 0, false, 0);
  const Yearly y(date(2024, 1, 1), date(2024, 2, 1), 1, 0, false, 0);
  EXPECT_TRUE(a.equals(b));
  EXPECT_FALSE(a.equals(w));
  EXPECT_FALSE(w.equals(a));
  // These two hold the same values, so only the class can tell them apart.
  EXPECT_FALSE(m.equals(y));
  EXPECT_FALSE(m.equals(Monthly(date(2024, 1, 1), date(2024, 2, 1), 1, 0, true, 0)));
  EXPECT_FALSE(InternalWeekly(0).equals(InternalWeekly(1)));
  Daily silent(date(2024, 1, 1), date(2024, 2, 1), 1, 0);
  // The silent flag takes part in the comparison, although it does not change which days are
  // marked.
  silent.setSilent(1);
  EXPECT_FALSE(a.equals(silent));
  const auto clone = a.clone();
  EXPECT_TRUE(clone->equals(a));
  // clone() hands back a base class pointer, so the cast proves that the object behind it is still
  // a Daily.
  EXPECT_NE(dynamic_cast<Daily*>(clone.get()), nullptr);
}

TEST(NonWork, SetStartAnnouncesChangesUnlessSilent) {
  Daily rule(date(2024, 1, 1), date(2024, 1, 5), 1, 0);
  int announced = 0;
  auto connection = rule.connectChanged([&announced](NonWork&) { ++announced; });
  // Setting the start it already has returns false and announces nothing.
  EXPECT_FALSE(rule.setStart(ptime(date(2024, 1, 1))));
  EXPECT_EQ(announced, 0);
  EXPECT_TRUE(rule.setStart(ptime(date(2024, 1, 10))));
  EXPECT_EQ(announced, 1);
  // The new start lies after the old until of 5 January, so until is raised to one day past the
  // start.
  EXPECT_EQ(rule.getUntil(), ptime(date(2024, 1, 11)));
  rule.setSilent(1);
  // Silence holds back only the signal: the change is still made and still reported as true. An
  // explicit notifyChanged() is held back as well.
  EXPECT_TRUE(rule.setStart(ptime(date(2024, 1, 12))));
  rule.notifyChanged();
  EXPECT_EQ(announced, 1);
  // A clone has a signal of its own.
  const auto clone = rule.clone();
  // The clone was taken from a silent rule. Unless its own silence is lifted, the check below
  // would pass without showing that the signals are separate.
  clone->setSilent(0);
  clone->notifyChanged();
  EXPECT_EQ(announced, 1);
}

TEST(NonWork, GetNonWorkDaysStopsAtCount) {
  const Daily rule(date(2024, 1, 1), date(2025, 1, 1), 2, 3);
  EXPECT_EQ(markedDays(rule, date(2023, 12, 1), date(2024, 2, 1)),
            (std::vector<date>{date(2024, 1, 1), date(2024, 1, 3), date(2024, 1, 5)}));
  // The third and last occurrence is 5 January. From the 6th on nothing is marked, even though
  // until is almost a year away.
  EXPECT_TRUE(markedDays(rule, date(2024, 1, 6), date(2024, 2, 1)).empty());
}
