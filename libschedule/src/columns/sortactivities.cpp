#include "columns/sortactivities.h"

#include "columns/identitycolumns.h"
#include "layout/layout.h"

namespace schedule {

void sortActivities(std::vector<Activity*>& activities, const ColumnContext& context) {
  static const std::vector<SortColumn> noEntries;
  const std::vector<SortColumn>& entries = context.layout != nullptr ? context.layout->getSortColumns() : noEntries;

  // An ID order underneath every entry makes the result independent of the
  // order the caller happened to pass in. A list that starts with an ID column
  // sorts by ID in its own direction, so the pre-sort would be wasted.
  const bool startsWithId = !entries.empty() && dynamic_cast<const IdColumn*>(entries.front().column.get()) != nullptr;
  if (!startsWithId) IdColumn().sort(activities, true, context);

  for (const SortColumn& entry : entries) {
    if (entry.column) entry.column->sort(activities, entry.ascending, context);
  }
}

}  // namespace schedule
