#pragma once
// The relationships of an XER import: each TASKPRED row of a project joins the
// two activities the activities step made for its task ids. The lag turns from
// hours into working days of the successor's calendar, P6's type names become
// the four relationship types, and a type the two activity types do not allow
// is repaired, by another type or by turning the relationship around.
//
//   importXerRelationships(*storepoint, database, projectId, combined, maps.activityByTaskId,
//                          maps.calendarHours, progress);
//
// The driver calls it once per project, after every project's activities are
// in, so that a combined import can join activities of two projects.

#include "uuid.h"
#include "xer/sqlitedatabase.h"
#include "xer/xerprogress.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace schedule {
class Calendar;
class Storepoint;
}  // namespace schedule

namespace prj_convert {

// The relationship type P6 names: "PR_SS" or "PR_SS1" start-to-start, and so
// on for SF, FS and FF, compared exactly; -1 for any other text.
std::int32_t relationshipTypeFromXer(std::string_view predType);

// The type a relationship takes when it is turned around: SF and FS swap, SS
// and FF stay; -1 for anything else.
std::int32_t mirroredRelationshipType(std::int32_t type);

// An XER lag in whole units of a day of `hoursPerDay` hours, halves rounded
// away from zero (12 hours at 8 a day give 2). A result beyond 32 bits is held
// at the nearest end; NaN gives 0.
std::int32_t lagUnitsFromXerHours(double hours, double hoursPerDay);

// Adds a relationship for every TASKPRED row of the project whose successor
// and predecessor are both in the storepoint's schedule, without a loop check.
// Without `combined` only rows whose predecessor is of the same project are
// read; with it every row whose successor is. Rows whose ids are missing or
// unknown to `activityByTaskId` are dropped with a WARNING and still report
// progress ("Creating relationships", the row index over the row count); rows
// dropped later (an activity the schedule does not hold, a type that is
// missing, unknown or cannot be repaired) are dropped without a progress
// report. A successor's calendar without usable hours per day counts 8.
// False only when the database fails while the rows are read (relationships
// already added stay); a statement that does not prepare imports nothing and
// answers true.
bool importXerRelationships(schedule::Storepoint& storepoint, const SqliteDatabase& database, std::int32_t projectId,
                            bool combined, const std::unordered_map<std::int32_t, schedule::Uuid>& activityByTaskId,
                            const std::unordered_map<std::shared_ptr<schedule::Calendar>, double>& calendarHours,
                            const base::Progress& progress);

}  // namespace prj_convert
