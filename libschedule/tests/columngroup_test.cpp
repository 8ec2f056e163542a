/*
 * Checks three layers in turn: how two typed field values are compared under a numeric code, how a
 * condition obtains the two values it compares, and how a group of conditions decides whether it
 * applies to an activity row. The value tests run a table of pairs through compareFieldValues; the
 * condition tests then draw operands from fixed, context-dependent and bound sources; the group
 * tests combine conditions with known results before trying real fields. Fixtures are local to
 * each test, so none is carried over to the next. The last test covers only how a layout stores
 * its groups.
 */
#include "layout/columngroup.h"

#include "columns/identitycolumns.h"
#include "columntestproject.h"
#include "costaccount.h"
#include "logcapture.h"
#include "scheduletime.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace schedule;

namespace {

using schedule::data::activity::ActivityDataContext;
using scheduletest::at;
using scheduletest::days;

// What codes 0 to 5 (not equal, equal, greater, greater or equal, less, less
// or equal) give for one pair.
using Outcomes = std::array<bool, 6>;
// The index is the code, so an equal pair with a full order satisfies 1, 3 and 5: equal and both
// "or equal" codes.
constexpr Outcomes kEqual = {false, true, false, true, false, true};
constexpr Outcomes kLess = {true, false, false, false, true, true};
// Mirror of kLess: swapping the operands exchanges codes 2 and 4 and codes 3 and 5, while 0 and 1
// keep their result.
constexpr Outcomes kGreater = {true, false, true, true, false, false};
// Values without an order, or unordered to each other: only codes 0 and 1 can hold.
constexpr Outcomes kUnequalUnordered = {true, false, false, false, false, false};
// Codes 3 and 5 stay false even though the values are equal, so for these types "greater or equal"
// cannot be read as "greater, or else equal".
constexpr Outcomes kEqualUnordered = {false, true, false, false, false, false};
// Periods that meet (the first ends where the second begins) are apart enough
// for "or equal" but not for the strict order.
constexpr Outcomes kTouchingBefore = {true, false, false, false, false, true};
// For 5-9 January against 1-5 January, code 3 holds because the start equals the other's end, and
// code 2 fails because there is no gap between them. Code 1 fails as well, since the periods
// differ.
constexpr Outcomes kTouchingAfter = {true, false, false, true, false, false};

// The empty braces zero the other bytes, so ids built from the same argument are equal and
// different arguments are told apart by byte 0 alone.
Uuid uuidOfBytes(std::uint8_t first) {
  Uuid id{};
  id.data[0] = first;
  return id;
}

// Both arguments are days of January 2024. The end is an instant at the start of endDay, so
// daysOf(1, 5) and daysOf(5, 9) share one boundary and do not overlap.
RealBasePeriod daysOf(int firstDay, int endDay) {
  return RealBasePeriod(at(2024, 1, firstDay), at(2024, 1, endDay), BaseUnit::Days);
}

Instant special(boost::date_time::special_values value) { return Instant(value); }

// Objects whose addresses are ordered: elements of one array.
struct AddressedObjects {
  // Both accounts receive a pointer to the caller's schedule. The test declares its project before
  // this object, so the schedule is destroyed after the accounts.
  explicit AddressedObjects(ActivityManager& schedule)
      : accounts{CostAccount("First", &schedule), CostAccount("Second", &schedule)} {}

  // Comparison cases hold pointers into this array and the next one, so the object must stay where
  // it is for as long as those cases are in use.
  std::array<Storepoint, 2> storepoints{Storepoint("First", std::make_unique<ActivityManager>(BaseUnit::Days)),
                                        Storepoint("Second", std::make_unique<ActivityManager>(BaseUnit::Days))};
  std::array<CostAccount, 2> accounts;

  // Uses the aliasing constructor with an empty owner: the result points at the array element but
  // owns nothing, so dropping it deletes nothing. A shared_ptr made directly from the address
  // would try to delete an element that belongs to the array.
  std::shared_ptr<CostAccount> account(std::size_t index) {
    return std::shared_ptr<CostAccount>(std::shared_ptr<void>(), &accounts[index]);
  }
};

// One row of the table, read as "left code right": outcomes[4], for example, is the expected
// answer to "left is less than right".
struct ComparisonCase {
  std::string name;
  ActivityFieldValue left;
  ActivityFieldValue right;
  Outcomes outcomes;
};

// The storepoint and account rows point into objects, so the returned table must not outlive it.
// The project must have at least two calendars, because the calendar rows index 0 and 1.
std::vector<ComparisonCase> comparisonCases(AddressedObjects& objects, const columntest::ColumnTestProject& p) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const auto& calendars = p.schedule.getCalendars();
  // A second handle to the same calendar, so that the equal row does not compare one shared_ptr
  // variable with itself.
  const std::shared_ptr<Calendar> calendarCopy = calendars[0];

  auto relationship = [&](Activity* from, Activity* to, BaseSpan lag) {
    Relationship r(from, to);
    r.setLag(lag);
    return r;
  };
  const RelationshipList one{relationship(p.design, p.build, days(0))};
  // Begins with the same link as the list above, so the two differ only by the extra entry at the
  // end. A comparison that stopped at the shorter length would wrongly find them equal.
  const RelationshipList two{relationship(p.design, p.build, days(0)), relationship(p.build, p.test, days(0))};
  // The same link with a lag of 2 days in place of 0, so the lag alone has to make the lists
  // unequal.
  const RelationshipList otherLag{relationship(p.design, p.build, days(2))};

  // The resource rows reuse these two handles in both orders. Crew then crane is not equal to
  // crane then crew, so a list is compared position by position and not as a set.
  auto crew = std::make_shared<Resource>("Crew", Resource::Labor, "hours", BaseUnit::Days, 10.0, 1.0,
                                         currency_t(100'000), currency_t(0));
  auto crane = std::make_shared<Resource>("Crane", Resource::NonLabor, "hours", BaseUnit::Days, 8.0, 1.0,
                                          currency_t(50'000), currency_t(0));
  using Resources = std::vector<std::shared_ptr<Resource>>;

  // Several rows pin a rule that a simpler comparison would miss. Byte 0x80 comes after 0x7f,
  // whereas as a signed char it would be -128 and come first. Two weeks are less than 3 days
  // because only the counts 2 and 3 are ordered; 3 days and 3 weeks tie on count but differ in
  // unit, so only "not equal" holds. Instants run from minus infinity through proper dates and
  // not-a-date-time to plus infinity. The sum 0.1 + 0.2 is slightly above 0.3 in binary floating
  // point, so doubles are compared without a tolerance.
  return {
      {"uuid equal", uuidOfBytes(0x10), uuidOfBytes(0x10), kEqual},
      {"uuid bytes are unsigned", uuidOfBytes(0x7f), uuidOfBytes(0x80), kLess},
      {"uuid later byte decides", Uuid{{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}}, uuidOfBytes(1), kGreater},
      {"text equal", std::string("Design"), std::string("Design"), kEqual},
      {"text by bytes", std::string("abc"), std::string("abd"), kLess},
      {"text case-sensitive", std::string("Abc"), std::string("abc"), kLess},
      {"text proper prefix is less", std::string("ab"), std::string("abc"), kLess},
      {"text bytes are unsigned", std::string("a\x80"), std::string("a\x7f"), kGreater},
      {"constraint types", ConstraintType::MustStartOn, ConstraintType::AsLateAsPossible, kGreater},
      {"constraint types equal", ConstraintType::StartNoLater, ConstraintType::StartNoLater, kEqual},
      {"storepoints by identity", &objects.storepoints[1], &objects.storepoints[1], kEqual},
      {"storepoints by address", &objects.storepoints[0], &objects.storepoints[1], kLess},
      {"spans 3 days and 3 weeks", days(3), BaseSpan(3, BaseUnit::Weeks), kUnequalUnordered},
      {"spans by count whatever the unit", BaseSpan(2, BaseUnit::Weeks), days(3), kLess},
      {"spans counts are signed", days(-1), days(1), kLess},
      {"spans equal", days(3), days(3), kEqual},
      {"spans greater", days(5), BaseSpan(4, BaseUnit::Hours), kGreater},
      {"periods 1-5 and 5-9 January", daysOf(1, 5), daysOf(5, 9), kTouchingBefore},
      {"periods 5-9 and 1-5 January", daysOf(5, 9), daysOf(1, 5), kTouchingAfter},
      {"periods wholly before", daysOf(1, 5), daysOf(8, 12), kLess},
      {"periods wholly after", daysOf(8, 12), daysOf(1, 5), kGreater},
      {"periods overlapping", daysOf(1, 6), daysOf(5, 9), kUnequalUnordered},
      {"periods inside one another", daysOf(1, 12), daysOf(5, 9), kUnequalUnordered},
      {"periods equal", daysOf(1, 5), daysOf(1, 5), kEqualUnordered},
      {"periods differing only in unit", daysOf(1, 5), RealBasePeriod(at(2024, 1, 1), at(2024, 1, 5), BaseUnit::Hours),
       kUnequalUnordered},
      {"instants", at(2024, 1, 1), at(2024, 1, 1, 0, 0, 1), kLess},
      {"instants equal", at(2024, 3, 4, 5), at(2024, 3, 4, 5), kEqual},
      {"not-a-date-time after proper instants", special(boost::date_time::not_a_date_time), at(2024, 1, 1), kGreater},
      {"not-a-date-time equals itself", special(boost::date_time::not_a_date_time),
       special(boost::date_time::not_a_date_time), kEqual},
      {"minus infinity first", special(boost::date_time::neg_infin), at(1400, 1, 1), kLess},
      {"plus infinity after not-a-date-time", special(boost::date_time::pos_infin),
       special(boost::date_time::not_a_date_time), kGreater},
      {"activity types", Activity::StartMilestone, Activity::Hammock, kLess},
      {"percents", percent_t(0.25), percent_t(0.5), kLess},
      {"percents equal", percent_t(0.5), percent_t(0.5), kEqual},
      {"percent NaN", percent_t(nan), percent_t(nan), kUnequalUnordered},
      {"currency amounts", currency_t(-100), currency_t(50), kLess},
      {"currency equal", currency_t(1'234'567'890'123), currency_t(1'234'567'890'123), kEqual},
      {"calendar shared twice", calendars[0], calendarCopy, kEqualUnordered},
      {"different calendars", calendars[0], calendars[1], kUnequalUnordered},
      {"cost accounts by identity", objects.account(0), objects.account(0), kEqual},
      {"cost accounts by address", objects.account(1), objects.account(0), kGreater},
      {"ints are signed", std::int32_t(-5), std::int32_t(3), kLess},
      {"ints equal", std::int32_t(7), std::int32_t(7), kEqual},
      {"doubles exactly", 0.1 + 0.2, 0.3, kGreater},
      {"doubles equal", 2.5, 2.5, kEqual},
      {"double NaN against a number", nan, 1.0, kUnequalUnordered},
      {"number against a double NaN", 1.0, nan, kUnequalUnordered},
      {"double NaN against itself", nan, nan, kUnequalUnordered},
      {"relationship lists equal", two, two, kEqualUnordered},
      {"relationship lists of different lengths", one, two, kUnequalUnordered},
      {"relationship lists differing in a lag", one, otherLag, kUnequalUnordered},
      {"relationship lists both empty", RelationshipList{}, RelationshipList{}, kEqualUnordered},
      {"resource lists equal", Resources{crew, crane}, Resources{crew, crane}, kEqualUnordered},
      {"resource lists in another order", Resources{crew, crane}, Resources{crane, crew}, kUnequalUnordered},
      {"resource lists of different lengths", Resources{crew}, Resources{crew, crane}, kUnequalUnordered},
      {"accrual", ResourceAssignment::Start, ResourceAssignment::Prorated, kLess},
      {"accrual equal", ResourceAssignment::End, ResourceAssignment::End, kEqual},
      {"false before true", false, true, kLess},
      {"flags equal", true, true, kEqual},
  };
}

// Runs each row under the six defined codes and then under codes outside that range, while
// recording which variant alternatives the table has exercised.
TEST(ColumnGroupComparison, EachAlternativeComparesByItsOwnRule) {
  columntest::ColumnTestProject p;
  AddressedObjects objects(p.schedule);
  const auto cases = comparisonCases(objects, p);

  // One flag per alternative of the variant. If an alternative is added to ActivityFieldValue
  // without a row in the table, the closing loop fails and names its index.
  std::vector<bool> alternativeSeen(std::variant_size_v<ActivityFieldValue>, false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Looking at the left value is enough, because both sides of a row are meant to hold the same
    // alternative; a mixed row would fail wherever its outcomes expect true.
    alternativeSeen[c.left.index()] = true;
    for (std::int32_t code = 0; code < 6; ++code) {
      SCOPED_TRACE(code);
      EXPECT_EQ(compareFieldValues(c.left, code, c.right), c.outcomes[code]);
    }
    // An undefined code must give false and not fall back to some default comparison. The negative
    // and the largest value also cover code that would use the number as an index.
    for (std::int32_t code : {6, 7, 8, -1, std::numeric_limits<std::int32_t>::max()}) {
      SCOPED_TRACE(code);
      EXPECT_FALSE(compareFieldValues(c.left, code, c.right));
    }
  }
  for (std::size_t index = 0; index < alternativeSeen.size(); ++index) {
    EXPECT_TRUE(alternativeSeen[index]) << "no case for alternative " << index;
  }
}

// Values of different types are not "unequal" but incomparable, so code 0 is expected to fail
// along with the rest.
TEST(ColumnGroupComparison, ValuesOfDifferentAlternativesNeverCompare) {
  // Several pairs would be equal under C++'s own conversions, such as 3 and 3.0 or true and 1. A
  // comparison that converted its operands would therefore hold for code 1 and be caught here.
  const std::vector<std::pair<ActivityFieldValue, ActivityFieldValue>> pairs = {
      {at(2024, 1, 1), std::string("2024-01-01")},
      {std::int32_t(3), 3.0},
      {percent_t(0.5), 0.5},
      {days(3), std::int32_t(3)},
      {true, std::int32_t(1)},
      {ConstraintType::AsLateAsPossible, Activity::StartMilestone},
  };
  for (const auto& [left, right] : pairs) {
    SCOPED_TRACE(testing::Message() << "alternatives " << left.index() << " and " << right.index());
    // The range starts below the first defined code and runs past the last, and both operand
    // orders are tried, so the answer cannot depend on which side's type is looked at first.
    for (std::int32_t code = -1; code <= 8; ++code) {
      EXPECT_FALSE(compareFieldValues(left, code, right)) << "code " << code;
      EXPECT_FALSE(compareFieldValues(right, code, left)) << "code " << code;
    }
  }
}

// The calendar is looked up for the given activity, so a context belongs to one row and the loops
// below build a new one for each activity. The null last member leaves the context without a
// resource, which later tests use to get a field with no value.
ActivityDataContext contextOf(columntest::ColumnTestProject& p, const Activity* activity) {
  return ActivityDataContext{&p.project, &p.storepoint, &p.layout, p.schedule.getCalendar(activity), nullptr};
}

// Makes an unbound source, which reads its field from whichever activity is passed to holds().
// Sources take a plain int id, which is also what lets a later test pass ids outside the enum.
GroupValueSource field(ActivityFieldId id) { return GroupValueSource::field(static_cast<int>(id)); }

// Converting to std::string first makes the value text by type; a bare const char* is a pointer,
// which C++ also allows to become a bool.
GroupValueSource text(const char* value) { return GroupValueSource::fixed(std::string(value)); }

TEST(GroupCondition, FieldsOfTheActivityUnderTestAreCompared) {
  columntest::ColumnTestProject p;
  const GroupCondition isDesign{field(ActivityFieldId::Id), GroupComparison::Equal, text("A1000")};
  // Spans are ordered by count whatever their unit, so a threshold of 0 days also suits a float
  // kept in another unit: a positive count passes, while zero or a negative count fails.
  const GroupCondition late{field(ActivityFieldId::TotalFloat), GroupComparison::Greater,
                            GroupValueSource::fixed(days(0))};

  std::vector<std::string> designs;
  std::vector<std::string> floating;
  for (const Activity* activity : p.rows()) {
    if (isDesign.holds(activity, contextOf(p, activity))) designs.push_back(activity->getId());
    if (late.holds(activity, contextOf(p, activity))) floating.push_back(activity->getId());
  }
  EXPECT_EQ(designs, std::vector<std::string>{"A1000"});
  EXPECT_EQ(floating, std::vector<std::string>{"A1030"});
}

// Sets bound sources, which carry their own object, beside unbound ones, which follow the
// arguments of holds(), for activity fields first and storepoint fields second.
TEST(GroupCondition, BoundSourcesIgnoreTheActivityAndContextUnderTest) {
  columntest::ColumnTestProject p;
  const ActivityDataContext designContext = contextOf(p, p.design);
  const int startOrdinal = static_cast<int>(ActivityFieldId::CurrentStartCalendarOrdinal);
  const auto designStart = getFieldValue(p.design, designContext, startOrdinal);
  // The value is dereferenced just below, so the test must stop here if it is missing.
  ASSERT_TRUE(designStart);

  const GroupCondition boundStart{GroupValueSource::boundField(startOrdinal, p.design, designContext),
                                  GroupComparison::Equal, GroupValueSource::fixed(*designStart)};
  const GroupCondition unboundStart{GroupValueSource::field(startOrdinal), GroupComparison::Equal,
                                    GroupValueSource::fixed(*designStart)};
  const ActivityDataContext noStorepoint{};

  // The ordinal needs the storepoint: the bound source brings its own.
  for (const Activity* activity : p.rows()) {
    SCOPED_TRACE(activity->getId());
    EXPECT_TRUE(boundStart.holds(activity, contextOf(p, activity)));
    EXPECT_TRUE(boundStart.holds(activity, noStorepoint));
    // This fails for the design row too, although its ordinal is the expected one: without a
    // storepoint there is no value to compare.
    EXPECT_FALSE(unboundStart.holds(activity, noStorepoint));
  }
  EXPECT_TRUE(unboundStart.holds(p.design, designContext));
  EXPECT_FALSE(unboundStart.holds(p.build, contextOf(p, p.build)));
  // A null activity is acceptable here because one operand is bound and the other is fixed, so
  // neither needs the activity under test.
  EXPECT_TRUE(boundStart.holds(nullptr, noStorepoint));

  Storepoint other("Other", std::make_unique<ActivityManager>(BaseUnit::Days));
  const int uuidField = static_cast<int>(StorepointFieldId::StorepointUuid);
  const GroupCondition boundStorepoint{GroupValueSource::boundStorepointField(uuidField, &other),
                                       GroupComparison::Equal, GroupValueSource::fixed(other.uuid)};
  const GroupCondition contextStorepoint{GroupValueSource::storepointField(uuidField), GroupComparison::Equal,
                                         GroupValueSource::fixed(other.uuid)};
  // A copy in which only the storepoint is replaced, so the change from false to true in the last
  // two checks of this block comes from the context alone.
  ActivityDataContext otherContext = contextOf(p, p.build);
  otherContext.storepoint = &other;
  EXPECT_TRUE(boundStorepoint.holds(p.build, contextOf(p, p.build)));
  EXPECT_TRUE(boundStorepoint.holds(p.build, noStorepoint));
  EXPECT_FALSE(contextStorepoint.holds(p.build, contextOf(p, p.build)));
  EXPECT_TRUE(contextStorepoint.holds(p.build, otherContext));

  const GroupCondition projectStart{
      GroupValueSource::storepointField(static_cast<int>(StorepointFieldId::StorepointProjectStart)),
      GroupComparison::Equal, GroupValueSource::fixed(at(2024, 1, 1))};
  EXPECT_TRUE(projectStart.holds(p.build, contextOf(p, p.build)));
}

// When an operand is a pair, its second source supplies the value and the first is ignored, on
// either side of the condition.
TEST(GroupCondition, APairComparesItsSecondSource) {
  columntest::ColumnTestProject p;
  using Pair = std::pair<GroupValueSource, GroupValueSource>;
  const ActivityDataContext context = contextOf(p, p.design);

  // The second source yields the design activity's id, A1000, which matches; the fixed A1030 in
  // first place does not get in the way.
  const GroupCondition secondMatches{Pair{text("A1030"), field(ActivityFieldId::Id)}, GroupComparison::Equal,
                                     text("A1000")};
  // The same two sources swapped: the value compared is now A1030, so the condition fails even
  // though the first source would match.
  const GroupCondition firstMatches{Pair{field(ActivityFieldId::Id), text("A1030")}, GroupComparison::Equal,
                                    text("A1000")};
  // A first source without a value plays no part either.
  const GroupCondition firstEmpty{Pair{field(ActivityFieldId::ResourceDailyUnits), field(ActivityFieldId::Id)},
                                  GroupComparison::Equal, text("A1000")};
  const GroupCondition pairOnTheRight{field(ActivityFieldId::Description), GroupComparison::Equal,
                                      Pair{text("Build"), text("Design")}};

  EXPECT_TRUE(secondMatches.holds(p.design, context));
  EXPECT_FALSE(firstMatches.holds(p.design, context));
  EXPECT_TRUE(firstEmpty.holds(p.design, context));
  EXPECT_TRUE(pairOnTheRight.holds(p.design, context));
}

// A missing operand makes the condition fail before the code matters. This is visible mainly under
// code 0, where treating "no value" as different from 1.0 would give true.
TEST(GroupCondition, AMissingValueFailsUnderEveryCode) {
  columntest::ColumnTestProject p;
  const ActivityDataContext context = contextOf(p, p.build);
  // No resource in the context: the daily units have no value.
  ASSERT_FALSE(getFieldValue(p.build, context, static_cast<int>(ActivityFieldId::ResourceDailyUnits)));

  const GroupValueSource empty = field(ActivityFieldId::ResourceDailyUnits);
  const GroupValueSource number = GroupValueSource::fixed(1.0);
  for (std::int32_t code = 0; code <= 7; ++code) {
    SCOPED_TRACE(code);
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping;
    // without them the commas in the initializer would split the macro's argument.
    EXPECT_FALSE((GroupCondition{empty, code, number}.holds(p.build, context)));
    EXPECT_FALSE((GroupCondition{number, code, empty}.holds(p.build, context)));
    // Two missing values are not equal to each other either, so code 1 fails here as well.
    EXPECT_FALSE((GroupCondition{empty, code, empty}.holds(p.build, context)));
  }
  // The same number in place of the missing one does hold under code 0.
  EXPECT_TRUE(
      (GroupCondition{GroupValueSource::fixed(2.0), GroupComparison::NotEqual, number}.holds(p.build, context)));
}

// The operands are an instant and a text, which are different alternatives, so "not equal" fails
// like the other codes. Trying both orders shows that neither side is converted to suit the other.
TEST(GroupCondition, AnInstantAgainstATextFailsUnderEveryCode) {
  columntest::ColumnTestProject p;
  const ActivityDataContext context = contextOf(p, p.design);
  for (std::int32_t code = 0; code <= 7; ++code) {
    SCOPED_TRACE(code);
    EXPECT_FALSE((GroupCondition{field(ActivityFieldId::CurrentStart), code, text("A1000")}.holds(p.design, context)));
    EXPECT_FALSE((GroupCondition{text("A1000"), code, field(ActivityFieldId::CurrentStart)}.holds(p.design, context)));
  }
}

TEST(GroupCondition, UnknownFieldsAndMissingObjectsGiveNoValueSilently) {
  columntest::ColumnTestProject p;
  const ActivityDataContext context = contextOf(p, p.design);
  ActivityDataContext noStorepoint = context;
  noStorepoint.storepoint = nullptr;

  // Each row carries its own activity and context, because the missing object may be in the source
  // itself or in the arguments passed to it.
  struct SourceCase {
    std::string name;
    GroupValueSource source;
    const Activity* activity;
    ActivityDataContext context;
  };
  // The first rows use ids outside the known fields with all objects present; the later ones lack
  // an activity or a storepoint. Both "bound to no" rows still pass a usable activity and context,
  // which shows that a bound source with a null object does not fall back to the one under test.
  const std::vector<SourceCase> cases = {
      {"field id past the last", GroupValueSource::field(kActivityFieldCount), p.design, context},
      {"negative field id", GroupValueSource::field(-1), p.design, context},
      {"bound field id past the last", GroupValueSource::boundField(kActivityFieldCount, p.design, context), p.design,
       context},
      {"storepoint field 2", GroupValueSource::storepointField(2), p.design, context},
      {"negative storepoint field", GroupValueSource::storepointField(-1), p.design, context},
      {"bound storepoint field 2", GroupValueSource::boundStorepointField(2, &p.storepoint), p.design, context},
      {"no activity under test", field(ActivityFieldId::Id), nullptr, context},
      {"bound to no activity", GroupValueSource::boundField(static_cast<int>(ActivityFieldId::Id), nullptr, context),
       p.design, context},
      {"no storepoint in the context", GroupValueSource::storepointField(0), p.design, noStorepoint},
      {"bound to no storepoint", GroupValueSource::boundStorepointField(0, nullptr), p.design, context},
  };
  // Created after the sources, so the final check on the log covers evaluating them and not
  // building them.
  LogCapture log;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<ActivityFieldValue> value;
    // The assignment sits inside the macro so that an exception is reported for this row and the
    // remaining rows still run.
    EXPECT_NO_THROW(value = c.source.evaluate(c.activity, c.context));
    EXPECT_FALSE(value);
    // "Not equal" is the telling code here, since a placeholder value in place of a missing one
    // would differ from "x" and make the condition hold.
    EXPECT_FALSE((GroupCondition{c.source, GroupComparison::NotEqual, text("x")}.holds(c.activity, c.context)));
  }
  EXPECT_TRUE(log.lines().empty());
}

// A condition whose outcome is fixed, for the group tests.
GroupCondition always(bool result) {
  // Compares true with the wanted result: always(true) tests true against true and holds,
  // always(false) tests true against false and fails. Both sources are fixed, so the activity may
  // be null and the context empty.
  return GroupCondition{GroupValueSource::fixed(true), GroupComparison::Equal, GroupValueSource::fixed(result)};
}

// A group applies when no all-condition fails and at least one any-condition holds. An empty
// any-list therefore never applies: two passing all-conditions with no any-condition still give
// false.
TEST(ColumnGroup, NeedsEveryAllConditionAndOneAnyCondition) {
  struct GroupCase {
    std::string name;
    std::vector<bool> all;
    std::vector<bool> any;
    bool applies;
  };
  const std::vector<GroupCase> cases = {
      {"no conditions", {}, {}, false},
      {"all-conditions only", {true, true}, {}, false},
      {"any-conditions only, one holds", {}, {false, true, false}, true},
      {"any-conditions only, none holds", {}, {false, false}, false},
      {"every all-condition and one any-condition", {true, true}, {true}, true},
      {"the last all-condition fails", {true, false}, {true, true}, false},
      {"the first all-condition fails", {false, true}, {true}, false},
  };
  const ActivityDataContext context{};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ColumnGroup group;
    for (bool result : c.all) group.allConditions.push_back(always(result));
    for (bool result : c.any) group.anyConditions.push_back(always(result));
    EXPECT_EQ(group.applies(nullptr, context), c.applies);
    // Inverting negates the final result, not the single conditions. A group without conditions,
    // which applies to no row in plain mode, thus applies to every row once inverted.
    group.matchMode = ColumnGroup::Inverted;
    EXPECT_EQ(group.applies(nullptr, context), !c.applies);
  }
}

// A1030 is the one row with positive float, so it enters through the first any-condition and A1010
// through its description. The all-condition on the type must hold for both.
TEST(ColumnGroup, SelectsRowsByTheirFields) {
  columntest::ColumnTestProject p;
  ColumnGroup group;
  group.allConditions = {GroupCondition{field(ActivityFieldId::ActivityType), GroupComparison::Equal,
                                        GroupValueSource::fixed(Activity::Task)}};
  group.anyConditions = {
      GroupCondition{field(ActivityFieldId::TotalFloat), GroupComparison::Greater, GroupValueSource::fixed(days(0))},
      GroupCondition{field(ActivityFieldId::Description), GroupComparison::Equal, text("Build")}};

  // Captures the group by reference, so calling it again after the mode changes evaluates the same
  // conditions under the new mode.
  auto selected = [&] {
    std::vector<std::string> ids;
    for (const Activity* activity : p.rows()) {
      if (group.applies(activity, contextOf(p, activity))) ids.push_back(activity->getId());
    }
    return ids;
  };
  EXPECT_EQ(selected(), (std::vector<std::string>{"A1010", "A1030"}));
  group.matchMode = ColumnGroup::Inverted;
  // Exactly the rows left out before, in row order: the milestones that fail the type condition
  // reappear together with the tasks that met no any-condition.
  EXPECT_EQ(selected(), (std::vector<std::string>{"M1000", "A1000", "A1020", "M1010"}));
}

TEST(Layout, AddColumnGroupAppendsInPlainModeWithoutMarkingModified) {
  Layout layout("Groups", newUuid());
  // Clears the flag first, so the later check shows the effect of addColumnGroup and not the state
  // a new layout starts in.
  layout.setModified(false);
  const std::vector<TableColumn> columns{TableColumn(std::make_shared<IdColumn>(), "ID", 60)};

  // One all-condition against two any-conditions: the differing counts would reveal the two lists
  // being stored the wrong way round.
  layout.addColumnGroup("Late work", {always(true)}, {always(true), always(false)}, columns);
  layout.addColumnGroup("Everything", {}, {always(true)}, {});

  EXPECT_FALSE(layout.isModified());
  const auto& groups = layout.getColumnGroups();
  // Stops the test if the count is wrong, because the checks below index both groups; the later
  // assertion on columns protects its indexing in the same way.
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].name, "Late work");
  EXPECT_EQ(groups[0].matchMode, ColumnGroup::Plain);
  EXPECT_EQ(groups[0].allConditions.size(), 1u);
  EXPECT_EQ(groups[0].anyConditions.size(), 2u);
  ASSERT_EQ(groups[0].columns.size(), 1u);
  EXPECT_EQ(groups[0].columns[0].label, "ID");
  EXPECT_EQ(groups[0].columns[0].width, 60);
  EXPECT_EQ(groups[1].name, "Everything");
  EXPECT_EQ(groups[1].matchMode, ColumnGroup::Plain);
  EXPECT_TRUE(groups[1].columns.empty());
}

}  // namespace
