/*
 * Encodes P3 records as raw bytes, copies them into the fixed-length record types and reads the
 * fields back through their accessors. Text accessors return the stored bytes, so padded or
 * non-ASCII text is compared after decodeP3Text. The remaining tests cover the helpers around the
 * records: the calendar keys, the code widths packed into decimal numbers, and the project names
 * and paths that lead to the files.
 */
#include "p3bridge/p3records.h"
#include "btrieve/btrieveexception.h"
#include "p3bridge/p3database.h"
#include "p3bridge/p3files.h"
#include "p3bridge/p3text.h"
#include "p3recordencoders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace prj_convert;

// Turns encoded bytes into a record. A wrong length fails the test without stopping it, so the
// copy takes the smaller of the two lengths and can neither run over the record nor read past the
// bytes.
template <class Record>
Record recordOf(const std::vector<std::uint8_t>& bytes) {
  Record record;
  EXPECT_EQ(bytes.size(), Record::kLength);
  std::copy_n(bytes.begin(), std::min(bytes.size(), Record::kLength), record.bytes.begin());
  return record;
}

TEST(P3Records, TheActivityRecordReadsItsFieldsAtTheirOffsets) {
  P3ActivityFields fields;
  fields.id = "A100";
  fields.freeFloat = -3;
  fields.calendarNumber = 31;
  fields.originalDuration = 20;
  fields.remainingDuration = 12;
  fields.startCode = 99;
  fields.finishCode = 4;
  fields.startDateValue = p3DateValue(2003, 3, 5);
  fields.finishDateValue = p3DateValue(2003, 3, 7);
  // Too large for one signed byte, so a reader that took a single byte or dropped the sign would
  // be found out.
  fields.totalFloat = -300;
  fields.activityType = 9;
  fields.codeText = "NOR01";
  fields.description = "Pour footings \xE2\x82\xAC";
  fields.startDate1 = {5, 3, 2003};
  // Negative parts show that day and year are read as signed numbers and passed on as they are,
  // without a check that they form a date.
  fields.startDate2 = {-1, 12, -2};
  fields.finishDate1 = {7, 3, 2003};
  fields.finishDate2 = {31, 12, 32767};
  const std::vector<std::uint8_t> bytes = encodeActivity(fields);
  // A few fields by their raw bytes, so that reader and writer cannot agree on a wrong offset.
  EXPECT_EQ(bytes[14], 31);
  EXPECT_EQ(bytes[24], 99);
  EXPECT_EQ(bytes[68], 9);
  EXPECT_EQ(bytes[72], 'N');
  EXPECT_EQ(bytes[136], 'P');
  EXPECT_EQ(bytes[212], 5);
  // The high byte of the year 32767, which is 0x7FFF, in finishDate2.
  EXPECT_EQ(bytes[227], 0x7F);

  const auto record = recordOf<P3ActivityRecord>(bytes);
  // The accessor keeps the blanks that fill the id up to ten characters; callers that want A100
  // have to decode it.
  EXPECT_EQ(record.activityId(), "A100      ");
  EXPECT_EQ(record.freeFloat(), -3);
  EXPECT_EQ(record.calendarNumber(), 31);
  EXPECT_EQ(record.originalDuration(), 20);
  EXPECT_EQ(record.remainingDuration(), 12);
  EXPECT_EQ(record.startCode(), 99);
  EXPECT_EQ(record.finishCode(), 4);
  // A date value holds the date in decimal digits: 2003 * 10000 + 3 * 100 + 5 = 20030305.
  EXPECT_EQ(record.startDateValue(), 20030305);
  EXPECT_EQ(record.finishDateValue(), 20030307);
  EXPECT_EQ(record.totalFloat(), -300);
  EXPECT_EQ(record.activityType(), 9);
  EXPECT_EQ(record.codeText(), "NOR01");
  EXPECT_EQ(decodeP3Text(record.description()), "Pour footings \xE2\x82\xAC");
  EXPECT_EQ(record.startDate1(), (P3Date{5, 3, 2003}));
  EXPECT_EQ(record.startDate2(), (P3Date{-1, 12, -2}));
  EXPECT_EQ(record.finishDate1(), (P3Date{7, 3, 2003}));
  EXPECT_EQ(record.finishDate2(), (P3Date{31, 12, 32767}));
}

TEST(P3Records, ATextUpToItsNulEndsAtTheRecordsEnd) {
  P3ActivityRecord activity;
  // With no zero byte in the record, only its end can stop the text. The code text starts at byte
  // 72 and the project title at byte 108, so each has the record's length less its start.
  std::fill(activity.bytes.begin(), activity.bytes.end(), std::uint8_t{'X'});
  EXPECT_EQ(activity.codeText().size(), P3ActivityRecord::kLength - 72);
  P3ProjectRecord project;
  std::fill(project.bytes.begin(), project.bytes.end(), std::uint8_t{'T'});
  EXPECT_EQ(project.title().size(), P3ProjectRecord::kLength - 108);
}

TEST(P3Records, TheSmallRecordsReadTheirFields) {
  const auto relationship = recordOf<P3RelationshipRecord>(encodeRelationship({"A100", "B200", 4, -8}));
  EXPECT_EQ(decodeP3Text(relationship.predecessorId()), "A100");
  EXPECT_EQ(decodeP3Text(relationship.successorId()), "B200");
  EXPECT_EQ(relationship.relationshipType(), 4);
  EXPECT_EQ(relationship.lag(), -8);

  P3TitleFields value;
  value.codeNumber = 7;
  value.text = "NORTHWEST";
  value.description = "North west side";
  // The lowest value of a signed byte; read as unsigned it would come back as 128.
  value.order = -128;
  const auto title = recordOf<P3TitleRecord>(encodeTitle(value));
  EXPECT_EQ(title.codeNumber(), 7);
  EXPECT_FALSE(title.isCodeTitle());
  EXPECT_EQ(decodeP3Text(title.valueShortName()), "NORTHWEST");
  EXPECT_EQ(decodeP3Text(title.description()), "North west side");
  EXPECT_EQ(title.order(), -128);
  // The same code number 7 can stand in a value's record and in the title of the code itself.
  // isCodeTitle() tells them apart, and each kind has its own accessor for the short name.
  const auto codeTitle = recordOf<P3TitleRecord>(encodeTitle(p3CodeTitle(7, "AREA", "Area")));
  EXPECT_TRUE(codeTitle.isCodeTitle());
  EXPECT_EQ(decodeP3Text(codeTitle.codeShortName()), "AREA");

  const auto element = recordOf<P3StructureRecord>(encodeStructure({"01.02", "Foundations"}));
  EXPECT_EQ(decodeP3Text(element.elementCode()), "01.02");
  EXPECT_EQ(decodeP3Text(element.elementTitle()), "Foundations");

  const auto assignment = recordOf<P3WbsAssignmentRecord>(encodeWbsAssignment({"A100", "01.02"}));
  EXPECT_EQ(decodeP3Text(assignment.activityId()), "A100");
  EXPECT_EQ(decodeP3Text(assignment.elementCode()), "01.02");

  const auto holiday = recordOf<P3HolidayRecord>(encodeHoliday({3, p3DateValue(1970, 12, 25), 0}));
  EXPECT_EQ(holiday.calendarNumber(), 3);
  EXPECT_EQ(holiday.firstDayValue(), 19701225);
  // A last day of zero is handed on as zero, not turned into a date.
  EXPECT_EQ(holiday.lastDayValue(), 0);
}

TEST(P3Records, TheCalendarRecordsHoldThirtyOneSlots) {
  std::vector<P3CalendarFields> calendars(2);
  calendars[0].slot = 0;
  calendars[0].name = "Standard";
  calendars[1].slot = 30;
  calendars[1].name = "Seven days";
  calendars[1].workingDays = {true, true, true, true, true, true, true};
  calendars[1].slotType = 3;
  const auto names = recordOf<P3CalendarNameRecord>(encodeCalendarNames(calendars));
  const auto weeks = recordOf<P3CalendarWeekRecord>(encodeCalendarWeeks(calendars));
  EXPECT_EQ(decodeP3Text(names.name(0)), "Standard");
  EXPECT_EQ(decodeP3Text(names.name(30)), "Seven days");
  // Slots run from 0 to 30, so 31 is the first one outside and gives an empty name.
  EXPECT_EQ(names.name(31), "");
  EXPECT_TRUE(weeks.isWorkingDay(0, 0));
  // Slot 0 keeps the default week of P3CalendarFields, which works on day 0 but not on day 5. Slot
  // 30 was given seven working days.
  EXPECT_FALSE(weeks.isWorkingDay(0, 5));
  EXPECT_TRUE(weeks.isWorkingDay(30, 6));
  EXPECT_TRUE(weeks.holdsCalendar(0));
  EXPECT_TRUE(weeks.holdsCalendar(30));
  EXPECT_FALSE(weeks.holdsCalendar(1));
  // The slot types take one byte for each slot, starting at byte 442.
  EXPECT_EQ(weeks.bytes[442 + 30], 3);
  EXPECT_EQ(std::string(names.bytes.begin(), names.bytes.begin() + 8), std::string(p3CalendarNameKey()));
  // The length of 8 has to be given because the key ends in a zero byte, which would otherwise be
  // lost. The two keys differ in a single byte.
  EXPECT_EQ(std::string(p3CalendarNameKey()), std::string("    \xA3\x86\x01\x00", 8));
  EXPECT_EQ(std::string(p3CalendarWeekKey()), std::string("    \xA2\x86\x01\x00", 8));
}

TEST(P3Records, CodeWidthsComeInPairsOfDigits) {
  // Each number holds up to four widths of two digits, taken from the left. A 00 ends the whole
  // list and not just its own number, so a first number of 0 hides the 4030201 behind it.
  const struct {
    std::array<std::int32_t, 5> numbers;
    std::vector<int> widths;
  } cases[] = {
      {{4030201, 0, 0, 0, 0}, {4, 3, 2, 1}},       // seven digits: a leading zero
      {{10203040, 0, 0, 0, 0}, {10, 20, 30, 40}},  // eight digits: as they are
      {{4030000, 0, 0, 0, 0}, {4, 3}},             // the first 00 ends the list
      {{4030201, 5000000, 0, 0, 0}, {4, 3, 2, 1, 5}},
      {{0, 4030201, 0, 0, 0}, {}},
      {{1010101, 1010101, 1010101, 1010101, 1010101}, std::vector<int>(20, 1)},
      {{123456789, 0, 0, 0, 0}, {12, 34, 56, 78}},  // each text cut to eight characters
      {{-5, 0, 0, 0, 0}, {}},                       // a sign is no width
      {{0, 0, 0, 0, 0}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeP3CodeWidths(c.numbers), c.widths) << c.numbers[0];
  // The way back: widths packed into numbers must unpack to the same list. Twenty widths fill all
  // five numbers, so no 00 is left to end the list.
  for (const std::vector<int>& widths :
       {std::vector<int>{4, 3}, std::vector<int>{10, 2, 5, 6, 7}, std::vector<int>(20, 9)})
    EXPECT_EQ(decodeP3CodeWidths(p3CodeWidthNumbers(widths)), widths);
}

TEST(P3Files, AProjectNameCanOnlyNameAFileInsideItsFolder) {
  // The name becomes part of a path, so separators, two dots in a row and a NUL are refused even
  // at the right length of four. Length is counted in characters, not bytes.
  const struct {
    std::string name;
    bool valid;
  } cases[] = {
      {"ABCD", true},
      {"efgh", true},
      {"\xC3\x84"
       "BCD",
       true},  // four characters, five bytes
      {"ABC", false},
      {"ABCDE", false},
      {"", false},
      {"A/BC", false},
      {"A\\BC", false},
      {"..AB", false},
      {"A..B", false},
      {std::string("AB\0D", 4), false},
  };
  for (const auto& c : cases) EXPECT_EQ(isValidP3ProjectName(c.name), c.valid) << c.name;
  EXPECT_EQ(p3FilePath("/data/p3", "ABCD", P3File::Activities), std::filesystem::path("/data/p3/ABCDACT.P3"));
  // A bad name must not yield a path at all: the function throws, and the status tells the caller
  // that the file name was the reason.
  try {
    p3FilePath("/data/p3", "../x", P3File::Directory);
    ADD_FAILURE();
  } catch (const btrieve_exception& e) {
    EXPECT_EQ(e.status(), kBtrieveStatusBadFileName);
  }
}

}  // namespace
