/*
 * Turns a project's active storepoint and layout into an exchange record and hands it to the MPX
 * or the Project XML writer. exportSchedule sets the fixed defaults first, lets
 * fillRecordBesideTasks overwrite some of them with the project's own values, then gives the
 * writer an ExportedTasks source that builds each task on request. The order matters, because
 * setExportDefaults replaces whole groups of the record. The projectXml flag runs through these
 * steps and selects both the extra fields and the unit of lags and slack. fillMpxProjectData fills
 * the record without a writer and stores the tasks in it.
 */
#include "mpxml_export/mpxmlexport.h"

#include "mpxml_export/mpxmlexportcalendars.h"
#include "mpxml_export/mpxmlexporttasks.h"
#include "mpxml_export/mpxmlexporttext.h"
#include "msproject/mpxvalues.h"
#include "msproject/msprojecttimes.h"

#include "activitymanager.h"
#include "layout/layout.h"
#include "mpxprojectdata.h"
#include "mpxwriter.h"
#include "projectmanager.h"
#include "projectxmlwriter.h"
#include "storepoint.h"

#include <glog/logging.h>

#include <ostream>

namespace prj_convert {

namespace {

void exportMsProjectDefaults(const schedule::ProjectManager& project, mpp::MpxProjectData& data, bool projectXml) {
  data.defaults.workUnits = mpxTimeUnit(project.getBaseUnit());
  // For MPX the record keeps whatever date it already holds.
  if (projectXml) data.defaults.newTaskStartDate = project.newTaskStartDate;
}

void exportMsProjectCurrency(const schedule::Layout& layout, mpp::MpxProjectData& data) {
  const schedule::CurrencyOptions& options = layout.getCurrencyOptions();
  data.currency.symbol = exportedText(options.symbol);
  data.currency.symbolPosition = options.position;
  data.currency.digits = options.digits;
  data.currency.thousandsSeparator = exportedText(options.thousandsSeparator);
  data.currency.decimalSeparator = exportedText(options.decimalSeparator);
}

// Assigns single fields and does not replace the header, so the calendar UID that the calendar
// export puts there is not lost. For MPX the category, revision, status date and creation date
// stay as they were.
void exportMsProjectHeader(const schedule::ProjectManager& project, const schedule::Storepoint& storepoint,
                           mpp::MpxProjectData& data, bool projectXml) {
  mpp::MpxProjectData::ProjectHeader& header = data.header;
  header.title = exportedText(project.title);
  header.company = exportedText(project.company);
  header.manager = exportedText(project.manager);
  header.comments = exportedText(project.comments);
  header.subject = exportedText(project.subject);
  header.author = exportedText(project.author);
  header.keywords = exportedText(project.keywords);
  header.startDate = mpxStartTime(storepoint.activityManager->getProjectStart());
  if (!projectXml) return;
  header.category = exportedText(project.category);
  header.revision = project.revision;
  header.statusDate = mpxStartTime(storepoint.dataDate);
  header.creationDate = ptimeToUnixSeconds(project.getCreationTime());
}

// All but the tasks.
bool fillRecordBesideTasks(schedule::ProjectManager& project, mpp::MpxProjectData& data, bool projectXml) {
  const schedule::Storepoint* storepoint = project.getActiveStorepoint();
  const schedule::Layout* layout = project.getActiveLayout();
  // Tested before the record is touched, so a false answer leaves it unchanged and exportSchedule
  // stops ahead of the writer. The helpers below dereference the activity manager without a test
  // of their own.
  if (storepoint == nullptr || storepoint->activityManager == nullptr || layout == nullptr) {
    LOG(ERROR) << "The project has no active schedule and layout to export to Microsoft Project";
    return false;
  }
  // Replaces the "ANSI" from setExportDefaults, because the exported texts are in windows-1252.
  data.fileInfo.codePage = "1252";
  exportMsProjectDefaults(project, data, projectXml);
  exportMsProjectCurrency(*layout, data);
  exportMsProjectHeader(project, *storepoint, data, projectXml);
  exportMsProjectCalendars(*storepoint->activityManager, data);
  declareExportedTaskExtraFields(data, projectXml);
  return true;
}

// The tasks go to the writer one at a time: held all at once in the record
// they would take a kilobyte each, in fresh memory, on the largest schedules.
template <class Writer>
bool exportSchedule(schedule::ProjectManager& project, std::ostream& out, bool projectXml, Writer write) {
  mpp::MpxProjectData data;
  setExportDefaults(data);
  if (!fillRecordBesideTasks(project, data, projectXml)) return false;
  ExportedTasks tasks(project, projectXml);
  write(out, data, tasks);
  // A buffered stream may notice a failed write only when it is flushed, so the state is read
  // afterwards.
  out.flush();
  return !out.fail();
}

}  // namespace

void setExportDefaults(mpp::MpxProjectData& data) {
  data.fileInfo.programName = "Orvanto Project Manager";
  data.fileInfo.versionMajor = 4;
  data.fileInfo.versionMinor = 0;
  data.fileInfo.codePage = "ANSI";
  // The readers' defaults are what a file without settings means; the export
  // writes them, with fixed-duration tasks and a 24-hour clock.
  data.currency = mpp::MpxCurrencyData::readingDefaults();
  data.defaults = mpp::MpxProjectData::Defaults::projectXmlReading();
  data.defaults.taskType = 1;
  data.dateTime = mpp::MpxProjectData::DateTimeSettings::mpxReading();
  data.dateTime.timeFormat = true;

  data.header = mpp::MpxProjectData::ProjectHeader{};

  // Cleared first, so that a record used before declares exactly the fields listed here.
  data.taskFields.reset();
  for (const int field :
       {1, 2, 3, 32, 35, 40, 43, 44, 52, 53, 54, 55, 56, 57, 58, 59, 68, 70, 80, 81, 90, 91, 93, 94, 95, 99})
    data.taskFields.set(static_cast<std::size_t>(field));
  data.resourceFields.reset();
  for (const int field :
       {1, 2, 3, 4, 10, 11, 20, 21, 22, 23, 24, 25, 26, 30, 31, 32, 33, 34, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49})
    data.resourceFields.set(static_cast<std::size_t>(field));
}

// Does not call setExportDefaults. A caller who wants the fixed settings runs it beforehand; run
// afterwards, it would wipe the header and currency filled here.
bool fillMpxProjectData(schedule::ProjectManager& project, mpp::MpxProjectData& data, bool projectXml) {
  if (!fillRecordBesideTasks(project, data, projectXml)) return false;
  exportMsProjectTasks(project, data, projectXml);
  return true;
}

bool exportScheduleToMpx(schedule::ProjectManager& project, std::ostream& out) {
  // The flag has to match the writer: it decides whether a lag of 28800 seconds is stored as 28800
  // for MPX or as 4800 tenths of a minute for Project XML.
  return exportSchedule(project, out, false,
                        [](std::ostream& stream, const mpp::MpxProjectData& data, mpp::MpxTaskSource& tasks) {
                          mpp::writeMpx(stream, data, tasks);
                        });
}

bool exportScheduleToProjectXml(schedule::ProjectManager& project, std::ostream& out) {
  return exportSchedule(project, out, true,
                        [](std::ostream& stream, const mpp::MpxProjectData& data, mpp::MpxTaskSource& tasks) {
                          mpp::writeProjectXml(stream, data, tasks);
                        });
}

}  // namespace prj_convert
