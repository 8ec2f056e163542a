/*
 * Presents an activity's costs as four columns that read through the same field functions. Three
 * show amounts and share the helpers for currency cells and group sums; the fourth shows a yes/no
 * flag. The two columns that depend on the project's calculation pass their project pointer on at
 * every read and store no amounts. The edits are linked through the billed cost: a new budget can
 * move it, an entered cost to date marks it explicit, and the flag column switches that mark while
 * keeping the amount.
 */
#include "columns/costcolumns.h"

#include "columns/cellformat.h"
#include "fields/costresourcefields.h"

namespace schedule {

namespace fields = data::activity;

namespace {

// Text and typed value come from the same amount, so the two cannot disagree.
ColumnCell currencyCell(currency_t amount) {
  return makeCell(formatCurrency(amount), toColumnValue(amount), HAlign::Right);
}

// The sum of `amountOf` over the group, or the empty cell for an empty group.
template <class AmountOf>
ColumnCell sumCell(const std::vector<Activity*>& activities, AmountOf amountOf) {
  // An empty group gives a blank cell instead of a zero amount. A group whose costs add up to zero
  // still shows that zero.
  if (activities.empty()) return ColumnCell::empty();
  currency_t sum;
  // Every pointer is dereferenced unchecked, so the group must not contain null entries.
  for (const Activity* activity : activities) sum += amountOf(*activity);
  return currencyCell(sum);
}

}  // namespace

// ---- Budgeted cost ----

BudgetedCostColumn::BudgetedCostColumn() : EasyDeserializedColumn(Editable | Variance | Sortable) {}

ColumnCell BudgetedCostColumn::getCell(const Activity& activity, const ColumnContext&) const {
  return currencyCell(fields::getBudgetedCost(activity));
}

ColumnCell BudgetedCostColumn::getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext&) const {
  return sumCell(activities, [](const Activity& a) { return fields::getBudgetedCost(a); });
}

ColumnCell BudgetedCostColumn::getComparisonCell(const Activity& activity, Storepoint*, const Activity& counterpart,
                                                 Storepoint*, const Layout&) const {
  // With a budget of 1,250 against the counterpart's 1,000 the cell shows 250; swapping the two
  // gives -250.
  return currencyCell(fields::getBudgetedCost(activity) - fields::getBudgetedCost(counterpart));
}

bool BudgetedCostColumn::setValue(Activity& activity, const ColumnContext&,
                                  const std::optional<ColumnValue>& value) const {
  const currency_t* amount = columnValueAs<currency_t>(value);
  if (amount == nullptr) return false;
  // Both amounts are read before the write because setTotalCost can move the billed cost as well
  // as the total. Comparing them afterwards reports what really changed, so entering the existing
  // budget again returns false if the billed cost stays put too.
  const currency_t totalBefore = activity.getTotalCost();
  const currency_t billedBefore = activity.getBilled();
  activity.setTotalCost(*amount);
  return activity.getTotalCost() != totalBefore || activity.getBilled() != billedBefore;
}

void BudgetedCostColumn::sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext&) const {
  stableSortActivities(activities, ascending, [](const Activity& a, const Activity& b) {
    return fields::getBudgetedCost(a) < fields::getBudgetedCost(b);
  });
}

std::optional<currency_t> BudgetedCostColumn::getValue(const Activity& activity, Storepoint*) const {
  // Always holds a value: a budget of zero is returned as zero, not as absent.
  return fields::getBudgetedCost(activity);
}

// ---- Cost to date ----

CostToDateColumn::CostToDateColumn(const ProjectManager* owningProject)
    : EasyDeserializedColumn(Editable | Variance | Sortable), project(owningProject) {}

ColumnCell CostToDateColumn::getCell(const Activity& activity, const ColumnContext&) const {
  return currencyCell(fields::getCostToDate(activity, project));
}

ColumnCell CostToDateColumn::getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext&) const {
  return sumCell(activities, [this](const Activity& a) { return fields::getCostToDate(a, project); });
}

ColumnCell CostToDateColumn::getComparisonCell(const Activity& activity, Storepoint*, const Activity& counterpart,
                                               Storepoint*, const Layout&) const {
  // Both sides are measured with this column's project, even when the counterpart comes from
  // another storepoint, so the difference never mixes two calculation settings.
  return currencyCell(fields::getCostToDate(activity, project) - fields::getCostToDate(counterpart, project));
}

bool CostToDateColumn::setValue(Activity& activity, const ColumnContext&,
                                const std::optional<ColumnValue>& value) const {
  const currency_t* amount = columnValueAs<currency_t>(value);
  if (amount == nullptr) return false;
  // Both tests are needed. If 900 is entered while the billed cost is a calculated 900, the amount
  // stays the same but the activity still changes, because the figure becomes explicit and stops
  // following progress.
  if (activity.isBilledExplicit() && activity.getBilled() == *amount) return false;
  // Entered, not calculated: otherwise the next cell would show the calculated
  // amount again and the planner's figure would be lost at the next recalculation.
  activity.setBilled(*amount, true);
  return true;
}

void CostToDateColumn::sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext&) const {
  stableSortActivitiesByKey(activities, ascending,
                            [this](const Activity& a) { return fields::getCostToDate(a, project); });
}

std::optional<currency_t> CostToDateColumn::getValue(const Activity& activity, Storepoint*) const {
  return fields::getCostToDate(activity, project);
}

// ---- Cost to complete ----

CostToCompleteColumn::CostToCompleteColumn(const ProjectManager* owningProject)
    : EasyDeserializedColumn(Variance | Sortable), project(owningProject) {}

ColumnCell CostToCompleteColumn::getCell(const Activity& activity, const ColumnContext&) const {
  return currencyCell(fields::getCostToComplete(activity, project));
}

ColumnCell CostToCompleteColumn::getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext&) const {
  // Sums are exact, so the sum of the differences is the budget less the cost to date.
  return sumCell(activities, [this](const Activity& a) { return fields::getCostToComplete(a, project); });
}

ColumnCell CostToCompleteColumn::getComparisonCell(const Activity& activity, Storepoint*, const Activity& counterpart,
                                                   Storepoint*, const Layout&) const {
  // Compares what is left to spend. With 400 spent of 1,000 there is 600 left; a counterpart with
  // 250 spent of 1,000 has 750 left, so the cell shows -150.
  return currencyCell(fields::getCostToComplete(activity, project) - fields::getCostToComplete(counterpart, project));
}

// Agrees with the constructor, which leaves out the Editable flag that the other three columns
// pass.
bool CostToCompleteColumn::setValue(Activity&, const ColumnContext&, const std::optional<ColumnValue>&) const {
  return false;
}

void CostToCompleteColumn::sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext&) const {
  stableSortActivitiesByKey(activities, ascending,
                            [this](const Activity& a) { return fields::getCostToComplete(a, project); });
}

std::optional<currency_t> CostToCompleteColumn::getValue(const Activity& activity, Storepoint*) const {
  return fields::getCostToComplete(activity, project);
}

// ---- Cost to date calculated ----

CostToDateCalculatedColumn::CostToDateCalculatedColumn() : EasyDeserializedColumn(Editable | Sortable) {}

ColumnCell CostToDateCalculatedColumn::getCell(const Activity& activity, const ColumnContext&) const {
  const bool calculated = fields::getCostToDateCalculated(activity);
  // The cell carries the bool itself beside its text. That is the type setValue asks for, whereas
  // the text "Yes" would not be taken as a value there.
  return makeCell(calculated ? "Yes" : "No", toColumnValue(calculated), HAlign::Left);
}

ColumnCell CostToDateCalculatedColumn::getSummaryCell(const std::vector<Activity*>&, const ColumnContext&) const {
  // A group can mix entered and calculated costs, and a yes/no flag has no sum, so the cell stays
  // blank.
  return ColumnCell::empty();
}

ColumnCell CostToDateCalculatedColumn::getComparisonCell(const Activity&, Storepoint*, const Activity&, Storepoint*,
                                                         const Layout&) const {
  return ColumnCell::empty();
}

bool CostToDateCalculatedColumn::setValue(Activity& activity, const ColumnContext&,
                                          const std::optional<ColumnValue>& value) const {
  const bool* calculated = columnValueAs<bool>(value);
  // The null test has to come first, as the comparison dereferences the pointer.
  if (calculated == nullptr || fields::getCostToDateCalculated(activity) == *calculated) return false;
  // The second argument means "explicit", the opposite of this column's flag, hence the negation.
  // The stored amount is handed back as it is: with 900 billed, switching to "No" keeps 900 as the
  // entered figure.
  activity.setBilled(activity.getBilled(), !*calculated);
  return true;
}

void CostToDateCalculatedColumn::sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext&) const {
  stableSortActivities(activities, ascending, [](const Activity& a, const Activity& b) {
    // False orders before true in C++, which is what puts "No" ahead of "Yes" in ascending order.
    return fields::getCostToDateCalculated(a) < fields::getCostToDateCalculated(b);
  });
}

std::optional<bool> CostToDateCalculatedColumn::getValue(const Activity& activity, Storepoint*) const {
  return fields::getCostToDateCalculated(activity);
}

}  // namespace schedule
