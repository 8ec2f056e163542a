/*
 * Reads the fields of each MPX record type into the project data. A field table (records 40, 41,
 * 60 and 61) fixes the columns of the resource or task records after it, so it has to come first.
 * The last calendar, resource, task and assignment read stay current, and dependent records such
 * as notes, hours and assignments attach to them, which makes the order of records in the file
 * significant. The maps by ID filled here serve assignments at once and links at the end of the
 * file. Within a record, fields are matched by position, so the sequence of calls in each chain is
 * the file format itself.
 */
#include "mpxrecordhandlers.h"

#include "mpxfieldtables.h"
#include "mpxvaluesyntax.h"

#include <algorithm>
#include <type_traits>

namespace mpp {

namespace {

// Ranges beyond the third are still parsed, and so still checked, but not stored.
constexpr int maxMpxRanges = 3;
// Every record of a table's kind gets one extra value per text column, so the
// columns would multiply the memory of every following record; no table
// Project writes comes near one column per field number.
constexpr std::size_t maxFieldTableColumns = 256;
// Stands for a line break inside a note; readNotes turns it back into a newline.
constexpr char notesLineBreak = 0x7f;

}  // namespace

// Settings records -----------------------------------------------------------

void MpxReader::readCurrencySettings() {
  MpxCurrencyData& currency = data_.currency;
  // Starting from the defaults, not from the current values, means a second record 10 inherits
  // nothing from the first.
  currency = MpxCurrencyData::readingDefaults();
  // The chain stops at the first reader that reports the end of the record. For "10,$,1"
  // readInteger(symbolPosition) returns true, so the digits stay 2 and the separators "," and ".".
  readText(currency.symbol) || readInteger(currency.symbolPosition) || readInteger(currency.digits) ||
      readText(currency.thousandsSeparator) || readText(currency.decimalSeparator);
}

void MpxReader::readDefaultSettings() {
  MpxProjectData::Defaults& defaults = data_.defaults;
  // The rates are carried across the reset because the MPX defaults hold zero rates without a
  // unit. A record 11 that leaves the rate fields out or empty then keeps those set before it.
  const MpxRate standardRate = defaults.standardRate;
  const MpxRate overtimeRate = defaults.overtimeRate;
  defaults = MpxProjectData::Defaults::mpxReading();
  defaults.standardRate = standardRate;
  defaults.overtimeRate = overtimeRate;
  readInteger(defaults.durationUnits) || readInteger(defaults.taskType) || readInteger(defaults.workUnits) ||
      readHours(defaults.hoursPerDay) || readHours(defaults.hoursPerWeek) || readRate(defaults.standardRate) ||
      readRate(defaults.overtimeRate) || readBoolean(defaults.taskUpdatesResource) ||
      readBoolean(defaults.splitsInProgressTasks);
}

void MpxReader::readDateTimeSettings() {
  MpxProjectData::DateTimeSettings& settings = data_.dateTime;
  settings = MpxProjectData::DateTimeSettings::mpxReading();
  // The file gives the start time in minutes since midnight. An empty or missing field leaves 480,
  // which is 480 * 60 = 28800 seconds or 08:00; the finish time is not in this record and stays
  // 17:00.
  std::int32_t defaultTimeMinutes = 480;
  readInteger(settings.dateOrder) || readBoolean(settings.timeFormat) || readInteger(defaultTimeMinutes) ||
      readText(settings.dateSeparator) || readText(settings.timeSeparator) || readText(settings.amText) ||
      readText(settings.pmText) || readInteger16(settings.dateFormat) || readInteger16(settings.barTextDateFormat);
  settings.defaultStartTime = MpxDuration{};
  // Widening before the multiplication matters: a large 32-bit count of minutes times 60 would
  // overflow a 32-bit integer.
  settings.defaultStartTime.seconds = static_cast<std::int64_t>(defaultTimeMinutes) * 60;
}

void MpxReader::readProjectHeader() {
  MpxProjectData::ProjectHeader& h = data_.header;
  // Numbers and dates from an earlier header record must not survive a shorter one. Texts such as
  // the title are not cleared and last until a field that is not empty replaces them.
  h.clearNumbersForMpxHeader();
  readText(h.title) || readText(h.company) || readText(h.manager) ||
      readCalendarReference(h.calendarUid, h.calendarName) || readDate(h.startDate) || readDate(h.finishDate) ||
      readBoolean(h.scheduleFromFinish) || readDate(h.currentDate) || readText(h.comments) || readCurrency(h.cost) ||
      readCurrency(h.baselineCost) || readCurrency(h.actualCost) || readWork(h.work) || readWork(h.baselineWork) ||
      readWork(h.actualWork) || readPercentage(h.workPercent) || readDuration(h.duration) ||
      readDuration(h.baselineDuration) || readDuration(h.actualDuration) || readPercentage(h.percentComplete) ||
      readDate(h.baselineStart) || readDate(h.baselineFinish) || readDate(h.actualStart) || readDate(h.actualFinish) ||
      readDuration(h.startVariance) || readDuration(h.finishVariance) || readText(h.subject) || readText(h.author) ||
      readText(h.keywords);
}

// Calendars ------------------------------------------------------------------

void MpxReader::readCalendar(bool baseCalendar) {
  auto calendar = std::make_shared<MpxCalendar>();
  // The name stays when the field is empty or missing.
  calendar->name = "Standard";
  calendar->isBaseCalendar = baseCalendar;
  // -1 means no base calendar. A resource calendar keeps it when the resource's base calendar name
  // is not among the calendars read so far, so base calendars have to come before the resources
  // that use them.
  calendar->baseCalendarUid = -1;
  if (!baseCalendar) {
    MpxResource& resource = currentResource();
    const auto base = data_.calendars.find(resource.baseCalendar);
    if (base != data_.calendars.end()) calendar->baseCalendarUid = base->second->uid;
  }
  // Base and resource calendars draw from one counter, so their numbers do not collide. A calendar
  // refused below for a repeated name has used up a number all the same.
  calendar->uid = ++calendarCounter_;
  // A true result means the record ended with the name. Otherwise the day types follow in the
  // order of the days array, and days past the end of the record keep their initial type.
  if (!readText(calendar->name)) {
    for (MpxCalendarDay& day : calendar->days) {
      if (readInteger(day.dayType)) break;
    }
  }
  if (baseCalendar) {
    data_.addCalendar(calendar);
  } else {
    // resource_ cannot be null here, because currentResource above has thrown if no resource was
    // read.
    resource_->calendar = calendar;
  }
  // The calendar becomes current even if addCalendar refused it. Hours and exceptions that follow
  // then go to the refused calendar and leave the earlier one of that name unchanged.
  calendar_ = std::move(calendar);
}

// Reads pairs of times up to the end of the record and returns how many were stored. A pair with
// one or both fields empty is dropped and later pairs move up: "8:00,12:00,,,13:00,17:00" fills
// entries 0 and 1 and returns 2. Entries from the returned count on are not touched, so the caller
// must go by the count.
std::int16_t MpxReader::readTimeRanges(MpxTimeRanges& ranges) {
  std::int16_t stored = 0;
  while (!tokens_.recordEnded()) {
    MpxDuration from, to;
    const bool fromGiven = nextField() && !tokens_.field().empty();
    if (fromGiven) from = parseMpxTime(tokens_.field(), data_, position());
    const bool toGiven = nextField() && !tokens_.field().empty();
    if (toGiven) to = parseMpxTime(tokens_.field(), data_, position());
    if (fromGiven && toGiven && stored < maxMpxRanges) {
      ranges[static_cast<std::size_t>(stored)] = {from, to};
      ++stored;
    }
  }
  return stored;
}

void MpxReader::readCalendarHours() {
  MpxCalendar& calendar = currentCalendar();
  // Zero serves as the mark for no day number; an empty field, a missing one and a written 0 all
  // end in the failure below.
  std::int32_t dayNumber = 0;
  const bool ended = readInteger(dayNumber);
  if (dayNumber == 0) tokens_.fail("<integer>", ended ? "<end of line>" : ",");
  if (dayNumber < 1 || dayNumber > 7) failWithoutTexts();
  if (ended) return;
  MpxCalendarDay& day = calendar.days[static_cast<std::size_t>(dayNumber - 1)];
  // The times are read into a copy, so a record without a complete pair leaves the day's hours as
  // they were. After a shorter list the copy still has old entries at its end, which rangeCount
  // excludes.
  MpxTimeRanges ranges = day.ranges;
  const std::int16_t stored = readTimeRanges(ranges);
  if (stored == 0) return;
  day.ranges = ranges;
  day.rangeCount = stored;
}

void MpxReader::readCalendarException() {
  MpxCalendar& calendar = currentCalendar();
  auto exception = std::make_shared<MpxCalendarException>();
  // Times are looked for only if the record goes on after the working flag. With the end there or
  // earlier, the exception has no ranges.
  if (!(readDate(exception->fromDate) || readDate(exception->toDate) || readInteger(exception->working))) {
    exception->rangeCount = readTimeRanges(exception->ranges);
  }
  // An exception without an end date covers the single day it starts on.
  if (exception->toDate == 0) exception->toDate = exception->fromDate;
  calendar.exceptions.push_back(std::move(exception));
}

// Field tables ----------------------------------------------------------------

void MpxReader::readFieldTable(FieldTableKind kind, bool byNumber) {
  // The kind picks four things that must belong together: the column list, the extra names, the
  // field set and the table of known fields. After that, one loop serves both kinds.
  const bool tasks = kind == FieldTableKind::task;
  std::vector<Column>& columns = tasks ? taskColumns_ : resourceColumns_;
  std::vector<std::string>& extraNames = tasks ? data_.taskExtraFieldNames : data_.resourceExtraFieldNames;
  MpxFieldSet& present = tasks ? data_.taskFields : data_.resourceFields;
  const std::span<const MpxFieldTableEntry> table = tasks ? mpxTaskFields() : mpxResourceFields();
  // A new table replaces the previous one completely. Records created from now on get extraValues
  // sized to the new names.
  columns.clear();
  extraNames.clear();
  present.reset();

  // One German name is enough to make the table German. Each table of names sets the language
  // anew, so the latest one counts for the words in the records after it.
  bool germanNames = false;
  while (nextField()) {
    const std::string& text = tokens_.field();
    if (text.empty()) tokens_.fail("<field>", "");
    // The test comes before a column is added, so 256 columns are accepted and the next field
    // fails.
    if (columns.size() == maxFieldTableColumns) tokens_.fail("<end of line>", text);
    const MpxFieldTableEntry* entry = nullptr;
    if (byNumber) {
      entry = findMpxField(table, static_cast<int>(parseMpxInteger(text, position())));
      if (entry == nullptr) continue;
    } else {
      entry = findMpxField(table, std::string_view(text));
      germanNames = germanNames || isGermanFieldName(text);
    }
    if (entry != nullptr && entry->supported) {
      present.set(static_cast<std::size_t>(entry->number));
      columns.push_back({entry->number, 0});
    } else {
      // The size before the insertion is the index the name is about to get, so these two lines
      // must stay in this order. Column number 0 marks such a field, and extraIndex says which
      // entry of extraValues takes its text. With "Foo" and "Bar" as the first unknown names, Foo
      // gets index 0 and Bar index 1.
      columns.push_back({0, extraNames.size()});
      extraNames.emplace_back(entry != nullptr ? std::string(entry->name) : text);
    }
  }

  // The names are the file's language; numbers show none.
  if (!byNumber) data_.fileInfo.language = germanNames ? MpxLanguage::german : MpxLanguage::english;

  if (tasks) {
    // Both are set even if the table lacks them, because readColumns gives a record an ID and a
    // unique ID in any case.
    present.set(mpx_task_field::id);
    present.set(mpx_task_field::uniqueId);
    // One link column is chosen for the whole table: unique IDs before IDs, and predecessors
    // before successors within each. A table with both predecessors and unique ID predecessors
    // uses the latter. readTaskColumn skips the columns not chosen, and resolveLinks derives the
    // opposite direction from this mode.
    linkMode_ = present.test(mpx_task_field::uniqueIdPredecessors) ? LinkMode::uniqueIdPredecessors
                : present.test(mpx_task_field::uniqueIdSuccessors) ? LinkMode::uniqueIdSuccessors
                : present.test(mpx_task_field::predecessors)       ? LinkMode::predecessors
                : present.test(mpx_task_field::successors)         ? LinkMode::successors
                                                                   : LinkMode::none;
  } else {
    present.set(mpx_resource_field::id);
    present.set(mpx_resource_field::uniqueId);
  }
}

// Resources and tasks ----------------------------------------------------------

template <class Record>
void MpxReader::readColumns(Record& record, const std::vector<Column>& columns,
                            void (MpxReader::*readColumn)(Record&, const Column&)) {
  // The n-th field of the record belongs to the n-th column of the table. Each column reader must
  // therefore consume exactly one field, also for a value it does not keep, or the columns after
  // it would get their neighbours' values.
  for (const Column& column : columns) {
    if (tokens_.recordEnded()) break;
    (this->*readColumn)(record, column);
  }
  // IDs a file leaves empty are numbered among the records that left them
  // empty; an empty unique ID is the ID.
  std::int32_t& counter = std::is_same_v<Record, MpxTask> ? taskCounter_ : resourceCounter_;
  // -1 marks a number that has not been set. The ID has to be settled first, since the unique ID
  // may be copied from it: a record with ID 5 and no unique ID gets unique ID 5.
  if (record.id == -1) record.id = ++counter;
  if (record.uid == -1) record.uid = record.id;
}

void MpxReader::readResource() {
  std::shared_ptr<MpxResource> resource = data_.newResource();
  readColumns(*resource, resourceColumns_, &MpxReader::readResourceColumn);
  // A resource with a repeated unique ID is not added, but it still becomes the current one, so
  // its notes and calendar do not end up on the earlier resource.
  data_.addResource(resource);
  // Assignments name resources by this ID. If two share one, the first keeps it.
  resourcesById_.try_emplace(resource->id, resource);
  resource_ = std::move(resource);
}

void MpxReader::readResourceColumn(MpxResource& r, const Column& column) {
  switch (column.number) {
    case 0:
      // The index fits because data_.newResource sized extraValues from the same table that
      // produced the columns.
      readText(r.extraValues[column.extraIndex]);
      return;
    case 1:
      readText(r.name);
      return;
    case 2:
      readText(r.initials);
      return;
    case 3:
      readText(r.group);
      return;
    case 4:
      readText(r.code);
      return;
    case 10:
      readText(r.notes);
      return;
    case 11:
      readText(r.emailAddress);
      return;
    case 20:
      readWork(r.work);
      return;
    case 21:
      readWork(r.baselineWork);
      return;
    case 22:
      readWork(r.actualWork);
      return;
    case 23:
      readWork(r.remainingWork);
      return;
    case 24:
      readWork(r.overtimeWork);
      return;
    case 25:
      readWork(r.workVariance);
      return;
    case 26:
      readPercentage(r.percentWorkComplete);
      return;
    case 30:
      readCurrency(r.cost);
      return;
    case 31:
      readCurrency(r.baselineCost);
      return;
    case 32:
      readCurrency(r.actualCost);
      return;
    case 33:
      readCurrency(r.remainingCost);
      return;
    case 34:
      readCurrency(r.costVariance);
      return;
    case 40:
      readInteger(r.id);
      return;
    case 41:
      readPercentage(r.maxUnits);
      return;
    case 42:
      readRate(r.standardRate);
      return;
    case 43:
      readRate(r.overtimeRate);
      return;
    case 44:
      readCurrency(r.costPerUse);
      return;
    case 45:
      readAccrual(r.accrueAt);
      return;
    case 46:
      readBoolean(r.overallocated);
      return;
    case 47:
      readPercentage(r.peakUnits);
      return;
    case 48:
      readText(r.baseCalendar);
      return;
    case 49:
      readInteger(r.uid);
      return;
    default:
      // A known field without a member here is still consumed, to keep the next column aligned
      // with its own field.
      skipField();
  }
}

void MpxReader::readTask() {
  std::shared_ptr<MpxTask> task = data_.newTask();
  // The IDs are final once this returns, and the two maps below are keyed by them, so nothing may
  // be registered earlier.
  readColumns(*task, taskColumns_, &MpxReader::readTaskColumn);
  data_.addTask(task);
  // resolveLinks finds tasks named by ID through this map; the first task with an ID keeps it.
  tasksById_.try_emplace(task->id, task);
  task_ = std::move(task);
}

void MpxReader::readTaskColumn(MpxTask& t, const Column& column) {
  // Only the link column the task table chose is parsed; a file that lists
  // both predecessors and successors would otherwise hold every link twice.
  const auto readLinks = [this](LinkMode mode, std::vector<MpxRelation>& links) {
    if (linkMode_ == mode) {
      readDependencies(links);
    } else {
      // The field has to be read past even though its links are not wanted, for the sake of the
      // columns after it.
      skipField();
    }
  };
  bool fixed = false;
  switch (column.number) {
    case 0:
      readText(t.extraValues[column.extraIndex]);
      return;
    case 1:
      readText(t.name);
      return;
    case 2:
      readText(t.wbs);
      return;
    case 3:
      readInteger(t.outlineLevel);
      return;
    case 14:
      readText(t.notes);
      return;
    case 15:
      readText(t.contact);
      return;
    case 20:
      readWork(t.work);
      return;
    case 21:
      readWork(t.baselineWork);
      return;
    case 22:
      readWork(t.actualWork);
      return;
    case 23:
      readWork(t.remainingWork);
      return;
    case 24:
      readWork(t.workVariance);
      return;
    case 26:
      readPercentage(t.percentWorkComplete);
      return;
    case 30:
      readCurrency(t.cost);
      return;
    case 31:
      readCurrency(t.baselineCost);
      return;
    case 32:
      readCurrency(t.actualCost);
      return;
    case 33:
      readCurrency(t.remainingCost);
      return;
    case 34:
      readCurrency(t.costVariance);
      return;
    case 35:
      readCurrency(t.fixedCost);
      return;
    case 40:
      readDuration(t.duration);
      return;
    case 41:
      readDuration(t.baselineDuration);
      return;
    case 42:
      readDuration(t.actualDuration);
      return;
    case 43:
      readDuration(t.remainingDuration);
      return;
    case 44:
      readPercentage(t.percentComplete);
      return;
    case 45:
      readDuration(t.durationVariance);
      return;
    case 50:
      readDate(t.start);
      return;
    case 51:
      readDate(t.finish);
      return;
    case 52:
      readDate(t.earlyStart);
      return;
    case 53:
      readDate(t.earlyFinish);
      return;
    case 54:
      readDate(t.lateStart);
      return;
    case 55:
      readDate(t.lateFinish);
      return;
    case 56:
      readDate(t.baselineStart);
      return;
    case 57:
      readDate(t.baselineFinish);
      return;
    case 58:
      readDate(t.actualStart);
      return;
    case 59:
      readDate(t.actualFinish);
      return;
    case 66:
      readDuration(t.startVariance);
      return;
    case 67:
      readDuration(t.finishVariance);
      return;
    case 68:
      readDate(t.constraintDate);
      return;
    case 70:
      readLinks(LinkMode::predecessors, t.predecessors);
      return;
    case 71:
      readLinks(LinkMode::successors, t.successors);
      return;
    case 74:
      readLinks(LinkMode::uniqueIdPredecessors, t.predecessors);
      return;
    case 75:
      readLinks(LinkMode::uniqueIdSuccessors, t.successors);
      return;
    case 80:
      readBoolean(fixed);
      // The flag can only raise the type to 1. A "no" or an empty field leaves whatever type the
      // new task started with.
      if (fixed) t.type = 1;
      return;
    case 81:
      readBoolean(t.milestone);
      return;
    case 82:
      readBoolean(t.critical);
      return;
    case 83:
      readBoolean(t.marked);
      return;
    case 84:
      readBoolean(t.rollup);
      return;
    case 90:
      readInteger(t.id);
      return;
    case 91:
      readConstraint(t.constraintType);
      return;
    case 92:
      readDuration(t.levelingDelay);
      return;
    case 93:
      readDuration(t.freeSlack);
      return;
    case 94:
      readDuration(t.totalSlack);
      return;
    case 95:
      readPriority(t.priority);
      return;
    case 98:
      readInteger(t.uid);
      return;
    case 99:
      readText(t.outlineNumber);
      return;
    case 123:
      readBoolean(t.hideBar);
      return;
    case 135:
      readBoolean(t.confirmed);
      return;
    case 136:
      readBoolean(t.updateNeeded);
      return;
    case 150:
      readDate(t.stop);
      return;
    case 151:
      readDate(t.resume);
      return;
    default:
      skipField();
  }
}

void MpxReader::readNotes(std::string& notes) {
  // The text starts empty and replaces the target whole, unlike the other text fields: a notes
  // record overrides a notes column read earlier, and an empty one clears it.
  std::string text;
  readText(text);
  std::replace(text.begin(), text.end(), notesLineBreak, '\n');
  notes = std::move(text);
}

// Assignments -------------------------------------------------------------------

void MpxReader::readAssignment() {
  MpxTask& task = currentTask();
  auto assignment = std::make_shared<MpxAssignment>();
  assignment->uid = ++assignmentCounter_;
  // The task's unique ID is already final, because readTask makes a task current only after its
  // columns are complete.
  assignment->taskUid = task.uid;
  // -1 means no resource. These two values are set before the chain so that a short record keeps
  // them: no resource and 1.0 units.
  assignment->resourceUid = -1;
  assignment->units = 1.0;
  std::int32_t resourceId = 0;
  MpxAssignment& a = *assignment;
  readInteger(resourceId) || readPercentage(a.units) || readWork(a.work) || readWork(a.plannedWork) ||
      readWork(a.actualWork) || readWork(a.overtimeWork) || readCurrency(a.cost) || readCurrency(a.plannedCost) ||
      readCurrency(a.actualCost) || readDate(a.start) || readDate(a.finish) || readDuration(a.delay) ||
      readInteger(a.resourceUid);
  // A unique ID in the last field takes precedence over the resource ID in the first. If it is
  // absent, the ID is translated at once, so the resource must come earlier in the file; links, by
  // contrast, wait for the end. With -1 in both, the assignment stays without a resource.
  if (a.resourceUid == -1 && resourceId != -1) {
    const auto resource = resourcesById_.find(resourceId);
    if (resource == resourcesById_.end()) failWithoutTexts();
    a.resourceUid = resource->second->uid;
  }
  // The key is the resource's unique ID, so a task holds one assignment per resource, and one
  // under -1 for none. A refused duplicate still becomes current, and a workgroup record after it
  // fills the duplicate, not the one kept.
  insertUnique(task.assignments, a.resourceUid, assignment);
  assignment_ = std::move(assignment);
}

void MpxReader::readAssignmentWorkgroup() {
  MpxAssignment& a = currentAssignment();
  // These fields complete the last assignment read, which the task's map shares through the same
  // pointer, so no second insertion is needed.
  readInteger(a.messageUid) || readBoolean(a.confirmed) || readBoolean(a.responsePending) || readDate(a.updateStart) ||
      readDate(a.updateFinish) || readInteger(a.scheduleId);
}

void MpxReader::readTextPair(std::vector<std::shared_ptr<MpxTextPair>>& list, bool firstIntoSecond) {
  auto pair = std::make_shared<MpxTextPair>();
  if (firstIntoSecond) {
    // Even when the record has just one field, the pair is added to the list, with the other text
    // empty.
    readText(pair->second) || readText(pair->first);
  } else {
    readText(pair->first) || readText(pair->second);
  }
  list.push_back(std::move(pair));
}

// The current records ---------------------------------------------------------------

MpxCalendar& MpxReader::currentCalendar() {
  // The handlers of dependent records come through these functions, so a record before its owner
  // fails as a format error instead of using a null pointer. The reference holds until the next
  // record of the same kind: for a refused duplicate, this pointer can be the one that keeps it
  // alive.
  if (!calendar_) failWithoutTexts();
  return *calendar_;
}

MpxResource& MpxReader::currentResource() {
  if (!resource_) failWithoutTexts();
  return *resource_;
}

MpxTask& MpxReader::currentTask() {
  if (!task_) failWithoutTexts();
  return *task_;
}

MpxAssignment& MpxReader::currentAssignment() {
  if (!assignment_) failWithoutTexts();
  return *assignment_;
}

}  // namespace mpp
