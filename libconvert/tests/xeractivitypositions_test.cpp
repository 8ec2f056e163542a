/*
 * Checks ActivityPositions, which numbers a schedule's activities in the order its iterators yield
 * them and maps both ways between a place and an activity pointer. The positions are a snapshot:
 * they are taken after the edits, and an activity added later has none.
 */
#include "xer/xeractivitypositions.h"

#include "activity.h"
#include "activitymanager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using prj_convert::xer::ActivityPositions;
using schedule::Activity;
using schedule::BaseUnit;

namespace {

Activity named(int n) { return Activity("P" + std::to_string(n), BaseUnit::Days); }

// The expected order comes from the manager's own iterators, so the test assumes nothing about
// which freed slot is filled first.
std::vector<const Activity*> inStorageOrder(const schedule::ActivityManager& schedule) {
  std::vector<const Activity*> stored;
  for (auto it = schedule.activitiesBegin(); it != schedule.activitiesEnd(); ++it) stored.push_back(*it);
  return stored;
}

}  // namespace

TEST(XerActivityPositions, EveryActivityIsFoundAtItsPlaceInStorageOrder) {
  struct Case {
    const char* name;
    int added;
    int deletedEvery;  // 0: none
    int addedAfter;
  };
  const std::vector<Case> cases = {
      {"empty", 0, 0, 0},
      {"one", 1, 0, 0},
      {"made one after another", 500, 0, 0},
      // Freed slots taken again: storage order and address order part.
      {"gaps filled later", 300, 3, 60},
      {"all deleted", 200, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    schedule::ActivityManager schedule(BaseUnit::Days);
    std::vector<Activity*> made;
    for (int n = 0; n < c.added; ++n) made.push_back(schedule.addActivity(named(n)));
    // A step of 3 deletes numbers 0, 3, 6 and so on: 100 of 300 go, 60 are added, 260 remain. The
    // test for 0 comes first, since a step of 0 would never end the loop.
    for (int n = 0; c.deletedEvery != 0 && n < c.added; n += c.deletedEvery) schedule.deleteActivity(made[n]);
    for (int n = 0; n < c.addedAfter; ++n) schedule.addActivity(named(c.added + n));
    const std::vector<const Activity*> stored = inStorageOrder(schedule);
    const ActivityPositions positions(schedule);
    ASSERT_EQ(positions.size(), stored.size());
    for (std::size_t at = 0; at < stored.size(); ++at) {
      EXPECT_EQ(positions.at(at), stored[at]) << at;
      EXPECT_EQ(positions.positionOf(stored[at]), at) << at;
    }
  }
}

TEST(XerActivityPositions, AnActivityThatIsNotTheSchedulesHasNone) {
  schedule::ActivityManager schedule(BaseUnit::Days);
  schedule::ActivityManager other(BaseUnit::Days);
  for (int n = 0; n < 20; ++n) {
    schedule.addActivity(named(n));
    other.addActivity(named(n));
  }
  // One activity on the stack and one on the heap: pointers from outside the schedule must give
  // npos, not a near match.
  const Activity alone = named(99);
  const auto onTheHeap = std::make_unique<Activity>(named(98));
  const ActivityPositions positions(schedule);
  EXPECT_EQ(positions.positionOf(nullptr), ActivityPositions::npos);
  EXPECT_EQ(positions.positionOf(&alone), ActivityPositions::npos);
  EXPECT_EQ(positions.positionOf(onTheHeap.get()), ActivityPositions::npos);
  const Activity* later = schedule.addActivity(named(50));
  EXPECT_EQ(positions.positionOf(later), ActivityPositions::npos) << "added after the positions were taken";
  // The other schedule holds the same IDs P0 to P19, so a match by ID instead of by pointer would
  // show here.
  for (const Activity* elsewhere : inStorageOrder(other))
    EXPECT_EQ(positions.positionOf(elsewhere), ActivityPositions::npos) << elsewhere->getId();
}
