#include "activityselection.h"

#include "logcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using editing::ActivitySelection;
using schedule::Activity;
using schedule::ActivityManager;
using schedule::BaseUnit;
using schedule::Uuid;

namespace {

Uuid uuidOf(const char* text) { return schedule::uuidFromString(text).value(); }

// Three activities whose uuid order (A1010, A1020, A1000) is neither the order they were
// added in nor the order of their IDs, so that a result following either
// shows.
class ActivitySelectionTest : public ::testing::Test {
 protected:
  ActivitySelectionTest() {
    a1000 = schedule.addActivity(Activity("A1000", BaseUnit::Days, uuidOf("30000000-0000-4000-8000-000000000000")));
    a1010 = schedule.addActivity(Activity("A1010", BaseUnit::Days, uuidOf("10000000-0000-4000-8000-000000000000")));
    a1020 = schedule.addActivity(Activity("A1020", BaseUnit::Days, uuidOf("20000000-0000-4000-8000-000000000000")));
  }

  std::vector<std::string> idsOf(const std::vector<Activity*>& activities) const {
    std::vector<std::string> ids;
    for (const Activity* activity : activities) ids.push_back(activity->getId());
    return ids;
  }

  // What an edit does to an activity it changes: the stored one goes, a copy
  // with the same uuid and the new data takes its place.
  Activity* replaceByCopy(Activity* activity, const std::string& description) {
    Activity copy(*activity);
    copy.setDescription(description);
    EXPECT_TRUE(schedule.deleteActivity(activity));
    return schedule.addActivity(copy);
  }

  ActivityManager schedule{BaseUnit::Days};
  Activity* a1000 = nullptr;
  Activity* a1010 = nullptr;
  Activity* a1020 = nullptr;
  ActivitySelection selection;
};

}  // namespace

TEST_F(ActivitySelectionTest, TheFirstActivitySelectedTakesTheFocusAndKeepsItWhenMoreAreSelected) {
  EXPECT_TRUE(selection.empty());
  EXPECT_EQ(selection.getFocused(), schedule::nilUuid());
  EXPECT_EQ(selection.getFocusedActivity(schedule), nullptr);

  EXPECT_TRUE(selection.add(schedule, a1000->getUuid()));
  EXPECT_EQ(selection.getFocused(), a1000->getUuid());
  EXPECT_TRUE(selection.add(schedule, a1020->getUuid()));
  EXPECT_EQ(selection.getFocusedActivity(schedule), a1000);
  EXPECT_EQ(selection.size(), 2u);
  EXPECT_TRUE(selection.contains(a1020->getUuid()));
  EXPECT_FALSE(selection.contains(a1010->getUuid()));
}

TEST_F(ActivitySelectionTest, OnlyActivitiesOfTheScheduleNotYetSelectedAreAdded) {
  ASSERT_TRUE(selection.add(schedule, a1000->getUuid()));
  ActivityManager other(BaseUnit::Days);
  const Activity* stranger = other.addActivity(Activity("Z1", BaseUnit::Days));

  EXPECT_FALSE(selection.add(schedule, a1000->getUuid()));
  EXPECT_FALSE(selection.add(schedule, stranger->getUuid()));
  EXPECT_FALSE(selection.add(schedule, schedule::nilUuid()));
  EXPECT_EQ(selection.getSelected(), std::set<Uuid>{a1000->getUuid()});
}

TEST_F(ActivitySelectionTest, FocusingSelectsWhatIsNotSelectedAndRefusesTheFocusedTheStrangerAndNil) {
  ASSERT_TRUE(selection.add(schedule, a1000->getUuid()));
  EXPECT_TRUE(selection.setFocused(schedule, a1020->getUuid()));
  EXPECT_EQ(selection.getFocused(), a1020->getUuid());
  EXPECT_TRUE(selection.contains(a1020->getUuid()));
  EXPECT_TRUE(selection.contains(a1000->getUuid()));

  EXPECT_FALSE(selection.setFocused(schedule, a1020->getUuid()));
  ActivityManager other(BaseUnit::Days);
  EXPECT_FALSE(selection.setFocused(schedule, other.addActivity(Activity("Z1", BaseUnit::Days))->getUuid()));
  {
    LogCapture log;
    EXPECT_FALSE(selection.setFocused(schedule, schedule::nilUuid()));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "null activity being focused"));
  }
  EXPECT_EQ(selection.getFocused(), a1020->getUuid());
  EXPECT_EQ(selection.size(), 2u);
}

TEST_F(ActivitySelectionTest, TheSelectionFollowsAnActivityReplacedByACopy) {
  ASSERT_TRUE(selection.add(schedule, a1000->getUuid()));
  ASSERT_TRUE(selection.add(schedule, a1010->getUuid()));
  const Uuid focused = a1000->getUuid();

  Activity* copy = replaceByCopy(a1000, "Excavation, second pass");
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(selection.dropMissing(schedule));

  EXPECT_EQ(selection.getFocused(), focused);
  ASSERT_EQ(selection.getFocusedActivity(schedule), copy);
  EXPECT_EQ(selection.getFocusedActivity(schedule)->getDescription(), "Excavation, second pass");
  const std::vector<Activity*> selected = selection.getActivities(schedule);
  EXPECT_EQ(selected.size(), 2u);
  EXPECT_NE(std::find(selected.begin(), selected.end(), copy), selected.end());
}

TEST_F(ActivitySelectionTest, ActivitiesNoLongerInTheScheduleAreDroppedAndTheFocusMovesOn) {
  for (const Activity* activity : {a1000, a1010, a1020}) ASSERT_TRUE(selection.add(schedule, activity->getUuid()));
  ASSERT_TRUE(selection.setFocused(schedule, a1010->getUuid()));
  const Uuid aUuid = a1000->getUuid();
  const Uuid cUuid = a1020->getUuid();

  ASSERT_TRUE(schedule.deleteActivity(a1000));
  // Until dropped, a missing activity is skipped, never handed out.
  EXPECT_EQ(idsOf(selection.getActivities(schedule)), (std::vector<std::string>{"A1010", "A1020"}));
  EXPECT_TRUE(selection.dropMissing(schedule));
  EXPECT_FALSE(selection.contains(aUuid));
  EXPECT_EQ(selection.getFocused(), a1010->getUuid());

  ASSERT_TRUE(schedule.deleteActivity(a1010));
  EXPECT_EQ(selection.getFocusedActivity(schedule), nullptr);
  EXPECT_TRUE(selection.dropMissing(schedule));
  EXPECT_EQ(selection.getFocused(), cUuid);
  EXPECT_FALSE(selection.dropMissing(schedule));

  ASSERT_TRUE(schedule.deleteActivity(a1020));
  EXPECT_TRUE(selection.dropMissing(schedule));
  EXPECT_TRUE(selection.empty());
  EXPECT_EQ(selection.getFocused(), schedule::nilUuid());
}

TEST_F(ActivitySelectionTest, WhatTheSelectionListsAndWhereTheFocusMovesDoNotDependOnTheOrderOfSelecting) {
  struct Case {
    const char* name;
    std::array<const Activity*, 3> order;
  };
  const Case cases[] = {
      {"A1000 A1010 A1020", {a1000, a1010, a1020}}, {"A1000 A1020 A1010", {a1000, a1020, a1010}},
      {"A1010 A1000 A1020", {a1010, a1000, a1020}}, {"A1010 A1020 A1000", {a1010, a1020, a1000}},
      {"A1020 A1000 A1010", {a1020, a1000, a1010}}, {"A1020 A1010 A1000", {a1020, a1010, a1000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    selection.clear();
    for (const Activity* activity : c.order) ASSERT_TRUE(selection.add(schedule, activity->getUuid()));
    EXPECT_EQ(idsOf(selection.getActivities(schedule)), (std::vector<std::string>{"A1010", "A1020", "A1000"}));

    // Whichever had the focus, its leaving gives it to the first in uuid
    // order of those left.
    selection.setFocused(schedule, a1000->getUuid());
    ASSERT_EQ(selection.getFocused(), a1000->getUuid());
    ASSERT_TRUE(selection.remove(a1000->getUuid()));
    EXPECT_EQ(selection.getFocused(), a1010->getUuid());
    ASSERT_TRUE(selection.remove(a1010->getUuid()));
    EXPECT_EQ(selection.getFocused(), a1020->getUuid());
  }
}

TEST_F(ActivitySelectionTest, RemovingAnActivityWithoutTheFocusKeepsTheFocusAndClearingEmptiesAll) {
  ASSERT_TRUE(selection.add(schedule, a1000->getUuid()));
  ASSERT_TRUE(selection.add(schedule, a1010->getUuid()));
  EXPECT_TRUE(selection.remove(a1010->getUuid()));
  EXPECT_FALSE(selection.remove(a1010->getUuid()));
  EXPECT_EQ(selection.getFocused(), a1000->getUuid());
  ASSERT_TRUE(selection.remove(a1000->getUuid()));
  EXPECT_EQ(selection.getFocused(), schedule::nilUuid());

  ASSERT_TRUE(selection.add(schedule, a1020->getUuid()));
  ASSERT_TRUE(selection.add(schedule, a1010->getUuid()));
  selection.clear();
  EXPECT_TRUE(selection.empty());
  EXPECT_EQ(selection.getFocused(), schedule::nilUuid());
  EXPECT_TRUE(selection.getActivities(schedule).empty());
}
