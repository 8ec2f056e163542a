#pragma once
// The Microsoft Project export: the active schedule of a project as an MPX or
// a Project XML file. The mapping fills a fresh exchange record, the mpp
// writers write it; the tasks reach the writer one at a time instead of
// through the record:
//
//   std::ofstream file(path);
//   if (!exportScheduleToMpx(project, file)) showError();
//
// Tasks come in the bar chart's row order: each code value band of the active
// layout's grouping becomes a summary task, each activity a task below it,
// numbered by row. Every task's notes end in "Orvanto ID: " and the activity
// ID, which the import reads back. Texts go into the record in windows-1252,
// a character outside it as "?". Resources, assignments, activity codes as
// such, user-defined fields and baselines are not exported.

#include <iosfwd>

namespace mpp {
class MpxProjectData;
}

namespace schedule {
class ProjectManager;
}

namespace prj_convert {

// Both answer whether the stream is still good after the last byte and a
// flush; false, with nothing written, for a project without an active schedule.
bool exportScheduleToMpx(schedule::ProjectManager& project, std::ostream& out);
bool exportScheduleToProjectXml(schedule::ProjectManager& project, std::ostream& out);

// The fixed settings, defaults and declared field sets of every exported file.
void setExportDefaults(mpp::MpxProjectData& data);
// The code page, defaults, currency, header, calendars and tasks of the active
// schedule, all in the record, as the entries write them; false when the
// project has no active schedule or layout.
bool fillMpxProjectData(schedule::ProjectManager& project, mpp::MpxProjectData& data, bool projectXml);

}  // namespace prj_convert
