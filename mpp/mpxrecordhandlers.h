#pragma once
// The state of one MPX read and the handler of each record type. readMpx
// (mpxreader.h) drives it; nothing else should:
//
//   MpxReader reader(in, data);
//   reader.readFileCreation();
//   while (!reader.atEnd()) reader.readRecord();
//   reader.resolveLinks();
//
// Records refer to the record before them (the current calendar, resource,
// task or assignment), and task and resource records are read through the
// column layout of the last field table record of their kind.

#include "mpxprojectdata.h"
#include "mpxtokenizer.h"
#include "mpxvaluesyntax.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace mpp {

class MpxReader {
 public:
  MpxReader(std::istream& in, MpxProjectData& data);

  // The first line: "MPX", the separator, program, version and code page.
  void readFileCreation();
  bool atEnd() const { return tokens_.atEnd(); }
  // One record: its type number, its handler, then the rest of its line.
  void readRecord();
  // Turns task IDs of links into unique IDs and mirrors every link into the
  // other task's list; errors name the end of the file.
  void resolveLinks();

 private:
  // Which task link column the file's task table makes the reader parse.
  enum class LinkMode { none, uniqueIdPredecessors, uniqueIdSuccessors, predecessors, successors };
  // A column of a task or resource record: a field number of a typed member,
  // or 0 and an index into the extra values.
  struct Column {
    int number = 0;
    std::size_t extraIndex = 0;
  };
  enum class FieldTableKind { resource, task };

  void dispatch(int recordType);
  void readCurrencySettings();
  void readDefaultSettings();
  void readDateTimeSettings();
  void readProjectHeader();
  void readCalendar(bool baseCalendar);
  void readCalendarHours();
  void readCalendarException();
  // Reads (from, to) pairs up to the record's end into the first three ranges;
  // returns how many were stored.
  std::int16_t readTimeRanges(MpxTimeRanges& ranges);
  void readFieldTable(FieldTableKind kind, bool byNumber);
  // Reads one field per column into the new record, then completes its ID
  // and unique ID from the counter of its kind.
  template <class Record>
  void readColumns(Record& record, const std::vector<Column>& columns,
                   void (MpxReader::*readColumn)(Record&, const Column&));
  void readResource();
  void readResourceColumn(MpxResource& resource, const Column& column);
  void readTask();
  void readTaskColumn(MpxTask& task, const Column& column);
  void readNotes(std::string& notes);
  void readAssignment();
  void readAssignmentWorkgroup();
  void readTextPair(std::vector<std::shared_ptr<MpxTextPair>>& list, bool firstIntoSecond);

  MpxCalendar& currentCalendar();
  MpxResource& currentResource();
  MpxTask& currentTask();
  MpxAssignment& currentAssignment();
  [[noreturn]] void failWithoutTexts() const;

  // Typed field readers: each reads one field unless the record has ended,
  // stores a non-empty one into the target through its value parser, leaves
  // the target as it was for an empty one, and returns whether the record has
  // ended.
  bool readText(std::string& target);
  bool readInteger(std::int32_t& target);
  bool readInteger16(std::int16_t& target);
  // A calendar named by its unique ID (a whole integer) or by its name.
  bool readCalendarReference(std::int32_t& uid, std::string& name);
  // A number of hours as seconds: the hours times 3600 plus 0.5, truncated.
  bool readHours(MpxDuration& target);
  bool readBoolean(bool& target);
  bool readCurrency(std::int64_t& target);
  bool readRate(MpxRate& target);
  bool readDate(std::int64_t& target);
  bool readDuration(MpxDuration& target);
  bool readWork(MpxDuration& target);
  bool readPercentage(double& target);
  bool readConstraint(std::int32_t& target);
  // A resource's cost accrual, a code or a name (parseMpxAccrual).
  bool readAccrual(std::int32_t& target);
  bool readPriority(std::int16_t& target);
  bool readDependencies(std::vector<MpxRelation>& target);
  bool skipField();
  // Reads the field; returns false when the record had already ended.
  bool nextField();
  // Runs parse on the field when there is a non-empty one.
  template <class Parse>
  bool readValue(Parse parse);
  MpxFieldPosition position() const;

  MpxTokenizer tokens_;
  MpxProjectData& data_;
  std::int32_t resourceCounter_ = 0;
  std::int32_t taskCounter_ = 0;
  std::int32_t calendarCounter_ = 0;
  std::int32_t assignmentCounter_ = 0;
  LinkMode linkMode_ = LinkMode::none;
  std::shared_ptr<MpxCalendar> calendar_;
  std::shared_ptr<MpxResource> resource_;
  std::shared_ptr<MpxTask> task_;
  std::shared_ptr<MpxAssignment> assignment_;
  std::vector<Column> resourceColumns_;
  std::vector<Column> taskColumns_;
  std::unordered_map<std::int32_t, std::shared_ptr<MpxResource>> resourcesById_;
  std::unordered_map<std::int32_t, std::shared_ptr<MpxTask>> tasksById_;
};

}  // namespace mpp
