#pragma once
// What a double click on a column header does to the layout's sort list: the
// header of the only sort column flips its direction, any other header makes
// its column the only sort key, ascending. A column that cannot sort rows
// (Predecessors, Successors ...) changes nothing.
//
//   if (auto sorted = sortAfterHeaderDoubleClick(layout.getSortColumns(), header.column)) {
//     layout.setSortColumns(*sorted);
//   }

#include "columns/column.h"
#include "layout/layout.h"

#include <memory>
#include <optional>
#include <vector>

namespace editing {

// The new sort list, or nothing when the column cannot sort (or is null). The
// sort column is recognised by its name, which is a column's identity: the
// table and the sort list hold separate column objects.
std::optional<std::vector<schedule::SortColumn>> sortAfterHeaderDoubleClick(
    const std::vector<schedule::SortColumn>& sortColumns, const std::shared_ptr<schedule::Column>& column);

}  // namespace editing
