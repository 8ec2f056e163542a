/*
 * Reads the cost, resource, activity code and user-defined fields of one activity, along with its
 * plain properties, and keeps no state between calls. Functions that need the schedule reach it
 * through the storepoint. From there the per-resource fields look up a single assignment in the
 * resource library and apply one operation to it, while the labor totals apply the same kind of
 * operation to each labor assignment of the activity and add up the results. A missing storepoint,
 * schedule, resource or assignment comes back as an empty optional, a null pointer or an empty
 * list, so a caller can tell "nothing there" from a zero amount.
 */
#include "fields/costresourcefields.h"

#include "activitycode.h"
#include "costaccount.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "resourcelibrary.h"
#include "storepoint.h"

#include <algorithm>

namespace schedule::data::activity {

namespace {

// The method values of the unit and cost operations of an assignment.
constexpr std::int32_t kAtCompletion = static_cast<std::int32_t>(CostToDateMethod::AtCompletionPercentComplete);
// Passing this to an at-completion operation yields the original figure, passing kAtCompletion
// yields the at-completion one; the operation called is the same.
constexpr std::int32_t kOriginal = static_cast<std::int32_t>(CostToDateMethod::OriginalDurationPercentComplete);

// Without a project the project's defaults hold.
CostToDateMethod costToDateMethodOf(const ProjectManager* project) {
  // This setting governs the activity's own cost to date only; amounts of assignments follow the
  // separate setting read by statusingOf.
  return project ? project->costToDateCalculation : CostToDateMethod::AtCompletionPercentComplete;
}

// Turns the project's resource statusing into the integer the assignment operations take. It
// shares its number range with kAtCompletion and kOriginal, so the enum behind resourceStatusing
// and CostToDateMethod must stay numbered alike.
std::int32_t statusingOf(const ProjectManager* project) {
  return project ? static_cast<std::int32_t>(project->resourceStatusing) : kAtCompletion;
}

// The single place where a storepoint is tested for null. The result is a borrowed pointer, still
// owned by the storepoint, and is null as well when the storepoint holds no schedule.
const ActivityManager* scheduleOf(const Storepoint* storepoint) {
  return storepoint ? storepoint->activityManager.get() : nullptr;
}

// One look-up in the library's (activity, resource) index.
const ResourceAssignment* findAssignment(const Activity& activity, const Storepoint* storepoint,
                                         const std::shared_ptr<Resource>& resource) {
  // Both tests must come before the look-up, because the schedule and the resource are
  // dereferenced below.
  const ActivityManager* schedule = scheduleOf(storepoint);
  if (!schedule || !resource) return nullptr;
  const ResourceLibrary& library = schedule->getResourceLibrary();
  const auto found = library.findAssignment(&activity, resource->getUuid());
  // The address is that of the library's own element, not of a copy, so it is meant for immediate
  // use and not for keeping while assignments may change.
  return found == library.endOfPairs() ? nullptr : &*found;
}

// Shared path of the per-resource fields. The optional's type is deduced from what the operation
// returns, so one template serves units (double), costs (currency_t), instants and the accrual
// kind. The operation runs before this returns, which is why callers may capture their parameters
// by reference.
template <class Operation>
auto fromAssignment(const Activity& activity, const Storepoint* storepoint, const std::shared_ptr<Resource>& resource,
                    Operation operation) -> std::optional<decltype(operation(std::declval<ResourceAssignment>()))> {
  const ResourceAssignment* assignment = findAssignment(activity, storepoint, resource);
  // No assignment gives no value rather than zero; an assignment that amounts to zero gives an
  // engaged zero.
  if (!assignment) return std::nullopt;
  return operation(*assignment);
}

// One pass over the activity's own assignments; a labor assignment worth zero
// still makes a total.
template <class Total, class Operation>
std::optional<Total> sumOverLabor(const Activity& activity, const Storepoint* storepoint, Operation operation) {
  const ActivityManager* schedule = scheduleOf(storepoint);
  if (!schedule) return std::nullopt;
  // Stays empty until the first labor assignment is met. With labor 40, non-labor 5 and labor 0 it
  // goes from empty to 40, skips the 5 and ends at 40; with the non-labor 5 alone it ends empty.
  std::optional<Total> total;
  for (const ResourceAssignment& assignment : schedule->getResourceLibrary().getAssignments(&activity)) {
    if (assignment.getResource()->getType() != Resource::Labor) continue;
    // value_or supplies the zero to start from on the first labor assignment, and the assignment
    // to total engages the optional even if the sum is still zero.
    total = total.value_or(Total{}) + operation(assignment);
  }
  return total;
}

}  // namespace

Uuid getUuid(const Activity& activity) { return activity.getUuid(); }
std::string getId(const Activity& activity) { return activity.getId(); }
ConstraintType getConstraintType(const Activity& activity) { return activity.getConstraintType(); }
std::string getDescription(const Activity& activity) { return activity.getDescription(); }
std::string getTaskNotes(const Activity& activity) { return activity.getNotes(); }
Activity::Type getActivityType(const Activity& activity) { return activity.getType(); }
currency_t getBudgetedCost(const Activity& activity) { return activity.getTotalCost(); }

// The method is resolved on each call, so a changed project setting shows the next time the field
// is read.
currency_t getCostToDate(const Activity& activity, const ProjectManager* project) {
  return activity.getCostToDate(costToDateMethodOf(project));
}

// The inverse of the activity's flag: true means the cost to date is worked out, false that it was
// entered explicitly.
bool getCostToDateCalculated(const Activity& activity) { return !activity.isBilledExplicit(); }

// Depends on the project's method through getCostToDate: a total of 1000 with 250 to date leaves
// 750. The difference is not clamped here, so a cost to date above the total gives a negative
// remainder.
currency_t getCostToComplete(const Activity& activity, const ProjectManager* project) {
  return activity.getTotalCost() - getCostToDate(activity, project);
}

percent_t getAtCompletionPercentComplete(const Activity& activity) { return activity.getAtCompletionPercentComplete(); }
percent_t getOriginalPercentComplete(const Activity& activity) { return activity.getOriginalDurationPercentComplete(); }
percent_t getPhysicalPercentComplete(const Activity& activity) { return activity.getPhysicalPercentComplete(); }
RelationshipList getPredecessors(const Activity& activity) { return activity.getPredecessors(); }
RelationshipList getSuccessors(const Activity& activity) { return activity.getSuccessors(); }

// The layout holds the criticality rule, so the same activity may be critical in one layout and
// not in another.
bool getCriticalPath(const Activity& activity, const Layout* layout) { return layout && layout->isCritical(&activity); }

// Unlike getCriticalPath this asks no layout, only the activity's own path float.
bool getLongestPath(const Activity& activity) {
  // A float count of 0 or -3 qualifies, 1 does not. The count means nothing while the float is
  // marked invalid, hence the second test; hammocks are excluded whatever their float.
  return activity.getPathFloat().count <= 0 && !activity.isPathFloatInvalid() &&
         activity.getType() != Activity::Hammock;
}

std::int32_t getTopologicalIndex(const Activity& activity) { return activity.getTopologicalIndex(); }

// Hands back the calendar the caller supplied, null included; nothing is looked up from the
// activity here.
std::shared_ptr<Calendar> getCalendar(const std::shared_ptr<Calendar>& calendar) { return calendar; }

std::shared_ptr<CostAccount> getCostAccount(const Activity& activity, const Storepoint* storepoint) {
  const ActivityManager* schedule = scheduleOf(storepoint);
  // The search starts at the root account, so a schedule without one has to be caught before the
  // call.
  if (!schedule || !schedule->getRootCostAccount()) return nullptr;
  return schedule->getRootCostAccount()->findCostAccount(activity.getCostAccount());
}

// An activity without assignments and a storepoint without a schedule both give an empty list.
std::vector<std::shared_ptr<Resource>> getResources(const Activity& activity, const Storepoint* storepoint) {
  std::vector<std::shared_ptr<Resource>> resources;
  const ActivityManager* schedule = scheduleOf(storepoint);
  if (!schedule) return resources;
  const ResourceLibrary& library = schedule->getResourceLibrary();
  for (const ResourceAssignment& assignment : library.getAssignments(&activity)) {
    resources.push_back(assignment.getResource());
  }
  // The by-activity index is hashed: its order is no order to show. Most
  // activities have one resource, so the library's order is fetched only when
  // there is something to sort.
  if (resources.size() > 1) {
    // Held in a local because rank searches it by reference throughout the sort.
    const std::vector<std::shared_ptr<Resource>> libraryOrder = library.getResources();
    const auto rank = [&libraryOrder](const std::shared_ptr<Resource>& resource) {
      // The position in the library's list, found by pointer identity and not by content. A
      // resource missing from the list gets the list's size as its rank and so sorts last.
      return std::find(libraryOrder.begin(), libraryOrder.end(), resource) - libraryOrder.begin();
    };
    // With a library order of A, B, C and assignments found as C, A, the ranks are 2 and 0 and the
    // result is A, C. Each comparison makes two linear searches, which suits the short list of one
    // activity.
    std::stable_sort(resources.begin(), resources.end(),
                     [&rank](const auto& a, const auto& b) { return rank(a) < rank(b); });
  }
  return resources;
}

// Takes the project because the rate depends on its statusing method.
std::optional<double> getResourceDailyUnits(const Activity& activity, const ProjectManager* project,
                                            const Storepoint* storepoint, const std::shared_ptr<Resource>& resource) {
  return fromAssignment(activity, storepoint, resource,
                        [&](const ResourceAssignment& a) { return a.getUnitsPerBaseUnit(statusingOf(project)); });
}

std::optional<ResourceAssignment::AccrueAt> getResourceAccrueAt(const Activity& activity, const Storepoint* storepoint,
                                                                const std::shared_ptr<Resource>& resource) {
  return fromAssignment(activity, storepoint, resource, [](const ResourceAssignment& a) { return a.getAccrueAt(); });
}

// Takes no project: the method is fixed to kOriginal, so changing the project's statusing leaves
// this figure alone. The original and at-completion costs below work the same way.
std::optional<double> getResourceOriginalUnits(const Activity& activity, const Storepoint* storepoint,
                                               const std::shared_ptr<Resource>& resource) {
  return fromAssignment(activity, storepoint, resource,
                        [](const ResourceAssignment& a) { return a.getAtCompletionUnits(kOriginal); });
}

std::optional<double> getResourceAtCompletionUnits(const Activity& activity, const Storepoint* storepoint,
                                                   const std::shared_ptr<Resource>& resource) {
  return fromAssignment(activity, storepoint, resource,
                        [](const ResourceAssignment& a) { return a.getAtCompletionUnits(kAtCompletion); });
}

// Actual and remaining figures must use the same method to belong together, so both take it from
// statusingOf.
std::optional<double> getResourceActualUnits(const Activity& activity, const ProjectManager* project,
                                             const Storepoint* storepoint, const std::shared_ptr<Resource>& resource) {
  return fromAssignment(activity, storepoint, resource,
                        [&](const ResourceAssignment& a) { return a.getActualUnits(statusingOf(project)); });
}

std::optional<double> getResourceRemainingUnits(const Activity& activity, const ProjectManager* project,
                                                const Storepoint* storepoint,
                                                const std::shared_ptr<Resource>& resource) {
  return fromAssignment(activity, storepoint, resource,
                        [&](const ResourceAssignment& a) { return a.getRemainingUnits(statusingOf(project)); });
}

std::optional<currency_t> getResourceOriginalCost(const Activity& activity, const Storepoint* storepoint,
                                                  const std::shared_ptr<Resource>& resource) {
  return fromAssignment(activity, storepoint, resource,
                        [](const ResourceAssignment& a) { return a.getAtCompletionCost(kOriginal); });
}

std::optional<currency_t> getResourceAtCompletionCost(const Activity& activity, const Storepoint* storepoint,
                                                      const std::shared_ptr<Resource>& resource) {
  return fromAssignment(activity, storepoint, resource,
                        [](const ResourceAssignment& a) { return a.getAtCompletionCost(kAtCompletion); });
}

std::optional<currency_t> getResourceActualCost(const Activity& activity, const ProjectManager* project,
                                                const Storepoint* storepoint,
                                                const std::shared_ptr<Resource>& resource) {
  return fromAssignment(activity, storepoint, resource,
                        [&](const ResourceAssignment& a) { return a.getActualCost(statusingOf(project)); });
}

std::optional<currency_t> getResourceRemainingCost(const Activity& activity, const ProjectManager* project,
                                                   const Storepoint* storepoint,
                                                   const std::shared_ptr<Resource>& resource) {
  return fromAssignment(activity, storepoint, resource,
                        [&](const ResourceAssignment& a) { return a.getRemainingCost(statusingOf(project)); });
}

std::optional<currency_t> getResourceDailyCost(const Activity& activity, const ProjectManager* project,
                                               const Storepoint* storepoint,
                                               const std::shared_ptr<Resource>& resource) {
  return fromAssignment(activity, storepoint, resource,
                        [&](const ResourceAssignment& a) { return a.getDailyCost(statusingOf(project)); });
}

std::optional<Instant> getResourceAccrueStart(const Activity& activity, const Storepoint* storepoint,
                                              const std::shared_ptr<Resource>& resource) {
  return fromAssignment(activity, storepoint, resource, [](const ResourceAssignment& a) { return a.getAccrueStart(); });
}

std::optional<Instant> getResourceAccrueFinish(const Activity& activity, const Storepoint* storepoint,
                                               const std::shared_ptr<Resource>& resource) {
  return fromAssignment(activity, storepoint, resource,
                        [](const ResourceAssignment& a) { return a.getAccrueFinish(); });
}

// The labor totals mirror the per-resource fields, with the same operation and method for each
// figure, but need no resource from the caller.
std::optional<double> getLaborResourcesOriginalUnits(const Activity& activity, const Storepoint* storepoint) {
  return sumOverLabor<double>(activity, storepoint,
                              [](const ResourceAssignment& a) { return a.getAtCompletionUnits(kOriginal); });
}

std::optional<double> getLaborResourcesAtCompletionUnits(const Activity& activity, const Storepoint* storepoint) {
  return sumOverLabor<double>(activity, storepoint,
                              [](const ResourceAssignment& a) { return a.getAtCompletionUnits(kAtCompletion); });
}

std::optional<double> getLaborResourcesActualUnits(const Activity& activity, const ProjectManager* project,
                                                   const Storepoint* storepoint) {
  // Read once before the pass, so each assignment in the sum is measured by the same method.
  const std::int32_t method = statusingOf(project);
  return sumOverLabor<double>(activity, storepoint,
                              [method](const ResourceAssignment& a) { return a.getActualUnits(method); });
}

std::optional<double> getLaborResourcesRemainingUnits(const Activity& activity, const ProjectManager* project,
                                                      const Storepoint* storepoint) {
  const std::int32_t method = statusingOf(project);
  return sumOverLabor<double>(activity, storepoint,
                              [method](const ResourceAssignment& a) { return a.getRemainingUnits(method); });
}

std::optional<currency_t> getLaborResourcesOriginalCost(const Activity& activity, const Storepoint* storepoint) {
  return sumOverLabor<currency_t>(activity, storepoint,
                                  [](const ResourceAssignment& a) { return a.getAtCompletionCost(kOriginal); });
}

std::optional<currency_t> getLaborResourcesAtCompletionCost(const Activity& activity, const Storepoint* storepoint) {
  return sumOverLabor<currency_t>(activity, storepoint,
                                  [](const ResourceAssignment& a) { return a.getAtCompletionCost(kAtCompletion); });
}

std::optional<currency_t> getLaborResourcesActualCost(const Activity& activity, const ProjectManager* project,
                                                      const Storepoint* storepoint) {
  const std::int32_t method = statusingOf(project);
  return sumOverLabor<currency_t>(activity, storepoint,
                                  [method](const ResourceAssignment& a) { return a.getActualCost(method); });
}

std::optional<currency_t> getLaborResourcesRemainingCost(const Activity& activity, const ProjectManager* project,
                                                         const Storepoint* storepoint) {
  const std::int32_t method = statusingOf(project);
  return sumOverLabor<currency_t>(activity, storepoint,
                                  [method](const ResourceAssignment& a) { return a.getRemainingCost(method); });
}

// Resolves in steps: the code must exist in the schedule, then the value assigned to the activity
// is searched among that code's values.
std::optional<Uuid> getActivityCodeValue(const Activity& activity, const Storepoint* storepoint, const Uuid& code) {
  const ActivityManager* schedule = scheduleOf(storepoint);
  if (!schedule || !schedule->hasActivityCode(code)) return std::nullopt;
  const ActivityCode* activityCode = schedule->getActivityCode(code);
  if (!activityCode) return std::nullopt;
  const ActivityCode::Value* value = activityCode->findValue(schedule->getAssignedCodeValue(activity.getUuid(), code));
  // An activity with no assigned value, or with one the code does not list, ends here.
  if (!value) return std::nullopt;
  return value->uuid;
}

// The schedule decides whether the field exists, while the value itself is stored with the
// activity.
std::optional<UserDefinedValue> getUserDefinedValue(const Activity& activity, const Storepoint* storepoint,
                                                    const Uuid& field) {
  const ActivityManager* schedule = scheduleOf(storepoint);
  // The definition is tested first, so data left on an activity for an undefined field is not
  // shown.
  if (!schedule || !schedule->hasUserDefinedField(field)) return std::nullopt;
  return activity.getUserDefinedData(field);
}

}  // namespace schedule::data::activity
