/*
 * Checks filter criteria, which compare one field of an activity with one or two values. The field
 * name alone decides the kind (text, number, date, calendar or activity code), and the kind
 * decides which comparisons are allowed, how ranges treat their ends, and which attributes the XML
 * uses. Most tests build a fresh schedule, add an activity with known data, and ask the criterion
 * whether it matches, passing the manager because calendars and codes are looked up there. Refused
 * comparisons and misfit values give no match and a log message, so many tests capture the log as
 * well. The XML tests write, read back and read faulty elements.
 */
#include "filters/filtercriterion.h"

#include "activitymanager.h"
#include "calendar.h"
#include "datetimetext.h"
#include "failures.h"
#include "logcapture.h"
#include "scheduletime.h"
#include "xmltext.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace schedule;

namespace {

using boost::posix_time::microseconds;
using scheduletest::at;
using scheduletest::compactXml;
using scheduletest::days;
using C = CriteriaComparison;

// A default-constructed Instant is not-a-date-time, which stands for an unset date in these tests.
const Instant kUnset;
const Instant kPlusInfinity(boost::posix_time::pos_infin);
const Instant kMinusInfinity(boost::posix_time::neg_infin);

// A schedule in days on the three default calendars, "5 Day" the default.
struct Schedule {
  ActivityManager manager{BaseUnit::Days};

  Schedule() {
    // The calendars have to be in the manager before front() is taken as the default. Date tests
    // depend on that default, since worked days are counted on it.
    for (const auto& calendar : makeDefaultCalendars()) manager.addCalendar(calendar);
    manager.setDefaultCalendar(manager.getCalendars().front());
    manager.setProjectStart(at(2024, 1, 1));
  }

  // Returns the activity held by the schedule, which the tests then pass to matches() in place of
  // their local copy.
  Activity* add(const Activity& activity) { return manager.addActivity(activity); }

  Activity* described(const std::string& id, const std::string& description) {
    Activity activity(id, BaseUnit::Days);
    activity.setDescription(description);
    return add(activity);
  }
};

// ---- The comparison vocabulary ----

TEST(CriteriaComparison, NamesReadBackThroughStreamsAndConversion) {
  // The order must equal the numeric order of the enumerators, because the loop casts the index to
  // the comparison: index 0 is Contains and index 11 is Earlier Than.
  const std::vector<std::string> names = {
      "Contains",         "Does Not Contain", "Is Equal To", "Is Not Equal To",       "Within Range",
      "Not Within Range", "Greater Than",     "Less Than",   "Less Than Or Equal To", "Greater Than Or Equal To",
      "Later Than",       "Earlier Than"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const auto comparison = static_cast<CriteriaComparison>(i);
    std::ostringstream out;
    out << comparison;
    EXPECT_EQ(out.str(), names[i]);
    EXPECT_EQ(criteriaComparisonFromString(names[i]), comparison);

    // The names contain blanks, so the stream reader has to take a whole line and not a single
    // word. The second line holds another valid name, which must not become part of the first.
    std::istringstream in(names[i] + "\nIs Equal To");
    CriteriaComparison read = C::EarlierThan;
    in >> read;
    EXPECT_FALSE(in.fail());
    EXPECT_EQ(read, comparison);
  }
}

TEST(CriteriaComparison, UnknownNamesFailTheConversion) {
  // The conversion needs the whole text to be one exact name. A trailing blank fails, and so does
  // a good name followed by a second line, although the stream reader above accepts that.
  for (const std::string text : {"contains", "Is equal to", "Contains ", "", "Less", "Contains\nLess Than"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(criteriaComparisonFromString(text), boost::bad_lexical_cast);
  }
  std::istringstream in("Between");
  CriteriaComparison read = C::LessThan;
  in >> read;
  EXPECT_TRUE(in.fail());
  // A failed read leaves the variable at the value it had before.
  EXPECT_EQ(read, C::LessThan);

  std::ostringstream out;
  // The names end at 11, so 12 and -1 lie just outside on either side. Neither writes anything.
  out << static_cast<CriteriaComparison>(12) << static_cast<CriteriaComparison>(-1);
  EXPECT_EQ(out.str(), "");
}

// ---- Kinds ----

TEST(FilterCriterion, KindFollowsTheExactFieldName) {
  struct Case {
    std::string field;
    CriterionKind kind;
  };
  // A name that is not spelled exactly like a built-in field is taken as the name of an activity
  // code. "Total float" with a small f therefore does not compare the float; it looks for a code
  // of that name.
  const std::vector<Case> cases = {
      {"ID", CriterionKind::String},
      {"Description", CriterionKind::String},
      {"Original Duration", CriterionKind::Number},
      {"Remaining Duration", CriterionKind::Number},
      {"Percent Complete", CriterionKind::Number},
      {"Free Float", CriterionKind::Number},
      {"Total Float", CriterionKind::Number},
      {"Path Float", CriterionKind::Number},
      {"Actual Dates", CriterionKind::DateTime},
      {"Actual Start", CriterionKind::DateTime},
      {"Actual Finish", CriterionKind::DateTime},
      {"Current Dates", CriterionKind::DateTime},
      {"Current Start", CriterionKind::DateTime},
      {"Current Finish", CriterionKind::DateTime},
      {"Early Dates", CriterionKind::DateTime},
      {"Early Start", CriterionKind::DateTime},
      {"Early Finish", CriterionKind::DateTime},
      {"Late Dates", CriterionKind::DateTime},
      {"Late Start", CriterionKind::DateTime},
      {"Late Finish", CriterionKind::DateTime},
      {"Calendar", CriterionKind::Calendar},
      {"id", CriterionKind::ActivityCode},
      {"Total float", CriterionKind::ActivityCode},
      {"Phase", CriterionKind::ActivityCode},
      {"", CriterionKind::ActivityCode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(criterionKindOf(c.field), c.kind);
  }
}

// ---- String criteria ----

TEST(FilterCriterion, StringComparisonsIgnoreCaseAndOrderSignedBytes) {
  struct Case {
    std::string name;
    std::string text;
    CriteriaComparison comparison;
    std::string value1;
    std::optional<std::string> value2;
    bool matches;
  };
  // As a signed byte 0xC3 is -61, below 'A' at 65, which puts this word before ASCII text. The
  // small-letter form differs in its second byte, 0xA9 for 0x89, and that byte is not folded, so
  // the two are unequal.
  const std::string nonAscii = "\xC3\x89tude";  // "Étude": its first byte is 0xC3
  // Text ranges include the lower end and exclude the upper: in A to C, "a" and "Bz" match but "C"
  // does not. Number and date ranges include both ends. Without a second value a text range
  // matches nothing, and its negation matches everything.
  const std::vector<Case> cases = {
      {"empty value is contained in every text", "Anything", C::Contains, "", {}, true},
      {"empty value is contained in the empty text", "", C::Contains, "", {}, true},
      {"containment ignores case", "Detailed DESIGN", C::Contains, "design", {}, true},
      {"not contained", "Detailed design", C::Contains, "build", {}, false},
      {"does not contain the empty value: never", "Anything", C::DoesNotContain, "", {}, false},
      {"does not contain", "Detailed design", C::DoesNotContain, "build", {}, true},
      {"does not contain ignores case", "Detailed design", C::DoesNotContain, "DESIGN", {}, false},
      {"equal ignoring case", "pour", C::IsEqualTo, "POUR", {}, true},
      {"equal needs the same length", "pours", C::IsEqualTo, "pour", {}, false},
      {"only a to z change case", nonAscii, C::IsEqualTo, "\xC3\xA9tude", {}, false},
      {"not equal", "pour", C::IsNotEqualTo, "cure", {}, true},
      {"not equal ignoring case", "pour", C::IsNotEqualTo, "Pour", {}, false},
      {"greater than: equal text is not greater", "b", C::GreaterThan, "B", {}, false},
      {"greater than: longer text is greater", "ba", C::GreaterThan, "B", {}, true},
      {"greater than: earlier text", "a", C::GreaterThan, "B", {}, false},
      {"greater or equal: equal text", "b", C::GreaterThanOrEqualTo, "B", {}, true},
      {"greater or equal: earlier text", "az", C::GreaterThanOrEqualTo, "B", {}, false},
      {"less than: prefix sorts first", "ab", C::LessThan, "ABC", {}, true},
      {"less than: equal text", "abc", C::LessThan, "ABC", {}, false},
      {"less than: bytes from 0x80 sort before ASCII", nonAscii, C::LessThan, "A", {}, true},
      {"less than: ASCII after bytes from 0x80", "A", C::LessThan, nonAscii, {}, false},
      {"less or equal: equal", "abc", C::LessThanOrEqualTo, "ABC", {}, true},
      {"less or equal: greater", "abd", C::LessThanOrEqualTo, "ABC", {}, false},
      {"within range: lower end included", "a", C::WithinRange, "A", "C", true},
      {"within range: inside", "Bz", C::WithinRange, "A", "C", true},
      {"within range: upper end excluded", "C", C::WithinRange, "A", "C", false},
      {"within range: after the upper end", "Ca", C::WithinRange, "A", "C", false},
      {"within range: before the lower end", "0", C::WithinRange, "A", "C", false},
      {"within range without a second value: nothing", "a", C::WithinRange, "A", {}, false},
      {"not within range: upper end", "c", C::NotWithinRange, "A", "C", true},
      {"not within range: inside", "b", C::NotWithinRange, "A", "C", false},
      {"not within range: before", "0", C::NotWithinRange, "A", "C", true},
      {"not within range without a second value: everything", "b", C::NotWithinRange, "A", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Schedule s;
    const Activity* activity = s.described("A1000", c.text);
    FilterCriterion criterion("Description", c.comparison, c.value1);
    // Set only when the case has one, so that the other criteria carry no second value at all,
    // which differs from an empty one.
    if (c.value2) criterion.value2 = *c.value2;
    EXPECT_EQ(criterion.matches(*activity, s.manager), c.matches);
  }
}

TEST(FilterCriterion, IdCriteriaCompareTheIdText) {
  Schedule s;
  const Activity* activity = s.described("A1000", "Design");
  EXPECT_TRUE(FilterCriterion("ID", C::IsEqualTo, "a1000").matches(*activity, s.manager));
  // "Design" is the description of this activity. No match shows that the ID criterion does not
  // look there.
  EXPECT_FALSE(FilterCriterion("ID", C::Contains, "Design").matches(*activity, s.manager));
  EXPECT_TRUE(FilterCriterion("ID", C::WithinRange, "A1000", "A2000").matches(*activity, s.manager));
}

TEST(FilterCriterion, DateComparisonsOnTextAreRefusedWithTheirOldSpelling) {
  Schedule s;
  const Activity* activity = s.described("A1000", "Design");
  // The value 40 is no enumerator. It takes the same path as the date comparisons: no match and
  // one message.
  for (const CriteriaComparison comparison : {C::LaterThan, C::EarlierThan, static_cast<CriteriaComparison>(40)}) {
    LogCapture log;
    EXPECT_FALSE(FilterCriterion("Description", comparison, "Design").matches(*activity, s.manager));
    // Text and number criteria log "critiera", while date, calendar and code criteria log
    // "criteria". The tests match each spelling as it is, so changing a message means changing the
    // tests of its kind too.
    EXPECT_EQ(log.count(google::GLOG_ERROR, "Invalid critiera found while filtering"), 1);
  }
}

// ---- Number criteria ----

// An activity whose "Percent Complete" is done / atCompletion * 100.
Activity progressed(std::int32_t done, std::int32_t atCompletion) {
  Activity activity("A1000", BaseUnit::Days);
  activity.setOriginalDuration(days(atCompletion));
  activity.setDurationAtCompletion(days(atCompletion));
  // Progress is given through what is left: 7 done of 100 leaves 93 remaining, and the field reads
  // 7 percent.
  activity.setRemainingDuration(days(atCompletion - done));
  return activity;
}

TEST(FilterCriterion, NumberComparisonsUseATolerance) {
  // Equality, Within Range and the two or-equal comparisons accept a difference of about 0.001:
  // 5.0009 equals 5, 5.0011 does not. Greater Than, Less Than and Not Within Range are exact.
  // Within Range and Not Within Range are therefore not opposites near an end: 4.9995 satisfies
  // both for the range 5 to 10.
  struct Case {
    std::string name;
    std::int32_t done;
    std::int32_t atCompletion;
    CriteriaComparison comparison;
    double value1;
    std::optional<double> value2;
    bool matches;
  };
  // done / atCompletion as a percentage: 9999/200000 is 4.9995, 50009/1000000
  // is 5.0009, 50011/1000000 is 5.0011, 20001/200000 is 10.0005.
  const std::vector<Case> cases = {
      {"equal within a thousandth", 50009, 1000000, C::IsEqualTo, 5.0, {}, true},
      {"equal: just below", 9999, 200000, C::IsEqualTo, 5.0, {}, true},
      {"equal: a thousandth and more away", 50011, 1000000, C::IsEqualTo, 5.0, {}, false},
      {"not equal: near", 50009, 1000000, C::IsNotEqualTo, 5.0, {}, false},
      {"not equal: away", 50011, 1000000, C::IsNotEqualTo, 5.0, {}, true},
      {"within range: near the lower end", 9999, 200000, C::WithinRange, 5.0, 10.0, true},
      {"within range: near the upper end", 20001, 200000, C::WithinRange, 5.0, 10.0, true},
      {"within range: inside", 7, 100, C::WithinRange, 5.0, 10.0, true},
      {"within range: below", 4, 100, C::WithinRange, 5.0, 10.0, false},
      {"within range: above", 11, 100, C::WithinRange, 5.0, 10.0, false},
      {"not within range has no tolerance: below", 9999, 200000, C::NotWithinRange, 5.0, 10.0, true},
      {"not within range has no tolerance: above", 20001, 200000, C::NotWithinRange, 5.0, 10.0, true},
      {"not within range: inside", 7, 100, C::NotWithinRange, 5.0, 10.0, false},
      {"not within range: at the end", 10, 100, C::NotWithinRange, 5.0, 10.0, false},
      {"within range without a second value ends at 0", 5, 100, C::WithinRange, 5.0, {}, false},
      {"not within range without a second value", 5, 100, C::NotWithinRange, 5.0, {}, true},
      {"greater than: exact", 50009, 1000000, C::GreaterThan, 5.0, {}, true},
      {"greater than: equal", 5, 100, C::GreaterThan, 5.0, {}, false},
      {"less than: exact", 9999, 200000, C::LessThan, 5.0, {}, true},
      {"less than: equal", 5, 100, C::LessThan, 5.0, {}, false},
      {"less or equal: near above", 50009, 1000000, C::LessThanOrEqualTo, 5.0, {}, true},
      {"less or equal: above", 50011, 1000000, C::LessThanOrEqualTo, 5.0, {}, false},
      {"greater or equal: near below", 9999, 200000, C::GreaterThanOrEqualTo, 5.0, {}, true},
      {"greater or equal: below", 4, 100, C::GreaterThanOrEqualTo, 5.0, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Schedule s;
    const Activity* activity = s.add(progressed(c.done, c.atCompletion));
    FilterCriterion criterion("Percent Complete", c.comparison, c.value1);
    if (c.value2) criterion.value2 = *c.value2;
    EXPECT_EQ(criterion.matches(*activity, s.manager), c.matches);
  }
}

TEST(FilterCriterion, WithinRangeWithoutASecondNumberEndsAtZero) {
  struct Case {
    std::int32_t totalFloat;
    bool matches;
  };
  // The missing upper end counts as 0, so the criterion covers -3 to 0 and leaves out -4 and 1.
  // With a positive lower value such a range is empty, as the case with 5 percent above shows.
  for (const Case& c : std::vector<Case>{{-4, false}, {-3, true}, {-1, true}, {0, true}, {1, false}}) {
    SCOPED_TRACE(c.totalFloat);
    Schedule s;
    Activity activity("A1000", BaseUnit::Days);
    activity.setTotalFloat(days(c.totalFloat));
    const Activity* stored = s.add(activity);
    EXPECT_EQ(FilterCriterion("Total Float", C::WithinRange, -3.0).matches(*stored, s.manager), c.matches);
  }
}

// The count is compared in whatever unit it was stored. 16 hours in a schedule of days compares as
// 16, not as 2 days, and 2 weeks compares as 2.
TEST(FilterCriterion, NumberFieldsTakeTheStoredCountsWithoutConversion) {
  Schedule s;
  Activity activity("A1000", BaseUnit::Days);
  activity.setOriginalDuration(BaseSpan(16, BaseUnit::Hours));
  activity.setRemainingDuration(BaseSpan(12, BaseUnit::Hours));
  activity.setFreeFloat(BaseSpan(2, BaseUnit::Weeks));
  activity.setTotalFloat(days(-3));
  activity.setPathFloat(BaseSpan(40, BaseUnit::Hours));
  const Activity* stored = s.add(activity);
  struct Case {
    std::string field;
    double value;
  };
  const std::vector<Case> cases = {{"Original Duration", 16.0},
                                   {"Remaining Duration", 12.0},
                                   {"Free Float", 2.0},
                                   {"Total Float", -3.0},
                                   {"Path Float", 40.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_TRUE(FilterCriterion(c.field, C::IsEqualTo, c.value).matches(*stored, s.manager));
    // The next higher number must not match, which rules out a field that matches whatever it is
    // given.
    EXPECT_FALSE(FilterCriterion(c.field, C::IsEqualTo, c.value + 1).matches(*stored, s.manager));
  }

  // No duration is set on this milestone, and the field still has a value to compare, namely 0.
  Activity milestone("M1000", BaseUnit::Days);
  milestone.setType(Activity::FinishMilestone);
  const Activity* storedMilestone = s.add(milestone);
  EXPECT_TRUE(FilterCriterion("Original Duration", C::IsEqualTo, 0.0).matches(*storedMilestone, s.manager));
}

TEST(FilterCriterion, TextComparisonsOnNumbersAreRefusedWithTheirOldSpelling) {
  Schedule s;
  // 5 of 10 days is exactly the 50 percent asked for below, so the missing match comes from the
  // refused comparison and not from a different number.
  const Activity* activity = s.add(progressed(5, 10));
  for (const CriteriaComparison comparison : {C::Contains, C::DoesNotContain, C::LaterThan, C::EarlierThan}) {
    SCOPED_TRACE(criteriaComparisonName(comparison));
    LogCapture log;
    EXPECT_FALSE(FilterCriterion("Percent Complete", comparison, 50.0).matches(*activity, s.manager));
    EXPECT_EQ(log.count(google::GLOG_ERROR, "Invalid critiera found while filtering"), 1);
  }
}

// ---- DateTime criteria ----

TEST(FilterCriterion, DateComparisonsOverlapTheActivitysPeriod) {
  // A date field is a period. Is Equal To looks at its start, Later Than at its finish, and
  // Earlier Than at its start. A field that names a single end is that instant alone: with dates
  // from 8 to 13 January, "Current Dates" is later than the 10th because of its finish, while
  // "Current Start" is not.
  struct Case {
    std::string name;
    std::string field;
    CriteriaComparison comparison;
    Instant value1;
    std::optional<Instant> value2;
    bool matches;
  };
  // Current dates Monday 8 January to the end of Friday 12 January (13th, 00:00).
  const Instant friday = at(2024, 1, 12);
  // The finish is stored as the first instant after the last day, so work through Friday the 12th
  // ends at midnight on the 13th.
  const Instant finishEnd = at(2024, 1, 13);
  // Ranges include both ends and need only touch the period: 1 to 8 January matches a period
  // starting on the 8th, and one starting a microsecond after the finish does not. A missing
  // second value leaves the range open towards the future. An unset value counts as later than the
  // start date, so Earlier Than holds against it.
  const std::vector<Case> cases = {
      {"equal compares the start only", "Current Dates", C::IsEqualTo, at(2024, 1, 8), {}, true},
      {"equal: the finish is not the start", "Current Dates", C::IsEqualTo, finishEnd, {}, false},
      {"equal to the microsecond", "Current Start", C::IsEqualTo, at(2024, 1, 8) + microseconds(1), {}, false},
      {"not equal", "Current Dates", C::IsNotEqualTo, at(2024, 1, 8), {}, false},
      {"finish is the period end", "Current Finish", C::IsEqualTo, finishEnd, {}, true},
      {"finish is not the last instant", "Current Finish", C::IsEqualTo, finishEnd - microseconds(1), {}, false},
      {"later: the finish is after", "Current Dates", C::LaterThan, at(2024, 1, 10), {}, true},
      {"later: the finish at the date", "Current Dates", C::LaterThan, finishEnd, {}, false},
      {"later: the start alone", "Current Start", C::LaterThan, at(2024, 1, 10), {}, false},
      {"earlier: the start is before", "Current Dates", C::EarlierThan, at(2024, 1, 9), {}, true},
      {"earlier: the start at the date", "Current Dates", C::EarlierThan, at(2024, 1, 8), {}, false},
      {"earlier: the finish alone", "Current Finish", C::EarlierThan, friday, {}, false},
      {"within: the range ends at the start", "Current Dates", C::WithinRange, at(2024, 1, 1), at(2024, 1, 8), true},
      {"within: the range starts at the finish", "Current Dates", C::WithinRange, finishEnd, at(2024, 1, 20), true},
      {"within: the range after", "Current Dates", C::WithinRange, finishEnd + microseconds(1), at(2024, 1, 20), false},
      {"within: the range before", "Current Dates", C::WithinRange, at(2024, 1, 1), at(2024, 1, 7), false},
      {"not within: the range after", "Current Dates", C::NotWithinRange, at(2024, 1, 14), at(2024, 1, 20), true},
      {"not within: overlapping", "Current Dates", C::NotWithinRange, at(2024, 1, 10), at(2024, 1, 20), false},
      {"within without a second value: open end", "Current Dates", C::WithinRange, at(2024, 1, 1), {}, true},
      {"within without a second value: after the finish", "Current Dates", C::WithinRange, at(2024, 1, 14), {}, false},
      {"not-a-date-time sorts after every date", "Current Start", C::EarlierThan, kUnset, {}, true},
      {"plus infinity sorts after not-a-date-time", "Current Start", C::WithinRange, kUnset, kPlusInfinity, false},
      {"minus infinity sorts first", "Current Start", C::LaterThan, kMinusInfinity, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Schedule s;
    Activity activity("A1000", BaseUnit::Days);
    activity.setCurrentPeriod(Period(at(2024, 1, 8), finishEnd));
    const Activity* stored = s.add(activity);
    FilterCriterion criterion(c.field, c.comparison, c.value1);
    if (c.value2) criterion.value2 = *c.value2;
    EXPECT_EQ(criterion.matches(*stored, s.manager), c.matches);
  }
}

TEST(FilterCriterion, DateFieldsWithoutDatesMatchNothing) {
  Schedule s;
  Activity unstarted("A1000", BaseUnit::Days);
  unstarted.setCurrentPeriod(Period(at(2024, 1, 8), at(2024, 1, 13)));
  const Activity* notStarted = s.add(unstarted);

  Activity startedTask("A1010", BaseUnit::Days);
  // Started but not finished: the actual start is known and the actual finish is not.
  startedTask.setOriginalDuration(days(5));
  startedTask.markStarted(at(2024, 1, 8));
  const Activity* started = s.add(startedTask);

  // Each pair of dates has just one usable end. For early and late dates that is not enough: even
  // "Late Start" matches nothing while the late finish is infinite, although the start itself is
  // set.
  Activity openLate("A1020", BaseUnit::Days);
  openLate.setLateStart(at(2024, 1, 8));
  openLate.setLateFinish(kPlusInfinity);
  openLate.setEarlyStart(at(2024, 1, 8));
  const Activity* halfDated = s.add(openLate);

  struct Case {
    std::string name;
    const Activity* activity;
    std::string field;
  };
  const std::vector<Case> cases = {
      {"unstarted: actual start", notStarted, "Actual Start"},
      {"unstarted: actual finish", notStarted, "Actual Finish"},
      {"unstarted: actual dates", notStarted, "Actual Dates"},
      {"unscheduled: early dates", notStarted, "Early Dates"},
      {"unscheduled: late start", notStarted, "Late Start"},
      {"started: actual finish", started, "Actual Finish"},
      {"late finish at infinity: late start", halfDated, "Late Start"},
      {"late finish at infinity: late dates", halfDated, "Late Dates"},
      {"early finish unset: early start", halfDated, "Early Start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Opposite comparisons are tried together. Without dates both Is Equal To and Is Not Equal To
    // fail, so a negated filter does not pick up undated activities.
    for (const CriteriaComparison comparison :
         {C::IsEqualTo, C::IsNotEqualTo, C::WithinRange, C::NotWithinRange, C::LaterThan, C::EarlierThan}) {
      LogCapture log;
      // Both values are given for each comparison, so no range can fail merely for want of its
      // second value.
      FilterCriterion criterion(c.field, comparison, at(2024, 1, 10), at(2024, 1, 11));
      EXPECT_FALSE(criterion.matches(*c.activity, s.manager));
      // Missing dates are an ordinary state of an activity and are not reported, unlike a
      // comparison that the kind refuses.
      EXPECT_TRUE(log.lines().empty());
    }
  }
  // The actual start needs no finish beside it, in contrast to the early and late starts above.
  EXPECT_TRUE(FilterCriterion("Actual Start", C::IsEqualTo, at(2024, 1, 8)).matches(*started, s.manager));
}

// 10 days at completion, 6 remaining, an actual duration field that says
// otherwise (it must not count).
Activity inProgressFrom(const std::string& id, const Instant& start) {
  Activity task(id, BaseUnit::Days);
  task.setOriginalDuration(days(10));
  task.setDurationAtCompletion(days(10));
  task.markStarted(start);
  task.setRemainingDuration(days(6));
  task.setActualDuration(days(1));
  return task;
}

TEST(FilterCriterion, ActualDatesOfAnActivityInProgressEndWhereItsWorkedDurationEnds) {
  Schedule s;
  // 4 days worked from Monday 8 January on the 5-day calendar end with
  // Thursday 11 January (12th, 00:00).
  const Activity* inProgress = s.add(inProgressFrom("A1000", at(2024, 1, 8)));
  // The two checks enclose the end of the period: later than one microsecond before midnight on
  // the 12th, but not later than midnight itself.
  EXPECT_TRUE(
      FilterCriterion("Actual Dates", C::LaterThan, at(2024, 1, 12) - microseconds(1)).matches(*inProgress, s.manager));
  EXPECT_FALSE(FilterCriterion("Actual Dates", C::LaterThan, at(2024, 1, 12)).matches(*inProgress, s.manager));
  // A range starting exactly at the computed end still touches the period.
  EXPECT_TRUE(FilterCriterion("Actual Dates", C::WithinRange, at(2024, 1, 12), at(2024, 1, 20))
                  .matches(*inProgress, s.manager));
  EXPECT_TRUE(FilterCriterion("Actual Dates", C::IsEqualTo, at(2024, 1, 8)).matches(*inProgress, s.manager));

  // Over a weekend: the same work from Thursday ends with Tuesday.
  const Activity* overWeekend = s.add(inProgressFrom("A1010", at(2024, 1, 11)));
  // The four days are Thursday 11, Friday 12, Monday 15 and Tuesday 16 January, so the end lies at
  // midnight on the 17th: later than the 16th, not later than the 17th.
  EXPECT_TRUE(FilterCriterion("Actual Dates", C::LaterThan, at(2024, 1, 16)).matches(*overWeekend, s.manager));
  EXPECT_FALSE(FilterCriterion("Actual Dates", C::LaterThan, at(2024, 1, 17)).matches(*overWeekend, s.manager));

  Activity done("A1020", BaseUnit::Days);
  done.setOriginalDuration(days(5));
  // With both actual dates known, the recorded finish is the end of the period and nothing is
  // computed from durations.
  done.setActualPeriod(Period(at(2024, 1, 1), at(2024, 1, 6)));
  const Activity* complete = s.add(done);
  EXPECT_TRUE(FilterCriterion("Actual Dates", C::LaterThan, at(2024, 1, 5)).matches(*complete, s.manager));
  EXPECT_FALSE(FilterCriterion("Actual Dates", C::LaterThan, at(2024, 1, 6)).matches(*complete, s.manager));
  EXPECT_TRUE(FilterCriterion("Actual Finish", C::IsEqualTo, at(2024, 1, 6)).matches(*complete, s.manager));
}

TEST(FilterCriterion, EarlyAndLateFieldsReadTheirPeriods) {
  Schedule s;
  Activity activity("A1000", BaseUnit::Days);
  activity.setEarlyStart(at(2024, 1, 8));
  activity.setEarlyFinish(at(2024, 1, 13));
  activity.setLatePeriod(Period(at(2024, 1, 15), at(2024, 1, 20)));
  const Activity* stored = s.add(activity);
  struct Case {
    std::string field;
    Instant equalTo;
  };
  // The fields named Dates equal the start of their period, and so share their value with the
  // Start fields.
  const std::vector<Case> cases = {{"Early Dates", at(2024, 1, 8)},   {"Early Start", at(2024, 1, 8)},
                                   {"Early Finish", at(2024, 1, 13)}, {"Late Dates", at(2024, 1, 15)},
                                   {"Late Start", at(2024, 1, 15)},   {"Late Finish", at(2024, 1, 20)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_TRUE(FilterCriterion(c.field, C::IsEqualTo, c.equalTo).matches(*stored, s.manager));
  }
  // Later Than tells the two fields apart: the whole late period reaches the 20th, but its start
  // is the 15th, before the date asked for.
  EXPECT_TRUE(FilterCriterion("Late Dates", C::LaterThan, at(2024, 1, 19)).matches(*stored, s.manager));
  EXPECT_FALSE(FilterCriterion("Late Start", C::LaterThan, at(2024, 1, 19)).matches(*stored, s.manager));
}

TEST(FilterCriterion, NumberComparisonsOnDatesAreRefused) {
  Schedule s;
  Activity activity("A1000", BaseUnit::Days);
  activity.setCurrentPeriod(Period(at(2024, 1, 8), at(2024, 1, 13)));
  const Activity* stored = s.add(activity);
  for (const CriteriaComparison comparison :
       {C::Contains, C::DoesNotContain, C::GreaterThan, C::LessThan, C::LessThanOrEqualTo, C::GreaterThanOrEqualTo}) {
    SCOPED_TRACE(criteriaComparisonName(comparison));
    LogCapture log;
    // The start is after 1 January, so Greater Than would hold if dates accepted it. Dates are
    // compared with Later Than and Earlier Than instead.
    EXPECT_FALSE(FilterCriterion("Current Start", comparison, at(2024, 1, 1)).matches(*stored, s.manager));
    EXPECT_EQ(log.count(google::GLOG_ERROR, "Invalid criteria found while filtering"), 1);
  }
}

// ---- Calendar criteria ----

TEST(FilterCriterion, CalendarCriteriaCompareTheCalendarNameExactly) {
  Schedule s;
  const Activity* assigned = s.described("A1000", "Night shift");
  s.manager.assignCalendar(assigned, s.manager.getCalendarByName("7 Day"));
  // No calendar is assigned here, so the activity is compared by the name of the schedule's
  // default calendar, "5 Day".
  const Activity* byDefault = s.described("A1010", "Day shift");

  struct Case {
    std::string name;
    const Activity* activity;
    CriteriaComparison comparison;
    std::string calendar;
    bool matches;
  };
  const std::vector<Case> cases = {
      {"assigned calendar", assigned, C::IsEqualTo, "7 Day", true},
      {"case matters", assigned, C::IsEqualTo, "7 day", false},
      {"not equal", assigned, C::IsNotEqualTo, "5 Day", true},
      {"default calendar", byDefault, C::IsEqualTo, "5 Day", true},
      {"default calendar, not equal", byDefault, C::IsNotEqualTo, "5 Day", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FilterCriterion("Calendar", c.comparison, c.calendar).matches(*c.activity, s.manager), c.matches);
  }

  LogCapture log;
  // "7 Day" does contain "Day", yet calendars accept only equality and inequality, so the
  // criterion is refused and reported.
  EXPECT_FALSE(FilterCriterion("Calendar", C::Contains, "Day").matches(*assigned, s.manager));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid criteria found while filtering"));
}

TEST(FilterCriterion, AnActivityWithoutACalendarHasNoCalendarName) {
  // A bare manager without calendars, so there is not even a default to fall back on. Neither Is
  // Equal To nor Is Not Equal To matches then.
  ActivityManager manager(BaseUnit::Days);
  const Activity* activity = manager.addActivity(Activity("A1000", BaseUnit::Days));
  EXPECT_FALSE(FilterCriterion("Calendar", C::IsEqualTo, "").matches(*activity, manager));
  EXPECT_FALSE(FilterCriterion("Calendar", C::IsNotEqualTo, "5 Day").matches(*activity, manager));
}

// ---- Activity code criteria ----

struct CodedSchedule : Schedule {
  schedule::Uuid phase;
  Activity* design = nullptr;  // Phase = Design
  Activity* build = nullptr;   // Phase = Build
  Activity* uncoded = nullptr;

  // The code has to exist before values can be added under it, and the activities before values
  // can be assigned to them. The third activity stays without a value on purpose.
  CodedSchedule() {
    phase = manager.findOrAddActivityCode("Phase")->getUuid();
    design = described("A1000", "Design");
    build = described("A1010", "Build");
    uncoded = described("A1020", "Handover");
    manager.assignActivityCode(design->getUuid(), phase, *manager.findOrAddCodeValue(phase, "Design"));
    manager.assignActivityCode(build->getUuid(), phase, *manager.findOrAddCodeValue(phase, "Build"));
  }
};

TEST(FilterCriterion, CodeCriteriaCompareTheAssignedValue) {
  CodedSchedule s;
  struct Case {
    std::string name;
    const Activity* activity;
    CriteriaComparison comparison;
    bool matches;
  };
  // Is Not Equal To is not the opposite of Is Equal To here: an activity without a value of the
  // code matches neither. Only one that holds a different value counts as not equal.
  const std::vector<Case> cases = {
      {"equal: holds the value", s.design, C::IsEqualTo, true},
      {"equal: holds another value", s.build, C::IsEqualTo, false},
      {"equal: holds no value", s.uncoded, C::IsEqualTo, false},
      {"not equal: holds the value", s.design, C::IsNotEqualTo, false},
      {"not equal: holds another value", s.build, C::IsNotEqualTo, true},
      {"not equal: holds no value", s.uncoded, C::IsNotEqualTo, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_EQ(FilterCriterion("Phase", c.comparison, "Design").matches(*c.activity, s.manager), c.matches);
    // Holding no value is not an error and leaves the log empty.
    EXPECT_TRUE(log.lines().empty());
  }
}

TEST(FilterCriterion, CodeCriteriaReportUnknownCodesValuesAndComparisons) {
  CodedSchedule s;
  {
    // Each block has its own capture, so a message from one check cannot satisfy the next.
    LogCapture log;
    // The activity holds a value of the code, so the criterion's own value is looked up and found
    // to be unknown.
    EXPECT_FALSE(FilterCriterion("Phase", C::IsEqualTo, "Commissioning").matches(*s.design, s.manager));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR,
                             "Value 'Commissioning' not found in code 'Phase' while evaluating filter criteria"));
  }
  {
    // The value is looked up only for activities that hold a value of the code.
    LogCapture log;
    EXPECT_FALSE(FilterCriterion("Phase", C::IsNotEqualTo, "Commissioning").matches(*s.uncoded, s.manager));
    EXPECT_TRUE(log.lines().empty());
  }
  {
    LogCapture log;
    // The code itself is unknown here. That is reported even for an activity that holds no codes,
    // unlike an unknown value.
    EXPECT_FALSE(FilterCriterion("Area", C::IsEqualTo, "North").matches(*s.uncoded, s.manager));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid criteria found while filtering"));
  }
  {
    LogCapture log;
    // Code and value are both known, so the message can only come from the comparison. Codes
    // accept only equality and inequality.
    EXPECT_FALSE(FilterCriterion("Phase", C::Contains, "Design").matches(*s.design, s.manager));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid criteria found while filtering"));
  }
}

TEST(FilterCriterion, LowerCaseIdNamesAnActivityCode) {
  CodedSchedule s;
  {
    LogCapture log;
    // The activity's ID is A1000, but "id" in small letters is taken as an activity code. No such
    // code exists yet, hence the message.
    EXPECT_FALSE(FilterCriterion("id", C::IsEqualTo, "A1000").matches(*s.design, s.manager));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid criteria found while filtering"));
  }
  const schedule::Uuid idCode = s.manager.findOrAddActivityCode("id")->getUuid();
  s.manager.assignActivityCode(s.design->getUuid(), idCode, *s.manager.findOrAddCodeValue(idCode, "X"));
  // Once a code of that name exists, the same field name compares its assigned value.
  EXPECT_TRUE(FilterCriterion("id", C::IsEqualTo, "X").matches(*s.design, s.manager));
}

// ---- Values that do not fit the kind ----

TEST(FilterCriterion, ValuesThatDoNotFitTheKindNeverMatchNorThrow) {
  CodedSchedule s;
  // Text belongs to ID, calendar and code fields, numbers to float and duration fields, instants
  // to date fields. The fourth entry has a fitting first value, so the second must be checked too.
  const std::vector<FilterCriterion> misfits = {
      FilterCriterion("ID", C::IsEqualTo, 5.0),
      FilterCriterion("Total Float", C::IsEqualTo, "5"),
      FilterCriterion("Early Start", C::IsEqualTo, 5.0),
      FilterCriterion("Total Float", C::WithinRange, 1.0, at(2024, 1, 1)),
      FilterCriterion("Calendar", C::IsEqualTo, at(2024, 1, 1)),
      FilterCriterion("Phase", C::IsEqualTo, 1.0),
  };
  for (const FilterCriterion& criterion : misfits) {
    SCOPED_TRACE(criterion.field);
    EXPECT_FALSE(criterion.valuesFitKind());
    LogCapture log;
    // The fit is tested before anything is compared, so a wrong value type ends in a message and
    // no match and not in an exception from the variant.
    EXPECT_FALSE(criterion.matches(*s.design, s.manager));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "holds values that do not fit its kind"));
  }
  // The code and calendar kinds never use a second value.
  EXPECT_TRUE(FilterCriterion("Phase", C::IsEqualTo, "Design", 2.0).valuesFitKind());
}

// ---- XML ----

TEST(FilterCriterion, WritesTheAttributesOfItsKind) {
  struct Case {
    std::string name;
    FilterCriterion criterion;
    std::string xml;
  };
  // Text, number and date criteria use value1 and value2, a code uses value, and a calendar uses
  // calendar. Numbers are written with up to 17 significant digits, enough to restore a double
  // exactly, which is why 99.99 appears as 99.989999999999995 while 0.01 and 6 stay short.
  const std::vector<Case> cases = {
      {"string with two values", FilterCriterion("Description", C::WithinRange, "A", "C"),
       R"(<criteria type="String" equality="Within Range" field="Description" value1="A" value2="C"/>)"},
      {"number with 17 digits", FilterCriterion("Percent Complete", C::WithinRange, 0.01, 99.99),
       R"(<criteria type="Number" equality="Within Range" field="Percent Complete" value1="0.01" )"
       R"(value2="99.989999999999995"/>)"},
      {"whole number", FilterCriterion("Total Float", C::LessThan, 6.0),
       R"(<criteria type="Number" equality="Less Than" field="Total Float" value1="6"/>)"},
      {"instant in whole seconds", FilterCriterion("Early Start", C::LaterThan, at(2024, 3, 4, 7, 5, 9)),
       R"(<criteria type="DateTime" equality="Later Than" field="Early Start" value1="Mon, 04 Mar 2024 07:05:09"/>)"},
      {"unset instant", FilterCriterion("Late Dates", C::WithinRange, at(2024, 1, 1), kUnset),
       R"(<criteria type="DateTime" equality="Within Range" field="Late Dates" value1="Mon, 01 Jan 2024 00:00:00" )"
       R"(value2="not-a-date-time"/>)"},
      {"code and value, never a second value", FilterCriterion("Phase", C::IsEqualTo, "Design", "Build"),
       R"(<criteria type="ActivityCode" equality="Is Equal To" field="Phase" value="Design"/>)"},
      {"calendar", FilterCriterion("Calendar", C::IsNotEqualTo, "7 Day"),
       R"(<criteria type="Calendar" equality="Is Not Equal To" field="Calendar" calendar="7 Day"/>)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tinyxml2::XMLDocument document;
    // The caller creates and names the element; serialize() only fills in its attributes.
    tinyxml2::XMLElement* element = document.NewElement("criteria");
    document.InsertEndChild(element);
    ASSERT_TRUE(c.criterion.serialize(element));
    EXPECT_EQ(compactXml(element), c.xml);
  }
}

TEST(FilterCriterion, ReadsBackWhatItWrites) {
  // The numbers are chosen to need all their digits: 0.1 + 0.2 is slightly more than 0.3, and a
  // third has no exact form. Writing fewer than 17 digits would make the final comparison fail.
  const std::vector<FilterCriterion> criteria = {
      FilterCriterion("ID", C::Contains, "A10"),
      FilterCriterion("Description", C::WithinRange, "a & b", "<c>"),
      FilterCriterion("Total Float", C::LessThanOrEqualTo, 0.0),
      FilterCriterion("Percent Complete", C::WithinRange, 0.1 + 0.2, 1.0 / 3.0),
      FilterCriterion("Free Float", C::GreaterThan, -1e-300),
      FilterCriterion("Current Dates", C::WithinRange, at(2024, 1, 31, 8, 30), at(2024, 2, 29)),
      FilterCriterion("Actual Start", C::IsNotEqualTo, kUnset),
      FilterCriterion("Phase", C::IsNotEqualTo, "Design"),
      FilterCriterion("Calendar", C::IsEqualTo, "5 Day"),
  };
  for (const FilterCriterion& criterion : criteria) {
    SCOPED_TRACE(criterion.field);
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* element = document.NewElement("criteria");
    document.InsertEndChild(element);
    ASSERT_TRUE(criterion.serialize(element));
    const std::optional<FilterCriterion> back = readCriterion(element);
    // A fatal check, because the optional is dereferenced on the next line.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, criterion);
  }
}

// Returns the criterion by value, so it outlives the document. A parse failure is only recorded
// and the function goes on, since a fatal assertion is not possible in a function that returns a
// value.
std::optional<FilterCriterion> readXml(const std::string& xml) {
  tinyxml2::XMLDocument document;
  EXPECT_EQ(document.Parse(xml.c_str()), tinyxml2::XML_SUCCESS);
  return readCriterion(document.FirstChildElement());
}

TEST(FilterCriterion, ReadingFailsOnUnknownComparisonsAndNumbers) {
  // A number has to use up its whole text, so "5x" and an empty value fail like a word does. The
  // last case shows that the second value is held to the same rule.
  for (const std::string xml :
       {R"(<criteria type="String" equality="is equal to" field="ID" value1="A"/>)",
        R"(<criteria type="Number" equality="Is Equal To" field="Total Float" value1="5x"/>)",
        R"(<criteria type="Number" equality="Is Equal To" field="Total Float" value1=""/>)",
        R"(<criteria type="Number" equality="Within Range" field="Total Float" value1="1" value2="ten"/>)"}) {
    SCOPED_TRACE(xml);
    EXPECT_THROW(readXml(xml), base::file_error);
  }
}

TEST(FilterCriterion, AnUnreadableDateReadsAsUnset) {
  const auto criterion =
      readXml(R"(<criteria type="DateTime" equality="Is Equal To" field="Early Start" value1="last Tuesday"/>)");
  ASSERT_TRUE(criterion.has_value());
  // An unreadable date does not throw as an unreadable number does. The criterion is kept with an
  // unset first value.
  EXPECT_TRUE(std::get<Instant>(criterion->value1).is_not_a_date_time());
  EXPECT_FALSE(criterion->value2.has_value());
}

TEST(FilterCriterion, ReadingSkipsOtherTypesSilentlyAndIncompleteCriteriaWithAMessage) {
  struct Case {
    std::string name;
    std::string xml;
    bool logged;
  };
  // The type is looked at first. Without a known one the element is passed over in silence, and
  // only then do missing attributes count as a fault worth a message. A code criterion with value1
  // in place of value is incomplete.
  const std::vector<Case> cases = {
      {"unknown type", R"(<criteria type="Boolean" equality="Is Equal To" field="ID" value1="A"/>)", false},
      {"type names are exact", R"(<criteria type="string" equality="Is Equal To" field="ID" value1="A"/>)", false},
      {"no type", R"(<criteria equality="Is Equal To" field="ID" value1="A"/>)", false},
      {"no field", R"(<criteria type="String" equality="Is Equal To" value1="A"/>)", true},
      {"no equality", R"(<criteria type="Number" field="Total Float" value1="1"/>)", true},
      {"no value1", R"(<criteria type="DateTime" equality="Is Equal To" field="Early Start"/>)", true},
      {"no code value", R"(<criteria type="ActivityCode" equality="Is Equal To" field="Phase" value1="A"/>)", true},
      {"no calendar", R"(<criteria type="Calendar" equality="Is Equal To" field="Calendar"/>)", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_FALSE(readXml(c.xml).has_value());
    EXPECT_EQ(!log.lines().empty(), c.logged);
  }
  EXPECT_FALSE(readCriterion(nullptr).has_value());
}

TEST(FilterCriterion, ReadingFitsValuesOfAnotherTypeToTheFieldsKind) {
  struct Case {
    std::string name;
    std::string xml;
    std::optional<FilterCriterion> expected;
  };
  // The type attribute decides how the values are read, the field decides what they must become.
  // Text can be converted, so "-2" becomes -2.0 for a float field, but a number is not turned into
  // text. Text that is no number is skipped here, whereas under type Number it throws.
  const std::vector<Case> cases = {
      {"numeric text for a number field",
       R"(<criteria type="String" equality="Within Range" field="Total Float" value1="-2" value2="4.5"/>)",
       FilterCriterion("Total Float", C::WithinRange, -2.0, 4.5)},
      {"date text for a date field",
       R"(<criteria type="ActivityCode" equality="Later Than" field="Early Start" value="Mon, 01 Jan 2024 08:00:00"/>)",
       FilterCriterion("Early Start", C::LaterThan, at(2024, 1, 1, 8))},
      {"text for a text field under another type",
       R"(<criteria type="Calendar" equality="Is Equal To" field="ID" calendar="A1000"/>)",
       FilterCriterion("ID", C::IsEqualTo, "A1000")},
      {"a number for a text field", R"(<criteria type="Number" equality="Is Equal To" field="ID" value1="1000"/>)",
       std::nullopt},
      {"text that is no number for a number field",
       R"(<criteria type="String" equality="Is Equal To" field="Total Float" value1="five"/>)", std::nullopt},
      {"an instant for a code",
       R"(<criteria type="DateTime" equality="Is Equal To" field="Phase" value1="Mon, 01 Jan 2024 00:00:00"/>)",
       std::nullopt},
      {"a second value that is no number",
       R"(<criteria type="String" equality="Within Range" field="Total Float" value1="1" value2="x"/>)", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    const auto criterion = readXml(c.xml);
    EXPECT_EQ(criterion, c.expected);
    // The message appears exactly when the criterion is dropped; a successful conversion is
    // silent.
    EXPECT_EQ(log.contains(google::GLOG_ERROR, "cannot compare; skipped"), !c.expected.has_value());
  }
}

TEST(FilterCriterion, ValuesThatDoNotFitTheKindAreNotWritten) {
  tinyxml2::XMLDocument document;
  tinyxml2::XMLElement* element = document.NewElement("criteria");
  document.InsertEndChild(element);
  LogCapture log;
  EXPECT_FALSE(FilterCriterion("Total Float", C::IsEqualTo, "zero").serialize(element));
  // No attribute is present, not even type or field: the fit is checked before the first one is
  // written, so a refused criterion leaves no half-filled element.
  EXPECT_EQ(element->FirstAttribute(), nullptr);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "holds values that do not fit its kind"));
  // This criterion fits its kind, so the refusal is due to the null element alone.
  EXPECT_FALSE(FilterCriterion("Total Float", C::IsEqualTo, 0.0).serialize(nullptr));
}

}  // namespace
