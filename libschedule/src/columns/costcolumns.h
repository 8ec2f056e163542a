#pragma once
// An activity's costs: the budget, the cost to date, the cost still to come,
// and whether the cost to date is calculated from progress or was entered.
//
//   CostToDateColumn costToDate(&project);
//   costToDate.getCell(activity, context).text;           // "$1,250.00", right aligned
//   costToDate.getSummaryCell(group, context);            // the group's sum
//   costToDate.setValue(copy, context, toColumnValue(currency_t(900'000)));
//   CostToDateCalculatedColumn().getCell(copy, context);  // "No": the entered 900.00 now counts
//
// The cost to date follows the project's cost-to-date calculation, read at every
// cell and sort, so changing the setting shows at the next paint with the same
// column objects. Those two columns keep a pointer to the project, which must
// outlive them; a null project reads as the default calculation (at-completion
// percent complete).
//
// Amounts are shown by formatCurrency and aligned right; comparison cells give
// the activity's amount minus its counterpart's.

#include "columns/column.h"

namespace schedule {

class ProjectManager;

// The activity's total cost.
class BudgetedCostColumn : public EasyDeserializedColumn<currency_t, BudgetedCostColumn> {
 public:
  BudgetedCostColumn();
  const char* name() const override { return "Budgeted Cost"; }
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override;
  // The sum of the total costs; empty for an empty group.
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override;
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout& layout) const override;
  // Activity::setTotalCost: a calculated billed cost follows the new total.
  // False when neither the total nor the billed cost changes.
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override;
  std::optional<currency_t> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

// The entered cost to date, else the total cost at the progress the project's
// calculation measures.
class CostToDateColumn : public EasyDeserializedColumn<currency_t, CostToDateColumn> {
 public:
  explicit CostToDateColumn(const ProjectManager* owningProject);
  const char* name() const override { return "Cost To Date"; }
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override;
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override;
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout& layout) const override;
  // An edited cost to date is an entered one: it becomes the explicit billed
  // cost, which the cell then shows whatever the calculation. False when the
  // activity already had that explicit amount.
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override;
  std::optional<currency_t> getValue(const Activity& activity, Storepoint* storepoint) const override;

 private:
  const ProjectManager* project;
};

// Total cost minus cost to date; negative when more was spent than budgeted.
class CostToCompleteColumn : public EasyDeserializedColumn<currency_t, CostToCompleteColumn> {
 public:
  explicit CostToCompleteColumn(const ProjectManager* owningProject);
  const char* name() const override { return "Cost To Complete"; }
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override;
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override;
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout& layout) const override;
  // Always false: it follows from the budget and the cost to date.
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override;
  std::optional<currency_t> getValue(const Activity& activity, Storepoint* storepoint) const override;

 private:
  const ProjectManager* project;
};

// "Yes" while the cost to date is calculated, "No" once one was entered.
class CostToDateCalculatedColumn : public EasyDeserializedColumn<bool, CostToDateCalculatedColumn> {
 public:
  CostToDateCalculatedColumn();
  const char* name() const override { return "Cost To Date Calculated"; }
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override;
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override;
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout& layout) const override;
  // True makes the cost to date follow progress again; false makes the stored
  // billed cost the cost to date. False when the activity already was so.
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
  // Entered ("No") before calculated ("Yes") when ascending.
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override;
  std::optional<bool> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

}  // namespace schedule
