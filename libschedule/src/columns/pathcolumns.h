#pragma once
// Where an activity stands in the network: on the longest path, critical by
// the layout's rule, and its place in the graph scheduler's topological order.
//
//   CriticalPathColumn critical(&project);
//   critical.getCell(activity, context).text;       // "Yes" by the context layout's rule
//   critical.getValue(activity, &storepoint);       // by the project's active layout
//   critical.sort(rows, true, context);             // by total or path float, as the layout judges
//
// Read only; summary and comparison cells are empty.

#include "columns/column.h"

namespace schedule {

class ProjectManager;

class LongestPathColumn : public EasyDeserializedColumn<bool, LongestPathColumn> {
 public:
  LongestPathColumn();
  const char* name() const override { return "Longest Path"; }
  // "Yes" when the path float is valid and at most the limit, else "No"; left
  // aligned. The limit is the layout's critical threshold under path-float
  // criticality and 0 otherwise (also without a layout). Hammocks are judged
  // like any activity here, unlike getValue.
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override;
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override;
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout& layout) const override;
  // Always false.
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
  // By the path float's count (the unit is not compared).
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override;
  // Path float valid and at most 0, and not a hammock, whatever the layout.
  std::optional<bool> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

class CriticalPathColumn : public EasyDeserializedColumn<bool, CriticalPathColumn> {
 public:
  // `owningProject` is not owned and must outlive the column; it gives getValue the
  // active layout.
  explicit CriticalPathColumn(ProjectManager* owningProject);
  const char* name() const override { return "Critical Path"; }
  // "Yes" or "No" by the context layout's criticality rule, left aligned; the
  // empty cell without a layout.
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override;
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override;
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout& layout) const override;
  // Always false.
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
  // By the total float's count under total-float criticality, by the path
  // float's under path-float criticality; any other method, or no layout,
  // leaves the order as it is.
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override;
  // Critical by the project's active layout, whatever storepoint is given;
  // absent without a project or an active layout.
  std::optional<bool> getValue(const Activity& activity, Storepoint* storepoint) const override;

  ProjectManager* getProject() const { return project; }

 private:
  ProjectManager* project;
};

// The activity's place in the graph scheduler's topological order.
class TopologicalIndexColumn : public EasyDeserializedColumn<std::int32_t, TopologicalIndexColumn> {
 public:
  TopologicalIndexColumn();
  const char* name() const override { return "Topological Index"; }
  // The index in decimal, right aligned.
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override;
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override;
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout& layout) const override;
  // Always false: the scheduler assigns the index.
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override;
  std::optional<std::int32_t> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

}  // namespace schedule
