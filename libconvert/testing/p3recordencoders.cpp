/*
 * Builds the fixed-length binary records of a P3 project from plain field structs and groups them
 * into in-memory files. Each encoder makes a zeroed buffer of its record's full length and writes
 * the fields at fixed offsets through the small put helpers, so bytes that no field covers stay
 * zero. P3ProjectData::files runs the encoders over its lists, and addTo and writeTo pass the
 * result to a fake manager or to disk. The integer and fixed-length text helpers check no bounds,
 * so an offset plus its width must lie inside the buffer the encoder made.
 */
#include "p3recordencoders.h"

#include "btrieve/btrieveexception.h"
#include "p3bridge/p3files.h"
#include "p3bridge/p3records.h"
#include "windows1252.h"

#include <algorithm>
#include <string_view>

namespace prj_convert {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Goes through the unsigned type so that a negative value keeps its two's complement bits: -2 is
// 0xFFFE and lands as FE FF.
void putInt16(Bytes& bytes, std::size_t at, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  bytes[at] = static_cast<std::uint8_t>(bits);
  bytes[at + 1] = static_cast<std::uint8_t>(bits >> 8);
}

// The lowest byte goes first: the date value 20030305 is 0x0131A361 and lands as 61 A3 31 01.
void putInt32(Bytes& bytes, std::size_t at, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// A fixed-length field, padded with blanks, cut at its length.
void putText(Bytes& bytes, std::size_t at, std::size_t length, const std::string& utf8) {
  // Converted before it is measured, so `length` counts windows-1252 bytes: an é takes two bytes
  // in UTF-8 but one place in the field.
  const std::string text = base::utf8ToWindows1252(utf8);
  for (std::size_t i = 0; i < length; ++i)
    bytes[at + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : std::uint8_t{' '};
}

// A text read up to its NUL: the bytes, then a NUL when the record has room.
void putTextToNul(Bytes& bytes, std::size_t at, const std::string& utf8) {
  // The only limit below is the end of `bytes`, so a text that must stop before another field
  // needs a buffer of its own.
  const std::string text = base::utf8ToWindows1252(utf8);
  for (std::size_t i = 0; i < text.size() && at + i < bytes.size(); ++i)
    bytes[at + i] = static_cast<std::uint8_t>(text[i]);
  // A text that reaches the buffer's end gets no NUL: in a 64-byte buffer, 63 bytes leave room for
  // one and 64 do not.
  if (at + text.size() < bytes.size()) bytes[at + text.size()] = 0;
}

// Takes four bytes: 5 March 2003 becomes 05 03 D3 07, and a default triple four zeros.
void putTriple(Bytes& bytes, std::size_t at, const P3DateTriple& date) {
  bytes[at] = static_cast<std::uint8_t>(date.day);
  bytes[at + 1] = static_cast<std::uint8_t>(date.month);
  putInt16(bytes, at + 2, date.year);
}

// Copied without padding or a length check. The slots begin at byte 8, so a longer key would run
// into them.
void putCalendarKey(Bytes& bytes, std::string_view key) { std::copy(key.begin(), key.end(), bytes.begin()); }

}  // namespace

// Widths 3, 10 and 2 build up as 3, 310, 31002 and, with the missing fourth, 3100200; the other
// four numbers stay 0. The clamp holds each width to two digits, so the largest number, 99999999,
// fits 32 bits.
std::array<std::int32_t, 5> p3CodeWidthNumbers(const std::vector<int>& widths) {
  // Four two-digit widths to a number, missing ones as 00, which ends the
  // list; a first width below 10 loses its leading zero, as in the files.
  std::array<std::int32_t, 5> numbers{};
  // The fifth width opens the second number, and widths past the twentieth are ignored.
  for (std::size_t group = 0; group < numbers.size(); ++group) {
    for (std::size_t i = 4 * group; i < 4 * group + 4; ++i)
      numbers[group] = numbers[group] * 100 + (i < widths.size() ? std::clamp(widths[i], 0, 99) : 0);
  }
  return numbers;
}

Bytes encodeProject(const P3ProjectFields& fields) {
  Bytes bytes(504, 0);
  std::copy(fields.key.begin(), fields.key.end(), bytes.begin());
  putInt32(bytes, 12, fields.projectStart);
  putInt32(bytes, 16, fields.observedHolidayFlag);
  putInt32(bytes, 24, fields.endDate);
  for (std::size_t i = 0; i < 5; ++i) putInt32(bytes, 32 + 4 * i, fields.codeWidthNumbers[i]);
  putInt32(bytes, 60, fields.dataDate);
  putInt32(bytes, 64, fields.creationDate);
  // Put before the fields from 284 on: putTextToNul stops only at the record's end, and the later
  // puts then set their own bytes whatever the title's length.
  putTextToNul(bytes, 108, fields.title);
  putInt32(bytes, 284, fields.endDateFallback);
  putInt16(bytes, 316, fields.calendarKind);
  // One byte per level with a zero byte after it, from 328 for the first level to 366 for the
  // twentieth.
  for (std::size_t i = 0; i < 20; ++i) bytes[328 + 2 * i] = static_cast<std::uint8_t>(fields.wbsLevelWidths[i]);
  return bytes;
}

// A slot that no calendar names stays zero, not blank, and of two calendars with the same slot the
// later one wins.
Bytes encodeCalendarNames(const std::vector<P3CalendarFields>& calendars) {
  Bytes bytes(504, 0);
  putCalendarKey(bytes, p3CalendarNameKey());
  for (const P3CalendarFields& calendar : calendars) {
    // Slot 30 fills bytes 488 to 503, the last of the record, so a higher slot would write past
    // the buffer.
    if (calendar.slot < 0 || calendar.slot > 30) continue;
    putText(bytes, 8 + 16 * static_cast<std::size_t>(calendar.slot), 16, calendar.name);
  }
  return bytes;
}

Bytes encodeCalendarWeeks(const std::vector<P3CalendarFields>& calendars) {
  Bytes bytes(504, 0);
  putCalendarKey(bytes, p3CalendarWeekKey());
  for (const P3CalendarFields& calendar : calendars) {
    if (calendar.slot < 0 || calendar.slot > 30) continue;
    const std::size_t slot = static_cast<std::size_t>(calendar.slot);
    // Seven 16-bit flags take 14 bytes a slot, so slot 1 has its Monday at 22. The 31 slots end at
    // 442, where the slot types begin.
    for (std::size_t day = 0; day < 7; ++day)
      putInt16(bytes, 8 + 14 * slot + 2 * day, calendar.workingDays[day] ? 1 : 0);
    bytes[442 + slot] = calendar.slotType;
  }
  return bytes;
}

// The dates are given twice, as numbers at 40 and 44 and as triples from 212. Both are copied as
// they stand, so the caller has to keep them in agreement.
Bytes encodeActivity(const P3ActivityFields& fields) {
  Bytes bytes(244, 0);
  putText(bytes, 0, 10, fields.id);
  putInt16(bytes, 12, fields.freeFloat);
  putInt16(bytes, 14, fields.calendarNumber);
  putInt16(bytes, 20, fields.originalDuration);
  putInt16(bytes, 22, fields.remainingDuration);
  putInt16(bytes, 24, fields.startCode);
  putInt16(bytes, 26, fields.finishCode);
  putInt32(bytes, 40, fields.startDateValue);
  putInt32(bytes, 44, fields.finishDateValue);
  putInt16(bytes, 56, fields.totalFloat);
  bytes[68] = fields.activityType;
  // The code text ends before the description's bytes.
  Bytes codes(136 - 72, 0);
  // Cutting at the end of this 64-byte buffer is what keeps a long code text out of the
  // description at 136.
  putTextToNul(codes, 0, fields.codeText);
  std::copy(codes.begin(), codes.end(), bytes.begin() + 72);
  putText(bytes, 136, 48, fields.description);
  putTriple(bytes, 212, fields.startDate1);
  putTriple(bytes, 216, fields.startDate2);
  putTriple(bytes, 220, fields.finishDate1);
  putTriple(bytes, 224, fields.finishDate2);
  return bytes;
}

// The two IDs take 10 bytes each but start 12 apart; the bytes between the fields and the last one
// stay zero.
Bytes encodeRelationship(const P3RelationshipFields& fields) {
  Bytes bytes(29, 0);
  putText(bytes, 0, 10, fields.predecessorId);
  putText(bytes, 12, 10, fields.successorId);
  putInt16(bytes, 24, fields.type);
  putInt16(bytes, 26, fields.lag);
  return bytes;
}

Bytes encodeTitle(const P3TitleFields& fields) {
  Bytes bytes(65, 0);
  putInt32(bytes, 0, fields.codeNumber);
  putText(bytes, 4, 12, fields.text);
  putText(bytes, 16, 48, fields.description);
  bytes[64] = static_cast<std::uint8_t>(fields.order);
  return bytes;
}

// The name "Phase" gives "Phase", three blanks and four asterisks. With the description's four the
// record has eight asterisks in a row, at bytes 12 to 19, which leaves 44 bytes for the
// description itself.
P3TitleFields p3CodeTitle(std::int32_t codeNumber, const std::string& shortName, const std::string& description) {
  P3TitleFields fields;
  fields.codeNumber = codeNumber;
  std::string text = shortName.substr(0, 8);
  text.resize(8, ' ');
  // The title's marker runs past the 12 bytes of a value's name into the description.
  fields.text = text + "****";
  fields.description = "****" + description;
  return fields;
}

// The first eight bytes stay zero; code and title fill the rest, 8 + 48 + 48 = 104.
Bytes encodeStructure(const P3StructureFields& fields) {
  Bytes bytes(104, 0);
  putText(bytes, 8, 48, fields.code);
  putText(bytes, 56, 48, fields.title);
  return bytes;
}

Bytes encodeWbsAssignment(const P3WbsAssignmentFields& fields) {
  Bytes bytes(61, 0);
  putText(bytes, 0, 10, fields.activityId);
  putText(bytes, 12, 48, fields.code);
  return bytes;
}

// The fields are packed without gaps, 2 + 4 + 4 = 10 bytes.
Bytes encodeHoliday(const P3HolidayFields& fields) {
  Bytes bytes(10, 0);
  putInt16(bytes, 0, fields.calendarNumber);
  putInt32(bytes, 2, fields.firstDay);
  putInt32(bytes, 6, fields.lastDay);
  return bytes;
}

// Builds the files anew at each call, and gives all seven even when a list is empty.
std::vector<std::pair<std::string, FakeRecordFile>> P3ProjectData::files() const {
  // The declared record length comes from p3RecordLength while the encoders size their buffers
  // themselves, so a change to one must be made in the other.
  auto make = [](P3File file, std::uint16_t keyLength) {
    FakeRecordFile made;
    made.recordLength = static_cast<std::uint16_t>(p3RecordLength(file));
    made.keyLength = keyLength;
    return made;
  };
  FakeRecordFile directory = make(P3File::Directory, 8);
  directory.records.push_back(encodeProject(project));
  if (!calendars.empty()) {
    directory.records.push_back(encodeCalendarNames(calendars));
    directory.records.push_back(encodeCalendarWeeks(calendars));
  }
  FakeRecordFile act = make(P3File::Activities, 10);
  for (const P3ActivityFields& fields : activities) act.records.push_back(encodeActivity(fields));
  FakeRecordFile rel = make(P3File::Relationships, 10);
  for (const P3RelationshipFields& fields : relationships) rel.records.push_back(encodeRelationship(fields));
  FakeRecordFile ttl = make(P3File::Titles, 4);
  for (const P3TitleFields& fields : titles) ttl.records.push_back(encodeTitle(fields));
  FakeRecordFile str = make(P3File::Structure, 8);
  for (const P3StructureFields& fields : structure) str.records.push_back(encodeStructure(fields));
  FakeRecordFile wbs = make(P3File::WbsAssignments, 10);
  for (const P3WbsAssignmentFields& fields : wbsAssignments) wbs.records.push_back(encodeWbsAssignment(fields));
  FakeRecordFile hol = make(P3File::Holidays, 2);
  for (const P3HolidayFields& fields : holidays) hol.records.push_back(encodeHoliday(fields));
  return {{"DIR.P3", std::move(directory)}, {"ACT.P3", std::move(act)}, {"REL.P3", std::move(rel)},
          {"TTL.P3", std::move(ttl)},       {"STR.P3", std::move(str)}, {"WBS.P3", std::move(wbs)},
          {"HOL.P3", std::move(hol)}};
}

void P3ProjectData::addTo(FakeRecordManager& fake, const std::filesystem::path& folder, const std::string& name) const {
  // The list belongs to this loop alone, so its files can be moved out.
  for (auto& [suffix, file] : files()) fake.addFile((folder / (name + suffix)).string(), std::move(file));
}

bool P3ProjectData::writeTo(const std::filesystem::path& folder, const std::string& name) const {
  bool written = true;
  // The write stands left of && so that it runs even after an earlier failure; the other way
  // round, one failed file would skip the rest.
  for (const auto& [suffix, file] : files()) written = writeFakeRecordFile(folder / (name + suffix), file) && written;
  return written;
}

}  // namespace prj_convert
