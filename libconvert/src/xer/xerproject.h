#pragma once
// The project-wide facts of one P6 project: the title and description (the
// name of its project WBS node), the project start and the data dates, and
// statusing on the current schedule in the active layout.
//
//   importXerProjectInfo(*project, *storepoint, database, 4513, maps.calendarWorkingHours);
//   project->title;                              // "Bridge"
//   storepoint->activityManager->getProjectStart();   // the working day of plan_start_date
//
// P6 keeps these dates to the minute, and its data date is often the end of a
// working day ("2025-09-02 17:00"): the work left starts on the next working
// day, so that is the day the schedule keeps.

#include "xer/sqlitedatabase.h"
#include "xer/xerimportmaps.h"

#include <cstdint>

namespace schedule {
class ProjectManager;
class Storepoint;
}  // namespace schedule

namespace prj_convert {

// Reads the PROJECT row of projectId. The project's title and description
// become the name of its project node (proj_node_flag 'Y'), "XER import"
// without one; its creation time today at 00:00. The storepoint's project
// start becomes the day of plan_start_date (last_recalc_date without one) and
// its data date and proposed data date the day of last_recalc_date, each the
// day of the first working moment at or after the date on the storepoint's
// default calendar, read with that calendar's working hours: a time inside the
// working day keeps its day. The calendars step must have run. Projects
// combined into one storepoint overwrite each other's values: the last stays.
//
// False, with those texts and every date today, when the query does not
// prepare; false, after ERROR "SQLITE3 error" and with nothing set, when the
// database fails while stepping. A missing or unreadable date throws a
// base::file_error with the date parser's text, naming the PROJECT row and
// the field, which ends the import.
bool importXerProjectInfo(schedule::ProjectManager& project, schedule::Storepoint& storepoint,
                          const SqliteDatabase& database, std::int32_t projectId,
                          const decltype(XerImportMaps::calendarWorkingHours)& workingHours);

}  // namespace prj_convert
