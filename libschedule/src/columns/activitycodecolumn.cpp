#include "columns/activitycodecolumn.h"

#include "activitycode.h"
#include "columns/cellformat.h"
#include "fields/costresourcefields.h"
#include "storepoint.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace schedule {

namespace fields = data::activity;

namespace {

const ActivityManager* scheduleOf(const Storepoint* storepoint) {
  return storepoint != nullptr ? storepoint->activityManager.get() : nullptr;
}

// Where an activity goes when sorted by a code: the code's values (its "<none>"
// value among them) by name, then a value the code does not know, then no
// value. The names are ranked once per sort, so that the sort orders integers.
// A code refuses a value whose name or uuid it already holds, "<none>"'s
// included, so a value's rank is its place in the name order.
class CodeValueRanks {
 public:
  explicit CodeValueRanks(const ActivityCode& code) {
    entries_.reserve(code.getValues().size() + 1);
    entries_.push_back({code.getNoneValue().uuid, code.getNoneValue().name, 0});
    for (const ActivityCode::Value& value : code.getValues()) entries_.push_back({value.uuid, value.name, 0});
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i].rank = static_cast<std::uint32_t>(i);
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.uuid < b.uuid; });
  }

  std::uint32_t rankOf(const Uuid& value) const {
    if (value.is_nil()) return noValue();
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), value,
                                        [](const Entry& entry, const Uuid& uuid) { return entry.uuid < uuid; });
    return found != entries_.end() && found->uuid == value ? found->rank : unknownValue();
  }

  // Every rank is below it.
  std::uint32_t count() const { return noValue() + 1; }

 private:
  struct Entry {
    Uuid uuid;
    // The code's own name, which outlives the sort.
    std::string_view name;
    std::uint32_t rank;
  };

  std::uint32_t unknownValue() const { return static_cast<std::uint32_t>(entries_.size()); }
  std::uint32_t noValue() const { return unknownValue() + 1; }

  std::vector<Entry> entries_;
};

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
  const CodeValueRanks ranks(*schedule->getActivityCode(code_));
  // The uuids first, in a loop of their own: the activities lie anywhere in
  // memory, and a short loop lets many of them be fetched at once. The look-ups
  // after it then wait on the schedule's tables alone.
  std::vector<Uuid> uuids;
  uuids.reserve(activities.size());
  for (const Activity* activity : activities) uuids.push_back(activity->getUuid());
  std::vector<std::uint32_t> valueRanks;
  valueRanks.reserve(uuids.size());
  for (const Uuid& uuid : uuids) valueRanks.push_back(ranks.rankOf(schedule->getAssignedCodeValue(uuid, code_)));
  stableSortActivitiesByRanks(activities, ascending, valueRanks, ranks.count());
}

std::optional<Uuid> ActivityCodeColumn::getValue(const Activity& activity, Storepoint* storepoint) const {
  if (scheduleOf(storepoint) == nullptr) return std::nullopt;
  return fields::getActivityCodeValue(activity, storepoint, code_);
}

}  // namespace schedule
