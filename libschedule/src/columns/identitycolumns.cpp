/*
 * Builds display cells, sort orders, edits and raw values for the columns that identify an
 * activity and constrain its dates. Cells pair formatted text with a typed value, while getValue
 * goes past the formatting and reads the activity's field directly, or hands back the storepoint
 * it was given. Edits reach the activity through its own setters, and the result tells the caller
 * whether anything changed, so a refused or pointless edit gives false. Constraint type and
 * constraint date are two views of one stored constraint: editing either column writes both parts
 * together. The column objects hold no state of their own here; everything comes from the
 * activity, the context or the arguments.
 */
#include "columns/identitycolumns.h"

#include "activityidorder.h"
#include "columns/cellformat.h"
#include "fields/costresourcefields.h"
#include "fields/datedurationfields.h"
#include "schedulingsupport.h"
#include "storepoint.h"

#include <glog/logging.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace schedule {

namespace fields = data::activity;

// ---- UUID ----

UuidColumn::UuidColumn() : EasyDeserializedColumn(Editable | Identity | Sortable) {}

ColumnCell UuidColumn::getCell(const Activity& activity, const ColumnContext&) const {
  // The text is for display; the typed uuid travels beside it, so the value need not be parsed
  // back out of the text.
  return makeCell(uuidToString(activity.getUuid()), toColumnValue(activity.getUuid()), HAlign::Center);
}

ColumnCell UuidColumn::getSummaryCell(const std::vector<Activity*>&, const ColumnContext&) const {
  return ColumnCell::empty();
}

ColumnCell UuidColumn::getComparisonCell(const Activity&, Storepoint*, const Activity&, Storepoint*,
                                         const Layout&) const {
  return ColumnCell::empty();
}

bool UuidColumn::setValue(Activity&, const ColumnContext&, const std::optional<ColumnValue>&) const { return false; }

void UuidColumn::sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext&) const {
  // The uuid's own order compares the bytes as unsigned bytes.
  stableSortActivities(activities, ascending,
                       [](const Activity& a, const Activity& b) { return a.getUuid() < b.getUuid(); });
}

std::optional<Uuid> UuidColumn::getValue(const Activity& activity, Storepoint*) const {
  return fields::getUuid(activity);
}

// ---- ID ----

IdColumn::IdColumn() : EasyDeserializedColumn(Editable | Identity | Sortable) {}

ColumnCell IdColumn::getCell(const Activity& activity, const ColumnContext&) const {
  return makeCell(activity.getId(), toColumnValue(activity.getId()), HAlign::Center);
}

ColumnCell IdColumn::getSummaryCell(const std::vector<Activity*>&, const ColumnContext&) const {
  return ColumnCell::empty();
}

ColumnCell IdColumn::getComparisonCell(const Activity&, Storepoint*, const Activity&, Storepoint*,
                                       const Layout&) const {
  return ColumnCell::empty();
}

bool IdColumn::setValue(Activity&, const ColumnContext&, const std::optional<ColumnValue>&) const { return false; }

void IdColumn::sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext&) const {
  // The sort works on a key built from each ID rather than on the raw text, which would put "A10"
  // before "A9".
  stableSortActivitiesByKey(activities, ascending,
                            [](const Activity& activity) { return ActivityIdSortKey(activity.getId()); });
}

std::optional<std::string> IdColumn::getValue(const Activity& activity, Storepoint*) const {
  return fields::getId(activity);
}

// ---- Constraint type ----

namespace {

// Tells setValue which end of the activity supplies a missing date. Every other type, including
// those without a date, counts as finish-side.
bool isStartConstraint(ConstraintType type) {
  return type == ConstraintType::MustStartOn || type == ConstraintType::StartNoEarlier ||
         type == ConstraintType::StartNoLater;
}

// Milestones and flags have one date: a constraint on the other end means the same date.
ConstraintType fittedToActivityType(ConstraintType type, Activity::Type activityType) {
  // Only the three start types are translated; finish types and undated ones pass through. For
  // example, StartNoLater on a finish point becomes FinishNoLater, keeping the direction of the
  // limit and changing only the end it applies to.
  if (Activity::isFinishPoint(activityType)) {
    switch (type) {
      case ConstraintType::StartNoEarlier:
        return ConstraintType::FinishNoEarlier;
      case ConstraintType::StartNoLater:
        return ConstraintType::FinishNoLater;
      case ConstraintType::MustStartOn:
        return ConstraintType::MustFinishOn;
      default:
        return type;
    }
  }
  // The mirror image for start points: FinishNoEarlier becomes StartNoEarlier, and start types
  // stay as they are.
  if (Activity::isStartPoint(activityType)) {
    switch (type) {
      case ConstraintType::FinishNoEarlier:
        return ConstraintType::StartNoEarlier;
      case ConstraintType::FinishNoLater:
        return ConstraintType::StartNoLater;
      case ConstraintType::MustFinishOn:
        return ConstraintType::MustStartOn;
      default:
        return type;
    }
  }
  // Activities with two distinct ends keep the requested type.
  return type;
}

}  // namespace

ConstraintTypeColumn::ConstraintTypeColumn() : EasyDeserializedColumn(Editable | Sortable) {}

ColumnCell ConstraintTypeColumn::getCell(const Activity& activity, const ColumnContext&) const {
  const ConstraintType type = activity.getConstraintType();
  // This is the normal unconstrained state, so it shows as blank and returns before the validity
  // check.
  if (type == ConstraintType::AsSoonAsPossible) return ColumnCell::empty();
  // An enum variable can hold a number outside its enumerators, so the range is checked before a
  // display name is looked up. Callers of getCell must expect the exception; setValue answers the
  // same problem with a log entry and false.
  if (!isValidConstraintType(static_cast<std::int32_t>(type))) {
    LOG(ERROR) << "Invalid constraint while trying getCell";
    throw std::runtime_error("invalid constraint");
  }
  return makeCell(constraintTypeDisplayName(type), toColumnValue(type), HAlign::Left);
}

ColumnCell ConstraintTypeColumn::getSummaryCell(const std::vector<Activity*>&, const ColumnContext&) const {
  return ColumnCell::empty();
}

ColumnCell ConstraintTypeColumn::getComparisonCell(const Activity&, Storepoint*, const Activity&, Storepoint*,
                                                   const Layout&) const {
  return ColumnCell::empty();
}

bool ConstraintTypeColumn::setValue(Activity& activity, const ColumnContext&,
                                    const std::optional<ColumnValue>& value) const {
  const ConstraintType* requested = columnValueAs<ConstraintType>(value);
  if (requested == nullptr) return false;
  if (!isValidConstraintType(static_cast<std::int32_t>(*requested))) {
    LOG(ERROR) << "Invalid constraint type " << static_cast<std::int32_t>(*requested) << " for activity "
               << activity.getId();
    return false;
  }
  // The type must be fitted before a date is chosen, because the fitted type decides which end is
  // read. MustStartOn on a finish milestone becomes MustFinishOn, so a missing date is then taken
  // from the current finish, not the current start.
  const ConstraintType type = fittedToActivityType(*requested, activity.getType());
  Instant date = activity.getConstraintDate();
  // A date already set is kept even when the new type constrains the other end; only an unset or
  // infinite one is replaced.
  if (date.is_special()) date = isStartConstraint(type) ? activity.getCurrentStart() : activity.getCurrentFinish();
  // Copied by value before the write, since a reference could show the new state and make the
  // comparison below always equal.
  const ActivityConstraint before = activity.getConstraint();
  activity.setConstraint(type, date);
  // Compares the whole constraint as stored, so the result reflects what the activity accepted
  // rather than what was requested.
  return !(activity.getConstraint() == before);
}

void ConstraintTypeColumn::sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext&) const {
  stableSortActivities(activities, ascending, [](const Activity& a, const Activity& b) {
    // Orders by the enumerators' numeric values, not by the names shown in the cells; reordering
    // the enumeration would change this sort.
    return a.getConstraintType() < b.getConstraintType();
  });
}

std::optional<ConstraintType> ConstraintTypeColumn::getValue(const Activity& activity, Storepoint*) const {
  return fields::getConstraintType(activity);
}

// ---- Constraint date ----

ConstraintDateColumn::ConstraintDateColumn() : EasyDeserializedColumn(Editable | Sortable) {}

ColumnCell ConstraintDateColumn::getCell(const Activity& activity, const ColumnContext& context) const {
  const ConstraintType type = activity.getConstraintType();
  const Instant& date = activity.getConstraintDate();
  // Both tests are needed: an undated type may still have a date stored, and a dated type may lack
  // a usable one.
  if (!isDatedConstraint(type) || date.is_special()) return ColumnCell::empty();
  return makeCell(dateText(context.layout, date, activity.getBaseUnit()), toColumnValue(date), HAlign::Left);
}

ColumnCell ConstraintDateColumn::getSummaryCell(const std::vector<Activity*>&, const ColumnContext&) const {
  return ColumnCell::empty();
}

ColumnCell ConstraintDateColumn::getComparisonCell(const Activity&, Storepoint*, const Activity&, Storepoint*,
                                                   const Layout&) const {
  return ColumnCell::empty();
}

bool ConstraintDateColumn::setValue(Activity& activity, const ColumnContext&,
                                    const std::optional<ColumnValue>& value) const {
  const Instant* date = columnValueAs<Instant>(value);
  // The null test must come first, as the later tests dereference the pointer. Re-entering the
  // current date stops here without calling the setter.
  if (date == nullptr || date->is_special() || *date == activity.getConstraintDate()) return false;
  activity.setConstraint(activity.getConstraintType(), *date);
  return true;
}

void ConstraintDateColumn::sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext&) const {
  stableSortActivities(activities, ascending, [](const Activity& a, const Activity& b) {
    // Compares the stored dates without looking at the type, so an activity whose cell is blank
    // can still be placed by a date it holds.
    return engine::isEarlier(a.getConstraintDate(), b.getConstraintDate());
  });
}

std::optional<Instant> ConstraintDateColumn::getValue(const Activity& activity, Storepoint*) const {
  return fields::getConstraintDate(activity);
}

// ---- Storepoint ----

StorepointColumn::StorepointColumn() : EasyDeserializedColumn(0) {}

ColumnCell StorepointColumn::getCell(const Activity&, const ColumnContext& context) const {
  if (context.storepoint == nullptr) return ColumnCell::empty();
  // The cell carries the name only; code that needs the storepoint itself gets it from getValue.
  return makeCell(context.storepoint->getName(), std::nullopt, HAlign::Left);
}

ColumnCell StorepointColumn::getSummaryCell(const std::vector<Activity*>&, const ColumnContext&) const {
  return ColumnCell::empty();
}

ColumnCell StorepointColumn::getComparisonCell(const Activity&, Storepoint*, const Activity&, Storepoint*,
                                               const Layout&) const {
  return ColumnCell::empty();
}

bool StorepointColumn::setValue(Activity&, const ColumnContext&, const std::optional<ColumnValue>&) const {
  return false;
}

void StorepointColumn::sort(std::vector<Activity*>&, bool, const ColumnContext&) const {}

// A null storepoint comes back as an optional that holds a null pointer, not as an empty optional,
// so callers must test the pointer too.
std::optional<Storepoint*> StorepointColumn::getValue(const Activity&, Storepoint* storepoint) const {
  return storepoint;
}

// ---- Description ----

DescriptionColumn::DescriptionColumn() : EasyDeserializedColumn(Editable | Sortable) {}

ColumnCell DescriptionColumn::getCell(const Activity& activity, const ColumnContext&) const {
  return makeCell(activity.getDescription(), toColumnValue(activity.getDescription()), HAlign::Left);
}

ColumnCell DescriptionColumn::getSummaryCell(const std::vector<Activity*>&, const ColumnContext&) const {
  return ColumnCell::empty();
}

ColumnCell DescriptionColumn::getComparisonCell(const Activity&, Storepoint*, const Activity&, Storepoint*,
                                                const Layout&) const {
  return ColumnCell::empty();
}

bool DescriptionColumn::setValue(Activity& activity, const ColumnContext&,
                                 const std::optional<ColumnValue>& value) const {
  const std::string* text = columnValueAs<std::string>(value);
  if (text == nullptr) return false;
  // Has to be a copy, because the text is compared again after the setter has run.
  const std::string before = activity.getDescription();
  activity.setDescription(*text);
  // Checks the stored text, not the requested one: changing "Pour slab" to "Pour slab  " loses the
  // trailing blanks on storing and so returns false.
  return activity.getDescription() != before;
}

void DescriptionColumn::sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext&) const {
  // std::string compares as unsigned bytes, then the shorter text first.
  stableSortActivities(activities, ascending,
                       [](const Activity& a, const Activity& b) { return a.getDescription() < b.getDescription(); });
}

std::optional<std::string> DescriptionColumn::getValue(const Activity& activity, Storepoint*) const {
  return fields::getDescription(activity);
}

}  // namespace schedule
