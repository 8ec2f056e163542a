#pragma once
// Writes the exchange record as a Microsoft Project XML document, as
// indented text without an XML library.
//
//   std::ostringstream out;
//   mpp::writeProjectXml(out, data);
//   // <?xml version="1.0"?>
//   // <Project xmlns="http://schemas.microsoft.com/project">
//   //   <Name>Demo</Name>
//   //   ...
//
// The writer maps nothing: it writes what the record holds in the schema's
// order. Texts are the record's windows-1252 bytes, written as UTF-8. Integer,
// real and flag elements are always written; an element whose text would be
// empty (no date, a zero span) is left out. Lines end in "\n" and reach the
// stream in chunks, never flushed; the caller tests the stream.

#include "mpxprojectdata.h"
#include "mpxtasksource.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

namespace mpp {

void writeProjectXml(std::ostream& out, const MpxProjectData& data);
// The tasks come from the source; the record's own are not written.
void writeProjectXml(std::ostream& out, const MpxProjectData& data, MpxTaskSource& tasks);

class ProjectXmlWriter {
 public:
  ProjectXmlWriter(std::ostream& out, const MpxProjectData& data) : out_(out), data_(data), recordTasks_(data) {}
  ProjectXmlWriter(std::ostream& out, const MpxProjectData& data, MpxTaskSource& tasks)
      : out_(out), data_(data), tasks_(&tasks) {}
  // Sends what is still buffered.
  ~ProjectXmlWriter();
  ProjectXmlWriter(const ProjectXmlWriter&) = delete;
  ProjectXmlWriter& operator=(const ProjectXmlWriter&) = delete;

  // Opens an element for its lifetime; its end tag is written also while a
  // throw unwinds the stack, so the document keeps its nesting.
  class ElementScope {
   public:
    ElementScope(ProjectXmlWriter& writer, std::string_view name);
    ~ElementScope();
    ElementScope(const ElementScope&) = delete;
    ElementScope& operator=(const ElementScope&) = delete;

   private:
    ProjectXmlWriter& writer_;
    std::string_view name_;
  };

  void writeDocument();
  // Lines go to the stream in chunks; this sends the buffered ones now.
  void flush();

  void openElement(std::string_view name);
  void closeElement(std::string_view name);
  // The record's text, encoded and escaped; nothing when it is empty.
  void writeTextElement(std::string_view name, std::string_view text);
  void writeIntegerElement(std::string_view name, std::int64_t value);
  void writeRealElement(std::string_view name, double value);
  // An element named by the field name's ASCII letters and digits ("Cost (Fixed) 2"
  // gives CostFixed2). A name that leaves no valid element name is skipped
  // with one warning per name.
  void writeFieldElement(std::string_view fieldName, std::string_view text);

 private:
  void writeValueLine(std::string_view name, std::string_view encoded);
  void writeDateElement(std::string_view name, std::int64_t date);
  void writeTimeElement(std::string_view name, const MpxDuration& time);
  void writeSpanElement(std::string_view name, const MpxDuration& span);
  void writeAmountElement(std::string_view name, std::int64_t amount);
  void writeRateElement(std::string_view name, const MpxRate& rate);
  // The low 32 bits of the span's count, signed, as the schema's integer.
  void writeSecondsElement(std::string_view name, const MpxDuration& span);
  void indent();
  void endLine();

  void writeHeader();
  void writeOutlineCodes();
  void writeExtendedAttributeDefinitions();
  void writeCalendars();
  void writeCalendar(const MpxCalendar& calendar);
  void writeTasks();
  void writeTask(const MpxTask& task);
  void writeTaskBaseline(const MpxTaskBaseline& baseline);
  void writeResources();
  void writeResource(const MpxResource& resource);
  void writeAssignments();
  void writeAssignment(const MpxAssignment& assignment);
  void writeExtendedAttribute(const MpxExtendedAttributeValue& value);
  void writeOutlineCode(const MpxOutlineCodeValue& value);
  void writeExtraValues(const std::vector<std::string>& names, const std::vector<std::string>& values);

  // Writing line by line costs more than making the lines on large schedules.
  static constexpr std::size_t kWriteChunk = 1 << 16;

  std::ostream& out_;
  const MpxProjectData& data_;
  std::optional<MpxRecordTasks> recordTasks_;
  MpxTaskSource* tasks_ = recordTasks_ ? &*recordTasks_ : nullptr;
  // The tasks the Tasks section met with assignments, so that the Assignments
  // section need not ask for every task again.
  std::vector<std::size_t> tasksWithAssignments_;
  int depth_ = 1;
  std::string line_;
  std::string value_;
  std::set<std::string, std::less<>> skippedFieldNames_;
};

}  // namespace mpp
