#pragma once
// The order in which a renumbering hands out IDs: the order the view shows
// the activities in, filtered out or not.
//
//   if (const auto order = renumberOrder(activities, storepoint, layout)) ...show the dialog over *order...
//
// In the bar chart, the rows' order: grouped under the layout's shown codes,
// then sorted by its sort keys. In the network, by network line, then by
// current start; an activity without a line of its own comes after every
// line, as the network places it. Ties go by ID, then by uuid, so the order
// never depends on the order given. Other views renumber nothing.

#include "uuid.h"

#include <optional>
#include <vector>

namespace schedule {
class Activity;
class Layout;
class Storepoint;
}  // namespace schedule

namespace editing {

// The uuids of `activities` (of `storepoint`'s schedule) in `layout`'s
// order; none when its view kind has no order for renumbering. Reads the
// layout without changing it.
std::optional<std::vector<schedule::Uuid>> renumberOrder(std::vector<schedule::Activity*> activities,
                                                         schedule::Storepoint& storepoint,
                                                         const schedule::Layout& layout);

}  // namespace editing
