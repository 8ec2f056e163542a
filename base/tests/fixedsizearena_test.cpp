/*
 * Checks that an arena binds itself to the first object size it can serve, hands out adjacent
 * aligned slots of that size and reuses freed ones, both called directly and through
 * ArenaAllocator under a std::list. A direct user has to get a true answer from serves() before
 * the first allocate(), because that answer fixes the slot size.
 */
#include "fixedsizearena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <set>
#include <vector>

using namespace base;

TEST(FixedSizeArena, ServesTheFirstSizeAskedForOnly) {
  FixedSizeArena arena;
  EXPECT_FALSE(arena.serves(3, 1));  // too small to hold a free link
  // The refusal above left the size open, so 24 is the first size accepted; after it, larger and
  // smaller sizes are both refused.
  EXPECT_TRUE(arena.serves(24, 8));
  EXPECT_TRUE(arena.serves(24, 8));
  EXPECT_FALSE(arena.serves(32, 8));
  EXPECT_FALSE(arena.serves(16, 8));
}

TEST(FixedSizeArena, HandsOutDistinctAlignedObjectsAndReusesFreedOnes) {
  FixedSizeArena arena;
  ASSERT_TRUE(arena.serves(24, 8));
  std::vector<void*> objects;
  std::set<std::uintptr_t> addresses;
  for (int i = 0; i < 1000; ++i) {
    objects.push_back(arena.allocate());
    addresses.insert(reinterpret_cast<std::uintptr_t>(objects.back()));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(objects.back()) % 8, 0u);
  }
  EXPECT_EQ(addresses.size(), objects.size());
  // Objects of one block follow each other without gaps.
  EXPECT_EQ(static_cast<char*>(objects[1]) - static_cast<char*>(objects[0]), 24);

  // The slot freed last is handed out next, so objects[500] is live again and the loop below frees
  // each slot exactly once.
  arena.deallocate(objects[500]);
  EXPECT_EQ(arena.allocate(), objects[500]);
  for (void* object : objects) arena.deallocate(object);
}

TEST(FixedSizeArena, BacksAStandardContainer) {
  FixedSizeArena arena;
  std::list<int, ArenaAllocator<int>> numbers{ArenaAllocator<int>(&arena)};
  for (int i = 0; i < 100; ++i) numbers.push_back(i);
  // Erasing the 50 even numbers frees nodes in the middle of the list, so the next 50 insertions
  // meet a mix of live and freed slots.
  numbers.remove_if([](int n) { return n % 2 == 0; });
  for (int i = 100; i < 150; ++i) numbers.push_back(i);
  int expected = 1;
  for (auto it = numbers.begin(); expected < 100; ++it, expected += 2) EXPECT_EQ(*it, expected);
  EXPECT_EQ(numbers.size(), 100u);
  EXPECT_EQ(numbers.back(), 149);
}
