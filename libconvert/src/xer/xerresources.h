#pragma once
// The resources of an XER import: every RSRC row of the file, with the first
// rate row of its resource (RSRCRATE), becomes a Resource of the storepoint's
// library, and each TASKRSRC row of the project an assignment of one of them
// to an activity of the import.
//
//   importXerResources(*storepoint, database, projectId, maps.taskIdByActivity);
//
// P6 counts quantities per hour; the schedule counts them per day, at a fixed
// 8 hours whatever the calendars say.

#include "uuid.h"
#include "xer/sqlitedatabase.h"

#include <cstdint>
#include <unordered_map>

namespace schedule {
class Storepoint;
}  // namespace schedule

namespace prj_convert {

// Adds every valid RSRC row of the file (in ascending rsrc_seq_num) to the
// storepoint's resource library, then, for each activity of the storepoint in
// the schedule's order, the project's TASKRSRC rows of its task id as Total,
// prorated assignments of target_qty units. Rows that miss a value they need
// are skipped with a WARNING. A name the library already holds (an earlier
// project of a combined import, or an earlier row of the file, which is also
// warned about) maps the row's id to the library's resource of that name, so
// that no assignment names a resource outside the library. False after a
// database error or when the assignment statement does not prepare (logged);
// what was added stays. A resource statement that does not prepare imports
// nothing and answers true.
bool importXerResources(schedule::Storepoint& storepoint, const SqliteDatabase& database, std::int32_t projectId,
                        const std::unordered_map<schedule::Uuid, std::int32_t, schedule::UuidHash>& taskIdByActivity);

}  // namespace prj_convert
