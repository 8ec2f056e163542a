#pragma once
// The logic around an activity as one line of text: its predecessors or its
// successors, each as the other activity's ID, the relationship type, the lag
// and a "*" when the relationship drives the successor's early dates.
//
//   PredecessorsColumn predecessors;
//   predecessors.getCell(build, context).text;   // "A1000FS*, A1005SS+2d, A1007FF-1d"
//
// Read only and not sortable; summary and comparison cells are empty. The cell
// value is the relationship list itself.

#include "columns/column.h"

namespace schedule {

class PredecessorsColumn : public EasyDeserializedColumn<RelationshipList, PredecessorsColumn> {
 public:
  PredecessorsColumn();
  const char* name() const override { return "Predecessors"; }
  // The predecessors in list order, left aligned; empty text for none. The lag
  // shows with "d" whatever its unit. Without a calendar for either end the
  // driving mark is left out.
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override;
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override;
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout& layout) const override;
  // Always false: relationships are edited through the schedule.
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
  // Leaves the order as it is.
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override;
  std::optional<RelationshipList> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

class SuccessorsColumn : public EasyDeserializedColumn<RelationshipList, SuccessorsColumn> {
 public:
  SuccessorsColumn();
  const char* name() const override { return "Successors"; }
  // As the Predecessors cell, naming each successor.
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override;
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override;
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout& layout) const override;
  // Always false.
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
  // Leaves the order as it is.
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override;
  std::optional<RelationshipList> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

}  // namespace schedule
