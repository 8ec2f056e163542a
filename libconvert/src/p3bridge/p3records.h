#pragma once
// The records of a P3 or SureTrak project's files, as bytes with typed reads
// at fixed offsets. Every read stays inside the record: integers are
// little-endian and assembled byte by byte, a text "up to its first NUL" ends
// at the record's end when no NUL comes. Texts are the file's windows-1252
// bytes; decodeP3Text makes them UTF-8.
//
//   P3ActivityRecord record;
//   while (readNextACT(name, folder, record, cursor)) {
//     const std::string id = decodeP3Text(record.activityId());
//     const P3Date start = parseP3Date(record.startDateValue());
//   }

#include "p3bridge/p3dates.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace prj_convert {

template <std::size_t Length>
struct P3RecordBytes {
  static constexpr std::size_t kLength = Length;
  std::array<std::uint8_t, Length> bytes{};

  std::span<std::uint8_t> buffer() { return bytes; }
};

// Typed reads of a record's bytes; shared by the records and their tests.
namespace p3bytes {
std::int16_t int16At(std::span<const std::uint8_t> bytes, std::size_t offset);
std::int32_t int32At(std::span<const std::uint8_t> bytes, std::size_t offset);
std::uint32_t uint32At(std::span<const std::uint8_t> bytes, std::size_t offset);
std::int8_t int8At(std::span<const std::uint8_t> bytes, std::size_t offset);
// `length` bytes from `offset`, cut at the record's end.
std::string_view textAt(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t length);
// From `offset` up to the first NUL byte or the record's end.
std::string_view textToNulAt(std::span<const std::uint8_t> bytes, std::size_t offset);
// A day byte, a month byte (both signed) and a signed 16-bit year.
P3Date dateTripleAt(std::span<const std::uint8_t> bytes, std::size_t offset);
}  // namespace p3bytes

// The first record of DIR.P3: the project's own information.
struct P3ProjectRecord : P3RecordBytes<504> {
  std::int32_t projectStartValue() const;
  std::int32_t observedHolidayFlag() const;
  std::int32_t endDateValue() const;          // bytes 24-27
  std::int32_t endDateFallbackValue() const;  // bytes 284-287, used when the first is 0
  // The five integers the activity code widths are written in.
  std::array<std::int32_t, 5> codeWidthNumbers() const;
  std::int32_t dataDateValue() const;
  std::int32_t creationDateValue() const;
  std::string_view title() const;     // from byte 108 up to its first NUL
  std::int16_t calendarKind() const;  // 3 hourly, 5 daily, 6 weekly, 7 monthly
  // The width of WBS level `level` (0 to 19).
  std::int8_t wbsLevelWidth(std::size_t level) const;
};

inline constexpr int kP3CalendarSlots = 31;

// DIR.P3's record with the key of four blanks and 100003: calendar names.
struct P3CalendarNameRecord : P3RecordBytes<504> {
  // The name of calendar number `slot` + 1 (slot 0 to 30), 16 bytes.
  std::string_view name(int slot) const;
};

// DIR.P3's record with the key of four blanks and 100002: working weekdays.
struct P3CalendarWeekRecord : P3RecordBytes<504> {
  // Whether `weekday` (0 Monday ... 6 Sunday) works in calendar `slot` + 1.
  bool isWorkingDay(int slot, int weekday) const;
  // 3 or 5: the slot holds a calendar.
  std::uint8_t slotType(int slot) const;
  bool holdsCalendar(int slot) const;
};

// The keys of the two calendar records: four blanks and the number, little-endian.
std::string_view p3CalendarNameKey();
std::string_view p3CalendarWeekKey();

struct P3ActivityRecord : P3RecordBytes<244> {
  std::string_view activityId() const;  // 10 bytes
  std::int16_t freeFloat() const;
  std::int16_t calendarNumber() const;  // 1 to 31
  std::int16_t originalDuration() const;
  std::int16_t remainingDuration() const;
  std::int16_t startCode() const;
  std::int16_t finishCode() const;
  std::int32_t startDateValue() const;
  std::int32_t finishDateValue() const;
  std::int16_t totalFloat() const;
  // 0 task, 3 start milestone, 4 finish milestone, 5 hammock, 8 start flag, 9 finish flag.
  std::uint8_t activityType() const;
  // The code values side by side, from byte 72 up to its first NUL.
  std::string_view codeText() const;
  std::string_view description() const;  // 48 bytes
  P3Date startDate1() const;
  P3Date startDate2() const;
  P3Date finishDate1() const;
  P3Date finishDate2() const;
};

struct P3RelationshipRecord : P3RecordBytes<29> {
  std::string_view predecessorId() const;  // 10 bytes
  std::string_view successorId() const;    // 10 bytes
  // 1 start-to-start, 2 finish-to-start, 3 finish-to-finish, 4 start-to-finish.
  std::int16_t relationshipType() const;
  std::int16_t lag() const;
};

// TTL.P3: a code's title record, or one value of that code.
struct P3TitleRecord : P3RecordBytes<65> {
  std::int32_t codeNumber() const;
  // Whether the text from byte 4 up to its first NUL holds "********".
  bool isCodeTitle() const;
  std::string_view codeShortName() const;   // 8 bytes from byte 4
  std::string_view valueShortName() const;  // 12 bytes from byte 4
  std::string_view description() const;     // 48 bytes
  std::int8_t order() const;
};

struct P3StructureRecord : P3RecordBytes<104> {
  std::string_view elementCode() const;   // 48 bytes
  std::string_view elementTitle() const;  // 48 bytes
};

struct P3WbsAssignmentRecord : P3RecordBytes<61> {
  std::string_view activityId() const;   // 10 bytes
  std::string_view elementCode() const;  // 48 bytes
};

struct P3HolidayRecord : P3RecordBytes<10> {
  std::int16_t calendarNumber() const;
  std::int32_t firstDayValue() const;
  std::int32_t lastDayValue() const;  // 0 or less: the holiday is one day
};

}  // namespace prj_convert
