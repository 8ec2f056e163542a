#pragma once
// New network lines for activities, grouped by a layout's shown activity codes:
// one block of lines per code-value heading, all headings of one level before
// those of the next, one empty line between blocks. Within a block activities
// share a line when their current dates neither overlap nor touch, unless a
// relationship joins the two that touch.
//
//   NetworkLines lines = assignNetworkLinesByActivityCodes(layout, storepoint, selection, 7);
//   // applied by the caller as one change of the layout's network lines
//
// Shown codes that the storepoint does not know are no grouping level and are
// not logged.

#include "uuid.h"

#include <unordered_map>
#include <vector>

namespace schedule {

class Activity;
class Layout;
class Storepoint;

using NetworkLines = std::unordered_map<Uuid, int, UuidHash>;

// A line for every given activity (they belong to the storepoint), counting
// from firstLine. An activity that fits several lines of its block takes the
// last of them, and stays in the way of later activities on all of them.
NetworkLines assignNetworkLinesByActivityCodes(const Layout& layout, Storepoint& storepoint,
                                               const std::vector<Activity*>& activities, int firstLine);
// The same for every activity of the storepoint, from line 2.
NetworkLines assignAllNetworkLinesByActivityCodes(const Layout& layout, Storepoint& storepoint);

}  // namespace schedule
