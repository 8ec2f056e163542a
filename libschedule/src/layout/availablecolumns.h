#pragma once
// The catalogue of every column a layout can show: the built-in activity
// columns, one per activity code, a set per resource, the labor totals, one per
// user-defined field, the blank spacer and, on request, the variance columns and
// the topological index. Every reader that meets a column name in stored XML
// resolves it against this list, and the column pickers list it.
//
//   auto available = schedule::makeAvailableColumns(&project, &storepoint, true, false);
//   auto start = schedule::findColumnByName("Early Start", available);    // a clone
//
// Rebuilt on every call; nothing is cached. Callers keep clones, never the
// catalogue's own objects.

#include "columns/column.h"

#include <memory>
#include <vector>

namespace schedule {

class ProjectManager;
class Storepoint;

// A null project leaves out the columns that read project settings; a null
// storepoint leaves out the code, resource, labor and user-defined columns.
// Columns that need the project keep `project`, which must outlive them.
std::vector<std::shared_ptr<Column>> makeAvailableColumns(ProjectManager* project, const Storepoint* storepoint,
                                                          bool withVariance, bool withTopologicalIndex);

}  // namespace schedule
