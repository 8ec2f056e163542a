#pragma once
// A developer's picture of a schedule's logic: the activity network as a
// Graphviz DOT graph, one edge per relationship, coloured by what the
// relationship does. Nothing reads the file back.
//
//   digraph activities {
//       node [ fontname="Arial-Bold" style="bold" ]
//       edge [ style="bold" ]
//       graph [ rankdir="LR" ]
//       "A100" -> "A110" [ color="red", weight=3 ]
//   }
//
// Edges: grey (weight 1) by default; black (2) when the relationship drives
// its successor; red (3) when both ends have a total float of 0 (in any unit);
// blue (4) and labelled "cycle" when it lies on a loop. A later rule wins.
// An activity without relationships does not appear.

#include <filesystem>
#include <ostream>

namespace schedule {
class ActivityManager;
}

namespace prj_convert {

// Writes the graph of the schedule, its edges in the schedule's activity order
// and each activity's successor order. IDs are written as DOT quoted strings
// with "\" and "\"" escaped and line breaks written as "\n", so that no ID can
// end its string early. The last line, "}", has no line break.
void writeActivityNetworkDot(const schedule::ActivityManager& schedule, std::ostream& out);

// Creates the file (emptying one that exists) and writes the graph into it.
// False, logged at ERROR with the path, when the file cannot be created or
// written.
bool exportActivityNetworkDot(const schedule::ActivityManager& schedule, const std::filesystem::path& path);

}  // namespace prj_convert
