#include "activitymembers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

using schedule::Activity;
using schedule::ActivityMembers;

namespace {

// Addresses standing for activities, never read: a pool lays activities out
// at a fixed stride, and a stride of a power of two is the one that a poor
// mixing of the address would crowd into few places.
std::vector<const Activity*> addresses(std::size_t count, std::size_t stride) {
  static std::vector<char> arena(std::size_t{1} << 24);
  std::vector<const Activity*> made;
  for (std::size_t i = 0; i < count; ++i) made.push_back(reinterpret_cast<const Activity*>(arena.data() + i * stride));
  return made;
}

}  // namespace

// Random adds, removals, re-adds and prunes against a plain list in the
// order of adding: the members, their order and every answer agree after
// each step, through growth, the closing of holes and removals that wrap
// past the table's end.
TEST(ActivityMembers, AgreesWithAPlainOrderedListThroughRandomChanges) {
  for (const std::size_t stride : {std::size_t{8}, std::size_t{512}, std::size_t{4096}}) {
    SCOPED_TRACE(stride);
    const std::vector<const Activity*> pool = addresses(2000, stride);
    std::mt19937 random(static_cast<unsigned>(stride));
    ActivityMembers members;
    std::vector<const Activity*> expected;
    for (int step = 0; step < 20000; ++step) {
      const Activity* a = pool[random() % pool.size()];
      const bool held = std::find(expected.begin(), expected.end(), a) != expected.end();
      const unsigned what = random() % 100;
      if (what < 55) {
        ASSERT_EQ(members.insert(a), !held) << step;
        if (!held) expected.push_back(a);
      } else if (what < 99) {
        ASSERT_EQ(members.erase(a), held) << step;
        if (held) expected.erase(std::find(expected.begin(), expected.end(), a));
      } else {
        const auto odd = [](const Activity* m) { return (reinterpret_cast<std::uintptr_t>(m) / 8) % 3 != 0; };
        members.keepOnly(odd);
        std::erase_if(expected, [&](const Activity* m) { return !odd(m); });
      }
      ASSERT_EQ(members.size(), expected.size()) << step;
      ASSERT_EQ(members.contains(a), std::find(expected.begin(), expected.end(), a) != expected.end()) << step;
      if (step % 997 == 0 || expected.size() < 4) {
        ASSERT_EQ(std::vector<const Activity*>(members.begin(), members.end()), expected) << step;
        for (const Activity* p : pool)
          ASSERT_EQ(members.contains(p), std::find(expected.begin(), expected.end(), p) != expected.end()) << step;
      }
    }
    members.clear();
    EXPECT_TRUE(members.empty());
    EXPECT_EQ(members.begin(), members.end());
    EXPECT_FALSE(members.contains(pool.front()));
    EXPECT_FALSE(members.erase(pool.front()));
  }
}

// A removal while walking the members leaves the walk valid; null is never
// a member.
TEST(ActivityMembers, RemovingDuringAWalkSkipsTheRemoved) {
  const std::vector<const Activity*> pool = addresses(100, 64);
  ActivityMembers members;
  for (const Activity* a : pool) ASSERT_TRUE(members.insert(a));
  EXPECT_FALSE(members.insert(nullptr));
  std::vector<const Activity*> seen;
  for (const Activity* a : members) {
    seen.push_back(a);
    if (a == pool[10]) members.erase(pool[11]);
  }
  std::vector<const Activity*> expected = pool;
  expected.erase(expected.begin() + 11);
  EXPECT_EQ(seen, expected);
  // Added again after its removal, it comes last.
  ASSERT_TRUE(members.insert(pool[11]));
  expected.push_back(pool[11]);
  EXPECT_EQ(std::vector<const Activity*>(members.begin(), members.end()), expected);
}
