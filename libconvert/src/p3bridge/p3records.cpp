/*
 * Reads typed fields out of raw P3 records. Each record struct holds its bytes, and its methods
 * are fixed offsets handed to the readers in p3bytes, nearly all of which end in byteAt or textAt,
 * where the record's end is checked. Nothing is validated or converted here: dates go on to
 * parseP3Date or makeP3Date, texts to decodeP3Text. The texts are views into the record, so they
 * change or dangle once it is refilled or destroyed.
 */
#include "p3bridge/p3records.h"

#include <algorithm>

namespace prj_convert {

namespace p3bytes {

namespace {

// A byte past the end reads 0, so an integer that crosses the end keeps the bytes it has.
std::uint8_t byteAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return offset < bytes.size() ? bytes[offset] : std::uint8_t{0};
}

}  // namespace

// The lowest byte comes first: A3 86 01 00 reads as 0x000186A3, which is 100003. Each byte is
// widened to unsigned before its shift, so that a top byte of 0x80 or more does not run into an
// int's sign bit.
std::uint32_t uint32At(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(byteAt(bytes, offset)) |
         static_cast<std::uint32_t>(byteAt(bytes, offset + 1)) << 8 |
         static_cast<std::uint32_t>(byteAt(bytes, offset + 2)) << 16 |
         static_cast<std::uint32_t>(byteAt(bytes, offset + 3)) << 24;
}

std::int32_t int32At(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::int32_t>(uint32At(bytes, offset));
}

std::int16_t int16At(std::span<const std::uint8_t> bytes, std::size_t offset) {
  // The bytes FF FF make 0xFFFF and then -1, so floats and lags can be negative.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(byteAt(bytes, offset) | byteAt(bytes, offset + 1) << 8));
}

std::int8_t int8At(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::int8_t>(byteAt(bytes, offset));
}

std::string_view textAt(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t length) {
  // Must come before the subtraction, which would wrap around for an offset beyond the end.
  if (offset >= bytes.size()) return {};
  length = std::min(length, bytes.size() - offset);
  return {reinterpret_cast<const char*>(bytes.data() + offset), length};
}

std::string_view textToNulAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
  // The whole size serves as a length that is surely enough; textAt cuts it to what is left.
  // Without a NUL, find gives npos and substr keeps everything.
  const std::string_view rest = textAt(bytes, offset, bytes.size());
  return rest.substr(0, rest.find('\0'));
}

// The parts are taken as they stand, even when negative or out of range. Four zero bytes give a
// date for which isMissing is true.
P3Date dateTripleAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
  P3Date date;
  date.day = int8At(bytes, offset);
  date.month = int8At(bytes, offset + 1);
  date.year = int16At(bytes, offset + 2);
  return date;
}

}  // namespace p3bytes

using namespace p3bytes;

std::int32_t P3ProjectRecord::projectStartValue() const { return int32At(bytes, 12); }
std::int32_t P3ProjectRecord::observedHolidayFlag() const { return int32At(bytes, 16); }
std::int32_t P3ProjectRecord::endDateValue() const { return int32At(bytes, 24); }
std::int32_t P3ProjectRecord::endDateFallbackValue() const { return int32At(bytes, 284); }

std::array<std::int32_t, 5> P3ProjectRecord::codeWidthNumbers() const {
  std::array<std::int32_t, 5> numbers{};
  // The five numbers lie at 32, 36, 40, 44 and 48.
  for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = int32At(bytes, 32 + 4 * i);
  return numbers;
}

std::int32_t P3ProjectRecord::dataDateValue() const { return int32At(bytes, 60); }
std::int32_t P3ProjectRecord::creationDateValue() const { return int32At(bytes, 64); }
std::string_view P3ProjectRecord::title() const { return textToNulAt(bytes, 108); }
std::int16_t P3ProjectRecord::calendarKind() const { return int16At(bytes, 316); }
// Widths lie two bytes apart, level 0 at 328 and level 19 at 366; the byte after each is not read.
std::int8_t P3ProjectRecord::wbsLevelWidth(std::size_t level) const { return int8At(bytes, 328 + 2 * level); }

std::string_view P3CalendarNameRecord::name(int slot) const {
  if (slot < 0 || slot >= kP3CalendarSlots) return {};
  // The last slot, 30, starts at 488 and ends exactly at the record's end, 504.
  return textAt(bytes, 8 + 16 * static_cast<std::size_t>(slot), 16);
}

bool P3CalendarWeekRecord::isWorkingDay(int slot, int weekday) const {
  if (slot < 0 || slot >= kP3CalendarSlots || weekday < 0 || weekday > 6) return false;
  // Seven 16-bit flags per slot: Friday (4) of slot 2 is at 8 + 28 + 8 = 44. Any value other than
  // 0 means working.
  return int16At(bytes, 8 + 14 * static_cast<std::size_t>(slot) + 2 * static_cast<std::size_t>(weekday)) != 0;
}

std::uint8_t P3CalendarWeekRecord::slotType(int slot) const {
  if (slot < 0 || slot >= kP3CalendarSlots) return 0;
  // Indexed without byteAt, so the slot check above is what keeps this inside the record; slot 30
  // reads byte 472.
  return bytes[442 + static_cast<std::size_t>(slot)];
}

bool P3CalendarWeekRecord::holdsCalendar(int slot) const {
  // A slot out of range has type 0 and so holds no calendar.
  const std::uint8_t type = slotType(slot);
  return type == 3 || type == 5;
}

namespace {

// Four blanks and the number, little-endian: 100003 is 0x000186A3.
constexpr char kCalendarNameKey[] = {' ', ' ', ' ', ' ', '\xA3', '\x86', '\x01', '\x00'};
// 100002 is 0x000186A2, so the two keys differ in their fifth byte alone.
constexpr char kCalendarWeekKey[] = {' ', ' ', ' ', ' ', '\xA2', '\x86', '\x01', '\x00'};

}  // namespace

// The length is given because the key ends in a NUL byte: a view made from the pointer alone would
// be seven bytes long, not eight.
std::string_view p3CalendarNameKey() { return {kCalendarNameKey, sizeof kCalendarNameKey}; }
std::string_view p3CalendarWeekKey() { return {kCalendarWeekKey, sizeof kCalendarWeekKey}; }

std::string_view P3ActivityRecord::activityId() const { return textAt(bytes, 0, 10); }
std::int16_t P3ActivityRecord::freeFloat() const { return int16At(bytes, 12); }
std::int16_t P3ActivityRecord::calendarNumber() const { return int16At(bytes, 14); }
std::int16_t P3ActivityRecord::originalDuration() const { return int16At(bytes, 20); }
std::int16_t P3ActivityRecord::remainingDuration() const { return int16At(bytes, 22); }
std::int16_t P3ActivityRecord::startCode() const { return int16At(bytes, 24); }
std::int16_t P3ActivityRecord::finishCode() const { return int16At(bytes, 26); }
std::int32_t P3ActivityRecord::startDateValue() const { return int32At(bytes, 40); }
std::int32_t P3ActivityRecord::finishDateValue() const { return int32At(bytes, 44); }
std::int16_t P3ActivityRecord::totalFloat() const { return int16At(bytes, 56); }
std::uint8_t P3ActivityRecord::activityType() const { return bytes[68]; }
std::string_view P3ActivityRecord::codeText() const { return textToNulAt(bytes, 72); }
std::string_view P3ActivityRecord::description() const { return textAt(bytes, 136, 48); }
// Unlike startDateValue and finishDateValue, these four are already split into day, month and year
// and can go to makeP3Date without parseP3Date.
P3Date P3ActivityRecord::startDate1() const { return dateTripleAt(bytes, 212); }
P3Date P3ActivityRecord::startDate2() const { return dateTripleAt(bytes, 216); }
P3Date P3ActivityRecord::finishDate1() const { return dateTripleAt(bytes, 220); }
P3Date P3ActivityRecord::finishDate2() const { return dateTripleAt(bytes, 224); }

std::string_view P3RelationshipRecord::predecessorId() const { return textAt(bytes, 0, 10); }
std::string_view P3RelationshipRecord::successorId() const { return textAt(bytes, 12, 10); }
std::int16_t P3RelationshipRecord::relationshipType() const { return int16At(bytes, 24); }
std::int16_t P3RelationshipRecord::lag() const { return int16At(bytes, 26); }

std::int32_t P3TitleRecord::codeNumber() const { return int32At(bytes, 0); }
// The asterisks may stand anywhere before the first NUL, not just at one offset.
bool P3TitleRecord::isCodeTitle() const { return textToNulAt(bytes, 4).find("********") != std::string_view::npos; }
// Code and value titles share the bytes from 4 on: a code's name ends before byte 12, a value's
// before 16, where the description starts. isCodeTitle tells which of the two applies.
std::string_view P3TitleRecord::codeShortName() const { return textAt(bytes, 4, 8); }
std::string_view P3TitleRecord::valueShortName() const { return textAt(bytes, 4, 12); }
std::string_view P3TitleRecord::description() const { return textAt(bytes, 16, 48); }
std::int8_t P3TitleRecord::order() const { return int8At(bytes, 64); }

std::string_view P3StructureRecord::elementCode() const { return textAt(bytes, 8, 48); }
std::string_view P3StructureRecord::elementTitle() const { return textAt(bytes, 56, 48); }

std::string_view P3WbsAssignmentRecord::activityId() const { return textAt(bytes, 0, 10); }
std::string_view P3WbsAssignmentRecord::elementCode() const { return textAt(bytes, 12, 48); }

std::int16_t P3HolidayRecord::calendarNumber() const { return int16At(bytes, 0); }
// Offset 2 is not aligned for a 32-bit integer, which does not matter when it is assembled byte by
// byte.
std::int32_t P3HolidayRecord::firstDayValue() const { return int32At(bytes, 2); }
std::int32_t P3HolidayRecord::lastDayValue() const { return int32At(bytes, 6); }

}  // namespace prj_convert
