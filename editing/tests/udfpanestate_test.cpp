// What the user-defined field pane shows for a selection of tasks A to D and
// what it stores for what a planner types into a row.
#include "udfpanestate.h"

#include "commandtesting.h"
#include "userdefinedvaluetext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using editing::UdfEntry;
using editing::UdfRowState;
using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::UserDefinedField;
using schedule::UserDefinedType;
using schedule::UserDefinedValue;
using schedule::Uuid;

namespace {

// For literals that are well-formed uuids, since the parse result is dereferenced as it comes.
Uuid uuidOf(const char* text) { return *schedule::uuidFromString(text); }

// Puts agreement and first value into one string, so a table case states both at once. The first
// value is written after "differ" too, which pins down whose value a disagreeing selection keeps.
std::string describe(const UdfRowState& state) {
  return std::string(state.same ? "same" : "differ") + ", first " + userDefinedValueText(state.first);
}

// Upper case goes before lower case ('Z' is 0x5A, 'a' is 0x61), a prefix before the longer name,
// and the name starting with byte 0xC3 last. That last place needs the bytes compared as unsigned,
// since as signed chars 0xC3 would be negative and sort first.
TEST(UdfPaneFields, SortByTheUtf8BytesOfTheirNames) {
  schedule::UserDefinedFieldLibrary library;
  for (const char* name : {"alpha", "Zeta", "\xc3\x84rger", "Alpha", "zeta", "Alpha2"}) {
    // Names that differ only in case, such as "alpha" and "Alpha", have to be accepted as separate
    // fields, or the expected list below would be short.
    ASSERT_TRUE(library.insert({schedule::newUuid(), name, UserDefinedType::Text}));
  }
  std::vector<std::string> names;
  for (const UserDefinedField& field : editing::sortedUserDefinedFields(library)) names.push_back(field.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Alpha2", "Zeta", "alpha", "zeta", "\xc3\x84rger"}));
}

// Four activities that start without values for these fields. A test hands out values with give(),
// forms a selection with pick() and passes it with a list of fields to udfRowStates().
class UdfRowStates : public ::testing::Test {
 protected:
  UdfRowStates() {
    for (const char* id : {"A", "B", "C", "D"}) project.add(id);
  }

  // Keeps the order and the repeats of the IDs, as both matter to the results. A null ID becomes a
  // null pointer in the selection instead of being looked up.
  std::vector<const schedule::Activity*> pick(const std::vector<const char*>& ids) const {
    std::vector<const schedule::Activity*> picked;
    for (const char* id : ids) picked.push_back(id == nullptr ? nullptr : project.find(id));
    return picked;
  }
  // Stores the value under the field's uuid alone; the field itself is not entered in a library
  // here.
  void give(const char* id, const UserDefinedField& field, const UserDefinedValue& value) const {
    project.find(id)->setUserDefinedData(field.uuid, value);
  }

  commandtest::CommandTestProject project;
  // Uuids chosen so that the fields interleave with a field the list leaves
  // out: the walk over each activity's values must step past it.
  const UserDefinedField note{uuidOf("10000000-0000-0000-0000-000000000000"), "Note", UserDefinedType::Text};
  const UserDefinedField gone{uuidOf("20000000-0000-0000-0000-000000000000"), "Gone", UserDefinedType::Text};
  const UserDefinedField span{uuidOf("30000000-0000-0000-0000-000000000000"), "Span", UserDefinedType::Duration};
  const UserDefinedField qty{uuidOf("40000000-0000-0000-0000-000000000000"), "Qty", UserDefinedType::Number};
};

// D has no note, which sets a missing value against a present one. Spans and quantities are chosen
// to look alike while being unequal, so that a comparison by count or by printed number would give
// the wrong answer.
TEST_F(UdfRowStates, AgreeOnlyWhenNoTwoNeighboursDiffer) {
  give("A", note, std::string("x"));
  give("B", note, std::string("x"));
  give("C", note, std::string("x"));
  // A and C hold different values for a field that is not asked for. Neither value may show up in
  // a row or make one differ.
  give("A", gone, std::string("left over"));
  give("C", gone, std::string("other"));
  give("A", span, BaseSpan(5, BaseUnit::Weeks));
  // The same count as A's in another unit: 5 days against 5 weeks must differ.
  give("B", span, BaseSpan(5, BaseUnit::Days));
  give("C", span, BaseSpan(5, BaseUnit::Weeks));
  give("D", span, BaseSpan(5, BaseUnit::Weeks));
  give("A", qty, 42.5);
  // Text that reads like A's number is still another kind of value, so A and B differ.
  give("B", qty, std::string("42.5"));
  // NaN is unequal even to itself. C with D therefore differs, and so does D selected twice, while
  // D alone is "same" because there is no pair to compare.
  give("C", qty, std::numeric_limits<double>::quiet_NaN());
  give("D", qty, std::numeric_limits<double>::quiet_NaN());
  struct Case {
    const char* name;
    std::vector<const char*> ids;
    const char* note;
    const char* span;
    const char* qty;
  };
  // An empty selection counts as agreeing on nothing. In A, B, A the ends are equal, so a
  // difference once found must not be reset by a later match with the first. In D, A the first
  // value is D's missing note, not the first one present.
  const Case cases[] = {
      {"nothing selected", {}, "same, first none", "same, first none", "same, first none"},
      {"one activity", {"A"}, "same, first text x", "same, first span 5 weeks", "same, first number 42.500000"},
      {"one without values", {"D"}, "same, first none", "same, first span 5 weeks", "same, first number nan"},
      {"three agree",
       {"A", "B", "C"},
       "same, first text x",
       "differ, first span 5 weeks",
       "differ, first number 42.500000"},
      {"a fourth without a value",
       {"A", "B", "C", "D"},
       "differ, first text x",
       "differ, first span 5 weeks",
       "differ, first number 42.500000"},
      {"the one without first",
       {"D", "A"},
       "differ, first none",
       "same, first span 5 weeks",
       "differ, first number nan"},
      {"spans compare their units",
       {"A", "B"},
       "same, first text x",
       "differ, first span 5 weeks",
       "differ, first number 42.500000"},
      {"equal spans", {"C", "D"}, "differ, first text x", "same, first span 5 weeks", "differ, first number nan"},
      {"two without a value agree",
       {"D", nullptr, "D"},
       "same, first none",
       "same, first span 5 weeks",
       "differ, first number nan"},
      {"a difference in the middle stays",
       {"A", "B", "A"},
       "same, first text x",
       "differ, first span 5 weeks",
       "differ, first number 42.500000"},
      {"nulls are skipped",
       {nullptr, "A", nullptr, "C"},
       "same, first text x",
       "same, first span 5 weeks",
       "differ, first number 42.500000"},
  };
  // Neither in uuid order nor in name order: the states must come back in the order of this list,
  // so index 0 is qty although its uuid is the highest.
  const std::vector<UserDefinedField> fields{qty, note, span};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<UdfRowState> states = editing::udfRowStates(pick(c.ids), fields);
    // One state for each field even when the selection is empty; the indexing below relies on it.
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(describe(states[0]), c.qty);
    EXPECT_EQ(describe(states[1]), c.note);
    EXPECT_EQ(describe(states[2]), c.span);
  }
}

TEST_F(UdfRowStates, ShowAValueOnlyWhenAllAgreeOnOne) {
  give("A", note, std::string("x"));
  give("B", note, std::string("x"));
  const std::vector<UserDefinedField> fields{note, qty};
  const std::vector<UdfRowState> agree = editing::udfRowStates(pick({"A", "B"}), fields);
  ASSERT_NE(agree[0].shown(), nullptr);
  EXPECT_EQ(userDefinedValueText(*agree[0].shown()), "text x");
  // Neither activity has a quantity, so they agree, but on no value: agreement alone gives nothing
  // to show.
  EXPECT_EQ(agree[1].shown(), nullptr);
  // D has no note, so x against nothing is a difference and A's value stays hidden.
  EXPECT_EQ(editing::udfRowStates(pick({"A", "D"}), fields)[0].shown(), nullptr);
}

// ---- Conversions ----

struct Conversion {
  const char* name;
  UserDefinedType type;
  UserDefinedValue stored;
  // Serves both directions: it is the entry expected from the stored value, and the input from
  // which the stored value must be made again.
  UdfEntry shown;
};

// The alternatives must match first, so a count of 5 is not taken for the number 5.0, and std::get
// below cannot throw. Numbers get a small tolerance because scaling to percent or from thousandths
// can leave a rounding error.
bool sameEntry(const UdfEntry& a, const UdfEntry& b) {
  if (a.index() != b.index()) return false;
  if (const double* number = std::get_if<double>(&a)) return std::abs(*number - std::get<double>(b)) < 1e-9;
  return a == b;
}

TEST(UdfConversions, ShowStoredValuesAndStoreWhatTheyShow) {
  const schedule::Instant due(boost::gregorian::date(2025, 3, 14), boost::posix_time::hours(8));
  // Percents are scaled by 100 (0.25 shows as 25) and currency by a thousandth (12345 shows as
  // 12.345). A duration shows its bare count.
  const Conversion cases[] = {
      {"text", UserDefinedType::Text, std::string("caf\xc3\xa9"), std::string("caf\xc3\xa9")},
      {"date", UserDefinedType::Date, due, due},
      {"duration in the entry unit", UserDefinedType::Duration, BaseSpan(5, BaseUnit::Weeks), std::int64_t{5}},
      {"percent as a fraction", UserDefinedType::Percent, schedule::percent_t(0.25), 25.0},
      {"percent of a half", UserDefinedType::Percent, schedule::percent_t(0.125), 12.5},
      {"currency in thousandths", UserDefinedType::Currency, schedule::currency_t(12'345), 12.345},
      {"negative currency", UserDefinedType::Currency, schedule::currency_t(-1), -0.001},
      {"boolean", UserDefinedType::Boolean, true, true},
      {"number", UserDefinedType::Number, 42.5, 42.5},
  };
  for (const Conversion& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<UdfEntry> shown = editing::udfEntryOf(c.type, c.stored);
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(sameEntry(*shown, c.shown));
    // The entry for a duration has lost its unit, so Weeks is passed in: 5 becomes 5 weeks again.
    EXPECT_EQ(userDefinedValueText(editing::udfValueOf(c.type, c.shown, BaseUnit::Weeks)),
              userDefinedValueText(c.stored));
  }
}

TEST(UdfConversions, ShowNothingForAValueOfAnotherKindOrNoDate) {
  EXPECT_FALSE(editing::udfEntryOf(UserDefinedType::Number, std::string("42")));
  // The kind of the value decides, not its size: a plain double is no percent_t, so 0.5 is not
  // shown as 50.
  EXPECT_FALSE(editing::udfEntryOf(UserDefinedType::Percent, 0.5));
  // The right kind for the row, yet it holds no date and so gives no entry.
  EXPECT_FALSE(editing::udfEntryOf(UserDefinedType::Date, schedule::Instant(boost::posix_time::not_a_date_time)));
  EXPECT_FALSE(editing::udfEntryOf(static_cast<UserDefinedType>(7), 1.0));
}

// What does not fit the row's type or range becomes an empty value; a count out of range is not
// clamped to the nearest one that fits.
TEST(UdfConversions, RefuseWhatCannotBeStored) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    UserDefinedType type;
    UdfEntry typed;
  };
  // The two counts lie one step outside a signed 32-bit integer: 2147483648 and -2147483649. The
  // shift is done in 64 bits, as 1 << 31 does not fit a positive int.
  const Case cases[] = {
      {"infinite number", UserDefinedType::Number, inf},
      {"number that is no number", UserDefinedType::Number, nan},
      {"infinite percent", UserDefinedType::Percent, -inf},
      {"percent that is no number", UserDefinedType::Percent, nan},
      {"infinite amount", UserDefinedType::Currency, inf},
      {"amount that is no number", UserDefinedType::Currency, nan},
      {"count beyond 32 bits", UserDefinedType::Duration, std::int64_t{1} << 31},
      {"count below 32 bits", UserDefinedType::Duration, -(std::int64_t{1} << 31) - 1},
      {"no date", UserDefinedType::Date, schedule::Instant(boost::posix_time::not_a_date_time)},
      {"text in a number row", UserDefinedType::Number, std::string("12")},
      {"number in a count row", UserDefinedType::Duration, 5.0},
      {"type outside the enumeration", static_cast<UserDefinedType>(9), 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(userDefinedValueText(editing::udfValueOf(c.type, c.typed, BaseUnit::Days)), "none");
  }
  // The largest 32-bit count is still stored, so the upper bound is inclusive.
  EXPECT_EQ(userDefinedValueText(editing::udfValueOf(UserDefinedType::Duration,
                                                     std::int64_t{(std::int64_t{1} << 31) - 1}, BaseUnit::Days)),
            "span 2147483647 days");
}

TEST(UdfConversions, AmountsRoundHalvesAwayFromZeroAndClampToTheCount) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  struct Case {
    double amount;
    std::int64_t thousandths;
  };
  // -12.3455 is -12345.5 thousandths and goes to -12346. The 64-bit limit is about 9.223e18
  // thousandths, so 9.2e15 fits and 9.3e15 clamps. The largest double overflows to infinity when
  // multiplied by 1000 but must clamp all the same, so finiteness has to be judged on the amount,
  // not on the product.
  const Case cases[] = {
      {0.0005, 1},
      {-0.0005, -1},
      {0.0004, 0},
      {12.345, 12'345},
      {-12.3455, -12'346},
      {1e300, kMax},
      {-1e300, kMin},
      {9.3e15, kMax},
      {-9.3e15, kMin},
      {9.2e15, 9'200'000'000'000'000'000},
      {std::numeric_limits<double>::max(), kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    const std::optional<schedule::currency_t> amount = editing::currencyFromAmount(c.amount);
    ASSERT_TRUE(amount.has_value());
    EXPECT_EQ(amount->thousandths, c.thousandths);
  }
  // Infinity is refused, not clamped as a huge finite amount is.
  EXPECT_FALSE(editing::currencyFromAmount(std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(editing::currencyFromAmount(std::numeric_limits<double>::quiet_NaN()));
}

TEST_F(UdfRowStates, ADurationKeepsTheUnitEveryActivityHoldsElseTakesTheProjects) {
  give("A", span, BaseSpan(5, BaseUnit::Weeks));
  give("B", span, BaseSpan(5, BaseUnit::Weeks));
  give("C", span, BaseSpan(5, BaseUnit::Days));
  // D holds user-defined data, but none for the span field.
  give("D", note, std::string("no span"));
  struct Case {
    const char* name;
    std::vector<const char*> ids;
    BaseUnit unit;
  };
  // No stored span is in hours, so Hours in a result can come only from the fallback argument.
  // Agreeing on no value, as D alone or an empty selection does, falls back just as disagreement
  // does.
  const Case cases[] = {
      {"one in weeks", {"A"}, BaseUnit::Weeks},
      {"all in weeks", {"A", "B"}, BaseUnit::Weeks},
      {"weeks and days", {"A", "C"}, BaseUnit::Hours},
      {"weeks and none", {"A", "D"}, BaseUnit::Hours},
      {"none", {"D"}, BaseUnit::Hours},
      {"nothing selected", {}, BaseUnit::Hours},
  };
  const std::vector<UserDefinedField> fields{span};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UdfRowState state = editing::udfRowStates(pick(c.ids), fields).front();
    EXPECT_EQ(editing::udfDurationUnit(state, BaseUnit::Hours), c.unit);
  }
}

}  // namespace
