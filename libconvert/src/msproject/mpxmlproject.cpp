/*
 * Makes the empty project that an import fills and copies the record's project-wide values into
 * it. The frame comes first, because the later steps write to its active layout, storepoint and
 * activity manager. Defaults, currency and header are plain copies, while the dates are read
 * through the default calendar and so wait until the calendars are in. A step that finds no
 * layout, storepoint or manager to write to changes nothing and still counts as a success.
 */
#include "msproject/mpxmlproject.h"

#include "msproject/mpxmlcalendars.h"

#include "activitymanager.h"
#include "calendar.h"
#include "clock.h"
#include "layout/layout.h"
#include "mpxprojectdata.h"
#include "native/costaccountsxml.h"
#include "native/projectfile.h"
#include "projectmanager.h"
#include "storepoint.h"
#include "workinghours.h"

#include <memory>
#include <string>

namespace prj_convert {

namespace {

// The time of day is dropped, so a start taken from the clock is a whole day like one read from a
// file.
schedule::Instant todayAtMidnight() { return schedule::Instant(base::currentTime().date()); }

}  // namespace

std::unique_ptr<schedule::ProjectManager> makeMsImportProject() {
  std::unique_ptr<schedule::ProjectManager> project = makeEmptyProject();
  // The storepoint comes first: its activity manager receives the root cost account below.
  schedule::Storepoint* storepoint = project->createStorepoint("Storepoint 1", false);
  project->addDefaultLayout();
  if (schedule::Layout* layout = project->getActiveLayout()) layout->createDefaultBars();
  schedule::ActivityManager* manager = storepoint->activityManager.get();
  if (const auto root = makeTotalProjectCostAccount(manager)) manager->setRootCostAccount(root);
  return project;
}

bool importMsProjectDefaults(schedule::ProjectManager& project, const mpp::MpxProjectData& data,
                             MsProjectSource source) {
  project.setBaseUnit(schedule::BaseUnit::Days);
  // For an MPX source the project keeps the value it was made with.
  if (source == MsProjectSource::ProjectXml) project.newTaskStartDate = data.defaults.newTaskStartDate != 0;
  return true;
}

bool importMsProjectCurrency(schedule::ProjectManager& project, const mpp::MpxProjectData& data,
                             MsProjectSource source) {
  schedule::Layout* layout = project.getActiveLayout();
  if (layout == nullptr) return true;
  // The current options are copied and changed in part, so a setting the record does not carry
  // keeps its value.
  schedule::CurrencyOptions options = layout->getCurrencyOptions();
  options.symbol = importedText(data.currency.symbol, source);
  options.position = data.currency.symbolPosition;
  options.digits = data.currency.digits;
  options.thousandsSeparator = importedText(data.currency.thousandsSeparator, source);
  options.decimalSeparator = importedText(data.currency.decimalSeparator, source);
  layout->setCurrencyOptions(options);
  return true;
}

bool importMsProjectHeader(schedule::ProjectManager& project, const mpp::MpxProjectData& data, MsProjectSource source) {
  const auto& header = data.header;
  project.title = importedText(header.title, source);
  project.company = importedText(header.company, source);
  project.manager = importedText(header.manager, source);
  project.comments = importedText(header.comments, source);
  project.subject = importedText(header.subject, source);
  project.author = importedText(header.author, source);
  project.category = importedText(header.category, source);
  project.keywords = importedText(header.keywords, source);
  project.revision = header.revision;

  // Zero stands for a missing date here; converted, it would become a real day in 1970.
  if (source == MsProjectSource::ProjectXml && header.creationDate != 0)
    project.setCreationTime(mpxDateToInstant(header.creationDate));
  return true;
}

bool importMsProjectDates(schedule::ProjectManager& project, const mpp::MpxProjectData& data, MsProjectSource source) {
  schedule::ActivityManager* manager = project.getActiveActivityManager();
  schedule::Storepoint* storepoint = project.getActiveStorepoint();
  if (manager == nullptr || storepoint == nullptr) return true;
  const std::shared_ptr<schedule::Calendar> calendar = manager->getDefaultCalendar();
  // The working hours are looked up by calendar name, so the name must match the one the calendar
  // step gave the schedule.
  const WorkingHours hours = msWorkingHours(data, calendar ? calendar->getName() : std::string());
  const WorkingDayReader reader(calendar.get(), hours);
  // Start and status date go through the same reader, so both follow the same day rules.
  const auto dayOf = [&reader](std::int64_t seconds) { return reader.dataDate(mpxDateToInstant(seconds)); };

  const auto& header = data.header;
  const schedule::Instant start = header.startDate != 0 ? dayOf(header.startDate) : todayAtMidnight();
  schedule::Instant dataDate = start;
  // With a start on the 5th and a status date on the 7th, both plain working days, Project XML
  // gives a project start of the 5th and a data date of the 7th; an MPX file gives the 5th for
  // both.
  if (source == MsProjectSource::ProjectXml && header.statusDate != 0) dataDate = dayOf(header.statusDate);
  manager->setProjectStart(start);
  storepoint->setDataDate(dataDate);
  storepoint->setProposedDataDate(dataDate);
  return true;
}

}  // namespace prj_convert
