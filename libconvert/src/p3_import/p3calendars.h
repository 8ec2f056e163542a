#pragma once
// The calendar step of the P3 import: one calendar per calendar slot of
// DIR.P3 with its weekly non-work days, the holidays of HOL.P3, observed
// holidays, and as default the calendar most activities use.
//
//   P3CalendarMap calendars;
//   importP3Calendars(project, database, "ABCD", folder, schedule::BaseUnit::Days, calendars);
//   calendars.at(1)->getName();   // "Standard"

#include "p3_import/p3importmaps.h"
#include "timebase.h"

#include <filesystem>
#include <string>

namespace schedule {
class ProjectManager;
}

namespace prj_convert {

class P3Database;

// False only when the calendar records cannot be read; the active schedule
// then still gets a "7 Day" calendar as its default, so that every activity
// has a calendar. Read errors of the holiday and activity files pass on.
bool importP3Calendars(schedule::ProjectManager& project, P3Database& database, const std::string& name,
                       const std::filesystem::path& folder, schedule::BaseUnit planningUnit, P3CalendarMap& calendars);

}  // namespace prj_convert
