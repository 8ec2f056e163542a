#pragma once
// The records of a P3 project built from plain fields, so tests write
// projects as data: integers little-endian, texts given in UTF-8 and stored in
// windows-1252, dates as date values (YYYYMMDD) or date triples.
//
//   P3ActivityFields a;
//   a.id = "A100";
//   a.description = "Pour footings";
//   a.startDateValue = p3DateValue(2003, 3, 5);
//   a.startDate1 = {5, 3, 2003};
//   std::vector<std::uint8_t> bytes = encodeActivity(a);   // 244 bytes
//
//   P3ProjectData project;                   // every file of one project
//   project.activities.push_back(a);
//   project.addTo(*fake, folder, "ABCD");    // or project.writeTo(folder, "ABCD") for the test library

#include "fakerecordmanager.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace prj_convert {

// YYYYMMDD as one integer.
constexpr std::int32_t p3DateValue(int year, int month, int day) { return year * 10000 + month * 100 + day; }

struct P3DateTriple {
  std::int8_t day = 0;
  std::int8_t month = 0;
  std::int16_t year = 0;
};

struct P3ProjectFields {
  std::int32_t projectStart = 0;
  std::int32_t observedHolidayFlag = 1;
  std::int32_t endDate = 0;
  std::int32_t endDateFallback = 0;
  // Written as they stand; p3CodeWidthNumbers makes them from widths.
  std::array<std::int32_t, 5> codeWidthNumbers{};
  std::int32_t dataDate = 0;
  std::int32_t creationDate = 0;
  std::string title;  // NUL-terminated in the record when it fits
  std::int16_t calendarKind = 5;
  std::array<std::int8_t, 20> wbsLevelWidths{};
  std::array<std::uint8_t, 8> key{' ', ' ', ' ', ' ', 0, 0, 0, 0};
};

// The five integers that write these widths (each 1 to 99, at most 20) as the
// project record has them: four two-digit widths to an integer.
std::array<std::int32_t, 5> p3CodeWidthNumbers(const std::vector<int>& widths);

struct P3CalendarFields {
  int slot = 0;  // 0 to 30: calendar number slot + 1
  std::string name;
  // Monday first.
  std::array<bool, 7> workingDays{true, true, true, true, true, false, false};
  std::uint8_t slotType = 5;
};

struct P3ActivityFields {
  std::string id;
  std::int16_t freeFloat = 0;
  std::int16_t calendarNumber = 1;
  std::int16_t originalDuration = 0;
  std::int16_t remainingDuration = 0;
  std::int16_t startCode = 0;
  std::int16_t finishCode = 0;
  std::int32_t startDateValue = 0;
  std::int32_t finishDateValue = 0;
  std::int16_t totalFloat = 0;
  std::uint8_t activityType = 0;
  std::string codeText;  // NUL-terminated when it fits
  std::string description;
  P3DateTriple startDate1;
  P3DateTriple startDate2;
  P3DateTriple finishDate1;
  P3DateTriple finishDate2;
};

struct P3RelationshipFields {
  std::string predecessorId;
  std::string successorId;
  std::int16_t type = 2;
  std::int16_t lag = 0;
};

struct P3TitleFields {
  std::int32_t codeNumber = 1;
  // For a code's title: its short name (8 bytes) then "********"; for a
  // value: its short name (12 bytes).
  std::string text;
  std::string description;
  std::int8_t order = 0;
};

struct P3StructureFields {
  std::string code;
  std::string title;
};

struct P3WbsAssignmentFields {
  std::string activityId;
  std::string code;
};

struct P3HolidayFields {
  std::int16_t calendarNumber = 1;
  std::int32_t firstDay = 0;
  std::int32_t lastDay = 0;
};

// Fixed-length texts are padded with blanks; texts read up to a NUL end with one.
std::vector<std::uint8_t> encodeProject(const P3ProjectFields& fields);
std::vector<std::uint8_t> encodeCalendarNames(const std::vector<P3CalendarFields>& calendars);
std::vector<std::uint8_t> encodeCalendarWeeks(const std::vector<P3CalendarFields>& calendars);
std::vector<std::uint8_t> encodeActivity(const P3ActivityFields& fields);
std::vector<std::uint8_t> encodeRelationship(const P3RelationshipFields& fields);
std::vector<std::uint8_t> encodeTitle(const P3TitleFields& fields);
// A code's title record: its short name padded to 8, then "********".
P3TitleFields p3CodeTitle(std::int32_t codeNumber, const std::string& shortName, const std::string& description);
std::vector<std::uint8_t> encodeStructure(const P3StructureFields& fields);
std::vector<std::uint8_t> encodeWbsAssignment(const P3WbsAssignmentFields& fields);
std::vector<std::uint8_t> encodeHoliday(const P3HolidayFields& fields);

// Every file of one project.
struct P3ProjectData {
  P3ProjectFields project;
  std::vector<P3CalendarFields> calendars;
  std::vector<P3ActivityFields> activities;
  std::vector<P3RelationshipFields> relationships;
  std::vector<P3TitleFields> titles;
  std::vector<P3StructureFields> structure;
  std::vector<P3WbsAssignmentFields> wbsAssignments;
  std::vector<P3HolidayFields> holidays;

  // The seven files by their suffixes ("DIR.P3" ...). DIR.P3 holds the
  // project record, then the calendar name and week records when there are
  // calendars.
  std::vector<std::pair<std::string, FakeRecordFile>> files() const;
  // Each file at folder / (name + suffix).
  void addTo(FakeRecordManager& fake, const std::filesystem::path& folder, const std::string& name) const;
  bool writeTo(const std::filesystem::path& folder, const std::string& name) const;
};

}  // namespace prj_convert
