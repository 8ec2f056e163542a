#pragma once
// The TASK rows of one P6 project become activities of one storepoint: ID,
// calendar, description, type, early and actual dates here; current dates,
// durations, progress, late dates, floats, constraint, WBS code values and the
// task-id maps in xeractivityprogress.h.
//
//   XerImportMaps maps;   // calendars and WBS already imported
//   importXerActivities(storepoint, database, options, projectId, "", maps.activityByTaskId,
//                       maps.taskIdByActivity, maps.wbsCodes, maps.wbsAncestors, maps.calendarHours,
//                       maps.calendarsById, maps.calendarWorkingHours, progress);
//
// Every field is read on its own: a missing or unreadable column logs a
// WARNING naming the column and the activity, and the field keeps its
// default. Only the current dates and the constraint date are read without
// that guard; what they throw ends the import of the file.

#include "xer/sqlitedatabase.h"
#include "xer/xeractivityrow.h"
#include "xer/xerimportoptions.h"
#include "xer/xerprogress.h"

#include <cstdint>
#include <string>

namespace schedule {
class Storepoint;
}

namespace prj_convert {

// Imports the project's TASK rows, in the database's order, into the
// storepoint's schedule. With options.createComparisonFields, six "(XER)"
// fields are added to the schedule first (at every call, so combined projects
// bring six each) and receive P6's own dates and floats. Every ID is the
// prefix followed by task_code; a row without task_code gets the ID that
// suggestActivityId proposes for the prefix. A row whose ID is taken is not
// added, but its task_id still enters both task-id maps. Dates are read on
// the row's calendar with its working hours (xeractivityrow.h); the
// storepoint's data date must be set. Progress gets the share of rows done
// before each row with "Creating activities".
// False only when the database fails while the rows are read ("SQLITE3 error"
// at ERROR; what was added stays); true too when a statement does not prepare.
// Throws what the unguarded readings throw (an unreadable current date or
// constraint date): the import driver turns that into its failure.
bool importXerActivities(schedule::Storepoint& storepoint, const SqliteDatabase& database,
                         const XerImportOptions& options, std::int32_t projectId, const std::string& idPrefix,
                         XerTaskIdMap& activityByTaskId, XerActivityTaskIdMap& taskIdByActivity,
                         const XerWbsCodeMap& wbsCodes, const XerWbsAncestorMap& wbsAncestors,
                         const XerCalendarHoursMap& calendarHours, const XerCalendarIdMap& calendarsById,
                         const XerCalendarWorkingHoursMap& workingHours, const base::Progress& progress);

// P6's task_type texts, compared exactly: "TT_Task", "TT_Mile" (a start
// milestone), "TT_FinMile", "TT_LOE" (a hammock); anything else is a task.
schedule::Activity::Type xerActivityType(std::string_view taskType);

}  // namespace prj_convert
