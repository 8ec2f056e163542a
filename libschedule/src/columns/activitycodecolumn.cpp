#include "columns/activitycodecolumn.h"

#include "activitycode.h"
#include "columns/cellformat.h"
#include "fields/costresourcefields.h"
#include "storepoint.h"

#include <string_view>
#include <utility>

namespace schedule {

namespace fields = data::activity;

namespace {

const ActivityManager* scheduleOf(const Storepoint* storepoint) {
  return storepoint != nullptr ? storepoint->activityManager.get() : nullptr;
}

// Where an activity goes when sorted by a code: the rank first, then the name.
enum class CodeRank { KnownValue = 0, UnknownValue = 1, NoValue = 2 };
using CodeSortKey = std::pair<CodeRank, std::string_view>;

}  // namespace

ActivityCodeColumn::ActivityCodeColumn(const ActivityCode& code)
    : EasyDeserializedColumn(Editable | Sortable), code_(code.getUuid()), name_("Activity Code " + code.getName()) {}

ColumnCell ActivityCodeColumn::getCell(const Activity& activity, const ColumnContext& context) const {
  const std::optional<Uuid> value = getValue(activity, context.storepoint);
  if (!value) return ColumnCell::empty();
  const ActivityManager* schedule = scheduleOf(context.storepoint);
  if (!schedule->hasActivityCode(code_)) return ColumnCell::empty();
  const ActivityCode::Value* record = schedule->getActivityCode(code_)->findValue(*value);
  if (record == nullptr) return ColumnCell::empty();
  return makeCell(record->name, toColumnValue(*value), HAlign::Right);
}

ColumnCell ActivityCodeColumn::getSummaryCell(const std::vector<Activity*>&, const ColumnContext&) const {
  return ColumnCell::empty();
}

ColumnCell ActivityCodeColumn::getComparisonCell(const Activity&, Storepoint*, const Activity&, Storepoint*,
                                                 const Layout&) const {
  return ColumnCell::empty();
}

bool ActivityCodeColumn::setValue(Activity& activity, const ColumnContext& context,
                                  const std::optional<ColumnValue>& value) const {
  const Uuid* valueUuid = columnValueAs<Uuid>(value);
  if (valueUuid == nullptr || valueUuid->is_nil() || context.storepoint == nullptr ||
      !context.storepoint->activityManager)
    return false;
  // The schedule answers true only when it changed the assignment.
  return context.storepoint->activityManager->assignActivityCode(activity.getUuid(), code_, *valueUuid);
}

void ActivityCodeColumn::sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const {
  const ActivityManager* schedule = scheduleOf(context.storepoint);
  if (schedule == nullptr || !schedule->hasActivityCode(code_)) return;
  const ActivityCode& code = *schedule->getActivityCode(code_);
  // The names stay with the code, which the sort does not change.
  stableSortActivitiesByKey(activities, ascending, [&](const Activity& activity) -> CodeSortKey {
    const Uuid value = schedule->getAssignedCodeValue(activity.getUuid(), code_);
    if (value.is_nil()) return {CodeRank::NoValue, {}};
    const ActivityCode::Value* record = code.findValue(value);
    if (record == nullptr) return {CodeRank::UnknownValue, {}};
    return {CodeRank::KnownValue, record->name};
  });
}

std::optional<Uuid> ActivityCodeColumn::getValue(const Activity& activity, Storepoint* storepoint) const {
  if (scheduleOf(storepoint) == nullptr) return std::nullopt;
  return fields::getActivityCodeValue(activity, storepoint, code_);
}

}  // namespace schedule
