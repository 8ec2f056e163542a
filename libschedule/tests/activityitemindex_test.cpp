/*
 * Checks an index from activity pointers to item pointers against a std::unordered_map that
 * receives the same changes. The tests fill it far enough to make it grow, replace items, erase
 * and re-enter activities, and then compare size, lookups and visited entries with the map. Keys
 * are made-up addresses, so their spacing and order can be chosen to spread or crowd the entries.
 * Random seeds are fixed, and nothing may dereference the pointers.
 */
#include "organization/activityitemindex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

using schedule::Activity;
using schedule::ActivityItemIndex;
using schedule::OrganizedItem;

namespace {

// Addresses stand for activities and items; the index never reads through them.
const Activity* activityAt(std::uintptr_t address) { return reinterpret_cast<const Activity*>(address); }
OrganizedItem* itemAt(std::uintptr_t address) { return reinterpret_cast<OrganizedItem*>(address); }

}  // namespace

TEST(ActivityItemIndex, AnswersWhatAMapWouldThroughGrowthAndReplacement) {
  struct Case {
    const char* name;
    std::uintptr_t stride;  // between neighbouring activities
    bool shuffled;
  };
  // Pool-like neighbours, page-aligned objects (the low bits all equal) and
  // scattered addresses.
  const std::vector<Case> cases = {{"neighbours", 96, false}, {"page aligned", 4096, false}, {"scattered", 40, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uintptr_t> addresses;
    for (std::uintptr_t i = 1; i <= 5000; ++i) addresses.push_back(0x10000 + i * c.stride);
    if (c.shuffled) std::shuffle(addresses.begin(), addresses.end(), std::mt19937(7));

    ActivityItemIndex index;
    std::unordered_map<const Activity*, OrganizedItem*> expected;
    for (std::size_t i = 0; i < addresses.size(); ++i) {
      index.set(activityAt(addresses[i]), itemAt(8 * (i + 1)));
      expected[activityAt(addresses[i])] = itemAt(8 * (i + 1));
      // Every third activity gets a second item, which replaces the first.
      if (i % 3 == 0) {
        // Position i / 2 is never beyond i, so this activity is already entered and the size must
        // not grow: i = 6 replaces the item of addresses[3]. Adding 9000 keeps second items apart
        // from all first ones, which end at 8 * 5000.
        index.set(activityAt(addresses[i / 2]), itemAt(8 * (i + 9000)));
        expected[activityAt(addresses[i / 2])] = itemAt(8 * (i + 9000));
      }
    }
    ASSERT_EQ(index.size(), expected.size());
    for (const auto& [activity, item] : expected) ASSERT_EQ(index.find(activity), item);
    EXPECT_EQ(index.find(activityAt(0x8)), nullptr);
    // One stride past the highest address entered, so the key looks like its neighbours but must
    // still be missed.
    EXPECT_EQ(index.find(activityAt(0x10000 + 5001 * c.stride)), nullptr);
  }
}

TEST(ActivityItemIndex, ClearForgetsEveryEntryAndNullIsNeverEntered) {
  ActivityItemIndex index;
  EXPECT_EQ(index.find(activityAt(0x1000)), nullptr);
  index.reserve(100);
  index.set(activityAt(0x1000), itemAt(0x2000));
  index.set(nullptr, itemAt(0x3000));
  EXPECT_EQ(index.size(), 1u);
  EXPECT_EQ(index.find(nullptr), nullptr);
  index.clear();
  EXPECT_TRUE(index.empty());
  EXPECT_EQ(index.find(activityAt(0x1000)), nullptr);
  // Entering the same activity again must give the new item, not the one held before clear.
  index.set(activityAt(0x1000), itemAt(0x4000));
  EXPECT_EQ(index.find(activityAt(0x1000)), itemAt(0x4000));
}

TEST(ActivityItemIndex, ErasingKeepsEveryOtherEntryFindableAndEmptiesThePlace) {
  // Page-aligned neighbours crowd the same places, so erasing meets long runs.
  std::vector<std::uintptr_t> addresses;
  for (std::uintptr_t i = 1; i <= 3000; ++i) addresses.push_back(0x10000 + i * 4096);
  std::shuffle(addresses.begin(), addresses.end(), std::mt19937(11));
  ActivityItemIndex index;
  std::unordered_map<const Activity*, OrganizedItem*> expected;
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    index.set(activityAt(addresses[i]), itemAt(8 * (i + 1)));
    expected[activityAt(addresses[i])] = itemAt(8 * (i + 1));
  }
  std::mt19937 random(3);
  for (std::size_t round = 0; round < 4; ++round) {
    // Rounds 0 to 2 each erase a different third of the positions, all still present. Round 3
    // starts at position 3 and meets the third that round 0 erased, of which only some came back,
    // so here erase must also answer false.
    for (std::size_t i = round; i < addresses.size(); i += 3) {
      const bool held = expected.erase(activityAt(addresses[i])) > 0;
      ASSERT_EQ(index.erase(activityAt(addresses[i])), held);
    }
    // Some come back.
    for (std::size_t i = 0; i < addresses.size(); i += 1 + random() % 7) {
      // Steps of 1 to 7 hit both erased and present activities, so this enters some anew and
      // replaces the items of others.
      index.set(activityAt(addresses[i]), itemAt(8 * (i + round + 1)));
      expected[activityAt(addresses[i])] = itemAt(8 * (i + round + 1));
    }
    ASSERT_EQ(index.size(), expected.size());
    for (const auto& [activity, item] : expected) ASSERT_EQ(index.find(activity), item);
    std::unordered_map<const Activity*, OrganizedItem*> visited;
    index.forEach([&](const Activity* activity, OrganizedItem* item) { visited[activity] = item; });
    ASSERT_EQ(visited, expected);
  }
  EXPECT_FALSE(index.erase(activityAt(0x8)));
  EXPECT_FALSE(index.erase(nullptr));
  // Some of these are already gone, so the result is not checked; only the empty index afterwards
  // counts.
  for (const std::uintptr_t address : addresses) index.erase(activityAt(address));
  EXPECT_TRUE(index.empty());
  EXPECT_EQ(index.find(activityAt(addresses.front())), nullptr);
}
