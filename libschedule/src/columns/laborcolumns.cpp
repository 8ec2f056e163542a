/*
 * Supplies the unit and cost figures of the labor columns. Each getValue hands the activity and
 * storepoint to a matching function of the fields namespace and returns its optional unchanged, so
 * a missing figure stays missing here instead of turning into zero. The constructors give
 * AssignmentFigureColumn the flags and a project; the actual and remaining columns pass that
 * project on with every call, while the original and at-completion ones do without it. No figure
 * is kept between calls.
 */
#include "columns/laborcolumns.h"

#include "fields/costresourcefields.h"

namespace schedule {

namespace fields = data::activity;

// The null project is fine for this column because its getValue never reads it: the original
// figure is asked for with the activity and storepoint alone.
LaborResourcesOriginalUnitsColumn::LaborResourcesOriginalUnitsColumn()
    : AssignmentFigureColumn(Variance | Sortable, nullptr) {}

std::optional<double> LaborResourcesOriginalUnitsColumn::getValue(const Activity& activity,
                                                                  Storepoint* storepoint) const {
  return fields::getLaborResourcesOriginalUnits(activity, storepoint);
}

LaborResourcesAtCompletionUnitsColumn::LaborResourcesAtCompletionUnitsColumn()
    : AssignmentFigureColumn(Variance | Sortable, nullptr) {}

std::optional<double> LaborResourcesAtCompletionUnitsColumn::getValue(const Activity& activity,
                                                                      Storepoint* storepoint) const {
  return fields::getLaborResourcesAtCompletionUnits(activity, storepoint);
}

// The pointer is kept, not the project's settings, so the project has to stay alive for as long as
// getValue can be called.
LaborResourcesActualUnitsColumn::LaborResourcesActualUnitsColumn(ProjectManager* owningProject)
    : AssignmentFigureColumn(Variance | Sortable, owningProject) {}

std::optional<double> LaborResourcesActualUnitsColumn::getValue(const Activity& activity,
                                                                Storepoint* storepoint) const {
  return fields::getLaborResourcesActualUnits(activity, project, storepoint);
}

LaborResourcesRemainingUnitsColumn::LaborResourcesRemainingUnitsColumn(ProjectManager* owningProject)
    : AssignmentFigureColumn(Variance | Sortable, owningProject) {}

std::optional<double> LaborResourcesRemainingUnitsColumn::getValue(const Activity& activity,
                                                                   Storepoint* storepoint) const {
  // The project goes along because remaining units, like actual ones, depend on its resource
  // statusing; the original and at-completion calls take no such argument.
  return fields::getLaborResourcesRemainingUnits(activity, project, storepoint);
}

LaborResourcesOriginalCostColumn::LaborResourcesOriginalCostColumn()
    : AssignmentFigureColumn(Variance | Sortable, nullptr) {}

std::optional<currency_t> LaborResourcesOriginalCostColumn::getValue(const Activity& activity,
                                                                     Storepoint* storepoint) const {
  return fields::getLaborResourcesOriginalCost(activity, storepoint);
}

LaborResourcesAtCompletionCostColumn::LaborResourcesAtCompletionCostColumn()
    : AssignmentFigureColumn(Variance | Sortable, nullptr) {}

std::optional<currency_t> LaborResourcesAtCompletionCostColumn::getValue(const Activity& activity,
                                                                         Storepoint* storepoint) const {
  // The cost columns differ from the unit columns in the value type, currency_t instead of double,
  // so amounts are never passed through a floating-point figure here.
  return fields::getLaborResourcesAtCompletionCost(activity, storepoint);
}

LaborResourcesActualCostColumn::LaborResourcesActualCostColumn(ProjectManager* owningProject)
    : AssignmentFigureColumn(Variance | Sortable, owningProject) {}

std::optional<currency_t> LaborResourcesActualCostColumn::getValue(const Activity& activity,
                                                                   Storepoint* storepoint) const {
  return fields::getLaborResourcesActualCost(activity, project, storepoint);
}

LaborResourcesRemainingCostColumn::LaborResourcesRemainingCostColumn(ProjectManager* owningProject)
    : AssignmentFigureColumn(Variance | Sortable, owningProject) {}

std::optional<currency_t> LaborResourcesRemainingCostColumn::getValue(const Activity& activity,
                                                                      Storepoint* storepoint) const {
  return fields::getLaborResourcesRemainingCost(activity, project, storepoint);
}

}  // namespace schedule
