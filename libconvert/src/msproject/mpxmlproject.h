#pragma once
// The project-level steps of the Microsoft Project import: the new project's
// frame, its defaults, its currency and its information.
//
//   auto project = makeMsImportProject();   // "Storepoint 1", default layout, "Total Project"
//   importMsProjectDefaults(*project, data, MsProjectSource::ProjectXml);
//   importMsProjectCurrency(*project, data, MsProjectSource::ProjectXml);
//   importMsProjectHeader(*project, data, MsProjectSource::ProjectXml);
//   ... the calendars ...
//   importMsProjectDates(*project, data, MsProjectSource::ProjectXml);
//
// Each step works on the project's active storepoint and layout and answers
// true; record text reaches the project through importedText.

#include "msproject/mpxmlvalues.h"

#include <memory>

namespace schedule {
class ProjectManager;
}

namespace prj_convert {

// A new project holding one storepoint "Storepoint 1" without calendars, the
// default layout active on it with the default bars, and the "Total Project"
// root cost account.
std::unique_ptr<schedule::ProjectManager> makeMsImportProject();

// Days become the project's base unit; a Project XML file's new-task-start-date
// switch is kept.
bool importMsProjectDefaults(schedule::ProjectManager& project, const mpp::MpxProjectData& data,
                             MsProjectSource source);
// The record's currency settings become the active layout's currency options.
bool importMsProjectCurrency(schedule::ProjectManager& project, const mpp::MpxProjectData& data,
                             MsProjectSource source);
// The header's texts and revision become the project's information. A Project
// XML creation date becomes the project's creation time; a zero one leaves it
// as it was.
bool importMsProjectHeader(schedule::ProjectManager& project, const mpp::MpxProjectData& data, MsProjectSource source);
// The project start is the header's start date (today without one); the data
// date, and with it the proposed data date, is a Project XML status date, else
// the start date, else today. Each is read as a P6 data date is
// (WorkingDayReader::dataDate), with the default calendar and its working
// hours: "Friday 17:00" names Saturday, and a Saturday stays one. The calendar
// step must have run.
bool importMsProjectDates(schedule::ProjectManager& project, const mpp::MpxProjectData& data, MsProjectSource source);

}  // namespace prj_convert
