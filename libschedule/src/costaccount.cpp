/*
 * Keeps a tree of cost accounts, each with its own list of activities, and adds up costs over one
 * account or its whole subtree. Removal, lookup and the duplicate check match accounts by uuid.
 * Lookups use an index of child positions that adding and removing children do not update; a hit
 * is therefore checked against the tree, and a full search takes over when the check fails. Sums
 * and listings recurse through the children and expect a tree without cycles.
 */
#include "costaccount.h"

#include "activitymanager.h"

#include <glog/logging.h>

#include <unordered_set>
#include <vector>

namespace schedule {

CostAccount::CostAccount(const std::string& accountName, ActivityManager* schedule)
    : CostAccount(accountName, newUuid(), schedule) {}

CostAccount::CostAccount(const std::string& accountName, const Uuid& accountUuid, ActivityManager* schedule)
    : ExplicitActivityView<ActivityManager>(schedule), uuid(accountUuid), name(accountName) {}

CostAccount::~CostAccount() = default;

namespace {

// Collects the uuids of a subtree, walking each account once; false when an
// account repeats (a shared subtree, a repeated uuid or a cycle).
bool collectUuids(const CostAccount& root, std::unordered_set<Uuid, UuidHash>& seen) {
  // An explicit stack holds the accounts still to visit; marking each uuid before its children are
  // pushed ends the walk on a cycle. A null child also gives false.
  std::vector<const CostAccount*> pending{&root};
  while (!pending.empty()) {
    const CostAccount* account = pending.back();
    pending.pop_back();
    if (!seen.insert(account->getUuid()).second) return false;
    for (const auto& child : account->children) {
      if (!child) return false;
      pending.push_back(child.get());
    }
  }
  return true;
}

}  // namespace

bool CostAccount::addChild(const std::shared_ptr<CostAccount>& child) {
  if (!child) {
    LOG(ERROR) << "Attempt to add a null cost account to cost account '" << name << "'";
    return false;
  }
  std::unordered_set<Uuid, UuidHash> ours;
  std::unordered_set<Uuid, UuidHash> theirs;
  // A repeat within either tree already settles the matter, so the cross-check runs only when both
  // are free of them. A tree with uuids A and B offered a child tree with B and C clashes on B,
  // and nothing is added.
  bool clash = !collectUuids(*this, ours) || !collectUuids(*child, theirs);
  for (auto it = theirs.begin(); !clash && it != theirs.end(); ++it) clash = ours.count(*it) > 0;
  if (clash) {
    LOG(ERROR) << "Attempt to add cost account '" << child->getName() << "' (" << uuidToString(child->getUuid())
               << ") under cost account '" << name << "' (" << uuidToString(uuid)
               << ") would repeat a cost account in the tree";
    return false;
  }
  children.push_back(child);
  return true;
}

bool CostAccount::isWellFormed() const {
  std::unordered_set<Uuid, UuidHash> seen;
  return collectUuids(*this, seen);
}

// The copy keeps the uuid, so an account uuid stored in an activity still names it. Activities are
// matched by ID in the target, and one without a match is left out. Children are pushed directly,
// without addChild's check.
std::shared_ptr<CostAccount> CostAccount::clone(ActivityManager* target) const {
  auto copy = std::make_shared<CostAccount>(name, uuid, target);
  for (const Activity* activity : *this) {
    if (auto found = target->getActivity(activity->getId())) copy->addActivity(*found);
  }
  for (const auto& child : children) copy->children.push_back(child->clone(target));
  return copy;
}

currency_t CostAccount::getOwnBudgetedCost() const {
  currency_t sum;
  for (const Activity* activity : *this) sum += activity->getTotalCost();
  return sum;
}

currency_t CostAccount::getBudgetedCost() const {
  // An account with 100 of its own and two children totalling 40 and 60 gives 200.
  currency_t sum = getOwnBudgetedCost();
  for (const auto& child : children) sum += child->getBudgetedCost();
  return sum;
}

currency_t CostAccount::getOwnCostToDate(CostToDateMethod method) const {
  currency_t sum;
  for (const Activity* activity : *this) sum += activity->getCostToDate(method);
  return sum;
}

currency_t CostAccount::getCostToDate(CostToDateMethod method) const {
  currency_t sum = getOwnCostToDate(method);
  for (const auto& child : children) sum += child->getCostToDate(method);
  return sum;
}

currency_t CostAccount::getOwnCostToComplete(CostToDateMethod method) const {
  currency_t sum;
  // Taken per activity: a total of 100 with 30 to date adds 70.
  for (const Activity* activity : *this) sum += activity->getTotalCost() - activity->getCostToDate(method);
  return sum;
}

currency_t CostAccount::getCostToComplete(CostToDateMethod method) const {
  currency_t sum = getOwnCostToComplete(method);
  for (const auto& child : children) sum += child->getCostToComplete(method);
  return sum;
}

bool CostAccount::removeChild(const std::shared_ptr<CostAccount>& child, bool searchDescendants) {
  if (!child) {
    LOG(ERROR) << "Attempt to remove a null cost account from cost account '" << name << "' (" << uuidToString(uuid)
               << ")";
    return false;
  }
  for (auto it = children.begin(); it != children.end(); ++it) {
    // Matched by uuid, so a pointer to a clone can name the account to remove.
    if ((*it)->getUuid() == child->getUuid()) {
      // Erasing invalidates the iterator, so the loop must be left at once.
      children.erase(it);
      return true;
    }
    // Each subtree searched in vain reports through its own call, so a removal
    // from deep in the tree can leave lines for the subtrees searched first.
    if (searchDescendants && (*it)->removeChild(child, true)) return true;
  }
  LOG(ERROR) << "Attempt to remove cost account '" << child->getName() << "' (" << uuidToString(child->getUuid())
             << ") child which is not a " << (searchDescendants ? "descendent" : "child") << " of cost account '"
             << name << "' (" << uuidToString(uuid) << ")";
  return false;
}

std::shared_ptr<CostAccount> CostAccount::findCostAccount(const Uuid& accountUuid) {
  // The lock gives null when no shared pointer owns this account.
  if (uuid == accountUuid) return weak_from_this().lock();
  if (const auto indexed = positions.find(accountUuid); indexed != positions.end()) {
    if (auto found = accountAt(indexed->second, accountUuid)) return found;
  }
  // Missing or moved: the tree changed since the index was built, or the uuid
  // is in no account. Only the first case is worth a new index.
  auto found = searchDepthFirst(accountUuid);
  if (found) indexPositions();
  return found;
}

// Follows child positions down from this account: the path 1, 0 means the first child of the
// second child. A stale path may run past the end of a shortened list, which is a miss and not an
// error.
std::shared_ptr<CostAccount> CostAccount::accountAt(const std::vector<std::uint32_t>& path,
                                                    const Uuid& accountUuid) const {
  std::shared_ptr<CostAccount> account;
  const CostAccount* parent = this;
  for (const std::uint32_t position : path) {
    if (position >= parent->children.size() || !parent->children[position]) return nullptr;
    account = parent->children[position];
    parent = account.get();
  }
  // The position may hold a different account by now, so the uuid decides.
  return account && account->uuid == accountUuid ? account : nullptr;
}

std::shared_ptr<CostAccount> CostAccount::searchDepthFirst(const Uuid& accountUuid) {
  if (uuid == accountUuid) return weak_from_this().lock();
  for (const auto& child : children) {
    if (!child) continue;
    if (auto found = child->searchDepthFirst(accountUuid)) return found;
  }
  return nullptr;
}

void CostAccount::indexPositions() {
  positions.clear();
  // Depth-first in child order, keeping the first position of a uuid, as the
  // search finds it. An account met twice (a shared subtree or a cycle put in
  // through `children`) is not entered again, so the walk always ends.
  struct Pending {
    const CostAccount* account;
    std::vector<std::uint32_t> path;
  };
  // Seeded with this account, so a cycle leading back to it is not followed. Tracked by address,
  // because another account with a repeated uuid still has children to index.
  std::unordered_set<const CostAccount*> visited{this};
  std::vector<Pending> pending;
  const auto pushChildren = [&pending](const CostAccount* account, const std::vector<std::uint32_t>& path) {
    // Reversed, so that the stack hands them out in child order.
    for (std::size_t i = account->children.size(); i-- > 0;) {
      if (!account->children[i]) continue;
      std::vector<std::uint32_t> childPath = path;
      childPath.push_back(static_cast<std::uint32_t>(i));
      pending.push_back({account->children[i].get(), std::move(childPath)});
    }
  };
  pushChildren(this, {});
  while (!pending.empty()) {
    Pending next = std::move(pending.back());
    pending.pop_back();
    if (!visited.insert(next.account).second) continue;
    // The path is copied, not moved, since pushChildren needs it next.
    positions.try_emplace(next.account->uuid, next.path);
    pushChildren(next.account, next.path);
  }
}

std::shared_ptr<CostAccount> CostAccount::findParent(const Uuid& accountUuid) {
  // Direct children are all checked before descending. This account's own uuid is not tested, so
  // asking for the root of a tree without repeats gives null.
  for (const auto& child : children) {
    if (child->getUuid() == accountUuid) return weak_from_this().lock();
  }
  for (const auto& child : children) {
    if (auto found = child->findParent(accountUuid)) return found;
  }
  return nullptr;
}

std::vector<const Activity*> CostAccount::getAllActivities() const {
  std::vector<const Activity*> all(begin(), end());
  for (const auto& child : children) {
    auto below = child->getAllActivities();
    all.insert(all.end(), below.begin(), below.end());
  }
  return all;
}

bool Activity::setCostAccount(const std::shared_ptr<CostAccount>& account) {
  if (!account) {
    LOG(ERROR) << "Activity " << id << ": attempt to charge it to a null cost account";
    return false;
  }
  // The activity keeps only the uuid; the account's list of activities, which the cost sums walk,
  // is not changed here.
  costAccount = account->getUuid();
  return true;
}

}  // namespace schedule
