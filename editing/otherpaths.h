#pragma once
// Hide Other Paths: a filter that shows only the activities on the chains of
// predecessors and successors through the selected ones, and its use as the
// layout's one applied filter.
//
//   const schedule::ActivityFilter filter = otherPathsFilter(schedule, selectedInRowOrder);  // "A100 A200 Path"
//   applyOtherPathsFilter(project, layout, filter);

#include "filters/activityfilter.h"

#include <vector>

namespace schedule {
class Activity;
class ActivityManager;
class Layout;
class ProjectManager;
}  // namespace schedule

namespace editing {

// Named by the IDs of `selected` in the order given, each followed by a
// space, then "Path"; matching any of one "ID" "Is Equal To" criterion per
// activity connected to one of them (the selected ones included), ordered by
// ID so that the filter does not depend on how the schedule stores them.
schedule::ActivityFilter otherPathsFilter(const schedule::ActivityManager& schedule,
                                          const std::vector<const schedule::Activity*>& selected);

// Saves the filter in the project, unless a filter of its name is saved
// already (that one stays), and makes a copy of it the layout's only applied
// filter: sampling all activities, including, the views showing the result.
// The filters applied before stay in the project only. Marks the layout
// modified. A filter passed as a temporary is moved into the layout: it holds
// a criterion per activity shown.
void applyOtherPathsFilter(schedule::ProjectManager& project, schedule::Layout& layout,
                           schedule::ActivityFilter filter);

}  // namespace editing
