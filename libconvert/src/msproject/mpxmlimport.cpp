/*
 * Turns a Microsoft Project stream into a schedule project in two stages: a reader fills an
 * exchange record, then a fixed run of steps copies the record into a freshly made project. The
 * two format entries differ only in the reader and the source value they pass down, and that value
 * steers the later steps. The order matters: calendars come before the project dates and tasks
 * that count on them, and tasks before the relationships that join their activities.
 */
#include "msproject/mpxmlimport.h"

#include "msproject/mpxmlcalendars.h"
#include "msproject/mpxmlproject.h"
#include "msproject/mpxmlrelationships.h"
#include "msproject/mpxmltasks.h"

#include "mpxprojectdata.h"
#include "mpxreader.h"
#include "projectmanager.h"
#include "projectxmlreader.h"

#include <glog/logging.h>

#include <algorithm>
#include <exception>
#include <limits>

namespace prj_convert {

namespace {

std::int32_t totalSteps(const mpp::MpxProjectData& data) {
  // Eight fixed reports, one per calendar, two per task and one per extra field: 2 calendars, 10
  // tasks and 3 fields give 8 + 2 + 20 + 3 = 33. The cap comes before the cast, so a huge count
  // cannot turn negative.
  const std::size_t total = 8 + data.calendars.size() + 2 * data.tasks.size() + data.taskExtraFieldNames.size();
  return static_cast<std::int32_t>(std::min<std::size_t>(total, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

bool importMsProjectData(schedule::ProjectManager& project, const mpp::MpxProjectData& data, MsProjectSource source,
                         const base::Progress& progress) {
  MsImportStepCounter steps(progress, totalSteps(data));
  bool ok = true;
  steps.report("File Information");
  steps.report("Project Defaults");
  // The call stands left of "&& ok", so a step still runs after an earlier one has failed.
  ok = importMsProjectDefaults(project, data, source) && ok;
  steps.report("Currency Information");
  ok = importMsProjectCurrency(project, data, source) && ok;
  steps.report("Date/Time Information");
  steps.report("Project Information");
  ok = importMsProjectHeader(project, data, source) && ok;
  steps.report("Resource Fields");
  steps.report("Task Fields");
  steps.stopIfRequested();
  if (!importMsProjectCalendars(project, data, steps)) {
    ok = false;
    addStandInCalendars(project, data);
  }
  // The project's dates are read on the default calendar's working days.
  ok = importMsProjectDates(project, data, source) && ok;
  steps.report("Resources");
  steps.stopIfRequested();
  // Filled by the task step and read by the relationship step, which finds activities through it.
  TaskActivityIds activityIds;
  ExtraTextValues extraTexts;
  ok = importMsProjectTasks(project, data, source, activityIds, extraTexts, steps) && ok;
  steps.stopIfRequested();
  ok = importMsProjectRelationships(project, data, activityIds, steps) && ok;
  steps.finish("Importing complete");
  return ok;
}

std::unique_ptr<schedule::ProjectManager> projectFromMpxData(const mpp::MpxProjectData& data, MsProjectSource source,
                                                             const base::Progress& progress) {
  std::unique_ptr<schedule::ProjectManager> project = makeMsImportProject();
  // A false answer does not withhold the project; the caller gets it with whatever the steps
  // filled.
  importMsProjectData(*project, data, source, progress);
  return project;
}

std::unique_ptr<schedule::ProjectManager> importMsProjectFile(std::istream& input, const MsProjectReader& reader,
                                                              MsProjectSource source, const base::Progress& progress) {
  try {
    std::unique_ptr<schedule::ProjectManager> project = makeMsImportProject();
    {
      // The record lives only in this block and is released before the project is handed back.
      const auto data = std::make_unique<mpp::MpxProjectData>();
      reader(input, *data);
      progress.stopIfRequested();
      importMsProjectData(*project, *data, source, progress);
    }
    return project;
  } catch (const base::operation_cancelled&) {
    LOG(INFO) << (source == MsProjectSource::Mpx ? "MPX" : "MS XML") << " import stopped at the user's request";
    throw;
  } catch (const std::exception& failure) {
    LOG(ERROR) << (source == MsProjectSource::Mpx ? "MPX Import Error: " : "MS XML Import Error: ") << failure.what();
    // A bare throw keeps the exception's own type for the caller.
    throw;
  }
}

std::unique_ptr<schedule::ProjectManager> importScheduleFromMpx(std::istream& input, const base::Progress& progress) {
  return importMsProjectFile(input, mpp::readMpx, MsProjectSource::Mpx, progress);
}

std::unique_ptr<schedule::ProjectManager> importScheduleFromProjectXml(std::istream& input,
                                                                       const base::Progress& progress) {
  return importMsProjectFile(input, mpp::readProjectXml, MsProjectSource::ProjectXml, progress);
}

}  // namespace prj_convert
