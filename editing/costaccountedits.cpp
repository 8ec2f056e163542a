/*
 * Builds a changed account tree beside the live one and turns the difference into a single
 * command. Three records move together: the activity sets inside the cloned tree, the index from
 * account to activities, and the index from activity to account. Every move of activities goes
 * through charge, which keeps them in step and notes which activities were touched. The command is
 * made last, from the tree and the touched activities whose account really differs.
 */
#include "costaccountedits.h"

#include <glog/logging.h>

#include <utility>

namespace editing {

using schedule::Activity;
using schedule::CostAccount;
using schedule::Uuid;

CostAccountEdits::CostAccountEdits(schedule::ActivityManager& schedule) : schedule_(schedule) {
  const std::shared_ptr<CostAccount>& live = schedule.getRootCostAccount();
  root_ = live ? live->clone(&schedule) : std::make_shared<CostAccount>("Total Project", &schedule);
  // The clone's members say where each activity is charged: an activity
  // naming an account the tree lacks sits in the root, as the schedule keeps
  // it.
  std::vector<const CostAccount*> pending{root_.get()};
  while (!pending.empty()) {
    const CostAccount* account = pending.back();
    pending.pop_back();
    // Each account gets an entry, also one without activities; add and remove keep it so.
    Members& members = members_[account->getUuid()];
    members.assign(account->begin(), account->end());
    for (const Activity* activity : members) accountOf_[activity] = account->getUuid();
    for (const auto& child : account->children) pending.push_back(child.get());
  }
}

std::shared_ptr<CostAccount> CostAccountEdits::find(const Uuid& account) const {
  return root_->findCostAccount(account);
}

// The index is keyed by address, so only the schedule's own object finds its working account. A
// copy, or an activity the index does not know, answers with the account it names itself.
Uuid CostAccountEdits::accountOf(const Activity& activity) const {
  const auto found = accountOf_.find(&activity);
  return found == accountOf_.end() ? activity.getCostAccount() : found->second;
}

// Appends to `out` without clearing it, so the whole recursion fills one vector.
void CostAccountEdits::collect(const CostAccount& account, bool descendants, Members& out) const {
  if (descendants) {
    for (const auto& child : account.children) collect(*child, true, out);
  }
  if (const auto found = members_.find(account.getUuid()); found != members_.end())
    out.insert(out.end(), found->second.begin(), found->second.end());
}

std::vector<const Activity*> CostAccountEdits::activitiesOf(const Uuid& account, bool descendants) const {
  Members out;
  if (const auto found = find(account)) collect(*found, descendants, out);
  return out;
}

// Stops at the first account that holds an activity instead of collecting them all. An unknown
// account counts as having none.
bool CostAccountEdits::hasActivities(const Uuid& account, bool descendants) const {
  const auto found = find(account);
  if (!found) return false;
  std::vector<const CostAccount*> pending{found.get()};
  while (!pending.empty()) {
    const CostAccount* next = pending.back();
    pending.pop_back();
    if (const auto held = members_.find(next->getUuid()); held != members_.end() && !held->second.empty()) return true;
    if (descendants) {
      for (const auto& child : next->children) pending.push_back(child.get());
    }
  }
  return false;
}

std::shared_ptr<CostAccount> CostAccountEdits::add(const Uuid& parent, const std::string& name) {
  const auto under = find(parent);
  if (!under) {
    LOG(ERROR) << "No cost account " << schedule::uuidToString(parent) << " to add '" << name << "' under";
    return nullptr;
  }
  auto account = std::make_shared<CostAccount>(name, &schedule_);
  // A child the parent refuses gets no index entry, so the index never names an account outside
  // the tree.
  if (!under->addChild(account)) return nullptr;
  members_[account->getUuid()];
  return account;
}

// Does not take the activities out of the list of `from` in members_; the caller has to empty that
// list first. `moved` must also be a list apart from the account's own set, which shrinks during
// the loop.
void CostAccountEdits::charge(const Members& moved, CostAccount& from, CostAccount& to) {
  Members& target = members_[to.getUuid()];
  target.reserve(target.size() + moved.size());
  for (const Activity* activity : moved) {
    from.removeActivity(activity);
    to.addActivity(activity);
    accountOf_[activity] = to.getUuid();
    // Stays marked even if a later move brings the activity back; changedActivities sorts that out
    // by comparing accounts.
    moved_.insert(activity);
    target.push_back(activity);
  }
}

bool CostAccountEdits::moveOwnActivities(const Uuid& from, const Uuid& to) {
  const auto source = find(from);
  const auto target = find(to);
  if (!source || !target) {
    LOG(ERROR) << "Cost account activities cannot move from " << schedule::uuidToString(from) << " to "
               << schedule::uuidToString(to) << ": no such account";
    return false;
  }
  // Going on would mark the activities as moved. One that sits in the root only because its
  // account is missing would then be reported as changed to the root.
  if (source == target) return true;
  Members moved = std::exchange(members_[from], {});
  charge(moved, *source, *target);
  return true;
}

bool CostAccountEdits::rename(const Uuid& account, const std::string& name) {
  const auto found = find(account);
  if (!found) {
    LOG(ERROR) << "No cost account " << schedule::uuidToString(account) << " to rename";
    return false;
  }
  // Both indexes go by uuid or address, so a new name leaves them valid.
  found->setName(name);
  return true;
}

// All refusals come before the first change, so a refused call leaves tree and indexes as they
// were.
bool CostAccountEdits::remove(const Uuid& account, int choice) {
  if (account == root_->getUuid()) {
    LOG(ERROR) << "The root cost account '" << root_->getName() << "' cannot be deleted";
    return false;
  }
  const auto removed = find(account);
  const auto parent = root_->findParent(account);
  if (!removed || !parent) {
    LOG(ERROR) << "No cost account " << schedule::uuidToString(account) << " to delete";
    return false;
  }
  // Looked up for the whole subtree: a choice is needed only if some account in it has activities,
  // and otherwise any value passes.
  const bool charged = hasActivities(account, true);
  if (charged && choice != ToRoot && choice != ToParent) {
    LOG(ERROR) << "Cost account '" << removed->getName() << "' not deleted: no place chosen for its activities";
    return false;
  }
  std::vector<CostAccount*> subtree{removed.get()};
  // Walked by index because the vector grows during the loop, which would invalidate iterators.
  // The account itself comes first, its descendants after it.
  for (std::size_t at = 0; at < subtree.size(); ++at) {
    for (const auto& child : subtree[at]->children) subtree.push_back(child.get());
  }
  // Both possible targets lie outside the subtree, so no activity lands in an account that is
  // about to go.
  CostAccount& target = choice == ToParent ? *parent : *root_;
  for (CostAccount* gone : subtree) {
    // The exchange empties the index entry and hands its list to charge; only then is the entry
    // erased.
    if (charged) charge(std::exchange(members_[gone->getUuid()], {}), *gone, target);
    members_.erase(gone->getUuid());
  }
  return parent->removeChild(removed, false);
}

CostAccountTotals costAccountTotals(const CostAccount& root, schedule::CostToDateMethod method) {
  CostAccountTotals sums;
  // Parents before children, so that adding up from the back gives each
  // parent its children's finished sums.
  std::vector<const CostAccount*> order{&root};
  for (std::size_t at = 0; at < order.size(); ++at) {
    for (const auto& child : order[at]->children) order.push_back(child.get());
  }
  for (const CostAccount* account : order)
    sums[account->getUuid()] = {account->getOwnBudgetedCost(), account->getOwnCostToDate(method)};
  // With own budgets of 100 for the root, 20 and 30 for its children A and B, and 5 for C under B,
  // the order is root, A, B, C. From the back, C stays 5, B becomes 35, A stays 20 and the root
  // becomes 155.
  for (auto at = order.rbegin(); at != order.rend(); ++at) {
    AccountTotals& sum = sums[(*at)->getUuid()];
    for (const auto& child : (*at)->children) {
      const AccountTotals& part = sums[child->getUuid()];
      sum.budget += part.budget;
      sum.costToDate += part.costToDate;
    }
  }
  return sums;
}

// Walks the schedule rather than moved_, whose order is arbitrary, so that the result follows the
// schedule's order.
std::vector<Activity> CostAccountEdits::changedActivities() const {
  std::vector<Activity> changed;
  for (auto at = schedule_.activitiesBegin(); at != schedule_.activitiesEnd(); ++at) {
    const Activity* activity = *at;
    // An activity never moved keeps what it names, also an account the tree
    // lacks (the schedule charges it to the root meanwhile).
    if (!moved_.contains(activity)) continue;
    const auto found = accountOf_.find(activity);
    // An activity moved from A to B and back to A is marked as moved but names A already, so it is
    // left out.
    if (found == accountOf_.end() || found->second == activity->getCostAccount()) continue;
    // The new account is set on a copy; the live activity keeps its old one until the command is
    // performed.
    changed.emplace_back(*activity);
    changed.back().setCostAccountUuid(found->second);
  }
  return changed;
}

// The command shares root_ rather than cloning it, so an edit made after this call would also
// alter the tree the command puts in place.
std::unique_ptr<CostAccountManipCommand> CostAccountEdits::makeCommand(CommandMessages* messages) const {
  return std::make_unique<CostAccountManipCommand>(schedule_, root_, changedActivities(), messages);
}

}  // namespace editing
