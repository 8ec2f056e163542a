#pragma once
// The active schedule of a project as a Standard Data Exchange Format file:
// fixed-width records for the volume, the project, the calendars, the
// holidays, the activities, the predecessors, the unit costs and the
// progress, then "END".
//
//   SdefExportOptions options;
//   options.projectIdentifier = "DEMO";
//   if (!exportScheduleToSdef(project, out, options)) ...   // the stream failed
//
// Lines end in "\n"; a caller that wants CR LF writes through a stream that
// makes them. Widths count bytes and are minimums: a longer value is written
// whole, except the descriptions, calendar names and code values, which are
// cut at the last whole UTF-8 character that fits. CR, LF and TAB in texts
// are written as blanks so that every record stays one line. Dates use
// English month names and numbers a '.', whatever the locale.

#include "sdef_export/sdefexportoptions.h"
#include "timebase.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace schedule {
class Activity;
class ActivityManager;
class Calendar;
class ProjectManager;
class Relationship;
}  // namespace schedule

namespace prj_convert {

// Each calendar of the schedule to its SDEF code, each activity to its SDEF
// activity ID; made once per export by assignSdefCodes.
using SdefCalendarCodes = std::unordered_map<const schedule::Calendar*, std::string>;
struct SdefActivityIds {
  // The schedule's activities in the file's order, by the natural order of
  // their IDs, and their SDEF IDs in the same places: the record writers walk
  // them without sorting or looking up again.
  std::vector<const schedule::Activity*> activities;
  std::vector<std::string> ids;
  std::unordered_map<const schedule::Activity*, std::size_t> places;

  // The activity's SDEF ID; std::out_of_range for an activity of no place.
  const std::string& at(const schedule::Activity* activity) const { return ids[places.at(activity)]; }
  bool contains(const schedule::Activity* activity) const { return places.contains(activity); }
};

// Calls writeSdef.
bool exportScheduleToSdef(const schedule::ProjectManager& project, std::ostream& out, const SdefExportOptions& options);
// Every record in order; true when the stream is still good after the last
// line. A project without an active schedule writes nothing and answers false.
bool writeSdef(const schedule::ProjectManager& project, std::ostream& out, const SdefExportOptions& options);

// Calendars are numbered from 1 in the schedule's order (from 10 on "A", "B",
// ... with alphanumeric calendar codes). Activities, sorted by ID, keep their
// own IDs with alphanumeric activity IDs, else take the last number of their
// ID; of those sharing a number the first keeps it and the others, in order,
// take the next numbers nobody holds.
void assignSdefCodes(const schedule::ProjectManager& project, const SdefExportOptions& options,
                     SdefCalendarCodes& calendars, SdefActivityIds& activities);

// The records; each answers whether the stream is still good.
bool writeSdefVolumeRecord(std::ostream& out);
bool writeSdefProjectRecord(std::ostream& out, const schedule::ProjectManager& project,
                            const SdefExportOptions& options);
bool writeSdefCalendarRecords(std::ostream& out, const schedule::ProjectManager& project,
                              const SdefCalendarCodes& calendars);
bool writeSdefHolidayRecords(std::ostream& out, const schedule::ProjectManager& project,
                             const SdefExportOptions& options, const SdefCalendarCodes& calendars);
bool writeSdefActivityRecords(std::ostream& out, const schedule::ProjectManager& project,
                              const SdefExportOptions& options, const SdefCalendarCodes& calendars,
                              const SdefActivityIds& activities);
bool writeSdefPredecessorRecords(std::ostream& out, const schedule::ProjectManager& project,
                                 const SdefActivityIds& activities);
bool writeSdefUnitCostRecords(std::ostream& out, const schedule::ProjectManager& project,
                              const SdefActivityIds& activities);
bool writeSdefProgressRecords(std::ostream& out, const schedule::ProjectManager& project,
                              const SdefActivityIds& activities);
bool writeSdefEndRecord(std::ostream& out);

// The workers per day a code value's name gives: a whole name of an optional
// sign and digits, at most 999; none for any other name.
std::optional<std::int64_t> sdefWorkersPerDay(std::string_view name);

// "05MAR17"; empty for an unset or infinite instant.
std::string formatSdefDate(const schedule::Instant& t);
// "05MAR" and two blanks: a holiday of every year.
std::string formatSdefYearlessDate(const schedule::Instant& t);

// Whether a's predecessor (successor) orders before b's by their SDEF IDs,
// compared as schedule::compareActivityIds compares IDs.
bool compareSdefPredecessorIds(const SdefActivityIds& ids, const schedule::Relationship& a,
                               const schedule::Relationship& b);
bool compareSdefSuccessorIds(const SdefActivityIds& ids, const schedule::Relationship& a,
                             const schedule::Relationship& b);

}  // namespace prj_convert
