/*
 * Checks SlotNetwork against plain adjacency lists: random graphs are loaded slot by slot, and
 * what the network reports is compared with the lists and with a simple set-based walk. A network
 * is filled by startSlot with a slot's predecessor count, then addSuccessor for the links out of
 * that slot, before the next slot is started. The queries follow the fill, and complete() tells
 * whether the announced counts match the links added.
 */
#include "slotnetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

using namespace schedule;

namespace {

using Slots = std::vector<std::uint32_t>;

// A network of `count` slots, some free, and the plain lists it was made of.
struct RandomSlots {
  std::vector<bool> held;
  std::vector<Slots> successors;
  std::vector<Slots> predecessors;
  // The held slots in the order they are started: not the order of the slots.
  Slots startOrder;
};

// Count must be at least 1, because the draws below take remainders by count and by 3 * count.
// About four slots in five are held.
RandomSlots randomSlots(std::mt19937& random, std::size_t count) {
  RandomSlots slots{std::vector<bool>(count), std::vector<Slots>(count), std::vector<Slots>(count), {}};
  for (std::size_t s = 0; s < count; ++s) slots.held[s] = random() % 5 != 0;
  const std::size_t links = random() % (3 * count);
  for (std::size_t n = 0; n < links; ++n) {
    const auto p = static_cast<std::uint32_t>(random() % count);
    const auto s = static_cast<std::uint32_t>(random() % count);
    // Links to itself or touching a free slot are dropped, so fewer than `links` may remain.
    // Repeated links and cycles stay in.
    if (p == s || !slots.held[p] || !slots.held[s]) continue;
    slots.successors[p].push_back(s);
    slots.predecessors[s].push_back(p);
  }
  for (std::uint32_t s = 0; s < count; ++s) {
    if (slots.held[s]) slots.startOrder.push_back(s);
  }
  std::shuffle(slots.startOrder.begin(), slots.startOrder.end(), random);
  return slots;
}

// What a plain walk of the lists reaches one way.
std::set<std::uint32_t> reached(const Slots& starts, const std::vector<Slots>& next) {
  std::set<std::uint32_t> seen(starts.begin(), starts.end());
  Slots pending(seen.begin(), seen.end());
  while (!pending.empty()) {
    const std::uint32_t slot = pending.back();
    pending.pop_back();
    for (const std::uint32_t other : next[slot]) {
      // A slot is queued only on its first insertion, which ends the walk on cycles.
      if (seen.insert(other).second) pending.push_back(other);
    }
  }
  return seen;
}

}  // namespace

TEST(SlotNetwork, ConnectsWhatAPlainWalkReachesBothWaysWhateverTheOrderSlotsAreStarted) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    const RandomSlots slots = randomSlots(random, 1 + random() % 300);
    SlotNetwork network(slots.held.size());
    for (const std::uint32_t slot : slots.startOrder) {
      // addSuccessor names no source slot, so the links have to follow the startSlot of the slot
      // they leave.
      network.startSlot(slot, slots.predecessors[slot].size());
      for (const std::uint32_t successor : slots.successors[slot]) network.addSuccessor(successor);
    }
    ASSERT_TRUE(network.complete());
    for (std::uint32_t slot = 0; slot < slots.held.size(); ++slot) {
      EXPECT_TRUE(std::ranges::equal(network.successorsOf(slot), slots.successors[slot])) << slot;
      // Predecessors are compared without regard to order, since slots are started shuffled. A
      // multiset still counts repeated links.
      EXPECT_EQ(std::multiset<std::uint32_t>(network.predecessorsOf(slot).begin(), network.predecessorsOf(slot).end()),
                std::multiset<std::uint32_t>(slots.predecessors[slot].begin(), slots.predecessors[slot].end()))
          << slot;
    }
    // With no held slot there is nothing to start from, and the remainder below would divide by
    // zero.
    if (slots.startOrder.empty()) continue;
    const Slots starts = {slots.startOrder[random() % slots.startOrder.size()],
                          slots.startOrder[random() % slots.startOrder.size()]};
    std::set<std::uint32_t> expected = reached(starts, slots.predecessors);
    // The union of two one-way walks, not one walk that turns round: with 0 -> 2 and 1 -> 2,
    // starting at 0 gives 0 and 2 but not 1.
    expected.merge(reached(starts, slots.successors));
    const SlotSet connected = network.connectedTo(starts);
    std::set<std::uint32_t> listed;
    Slots inOrder;
    connected.forEach([&](std::uint32_t slot) {
      listed.insert(slot);
      inOrder.push_back(slot);
    });
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(connected.count(), expected.size());
    EXPECT_TRUE(std::ranges::is_sorted(inOrder));
  }
}

TEST(SlotNetwork, IsIncompleteWhenAListedPredecessorIsMissing) {
  // 0 -> 1 -> 2, and a slot whose list of predecessors holds one more than
  // the successors added name: the network would miss that relationship.
  struct Case {
    const char* name;
    std::uint32_t slot;
    std::size_t extra;
    bool complete;
  };
  const Case cases[] = {
      {"as listed", 0, 0, true},
      {"one more before the first", 0, 1, false},
      {"one more before the middle", 1, 1, false},
      {"one more before the last", 2, 1, false},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    SlotNetwork network(4);  // slot 3 free
    const std::size_t predecessorCounts[] = {0, 1, 1};
    for (std::uint32_t slot = 0; slot < 3; ++slot) {
      // For the middle case slot 1 announces 2 predecessors while only slot 0 names it, so one
      // link stays unaccounted for.
      network.startSlot(slot, predecessorCounts[slot] + (slot == tc.slot ? tc.extra : 0));
      if (slot < 2) network.addSuccessor(slot + 1);
    }
    EXPECT_EQ(network.complete(), tc.complete);
  }
  // A successor in a slot never started (its activity outside the walk).
  SlotNetwork network(4);
  network.startSlot(0, 0);
  network.addSuccessor(3);
  EXPECT_FALSE(network.complete());
}
