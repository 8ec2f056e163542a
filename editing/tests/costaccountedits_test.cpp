/*
 * Tests cost account edits that are made on a working copy and reach the schedule only through a
 * command. The fixture builds a four-level tree with charged activities and keeps a canonical text
 * of the schedule as it was. Tests open a CostAccountEdits on that schedule, add, rename, move or
 * remove accounts in it, and read back its tree, activities and totals. Accounts are named by Uuid
 * throughout, since the copy holds other objects than the fixture's pointers. The command test
 * then follows the edits into the schedule and back out through undo.
 */
#include "costaccountedits.h"

#include "commandtesting.h"
#include "logcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using editing::CostAccountEdits;
using schedule::CostAccount;
using schedule::Uuid;

namespace {

// Root > Civil > Drains > Pipes; P1 and P2 charged to Pipes, C1 to Civil, R1
// to the root. Each activity costs a different power of ten, so that every
// sum tells which activities it counted.
class CostAccountTree : public ::testing::Test, public commandtest::CommandTestProject {
 public:
  // The order counts: the tree is complete and set as the schedule's root before anything is
  // charged to it, and the snapshot comes last so that it includes the charges.
  CostAccountTree() {
    schedule::ActivityManager& plan = schedule();
    root = std::make_shared<CostAccount>("Root", &plan);
    civil = std::make_shared<CostAccount>("Civil", &plan);
    drains = std::make_shared<CostAccount>("Drains", &plan);
    pipes = std::make_shared<CostAccount>("Pipes", &plan);
    drains->addChild(pipes);
    civil->addChild(drains);
    root->addChild(civil);
    EXPECT_TRUE(plan.setRootCostAccount(root));
    charge("P1", pipes, 1'000);
    charge("P2", pipes, 10'000);
    charge("C1", civil, 100'000);
    charge("R1", root, 1'000'000);
    before = commandtest::canonicalSchedule(plan);
  }

  void charge(const std::string& id, const std::shared_ptr<CostAccount>& account, std::int64_t cost) {
    schedule::Activity* activity = add(id);
    activity->setTotalCost(schedule::currency_t(cost));
    // Half done, so that the cost to date is half the budget.
    activity->setPhysicalPercentComplete(schedule::percent_t(0.5));
    schedule().setCostAccountOf(*activity, account->getUuid());
  }

  // The IDs of `account`'s activities, sorted.
  static std::vector<std::string> ids(const CostAccountEdits& edits, const Uuid& account, bool descendants) {
    std::vector<std::string> out;
    for (const schedule::Activity* activity : edits.activitiesOf(account, descendants))
      out.push_back(activity->getId());
    std::sort(out.begin(), out.end());
    return out;
  }

  // The schedule's own tree as "name(children...)".
  static std::string shape(const CostAccount& account) {
    // Works by recursion, with a blank between siblings but none after the last, as in
    // "Civil(Drains(Pipes) Site A)". A leaf gives its bare name without brackets. Children appear
    // in their stored order, so the expected texts also fix where a new child goes.
    std::string text = account.getName();
    if (account.children.empty()) return text;
    text += "(";
    for (const auto& child : account.children) text += shape(*child) + (child == account.children.back() ? "" : " ");
    return text + ")";
  }

  std::shared_ptr<CostAccount> root, civil, drains, pipes;
  std::string before;
};

using Strings = std::vector<std::string>;

TEST_F(CostAccountTree, TheCopyReadsEveryAccountsActivitiesAndSumsIncludeDescendants) {
  const CostAccountEdits edits(schedule());
  // Compares pointers, not contents; the next line shows that the two trees nevertheless look
  // alike.
  EXPECT_NE(edits.getRoot(), root) << "the copy edits a clone";
  EXPECT_EQ(shape(*edits.getRoot()), "Root(Civil(Drains(Pipes)))");
  EXPECT_EQ(ids(edits, civil->getUuid(), false), Strings{"C1"});
  EXPECT_EQ(ids(edits, civil->getUuid(), true), (Strings{"C1", "P1", "P2"}));
  // Drains has nothing charged to it directly, only through Pipes, so the two values of the flag
  // must give different answers here.
  EXPECT_EQ(ids(edits, drains->getUuid(), false), Strings{});
  EXPECT_FALSE(edits.hasActivities(drains->getUuid(), false));
  EXPECT_TRUE(edits.hasActivities(drains->getUuid(), true));
  EXPECT_EQ(edits.accountOf(*find("P2")), pipes->getUuid());

  const auto totals = edits.totals(schedule::CostToDateMethod::PhysicalPercentComplete);
  // Root sums all four activities: 1,000 + 10,000 + 100,000 + 1,000,000. Civil lacks only R1 and
  // so has 111,000, while Drains and Pipes both have the 11,000 of P1 and P2.
  EXPECT_EQ(totals.at(root->getUuid()).budget, schedule::currency_t(1'111'000));
  EXPECT_EQ(totals.at(civil->getUuid()).budget, schedule::currency_t(111'000));
  EXPECT_EQ(totals.at(drains->getUuid()).budget, schedule::currency_t(11'000));
  EXPECT_EQ(totals.at(pipes->getUuid()).budget, schedule::currency_t(11'000));
  // Half of Civil's 111,000, as each activity is half done.
  EXPECT_EQ(totals.at(civil->getUuid()).costToDate, schedule::currency_t(55'500));
  // The sums agree with the schedule's own, account by account.
  for (const auto& account : {root, civil, drains, pipes}) {
    EXPECT_EQ(totals.at(account->getUuid()).budget, account->getBudgetedCost()) << account->getName();
    EXPECT_EQ(totals.at(account->getUuid()).costToDate,
              account->getCostToDate(schedule::CostToDateMethod::PhysicalPercentComplete))
        << account->getName();
  }
}

// A new child takes only its parent's own activities, never those below.
TEST_F(CostAccountTree, AChildTakesOnlyItsParentsOwnActivities) {
  CostAccountEdits edits(schedule());
  const auto site = edits.add(civil->getUuid(), "Site A");
  ASSERT_NE(site, nullptr);
  // The new account goes in behind Drains, the child that Civil already had.
  EXPECT_EQ(shape(*edits.getRoot()), "Root(Civil(Drains(Pipes) Site A))");
  ASSERT_TRUE(edits.moveOwnActivities(civil->getUuid(), site->getUuid()));
  EXPECT_EQ(ids(edits, site->getUuid(), false), Strings{"C1"});
  EXPECT_EQ(ids(edits, civil->getUuid(), false), Strings{});
  EXPECT_EQ(ids(edits, pipes->getUuid(), false), (Strings{"P1", "P2"}));
  EXPECT_EQ(edits.accountOf(*find("C1")), site->getUuid());

  const auto totals = edits.totals(schedule::CostToDateMethod::PhysicalPercentComplete);
  EXPECT_EQ(totals.at(site->getUuid()).budget, schedule::currency_t(100'000));
  // C1's 100,000 now arrives through Site A and the 11,000 through Drains, so Civil's sum is the
  // same as before the move.
  EXPECT_EQ(totals.at(civil->getUuid()).budget, schedule::currency_t(111'000)) << "Site A is below Civil";
  // The working tree's own sets follow, as the command will put them in place.
  EXPECT_EQ(edits.find(site->getUuid())->getBudgetedCost(), schedule::currency_t(100'000));
  // The own cost leaves out descendants, so it falls to 0 although Civil's total is still 111,000.
  EXPECT_EQ(edits.find(civil->getUuid())->getOwnBudgetedCost(), schedule::currency_t(0));
}

TEST_F(CostAccountTree, DeletingChargesTheSubtreesActivitiesWhereTheChoiceSays) {
  struct Case {
    int choice;
    const char* receiver;
    Strings receivedIds;
  };
  // Drains lies directly under Civil, so ToParent adds P1 and P2 to C1 there, while ToRoot adds
  // them to R1.
  for (const Case& c : {Case{CostAccountEdits::ToRoot, "Root", {"P1", "P2", "R1"}},
                        Case{CostAccountEdits::ToParent, "Civil", {"C1", "P1", "P2"}}}) {
    SCOPED_TRACE(c.receiver);
    // No command is run here, so the second case starts from the same full tree as the first.
    CostAccountEdits edits(schedule());
    ASSERT_TRUE(edits.remove(drains->getUuid(), c.choice));
    EXPECT_EQ(shape(*edits.getRoot()), "Root(Civil)");
    EXPECT_EQ(edits.find(drains->getUuid()), nullptr);
    EXPECT_EQ(edits.find(pipes->getUuid()), nullptr);
    const Uuid receiver = std::string(c.receiver) == "Root" ? root->getUuid() : civil->getUuid();
    EXPECT_EQ(ids(edits, receiver, false), c.receivedIds);
    // The activity asked about is the schedule's own P1; the answer comes from the edits, where
    // its account has already gone.
    EXPECT_EQ(edits.accountOf(*find("P1")), receiver);
    // The list holds activities that already carry the new account, which is what the loop below
    // reads from them.
    const auto changed = edits.changedActivities();
    ASSERT_EQ(changed.size(), 2U) << "only Pipes' two activities changed";
    for (const schedule::Activity& activity : changed) EXPECT_EQ(activity.getCostAccount(), receiver);
  }
}

TEST_F(CostAccountTree, RefusedDeletesChangeNothing) {
  struct Case {
    const char* name;
    std::shared_ptr<CostAccount> account;
    int choice;
  };
  // The choices -1 and 2 are tried on Drains because P1 and P2 are charged below it, so an answer
  // is needed. The stray account is made for this schedule but added to no parent, so its Uuid is
  // not in the tree.
  const Case cases[] = {{"the root", root, CostAccountEdits::ToRoot},
                        {"no answer to the question", drains, -1},
                        {"a choice the question does not offer", drains, 2},
                        {"an account the tree lacks", std::make_shared<CostAccount>("Stray", &schedule()), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CostAccountEdits edits(schedule());
    // Made anew for each case and before the call, so that the error found below belongs to this
    // remove and not to an earlier one.
    LogCapture log;
    EXPECT_FALSE(edits.remove(c.account->getUuid(), c.choice));
    EXPECT_FALSE(log.texts(google::GLOG_ERROR).empty());
    EXPECT_EQ(shape(*edits.getRoot()), "Root(Civil(Drains(Pipes)))");
    EXPECT_EQ(ids(edits, pipes->getUuid(), false), (Strings{"P1", "P2"}));
    EXPECT_TRUE(edits.changedActivities().empty());
  }
}

// An account with nothing charged below it goes whatever the choice.
TEST_F(CostAccountTree, AnEmptyAccountGoesWithoutAChoice) {
  CostAccountEdits edits(schedule());
  const auto empty = edits.add(root->getUuid(), "Empty");
  // The same -1 that is refused for Drains is accepted here, as no activity needs a new account.
  ASSERT_TRUE(edits.remove(empty->getUuid(), -1));
  EXPECT_EQ(shape(*edits.getRoot()), "Root(Civil(Drains(Pipes)))");
}

// Nothing reaches the schedule before the command; the command takes only
// the moved activities, and its undo brings everything back.
TEST_F(CostAccountTree, OnlyTheCommandChangesTheScheduleAndUndoRestoresIt) {
  CostAccountEdits edits(schedule());
  const auto site = edits.add(civil->getUuid(), "Site A");
  edits.moveOwnActivities(civil->getUuid(), site->getUuid());
  // Pipes disappears with Drains in the next step, so this name appears nowhere in the tree
  // expected after the command.
  edits.rename(pipes->getUuid(), "");
  edits.remove(drains->getUuid(), CostAccountEdits::ToRoot);
  EXPECT_EQ(commandtest::canonicalSchedule(schedule()), before);
  EXPECT_EQ(schedule().getRootCostAccount(), root);
  EXPECT_EQ(shape(*root), "Root(Civil(Drains(Pipes)))");

  const auto changed = edits.changedActivities();
  Strings changedIds;
  // R1 must be missing from the result: its account, the root, has gained activities, but R1
  // itself has not moved.
  for (const schedule::Activity& activity : changed) changedIds.push_back(activity.getId());
  std::sort(changedIds.begin(), changedIds.end());
  EXPECT_EQ(changedIds, (Strings{"C1", "P1", "P2"}));

  const auto command = edits.makeCommand(&messages);
  EXPECT_EQ(command->getLabel(), "Cost Account Change(s)");
  ASSERT_TRUE(edited.doCommand(*command).succeeded);
  EXPECT_EQ(shape(*schedule().getRootCostAccount()), "Root(Civil(Site A))");
  EXPECT_EQ(find("C1")->getCostAccount(), site->getUuid());
  EXPECT_EQ(find("P2")->getCostAccount(), root->getUuid());
  // R1's 1,000,000 plus the 1,000 and 10,000 of P1 and P2, which the removal of Drains charged to
  // the root.
  EXPECT_EQ(schedule().getRootCostAccount()->getOwnBudgetedCost(), schedule::currency_t(1'011'000));
  EXPECT_EQ(find("R1")->getCostAccount(), root->getUuid());

  ASSERT_TRUE(edited.undoCommand(*command).succeeded);
  EXPECT_EQ(commandtest::canonicalSchedule(schedule()), before);
  EXPECT_EQ(shape(*schedule().getRootCostAccount()), "Root(Civil(Drains(Pipes)))");
  // Goes through the root the schedule has now instead of the fixture's pointer, so the sum is
  // read from the tree in use after the undo.
  EXPECT_EQ(schedule().getRootCostAccount()->findCostAccount(pipes->getUuid())->getBudgetedCost(),
            schedule::currency_t(11'000));
}

// Moving an activity away and back again leaves nothing to write.
TEST_F(CostAccountTree, AnActivityMovedBackIsNotChanged) {
  CostAccountEdits edits(schedule());
  const auto site = edits.add(civil->getUuid(), "Site A");
  edits.moveOwnActivities(civil->getUuid(), site->getUuid());
  // Removing Site A with ToParent sends C1 back to Civil, where it started. What counts as changed
  // is therefore the account at the end against the one in the schedule, not the moves in between.
  edits.remove(site->getUuid(), CostAccountEdits::ToParent);
  EXPECT_EQ(edits.accountOf(*find("C1")), civil->getUuid());
  EXPECT_TRUE(edits.changedActivities().empty());
}

}  // namespace
