/*
 * Checks a tree of cost accounts whose figures come from the activities charged to them in a
 * schedule. The fixture builds a small tree over one ActivityManager, and tests charge activities
 * to its accounts and read sums from the top. Lookups, removals, cloning and the refusal of
 * malformed trees go by account UUID or by the child lists, and captured log messages show why a
 * call was refused.
 */
#include "costaccount.h"

#include "activitymanager.h"
#include "logcapture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace schedule;

namespace {

struct CostTree : ::testing::Test {
  // Declared before the accounts because each of them is constructed with its address.
  ActivityManager manager{BaseUnit::Days};
  std::shared_ptr<CostAccount> root = std::make_shared<CostAccount>("Project", &manager);
  std::shared_ptr<CostAccount> civil = std::make_shared<CostAccount>("Civil", &manager);
  std::shared_ptr<CostAccount> electrical = std::make_shared<CostAccount>("Electrical", &manager);
  std::shared_ptr<CostAccount> cabling = std::make_shared<CostAccount>("Cabling", &manager);

  // Children are pushed straight into the lists, bypassing addChild and its checks. The root is
  // handed over last, when the tree is complete, because setRootCostAccount judges the tree as a
  // whole.
  CostTree() {
    root->children.push_back(civil);
    root->children.push_back(electrical);
    electrical->children.push_back(cabling);
    manager.setRootCostAccount(root);
  }

  // Returns the pointer that addActivity gives, since the local activity ends with this call. The
  // account is set beforehand, so the activity arrives in the schedule already charged.
  Activity* charge(const char* id, const std::shared_ptr<CostAccount>& account, currency_t total, double physical) {
    Activity a(id, BaseUnit::Days);
    a.setTotalCost(total);
    a.setPhysicalPercentComplete(physical);
    a.setCostAccount(account);
    return manager.addActivity(a);
  }
};

}  // namespace

TEST_F(CostTree, SumsOwnActivitiesAndEverythingBelow) {
  charge("A", civil, 100'000, 0.25);
  charge("B", cabling, 100'000, 0.5);
  const auto physical = CostToDateMethod::PhysicalPercentComplete;
  EXPECT_EQ(root->getOwnBudgetedCost(), currency_t(0));
  EXPECT_EQ(root->getBudgetedCost(), currency_t(200'000));
  EXPECT_EQ(electrical->getBudgetedCost(), currency_t(100'000));
  // 25'000 from A (a quarter of 100'000) plus 50'000 from B (half of it). The rest of the 200'000
  // is the 125'000 still to complete.
  EXPECT_EQ(root->getCostToDate(physical), currency_t(75'000));
  EXPECT_EQ(root->getCostToComplete(physical), currency_t(125'000));
  EXPECT_EQ(civil->getOwnCostToComplete(physical), currency_t(75'000));
  EXPECT_EQ(root->getAllActivities().size(), 2u);
}

TEST_F(CostTree, FindsAccountsAndParentsDepthFirst) {
  EXPECT_EQ(root->findCostAccount(root->getUuid()), root);
  EXPECT_EQ(root->findCostAccount(cabling->getUuid()), cabling);
  EXPECT_EQ(root->findCostAccount(schedule::newUuid()), nullptr);
  // The direct parent is returned, not the account the search started from. The search has to get
  // past Civil, which has no children, to reach it.
  EXPECT_EQ(root->findParent(cabling->getUuid()), electrical);
  EXPECT_EQ(root->findParent(civil->getUuid()), root);
  EXPECT_EQ(root->findParent(root->getUuid()), nullptr);
}

TEST_F(CostTree, RemovesChildrenOrDescendantsOnRequest) {
  LogCapture log;
  EXPECT_FALSE(root->removeChild(cabling, false));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempt to remove cost account 'Cabling' (" +
                                                   schedule::uuidToString(cabling->getUuid()) +
                                                   ") child which is not a child of cost account 'Project'"));
  // Cleared so that the count below covers only the removal that follows.
  log.clear();
  EXPECT_TRUE(root->removeChild(cabling, true));
  EXPECT_TRUE(electrical->children.empty());
  // Civil was searched first, in vain, and says so.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "not a descendent of cost account 'Civil'"), 1);
  EXPECT_FALSE(root->removeChild(cabling, true));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "child which is not a descendent of cost account 'Project'"));
  EXPECT_FALSE(root->removeChild(nullptr, true));
}

TEST_F(CostTree, CloneRebuildsTheTreeOverAnotherSchedule) {
  Activity* a = charge("A", civil, 100'000, 0);
  charge("B", cabling, 50'000, 0);
  ActivityManager target(BaseUnit::Days);
  // Only A is copied into the target. B is left out on purpose, so the cloned Cabling account has
  // nothing to hold and the clone logs the missing activity.
  Activity* targetA = target.addActivity(Activity(*a));

  LogCapture log;
  auto copy = root->clone(&target);
  ASSERT_EQ(copy->children.size(), 2u);
  EXPECT_EQ(copy->getUuid(), root->getUuid());
  auto copiedCivil = copy->findCostAccount(civil->getUuid());
  EXPECT_TRUE(copiedCivil->contains(targetA));
  EXPECT_EQ(copy->findCostAccount(cabling->getUuid())->size(), 0u);
  // B's 50'000 is absent from the sum because the clone adds up only what its own schedule
  // contains.
  EXPECT_EQ(copy->getBudgetedCost(), currency_t(100'000));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid Activity requested \"B\""));

  // The clone follows its own schedule, not the source's.
  target.deleteActivity(targetA);
  EXPECT_EQ(copiedCivil->size(), 0u);
  EXPECT_EQ(civil->size(), 1u);
}

TEST(CostAccountCharge, ANullAccountIsRefused) {
  Activity a("A", BaseUnit::Days);
  LogCapture log;
  EXPECT_FALSE(a.setCostAccount(nullptr));
  // getCostAccount returns a UUID here, which stays nil after the refusal.
  EXPECT_TRUE(a.getCostAccount().is_nil());
  EXPECT_EQ(log.count(google::GLOG_ERROR, "null cost account"), 1);
}

TEST_F(CostTree, TreesThatWouldNeverEndAreRefused) {
  LogCapture log;
  EXPECT_FALSE(cabling->addChild(root));
  EXPECT_FALSE(civil->addChild(civil));
  // A distinct object carrying Cabling's UUID. It would close no loop, but a lookup by UUID could
  // no longer tell the two apart.
  auto twin = std::make_shared<CostAccount>("Twin", cabling->getUuid(), &manager);
  EXPECT_FALSE(root->addChild(twin));
  EXPECT_FALSE(root->addChild(nullptr));
  // Three messages for four refusals: the null child is turned away without this one.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "would repeat a cost account in the tree"), 3);
  EXPECT_TRUE(root->isWellFormed());
  EXPECT_TRUE(civil->addChild(std::make_shared<CostAccount>("Drainage", &manager)));

  // A tree built behind addChild's back is refused as a whole.
  ActivityManager other(BaseUnit::Days);
  auto looped = std::make_shared<CostAccount>("Looped", &other);
  auto inner = std::make_shared<CostAccount>("Inner", &other);
  looped->children.push_back(inner);
  inner->children.push_back(looped);
  EXPECT_FALSE(looped->isWellFormed());
  EXPECT_FALSE(other.setRootCostAccount(looped));
  EXPECT_EQ(other.getRootCostAccount(), nullptr);
  // The two accounts own each other through shared pointers, so without breaking the ring neither
  // would ever be freed.
  inner->children.clear();
}
