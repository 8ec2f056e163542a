#pragma once
// The last steps of the P3 import: one activity per ACT.P3 record with its
// type, dates, progress, constraint, calendar, network line and code values,
// then the WBS values of WBS.P3; and one relationship per REL.P3 record, its
// type repaired where the activities' types refuse it.
//
//   importP3Activities(project, database, "ABCD", folder, unit, calendars, codes, wbs, deepest, progress);
//   importP3Relationships(project, database, "ABCD", folder, unit, progress);

#include "p3_import/p3importmaps.h"
#include "timebase.h"

#include <filesystem>
#include <string>

namespace schedule {
class ProjectManager;
}

namespace prj_convert {

class P3Database;

// Calls progress once per ACT.P3 record. A record whose dates in use name no
// calendar date throws std::out_of_range; read errors pass on.
bool importP3Activities(schedule::ProjectManager& project, P3Database& database, const std::string& name,
                        const std::filesystem::path& folder, schedule::BaseUnit planningUnit,
                        const P3CalendarMap& calendars, const P3CodeMap& codes, const P3WbsMap& wbs, int deepest,
                        const P3StepProgress& progress);

// Calls progress once per relationship handed to the model, whatever it
// answers; records naming a missing activity or an unknown type report
// nothing. Read errors pass on.
bool importP3Relationships(schedule::ProjectManager& project, P3Database& database, const std::string& name,
                           const std::filesystem::path& folder, schedule::BaseUnit planningUnit,
                           const P3StepProgress& progress);

}  // namespace prj_convert
