/*
 * Fills a cell by handing two versions of one activity to another column's comparison. The offset
 * chosen at construction, together with the storepoint shown, selects a neighbour in the layout's
 * comparison list; the activity's ID then finds the counterpart in that neighbour's schedule. A
 * step that finds nothing ends in an empty cell. The column has no value of its own, so editing
 * and sorting do nothing.
 */
#include "columns/variancecolumn.h"

#include "layout/layout.h"
#include "storepoint.h"

#include <glog/logging.h>

#include <algorithm>

namespace schedule {

namespace {

// A null column contributes no text, so the name then begins with the space of the suffix.
std::string varianceName(const std::shared_ptr<Column>& compared, bool ascending) {
  std::string name = compared ? compared->name() : "";
  name += ascending ? " Variance Ascending" : " Variance Descending";
  return name;
}

// The storepoint `offset` places from the one shown in the layout's list of
// comparisons, looked up among the context's storepoints; null when any step
// fails.
Storepoint* neighbourOf(const ColumnContext& context, std::int32_t offset) {
  if (context.storepoint == nullptr || context.layout == nullptr) return nullptr;
  const std::vector<StorepointComparison>& comparisons = context.layout->getComparisons();
  const Uuid& shown = context.storepoint->uuid;
  const auto entry =
      std::find_if(comparisons.begin(), comparisons.end(),
                   [&shown](const StorepointComparison& comparison) { return comparison.uuid == shown; });
  if (entry == comparisons.end()) return nullptr;
  // Computed signed so that stepping back from the first entry gives -1 and is caught below; with
  // three comparisons, position 2 plus 1 gives 3 and fails the upper test.
  const auto position = static_cast<std::ptrdiff_t>(entry - comparisons.begin()) + offset;
  if (position < 0 || position >= static_cast<std::ptrdiff_t>(comparisons.size())) return nullptr;
  const Uuid& wanted = comparisons[static_cast<std::size_t>(position)].uuid;
  const auto found = std::find_if(context.storepoints.begin(), context.storepoints.end(),
                                  [&wanted](const Storepoint* s) { return s != nullptr && s->uuid == wanted; });
  return found != context.storepoints.end() ? *found : nullptr;
}

}  // namespace

// The shared pointer is moved into the member first, so the name must be built from compared_ and
// not from the emptied parameter. This relies on compared_ being declared before name_.
VarianceColumn::VarianceColumn(std::shared_ptr<Column> compared, bool ascending)
    : EasyDeserializedColumn(0),
      compared_(std::move(compared)),
      name_(varianceName(compared_, ascending)),
      offset_(ascending ? -1 : +1) {
  if (!compared_) LOG(ERROR) << "Variance column '" << name_ << "' made without a column to compare";
}

ColumnCell VarianceColumn::getCell(const Activity& activity, const ColumnContext& context) const {
  if (!compared_) return ColumnCell::empty();
  Storepoint* neighbour = neighbourOf(context, offset_);
  if (neighbour == nullptr || !neighbour->activityManager) return ColumnCell::empty();
  const ActivityManager& schedule = *neighbour->activityManager;
  // Probed first: getActivity logs every miss, and this runs for each row on
  // every repaint.
  if (!schedule.hasActivity(activity.getId())) return ColumnCell::empty();
  const std::optional<Activity*> counterpart = schedule.getActivity(activity.getId());
  if (!counterpart || *counterpart == nullptr) return ColumnCell::empty();
  // The layout and the storepoint are known to be present here: neighbourOf returns null without
  // either.
  return compared_->getComparisonCell(activity, context.storepoint, **counterpart, neighbour, *context.layout);
}

ColumnCell VarianceColumn::getSummaryCell(const std::vector<Activity*>&, const ColumnContext&) const {
  return ColumnCell::empty();
}

ColumnCell VarianceColumn::getComparisonCell(const Activity&, Storepoint*, const Activity&, Storepoint*,
                                             const Layout&) const {
  return ColumnCell::empty();
}

bool VarianceColumn::setValue(Activity&, const ColumnContext&, const std::optional<ColumnValue>&) const {
  return false;
}

void VarianceColumn::sort(std::vector<Activity*>&, bool, const ColumnContext&) const {}

}  // namespace schedule
