#pragma once
// The cost account an activity is charged to, by name.
//
//   CostAccountColumn account;
//   account.getCell(activity, context).text;                // "Civil"
//   account.setValue(copy, context, toColumnValue(electrical));
//   manager.setActivity(copy);                        // the account views follow
//
// Accounts are found by uuid in the tree of the context's schedule, through
// the tree's own index (CostAccount::findCostAccount), so painting and sorting
// do not search the tree per row.
//
// There is no summary or comparison: those cells are empty.

#include "columns/column.h"

namespace schedule {

class CostAccountColumn : public EasyDeserializedColumn<std::shared_ptr<CostAccount>, CostAccountColumn> {
 public:
  CostAccountColumn();
  const char* name() const override { return "Cost Account"; }
  // The account's name; empty when the schedule's tree has no account of the
  // activity's uuid (or no tree).
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override;
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override;
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout& layout) const override;
  // Charges the activity to the account: the old account's view lets go of it
  // at once; the new account's view takes it when the activity is written back
  // (ActivityManager::setActivity). False for a null account, the account the
  // activity already has, and (logged) an account that is not in the schedule's
  // tree, which would leave the activity charged to nothing the schedule knows.
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
  // By account name, byte-wise; an account that cannot be found sorts as the empty name.
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override;
  // Absent when the account cannot be found.
  std::optional<std::shared_ptr<CostAccount>> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

}  // namespace schedule
