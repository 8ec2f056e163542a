#pragma once
// A P6 project's activity codes: each ACTVTYPE row of the project becomes an
// activity code (found again by name when an earlier project made it), each of
// its ACTVCODE rows a value, and each TASKACTV row an assignment to an imported
// activity.
//
//   importXerActivityCodes(*storepoint, database, 4513, maps.activityByTaskId);
//
// The model keeps value names unique within a code, P6 does not: a value whose
// name is taken is stored under its short name, or under its name followed by
// 1, 2 ..., and keeps its given name in the code-value field
// "XER meta: Original Name". A short name goes into "XER: Short Name", a code's
// actv_short_len into the code field "XER: Short Length"; the export reads them
// back.

#include "xer/sqlitedatabase.h"
#include "xer/xerimportmaps.h"

#include <cstdint>
#include <string>

namespace schedule {
class ActivityManager;
class Storepoint;
}  // namespace schedule

namespace prj_convert {

using XerActivityByTaskId = decltype(XerImportMaps::activityByTaskId);

// The name for a value of the code named codeName whose actv_code_name is NULL:
// the shortest run of blanks (" ", "  ", ...) that the code has no value of.
std::string blankCodeValueName(const schedule::ActivityManager& manager, const std::string& codeName);

// Imports projectId's code types in ascending seq_num and their values in
// ascending seq_num, then assigns each value to the activities that TASKACTV
// names for it (activities not in activityByTaskId are passed over silently).
// Code types of no project (global codes) are not imported.
//
// True when the code types cannot be read (logged at ERROR "Could not select
// activity codes: "); a type whose values cannot be read is skipped (ERROR
// "Could not select activity code assignments. Skipping: "). False, after
// ERROR "SQLITE3 error", when the database fails while stepping.
bool importXerActivityCodes(schedule::Storepoint& storepoint, const SqliteDatabase& database, std::int32_t projectId,
                            const XerActivityByTaskId& activityByTaskId);

}  // namespace prj_convert
