#pragma once
// Orders activities by a layout's sort list: the rows of the bar chart, the
// activity code groups and the network diagram.
//
//   std::vector<Activity*> rows = ...;
//   schedule::sortActivities(rows, context);   // by context.layout->getSortColumns()
//
// Every column sorts stably, and the entries are applied from the first to the
// last: the LAST entry is the primary key, each earlier entry breaks the ties it
// leaves, and an ID order laid down first breaks the ties no entry separates.
// With the list (Early Start ascending, Total Float ascending) the rows come by
// total float, equal floats by early start, then by ID.

#include "columns/column.h"

#include <vector>

namespace schedule {

// Reorders `activities` in place (nothing is added or removed) by the sort list
// of `context.layout`. Unless the list starts with an ID column, the vector is
// first sorted by ID ascending (natural order: A9 before A10). A context without
// a layout sorts by ID ascending only. Never fails.
void sortActivities(std::vector<Activity*>& activities, const ColumnContext& context);

}  // namespace schedule
