/*
 * Tests the form behind the editor for recurring non-work days. fromRule turns a rule into plain
 * form fields, the fields are changed, refusal() reports a combination that may not be used, and
 * buildRule makes a new rule from what the fields hold. The tests cover both directions and the
 * round trip, so a field read in one direction and forgotten in the other shows up as unequal
 * rules.
 */
#include "recurrenceform.h"

#include "everydayfrom.h"

#include <gtest/gtest.h>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <memory>
#include <string>

using boost::gregorian::date;
using boost::gregorian::Feb;
using boost::gregorian::Mar;
using boost::gregorian::May;
using editing::RecurrenceEnd;
using editing::RecurrenceForm;
using editing::RecurrenceKind;

namespace {

// Positive infinity as the until date means the rule has no end date; a count may still limit it.
const date kNoEnd(boost::date_time::pos_infin);

// Fills a form from a rule the test expects to be supported. A refused rule is recorded as a
// failure and a default form is returned, so the caller can go on without reading an empty
// optional. ASSERT_TRUE would not compile here, since it needs a function returning void.
RecurrenceForm filled(const schedule::NonWork& rule) {
  const std::optional<RecurrenceForm> form = RecurrenceForm::fromRule(rule);
  EXPECT_TRUE(form.has_value());
  return form.value_or(RecurrenceForm{});
}

}  // namespace

TEST(RecurrenceForm, FillsFromEachKindOfRule) {
  struct Case {
    const char* name;
    std::shared_ptr<schedule::NonWork> rule;
    RecurrenceKind kind;
    int interval;
    bool dayOfWeek;
    bool snap;
    // Zero-based week of the start day within its month. The 12th gives (12 - 1) / 7 = 1, the
    // second week, and the 30th gives 4, the entry called "Last".
    int nthChoice;
    // Weekday of the start date, with Monday as 1: 12 March 2024 is a Tuesday and gives 2.
    int weekday;
    RecurrenceEnd end;
    // Taken from the rule's count when that is set. A count of 0 means no limit, and the form then
    // offers 10.
    int occurrences;
    date endDate;
    const char* caption;
    const char* unit;
  };
  // The trailing rule arguments are interval and count, followed for monthly and yearly rules by
  // the snap flag and the n-th weekday, where 0 means the rule goes by day of the month. The end
  // follows from until and count: a count gives After, a finite until gives ByDate, neither gives
  // Never.
  const Case cases[] = {
      // The editor's single non-work day.
      {"single day", std::make_shared<schedule::Daily>(date(2024, Mar, 12), kNoEnd, 1, 1), RecurrenceKind::Daily, 1,
       false, true, 1, 2, RecurrenceEnd::After, 1, date(), "Daily Options", "Day"},
      {"weekly for ever", std::make_shared<schedule::Weekly>(date(2024, Mar, 4), kNoEnd, 2, 0), RecurrenceKind::Weekly,
       2, false, true, 0, 1, RecurrenceEnd::Never, 10, date(), "Weekly Options", "Weeks"},
      // Days 29 to 31 fall in the fifth week, which the choice calls "Last".
      {"monthly on the 30th until a date",
       std::make_shared<schedule::Monthly>(date(2024, May, 30), date(2025, May, 1), 1, 0, false, 0),
       RecurrenceKind::Monthly, 1, false, false, 4, 4, RecurrenceEnd::ByDate, 10, date(2025, May, 1), "Monthly Options",
       "Month"},
      {"yearly on the second Tuesday", std::make_shared<schedule::Yearly>(date(2024, Mar, 12), kNoEnd, 3, 0, true, 2),
       RecurrenceKind::Yearly, 3, true, true, 1, 2, RecurrenceEnd::Never, 10, date(), "Yearly Options", "Years"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RecurrenceForm form = filled(*c.rule);
    EXPECT_EQ(form.kind, c.kind);
    EXPECT_EQ(form.interval, c.interval);
    EXPECT_EQ(form.dayOfWeek, c.dayOfWeek);
    EXPECT_EQ(form.snap, c.snap);
    EXPECT_EQ(form.nthChoice, c.nthChoice);
    EXPECT_EQ(form.weekday, c.weekday);
    EXPECT_EQ(form.end, c.end);
    EXPECT_EQ(form.occurrences, c.occurrences);
    EXPECT_EQ(form.endDate, c.endDate);
    EXPECT_EQ(form.optionsCaption(), c.caption);
    EXPECT_EQ(form.unitWord(), c.unit);
    EXPECT_EQ(form.hasMonthlyOptions(), c.kind == RecurrenceKind::Monthly || c.kind == RecurrenceKind::Yearly);
  }
}

TEST(RecurrenceForm, RefusesRulesOfOtherKinds) {
  // These are non-work rules too, but the form has no kind for them. The empty optional tells the
  // caller that the rule cannot be edited this way.
  EXPECT_FALSE(RecurrenceForm::fromRule(schedule::InternalWeekly(0)).has_value());
  EXPECT_FALSE(RecurrenceForm::fromRule(calendartest::EveryDayFrom(date(2024, Mar, 1))).has_value());
}

TEST(RecurrenceForm, OnlyAnEndlessEveryDayRuleIsRefused) {
  const struct {
    RecurrenceKind kind;
    int interval;
    RecurrenceEnd end;
    bool refused;
  } cases[] = {
      {RecurrenceKind::Daily, 1, RecurrenceEnd::Never, true},
      {RecurrenceKind::Daily, 2, RecurrenceEnd::Never, false},
      {RecurrenceKind::Daily, 1, RecurrenceEnd::After, false},
      {RecurrenceKind::Daily, 1, RecurrenceEnd::ByDate, false},
      {RecurrenceKind::Weekly, 1, RecurrenceEnd::Never, false},
  };
  for (const auto& c : cases) {
    RecurrenceForm form;
    form.start = date(2024, Mar, 12);
    form.kind = c.kind;
    form.interval = c.interval;
    form.end = c.end;
    // Set in each row, so the refused row also shows that a date in the field does not help while
    // the end choice is Never.
    form.endDate = date(2024, May, 1);
    // An empty text means the form is accepted.
    EXPECT_EQ(form.refusal(), c.refused ? editing::kInvalidNonWorkMessage : "")
        << static_cast<int>(c.kind) << " every " << c.interval << " end " << static_cast<int>(c.end);
  }
  EXPECT_EQ(std::string(editing::kInvalidNonWorkMessage),
            "Daily non-work types with an interval of 1 are required to have an expiration.\nWithout an expiration, "
            "it is impossible for any activities with this calendar assigned to them to finish.");
}

TEST(RecurrenceForm, UnitWordFollowsKindAndInterval) {
  const struct {
    RecurrenceKind kind;
    int interval;
    const char* word;
  } cases[] = {
      {RecurrenceKind::Daily, 1, "Day"},      {RecurrenceKind::Daily, 3, "Days"},
      {RecurrenceKind::Weekly, 1, "Week"},    {RecurrenceKind::Monthly, 1, "Month"},
      {RecurrenceKind::Monthly, 2, "Months"}, {RecurrenceKind::Yearly, 2, "Years"},
  };
  for (const auto& c : cases) {
    RecurrenceForm form;
    form.kind = c.kind;
    form.interval = c.interval;
    EXPECT_EQ(form.unitWord(), c.word);
  }
}

TEST(RecurrenceForm, UnchangedFormsBuildEqualRules) {
  // Where an n-th weekday is set, the start already falls on it: 31 May 2024 is the fifth Friday
  // and 12 March the second Tuesday. Rebuilding therefore has no reason to move the start, and
  // equality can be expected.
  const std::shared_ptr<schedule::NonWork> rules[] = {
      std::make_shared<schedule::Daily>(date(2024, Mar, 12), kNoEnd, 1, 1),
      std::make_shared<schedule::Weekly>(date(2024, Mar, 4), date(2024, May, 1), 2, 0),
      std::make_shared<schedule::Monthly>(date(2024, May, 30), date(2025, May, 1), 1, 0, false, 0),
      std::make_shared<schedule::Monthly>(date(2024, May, 31), kNoEnd, 1, 0, true, 5),
      std::make_shared<schedule::Yearly>(date(2024, Mar, 12), kNoEnd, 3, 7, true, 2),
  };
  for (const auto& rule : rules) {
    const std::shared_ptr<schedule::NonWork> built = filled(*rule).buildRule();
    ASSERT_NE(built, nullptr);
    // Compares pointers: the built rule is a separate object, equal in value to the one the form
    // was filled from.
    EXPECT_NE(built, rule);
    EXPECT_TRUE(built->equals(*rule)) << typeid(*rule).name() << " from " << rule->getStart();
  }
}

TEST(RecurrenceForm, ASingleDayTurnedWeeklyStaysOneOccurrence) {
  RecurrenceForm form = filled(schedule::Daily(date(2024, Mar, 12), kNoEnd, 1, 1));
  // Only the kind changes. The single day was loaded with end After and one occurrence, and both
  // carry over, so the weekly rule gets a count of 1 and does not run on for ever.
  form.kind = RecurrenceKind::Weekly;
  const std::shared_ptr<schedule::NonWork> built = form.buildRule();
  EXPECT_TRUE(built->equals(schedule::Weekly(date(2024, Mar, 12), kNoEnd, 1, 1)));
}

// The n-th weekday moves a monthly or yearly start within its month, and
// never a daily or weekly one.
TEST(RecurrenceForm, NthWeekdayMovesTheStartOfMonthlyRulesOnly) {
  const struct {
    RecurrenceKind kind;
    date start;
    int nthChoice;
    int weekday;
    date expected;
  } cases[] = {
      // Thursday 30 May 2024: the last Friday is the 31st.
      {RecurrenceKind::Monthly, date(2024, May, 30), 4, 5, date(2024, May, 31)},
      // February 2024 has four Fridays: "Last" is the fourth.
      {RecurrenceKind::Monthly, date(2024, Feb, 2), 4, 5, date(2024, Feb, 23)},
      // Backwards within the month.
      {RecurrenceKind::Yearly, date(2024, May, 30), 0, 1, date(2024, May, 6)},
      {RecurrenceKind::Daily, date(2024, May, 30), 0, 1, date(2024, May, 30)},
      {RecurrenceKind::Weekly, date(2024, May, 30), 4, 5, date(2024, May, 30)},
  };
  for (const auto& c : cases) {
    RecurrenceForm form;
    form.start = c.start;
    form.kind = c.kind;
    // With 2 the daily row stays clear of the refused case, an endless daily rule with interval 1.
    form.interval = 2;
    form.dayOfWeek = true;
    form.nthChoice = c.nthChoice;
    form.weekday = c.weekday;
    const std::shared_ptr<schedule::NonWork> built = form.buildRule();
    EXPECT_EQ(built->getStart(), schedule::Instant(c.expected)) << c.start;
    if (const auto* monthly = dynamic_cast<const schedule::MonthlyOptions*>(built.get())) {
      // The form counts from 0 and the rule from 1, so "Last", choice 4, is stored as 5. The
      // February row keeps 5 as well, although its start moves to the fourth Friday, the 23rd;
      // storing 4 would lose the meaning of "last" in months with five Fridays.
      EXPECT_EQ(monthly->getNthDow(), c.nthChoice + 1);
    }
  }
}

TEST(RecurrenceForm, EndChoiceSetsUntilAndCount) {
  RecurrenceForm form = filled(*RecurrenceForm::newMonthlyRule(date(2024, Mar, 12)));
  // Both the count and the end date are filled in before any choice is made. The three steps below
  // change only form.end, which shows that it alone decides which of the two reaches the rule.
  form.occurrences = 4;
  // Lies before the start of 12 March, for the ByDate step at the end.
  form.endDate = date(2024, Feb, 1);
  form.end = RecurrenceEnd::Never;
  EXPECT_TRUE(form.buildRule()->getUntil().is_pos_infinity());
  EXPECT_EQ(form.buildRule()->getCount(), 0U);
  form.end = RecurrenceEnd::After;
  EXPECT_TRUE(form.buildRule()->getUntil().is_pos_infinity());
  EXPECT_EQ(form.buildRule()->getCount(), 4U);
  // An end before the start is raised by the rule to the day after it.
  form.end = RecurrenceEnd::ByDate;
  EXPECT_EQ(form.buildRule()->getUntil(), schedule::Instant(date(2024, Mar, 13)));
  EXPECT_EQ(form.buildRule()->getCount(), 0U);
}
