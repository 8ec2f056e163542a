#pragma once
// Activity fields by key: one value type for every property of an activity, the
// context a field is evaluated in, the key that names a field (a built-in field
// id, an activity code or a user-defined field) and the getters that evaluate a
// key for one activity. Code that holds only a key (the conditions of a layout's
// column groups) reads fields through here; the columns call the computations
// of datedurationfields.h and costresourcefields.h directly.
//
//   schedule::data::activity::ActivityDataContext context{&project, &storepoint, &layout,
//                                                         manager.getCalendar(activity), nullptr};
//   auto value = schedule::getFieldValue(activity, context, static_cast<int>(ActivityFieldId::EarlyStart));
//   if (value) std::get<schedule::Instant>(*value);   // empty until the activity is scheduled
//
//   // One key over many activities: build the getter once.
//   ActivityFieldGetter getter = schedule::getFieldGetter(ActivityFieldKey(codeUuid));
//   for (const Activity* a : rows) getter(a, context);
//
// Getters are values without state: they may be copied, stored and called any
// number of times, and each call reads the model as it is then.

#include "activity.h"
#include "currency.h"
#include "percent.h"
#include "resources.h"
#include "timebase.h"
#include "userdefinedfield.h"
#include "uuid.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace schedule {

class Calendar;
class CostAccount;
class Layout;
class ProjectManager;
class Storepoint;

// The value of any activity field. The alternative index is part of the
// contract (code that converts, compares or formats values switches on it), so
// alternatives are only ever appended. Values travel as an optional: empty means
// the field has no value for the activity; an engaged instant may still be
// not-a-date-time for a field that is never empty (the constraint date of an
// activity without a constraint).
using ActivityFieldValue = std::variant<Uuid,                                    // 0
                                        std::string,                             // 1
                                        ConstraintType,                          // 2
                                        Storepoint*,                             // 3
                                        BaseSpan,                                // 4
                                        RealBasePeriod,                          // 5
                                        Instant,                                 // 6
                                        Activity::Type,                          // 7
                                        percent_t,                               // 8
                                        currency_t,                              // 9
                                        std::shared_ptr<Calendar>,               // 10
                                        std::shared_ptr<CostAccount>,            // 11
                                        std::int32_t,                            // 12
                                        double,                                  // 13
                                        RelationshipList,                        // 14
                                        std::vector<std::shared_ptr<Resource>>,  // 15
                                        ResourceAssignment::AccrueAt,            // 16
                                        bool>;                                   // 17

// The built-in fields. The numbers are what keys hold and what stored layouts
// name, so they never change. "Finish" is the last instant of a period,
// "FinishEnd" its end (last instant + 1 microsecond). The ordinals count from
// the project start date: calendar ordinal of kind k (0 Current, 1 Actual,
// 2 Early, 3 Late) and point p (0 Start, 1 Finish, 2 FinishEnd) is 25 + 3k + p,
// its working ordinal 37 + 3k + p.
enum class ActivityFieldId : std::int32_t {
  ActivityUuid = 0,
  Id = 1,
  ConstraintType = 2,
  ConstraintDate = 3,
  Description = 4,
  OriginalDuration = 5,
  DurationAtCompletion = 6,
  ActualDuration = 7,
  CurrentStart = 8,
  CurrentFinish = 9,
  CurrentFinishEnd = 10,
  RemainingCurrentStart = 11,
  ActualStart = 12,
  ActualFinish = 13,
  ActualFinishEnd = 14,
  CompletedFinish = 15,
  CompletedFinishEnd = 16,
  EarlyStart = 17,
  EarlyFinish = 18,
  EarlyFinishEnd = 19,
  RemainingEarlyStart = 20,
  LateStart = 21,
  LateFinish = 22,
  LateFinishEnd = 23,
  RemainingLateStart = 24,
  CurrentStartCalendarOrdinal = 25,
  CurrentFinishCalendarOrdinal = 26,
  CurrentFinishEndCalendarOrdinal = 27,
  ActualStartCalendarOrdinal = 28,
  ActualFinishCalendarOrdinal = 29,
  ActualFinishEndCalendarOrdinal = 30,
  EarlyStartCalendarOrdinal = 31,
  EarlyFinishCalendarOrdinal = 32,
  EarlyFinishEndCalendarOrdinal = 33,
  LateStartCalendarOrdinal = 34,
  LateFinishCalendarOrdinal = 35,
  LateFinishEndCalendarOrdinal = 36,
  CurrentStartWorkingOrdinal = 37,
  CurrentFinishWorkingOrdinal = 38,
  CurrentFinishEndWorkingOrdinal = 39,
  ActualStartWorkingOrdinal = 40,
  ActualFinishWorkingOrdinal = 41,
  ActualFinishEndWorkingOrdinal = 42,
  EarlyStartWorkingOrdinal = 43,
  EarlyFinishWorkingOrdinal = 44,
  EarlyFinishEndWorkingOrdinal = 45,
  LateStartWorkingOrdinal = 46,
  LateFinishWorkingOrdinal = 47,
  LateFinishEndWorkingOrdinal = 48,
  ActivityType = 49,
  BudgetedCost = 50,
  CostToDate = 51,
  CostToDateCalculated = 52,
  CostToComplete = 53,
  Calendar = 54,
  CostAccount = 55,
  Resources = 56,
  ResourceDailyUnits = 57,
  ResourceAccrueAt = 58,
  ResourceOriginalUnits = 59,
  ResourceAtCompletionUnits = 60,
  ResourceActualUnits = 61,
  ResourceRemainingUnits = 62,
  ResourceOriginalCost = 63,
  ResourceAtCompletionCost = 64,
  ResourceActualCost = 65,
  ResourceRemainingCost = 66,
  ResourceDailyCost = 67,
  ResourceAccrueStart = 68,
  ResourceAccrueFinish = 69,
  LaborResourcesOriginalUnits = 70,
  LaborResourcesAtCompletionUnits = 71,
  LaborResourcesActualUnits = 72,
  LaborResourcesRemainingUnits = 73,
  LaborResourcesOriginalCost = 74,
  LaborResourcesAtCompletionCost = 75,
  LaborResourcesActualCost = 76,
  LaborResourcesRemainingCost = 77,
  FreeFloat = 78,
  TotalFloat = 79,
  PathFloat = 80,
  RemainingDuration = 81,
  AtCompletionPercentComplete = 82,
  OriginalPercentComplete = 83,
  PhysicalPercentComplete = 84,
  Predecessors = 85,
  Successors = 86,
  TaskNotes = 87,
  CriticalPath = 88,
  LongestPath = 89,
  TopologicalIndex = 90,
};

constexpr std::int32_t kActivityFieldCount = 91;

// Fields of a storepoint alone, never empty: its uuid (alternative 0) and the
// project start date of its schedule (alternative 6).
enum class StorepointFieldId : std::int32_t {
  StorepointUuid = 0,
  StorepointProjectStart = 1,
};

// Names a field: a built-in field id (0..90, see ActivityFieldId), an activity
// code (the value is the uuid of the code value the activity holds), or a
// user-defined field definition (only its uuid is used to evaluate it).
using ActivityFieldKey = std::variant<int, Uuid, UserDefinedField>;

namespace data::activity {

// What a field is evaluated against, passed by value. The caller fills what the
// fields it asks for need: the project for the cost-to-date and resource
// statusing settings, the storepoint whose schedule owns the activity (project
// start date, cost accounts, resources, codes, user-defined fields), the layout
// for the criticality rule, the activity's own calendar (what
// ActivityManager::getCalendar gives) for working-time arithmetic, and the
// resource whose assignment the per-resource fields read. A member left null
// gives what the computation gives without it: no value for the fields that
// need a storepoint, a calendar or a resource, "not critical" without a layout,
// and the project's default settings without a project.
struct ActivityDataContext {
  ProjectManager* project = nullptr;
  Storepoint* storepoint = nullptr;
  const Layout* layout = nullptr;
  std::shared_ptr<Calendar> calendar;
  std::shared_ptr<Resource> resource;
};

}  // namespace data::activity

// Evaluates one field of one activity. A null activity is logged at ERROR and
// gives no value.
using ActivityFieldGetter =
    std::function<std::optional<ActivityFieldValue>(const Activity*, data::activity::ActivityDataContext)>;
// Evaluates one storepoint field. A null storepoint is logged at ERROR and gives
// no value.
using StorepointFieldGetter = std::function<std::optional<ActivityFieldValue>(Storepoint*)>;

// The getter of a built-in field: it calls the field's computation with the
// members of the context the field needs and wraps the result as the field's
// alternative. An id outside 0..90 gives an empty function object.
ActivityFieldGetter getFieldGetter(int fieldId);
// The getter a key names: getFieldGetter of the id, makeActivityCodeGetter of
// the code uuid, or makeUserDefinedFieldGetter of the definition.
ActivityFieldGetter getFieldGetter(const ActivityFieldKey& key);
// The uuid of the code value the activity holds for the code (alternative 0);
// no value when the context's storepoint does not know the code or the activity
// holds no known value of it.
ActivityFieldGetter makeActivityCodeGetter(const Uuid& code);
// The activity's value of the field as the alternative of its type (Text 1,
// Date 6, Duration 4, Percent 8, Currency 9, Boolean 17, Number 13); no value
// when the context's storepoint does not define the field, even if the activity
// still holds a value for its uuid.
ActivityFieldGetter makeUserDefinedFieldGetter(const UserDefinedField& field);

// Builds the key's getter and calls it once. The getter is not tested first: a
// built-in id outside 0..90 throws std::bad_function_call, which callers that
// take ids from files must be ready for (or check the id against
// kActivityFieldCount). Build the getter once to evaluate a key over many
// activities.
std::optional<ActivityFieldValue> getFieldValue(const Activity* activity, data::activity::ActivityDataContext context,
                                                ActivityFieldKey key);

// The getter of a storepoint field (0 or 1); any other id gives an empty
// function object.
StorepointFieldGetter getStorepointFieldGetter(int fieldId);
// Builds the getter and calls it; an id other than 0 and 1 throws
// std::bad_function_call, as getFieldValue does.
std::optional<ActivityFieldValue> getStorepointFieldValue(int fieldId, Storepoint* storepoint);

}  // namespace schedule
