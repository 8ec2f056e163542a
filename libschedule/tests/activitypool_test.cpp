/*
 * Checks how a pool numbers the activities it holds: create copies one into a slot, slotOf and at
 * translate between address and number, and destroy gives the slot back. Each test has its own
 * pool, so numbering never carries over, and destroys whatever it created before that pool goes
 * out of scope.
 */
#include "activitypool.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace schedule;

namespace {

Activity task(const std::string& id) { return Activity(id, BaseUnit::Days); }

}  // namespace

TEST(ActivityPool, MakesCopiesWithNumberedSlots) {
  ActivityPool pool;
  std::vector<Activity*> made;
  // Past the first blocks, so that several blocks are numbered.
  for (int i = 0; i < 200; ++i) made.push_back(pool.create(task("A" + std::to_string(i))));

  // A set drops duplicates, so its final size equals the number made only if no two live
  // activities share a slot.
  std::set<std::size_t> slots;
  for (std::size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i]->getId(), "A" + std::to_string(i));
    const std::size_t slot = pool.slotOf(made[i]);
    ASSERT_LT(slot, pool.slotCount());
    EXPECT_EQ(pool.at(slot), made[i]);
    slots.insert(slot);
  }
  EXPECT_EQ(slots.size(), made.size());
  for (Activity* activity : made) pool.destroy(activity);
}

// Asked twice, since a pool with no blocks and one with a block in use must both answer noSlot.
TEST(ActivityPool, AddressesOutsideItsBlocksHaveNoSlot) {
  ActivityPool pool;
  const Activity outsider = task("Z");
  EXPECT_EQ(pool.slotOf(&outsider), ActivityPool::noSlot);
  EXPECT_EQ(pool.slotOf(nullptr), ActivityPool::noSlot);

  Activity* inside = pool.create(task("A"));
  EXPECT_EQ(pool.slotOf(&outsider), ActivityPool::noSlot);
  EXPECT_EQ(pool.slotOf(nullptr), ActivityPool::noSlot);
  pool.destroy(inside);
}

TEST(ActivityPool, DestroyedSlotsAreReusedFirst) {
  ActivityPool pool;
  Activity* first = pool.create(task("A"));
  Activity* second = pool.create(task("B"));
  // Read before destroy, while the pointer still refers to a live activity.
  const std::size_t freed = pool.slotOf(first);
  pool.destroy(first);

  Activity* third = pool.create(task("C"));
  EXPECT_EQ(pool.slotOf(third), freed);
  EXPECT_EQ(third->getId(), "C");
  EXPECT_EQ(second->getId(), "B");
  pool.destroy(second);
  pool.destroy(third);
}

TEST(ActivityPool, ReservedRoomTakesNoFurtherBlocks) {
  ActivityPool pool;
  Activity* before = pool.create(task("A"));
  pool.reserve(40000);
  const std::size_t reserved = pool.slotCount();
  // One activity already lives here, so room for 40000 more means at least 40001 slots.
  EXPECT_GE(reserved, 40001u);

  std::vector<Activity*> made{before};
  for (int i = 0; i < 40000; ++i) made.push_back(pool.create(task("B" + std::to_string(i))));
  EXPECT_EQ(pool.slotCount(), reserved);
  // Reserved room is used in order: each copy follows the one before it.
  EXPECT_EQ(pool.slotOf(made[2]), pool.slotOf(made[1]) + 1);
  for (Activity* activity : made) pool.destroy(activity);

  // Called only once every activity is destroyed; numbering then restarts at 0.
  pool.releaseBlocks();
  EXPECT_EQ(pool.slotCount(), 0u);
  Activity* after = pool.create(task("C"));
  EXPECT_EQ(pool.slotOf(after), 0u);
  pool.destroy(after);
}
