/*
 * Turns a field key into a function that reads that field from an activity, each value delivered
 * in one optional variant type. Built-in fields come from a compile-time table indexed by field
 * id; activity codes and user-defined fields get a closure that carries what to look up. A getter
 * rejects a null activity before reading, then passes the value through wrap(), which picks the
 * variant alternative by the value's type. Storepoint fields follow the same scheme with a small
 * table of their own. An empty result means a refused request or a field without a value.
 */
#include "fields/activityfield.h"

#include "fields/costresourcefields.h"
#include "fields/datedurationfields.h"
#include "storepoint.h"

#include <glog/logging.h>

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace schedule {

namespace {

using namespace data::activity;
using FieldValue = std::optional<ActivityFieldValue>;
using A = const Activity&;
using C = const ActivityDataContext&;
using FieldFunction = FieldValue (*)(A, C);
using Id = ActivityFieldId;

// False for every type but the specialisation below; wrap() branches on it at compile time.
template <class T>
constexpr bool isOptional = false;
template <class T>
constexpr bool isOptional<std::optional<T>> = true;

// The alternative is chosen by type: the 18 alternatives are distinct types,
// so a computation's result lands on its field's index without conversion.
template <class T>
FieldValue wrap(T value) {
  // Has to be decided at compile time: the branch not taken would not compile for the type at
  // hand, since a plain value has nothing to dereference and an optional is not itself an
  // alternative.
  if constexpr (isOptional<T>) {
    if (!value) return std::nullopt;
    // Recurses with the held value, so an optional and a plain value of the same type end on the
    // same alternative.
    return wrap(std::move(*value));
  } else {
    // Naming the type rules out the variant's converting constructor, which could settle on
    // another alternative; a type that is not an alternative fails to compile.
    return ActivityFieldValue(std::in_place_type<T>, std::move(value));
  }
}

// Pairs a field with its computation. The id serves only the compile-time check of the order,
// because lookups go by the row's place in the table.
struct FieldRow {
  Id id;
  FieldFunction get;
};

// One row per built-in field, in id order (checked below).
constexpr FieldRow kFieldRows[] = {
    {Id::ActivityUuid, [](A a, C) { return wrap(getUuid(a)); }},
    {Id::Id, [](A a, C) { return wrap(getId(a)); }},
    {Id::ConstraintType, [](A a, C) { return wrap(getConstraintType(a)); }},
    {Id::ConstraintDate, [](A a, C) { return wrap(getConstraintDate(a)); }},
    {Id::Description, [](A a, C) { return wrap(getDescription(a)); }},
    {Id::OriginalDuration, [](A a, C) { return wrap(getOriginalDuration(a)); }},
    {Id::DurationAtCompletion, [](A a, C) { return wrap(getDurationAtCompletion(a)); }},
    {Id::ActualDuration, [](A a, C) { return wrap(getActualDuration(a)); }},
    {Id::CurrentStart, [](A a, C) { return wrap(getCurrentStart(a)); }},
    {Id::CurrentFinish, [](A a, C) { return wrap(getCurrentFinish(a)); }},
    {Id::CurrentFinishEnd, [](A a, C) { return wrap(getCurrentFinishEnd(a)); }},
    {Id::RemainingCurrentStart, [](A a, C c) { return wrap(getRemainingCurrentStart(a, c.calendar)); }},
    {Id::ActualStart, [](A a, C) { return wrap(getActualStart(a)); }},
    {Id::ActualFinish, [](A a, C) { return wrap(getActualFinish(a)); }},
    {Id::ActualFinishEnd, [](A a, C) { return wrap(getActualFinishEnd(a)); }},
    {Id::CompletedFinish, [](A a, C c) { return wrap(getCompletedFinish(a, c.calendar)); }},
    {Id::CompletedFinishEnd, [](A a, C c) { return wrap(getCompletedFinishEnd(a, c.calendar)); }},
    {Id::EarlyStart, [](A a, C) { return wrap(getEarlyStart(a)); }},
    {Id::EarlyFinish, [](A a, C) { return wrap(getEarlyFinish(a)); }},
    {Id::EarlyFinishEnd, [](A a, C) { return wrap(getEarlyFinishEnd(a)); }},
    {Id::RemainingEarlyStart, [](A a, C c) { return wrap(getRemainingEarlyStart(a, c.calendar)); }},
    {Id::LateStart, [](A a, C) { return wrap(getLateStart(a)); }},
    {Id::LateFinish, [](A a, C) { return wrap(getLateFinish(a)); }},
    {Id::LateFinishEnd, [](A a, C) { return wrap(getLateFinishEnd(a)); }},
    {Id::RemainingLateStart, [](A a, C c) { return wrap(getRemainingLateStart(a, c.calendar)); }},
    {Id::CurrentStartCalendarOrdinal, [](A a, C c) { return wrap(getCurrentStartCalendarOrdinal(a, c.storepoint)); }},
    {Id::CurrentFinishCalendarOrdinal, [](A a, C c) { return wrap(getCurrentFinishCalendarOrdinal(a, c.storepoint)); }},
    {Id::CurrentFinishEndCalendarOrdinal,
     [](A a, C c) { return wrap(getCurrentFinishEndCalendarOrdinal(a, c.storepoint)); }},
    {Id::ActualStartCalendarOrdinal, [](A a, C c) { return wrap(getActualStartCalendarOrdinal(a, c.storepoint)); }},
    {Id::ActualFinishCalendarOrdinal, [](A a, C c) { return wrap(getActualFinishCalendarOrdinal(a, c.storepoint)); }},
    {Id::ActualFinishEndCalendarOrdinal,
     [](A a, C c) { return wrap(getActualFinishEndCalendarOrdinal(a, c.storepoint)); }},
    {Id::EarlyStartCalendarOrdinal, [](A a, C c) { return wrap(getEarlyStartCalendarOrdinal(a, c.storepoint)); }},
    {Id::EarlyFinishCalendarOrdinal, [](A a, C c) { return wrap(getEarlyFinishCalendarOrdinal(a, c.storepoint)); }},
    {Id::EarlyFinishEndCalendarOrdinal,
     [](A a, C c) { return wrap(getEarlyFinishEndCalendarOrdinal(a, c.storepoint)); }},
    {Id::LateStartCalendarOrdinal, [](A a, C c) { return wrap(getLateStartCalendarOrdinal(a, c.storepoint)); }},
    {Id::LateFinishCalendarOrdinal, [](A a, C c) { return wrap(getLateFinishCalendarOrdinal(a, c.storepoint)); }},
    {Id::LateFinishEndCalendarOrdinal, [](A a, C c) { return wrap(getLateFinishEndCalendarOrdinal(a, c.storepoint)); }},
    {Id::CurrentStartWorkingOrdinal,
     [](A a, C c) { return wrap(getCurrentStartWorkingOrdinal(a, c.storepoint, c.calendar)); }},
    {Id::CurrentFinishWorkingOrdinal,
     [](A a, C c) { return wrap(getCurrentFinishWorkingOrdinal(a, c.storepoint, c.calendar)); }},
    {Id::CurrentFinishEndWorkingOrdinal,
     [](A a, C c) { return wrap(getCurrentFinishEndWorkingOrdinal(a, c.storepoint, c.calendar)); }},
    {Id::ActualStartWorkingOrdinal,
     [](A a, C c) { return wrap(getActualStartWorkingOrdinal(a, c.storepoint, c.calendar)); }},
    {Id::ActualFinishWorkingOrdinal,
     [](A a, C c) { return wrap(getActualFinishWorkingOrdinal(a, c.storepoint, c.calendar)); }},
    {Id::ActualFinishEndWorkingOrdinal,
     [](A a, C c) { return wrap(getActualFinishEndWorkingOrdinal(a, c.storepoint, c.calendar)); }},
    {Id::EarlyStartWorkingOrdinal,
     [](A a, C c) { return wrap(getEarlyStartWorkingOrdinal(a, c.storepoint, c.calendar)); }},
    {Id::EarlyFinishWorkingOrdinal,
     [](A a, C c) { return wrap(getEarlyFinishWorkingOrdinal(a, c.storepoint, c.calendar)); }},
    {Id::EarlyFinishEndWorkingOrdinal,
     [](A a, C c) { return wrap(getEarlyFinishEndWorkingOrdinal(a, c.storepoint, c.calendar)); }},
    {Id::LateStartWorkingOrdinal,
     [](A a, C c) { return wrap(getLateStartWorkingOrdinal(a, c.storepoint, c.calendar)); }},
    {Id::LateFinishWorkingOrdinal,
     [](A a, C c) { return wrap(getLateFinishWorkingOrdinal(a, c.storepoint, c.calendar)); }},
    {Id::LateFinishEndWorkingOrdinal,
     [](A a, C c) { return wrap(getLateFinishEndWorkingOrdinal(a, c.storepoint, c.calendar)); }},
    {Id::ActivityType, [](A a, C) { return wrap(getActivityType(a)); }},
    {Id::BudgetedCost, [](A a, C) { return wrap(getBudgetedCost(a)); }},
    {Id::CostToDate, [](A a, C c) { return wrap(getCostToDate(a, c.project)); }},
    {Id::CostToDateCalculated, [](A a, C) { return wrap(getCostToDateCalculated(a)); }},
    {Id::CostToComplete, [](A a, C c) { return wrap(getCostToComplete(a, c.project)); }},
    {Id::Calendar, [](A, C c) { return wrap(getCalendar(c.calendar)); }},
    {Id::CostAccount, [](A a, C c) { return wrap(getCostAccount(a, c.storepoint)); }},
    {Id::Resources, [](A a, C c) { return wrap(getResources(a, c.storepoint)); }},
    {Id::ResourceDailyUnits,
     [](A a, C c) { return wrap(getResourceDailyUnits(a, c.project, c.storepoint, c.resource)); }},
    {Id::ResourceAccrueAt, [](A a, C c) { return wrap(getResourceAccrueAt(a, c.storepoint, c.resource)); }},
    {Id::ResourceOriginalUnits, [](A a, C c) { return wrap(getResourceOriginalUnits(a, c.storepoint, c.resource)); }},
    {Id::ResourceAtCompletionUnits,
     [](A a, C c) { return wrap(getResourceAtCompletionUnits(a, c.storepoint, c.resource)); }},
    {Id::ResourceActualUnits,
     [](A a, C c) { return wrap(getResourceActualUnits(a, c.project, c.storepoint, c.resource)); }},
    {Id::ResourceRemainingUnits,
     [](A a, C c) { return wrap(getResourceRemainingUnits(a, c.project, c.storepoint, c.resource)); }},
    {Id::ResourceOriginalCost, [](A a, C c) { return wrap(getResourceOriginalCost(a, c.storepoint, c.resource)); }},
    {Id::ResourceAtCompletionCost,
     [](A a, C c) { return wrap(getResourceAtCompletionCost(a, c.storepoint, c.resource)); }},
    {Id::ResourceActualCost,
     [](A a, C c) { return wrap(getResourceActualCost(a, c.project, c.storepoint, c.resource)); }},
    {Id::ResourceRemainingCost,
     [](A a, C c) { return wrap(getResourceRemainingCost(a, c.project, c.storepoint, c.resource)); }},
    {Id::ResourceDailyCost,
     [](A a, C c) { return wrap(getResourceDailyCost(a, c.project, c.storepoint, c.resource)); }},
    {Id::ResourceAccrueStart, [](A a, C c) { return wrap(getResourceAccrueStart(a, c.storepoint, c.resource)); }},
    {Id::ResourceAccrueFinish, [](A a, C c) { return wrap(getResourceAccrueFinish(a, c.storepoint, c.resource)); }},
    {Id::LaborResourcesOriginalUnits, [](A a, C c) { return wrap(getLaborResourcesOriginalUnits(a, c.storepoint)); }},
    {Id::LaborResourcesAtCompletionUnits,
     [](A a, C c) { return wrap(getLaborResourcesAtCompletionUnits(a, c.storepoint)); }},
    {Id::LaborResourcesActualUnits,
     [](A a, C c) { return wrap(getLaborResourcesActualUnits(a, c.project, c.storepoint)); }},
    {Id::LaborResourcesRemainingUnits,
     [](A a, C c) { return wrap(getLaborResourcesRemainingUnits(a, c.project, c.storepoint)); }},
    {Id::LaborResourcesOriginalCost, [](A a, C c) { return wrap(getLaborResourcesOriginalCost(a, c.storepoint)); }},
    {Id::LaborResourcesAtCompletionCost,
     [](A a, C c) { return wrap(getLaborResourcesAtCompletionCost(a, c.storepoint)); }},
    {Id::LaborResourcesActualCost,
     [](A a, C c) { return wrap(getLaborResourcesActualCost(a, c.project, c.storepoint)); }},
    {Id::LaborResourcesRemainingCost,
     [](A a, C c) { return wrap(getLaborResourcesRemainingCost(a, c.project, c.storepoint)); }},
    {Id::FreeFloat, [](A a, C) { return wrap(getFreeFloat(a)); }},
    {Id::TotalFloat, [](A a, C) { return wrap(getTotalFloat(a)); }},
    {Id::PathFloat, [](A a, C) { return wrap(getPathFloat(a)); }},
    {Id::RemainingDuration, [](A a, C) { return wrap(getRemainingDuration(a)); }},
    {Id::AtCompletionPercentComplete, [](A a, C) { return wrap(getAtCompletionPercentComplete(a)); }},
    {Id::OriginalPercentComplete, [](A a, C) { return wrap(getOriginalPercentComplete(a)); }},
    {Id::PhysicalPercentComplete, [](A a, C) { return wrap(getPhysicalPercentComplete(a)); }},
    {Id::Predecessors, [](A a, C) { return wrap(getPredecessors(a)); }},
    {Id::Successors, [](A a, C) { return wrap(getSuccessors(a)); }},
    {Id::TaskNotes, [](A a, C) { return wrap(getTaskNotes(a)); }},
    {Id::CriticalPath, [](A a, C c) { return wrap(getCriticalPath(a, c.layout)); }},
    {Id::LongestPath, [](A a, C) { return wrap(getLongestPath(a)); }},
    {Id::TopologicalIndex, [](A a, C) { return wrap(getTopologicalIndex(a)); }},
};

// Proves at compile time that a field id can be used directly as an index into the table. A new
// field therefore needs its row at the place its id has in the enumeration, or the build stops.
constexpr bool rowsFollowIds() {
  for (std::size_t i = 0; i < std::size(kFieldRows); ++i) {
    // A row missing in the middle shows here: without row 5, the row with id 6 would sit at index
    // 5.
    if (static_cast<std::size_t>(kFieldRows[i].id) != i) return false;
  }
  // Rows missing at the end pass the loop above, since those present still match their indexes, so
  // the count is compared as well.
  return std::size(kFieldRows) == kActivityFieldCount;
}
static_assert(rowsFollowIds(), "one row per built-in field, in id order");

// Answers true when the request must be refused, having logged it, so that callers return an empty
// value at once. The getters share it to treat a null activity alike.
bool refuseNullActivity(const Activity* activity) {
  if (activity) return false;
  LOG(ERROR) << "Activity field requested for a null activity";
  return true;
}

// Captureless, so that a std::function holding one does not allocate.
template <std::size_t FieldId>
FieldValue builtInGetter(const Activity* activity, ActivityDataContext context) {
  // Must come before the next line, which dereferences the pointer to give the row its reference.
  if (refuseNullActivity(activity)) return std::nullopt;
  // The row is fixed by the template argument, so each instantiation reads one field and needs no
  // id at run time.
  return kFieldRows[FieldId].get(*activity, context);
}

using BuiltInGetter = FieldValue (*)(const Activity*, ActivityDataContext);

// Expands the index sequence into one builtInGetter instantiation per id, in ascending order, so
// element i of the array reads row i: element 0 the activity's uuid, element 1 its id.
template <std::size_t... FieldIds>
constexpr std::array<BuiltInGetter, sizeof...(FieldIds)> makeBuiltInGetters(std::index_sequence<FieldIds...>) {
  return {&builtInGetter<FieldIds>...};
}

// Built from kActivityFieldCount, the same count the table is checked against, so every index used
// here has a row.
constexpr auto kBuiltInGetters = makeBuiltInGetters(std::make_index_sequence<kActivityFieldCount>());

using StorepointGetter = FieldValue (*)(Storepoint*);

// Also refuses a storepoint that has no activity manager. The project start is read through that
// pointer, and the uuid getter applies the same test although it does not use the manager.
bool refuseNullStorepoint(const Storepoint* storepoint) {
  if (storepoint && storepoint->activityManager) return false;
  LOG(ERROR) << "Storepoint field requested without a storepoint";
  return true;
}

// The place in this array is the field id: 0 reads the uuid and 1 the project start. A row
// inserted before the end would renumber those after it.
constexpr StorepointGetter kStorepointGetters[] = {
    [](Storepoint* s) { return refuseNullStorepoint(s) ? std::nullopt : wrap(s->uuid); },
    [](Storepoint* s) { return refuseNullStorepoint(s) ? std::nullopt : wrap(s->activityManager->getProjectStart()); },
};

}  // namespace

// Gives an empty getter for an id outside the table. With a 32-bit int, -1 is compared as
// 4294967295 and so fails the same single test as an id that is too large.
ActivityFieldGetter getFieldGetter(int fieldId) {
  // Compared unsigned, so a negative id is out of range too.
  if (static_cast<unsigned>(fieldId) >= kBuiltInGetters.size()) return {};
  return kBuiltInGetters[static_cast<std::size_t>(fieldId)];
}

// Chooses by the alternative the key holds: a built-in field id, the uuid of an activity code, or
// a user-defined field.
ActivityFieldGetter getFieldGetter(const ActivityFieldKey& key) {
  switch (key.index()) {
    case 0:
      // Resolves to the integer overload above, so its range check applies to ids that arrive in a
      // key too.
      return getFieldGetter(std::get<0>(key));
    case 1:
      return makeActivityCodeGetter(std::get<1>(key));
    default:
      // Stands for index 2, the last alternative handled. Another alternative added to the key
      // needs a case of its own, because std::get<2> throws when the key holds something else.
      return makeUserDefinedFieldGetter(std::get<2>(key));
  }
}

ActivityFieldGetter makeActivityCodeGetter(const Uuid& code) {
  // Captures the uuid by value, so the getter stays usable after the caller's reference is gone.
  // The storepoint is not captured but comes with the context of each call, so one getter can
  // serve several.
  return [code](const Activity* activity, ActivityDataContext context) -> FieldValue {
    if (refuseNullActivity(activity)) return std::nullopt;
    return wrap(getActivityCodeValue(*activity, context.storepoint, code));
  };
}

ActivityFieldGetter makeUserDefinedFieldGetter(const UserDefinedField& field) {
  // Copies the whole field into the closure for the same reason, although only its uuid takes part
  // in the lookup.
  return [field](const Activity* activity, ActivityDataContext context) -> FieldValue {
    if (refuseNullActivity(activity)) return std::nullopt;
    const std::optional<UserDefinedValue> value = getUserDefinedValue(*activity, context.storepoint, field.uuid);
    // An activity without a value for this field is an ordinary outcome, so it gives an empty
    // result without a log entry.
    if (!value) return std::nullopt;
    // Wraps whichever alternative is held under its own type. The generic lambda must compile for
    // each alternative of UserDefinedValue, so a type added there has to be an alternative of
    // ActivityFieldValue as well.
    return std::visit([](const auto& held) { return wrap(held); }, *value);
  };
}

// Looks the getter up anew on each call, which for codes and user-defined fields also builds a
// closure. Code that reads one field from many activities can fetch the getter once and reuse it.
std::optional<ActivityFieldValue> getFieldValue(const Activity* activity, data::activity::ActivityDataContext context,
                                                ActivityFieldKey key) {
  const ActivityFieldGetter getter = getFieldGetter(key);
  return getter(activity, std::move(context));
}

// Works as the built-in lookup does, with the unsigned comparison turning away negative ids: 0 and
// 1 are in range, while 2 or -1 gives an empty getter.
StorepointFieldGetter getStorepointFieldGetter(int fieldId) {
  if (static_cast<unsigned>(fieldId) >= std::size(kStorepointGetters)) return {};
  return kStorepointGetters[static_cast<std::size_t>(fieldId)];
}

// The one-call form for a single read; a null storepoint is refused inside the getter, which logs
// it and answers an empty value.
std::optional<ActivityFieldValue> getStorepointFieldValue(int fieldId, Storepoint* storepoint) {
  const StorepointFieldGetter getter = getStorepointFieldGetter(fieldId);
  return getter(storepoint);
}

}  // namespace schedule
