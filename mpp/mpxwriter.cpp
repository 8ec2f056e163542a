/*
 * Writes a project as MPX text, one record after another: a record number, then its fields, each
 * led by the separator. Most values that are not text already are formatted into the shared
 * scratch string value_, then writeField quotes them where needed and adds them to line_, which
 * goes to the stream in chunks. writeAll fixes the order of the records. The columns of resource
 * and task records are announced by field lists, so the code that lists fields and the code that
 * writes values must walk the field numbers in the same order and skip the same ones.
 */
#include "mpxwriter.h"

#include "mpxfieldtables.h"
#include "mpxvaluetext.h"

#include <glog/logging.h>

#include <exception>

namespace mpp {

namespace {

// The highest field numbers that writeResourceValue and writeTaskValue have a case for. The loops
// run from 1 up to and including these, so a new case with a higher number needs the limit raised,
// or its field is neither listed nor written.
constexpr int kLastResourceField = 49;
constexpr int kLastTaskField = 151;

// Both writeFieldLists and writeTask ask this, so the announced columns and the values leave out
// the same duplicates.
bool isPredecessorGroup(int number) {
  return number == mpx_task_field::predecessors || number == mpx_task_field::successors ||
         number == mpx_task_field::uniqueIdPredecessors || number == mpx_task_field::uniqueIdSuccessors;
}

// The empty test must come first, since front() and back() need at least one character. Blanks at
// either end call for quotes, as do quotes, line breaks and the separator in use: "a,b" is quoted
// under a comma but stays bare under a semicolon.
bool needsQuotes(std::string_view value, char separator) {
  if (value.empty()) return false;
  if (value.front() == ' ' || value.front() == '\t' || value.back() == ' ' || value.back() == '\t') return true;
  return value.find(separator) != std::string_view::npos || value.find_first_of("\"\n\r") != std::string_view::npos;
}

// Under a decimal comma the fields are parted by semicolons, as Project
// parts them there: a link's lag ("5FS+0,5") would split otherwise.
char fieldSeparatorFor(const MpxCurrencyData& currency) {
  return currency.decimalSeparator.find(',') != std::string::npos ? ';' : ',';
}

// Used for task fields 80 and 81; the other task flags go out as integers.
std::string_view yesNo(bool value) { return value ? "YES" : "NO"; }

}  // namespace

// The writer is a temporary that lasts until writeAll returns. writeAll flushes at its end, so an
// exception from the stream reaches the caller and the destructor has nothing left to write.
void writeMpx(std::ostream& out, const MpxProjectData& data) { MpxWriter(out, data).writeAll(); }

// Only the tasks come from the given source; settings, calendars, resources and the set of task
// fields are still read from data.
void writeMpx(std::ostream& out, const MpxProjectData& data, MpxTaskSource& tasks) {
  MpxWriter(out, data, tasks).writeAll();
}

// The separator is chosen once, from the currency settings, so all records of a file are split the
// same way.
MpxWriter::MpxWriter(std::ostream& out, const MpxProjectData& data)
    : out_(out), data_(data), recordTasks_(data), separator_(fieldSeparatorFor(data.currency)) {}

// Keeps a pointer to the source, which must therefore outlive the writer.
MpxWriter::MpxWriter(std::ostream& out, const MpxProjectData& data, MpxTaskSource& tasks)
    : out_(out), data_(data), tasks_(&tasks), separator_(fieldSeparatorFor(data.currency)) {}

// The separator goes before the value, so a record number needs none after it and an empty value
// still holds its column. The value may be a view of value_ but must not point into line_, which
// grows here.
void MpxWriter::writeField(std::string_view value) {
  line_.push_back(separator_);
  if (!needsQuotes(value, separator_)) {
    line_ += value;
    return;
  }
  line_.push_back('"');
  for (const char c : value) {
    // A quote inside a quoted value is doubled: 5" pipe becomes "5"" pipe".
    if (c == '"') line_.push_back('"');
    line_.push_back(c);
  }
  line_.push_back('"');
}

// Matters when writeAll was left early by an exception: what line_ still holds is written here.
// Letting a second exception out of a destructor would end the program, so it is logged instead.
MpxWriter::~MpxWriter() {
  try {
    flush();
  } catch (const std::exception& error) {
    LOG(ERROR) << "Could not write the end of an MPX file: " << error.what();
  }
}

// Hands the bytes to the stream without flushing the stream itself. line_ is cleared only after
// the write, so if the write throws, the bytes are still there for the destructor to try again.
void MpxWriter::flush() {
  out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
  line_.clear();
}

// Must be paired with endRecord before the next record begins, as nothing else ends the line.
void MpxWriter::beginRecord(std::string_view number) { line_ += number; }

void MpxWriter::endRecord() {
  line_.push_back('\n');
  // The size is tested only at the end of a record, so line_ can outgrow kWriteChunk by the rest
  // of that record.
  if (line_.size() >= kWriteChunk) flush();
}

// The pattern of all formatted fields: clear value_, append to it, write it. Without the clear the
// previous value would stand in front of the new one. Because value_ is shared, a value has to be
// written before the next one is formatted.
void MpxWriter::writeIntegerField(std::int64_t value) {
  value_.clear();
  appendMpxInteger(value_, value);
  writeField(value_);
}

// Formats with the same date and time settings that record 12 gives to the reader.
void MpxWriter::writeTimeField(const MpxDuration& time) {
  value_.clear();
  appendMpxTime(value_, time, data_.dateTime);
  writeField(value_);
}

void MpxWriter::writeDateField(std::int64_t date) {
  value_.clear();
  appendMpxDate(value_, date, data_.dateTime);
  writeField(value_);
}

// The amount counts ten-thousandths of the unit, so 125000 stands for 12.5. The currency settings
// passed along are those written in record 10.
void MpxWriter::writeCurrencyField(std::int64_t amount) {
  value_.clear();
  appendMpxCurrency(value_, amount, data_.currency);
  writeField(value_);
}

// The settings come first because they say how later numbers, dates and amounts are written. Each
// field list comes directly before the records whose columns it names.
void MpxWriter::writeAll() {
  writeSettings();
  for (const auto& [name, calendar] : data_.calendars) writeCalendar(*calendar, "20", "25", "26");
  writeHeader();
  writeFieldLists("40", "41", data_.resourceFields, data_.resourceExtraFieldNames, false);
  for (const auto& [uid, resource] : data_.resources) writeResource(*resource);
  writeFieldLists("60", "61", data_.taskFields, data_.taskExtraFieldNames, true);
  // Each task is written completely before the next is asked for, and no reference to it is kept.
  for (std::size_t index = 0; index < tasks_->size(); ++index) writeTask(tasks_->at(index));
  writeTextPairs();
  // Writes the last records, which may be fewer than a full chunk. Doing it here rather than in
  // the destructor lets a failure reach the caller.
  flush();
}

// The fields of these four records are known by position alone, so an empty one must still be
// written and none may be moved.
void MpxWriter::writeSettings() {
  const MpxProjectData::FileInfo& file = data_.fileInfo;
  beginRecord("MPX");
  writeField(file.programName);
  // The version is joined with a literal point, not the decimal separator, so 4 and 0 give 4.0
  // under a decimal comma too.
  value_.clear();
  appendMpxInteger(value_, file.versionMajor);
  value_.push_back('.');
  appendMpxInteger(value_, file.versionMinor);
  writeField(value_);
  writeField(file.codePage);
  endRecord();

  const MpxCurrencyData& currency = data_.currency;
  beginRecord("10");
  writeField(currency.symbol);
  writeIntegerField(currency.symbolPosition);
  writeIntegerField(currency.digits);
  writeField(currency.thousandsSeparator);
  writeField(currency.decimalSeparator);
  endRecord();

  const MpxProjectData::Defaults& defaults = data_.defaults;
  beginRecord("11");
  writeIntegerField(defaults.durationUnits);
  // Any task type other than 1 is written as 0.
  writeIntegerField(defaults.taskType == 1 ? 1 : 0);
  writeIntegerField(defaults.workUnits);
  // Seconds become hours as a real number: 28800 gives 8, and 27000 gives 7.5. An integer division
  // would lose the half hour.
  value_.clear();
  appendMpxReal(value_, static_cast<double>(defaults.hoursPerDay.seconds) / 3600, decimal());
  writeField(value_);
  value_.clear();
  appendMpxReal(value_, static_cast<double>(defaults.hoursPerWeek.seconds) / 3600, decimal());
  writeField(value_);
  value_.clear();
  appendMpxRate(value_, defaults.standardRate, currency);
  writeField(value_);
  value_.clear();
  appendMpxRate(value_, defaults.overtimeRate, currency);
  writeField(value_);
  writeIntegerField(defaults.taskUpdatesResource);
  writeIntegerField(defaults.splitsInProgressTasks);
  endRecord();

  const MpxProjectData::DateTimeSettings& dateTime = data_.dateTime;
  beginRecord("12");
  writeIntegerField(dateTime.dateOrder);
  writeIntegerField(dateTime.timeFormat);
  // Whole minutes since midnight: 28800 seconds, eight in the morning, is written as 480, and
  // left-over seconds are dropped.
  writeIntegerField(dateTime.defaultStartTime.seconds / 60);
  writeField(dateTime.dateSeparator);
  writeField(dateTime.timeSeparator);
  writeField(dateTime.amText);
  writeField(dateTime.pmText);
  writeIntegerField(dateTime.dateFormat);
  writeIntegerField(dateTime.barTextDateFormat);
  endRecord();
}

// Serves base calendars (records 20, 25, 26) and a resource's own calendar (55, 56, 57); only the
// record numbers differ.
void MpxWriter::writeCalendar(const MpxCalendar& calendar, std::string_view calendarRecord, std::string_view dayRecord,
                              std::string_view exceptionRecord) {
  beginRecord(calendarRecord);
  writeField(calendar.name);
  // The day types of the whole week stand in the calendar record itself; the working hours follow
  // in one record for each day.
  for (const MpxCalendarDay& day : calendar.days) writeIntegerField(day.dayType);
  endRecord();
  for (std::size_t weekDay = 0; weekDay < calendar.days.size(); ++weekDay) {
    const MpxCalendarDay& day = calendar.days[weekDay];
    beginRecord(dayRecord);
    // Days are numbered from 1 in the file and from 0 in the array. A day without time ranges
    // still gets its record, holding just this number.
    writeIntegerField(static_cast<std::int64_t>(weekDay) + 1);
    // Stops at the smaller of the stored count and kMpxMaxTimeRanges, so a count that is too large
    // does not lead the loop beyond that limit.
    for (int range = 0; range < day.rangeCount && range < kMpxMaxTimeRanges; ++range) {
      writeTimeField(day.ranges[range].from);
      writeTimeField(day.ranges[range].to);
    }
    endRecord();
  }
  for (const auto& exception : calendar.exceptions) {
    beginRecord(exceptionRecord);
    writeDateField(exception->fromDate);
    // An exception for a single day has equal dates; its end is then passed as 0, which means no
    // date.
    writeDateField(exception->toDate == exception->fromDate ? 0 : exception->toDate);
    writeIntegerField(exception->working);
    for (int range = 0; range < exception->rangeCount && range < kMpxMaxTimeRanges; ++range) {
      writeTimeField(exception->ranges[range].from);
      writeTimeField(exception->ranges[range].to);
    }
    endRecord();
  }
}

// No field list announces the columns of record 30, so the order of the calls below is the layout
// of the record.
void MpxWriter::writeHeader() {
  const MpxProjectData::ProjectHeader& header = data_.header;
  // The unit is a parameter because work and durations have separate default units; the two
  // constants below supply them.
  const auto span = [this](const MpxDuration& value, std::int32_t unit) {
    value_.clear();
    appendMpxSpan(value_, value, unit, data_.defaults, decimal());
    writeField(value_);
  };
  const auto real = [this](double value) {
    value_.clear();
    appendMpxReal(value_, value, decimal());
    writeField(value_);
  };
  const std::int32_t durationUnits = data_.defaults.durationUnits;
  const std::int32_t workUnits = data_.defaults.workUnits;
  beginRecord("30");
  writeField(header.title);
  writeField(header.company);
  writeField(header.manager);
  writeIntegerField(header.calendarUid);
  writeDateField(header.startDate);
  writeDateField(header.finishDate);
  writeIntegerField(header.scheduleFromFinish);
  writeDateField(header.currentDate);
  writeField(header.comments);
  writeCurrencyField(header.cost);
  writeCurrencyField(header.baselineCost);
  writeCurrencyField(header.actualCost);
  span(header.work, workUnits);
  span(header.baselineWork, workUnits);
  span(header.actualWork, workUnits);
  real(header.workPercent);
  span(header.duration, durationUnits);
  span(header.baselineDuration, durationUnits);
  span(header.actualDuration, durationUnits);
  real(header.percentComplete);
  writeDateField(header.baselineStart);
  writeDateField(header.baselineFinish);
  writeDateField(header.actualStart);
  writeDateField(header.actualFinish);
  // Variances are spans of time, not dates, so they take the duration unit.
  span(header.startVariance, durationUnits);
  span(header.finishVariance, durationUnits);
  writeField(header.subject);
  writeField(header.author);
  writeField(header.keywords);
  endRecord();
}

// Writes two parallel records, the names and then the numbers of the same columns. With task
// fields 1, 71 and 75 set and no extra names, the numbers record reads 61,1,70 under a comma: 71
// stands for all the link fields and 75 is left out.
void MpxWriter::writeFieldLists(std::string_view namesRecord, std::string_view numbersRecord, const MpxFieldSet& fields,
                                const std::vector<std::string>& extraNames, bool tasks) {
  const std::span<const MpxFieldTableEntry> table = tasks ? mpxTaskFields() : mpxResourceFields();
  const int last = tasks ? kLastTaskField : kLastResourceField;
  // The four link fields share one column, written under the first name.
  const auto written = [&](int number) {
    if (!fields.test(number)) return false;
    if (!tasks || !isPredecessorGroup(number)) return true;
    // The list must stay in ascending order. A link field is written only if none before it is
    // set, which is the one that writeTask meets first on its way up.
    for (const int earlier : {70, 71, 74, 75}) {
      if (earlier == number) return true;
      if (fields.test(earlier)) return false;
    }
    return true;
  };
  beginRecord(namesRecord);
  for (int number = 1; number <= last; ++number) {
    if (!written(number)) continue;
    if (tasks && isPredecessorGroup(number)) {
      writeField("Predecessors");
    } else if (const MpxFieldTableEntry* entry = findMpxField(table, number)) {
      writeField(entry->name);
    }
  }
  // Extra columns come after the numbered ones, just as extraValues come last in the resource and
  // task records.
  for (const std::string& name : extraNames) writeField(name);
  endRecord();

  beginRecord(numbersRecord);
  for (int number = 1; number <= last; ++number) {
    // Whichever link field is set, its column is announced as 70, matching the name "Predecessors"
    // above.
    if (written(number)) writeIntegerField(tasks && isPredecessorGroup(number) ? 70 : number);
  }
  for (const std::string& name : extraNames) {
    if (const MpxFieldTableEntry* entry = findMpxField(table, name)) writeIntegerField(entry->number);
  }
  endRecord();
}

// Goes through the field numbers in the ascending order that writeFieldLists used, since a value
// belongs to its column by position only.
void MpxWriter::writeResource(const MpxResource& resource) {
  beginRecord("50");
  for (int number = 1; number <= kLastResourceField; ++number) {
    if (data_.resourceFields.test(number)) writeResourceValue(resource, number);
  }
  for (const std::string& value : resource.extraValues) writeField(value);
  endRecord();
  // Neither the notes record nor the calendar records carry the resource's uid, so they must
  // follow its record 50 directly.
  writeNotes("51", resource.notes);
  if (resource.calendar) writeCalendar(*resource.calendar, "55", "56", "57");
}

// Each numbered case writes exactly one field, even for an empty value; two or none would shift
// every later column of the record.
void MpxWriter::writeResourceValue(const MpxResource& resource, int number) {
  // Work is always given in the default work unit, the one that record 11 announces.
  const auto work = [this](const MpxDuration& value) {
    value_.clear();
    appendMpxSpan(value_, value, data_.defaults.workUnits, data_.defaults, decimal());
    writeField(value_);
  };
  const auto real = [this](double value) {
    value_.clear();
    appendMpxReal(value_, value, decimal());
    writeField(value_);
  };
  const auto rate = [this](const MpxRate& value) {
    value_.clear();
    appendMpxRate(value_, value, data_.currency);
    writeField(value_);
  };
  switch (number) {
    case 1:
      writeField(resource.name);
      break;
    case 2:
      writeField(resource.initials);
      break;
    case 3:
      writeField(resource.group);
      break;
    case 4:
      writeField(resource.code);
      break;
    // With field 10 set, notes that are not empty appear twice: as this column and in record 51.
    case 10:
      writeField(resource.notes);
      break;
    case 11:
      writeField(resource.emailAddress);
      break;
    case 20:
      work(resource.work);
      break;
    case 21:
      work(resource.baselineWork);
      break;
    case 22:
      work(resource.actualWork);
      break;
    case 23:
      work(resource.remainingWork);
      break;
    case 24:
      work(resource.overtimeWork);
      break;
    case 25:
      work(resource.workVariance);
      break;
    case 26:
      real(resource.percentWorkComplete);
      break;
    case 30:
      writeCurrencyField(resource.cost);
      break;
    case 31:
      writeCurrencyField(resource.baselineCost);
      break;
    case 32:
      writeCurrencyField(resource.actualCost);
      break;
    case 33:
      writeCurrencyField(resource.remainingCost);
      break;
    case 34:
      writeCurrencyField(resource.costVariance);
      break;
    case 40:
      writeIntegerField(resource.id);
      break;
    case 41:
      real(resource.maxUnits);
      break;
    case 42:
      rate(resource.standardRate);
      break;
    case 43:
      rate(resource.overtimeRate);
      break;
    case 44:
      writeCurrencyField(resource.costPerUse);
      break;
    case 45:
      writeIntegerField(resource.accrueAt);
      break;
    case 46:
      writeIntegerField(resource.overallocated);
      break;
    case 47:
      real(resource.peakUnits);
      break;
    case 48:
      writeField(resource.baseCalendar);
      break;
    case 49:
      writeIntegerField(resource.uid);
      break;
    default:
      break;
  }
}

void MpxWriter::writeTask(const MpxTask& task) {
  beginRecord("70");
  // Set at the first link field met. Later ones are then skipped, as in writeFieldLists, so the
  // task has one value for the one column listed.
  bool predecessorsWritten = false;
  for (int number = 1; number <= kLastTaskField; ++number) {
    if (!data_.taskFields.test(number)) continue;
    if (isPredecessorGroup(number)) {
      if (predecessorsWritten) continue;
      predecessorsWritten = true;
    }
    writeTaskValue(task, number);
  }
  for (const std::string& value : task.extraValues) writeField(value);
  endRecord();
  writeNotes("71", task.notes);
  // A recurrence id is written into record 72. A task that is only flagged as recurring gets the
  // bare record without a field, and any other task gets none.
  if (task.recurrenceId != 0) {
    beginRecord("72");
    writeIntegerField(task.recurrenceId);
    endRecord();
  } else if (task.recurring != 0) {
    beginRecord("72");
    endRecord();
  }
  // Assignment records do not name their task, so they have to be written before the next task
  // begins.
  for (const auto& [resourceUid, assignment] : task.assignments) writeAssignment(*assignment);
}

// As with resources, each numbered case writes exactly one field. Work and its variance use the
// default work unit; durations, slack, leveling delay and date variances use the default duration
// unit.
void MpxWriter::writeTaskValue(const MpxTask& task, int number) {
  const MpxProjectData::Defaults& defaults = data_.defaults;
  const auto span = [&](const MpxDuration& value, std::int32_t unit) {
    value_.clear();
    appendMpxSpan(value_, value, unit, defaults, decimal());
    writeField(value_);
  };
  const auto real = [this](double value) {
    value_.clear();
    appendMpxReal(value_, value, decimal());
    writeField(value_);
  };
  const std::int32_t work = defaults.workUnits;
  const std::int32_t duration = defaults.durationUnits;
  switch (number) {
    case 1:
      writeField(task.name);
      break;
    case 2:
      writeField(task.wbs);
      break;
    case 3:
      writeIntegerField(task.outlineLevel);
      break;
    case 14:
      writeField(task.notes);
      break;
    case 15:
      writeField(task.contact);
      break;
    case 20:
      span(task.work, work);
      break;
    case 21:
      span(task.baselineWork, work);
      break;
    case 22:
      span(task.actualWork, work);
      break;
    case 23:
      span(task.remainingWork, work);
      break;
    case 24:
      span(task.workVariance, work);
      break;
    case 26:
      real(task.percentWorkComplete);
      break;
    case 30:
      writeCurrencyField(task.cost);
      break;
    case 31:
      writeCurrencyField(task.baselineCost);
      break;
    case 32:
      writeCurrencyField(task.actualCost);
      break;
    case 33:
      writeCurrencyField(task.remainingCost);
      break;
    case 34:
      writeCurrencyField(task.costVariance);
      break;
    case 35:
      writeCurrencyField(task.fixedCost);
      break;
    case 40:
      span(task.duration, duration);
      break;
    case 41:
      span(task.baselineDuration, duration);
      break;
    case 42:
      span(task.actualDuration, duration);
      break;
    case 43:
      span(task.remainingDuration, duration);
      break;
    case 44:
      real(task.percentComplete);
      break;
    case 45:
      span(task.durationVariance, duration);
      break;
    case 50:
      writeDateField(task.start);
      break;
    case 51:
      writeDateField(task.finish);
      break;
    case 52:
      writeDateField(task.earlyStart);
      break;
    case 53:
      writeDateField(task.earlyFinish);
      break;
    case 54:
      writeDateField(task.lateStart);
      break;
    case 55:
      writeDateField(task.lateFinish);
      break;
    case 56:
      writeDateField(task.baselineStart);
      break;
    case 57:
      writeDateField(task.baselineFinish);
      break;
    case 58:
      writeDateField(task.actualStart);
      break;
    case 59:
      writeDateField(task.actualFinish);
      break;
    case 66:
      span(task.startVariance, duration);
      break;
    case 67:
      span(task.finishVariance, duration);
      break;
    case 68:
      writeDateField(task.constraintDate);
      break;
    // All four numbers write the predecessors, so the value fits the single column announced as 70
    // whichever of them is set. The separator is passed on because the list is written into one
    // field.
    case 70:
    case 71:
    case 74:
    case 75:
      value_.clear();
      appendMpxPredecessors(value_, task.predecessors, defaults, decimal(), separator_);
      writeField(value_);
      break;
    case 80:
      // The file asks for a yes or no here: type 1 gives YES, every other type NO.
      writeField(yesNo(task.type == 1));
      break;
    case 81:
      writeField(yesNo(task.milestone));
      break;
    case 82:
      writeIntegerField(task.critical);
      break;
    case 83:
      writeIntegerField(task.marked);
      break;
    case 84:
      writeIntegerField(task.rollup);
      break;
    case 90:
      writeIntegerField(task.id);
      break;
    case 91:
      writeField(mpxConstraintName(task.constraintType));
      break;
    case 92:
      span(task.levelingDelay, duration);
      break;
    case 93:
      span(task.freeSlack, duration);
      break;
    case 94:
      span(task.totalSlack, duration);
      break;
    case 95:
      writeIntegerField(task.priority);
      break;
    case 98:
      writeIntegerField(task.uid);
      break;
    case 99:
      writeField(task.outlineNumber);
      break;
    case 123:
      writeIntegerField(task.hideBar);
      break;
    case 135:
      writeIntegerField(task.confirmed);
      break;
    case 136:
      writeIntegerField(task.updateNeeded);
      break;
    case 150:
      writeDateField(task.stop);
      break;
    case 151:
      writeDateField(task.resume);
      break;
    default:
      break;
  }
}

// Builds its field without writeField, because the text is quoted whatever it holds and each '\n'
// becomes the byte 0x7F, which keeps the record on one line. The notes a"b, a line break and c
// come out as "a""b, that byte and c". Empty notes write no record.
void MpxWriter::writeNotes(std::string_view number, std::string_view notes) {
  if (notes.empty()) return;
  beginRecord(number);
  line_.push_back(separator_);
  line_.push_back('"');
  for (const char c : notes) {
    if (c == '\n') {
      line_.push_back('\x7F');
      continue;
    }
    if (c == '"') line_.push_back('"');
    line_.push_back(c);
  }
  line_.push_back('"');
  endRecord();
}

// Writes up to two records, each under its own condition: 75 for the assignment and 76 for its
// message.
void MpxWriter::writeAssignment(const MpxAssignment& assignment) {
  const MpxProjectData::Defaults& defaults = data_.defaults;
  const auto work = [&](const MpxDuration& value) {
    value_.clear();
    appendMpxSpan(value_, value, defaults.workUnits, defaults, decimal());
    writeField(value_);
  };
  // Record 75 starts with the resource's id, while the assignment knows only the uid, so the
  // resource is looked up. If it is not found, record 75 is left out.
  const auto resource = data_.resources.find(assignment.resourceUid);
  if (resource != data_.resources.end()) {
    beginRecord("75");
    writeIntegerField(resource->second->id);
    value_.clear();
    appendMpxReal(value_, assignment.units, decimal());
    writeField(value_);
    work(assignment.work);
    work(assignment.plannedWork);
    work(assignment.actualWork);
    work(assignment.overtimeWork);
    writeCurrencyField(assignment.cost);
    writeCurrencyField(assignment.plannedCost);
    writeCurrencyField(assignment.actualCost);
    writeDateField(assignment.start);
    writeDateField(assignment.finish);
    // The delay is formatted here and not through the lambda because it takes the duration unit,
    // not the work unit.
    value_.clear();
    appendMpxSpan(value_, assignment.delay, defaults.durationUnits, defaults, decimal());
    writeField(value_);
    writeIntegerField(assignment.resourceUid);
    endRecord();
  }
  // A message uid of 0 means that there is no message, and record 76 is left out.
  if (assignment.messageUid != 0) {
    beginRecord("76");
    writeIntegerField(assignment.messageUid);
    writeIntegerField(assignment.confirmed);
    writeIntegerField(assignment.responsePending);
    writeDateField(assignment.updateStart);
    writeDateField(assignment.updateFinish);
    writeIntegerField(assignment.scheduleId);
    endRecord();
  }
}

// The two kinds of pair are laid out differently: record 80 starts with the second half of its
// pair, record 81 with the first.
void MpxWriter::writeTextPairs() {
  for (const auto& pair : data_.projectNames) {
    beginRecord("80");
    writeField(pair->second);
    writeField(pair->first);
    endRecord();
  }
  for (const auto& pair : data_.ddeLinks) {
    beginRecord("81");
    writeField(pair->first);
    writeField(pair->second);
    endRecord();
  }
}

}  // namespace mpp
