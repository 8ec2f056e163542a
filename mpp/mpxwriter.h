#pragma once
// Writes the exchange record as an MPX text file.
//
//   std::ostringstream out;
//   mpp::writeMpx(out, data);   // "MPX,Orvanto Project Manager,4.0,1252\n10,$,1,2,\",\",.\n..."
//
// The writer maps nothing: it writes what the record holds, record after
// record in the format's order. Text goes out byte for byte (the export has
// already put it in the code page that codePage names); no locale is built
// from the code page. Numbers take the decimal separator record 10 states,
// and under a decimal comma the fields are parted by semicolons
// ("MPX;...", "11;2;1;2;7,5;37,5;..."), so that the file reads back. Lines end in
// "\n" and reach the stream in chunks, never flushed; the caller tests the stream.

#include "mpxprojectdata.h"
#include "mpxtasksource.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace mpp {

void writeMpx(std::ostream& out, const MpxProjectData& data);
// The tasks come from the source; the record's own are not written.
void writeMpx(std::ostream& out, const MpxProjectData& data, MpxTaskSource& tasks);

class MpxWriter {
 public:
  MpxWriter(std::ostream& out, const MpxProjectData& data);
  MpxWriter(std::ostream& out, const MpxProjectData& data, MpxTaskSource& tasks);
  // Sends what is still buffered.
  ~MpxWriter();
  MpxWriter(const MpxWriter&) = delete;
  MpxWriter& operator=(const MpxWriter&) = delete;

  void writeAll();
  // The field separator and the value, quoted (quotation marks doubled) when
  // it holds the separator, a quotation mark or a line break, or starts or
  // ends with a blank: the reader would split or trim it otherwise.
  void writeField(std::string_view value);
  // Records go to the stream in chunks; this sends the buffered ones now.
  void flush();

 private:
  void beginRecord(std::string_view number);
  void endRecord();
  void writeIntegerField(std::int64_t value);
  void writeTimeField(const MpxDuration& time);
  void writeDateField(std::int64_t date);
  void writeCurrencyField(std::int64_t amount);

  void writeSettings();
  void writeCalendar(const MpxCalendar& calendar, std::string_view calendarRecord, std::string_view dayRecord,
                     std::string_view exceptionRecord);
  void writeHeader();
  void writeFieldLists(std::string_view namesRecord, std::string_view numbersRecord, const MpxFieldSet& fields,
                       const std::vector<std::string>& extraNames, bool tasks);
  void writeResource(const MpxResource& resource);
  void writeTask(const MpxTask& task);
  void writeResourceValue(const MpxResource& resource, int number);
  void writeTaskValue(const MpxTask& task, int number);
  void writeNotes(std::string_view number, std::string_view notes);
  void writeAssignment(const MpxAssignment& assignment);
  void writeTextPairs();
  // Record 10's decimal separator, which every number with a fraction takes.
  std::string_view decimal() const { return data_.currency.decimalSeparator; }

  // Writing record by record costs more than making the records on large schedules.
  static constexpr std::size_t kWriteChunk = 1 << 16;

  std::ostream& out_;
  const MpxProjectData& data_;
  std::optional<MpxRecordTasks> recordTasks_;
  MpxTaskSource* tasks_ = recordTasks_ ? &*recordTasks_ : nullptr;
  // A comma, or a semicolon under a decimal comma.
  char separator_ = ',';
  std::string line_;
  std::string value_;
};

}  // namespace mpp
