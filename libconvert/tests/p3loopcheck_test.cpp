/*
 * Asks an IncrementalLoopCheck whether a relationship would close a loop, and compares its answers
 * with the full search or with a network small enough to work out by hand. The check is built on
 * an ActivityManager and gets no word of later changes: the tests add relationships and activities
 * to the manager alone and expect the next answer to count them. Each question comes before the
 * relationship is added, since afterwards the relationship itself would be part of the network.
 */
#include "p3_import/p3loopcheck.h"

#include "activitymanager.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using prj_convert::IncrementalLoopCheck;
using schedule::Activity;
using schedule::ActivityManager;
using schedule::BaseUnit;
using schedule::Relationship;

namespace {

std::vector<Activity*> addActivities(ActivityManager& manager, int count) {
  std::vector<Activity*> activities;
  for (int i = 0; i < count; ++i)
    activities.push_back(manager.addActivity(Activity("A" + std::to_string(i), BaseUnit::Days)));
  return activities;
}

// Random relationships in random order, each asked of both checks before it
// is added: the answers must agree, and the network must stay loop-free.
TEST(IncrementalLoopCheck, AnswersAsTheFullSearchDownstreamDoesForRandomNetworks) {
  // Fixed seeds make a failure repeatable; the message gives the seed and the draw.
  for (const unsigned seed : {1u, 2u, 3u, 4u}) {
    ActivityManager manager(BaseUnit::Days);
    const std::vector<Activity*> activities = addActivities(manager, 40);
    IncrementalLoopCheck loops(manager);
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> pick(0, activities.size() - 1);
    int refused = 0;
    for (int i = 0; i < 600; ++i) {
      Activity* predecessor = activities[pick(random)];
      Activity* successor = activities[pick(random)];
      const bool expected = schedule::wouldCreateLoop(predecessor, successor);
      ASSERT_EQ(loops.wouldCloseLoop(predecessor, successor), expected) << seed << " " << i;
      if (expected) {
        ++refused;
        continue;
      }
      Relationship r(predecessor, successor);
      r.setType(Relationship::FS);
      manager.addRelationship(r, false);
    }
    // Guards the test itself: with few refusals, agreement would say little about the answer true.
    EXPECT_GT(refused, 100) << seed;
    EXPECT_TRUE(manager.findLoops().empty()) << seed;
  }
}

TEST(IncrementalLoopCheck, StartsFromTheRelationshipsAlreadyThereAndTakesActivitiesAddedLater) {
  ActivityManager manager(BaseUnit::Days);
  std::vector<Activity*> activities = addActivities(manager, 3);
  // A2 -> A1 -> A0, against the store order.
  for (int i = 2; i > 0; --i) {
    Relationship r(activities[i], activities[i - 1]);
    r.setType(Relationship::FS);
    manager.addRelationship(r, false);
  }
  IncrementalLoopCheck loops(manager);
  EXPECT_TRUE(loops.wouldCloseLoop(activities[0], activities[2]));
  // An activity linked to itself is a loop without the help of other relationships.
  EXPECT_TRUE(loops.wouldCloseLoop(activities[1], activities[1]));
  EXPECT_FALSE(loops.wouldCloseLoop(activities[2], activities[0]));
  Activity* later = manager.addActivity(Activity("B0", BaseUnit::Days));
  EXPECT_FALSE(loops.wouldCloseLoop(activities[0], later));
  Relationship r(activities[0], later);
  r.setType(Relationship::FS);
  manager.addRelationship(r, false);
  // The chain is now A2 -> A1 -> A0 -> B0, so B0 -> A2 would close it, while A2 -> B0 only runs
  // alongside it.
  EXPECT_TRUE(loops.wouldCloseLoop(later, activities[2]));
  EXPECT_FALSE(loops.wouldCloseLoop(activities[2], later));
}

}  // namespace
