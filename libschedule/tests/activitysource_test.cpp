/*
 * Checks that an explicit activity view keeps an ordered membership without repeats and follows
 * deletions in the schedule it is built on. The fixture owns a manager with three activities and a
 * view over it; once a test calls listen(), the view's signals are recorded in two vectors and a
 * counter. Members put in before listen() go unrecorded, so a test can look at later changes
 * alone.
 */
#include "activitysource.h"

#include "activitymanager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace schedule;

namespace {

struct ViewFixture : ::testing::Test {
  ActivityManager manager{BaseUnit::Days};
  Activity* a = manager.addActivity(Activity("A", BaseUnit::Days));
  Activity* b = manager.addActivity(Activity("B", BaseUnit::Days));
  Activity* c = manager.addActivity(Activity("C", BaseUnit::Days));
  std::unique_ptr<ExplicitActivityView<ActivityManager>> view =
      std::make_unique<ExplicitActivityView<ActivityManager>>(&manager);
  std::vector<const Activity*> added;
  std::vector<const Activity*> removed;
  int wholesale = 0;
  // Declared last and so destroyed first: the callbacks capture this and write to the members
  // above.
  std::vector<boost::signals2::scoped_connection> connections;

  void listen() {
    connections.emplace_back(
        view->connectActivityAdded([this](const Activity* x, const Activity*) { added.push_back(x); }));
    connections.emplace_back(view->connectActivityRemoved([this](const Activity* x) { removed.push_back(x); }));
    connections.emplace_back(view->connectActivitiesChanged([this] { ++wholesale; }));
  }
};

}  // namespace

TEST_F(ViewFixture, AddingAnnouncesOnlyNewMembersInOrder) {
  listen();
  view->addActivity(b);
  view->addActivity(a);
  view->addActivity(b);
  EXPECT_EQ(added, (std::vector<const Activity*>{b, a}));
  EXPECT_EQ(std::vector<const Activity*>(view->begin(), view->end()), (std::vector<const Activity*>{b, a}));
  // c was not a member, so taking it out announces nothing.
  view->removeActivity(c);
  EXPECT_TRUE(removed.empty());
}

TEST_F(ViewFixture, ToggleTwiceEndsAsItBegan) {
  listen();
  EXPECT_TRUE(view->toggleActivity(a));
  EXPECT_FALSE(view->toggleActivity(a));
  EXPECT_EQ(added, std::vector<const Activity*>{a});
  EXPECT_EQ(removed, std::vector<const Activity*>{a});
  EXPECT_TRUE(view->empty());
}

TEST_F(ViewFixture, FollowsDeletionsOfTheScheduleOnly) {
  view->addActivity(a);
  view->addActivity(b);
  listen();
  manager.deleteActivity(a);
  EXPECT_EQ(removed, std::vector<const Activity*>{a});
  EXPECT_FALSE(view->contains(a));
  EXPECT_TRUE(view->contains(b));

  manager.deleteActivity(c);
  EXPECT_EQ(removed.size(), 1u);

  // A new activity in the schedule does not join the view, which still holds just b.
  manager.addActivity(Activity("D", BaseUnit::Days));
  EXPECT_TRUE(added.empty());
  EXPECT_EQ(view->size(), 1u);
}

TEST_F(ViewFixture, WholesaleChangeEmitsOnceEvenWhenNothingIsPruned) {
  view->addActivity(a);
  view->addActivity(b);
  listen();
  manager.activitiesChanged();
  EXPECT_EQ(wholesale, 1);
  EXPECT_EQ(view->size(), 2u);
  EXPECT_TRUE(removed.empty());

  // Clearing reports one wholesale change instead of a removal for a and for b.
  manager.clearActivities();
  EXPECT_EQ(wholesale, 2);
  EXPECT_TRUE(view->empty());
  EXPECT_TRUE(removed.empty());
}

TEST_F(ViewFixture, ADestroyedViewIsNoLongerCalled) {
  view->addActivity(a);
  view.reset();
  // The manager must still delete a, a former member, once the view is gone.
  EXPECT_TRUE(manager.deleteActivity(a));
}
