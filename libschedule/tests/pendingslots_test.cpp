#include "pendingslots.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <random>
#include <set>
#include <vector>

using namespace schedule;

namespace {

// What the takes should answer, from an ordered set of the pending slots.
std::size_t lowestAtOrAbove(const std::set<std::size_t>& pending, std::size_t from) {
  const auto found = pending.lower_bound(from);
  return found == pending.end() ? PendingSlots::noSlot : *found;
}

std::size_t highestAtOrBelow(const std::set<std::size_t>& pending, std::size_t from) {
  const auto after = pending.upper_bound(from);
  return after == pending.begin() ? PendingSlots::noSlot : *std::prev(after);
}

}  // namespace

TEST(PendingSlots, TakesTheNearestSlotEachWayAcrossEveryLevel) {
  // Counts about the word and level bounds: one word, a word and a bit, two
  // levels full, three levels.
  for (const std::size_t count :
       {std::size_t{1}, std::size_t{64}, std::size_t{65}, std::size_t{4096}, std::size_t{4097}, std::size_t{300'000}}) {
    SCOPED_TRACE(count);
    std::mt19937 random(static_cast<unsigned>(count));
    std::uniform_int_distribution<std::size_t> anySlot(0, count - 1);
    // Sparse: a slot's word and its neighbours' words are mostly empty, so
    // the takes climb the levels; dense: most answers lie in the same word.
    for (const std::size_t added : {std::size_t{3}, count / 2 + 1}) {
      PendingSlots pending(count);
      std::set<std::size_t> expected;
      for (std::size_t i = 0; i < added; ++i) {
        const std::size_t slot = anySlot(random);
        pending.add(slot);
        expected.insert(slot);
      }
      // The bounds, whatever was added.
      pending.add(0);
      expected.insert(0);
      pending.add(count - 1);
      expected.insert(count - 1);
      ASSERT_EQ(pending.size(), expected.size());
      while (!expected.empty()) {
        const std::size_t from = anySlot(random);
        const bool up = random() % 2 == 0;
        const std::size_t wanted = up ? lowestAtOrAbove(expected, from) : highestAtOrBelow(expected, from);
        ASSERT_EQ(up ? pending.takeAtOrAbove(from) : pending.takeAtOrBelow(from), wanted)
            << (up ? "up from " : "down from ") << from;
        if (wanted != PendingSlots::noSlot) expected.erase(wanted);
        ASSERT_EQ(pending.size(), expected.size());
      }
      EXPECT_TRUE(pending.empty());
      EXPECT_EQ(pending.takeAtOrAbove(0), PendingSlots::noSlot);
      EXPECT_EQ(pending.takeAtOrBelow(count - 1), PendingSlots::noSlot);
    }
  }
}

TEST(PendingSlots, AddingTwiceKeepsOneAndTakenSlotsCanReturn) {
  PendingSlots pending(5000);
  for (const std::size_t slot :
       {std::size_t{0}, std::size_t{0}, std::size_t{4095}, std::size_t{4096}, std::size_t{4096}, std::size_t{4999}}) {
    pending.add(slot);
  }
  EXPECT_EQ(pending.size(), 4u);
  // Past the slot count downward means from the last slot.
  EXPECT_EQ(pending.takeAtOrBelow(PendingSlots::noSlot), 4999u);
  EXPECT_EQ(pending.takeAtOrAbove(5000), PendingSlots::noSlot);
  EXPECT_EQ(pending.takeAtOrAbove(1), 4095u);
  EXPECT_EQ(pending.takeAtOrAbove(1), 4096u);
  pending.add(4095);
  EXPECT_EQ(pending.takeAtOrBelow(4095), 4095u);
  EXPECT_EQ(pending.takeAtOrBelow(4095), 0u);
  EXPECT_TRUE(pending.empty());
  EXPECT_EQ(pending.takeAtOrBelow(4999), PendingSlots::noSlot);

  PendingSlots none(0);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.takeAtOrAbove(0), PendingSlots::noSlot);
  EXPECT_EQ(none.takeAtOrBelow(PendingSlots::noSlot), PendingSlots::noSlot);
}
