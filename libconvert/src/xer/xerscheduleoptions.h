#pragma once
// The scheduling options a P6 project states in its SCHEDOPTIONS row, as far
// as the schedule can follow them. How out-of-sequence progress is scheduled,
// by retained logic or by progress override, becomes the out-of-sequence logic
// of the layouts that show the project's storepoint: a layout's scheduling
// options are what a run of its storepoint uses. A storepoint no layout shows
// gets a layout of its own when its project's logic differs from the active
// layout's, so that showing it (making that layout active) schedules it as
// P6 did.
//
//   XerImportMaps maps;
//   importXerScheduleOptions(*project, *storepoint, database, 4513, maps.outOfSequenceLogic);
//   project->getActiveLayout()->getScheduleOptions().outOfSequenceLogic;   // ProgressOverride
//
// Columns read: sched_retained_logic and sched_progress_override (the logic;
// both "N" is P6's "actual dates"), sched_calendar_on_relationship_lag and
// sched_use_expect_end_flag. Every option stated is logged at INFO with its
// column and value; one the schedule cannot follow (actual dates, lags on a
// calendar other than the successor's, expected finish dates) also at WARNING,
// saying what the schedule does instead.

#include "xer/sqlitedatabase.h"
#include "xer/xerimportmaps.h"

#include <cstdint>

namespace schedule {
class ProjectManager;
class Storepoint;
}  // namespace schedule

namespace prj_convert {

using XerOutOfSequenceLogicMap = decltype(XerImportMaps::outOfSequenceLogic);

// Reads the project's first SCHEDOPTIONS row in file order. A project without
// one, or one that states neither flag, leaves the layouts as they are.
//
// The first project imported into a storepoint that states a logic sets it,
// recorded in `stated`; a later project of the same storepoint that states
// another logs a WARNING and keeps the first's. A project whose storepoint no
// layout shows (one storepoint per project, after the first) and whose logic
// differs from the active layout's gets a copy of the active layout named
// after the storepoint (followed by " 2", " 3", ... when that name is taken),
// showing the storepoint with that logic, logged at INFO; the active layout
// stays active. With the same logic as the active layout it needs none.
//
// False, after ERROR "SQLITE3 error", when the database fails while stepping;
// true, with nothing read, when the table cannot be queried.
bool importXerScheduleOptions(schedule::ProjectManager& project, schedule::Storepoint& storepoint,
                              const SqliteDatabase& database, std::int32_t projectId, XerOutOfSequenceLogicMap& stated);

}  // namespace prj_convert
