/*
 * Shows, edits and sorts activities by the cost account they are charged to. The activity records
 * the account by uuid, and reads turn that into an account through the context's storepoint,
 * treating a failed lookup as no account. An edit first checks the new account against the
 * storepoint's tree and only then detaches the activity from the old account and sets the new one,
 * so a refused edit changes nothing.
 */
#include "columns/costaccountcolumn.h"

#include "columns/cellformat.h"
#include "costaccount.h"
#include "fields/costresourcefields.h"
#include "storepoint.h"

#include <glog/logging.h>

#include <string_view>

namespace schedule {

namespace fields = data::activity;

CostAccountColumn::CostAccountColumn() : EasyDeserializedColumn(Editable | Sortable) {}

ColumnCell CostAccountColumn::getCell(const Activity& activity, const ColumnContext& context) const {
  std::shared_ptr<CostAccount> account = fields::getCostAccount(activity, context.storepoint);
  if (!account) return ColumnCell::empty();
  // A copy, so the move below empties this local string and not the account's own name.
  std::string text = account->getName();
  return makeCell(std::move(text), toColumnValue(account), HAlign::Left);
}

ColumnCell CostAccountColumn::getSummaryCell(const std::vector<Activity*>&, const ColumnContext&) const {
  return ColumnCell::empty();
}

ColumnCell CostAccountColumn::getComparisonCell(const Activity&, Storepoint*, const Activity&, Storepoint*,
                                                const Layout&) const {
  return ColumnCell::empty();
}

bool CostAccountColumn::setValue(Activity& activity, const ColumnContext& context,
                                 const std::optional<ColumnValue>& value) const {
  const auto* account = columnValueAs<std::shared_ptr<CostAccount>>(value);
  // The order matters: a missing value and then an empty pointer are ruled out before the uuid is
  // read. Choosing the current account again also ends here, without a log entry.
  if (account == nullptr || !*account || (*account)->getUuid() == activity.getCostAccount()) return false;
  // With no storepoint or no activity manager, `schedule` and then `root` end up null, and the
  // edit is refused below instead of dereferencing a null pointer.
  const ActivityManager* schedule = context.storepoint != nullptr ? context.storepoint->activityManager.get() : nullptr;
  const std::shared_ptr<CostAccount> root = schedule != nullptr ? schedule->getRootCostAccount() : nullptr;
  // Membership is decided by uuid, not by comparing pointers.
  if (!root || !root->findCostAccount((*account)->getUuid())) {
    LOG(ERROR) << "Cannot charge activity '" << activity.getId() << "' to cost account '" << (*account)->getName()
               << "' (" << uuidToString((*account)->getUuid()) << "): it is not an account of storepoint '"
               << (context.storepoint != nullptr ? context.storepoint->getName() : std::string()) << "'";
    return false;
  }
  // Must run before setCostAccount: the lookup uses the activity's current account, so afterwards
  // it would find the new account and the old one would keep the activity.
  if (auto old = fields::getCostAccount(activity, context.storepoint)) old->removeActivity(&activity);
  activity.setCostAccount(*account);
  return true;
}

void CostAccountColumn::sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const {
  // The views point into accounts the tree holds, and a sort does not change the tree.
  stableSortActivitiesByKey(activities, ascending, [&context](const Activity& a) -> std::string_view {
    const std::shared_ptr<CostAccount> account = fields::getCostAccount(a, context.storepoint);
    return account ? std::string_view(account->getName()) : std::string_view();
  });
}

std::optional<std::shared_ptr<CostAccount>> CostAccountColumn::getValue(const Activity& activity,
                                                                        Storepoint* storepoint) const {
  std::shared_ptr<CostAccount> account = fields::getCostAccount(activity, storepoint);
  // Turns a null account into an absent value, so an optional that has a value never holds a null
  // pointer.
  if (!account) return std::nullopt;
  return account;
}

}  // namespace schedule
