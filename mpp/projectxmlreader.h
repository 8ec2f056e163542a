#pragma once
// The Project XML reader: a Microsoft Project XML document (the published
// interchange schema) streamed through expat into an MpxProjectData record.
//
//   MpxProjectData data;
//   std::ifstream file(name, std::ios::binary);
//   mpp::readProjectXml(file, data);   // throws mpp::format_error on a bad document
//
// The reader keeps the path of the open elements and runs the handler the
// path names in the tables of projectxmlhandlers.h: a start handler creates a
// record or resets a scratch value, an end handler parses the element's text
// into a field. Attributes are never read, namespaces are not processed, and
// an element outside the known structure is skipped with all it contains.
// Dates are zone-free (seconds since 1970 of the civil date and time written).
//
// The document cannot reach outside itself: no external entity is loaded, and
// a document that declares an entity is refused, so no entity expansion can
// blow up in memory.

#include "mpxprojectdata.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct XML_ParserStruct;

namespace mpp {

// Reads the document on `stream` (positioned at its first byte, bytes
// unchanged) into `data`, a newly constructed record. Throws format_error for
// a document that is not well-formed, declares an entity or an encoding expat
// does not know, holds a value its parser refuses, or links to a task it does
// not contain; the stream's own exception on a hard read error (the stream is
// then left throwing on its bad state); std::bad_alloc when no parser can be
// made. After a failure the record is partly filled and is to be discarded.
void readProjectXml(std::istream& stream, MpxProjectData& data);

// The state of one read. Its members are public because the handler tables
// (projectxmlprojecthandlers.cpp, projectxmltaskhandlers.cpp) fill the record
// through them; nothing else should touch a reader.
class ProjectXmlReader {
 public:
  ProjectXmlReader(std::istream& stream, MpxProjectData& data);
  ~ProjectXmlReader();
  ProjectXmlReader(const ProjectXmlReader&) = delete;
  ProjectXmlReader& operator=(const ProjectXmlReader&) = delete;

  // Sets the Project XML defaults and field declarations in `data`, parses
  // the whole stream in 4096-byte chunks, installs the currency locale and
  // runs the three closing passes. Call once.
  void read();

  // The expat callbacks. A start tag extends `path` by "/" and the lower-cased
  // name and empties `text`; an end tag runs its handler with `text`, then
  // empties `text` and cuts the path back.
  void onStartElement(const char* name);
  void onEndElement(const char* name);
  void onCharacterData(const char* bytes, int length);

  // The first calendar of `data.calendars` (in name order) whose uid is
  // `uid`; empty when there is none.
  std::shared_ptr<MpxCalendar> findCalendarByUid(std::int32_t uid) const;

  // A per-hour amount as the amount per `unit` (3 days, 4 weeks, 5 months,
  // 6 years) by the project's hours per day and week and days per month;
  // other units keep it. 64-bit integer arithmetic, one truncating division.
  std::int64_t rateForUnit(std::int64_t amountPerHour, std::int32_t unit) const;

  // The closing passes, in the order read() runs them. linkSuccessors throws
  // format_error (line 0, column 0) for a link to a task the record lacks.
  void linkSuccessors();
  void applyEarnedValueBaseline();
  void convertResourceRates();

  // The value parsers of projectxmlvalues.h for an end handler: each answers
  // the value or throws format_error at the end tag being handled (the
  // parser's current line from 1 and column from 0) with the syntax's
  // expected text and an empty found text.
  std::int32_t integer(std::string_view text) const;
  bool boolean(std::string_view text) const;
  double number(std::string_view text) const;
  std::int64_t currency(std::string_view text) const;
  MpxDuration time(std::string_view text) const;
  std::int64_t dateTime(std::string_view text) const;
  MpxDuration duration(std::string_view text) const;
  std::int32_t durationFormat(std::string_view text) const;  // integer, then durationFormatCode
  std::int32_t rateFormat(std::string_view text) const;      // integer, then rateFormatUnit

  // Where the parser is: line from 1, column from 0.
  int currentLine() const;
  int currentColumn() const;

  std::istream& stream;
  MpxProjectData& data;
  XML_ParserStruct* parser = nullptr;
  std::string path;
  std::string text;

  // Project properties, calendars and field definitions.
  std::shared_ptr<MpxExtendedAttributeDef> currentExtendedAttributeDef;
  MpxListValue listValue;
  std::shared_ptr<MpxOutlineCodeDef> currentOutlineCodeDef;
  MpxOutlineCodeValueDef outlineCodeValueDef;
  MpxOutlineCodeMask outlineCodeMask;
  std::shared_ptr<MpxCalendar> currentCalendar;
  std::int32_t weekDayType = 0;  // DayType of the open WeekDay; 0 for an Exception
  // The open WeekDay or Exception. Its start resets everything but monthItem,
  // which an Exception may leave out and so carries over; it starts at 0.
  MpxCalendarException dayImage;

  // Tasks, resources and assignments. A handle stays set after its record
  // closed, until the next start tag of the same kind replaces it.
  MpxExtendedAttributeValue attributeValue;
  MpxOutlineCodeValue outlineCodeValue;
  std::shared_ptr<MpxTask> currentTask;
  MpxRelation relation;
  std::shared_ptr<MpxTaskBaseline> currentTaskBaseline;
  std::shared_ptr<MpxResource> currentResource;
  std::shared_ptr<MpxResourceBaseline> currentResourceBaseline;
  MpxAvailabilityPeriod availabilityPeriod;
  MpxRateTableEntry rateEntry;
  std::shared_ptr<MpxAssignment> currentAssignment;
  std::shared_ptr<MpxAssignmentBaseline> currentAssignmentBaseline;
  std::int32_t lastTaskId = 0;      // last ID given to a task that had none
  std::int32_t lastResourceId = 0;  // last ID given to a resource that had none

 private:
  void setDefaults();
  void parseStream();
  // The parsed value, or a format_error at the current end tag.
  template <typename T>
  T accepted(const std::optional<T>& parsed, std::string_view expected) const;
};

}  // namespace mpp
