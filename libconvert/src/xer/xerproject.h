#pragma once
// The project-wide facts of one P6 project: the title and description (the
// name of its project WBS node), the project start and the data dates, and
// statusing on the current schedule in the active layout.
//
//   importXerProjectInfo(*project, *storepoint, database, 4513);
//   project->title;                              // "Bridge"
//   storepoint->activityManager->getProjectStart();   // plan_start_date at 00:00

#include "xer/sqlitedatabase.h"

#include <cstdint>

namespace schedule {
class ProjectManager;
class Storepoint;
}  // namespace schedule

namespace prj_convert {

// Reads the PROJECT row of projectId. The project's title and description
// become the name of its project node (proj_node_flag 'Y'), "XER import"
// without one; its creation time today at 00:00. The storepoint's project
// start becomes plan_start_date (last_recalc_date without one) and its data
// date and proposed data date last_recalc_date, each at 00:00. Projects
// combined into one storepoint overwrite each other's values: the last stays.
//
// False, with those texts and every date today, when the query does not
// prepare; false, after ERROR "SQLITE3 error" and with nothing set, when the
// database fails while stepping. A missing or unreadable date throws a
// base::file_error with the date parser's text, naming the PROJECT row and
// the field, which ends the import.
bool importXerProjectInfo(schedule::ProjectManager& project, schedule::Storepoint& storepoint,
                          const SqliteDatabase& database, std::int32_t projectId);

}  // namespace prj_convert
