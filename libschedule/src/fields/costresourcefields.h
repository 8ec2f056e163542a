#pragma once
// The activity fields that are not instants, durations or ordinals: identity
// and texts, type, costs, percent complete, relationships, criticality,
// calendar and cost account, resources and their assignments, the labor sums,
// and the keyed fields (an activity code's value, a user-defined field's value).
// One free function per field, named after it.
//
//   using namespace schedule::data::activity;
//   getCostToDate(activity, &project);                        // by the project's cost-to-date calculation
//   getResourceActualUnits(activity, &project, &storepoint, crew);   // empty without an assignment
//   getLaborResourcesAtCompletionCost(activity, &storepoint);         // empty without a labor assignment
//
// `storepoint` is the one whose schedule owns the activity; without it the
// results are empty, null or an empty list. Without a project the project's
// default settings hold (at-completion percent complete). The functions read
// the model and never change it. The Original fields measure against the
// original duration and the AtCompletion fields against the duration at
// completion whatever the project says; actual, remaining and daily figures
// follow the project's resource statusing.

#include "activity.h"
#include "currency.h"
#include "percent.h"
#include "resources.h"
#include "userdefinedvalue.h"
#include "uuid.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace schedule {
class Calendar;
class CostAccount;
class Layout;
class ProjectManager;
class Storepoint;
}  // namespace schedule

namespace schedule::data::activity {

Uuid getUuid(const Activity& activity);
std::string getId(const Activity& activity);
ConstraintType getConstraintType(const Activity& activity);
std::string getDescription(const Activity& activity);
std::string getTaskNotes(const Activity& activity);
Activity::Type getActivityType(const Activity& activity);
currency_t getBudgetedCost(const Activity& activity);
currency_t getCostToDate(const Activity& activity, const ProjectManager* project);
// False once a cost to date was entered.
bool getCostToDateCalculated(const Activity& activity);
currency_t getCostToComplete(const Activity& activity, const ProjectManager* project);
percent_t getAtCompletionPercentComplete(const Activity& activity);
percent_t getOriginalPercentComplete(const Activity& activity);
percent_t getPhysicalPercentComplete(const Activity& activity);
RelationshipList getPredecessors(const Activity& activity);
RelationshipList getSuccessors(const Activity& activity);
// The layout's criticality rule; false without a layout.
bool getCriticalPath(const Activity& activity, const Layout* layout);
// Path float of at most 0 with the path-float flag clear, and not a hammock.
bool getLongestPath(const Activity& activity);
std::int32_t getTopologicalIndex(const Activity& activity);

// The calendar passed in.
std::shared_ptr<Calendar> getCalendar(const std::shared_ptr<Calendar>& calendar);
// The account of the activity's cost-account uuid in the storepoint's tree, or null.
std::shared_ptr<CostAccount> getCostAccount(const Activity& activity, const Storepoint* storepoint);
// The resources of the activity's assignments, in the library's order of
// resources (the order they were added to it).
std::vector<std::shared_ptr<Resource>> getResources(const Activity& activity, const Storepoint* storepoint);

// The activity's assignment to `resource`; empty without one (or without a
// resource).
std::optional<double> getResourceDailyUnits(const Activity& activity, const ProjectManager* project,
                                            const Storepoint* storepoint, const std::shared_ptr<Resource>& resource);
std::optional<ResourceAssignment::AccrueAt> getResourceAccrueAt(const Activity& activity, const Storepoint* storepoint,
                                                                const std::shared_ptr<Resource>& resource);
std::optional<double> getResourceOriginalUnits(const Activity& activity, const Storepoint* storepoint,
                                               const std::shared_ptr<Resource>& resource);
std::optional<double> getResourceAtCompletionUnits(const Activity& activity, const Storepoint* storepoint,
                                                   const std::shared_ptr<Resource>& resource);
std::optional<double> getResourceActualUnits(const Activity& activity, const ProjectManager* project,
                                             const Storepoint* storepoint, const std::shared_ptr<Resource>& resource);
std::optional<double> getResourceRemainingUnits(const Activity& activity, const ProjectManager* project,
                                                const Storepoint* storepoint,
                                                const std::shared_ptr<Resource>& resource);
std::optional<currency_t> getResourceOriginalCost(const Activity& activity, const Storepoint* storepoint,
                                                  const std::shared_ptr<Resource>& resource);
std::optional<currency_t> getResourceAtCompletionCost(const Activity& activity, const Storepoint* storepoint,
                                                      const std::shared_ptr<Resource>& resource);
std::optional<currency_t> getResourceActualCost(const Activity& activity, const ProjectManager* project,
                                                const Storepoint* storepoint,
                                                const std::shared_ptr<Resource>& resource);
std::optional<currency_t> getResourceRemainingCost(const Activity& activity, const ProjectManager* project,
                                                   const Storepoint* storepoint,
                                                   const std::shared_ptr<Resource>& resource);
std::optional<currency_t> getResourceDailyCost(const Activity& activity, const ProjectManager* project,
                                               const Storepoint* storepoint, const std::shared_ptr<Resource>& resource);
std::optional<Instant> getResourceAccrueStart(const Activity& activity, const Storepoint* storepoint,
                                              const std::shared_ptr<Resource>& resource);
std::optional<Instant> getResourceAccrueFinish(const Activity& activity, const Storepoint* storepoint,
                                               const std::shared_ptr<Resource>& resource);

// Sums over the activity's assignments to Labor resources; empty without one
// (a labor assignment of zero still gives 0).
std::optional<double> getLaborResourcesOriginalUnits(const Activity& activity, const Storepoint* storepoint);
std::optional<double> getLaborResourcesAtCompletionUnits(const Activity& activity, const Storepoint* storepoint);
std::optional<double> getLaborResourcesActualUnits(const Activity& activity, const ProjectManager* project,
                                                   const Storepoint* storepoint);
std::optional<double> getLaborResourcesRemainingUnits(const Activity& activity, const ProjectManager* project,
                                                      const Storepoint* storepoint);
std::optional<currency_t> getLaborResourcesOriginalCost(const Activity& activity, const Storepoint* storepoint);
std::optional<currency_t> getLaborResourcesAtCompletionCost(const Activity& activity, const Storepoint* storepoint);
std::optional<currency_t> getLaborResourcesActualCost(const Activity& activity, const ProjectManager* project,
                                                      const Storepoint* storepoint);
std::optional<currency_t> getLaborResourcesRemainingCost(const Activity& activity, const ProjectManager* project,
                                                         const Storepoint* storepoint);

// The uuid of the code value the activity holds for the code (the code's
// "<none>" value answers with that value's own uuid); empty when the code is not
// in the storepoint's library or the activity holds no known value of it.
std::optional<Uuid> getActivityCodeValue(const Activity& activity, const Storepoint* storepoint, const Uuid& code);
// Empty when the storepoint's schedule does not define the field, even if the
// activity still holds a value for it.
std::optional<UserDefinedValue> getUserDefinedValue(const Activity& activity, const Storepoint* storepoint,
                                                    const Uuid& field);

}  // namespace schedule::data::activity
