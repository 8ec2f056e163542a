#pragma once
// Another column's comparison between the storepoint shown and its neighbour
// in the layout's list of compared storepoints.
//
//   // layout comparisons: Baseline, Update 1, Update 2; Update 1 shown
//   VarianceColumn earlier(totalFloat, /*ascending=*/true);    // "Total Float Variance Ascending"
//   earlier.getCell(activity, context);   // totalFloat's comparison cell against the Baseline counterpart
//   VarianceColumn later(totalFloat, /*ascending=*/false);     // ... against Update 2
//
// The counterpart is the activity with the same ID in the neighbour's
// schedule; the neighbour must be among the context's storepoints. Where any
// of that is missing the cell is empty: an activity added since the baseline
// is ordinary, so a missing counterpart is not logged. Clones share the
// compared column. No value, not sortable, summary and comparison cells empty.

#include "columns/column.h"

#include <memory>
#include <string>

namespace schedule {

class VarianceColumn : public EasyDeserializedColumn<void, VarianceColumn> {
 public:
  // Named after `compared`: its name + " Variance " + "Ascending" or
  // "Descending". Ascending compares with the previous comparison of the list,
  // descending with the next. A null column is logged; the column then shows
  // empty cells.
  VarianceColumn(std::shared_ptr<Column> compared, bool ascending);
  const char* name() const override { return name_.c_str(); }
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override;
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override;
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout& layout) const override;
  // Always false.
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
  // Leaves the order as it is.
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override;

  const std::shared_ptr<Column>& getComparedColumn() const { return compared_; }
  // -1 (Ascending: the previous comparison) or +1 (Descending: the next).
  std::int32_t getOffset() const { return offset_; }

 private:
  std::shared_ptr<Column> compared_;
  std::string name_;
  std::int32_t offset_;
};

}  // namespace schedule
