#pragma once
// The units and costs of all of an activity's labor resources together: its
// original, at-completion, actual and remaining figures summed over its
// assignments of resources of type Labor (Non-Labor and Material resources are
// left out).
//
//   LaborResourcesOriginalUnitsColumn units;
//   units.getCell(activity, context).text;        // "13" for assignments of 8 and 4.5 units
//   LaborResourcesActualCostColumn actual(&project);   // follows project.resourceStatusing
//
// An activity without a labor assignment has no value: empty cells, and zero
// in comparisons and sorts. Summary cells are empty and nothing can be edited;
// see AssignmentFigureColumn for the cells, comparisons and sorting.

#include "columns/resourcecolumns.h"

namespace schedule {

class ProjectManager;

class LaborResourcesOriginalUnitsColumn
    : public AssignmentFigureColumn<double, LaborResourcesOriginalUnitsColumn, FigureText::WholeNumber> {
 public:
  LaborResourcesOriginalUnitsColumn();
  const char* name() const override { return "Original Labor Units"; }
  std::optional<double> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

class LaborResourcesAtCompletionUnitsColumn
    : public AssignmentFigureColumn<double, LaborResourcesAtCompletionUnitsColumn, FigureText::WholeNumber> {
 public:
  LaborResourcesAtCompletionUnitsColumn();
  const char* name() const override { return "At Completion Labor Units"; }
  std::optional<double> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

// `owningProject` must outlive the column; its resource statusing is read on every call.
class LaborResourcesActualUnitsColumn
    : public AssignmentFigureColumn<double, LaborResourcesActualUnitsColumn, FigureText::WholeNumber> {
 public:
  explicit LaborResourcesActualUnitsColumn(ProjectManager* owningProject);
  const char* name() const override { return "Actual Labor Units"; }
  std::optional<double> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

class LaborResourcesRemainingUnitsColumn
    : public AssignmentFigureColumn<double, LaborResourcesRemainingUnitsColumn, FigureText::WholeNumber> {
 public:
  explicit LaborResourcesRemainingUnitsColumn(ProjectManager* owningProject);
  const char* name() const override { return "Remaining Labor Units"; }
  std::optional<double> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

class LaborResourcesOriginalCostColumn
    : public AssignmentFigureColumn<currency_t, LaborResourcesOriginalCostColumn, FigureText::Currency> {
 public:
  LaborResourcesOriginalCostColumn();
  const char* name() const override { return "Original Labor Cost"; }
  std::optional<currency_t> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

class LaborResourcesAtCompletionCostColumn
    : public AssignmentFigureColumn<currency_t, LaborResourcesAtCompletionCostColumn, FigureText::Currency> {
 public:
  LaborResourcesAtCompletionCostColumn();
  const char* name() const override { return "At Completion Labor Cost"; }
  std::optional<currency_t> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

class LaborResourcesActualCostColumn
    : public AssignmentFigureColumn<currency_t, LaborResourcesActualCostColumn, FigureText::Currency> {
 public:
  explicit LaborResourcesActualCostColumn(ProjectManager* owningProject);
  const char* name() const override { return "Actual Labor Cost"; }
  std::optional<currency_t> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

class LaborResourcesRemainingCostColumn
    : public AssignmentFigureColumn<currency_t, LaborResourcesRemainingCostColumn, FigureText::Currency> {
 public:
  explicit LaborResourcesRemainingCostColumn(ProjectManager* owningProject);
  const char* name() const override { return "Remaining Labor Cost"; }
  std::optional<currency_t> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

}  // namespace schedule
