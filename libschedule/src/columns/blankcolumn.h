#pragma once
// An empty spacer between the columns of the activity table.
//
//   BlankColumn blank;
//   blank.getCell(activity, context).text;   // always ""
//
// No value, not editable, not sortable: every cell is the empty cell.

#include "columns/column.h"

namespace schedule {

class BlankColumn : public EasyDeserializedColumn<void, BlankColumn> {
 public:
  BlankColumn();
  const char* name() const override { return "Blank"; }
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override;
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override;
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout& layout) const override;
  // Always false.
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
  // Leaves the order as it is.
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override;
};

}  // namespace schedule
