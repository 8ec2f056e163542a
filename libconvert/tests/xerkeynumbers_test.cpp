#include "xer/xerkeynumbers.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

using prj_convert::xer::KeyNumbers;

namespace {

struct Pair {
  int first = 0;
  std::string second;
  friend bool operator==(const Pair& a, const Pair& b) { return a.first == b.first && a.second == b.second; }
  friend bool operator<(const Pair& a, const Pair& b) {
    return a.first != b.first ? a.first < b.first : a.second < b.second;
  }
};

struct SpreadPairHash {
  std::size_t operator()(const Pair& p) const { return std::hash<int>{}(p.first) ^ std::hash<std::string>{}(p.second); }
};
// Every value in one run of places: only the comparison tells them apart.
struct OnePlacePairHash {
  std::size_t operator()(const Pair&) const { return 42; }
};
// Only the text picks the place, so values differing in the number share one.
struct TextOnlyPairHash {
  std::size_t operator()(const Pair& p) const { return std::hash<std::string>{}(p.second); }
};

// Values asked for in a scrambled order, each several times, with a text
// that repeats among different numbers.
std::vector<Pair> requests() {
  std::vector<Pair> asked;
  for (int n = 0; n < 900; ++n) {
    const int scrambled = (n * 7919) % 300;
    asked.push_back(Pair{scrambled, "text " + std::to_string(scrambled % 7)});
  }
  return asked;
}

template <typename Hash>
void expectFirstComeNumbers(std::size_t reserved) {
  KeyNumbers<Pair, Hash> numbers;
  if (reserved > 0) numbers.reserve(reserved);
  std::map<Pair, std::int32_t> expected;
  std::int32_t next = 1000;
  std::int32_t expectedNext = 1000;
  for (const Pair& key : requests()) {
    const auto [entry, added] = expected.try_emplace(key, expectedNext);
    if (added) ++expectedNext;
    EXPECT_EQ(numbers.numberFor(key, next), entry->second) << key.first << " " << key.second;
    EXPECT_EQ(next, expectedNext);
  }
  EXPECT_EQ(numbers.size(), expected.size());
  // Asked again after all the growing, every value keeps its first number.
  for (const auto& [key, number] : expected) EXPECT_EQ(numbers.numberFor(key, next), number) << key.first;
  EXPECT_EQ(next, expectedNext);
}

}  // namespace

TEST(XerKeyNumbers, EqualValuesShareTheFirstNumberAndNewOnesTakeTheNext) {
  {
    SCOPED_TRACE("spread hash, growing from empty");
    expectFirstComeNumbers<SpreadPairHash>(0);
  }
  {
    SCOPED_TRACE("spread hash, room made first");
    expectFirstComeNumbers<SpreadPairHash>(300);
  }
  {
    SCOPED_TRACE("one place for all");
    expectFirstComeNumbers<OnePlacePairHash>(0);
  }
  {
    SCOPED_TRACE("equal hashes for different values");
    expectFirstComeNumbers<TextOnlyPairHash>(0);
  }
}

TEST(XerKeyNumbers, NumbersComeFromTheCounterItIsGiven) {
  KeyNumbers<Pair, SpreadPairHash> numbers;
  std::int32_t next = 5;
  EXPECT_EQ(numbers.numberFor(Pair{1, "a"}, next), 5);
  next = 20;  // another kind drew numbers in between
  EXPECT_EQ(numbers.numberFor(Pair{2, "a"}, next), 20);
  EXPECT_EQ(numbers.numberFor(Pair{1, "a"}, next), 5);
  EXPECT_EQ(next, 21);
}
