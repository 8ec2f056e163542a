#pragma once
// The project-wide facts of one P6 project: the title and description (the
// name of its project WBS node), the project start and the data dates, and
// statusing on the current schedule in the active layout.
//
//   importXerProjectInfo(*project, *storepoint, database, 4513, maps.calendarWorkingHours);
//   project->title;                              // "Bridge"
//   storepoint->activityManager->getProjectStart();   // the day of plan_start_date
//
// P6 keeps these dates to the minute, and its data date is often the end of a
// working day ("2025-09-02 17:00"): the work left starts after it, so the next
// day is the one the schedule keeps. A data date on a day off ("2025-09-06
// 00:00", a Saturday) stays there: P6 starts each activity at its own
// calendar's first working time after it, a 7-day activity that Saturday.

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
// its data date and proposed data date the day of last_recalc_date, each read
// as a data date (WorkingDayReader::dataDate) with the storepoint's default
// calendar and its working hours: a time before the end of the day's work, or
// on a day off, keeps its day; a later one names the next day, worked or not.
// The calendars step must have run. Projects combined into one storepoint
// overwrite each other's values: the last stays.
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
