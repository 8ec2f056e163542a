#pragma once
// The Microsoft Project import: an MPX or Project XML file becomes a new
// project. A reader of namespace mpp fills the exchange record; the mapping
// here turns the record into the project in a fixed sequence of named steps,
// reporting each to `progress` as the current step of the total:
//
//   std::ifstream file(path, std::ios::binary);
//   auto project = importScheduleFromMpx(
//       file, MsImportProgress([](std::int32_t step, std::int32_t total, const std::string& text) {
//         showProgress(step, total, text);
//       }));
//
// The steps, with total = 8 + calendars + 2 x tasks + extra task fields:
// "File Information", "Project Defaults", "Currency Information",
// "Date/Time Information", "Project Information", "Resource Fields",
// "Task Fields", one "Calendars" per calendar, "Resources", one "Tasks" per
// task, one "Tasks Relationships" per task, then (total, total, "Importing
// complete"). Resources, assignments, baselines, custom fields, the date and
// time settings and the file information are not imported. The observer may
// stop the import once the file is read and between the calendars, the tasks
// and the relationships: base::operation_cancelled then leaves, and no
// project with it.

#include "msproject/mpxmlprogress.h"
#include "msproject/mpxmlvalues.h"

#include <functional>
#include <iosfwd>
#include <memory>

namespace mpp {
class MpxProjectData;
}

namespace schedule {
class ProjectManager;
}

namespace prj_convert {

// Fills the record from the stream; throws mpp::format_error for a malformed file.
using MsProjectReader = std::function<void(std::istream&, mpp::MpxProjectData&)>;

// Reads an MPX (windows-1252) or Project XML file and builds the project from
// it. Any std::exception on the way (a reader's mpp::format_error, a stream
// failure, std::bad_alloc, a date out of range, an adapter without a callable)
// is logged at ERROR as "MPX Import Error: " or "MS XML Import Error: " with
// its text and thrown on unchanged; no project is returned then. A stop asked
// by the observer is logged at INFO and thrown on likewise.
std::unique_ptr<schedule::ProjectManager> importScheduleFromMpx(std::istream& input, const base::Progress& progress);
std::unique_ptr<schedule::ProjectManager> importScheduleFromProjectXml(std::istream& input,
                                                                       const base::Progress& progress);

// The common road of both entries, with the reader given.
std::unique_ptr<schedule::ProjectManager> importMsProjectFile(std::istream& input, const MsProjectReader& reader,
                                                              MsProjectSource source, const base::Progress& progress);

// The project of a filled record: makeMsImportProject, then importMsProjectData.
std::unique_ptr<schedule::ProjectManager> projectFromMpxData(const mpp::MpxProjectData& data, MsProjectSource source,
                                                             const base::Progress& progress);

// Runs the steps on a project made by makeMsImportProject; true when every
// step succeeded. A file without calendars gets the default calendars ("5
// Day" the default) before its tasks, and answers false.
bool importMsProjectData(schedule::ProjectManager& project, const mpp::MpxProjectData& data, MsProjectSource source,
                         const base::Progress& progress);

}  // namespace prj_convert
