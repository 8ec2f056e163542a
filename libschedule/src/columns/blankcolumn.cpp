/*
 * Supplies a column that answers with nothing: its cells are the shared empty cell, edits are
 * refused and a sort does not touch the vector.
 */
#include "columns/blankcolumn.h"

namespace schedule {

// With no flag set, isEditable, isIdentity, hasVariance and isSortable return false.
BlankColumn::BlankColumn() : EasyDeserializedColumn(0) {}

ColumnCell BlankColumn::getCell(const Activity&, const ColumnContext&) const { return ColumnCell::empty(); }

ColumnCell BlankColumn::getSummaryCell(const std::vector<Activity*>&, const ColumnContext&) const {
  return ColumnCell::empty();
}

ColumnCell BlankColumn::getComparisonCell(const Activity&, Storepoint*, const Activity&, Storepoint*,
                                          const Layout&) const {
  return ColumnCell::empty();
}

bool BlankColumn::setValue(Activity&, const ColumnContext&, const std::optional<ColumnValue>&) const { return false; }

void BlankColumn::sort(std::vector<Activity*>&, bool, const ColumnContext&) const {}

}  // namespace schedule
