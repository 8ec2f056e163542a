/*
 * Supplies the values a reader starts from and puts finished records into the project's maps. The
 * Project XML variants begin as copies of the MPX ones and change what differs, so a new value in
 * an mpxReading function reaches both formats. The set*ReadingDefaults functions replace defaults,
 * currency and dateTime whole, so they belong before the first record is read. The add functions
 * go through insertUnique, where the first record under a key wins.
 */
#include "mpxprojectdata.h"

namespace mpp {

namespace {

constexpr std::int64_t kHour = 3600;

}  // namespace

MpxCurrencyData MpxCurrencyData::readingDefaults() {
  MpxCurrencyData currency;
  currency.symbol = "$";
  currency.symbolPosition = kMpxSymbolBefore;
  currency.digits = 2;
  currency.thousandsSeparator = ",";
  currency.decimalSeparator = ".";
  return currency;
}

MpxProjectData::Defaults MpxProjectData::Defaults::mpxReading() {
  Defaults d;
  d.durationUnits = kMpxUnitDays;
  d.workUnits = kMpxUnitDays;
  // Lengths are held in seconds: 8 * 3600 = 28800 for the day here and 40 * 3600 = 144000 for the
  // week below.
  d.hoursPerDay = {false, 8 * kHour, false};
  d.hoursPerWeek = {false, 40 * kHour, false};
  d.daysPerMonth = 20;
  d.fixedCostAccrual = 2;
  d.taskUpdatesResource = true;
  d.splitsInProgressTasks = true;
  d.autoAddNewResourcesAndTasks = true;
  d.autolink = true;
  d.honorConstraints = true;
  d.newTasksEffortDriven = true;
  d.newTasksEstimated = true;
  return d;
}

MpxProjectData::Defaults MpxProjectData::Defaults::projectXmlReading() {
  Defaults d = mpxReading();
  // The amount stays zero; what changes from the MPX defaults is that the rate now has a unit,
  // hours.
  d.standardRate = {0, kMpxRateHours};
  d.overtimeRate = {0, kMpxRateHours};
  return d;
}

MpxProjectData::DateTimeSettings MpxProjectData::DateTimeSettings::mpxReading() {
  DateTimeSettings s;
  s.dateOrder = kMpxDateMonthDayYear;
  s.timeFormat = false;
  s.fiscalYearStartMonth = 1;
  s.defaultStartTime = {false, 8 * kHour, false};
  s.defaultFinishTime = {false, 17 * kHour, false};
  s.dateSeparator = "/";
  s.timeSeparator = ":";
  s.amText = "AM";
  s.pmText = "PM";
  return s;
}

MpxProjectData::DateTimeSettings MpxProjectData::DateTimeSettings::projectXmlReading() {
  DateTimeSettings s = mpxReading();
  s.timeFormat = true;
  s.fiscalYearStartMonth = 0;
  return s;
}

void MpxProjectData::ProjectHeader::clearNumbersForMpxHeader() {
  calendarUid = 0;
  calendarName.clear();
  startDate = baselineStart = actualStart = 0;
  finishDate = baselineFinish = actualFinish = 0;
  startVariance = finishVariance = duration = baselineDuration = actualDuration = MpxDuration{};
  work = baselineWork = actualWork = MpxDuration{};
  percentComplete = workPercent = 0.0;
  cost = baselineCost = actualCost = 0;
  revision = 0;
  statusDate = creationDate = 0;
  projectServerFlag = false;
}

void MpxProjectData::setMpxReadingDefaults() {
  defaults = Defaults::mpxReading();
  currency = MpxCurrencyData::readingDefaults();
  dateTime = DateTimeSettings::mpxReading();
}

void MpxProjectData::setProjectXmlReadingDefaults() {
  defaults = Defaults::projectXmlReading();
  currency = MpxCurrencyData::readingDefaults();
  dateTime = DateTimeSettings::projectXmlReading();
}

std::shared_ptr<MpxTask> MpxProjectData::newTask() const {
  auto task = std::make_shared<MpxTask>();
  // The size is taken from the field names as they are now, so the names must be complete first: a
  // record made earlier would have too few entries for a column's extraIndex.
  task->extraValues.resize(taskExtraFieldNames.size());
  return task;
}

std::shared_ptr<MpxResource> MpxProjectData::newResource() const {
  auto resource = std::make_shared<MpxResource>();
  resource->extraValues.resize(resourceExtraFieldNames.size());
  return resource;
}

bool MpxProjectData::addCalendar(std::shared_ptr<MpxCalendar> calendar) {
  if (!calendar) return false;
  // The key is a copy of the name at this moment. Renaming the calendar afterwards leaves its map
  // entry under the old name.
  const std::string name = calendar->name;
  return insertUnique(calendars, name, std::move(calendar));
}

bool MpxProjectData::addResource(std::shared_ptr<MpxResource> resource) {
  if (!resource) return false;
  const std::int32_t uid = resource->uid;
  return insertUnique(resources, uid, std::move(resource));
}

bool MpxProjectData::addTask(std::shared_ptr<MpxTask> task) {
  if (!task) return false;
  const std::int32_t uid = task->uid;
  return insertUnique(tasks, uid, std::move(task));
}

}  // namespace mpp
