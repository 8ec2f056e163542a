/*
 * Builds the list of columns a schedule view can offer, as newly made shared objects in one vector
 * whose order is the order of the calls here. Columns that need nothing from a schedule come
 * first, then those made from the storepoint's activity codes, resources and user-defined fields,
 * then a blank one. Variance columns are derived last from whatever the list holds by then, so the
 * order of these stages decides which columns get one. Without a project, each column that takes
 * one is left out, and the rest keep their order.
 */
#include "layout/availablecolumns.h"

#include "activitymanager.h"
#include "columns/activitycodecolumn.h"
#include "columns/activitytypecolumn.h"
#include "columns/blankcolumn.h"
#include "columns/calendarcolumn.h"
#include "columns/costaccountcolumn.h"
#include "columns/costcolumns.h"
#include "columns/datecolumns.h"
#include "columns/durationcolumns.h"
#include "columns/identitycolumns.h"
#include "columns/laborcolumns.h"
#include "columns/ordinalcolumns.h"
#include "columns/pathcolumns.h"
#include "columns/percentcolumns.h"
#include "columns/relationshipcolumns.h"
#include "columns/resourcecolumns.h"
#include "columns/tasknotescolumn.h"
#include "columns/userdefinedcolumn.h"
#include "columns/variancecolumn.h"
#include "resourcelibrary.h"
#include "storepoint.h"
#include "userdefinedfield.h"

#include <algorithm>

namespace schedule {

namespace {

using Columns = std::vector<std::shared_ptr<Column>>;

// Only the column type is named at the call; the argument types are deduced. Forwarding passes a
// named argument on as an lvalue, so one `resource` can serve many calls in a row without being
// moved from.
template <class C, class... Args>
void add(Columns& columns, Args&&... args) {
  columns.push_back(std::make_shared<C>(std::forward<Args>(args)...));
}

// Needs no schedule, so these are offered even when there is no storepoint. A null `project` drops
// three of them.
void addBuiltIns(Columns& columns, ProjectManager* project) {
  add<IdColumn>(columns);
  add<DescriptionColumn>(columns);
  add<OriginalDurationColumn>(columns);
  add<DurationAtCompletionColumn>(columns);
  add<ActualDurationColumn>(columns);
  add<CurrentStartColumn>(columns);
  add<CurrentFinishColumn>(columns);
  add<ActualStartColumn>(columns);
  add<ActualFinishColumn>(columns);
  add<CompletedFinishColumn>(columns);
  add<EarlyStartColumn>(columns);
  add<EarlyFinishColumn>(columns);
  add<LateStartColumn>(columns);
  add<LateFinishColumn>(columns);
  add<RemainingCurrentStartColumn>(columns);
  add<RemainingEarlyStartColumn>(columns);
  add<RemainingLateStartColumn>(columns);
  add<ActivityTypeColumn>(columns);
  add<BudgetedCostColumn>(columns);
  if (project) add<CostToDateColumn>(columns, project);
  add<CostToDateCalculatedColumn>(columns);
  if (project) add<CostToCompleteColumn>(columns, project);
  add<CalendarColumn>(columns);
  add<CostAccountColumn>(columns);
  add<FreeFloatColumn>(columns);
  add<TotalFloatColumn>(columns);
  add<PathFloatColumn>(columns);
  add<RemainingDurationColumn>(columns);
  add<AtCompletionPercentCompleteColumn>(columns);
  add<OriginalPercentCompleteColumn>(columns);
  add<PhysicalPercentCompleteColumn>(columns);
  add<ConstraintTypeColumn>(columns);
  add<ConstraintDateColumn>(columns);
  add<PredecessorsColumn>(columns);
  add<SuccessorsColumn>(columns);
  add<TaskNotesColumn>(columns);
  if (project) add<CriticalPathColumn>(columns, project);
  add<LongestPathColumn>(columns);
  add<StorepointColumn>(columns);

  add<CurrentStartCalendarOrdinalColumn>(columns);
  add<CurrentFinishCalendarOrdinalColumn>(columns);
  add<ActualStartCalendarOrdinalColumn>(columns);
  add<ActualFinishCalendarOrdinalColumn>(columns);
  add<EarlyStartCalendarOrdinalColumn>(columns);
  add<EarlyFinishCalendarOrdinalColumn>(columns);
  add<LateStartCalendarOrdinalColumn>(columns);
  add<LateFinishCalendarOrdinalColumn>(columns);

  add<CurrentStartWorkingOrdinalColumn>(columns);
  add<CurrentFinishWorkingOrdinalColumn>(columns);
  add<ActualStartWorkingOrdinalColumn>(columns);
  add<ActualFinishWorkingOrdinalColumn>(columns);
  add<EarlyStartWorkingOrdinalColumn>(columns);
  add<EarlyFinishWorkingOrdinalColumn>(columns);
  add<LateStartWorkingOrdinalColumn>(columns);
  add<LateFinishWorkingOrdinalColumn>(columns);

  add<UuidColumn>(columns);
}

// Gives 13 columns for a resource with a project and 7 without, so a schedule of two resources
// adds 26 or 14. The columns of one resource stay together, units before costs, and share
// ownership of it through the pointer they are handed.
void addResourceColumns(Columns& columns, const std::shared_ptr<Resource>& resource, ProjectManager* project) {
  add<ResourceOriginalUnitsColumn>(columns, resource);
  add<ResourceAtCompletionUnitsColumn>(columns, resource);
  if (project) {
    add<ResourceActualUnitsColumn>(columns, resource, project);
    add<ResourceRemainingUnitsColumn>(columns, resource, project);
    add<ResourceDailyUnitsColumn>(columns, resource, project);
  }
  add<ResourceAccrueAtColumn>(columns, resource);
  add<ResourceOriginalCostColumn>(columns, resource);
  add<ResourceAtCompletionCostColumn>(columns, resource);
  if (project) {
    add<ResourceActualCostColumn>(columns, resource, project);
    add<ResourceRemainingCostColumn>(columns, resource, project);
    add<ResourceDailyCostColumn>(columns, resource, project);
  }
  add<ResourceAccrueStartColumn>(columns, resource);
  add<ResourceAccrueFinishColumn>(columns, resource);
}

// Called once per schedule, after its resources, and even when it has none: 8 columns with a
// project, 4 without.
void addLaborTotals(Columns& columns, ProjectManager* project) {
  add<LaborResourcesOriginalUnitsColumn>(columns);
  add<LaborResourcesAtCompletionUnitsColumn>(columns);
  if (project) {
    add<LaborResourcesActualUnitsColumn>(columns, project);
    add<LaborResourcesRemainingUnitsColumn>(columns, project);
  }
  add<LaborResourcesOriginalCostColumn>(columns);
  add<LaborResourcesAtCompletionCostColumn>(columns);
  if (project) {
    add<LaborResourcesActualCostColumn>(columns, project);
    add<LaborResourcesRemainingCostColumn>(columns, project);
  }
}

// The library keeps insertion order; pickers list the fields alphabetically
// (byte order, so capitals first).
void addUserDefinedColumns(Columns& columns, const UserDefinedFieldLibrary& library) {
  // Pointers are sorted rather than the fields, which leaves the library's own order alone and
  // copies no field. They point into `library` and are used only within this call.
  std::vector<const UserDefinedField*> fields;
  fields.reserve(library.size());
  for (const UserDefinedField& field : library) fields.push_back(&field);
  // Compares bytes, so "Zone" comes before "area" ('Z' is 90, 'a' is 97). The sort is not stable:
  // fields of equal name may come out in either order.
  std::sort(fields.begin(), fields.end(),
            [](const UserDefinedField* a, const UserDefinedField* b) { return a->name < b->name; });
  for (const UserDefinedField* field : fields) add<UserDefinedColumn>(columns, *field);
}

void addScheduleColumns(Columns& columns, const ActivityManager& schedule, ProjectManager* project) {
  // Codes and resources keep the order in which the schedule returns them; only the user-defined
  // fields are sorted.
  for (const ActivityCode& code : schedule.getActivityCodes()) add<ActivityCodeColumn>(columns, code);
  for (const std::shared_ptr<Resource>& resource : schedule.getResourceLibrary().getResources()) {
    addResourceColumns(columns, resource, project);
  }
  addLaborTotals(columns, project);
  addUserDefinedColumns(columns, schedule.getUserDefinedFields());
}

// Collected before any is appended, so that no variance column wraps another.
void addVarianceColumns(Columns& columns) {
  // The separate vector also protects the loop: appending to `columns` while iterating over it
  // could reallocate it and leave the loop's iterators dangling.
  Columns variances;
  for (const std::shared_ptr<Column>& column : columns) {
    if (!column->hasVariance()) continue;
    // Each column that has a variance yields two neighbours, the one made with true first, both
    // sharing the very column object already in the list. Three such columns therefore add six
    // entries at the end, in the order of their originals.
    variances.push_back(std::make_shared<VarianceColumn>(column, true));
    variances.push_back(std::make_shared<VarianceColumn>(column, false));
  }
  columns.insert(columns.end(), variances.begin(), variances.end());
}

}  // namespace

std::vector<std::shared_ptr<Column>> makeAvailableColumns(ProjectManager* project, const Storepoint* storepoint,
                                                          bool withVariance, bool withTopologicalIndex) {
  Columns columns;
  addBuiltIns(columns, project);
  // Both the storepoint and its activity manager may be missing. The labor totals are then missing
  // too, as they are added along with the schedule's own columns.
  if (storepoint != nullptr && storepoint->activityManager) {
    addScheduleColumns(columns, *storepoint->activityManager, project);
  }
  add<BlankColumn>(columns);
  // Must follow the schedule's columns, so that those of codes, resources and user-defined fields
  // are asked for a variance as well as the built-in ones.
  if (withVariance) addVarianceColumns(columns);
  // Added after the variance pass, so this column never gets variance columns, whatever its
  // hasVariance would answer, and stands last in the list when asked for.
  if (withTopologicalIndex) add<TopologicalIndexColumn>(columns);
  return columns;
}

}  // namespace schedule
