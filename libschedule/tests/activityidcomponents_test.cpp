/*
 * Pins down how activity IDs are taken apart, ordered and counted up. One way keeps an ID as a
 * sequence of text and 32-bit number components, which comparing, hashing and printing then work
 * on; the other reduces it to one prefix and one number, and compareActivityIds orders by that
 * pair. The two disagree on purpose-built cases such as text after the number, so their
 * expectations are not interchangeable. Comparisons are asked in both directions, because a sort
 * needs a strict order. Outline numbers such as "1.10" get their own comparison at the end.
 */
#include "activityidcomponents.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <locale>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

using namespace schedule;

namespace {

using Component = ActivityIdComponents::Component;

// Prints from the parsed components, not from the original string, so leading zeros do not come
// back.
std::string printed(const ActivityIdComponents& id) {
  std::ostringstream out;
  out << id;
  return out.str();
}

std::vector<Component> componentsOf(const ActivityIdComponents& id) {
  return {id.components().begin(), id.components().end()};
}

// These two fix the kind of a component in the tables, so that digits can be expected as text
// where a number would not fit.
Component text(const char* value) { return std::string(value); }
Component number(std::uint32_t value) { return value; }

TEST(ActivityIdComponents, ParsesIdsIntoTextAndNumberComponents) {
  struct Case {
    const char* name;
    std::string id;
    std::vector<Component> components;
    std::string printed;
  };
  // A run of digits becomes a number if its value fits 32 bits, however many zeros lead it:
  // 4294967295 fits, 4294967296 does not. The first run that is too large turns everything from
  // there on into one text, so "A4294967296B12" ends in the text "4294967296B12" and its 12 is not
  // a number.
  const Case cases[] = {
      {"empty id", "", {}, ""},
      {"text only", "ABC", {text("ABC")}, "ABC"},
      {"number only", "1010", {number(1010)}, "1010"},
      {"text then number", "A1000", {text("A"), number(1000)}, "A1000"},
      {"dotted numbers", "1.2.3", {number(1), text("."), number(2), text("."), number(3)}, "1.2.3"},
      {"leading zeros dropped", "PH2-00150", {text("PH"), number(2), text("-"), number(150)}, "PH2-150"},
      {"zeros make zero", "A000", {text("A"), number(0)}, "A0"},
      {"many leading zeros still fit", "0000000000042", {number(42)}, "42"},
      {"largest number", "4294967295", {number(4294967295u)}, "4294967295"},
      {"number too large stays text", "4294967296", {text("4294967296")}, "4294967296"},
      {"too large turns the rest into text", "X99999999999Y", {text("X"), text("99999999999Y")}, "X99999999999Y"},
      {"later digits stay in the tail", "A4294967296B12", {text("A"), text("4294967296B12")}, "A4294967296B12"},
      {"non-ascii bytes are text", "Ä12", {text("Ä"), number(12)}, "Ä12"},
      {"line break is text", "A\n7", {text("A\n"), number(7)}, "A\n7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ActivityIdComponents id(c.id);
    EXPECT_EQ(componentsOf(id), c.components);
    EXPECT_EQ(printed(id), c.printed);
  }
}

TEST(ActivityIdComponents, PrintsNumbersWithoutLocaleGrouping) {
  struct Grouping : std::numpunct<char> {
    char do_thousands_sep() const override { return ','; }
    // The character with value 3 asks for groups of three digits, so a number streamed the
    // ordinary way would come out as 1,234,567.
    std::string do_grouping() const override { return "\3"; }
  };
  std::ostringstream out;
  // The locale takes ownership of the facet and deletes it, so there is no matching delete here.
  out.imbue(std::locale(std::locale::classic(), new Grouping));
  out << ActivityIdComponents("A1234567");
  EXPECT_EQ(out.str(), "A1234567");
}

TEST(ActivityIdComponents, OrdersIdsNaturally) {
  struct Case {
    const char* name;
    const char* lower;
    const char* higher;
  };
  // Components are compared one by one and the first difference decides: "A9Z" comes before "A10A"
  // because 9 is less than 10, whatever follows. A number sorts before a text, which also puts an
  // oversized run after the largest number. In UTF-8 "Ä" starts with byte 195, which would sort
  // before "Z" if bytes were taken as signed.
  const Case cases[] = {
      {"numbers by value", "A2", "A10"},
      {"number before text", "10", "A1"},
      {"leading part first", "A", "A1"},
      {"leading part with trailing text", "A1", "A1B"},
      {"upper case before lower case", "A1", "a1"},
      {"shorter text first", "AB1", "ABC1"},
      {"bytes are unsigned", "Z1", "Ä1"},
      {"first difference decides", "A9Z", "A10A"},
      {"later numbers by value", "A1.2", "A1.10"},
      {"largest number before oversized text", "X4294967295", "X4294967296"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ActivityIdComponents lower(c.lower);
    const ActivityIdComponents higher(c.higher);
    EXPECT_TRUE(lower < higher);
    EXPECT_FALSE(higher < lower);
    EXPECT_FALSE(lower == higher);
  }
}

TEST(ActivityIdComponents, EqualityComparesParsedValues) {
  EXPECT_EQ(ActivityIdComponents("A007"), ActivityIdComponents("A7"));
  EXPECT_EQ(ActivityIdComponents("0.00"), ActivityIdComponents("000.0"));
  // Equal IDs must also be equivalent under the ordering, otherwise sorted and hashed containers
  // would disagree on what is a duplicate.
  EXPECT_FALSE(ActivityIdComponents("A007") < ActivityIdComponents("A7"));
  EXPECT_NE(ActivityIdComponents("1"), ActivityIdComponents("1."));
  // An empty ID has no components, while "0" has one with the value zero.
  EXPECT_NE(ActivityIdComponents(""), ActivityIdComponents("0"));
  EXPECT_NE(ActivityIdComponents("A1"), ActivityIdComponents("a1"));
}

TEST(ActivityIdComponents, HashAgreesWithEqualityAndKeysUnorderedSets) {
  // Equal IDs need equal hashes, or an unordered set could hold both spellings.
  EXPECT_EQ(ActivityIdComponents("A007").hashValue(), ActivityIdComponents("A7").hashValue());
  EXPECT_EQ(std::hash<ActivityIdComponents>{}(ActivityIdComponents("A7")), ActivityIdComponents("A7").hashValue());

  // The components combine in order and with their kind, so these near misses
  // land apart rather than in one bucket.
  const std::vector<std::string> distinct = {"", "A1", "A2", "1A", "1.2", "2.1", "A", "1", "10", "X4294967296"};
  std::unordered_set<std::size_t> hashes;
  for (const std::string& id : distinct) hashes.insert(ActivityIdComponents(id).hashValue());
  EXPECT_EQ(hashes.size(), distinct.size());

  std::unordered_set<ActivityIdComponents> ids = {ActivityIdComponents("A007"), ActivityIdComponents("A7"),
                                                  ActivityIdComponents("A07"), ActivityIdComponents("a7")};
  // "A007", "A7" and "A07" collapse into one entry and "a7" stays apart, which leaves two. The
  // lookup below then succeeds with a spelling that was never inserted.
  EXPECT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids.count(ActivityIdComponents("A0007")), 1u);
}

TEST(ActivityIdComponents, IncrementedStepsTheLastNumber) {
  struct Case {
    const char* name;
    const char* id;
    std::uint32_t step;
    const char* expected;
  };
  // The last number is the one stepped, even with text behind it, and an ID without a number gets
  // the step appended. The sum wraps silently: 4294967295 plus 2 gives 1. An oversized run is
  // text, so it is not stepped and a new number is added at the end.
  const Case cases[] = {
      {"empty id gets the step", "", 10, "10"},
      {"text only gets the step appended", "B", 5, "B5"},
      {"number inside text", "A10B", 10, "A20B"},
      {"last of several numbers", "1.2.3", 1, "1.2.4"},
      {"leading zeros gone", "A007", 1, "A8"},
      {"wraps around at 2^32", "A4294967295", 2, "A1"},
      {"oversized tail is no number", "X99999999999Y", 1, "X99999999999Y1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ActivityIdComponents id(c.id);
    EXPECT_EQ(printed(id.incremented(c.step)), c.expected);
    EXPECT_EQ(id, ActivityIdComponents(c.id));  // the original is left as it was
  }
  // The printed form cannot tell the number 10 from the text "10", so the kind of the component is
  // checked here.
  EXPECT_EQ(componentsOf(ActivityIdComponents("").incremented(10)), std::vector<Component>{number(10)});
}

TEST(ActivityIdComponents, WithNumberReplacesTheLastNumber) {
  struct Case {
    const char* name;
    const char* id;
    std::uint32_t number;
    const char* expected;
  };
  // Zero is an ordinary number here: an empty ID given 0 becomes "0" and does not stay empty.
  const Case cases[] = {
      {"text only gets the number appended", "B", 5, "B5"},
      {"empty id", "", 0, "0"},
      {"number inside text", "A10B", 7, "A7B"},
      {"last of several numbers", "1.2", 9, "1.9"},
      {"largest number", "A1", 4294967295u, "A4294967295"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(printed(ActivityIdComponents(c.id).withNumber(c.number)), c.expected);
  }
}

TEST(ActivityIdComponents, GetLastNumberSearchesFromTheEnd) {
  // Zero is also the answer when there is no number, so a caller cannot tell "ABC" from an ID
  // ending in 0 by this value alone.
  EXPECT_EQ(ActivityIdComponents("").getLastNumber(), 0u);
  EXPECT_EQ(ActivityIdComponents("ABC").getLastNumber(), 0u);
  EXPECT_EQ(ActivityIdComponents("A1B2C").getLastNumber(), 2u);
  EXPECT_EQ(ActivityIdComponents("A4294967295").getLastNumber(), 4294967295u);
  // The oversized run at the end is text, so the search passes over it and finds 12.
  EXPECT_EQ(ActivityIdComponents("A12X99999999999").getLastNumber(), 12u);
}

TEST(ActivityIdComponents, HasSameTextPartsSkipsNumbers) {
  struct Case {
    const char* name;
    const char* a;
    const char* b;
    bool same;
  };
  // Numbers are dropped and the remaining texts compared in order. "1A2B" leaves "A" and "B"
  // against the single "A" of "1A", so they differ, while "" and "12" both leave nothing and
  // match.
  const Case cases[] = {
      {"numbers differ", "A1", "A22", true},
      {"leading zeros", "A1", "A0500", true},
      {"missing number", "A", "A1", true},
      {"numbers in other places", "1A", "A1", true},
      {"no text at all", "", "12", true},
      {"extra trailing text", "A1", "A1X", false},
      {"extra text after a shared one", "1A", "1A2B", false},
      {"case differs", "a1", "A1", false},
      {"text order differs", "A1B", "B1A", false},
      {"one text against none", "A", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ActivityIdComponents a(c.a);
    const ActivityIdComponents b(c.b);
    EXPECT_EQ(a.hasSameTextParts(b), c.same);
    EXPECT_EQ(b.hasSameTextParts(a), c.same);
  }
}

TEST(SplitActivityId, SplitsIntoPrefixAndNumber) {
  struct Case {
    const char* name;
    std::string id;
    std::string prefix;
    std::uint32_t number;
  };
  // At most nine digits are used, which always fit 32 bits. At the end of an ID they are the last
  // nine, so "A1234567890" gives "A1" and 234567890. If text trails, the first run counts instead,
  // from its front, and the rest is dropped: "AB1234567890CD" gives "AB" and 123456789. Prefix and
  // number then no longer make up the whole ID.
  const Case cases[] = {
      {"trailing number", "A1000", "A", 1000},
      {"last nine trailing digits", "A1234567890", "A1", 234567890},
      {"digits only, leading zeros", "007", "", 7},
      {"only the last run", "1.2.3", "1.2.", 3},
      {"separator kept in prefix", "PH2-00150", "PH2-", 150},
      {"no digit", "ABC", "", 0},
      {"empty id", "", "", 0},
      {"first run when text trails", "AB12CD", "AB", 12},
      {"first nine digits when text trails", "AB1234567890CD", "AB", 123456789},
      {"line break inside prefix", "A\nB12", "A\nB", 12},
      {"line break after the number", "A12\nB", "A", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both outputs start with other values, so an empty prefix or a zero has to be written and not
    // merely left alone.
    std::string prefix = "stale";
    std::uint32_t number = 99;
    EXPECT_TRUE(splitActivityId(c.id, prefix, number));
    EXPECT_EQ(prefix, c.prefix);
    EXPECT_EQ(number, c.number);
  }
}

TEST(SplitActivityId, HandlesVeryLongIds) {
  // A million characters would expose a split that recurses per character or rescans the prefix
  // for each one.
  const std::string longPrefix(1'000'000, 'A');
  std::string prefix;
  std::uint32_t number = 0;
  splitActivityId(longPrefix + "12", prefix, number);
  EXPECT_EQ(prefix, longPrefix);
  EXPECT_EQ(number, 12u);

  std::string alternating;
  for (int i = 0; i < 100'000; ++i) alternating += "A1";
  // Every "A1" adds a text and a number, so 100,000 repeats make 200,000 components.
  EXPECT_EQ(ActivityIdComponents(alternating).components().size(), 200'000u);
}

TEST(CompareActivityIds, OrdersByPrefixThenNumber) {
  struct Case {
    const char* name;
    const char* a;
    const char* b;
    bool aFirst;
    bool bFirst;
  };
  // Two IDs with the same prefix and number are equivalent even if their strings differ: "AB12CD"
  // and "AB12EF" both split into "AB" and 12, so neither comes first. A container keyed on this
  // order alone would treat them as one.
  const Case cases[] = {
      {"numbers by value", "A9", "A10", true, false},
      {"prefix before number", "A10", "B1", true, false},
      {"empty prefix first", "10", "A1", true, false},
      {"shorter prefix first", "A1", "AA1", true, false},
      {"upper case first", "A1", "a1", true, false},
      {"prefix bytes are unsigned", "Z1", "Ä1", true, false},
      {"same split is equivalent", "A01", "A1", false, false},
      {"ignored tail is equivalent", "AB12CD", "AB12EF", false, false},
      {"same id", "A1", "A1", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(compareActivityIds(c.a, c.b), c.aFirst);
    EXPECT_EQ(compareActivityIds(c.b, c.a), c.bFirst);
  }
}

}  // namespace

TEST(CompareOutlineNumbers, OrdersTheNumbersBetweenThePointsAsNumbers) {
  struct Case {
    const char* name;
    const char* first;
    const char* second;
  };
  // In each row the first orders strictly before the second.
  const Case cases[] = {
      {"second level by value", "1.2", "1.10"}, {"first level by value", "2", "10"},
      {"parent before its child", "1", "1.1"},  {"child before the next parent", "1.9.9", "2"},
      {"deep levels", "3.1.2", "3.1.10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Compared as plain text, "1.10" would come before "1.2" and "10" before "2"; the levels have
    // to be read as numbers. A parent such as "1" runs out of levels first and so precedes "1.1".
    EXPECT_TRUE(compareOutlineNumbers(c.first, c.second));
    EXPECT_FALSE(compareOutlineNumbers(c.second, c.first));
  }
  // An outline number does not come before itself, as a comparison used for sorting requires.
  EXPECT_FALSE(compareOutlineNumbers("1.2", "1.2"));
}
