#include "idtable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using base::CaseFoldedIds;
using base::ExactIds;
using namespace std::string_view_literals;

constexpr char foldedAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Every pair of bytes, at every place in IDs of one to eleven bytes, so each
// byte of a word and of a tail read from the end is covered: equal when
// folded exactly where a plain a-to-z fold says so, and then of equal hash.
TEST(IdTable, FoldsAToZAndNoOtherByteAtEveryPlaceOfAnId) {
  for (std::size_t length = 1; length <= 11; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      std::string a(length, 'k');
      std::string b = a;
      for (int x = 0; x < 256; ++x) {
        for (int y = 0; y < 256; ++y) {
          a[at] = static_cast<char>(x);
          b[at] = static_cast<char>(y);
          const bool folded = foldedAscii(a[at]) == foldedAscii(b[at]);
          ASSERT_EQ(CaseFoldedIds::equal(a, b), folded) << "bytes " << x << " and " << y << " at " << at;
          ASSERT_EQ(ExactIds::equal(a, b), x == y);
          if (folded) {
            ASSERT_EQ(CaseFoldedIds::hash(a), CaseFoldedIds::hash(b)) << x << " " << y << " at " << at;
          }
        }
      }
    }
  }
}

// Whether a table finds `b` after `a` was entered, with each comparison.
TEST(IdTable, ExactAndCaseFoldedTablesTellIdsApartAsTheirComparisonDoes) {
  struct Case {
    std::string_view entered;
    std::string_view asked;
    bool exact;
    bool folded;
  };
  const Case cases[] = {
      {"A100", "A100", true, true},
      {"A100", "a100", false, true},
      {"activity-0001x", "ACTIVITY-0001X", false, true},
      {"ACTIVITY-0001X", "ACTIVITY-0001Y", false, false},
      {"A1", "A1 ", false, false},
      {"A1", "A", false, false},
      {"@[", "`{", false, false},
      {"\xC3\xA9", "\xC3\x89", false, false},
      {"", "", true, true},
      {"ab\0c"sv, "AB\0C"sv, false, true},
  };
  for (const Case& c : cases) {
    const std::vector<std::string_view> ids{c.entered};
    const auto textOf = [&ids](std::uint32_t n) { return ids[n]; };
    base::IdTable<ExactIds> exact;
    base::IdTable<CaseFoldedIds> folded;
    exact.insert(c.entered, exact.hashOf(c.entered), 0, textOf);
    folded.insert(c.entered, folded.hashOf(c.entered), 0, textOf);
    EXPECT_EQ(exact.find(c.asked, exact.hashOf(c.asked), textOf) == 0, c.exact) << c.entered << " / " << c.asked;
    EXPECT_EQ(folded.find(c.asked, folded.hashOf(c.asked), textOf) == 0, c.folded) << c.entered << " / " << c.asked;
    const std::uint32_t again = exact.insert(c.asked, exact.hashOf(c.asked), 1, textOf);
    EXPECT_EQ(again == 0, c.exact) << "inserting " << c.asked << " after " << c.entered;
  }
}

// IDs starting with W all hash to the table's last place, so their run of
// places wraps to the front, where other IDs belong; the rest spread.
struct WrappingIds {
  static std::uint32_t hash(std::string_view id) {
    return !id.empty() && (id.front() == 'W' || id.front() == 'w') ? 0xFFFFFFFFu : CaseFoldedIds::hash(id);
  }
  static bool equal(std::string_view a, std::string_view b) { return CaseFoldedIds::equal(a, b); }
};

// Tens of thousands of IDs (a table larger than the caches, filled grouped by
// place), with repeats differing in case and a run wrapping at the end: both
// ways of filling answer every ID with the number of its first entry, and no
// absent ID is found.
TEST(IdTable, FillingGroupedByPlaceAnswersAsInsertingOneAtATime) {
  std::vector<std::string> texts;
  for (int i = 0; i < 40'000; ++i) texts.push_back("A" + std::to_string(i));
  for (int i = 0; i < 600; ++i) texts.push_back("W" + std::to_string(i));
  for (int i = 0; i < 40'000; i += 7) texts.push_back("a" + std::to_string(i));
  for (int i = 0; i < 600; i += 3) texts.push_back("w" + std::to_string(i));
  const std::vector<std::string_view> ids(texts.begin(), texts.end());
  const auto textOf = [&ids](std::uint32_t n) { return ids[n]; };

  base::IdTable<WrappingIds> oneByOne;
  for (std::uint32_t n = 0; n < ids.size(); ++n) oneByOne.insert(ids[n], WrappingIds::hash(ids[n]), n, textOf);
  base::IdTable<WrappingIds> grouped;
  std::vector<base::IdPlace> scratch;
  grouped.insertEach(
      0, ids.size(), [&ids](std::uint32_t n) { return WrappingIds::hash(ids[n]); }, textOf, scratch);

  EXPECT_EQ(oneByOne.size(), 40'600u);
  EXPECT_EQ(grouped.size(), 40'600u);
  for (std::uint32_t n = 0; n < ids.size(); ++n) {
    // The first 40,600 are distinct; the rest repeat earlier ones.
    const std::uint32_t answer = oneByOne.find(ids[n], WrappingIds::hash(ids[n]), textOf);
    ASSERT_EQ(answer, n < 40'600              ? n
                      : ids[n].front() == 'a' ? std::stoul(texts[n].substr(1))
                                              : 40'000 + std::stoul(texts[n].substr(1)))
        << ids[n];
    ASSERT_EQ(grouped.find(ids[n], WrappingIds::hash(ids[n]), textOf), answer) << ids[n];
  }
  for (const std::string_view absent : {"A40000", "W600", "w601", "B1", ""}) {
    EXPECT_EQ(oneByOne.find(absent, WrappingIds::hash(absent), textOf), oneByOne.kNone) << absent;
    EXPECT_EQ(grouped.find(absent, WrappingIds::hash(absent), textOf), grouped.kNone) << absent;
  }
}

// Every ID of one hash, landing on the last place: each probe runs through
// all the others and round the end of the array, in a table that grows
// while they are entered.
TEST(IdTable, IdsOfOneHashAreToldApartRoundTheEndOfTheTable) {
  struct OneHash {
    static std::uint32_t hash(std::string_view) { return 0xFFFFFFFFu; }
    static bool equal(std::string_view a, std::string_view b) { return a == b; }
  };
  std::vector<std::string> texts;
  for (int i = 0; i < 100; ++i) texts.push_back("X" + std::to_string(i));
  const std::vector<std::string_view> ids(texts.begin(), texts.end());
  const auto textOf = [&ids](std::uint32_t n) { return ids[n]; };
  base::IdTable<OneHash> table;
  for (std::uint32_t n = 0; n < ids.size(); ++n) {
    ASSERT_EQ(table.insert(ids[n], 0xFFFFFFFFu, n, textOf), n);
    ASSERT_EQ(table.insert(ids[n], 0xFFFFFFFFu, n + 1000, textOf), n) << "a repeat is entered again";
  }
  for (std::uint32_t n = 0; n < ids.size(); ++n) EXPECT_EQ(table.find(ids[n], 0xFFFFFFFFu, textOf), n);
  EXPECT_EQ(table.find("X100", 0xFFFFFFFFu, textOf), table.kNone);
  EXPECT_EQ(table.size(), ids.size());
}

}  // namespace
