#pragma once
// Cost accounts: a tree of named accounts to which activities are charged. Every
// activity names its account by uuid and is a member of that account's activity
// view; the tree sums budgets and costs from the activities, everything below an
// account included.
//
//   auto root = std::make_shared<schedule::CostAccount>("Project", &manager);
//   root->addChild(std::make_shared<schedule::CostAccount>("Civil", &manager));
//   manager.setRootCostAccount(root);
//   root->getBudgetedCost();   // the total cost of every activity of the tree
//
// Accounts are always held by shared pointers. The view follows the schedule's
// signals, so a deleted activity leaves every account.

#include "activity.h"
#include "activitysource.h"
#include "currency.h"
#include "uuid.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace schedule {

class ActivityManager;

class CostAccount : public ExplicitActivityView<ActivityManager>, public std::enable_shared_from_this<CostAccount> {
 public:
  CostAccount(const std::string& accountName, ActivityManager* schedule);
  CostAccount(const std::string& accountName, const Uuid& accountUuid, ActivityManager* schedule);
  ~CostAccount() override;

  const Uuid& getUuid() const { return uuid; }
  const std::string& getName() const { return name; }
  void setName(const std::string& newName) { name = newName; }

  // The same tree over `target`: each activity is found again there by its ID
  // text; an activity the target lacks is left out.
  std::shared_ptr<CostAccount> clone(ActivityManager* target) const;

  currency_t getOwnBudgetedCost() const;
  currency_t getBudgetedCost() const;
  currency_t getOwnCostToDate(CostToDateMethod method) const;
  currency_t getCostToDate(CostToDateMethod method) const;
  currency_t getOwnCostToComplete(CostToDateMethod method) const;
  currency_t getCostToComplete(CostToDateMethod method) const;

  // Erases the child with that account's uuid; with `searchDescendants`, from
  // anywhere below. The removed account's activities keep naming it.
  bool removeChild(const std::shared_ptr<CostAccount>& child, bool searchDescendants);
  // This account or the first match depth-first in child order; null when none.
  // Tables ask this once per row and paint, so answers come from an index of
  // the tree (see `positions`); a tree with a repeated uuid, which addChild
  // refuses to build, may answer with any of the repeats.
  std::shared_ptr<CostAccount> findCostAccount(const Uuid& accountUuid);
  // The account holding a child of that uuid; null when none or for this
  // account's own uuid.
  std::shared_ptr<CostAccount> findParent(const Uuid& accountUuid);
  // Own activities, then each child's, depth-first.
  std::vector<const Activity*> getAllActivities() const;

  // Appends a child. Refuses (logged) a null account and one whose subtree
  // would repeat a uuid of this account's subtree or close a cycle, so that
  // the recursive sums and searches always end.
  bool addChild(const std::shared_ptr<CostAccount>& child);
  // Whether the tree from this account has no repeated uuid and no cycle.
  bool isWellFormed() const;

  // Readers and dialogs build the tree through addChild; the list is public
  // for reading and reordering.
  std::vector<std::shared_ptr<CostAccount>> children;

 private:
  // The account at `path` below this one if it has uuid `accountUuid`; null otherwise.
  std::shared_ptr<CostAccount> accountAt(const std::vector<std::uint32_t>& path, const Uuid& accountUuid) const;
  std::shared_ptr<CostAccount> searchDepthFirst(const Uuid& accountUuid);
  void indexPositions();

  Uuid uuid;
  std::string name;
  // Where each account below this one sits, as child positions from here.
  // `children` is open to change, so an entry is trusted only after the
  // account at its position is found to carry the uuid; a search the index
  // cannot answer walks the tree and, when it finds the account, rebuilds the
  // index. Accounts are not held, so the index keeps nothing alive.
  std::unordered_map<Uuid, std::vector<std::uint32_t>, UuidHash> positions;
};

}  // namespace schedule
