#pragma once
// The CSV import: a delimited text file of activities becomes a new project,
// one activity per data line, filled from the columns the user assigned to
// activity fields, with the relationships named in a predecessor or a
// successor column.
//
//   std::ifstream file(path, std::ios::binary);
//   std::unique_ptr<schedule::ProjectManager> project = importActivitiesCsv(file, options);
//
// The import is lenient: a line whose value cannot be read is logged at ERROR
// ("Import Error: <reason> on line <n>") and adds no activity; a bad
// relationship entry is logged and skipped; a line over 16 MiB is logged and
// skipped. Nothing of it throws for what the file holds.

#include "csv_import/csvimportoptions.h"

#include <istream>
#include <memory>
#include <string>

namespace schedule {
class Activity;
class ProjectManager;
}  // namespace schedule

namespace prj_convert {

// Reads `in` to its end into a new project: "Storepoint 1" with the default
// calendars ("5 Day" the default), the default layout with its bars and the
// "Total Project" cost account. The earliest start at midnight becomes the
// project start, the data date and the proposed data date.
std::unique_ptr<schedule::ProjectManager> importActivitiesCsv(std::istream& in, const CsvImportOptions& options);

// One line's activity, for the active schedule of `project`: today's start,
// then the fields present on the line in a fixed order, then the duration
// from the dates and a final check that leaves no date unset. Raises
// std::runtime_error when a value cannot be read.
schedule::Activity buildCsvActivity(const CsvFields& fields, const CsvImportOptions& options,
                                    schedule::ProjectManager& project);

// The line's relationship list: the Predecessors field when that column is
// assigned, else the Successors field; empty without an ID column.
std::string csvRelationshipText(const CsvFields& fields, const CsvImportOptions& options);

// Relates the activity `id` to each entry of `list`, as the predecessor's
// successor when the Predecessors column is assigned, else the other way. A
// bad entry (or lag) is logged and skipped; an entry naming an activity that
// does not exist is logged and ends the list.
void linkCsvRelationships(const std::string& id, const std::string& list, const CsvImportOptions& options,
                          schedule::ProjectManager& project);

}  // namespace prj_convert
