/*
 * Shows, edits and orders activities by their type number. A cell pairs the display text from the
 * table below with the typed value, and that value is what setValue takes back when a cell is
 * filled or copied. A number outside the enumeration makes getCell throw, while setValue logs it
 * and leaves the activity as it was. Sorting compares the bare numbers without checking them.
 */
#include "columns/activitytypecolumn.h"

#include "columns/cellformat.h"
#include "fields/costresourcefields.h"

#include <glog/logging.h>

#include <array>
#include <stdexcept>
#include <string_view>

namespace schedule {

namespace fields = data::activity;

namespace {

// Display texts, indexed by the type number.
constexpr std::array<std::string_view, 6> typeTexts{"Task",       "Start Milestone", "Finish Milestone",
                                                    "Start Flag", "Finish Flag",     "Hammock"};

}  // namespace

ActivityTypeColumn::ActivityTypeColumn() : EasyDeserializedColumn(Editable | Sortable) {}

ColumnCell ActivityTypeColumn::getCell(const Activity& activity, const ColumnContext&) const {
  const Activity::Type type = fields::getActivityType(activity);
  // This test has to precede the look-up, because operator[] of std::array does no bounds check
  // and there are texts for the numbers 0 to 5 only.
  if (!Activity::isValidType(type)) {
    LOG(ERROR) << "Invalid activity type in getCell";
    throw std::runtime_error("invalid activity type");
  }
  return makeCell(std::string(typeTexts[static_cast<std::size_t>(type)]), toColumnValue(type), HAlign::Left);
}

ColumnCell ActivityTypeColumn::getSummaryCell(const std::vector<Activity*>&, const ColumnContext&) const {
  return ColumnCell::empty();
}

ColumnCell ActivityTypeColumn::getComparisonCell(const Activity&, Storepoint*, const Activity&, Storepoint*,
                                                 const Layout&) const {
  return ColumnCell::empty();
}

bool ActivityTypeColumn::setValue(Activity& activity, const ColumnContext&,
                                  const std::optional<ColumnValue>& value) const {
  // The pointer is null for an empty optional and for a value of another alternative, so it is
  // tested before it is dereferenced.
  const Activity::Type* type = columnValueAs<Activity::Type>(value);
  if (type == nullptr || *type == activity.getType()) return false;
  // setType would store the number as it is, and every later cell of the row would throw.
  if (!Activity::isValidType(*type)) {
    LOG(ERROR) << "Activity type " << static_cast<std::int32_t>(*type) << " refused for activity '" << activity.getId()
               << "': not an activity type";
    return false;
  }
  activity.setType(*type);
  return true;
}

void ActivityTypeColumn::sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext&) const {
  // Descending reverses the whole sorted list: tasks A and B followed by hammock C become C, B, A.
  stableSortActivities(activities, ascending,
                       [](const Activity& a, const Activity& b) { return a.getType() < b.getType(); });
}

std::optional<Activity::Type> ActivityTypeColumn::getValue(const Activity& activity, Storepoint*) const {
  return fields::getActivityType(activity);
}

}  // namespace schedule
