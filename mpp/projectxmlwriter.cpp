/*
 * Turns a project record into indented XML text, one section after another. Each typed write
 * function clears the shared value_ buffer, lets an append function encode into it and passes it
 * to writeValueLine, which drops the element when nothing was appended. Finished lines gather in
 * line_ and reach the stream in chunks. The nesting depth moves only in openElement and
 * closeElement, which the sections call through ElementScope, so C++ block structure decides where
 * each end tag lands.
 */
#include "projectxmlwriter.h"

#include "mpxvaluetext.h"
#include "projectxmlvaluetext.h"

#include <glog/logging.h>

#include <exception>

namespace mpp {

// The temporary writer lives until the end of the statement. If writeDocument throws, its
// destructor still sends the lines made so far.
void writeProjectXml(std::ostream& out, const MpxProjectData& data) { ProjectXmlWriter(out, data).writeDocument(); }

void writeProjectXml(std::ostream& out, const MpxProjectData& data, MpxTaskSource& tasks) {
  ProjectXmlWriter(out, data, tasks).writeDocument();
}

// Keeps a view of the name for the end tag, so the characters must outlive the scope; string
// literals do. Scopes declared in one block close in reverse order, innermost first.
ProjectXmlWriter::ElementScope::ElementScope(ProjectXmlWriter& writer, std::string_view name)
    : writer_(writer), name_(name) {
  writer_.openElement(name_);
}

// Destructors are noexcept by default, so an exception leaving this one would end the program even
// when no other throw is under way. It is logged instead and goes no further.
ProjectXmlWriter::ElementScope::~ElementScope() {
  try {
    writer_.closeElement(name_);
  } catch (const std::exception& error) {
    // A stream that throws while another throw unwinds must not end the program.
    LOG(ERROR) << "Could not close the element " << name_ << ": " << error.what();
  }
}

// Two spaces per level. The clamp matters because closeElement is public: one call too many makes
// depth_ negative, and the cast would turn that into an enormous count.
void ProjectXmlWriter::indent() { line_.append(static_cast<std::size_t>(2 * std::max(depth_, 0)), ' '); }

// After a complete writeDocument the buffer is already empty. This covers a document cut short by
// a throw, and callers who use the public element functions without a last flush.
ProjectXmlWriter::~ProjectXmlWriter() {
  try {
    flush();
  } catch (const std::exception& error) {
    LOG(ERROR) << "Could not write the end of a Project XML document: " << error.what();
  }
}

// Hands the buffer to the stream without flushing the stream itself. The buffer is cleared only
// after write returns, so text stays in line_ if the stream throws.
void ProjectXmlWriter::flush() {
  out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
  line_.clear();
}

// The size is tested only after a line break, so the chunks sent from here end with a whole line.
// A chunk can exceed kWriteChunk: a buffer of 65,000 bytes that gains a 1,000-byte line goes out
// as 66,000.
void ProjectXmlWriter::endLine() {
  line_.push_back('\n');
  if (line_.size() >= kWriteChunk) flush();
}

// Indents before raising the depth, while closeElement lowers it before indenting, so both tags
// stand in the same column. At depth 1 the tags get two spaces and the children four.
void ProjectXmlWriter::openElement(std::string_view name) {
  indent();
  ((line_ += '<') += name) += '>';
  endLine();
  ++depth_;
}

void ProjectXmlWriter::closeElement(std::string_view name) {
  --depth_;
  indent();
  ((line_ += "</") += name) += '>';
  endLine();
}

// Writes the encoded value as it is, so the caller must have escaped it. The name is not escaped
// either and must be a valid element name. An empty value adds no line at all.
void ProjectXmlWriter::writeValueLine(std::string_view name, std::string_view encoded) {
  if (encoded.empty()) return;
  indent();
  ((line_ += '<') += name) += '>';
  line_ += encoded;
  ((line_ += "</") += name) += '>';
  endLine();
}

// The text must not be a view into value_, which is cleared before the text is read. A text made
// only of forbidden control characters encodes to nothing, so its element is left out too.
void ProjectXmlWriter::writeTextElement(std::string_view name, std::string_view text) {
  value_.clear();
  appendProjectXmlText(value_, text);
  writeValueLine(name, value_);
}

// Flags come through here as well: a bool converts to 1 or 0, so a false flag is written as 0
// rather than omitted.
void ProjectXmlWriter::writeIntegerElement(std::string_view name, std::int64_t value) {
  value_.clear();
  appendMpxInteger(value_, value);
  writeValueLine(name, value_);
}

void ProjectXmlWriter::writeRealElement(std::string_view name, double value) {
  value_.clear();
  appendMpxReal(value_, value);
  writeValueLine(name, value_);
}

void ProjectXmlWriter::writeFieldElement(std::string_view fieldName, std::string_view text) {
  // Tested before the name, so a field that has no text causes no warning about its name.
  if (text.empty()) return;
  std::string elementName;
  // Explicit ranges keep the result independent of the locale, and bytes above 127 are simply
  // dropped; std::isalnum would be undefined for a negative char.
  for (const char c : fieldName) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) elementName.push_back(c);
  }
  // An XML name cannot start with a digit. "2nd Cost" becomes 2ndCost and is skipped, as is "%",
  // which leaves nothing.
  if (elementName.empty() || (elementName.front() >= '0' && elementName.front() <= '9')) {
    // The insertion succeeds only the first time a name is seen, so a bad field repeated over
    // thousands of rows logs one line.
    if (skippedFieldNames_.emplace(fieldName).second)
      LOG(WARNING) << "The field name '" << fieldName << "' gives no element name; its values are not written";
    return;
  }
  writeTextElement(elementName, text);
}

void ProjectXmlWriter::writeDateElement(std::string_view name, std::int64_t date) {
  value_.clear();
  appendProjectXmlDate(value_, date);
  writeValueLine(name, value_);
}

void ProjectXmlWriter::writeTimeElement(std::string_view name, const MpxDuration& time) {
  value_.clear();
  appendProjectXmlTime(value_, time);
  writeValueLine(name, value_);
}

void ProjectXmlWriter::writeSpanElement(std::string_view name, const MpxDuration& span) {
  value_.clear();
  appendProjectXmlSpan(value_, span);
  writeValueLine(name, value_);
}

void ProjectXmlWriter::writeAmountElement(std::string_view name, std::int64_t amount) {
  value_.clear();
  appendProjectXmlAmount(value_, amount);
  writeValueLine(name, value_);
}

void ProjectXmlWriter::writeRateElement(std::string_view name, const MpxRate& rate) {
  value_.clear();
  appendProjectXmlRate(value_, rate, data_.defaults);
  writeValueLine(name, value_);
}

// Goes through the integer writer, so a zero span gives 0 where writeSpanElement leaves the
// element out. The cast to unsigned first keeps the low 32 bits: a count of 3000000000 is written
// as -1294967296.
void ProjectXmlWriter::writeSecondsElement(std::string_view name, const MpxDuration& span) {
  writeIntegerElement(name, static_cast<std::int32_t>(static_cast<std::uint32_t>(span.seconds)));
}

void ProjectXmlWriter::writeDocument() {
  // The root tags are written by hand instead of through a scope, so depth_ is set here to indent
  // the sections by one level.
  line_ += "<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">\n";
  depth_ = 1;
  writeHeader();
  writeOutlineCodes();
  writeExtendedAttributeDefinitions();
  writeCalendars();
  // Must run before writeAssignments, which relies on the tasks noted in tasksWithAssignments_
  // during this step.
  writeTasks();
  writeResources();
  writeAssignments();
  line_ += "</Project>\n";
  // Flushing here lets an exception from the stream reach the caller; left to the destructor, it
  // would only be logged.
  flush();
}

void ProjectXmlWriter::writeHeader() {
  const MpxProjectData::ProjectHeader& header = data_.header;
  const MpxProjectData::Defaults& defaults = data_.defaults;
  const MpxProjectData::DateTimeSettings& dateTime = data_.dateTime;
  writeTextElement("UID", header.uid);
  writeTextElement("Name", header.title);
  writeTextElement("Title", header.comments);
  writeTextElement("Subject", header.subject);
  writeTextElement("Category", header.category);
  writeTextElement("Company", header.company);
  writeTextElement("Manager", header.manager);
  writeTextElement("Author", header.author);
  writeDateElement("CreationDate", header.creationDate);
  writeIntegerElement("Revision", header.revision);
  // The record stores the opposite flag, so a project scheduled from its start, with
  // scheduleFromFinish false, gives 1.
  writeIntegerElement("ScheduleFromStart", !header.scheduleFromFinish);
  writeDateElement("StartDate", header.startDate);
  writeDateElement("FinishDate", header.finishDate);
  writeIntegerElement("FYStartDate", dateTime.fiscalYearStartMonth);
  writeIntegerElement("CriticalSlackLimit", defaults.criticalSlackLimit);
  writeIntegerElement("CurrencyDigits", data_.currency.digits);
  writeTextElement("CurrencySymbol", data_.currency.symbol);
  // Symbol position, task type, accrual and the two formats pass through a projectXml function
  // because the record's codes are not the schema's. The other integers in the header need no such
  // mapping.
  writeIntegerElement("CurrencySymbolPosition", projectXmlSymbolPosition(data_.currency.symbolPosition));
  writeIntegerElement("CalendarUID", header.calendarUid);
  writeTimeElement("DefaultStartTime", dateTime.defaultStartTime);
  writeTimeElement("DefaultFinishTime", dateTime.defaultFinishTime);
  // The record keeps these spans in seconds and the schema wants minutes: an 8-hour day is 28800 /
  // 60 = 480, a 40-hour week 144000 / 60 = 2400.
  writeIntegerElement("MinutesPerDay", defaults.hoursPerDay.seconds / 60);
  writeIntegerElement("MinutesPerWeek", defaults.hoursPerWeek.seconds / 60);
  writeIntegerElement("DaysPerMonth", defaults.daysPerMonth);
  writeIntegerElement("DefaultTaskType", projectXmlTaskType(defaults.taskType));
  writeIntegerElement("DefaultFixedCostAccrual", projectXmlAccrual(defaults.fixedCostAccrual));
  writeRateElement("DefaultStandardRate", defaults.standardRate);
  writeRateElement("DefaultOvertimeRate", defaults.overtimeRate);
  writeIntegerElement("DurationFormat", projectXmlDurationFormat(defaults.durationUnits));
  writeIntegerElement("WorkFormat", projectXmlWorkFormat(defaults.workUnits));
  writeIntegerElement("EditableActualCosts", defaults.editableActualCosts);
  writeIntegerElement("HonorConstraints", defaults.honorConstraints);
  writeIntegerElement("EarnedValueMethod", defaults.earnedValueMethod);
  writeIntegerElement("InsertedProjectsLikeSummary", defaults.insertedProjectsLikeSummary);
  writeIntegerElement("MultipleCriticalPaths", defaults.multipleCriticalPaths);
  writeIntegerElement("NewTasksEffortDriven", defaults.newTasksEffortDriven);
  writeIntegerElement("NewTasksEstimated", defaults.newTasksEstimated);
  writeIntegerElement("SplitInProgressTasks", defaults.splitsInProgressTasks);
  writeIntegerElement("SpreadActualCost", defaults.spreadActualCost);
  writeIntegerElement("SpreadPercentComplete", defaults.spreadPercentComplete);
  writeIntegerElement("TaskUpdatesResource", defaults.taskUpdatesResource);
  writeIntegerElement("FiscalYearStart", dateTime.fiscalYearStart);
  writeIntegerElement("WeekStartDay", dateTime.weekStartDay);
  writeIntegerElement("MoveCompletedEndsBack", defaults.moveCompletedEndsBack);
  writeIntegerElement("MoveRemainingStartsBack", defaults.moveRemainingStartsBack);
  writeIntegerElement("MoveRemainingStartsForward", defaults.moveRemainingStartsForward);
  writeIntegerElement("MoveCompletedEndsForward", defaults.moveCompletedEndsForward);
  writeIntegerElement("BaselineForEarnedValue", defaults.baselineForEarnedValue);
  writeIntegerElement("AutoAddNewResourcesAndTasks", defaults.autoAddNewResourcesAndTasks);
  writeDateElement("StatusDate", header.statusDate);
  writeDateElement("CurrentDate", header.currentDate);
  // The reader keeps the negation of this element, so the flag is written negated to read back unchanged.
  writeIntegerElement("MicrosoftProjectServerURL", !header.projectServerFlag);
  writeIntegerElement("Autolink", defaults.autolink);
  writeIntegerElement("NewTaskStartDate", defaults.newTaskStartDate);
  writeIntegerElement("DefaultTaskEVMethod", defaults.defaultTaskEvMethod);
  // A constant; it does not depend on the record.
  writeIntegerElement("ProjectExternallyEdited", 1);
}

// The outer element is written even when there are no definitions, while Values and Masks appear
// only when they have entries.
void ProjectXmlWriter::writeOutlineCodes() {
  ElementScope codes(*this, "OutlineCodes");
  for (const auto& [fieldId, definition] : data_.header.outlineCodeDefs) {
    ElementScope code(*this, "OutlineCode");
    writeTextElement("FieldID", definition->fieldId);
    writeTextElement("FieldName", definition->fieldName);
    writeTextElement("Alias", definition->alias);
    writeTextElement("PhoneticAlias", definition->phoneticAlias);
    if (!definition->values.empty()) {
      // Declared inside the if block so that Values is closed before Enterprise is written beside
      // it.
      ElementScope values(*this, "Values");
      for (const MpxOutlineCodeValueDef& value : definition->values) {
        ElementScope element(*this, "Value");
        writeIntegerElement("ValueID", value.valueId);
        writeIntegerElement("ParentValueID", value.parentValueId);
        writeTextElement("Value", value.value);
        writeTextElement("Description", value.description);
      }
    }
    writeIntegerElement("Enterprise", definition->enterprise);
    writeIntegerElement("EnterpriseOutlineCodeAlias", definition->enterpriseOutlineCodeAlias);
    writeIntegerElement("ResourceSubstitutionEnabled", definition->resourceSubstitutionEnabled);
    writeIntegerElement("LeafOnly", definition->leafOnly);
    writeIntegerElement("AllLevelsRequired", definition->allLevelsRequired);
    writeIntegerElement("OnlyTableValuesAllowed", definition->onlyTableValuesAllowed);
    if (!definition->masks.empty()) {
      ElementScope masks(*this, "Masks");
      for (const MpxOutlineCodeMask& mask : definition->masks) {
        ElementScope element(*this, "Mask");
        writeIntegerElement("Level", mask.level);
        writeIntegerElement("Type", mask.type);
        writeIntegerElement("Length", mask.length);
        writeTextElement("Separator", mask.separator);
      }
    }
  }
}

// A definition that has both calculation flags set is written as a formula, 2, because that flag
// is tested first.
void ProjectXmlWriter::writeExtendedAttributeDefinitions() {
  ElementScope attributes(*this, "ExtendedAttributes");
  for (const auto& [fieldId, definition] : data_.header.extendedAttributeDefs) {
    ElementScope attribute(*this, "ExtendedAttribute");
    writeTextElement("FieldID", definition->fieldId);
    writeTextElement("FieldName", definition->fieldName);
    writeTextElement("Alias", definition->alias);
    writeTextElement("PhoneticAlias", definition->phoneticAlias);
    writeIntegerElement("RollupType", definition->rollupType);
    // The reader takes 1 as a rollup and 2 as a formula.
    writeIntegerElement("CalculationType",
                        definition->calculatedByFormula ? 2 : (definition->calculatedByRollup ? 1 : 0));
    writeTextElement("Formula", definition->formula);
    writeIntegerElement("RestrictValues", definition->restrictValues);
    writeIntegerElement("AppendNewValues", definition->appendNewValues);
    writeIntegerElement("Default", definition->defaultValue);
    // Leaves out ValueList for an attribute without values; the attribute's own scope still closes
    // as the iteration ends.
    if (definition->values.empty()) continue;
    ElementScope list(*this, "ValueList");
    for (const MpxListValue& value : definition->values) {
      ElementScope element(*this, "Value");
      writeIntegerElement("ID", value.id);
      writeTextElement("Value", value.value);
      writeTextElement("Description", value.description);
    }
  }
}

void ProjectXmlWriter::writeCalendars() {
  ElementScope calendars(*this, "Calendars");
  for (const auto& [name, calendar] : data_.calendars) writeCalendar(*calendar);
}

void ProjectXmlWriter::writeCalendar(const MpxCalendar& calendar) {
  ElementScope calendarElement(*this, "Calendar");
  writeIntegerElement("UID", calendar.uid);
  writeTextElement("Name", calendar.name);
  writeIntegerElement("IsBaseCalendar", calendar.isBaseCalendar);
  writeIntegerElement("BaseCalendarUID", calendar.baseCalendarUid);
  {
    // The surrounding block ends this scope, so WeekDays closes before Exceptions opens as its
    // sibling.
    ElementScope weekDays(*this, "WeekDays");
    for (std::size_t dayIndex = 0; dayIndex < calendar.days.size(); ++dayIndex) {
      const MpxCalendarDay& day = calendar.days[dayIndex];
      // A day that follows the base calendar gets no WeekDay element, so only the calendar's own
      // settings are listed.
      if (day.dayType == kMpxDayAsBaseCalendar) continue;
      ElementScope weekDay(*this, "WeekDay");
      // The array counts from 0 and the schema from 1, both beginning with Sunday: index 1,
      // Monday, is written as 2.
      writeIntegerElement("DayType", static_cast<std::int64_t>(dayIndex) + 1);
      writeIntegerElement("DayWorking", day.dayType == kMpxWorkingDay);
      ElementScope times(*this, "WorkingTimes");
      // The second bound keeps a rangeCount larger than the array from reading past the end of
      // ranges. A count of 0 leaves WorkingTimes empty.
      for (int range = 0; range < day.rangeCount && range < kMpxMaxTimeRanges; ++range) {
        ElementScope time(*this, "WorkingTime");
        writeTimeElement("FromTime", day.ranges[range].from);
        writeTimeElement("ToTime", day.ranges[range].to);
      }
    }
  }
  ElementScope exceptions(*this, "Exceptions");
  for (const auto& exception : calendar.exceptions) {
    ElementScope element(*this, "Exception");
    // Each exception is written as a single period between two dates, so this value, Occurrences
    // and Type are the same for all of them.
    writeIntegerElement("EnteredByOccurrences", 0);
    {
      ElementScope period(*this, "TimePeriod");
      writeDateElement("FromDate", exception->fromDate);
      writeDateElement("ToDate", exception->toDate);
    }
    writeIntegerElement("Occurrences", 1);
    writeIntegerElement("Type", 1);
    // Only the value 1 counts as working; anything else is written as 0.
    writeIntegerElement("DayWorking", exception->working == 1);
  }
}

}  // namespace mpp
