#pragma once
// A P6 project's work breakdown structure as activity codes, one code per tree
// level: "WBS Level 1" holds the names of the project nodes, "WBS Level 2" the
// names of their children, and so on. The activity step then gives each
// activity the value of its own WBS node and of every node above it, through
// the two maps filled here.
//
//   importXerWbsCodes(*storepoint, database, 4513, maps.wbsCodes, maps.wbsAncestors);
//   maps.wbsCodes.at(9002);       // {{"WBS Level 2", "Foundations"}}
//   maps.wbsAncestors.at(9002);   // {9001}

#include "xer/sqlitedatabase.h"
#include "xer/xerimportmaps.h"

#include <cstdint>

namespace schedule {
class Storepoint;
}

namespace prj_convert {

using XerWbsCodes = decltype(XerImportMaps::wbsCodes);
using XerWbsAncestors = decltype(XerImportMaps::wbsAncestors);

// Walks projectId's PROJWBS tree depth first from its project nodes, siblings
// in ascending seq_num, so each level code receives its values in that order; a
// name met twice on one level is one value. Appends (level code name, node
// name) to codes[wbs_id] for every node visited, and gives every entry of codes
// (earlier projects' included) the ancestors this walk knows. A node met again
// (parent links in a cycle) is not walked twice.
//
// True when the query does not prepare (no WBS codes). False, after ERROR
// "SQLITE3 error", when the database fails while stepping; what was added
// stays.
bool importXerWbsCodes(schedule::Storepoint& storepoint, const SqliteDatabase& database, std::int32_t projectId,
                       XerWbsCodes& codes, XerWbsAncestors& ancestors);

}  // namespace prj_convert
