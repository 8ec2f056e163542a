/*
 * Builds small projects in memory, turns them into MPX text with writeMpx and checks the result in
 * two ways: against literal record lines, or by parsing the text again with mpxtest::readMpxText
 * and comparing values. The MpxValueText tests mostly call the functions that format money,
 * numbers, dates, times, spans and rates directly. A project's own settings shape its text:
 * declared task fields choose the task table columns, the default hours turn seconds into working
 * days, and the decimal separator affects the field delimiter. The shared helpers overwrite those
 * settings, so a test that needs other values must change them after calling the helper and before
 * writing.
 */
#include "mpxwriter.h"

#include "mpxreadertesting.h"
#include "mpxvaluetext.h"

#include "writertesting.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace mpp;
using writertest::date;
using writertest::day8h;
using writertest::hour;
using writertest::linesOf;

namespace {

// The settings the export gives a file: days, 8-hour days, "$" before two digits.
void setFileSettings(MpxProjectData& data) {
  // Many expected lines below spell these values out, so a change here breaks literals in several
  // tests; major version 4, for example, shows up as "4.0".
  data.fileInfo.programName = "Orvanto Project Manager";
  data.fileInfo.versionMajor = 4;
  data.fileInfo.codePage = "1252";
  data.currency = {"$", kMpxSymbolBefore, 2, ",", "."};
  data.defaults.durationUnits = kMpxUnitDays;
  data.defaults.workUnits = kMpxUnitDays;
  data.defaults.taskType = 1;
  // Lengths are held in seconds but written as hours: 5 * day8h appears as 40 in record 11.
  data.defaults.hoursPerDay.seconds = day8h;
  data.defaults.hoursPerWeek.seconds = 5 * day8h;
  data.defaults.standardRate = {0, kMpxRateHours};
  data.defaults.overtimeRate = {0, kMpxRateHours};
  data.defaults.taskUpdatesResource = true;
  data.defaults.splitsInProgressTasks = true;
  data.dateTime.timeFormat = true;
  data.dateTime.defaultStartTime.seconds = 8 * hour;
  data.dateTime.dateSeparator = "/";
  data.dateTime.timeSeparator = ":";
  data.dateTime.amText = "AM";
  data.dateTime.pmText = "PM";
}

// The sign of a lag can come from a negative lagSeconds or from the negative flag. The tests use
// both forms and expect the same minus sign in the text.
MpxRelation link(std::int32_t uid, std::int32_t type, std::int64_t lagSeconds = 0, bool negative = false,
                 bool elapsed = false) {
  MpxRelation relation;
  relation.predecessorUid = uid;
  relation.type = type;
  relation.lag = {elapsed, lagSeconds, negative};
  return relation;
}

std::string written(const MpxProjectData& data) {
  std::ostringstream out;
  writeMpx(out, data);
  return out.str();
}

// Returns the first match only, so the prefix has to be specific enough to single out a record,
// such as "70,Design" when there are several tasks. rfind with position 0 matches at the start of
// the line and nowhere else.
std::string lineStartingWith(const std::string& text, const std::string& start) {
  for (const std::string& line : linesOf(text))
    if (line.rfind(start, 0) == 0) return line;
  // A visible marker makes a missing record show up plainly in the failure message of EXPECT_EQ.
  return "<none>";
}

TEST(MpxWriter, FileStartsWithSettingsAndCalendarWeek) {
  MpxProjectData data;
  setFileSettings(data);
  auto calendar = std::make_shared<MpxCalendar>();
  calendar->name = "5 Day";
  // Only the number of ranges is set. The hours expected below, 8:00 to 12:00 and 13:00 to 17:00,
  // are those a new MpxCalendarDay already holds.
  for (MpxCalendarDay& day : calendar->days) day.rangeCount = day.dayType == kMpxWorkingDay ? 2 : 0;
  data.calendars[calendar->name] = calendar;
  const std::vector<std::string> lines = linesOf(written(data));
  // Must be an ASSERT: the comparison at the end takes begin() + 12, which would run past the end
  // of a shorter list.
  ASSERT_GE(lines.size(), 12u);
  // Some values change form on the way out. The thousands separator is itself a comma and so gets
  // quotes, the 8:00 default start becomes 480 minutes after midnight, and a non-working day has a
  // record 25 with its number but no times.
  const std::vector<std::string> expected = {
      "MPX,Orvanto Project Manager,4.0,1252",
      "10,$,1,2,\",\",.",
      "11,2,1,2,8,40,$0.00/h,$0.00/h,1,1",
      "12,0,1,480,/,:,AM,PM,0,0",
      "20,5 Day,0,1,1,1,1,1,0",
      "25,1",
      "25,2,8:00,12:00,13:00,17:00",
      "25,3,8:00,12:00,13:00,17:00",
      "25,4,8:00,12:00,13:00,17:00",
      "25,5,8:00,12:00,13:00,17:00",
      "25,6,8:00,12:00,13:00,17:00",
      "25,7",
  };
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 12), expected);
}

TEST(MpxWriter, CodePageIsWrittenAsItStands) {
  MpxProjectData data;
  setFileSettings(data);
  // An unknown page name must neither be rejected nor replaced; it is passed through as text.
  data.fileInfo.codePage = "no such page";
  EXPECT_EQ(linesOf(written(data)).front(), "MPX,Orvanto Project Manager,4.0,no such page");
}

// A field gets quotes when it holds the delimiter, a quote, a line feed or a carriage return, or
// when it starts or ends with a blank. Quotes inside are doubled, while a blank between words
// needs no quoting.
TEST(MpxWriter, FieldQuoting) {
  const struct {
    std::string_view value;
    std::string field;
  } cases[] = {
      {"plain", ",plain"},
      {"", ","},
      {"a,b", ",\"a,b\""},
      {"say \"hi\"", ",\"say \"\"hi\"\"\""},
      {"two\nlines", ",\"two\nlines\""},
      {"carriage\rreturn", ",\"carriage\rreturn\""},
      {" leading", ",\" leading\""},
      {"trailing ", ",\"trailing \""},
      {"inner blank", ",inner blank"},
  };
  for (const auto& c : cases) {
    // The program name is the first field of the first record.
    std::ostringstream single;
    // No settings are applied, so this relies on the comma being the delimiter of a default
    // project.
    MpxProjectData empty;
    empty.fileInfo.programName = std::string(c.value);
    writeMpx(single, empty);
    // Position 3 skips "MPX". The expected text begins with the delimiter, and cutting to its
    // length leaves the later fields of the record out of the comparison.
    EXPECT_EQ(single.str().substr(3, c.field.size()), c.field) << c.value;
  }
}

// Amounts are whole ten-thousandths: 12345678 stands for 1,234.5678. Surplus digits are cut, not
// rounded, which gives 1,234.56 and turns 50 (0.0050) into 0.00. More than four digits cannot be
// had, so 6 still yields four. The minus sign stays next to the number, after a leading symbol,
// and an unknown position such as 9 drops the symbol. The smallest 64-bit value is included
// because simply negating it would overflow.
TEST(MpxValueText, Currency) {
  const struct {
    std::int64_t amount;
    int position;
    int digits;
    std::string text;
  } cases[] = {
      {12345678, kMpxSymbolBefore, 2, "$1,234.56"},
      {50, kMpxSymbolBefore, 2, "$0.00"},
      {0, kMpxSymbolBefore, 2, "$0.00"},
      {-12345678, kMpxSymbolBefore, 2, "$-1,234.56"},
      {50, kMpxSymbolBefore, 4, "$0.0050"},
      {50, kMpxSymbolBefore, 0, "$0"},
      {12349999, kMpxSymbolBefore, 6, "$1,234.9999"},
      {12345670000, kMpxSymbolAfter, 0, "1,234,567$"},
      {10000, kMpxSymbolBeforeWithSpace, 1, "$ 1.0"},
      {-10000, kMpxSymbolAfterWithSpace, 1, "-1.0 $"},
      {10000, 9, 0, "1"},
      {std::numeric_limits<std::int64_t>::min(), kMpxSymbolBefore, 0, "$-922,337,203,685,477"},
  };
  for (const auto& c : cases) {
    const MpxCurrencyData currency{"$", c.position, c.digits, ",", "."};
    std::string text;
    appendMpxCurrency(text, c.amount, currency);
    EXPECT_EQ(text, c.text) << c.amount;
  }
}

TEST(MpxValueText, RealsDatesTimesAndSpans) {
  // Reals keep six significant digits without trailing zeros, so a third becomes 0.333333 and
  // 1,500,000 switches to exponent form.
  const auto real = [](double value) {
    std::string text;
    appendMpxReal(text, value);
    return text;
  };
  EXPECT_EQ(real(8), "8");
  EXPECT_EQ(real(7.5), "7.5");
  EXPECT_EQ(real(1.0 / 3), "0.333333");
  EXPECT_EQ(real(1.5e6), "1.5e+06");

  MpxProjectData::DateTimeSettings dateTime;
  dateTime.dateSeparator = "/";
  dateTime.timeSeparator = ":";
  dateTime.amText = "AM";
  dateTime.pmText = "PM";
  // Captures dateTime by reference and changes its order on each call, so the setting from one
  // call stays until the next one replaces it.
  const auto dateText = [&](std::int64_t value, int order) {
    dateTime.dateOrder = order;
    std::string text;
    appendMpxDate(text, value, dateTime);
    return text;
  };
  // The hour is dropped, and day and month have no leading zero.
  EXPECT_EQ(dateText(date(2020, 1, 5, 8), kMpxDateMonthDayYear), "1/5/2020");
  EXPECT_EQ(dateText(date(2020, 1, 5), kMpxDateDayMonthYear), "5/1/2020");
  EXPECT_EQ(dateText(date(2020, 1, 5), kMpxDateYearMonthDay), "2020/1/5");
  // Zero means no date and gives empty text, as do dates before 1970 and from the year 10000 on.
  // The last day of 9999 is still written.
  EXPECT_EQ(dateText(0, 0), "");
  EXPECT_EQ(dateText(date(1969, 12, 31), 0), "");
  EXPECT_EQ(dateText(date(9999, 12, 31, 17), 0), "12/31/9999");
  EXPECT_EQ(dateText(date(10000, 1, 1), 0), "");

  const auto timeText = [&](std::int64_t seconds, bool twentyFour) {
    dateTime.timeFormat = twentyFour;
    std::string text;
    appendMpxTime(text, {false, seconds, false}, dateTime);
    return text;
  };
  EXPECT_EQ(timeText(8 * hour, true), "8:00");
  EXPECT_EQ(timeText(17 * hour + 1800, true), "17:30");
  // The end of a day stays 24:00 in the 24-hour form instead of wrapping round to 0:00, so a range
  // that ends at midnight keeps its end.
  EXPECT_EQ(timeText(24 * hour, true), "24:00");
  EXPECT_EQ(timeText(24 * hour, false), "12:00 PM");
  EXPECT_EQ(timeText(0, false), "12:00 AM");
  EXPECT_EQ(timeText(12 * hour, false), "12:00 PM");
  EXPECT_EQ(timeText(17 * hour + 1800, false), "5:30 PM");

  MpxProjectData::Defaults defaults;
  defaults.hoursPerDay.seconds = day8h;
  defaults.hoursPerWeek.seconds = 5 * day8h;
  // Working spans are divided by the project's own lengths: 43200 seconds are 12 hours, which is
  // 1.5 days of 8 hours, and ten such days are 2 weeks of 40 hours.
  const auto span = [&](std::int64_t seconds, int unit) {
    std::string text;
    appendMpxSpan(text, {false, seconds, false}, unit, defaults);
    return text;
  };
  EXPECT_EQ(span(43200, kMpxUnitDays), "1.5");
  EXPECT_EQ(span(43200, kMpxUnitHours), "12");
  EXPECT_EQ(span(43200, kMpxUnitMinutes), "720");
  EXPECT_EQ(span(2 * 5 * day8h, kMpxUnitWeeks), "2");
  EXPECT_EQ(span(day8h, kMpxUnitMonths), "1");
  EXPECT_EQ(span(-14400, kMpxUnitDays), "-0.5");
  // Elapsed time keeps its kind and its clock units: a bare number reads back as working time.
  const auto elapsedSpan = [&](std::int64_t seconds, int unit) {
    std::string text;
    appendMpxSpan(text, {true, seconds, false}, unit, defaults);
    return text;
  };
  // Elapsed units ignore the working hours: a day is 24 hours, a week 7 days and a month 30 days.
  // So 36 hours are 1.5ed here, though they would be 4.5 working days of 8 hours.
  EXPECT_EQ(elapsedSpan(3 * 24 * hour, kMpxUnitDays), "3ed");
  EXPECT_EQ(elapsedSpan(36 * hour, kMpxUnitDays), "1.5ed");
  EXPECT_EQ(elapsedSpan(36 * hour, kMpxUnitHours), "36eh");
  EXPECT_EQ(elapsedSpan(90 * 60, kMpxUnitMinutes), "90em");
  EXPECT_EQ(elapsedSpan(14 * 24 * hour, kMpxUnitWeeks), "2ew");
  EXPECT_EQ(elapsedSpan(30 * 24 * hour, kMpxUnitMonths), "1emo");
  // A unit number that is not known falls back to elapsed days.
  EXPECT_EQ(elapsedSpan(2 * 24 * hour, 9), "2ed");
  EXPECT_EQ(elapsedSpan(-24 * hour, kMpxUnitDays), "-1ed");

  MpxCurrencyData currency{"$", kMpxSymbolBefore, 2, ",", "."};
  // The amount 100000 is 10.00 in ten-thousandths. A rate whose unit is 0 counts as not set and
  // gives empty text, even though its amount is not zero.
  const auto rate = [&](std::int32_t unit) {
    std::string text;
    appendMpxRate(text, {100000, unit}, currency);
    return text;
  };
  EXPECT_EQ(rate(0), "");
  EXPECT_EQ(rate(kMpxRateHours), "$10.00/h");
  EXPECT_EQ(rate(kMpxRateDays), "$10.00/d");
  EXPECT_EQ(rate(kMpxRateWeeks), "$10.00/w");
  EXPECT_EQ(rate(kMpxRateMonths), "$10.00/m");
  EXPECT_EQ(rate(kMpxRateYears), "$10.00/y");
  EXPECT_EQ(rate(kMpxRateMinutes), "$10.00/");
}

// The constraint goes into the file as a name, not a number, so the writer's names and those the
// reader accepts have to agree for types 0 to 7.
TEST(MpxValueText, ConstraintNamesReadBack) {
  for (std::int32_t type = 0; type <= 7; ++type) {
    MpxProjectData data;
    setFileSettings(data);
    // Declares Name (1) and Constraint Type (91). Without 91 the constraint would have no column
    // and could not come back.
    data.taskFields.set(1).set(91);
    auto task = data.newTask();
    task->uid = 1;
    task->constraintType = type;
    data.addTask(task);
    const auto back = mpxtest::readMpxText(written(data));
    // Stops before begin() is dereferenced on an empty task list.
    ASSERT_EQ(back->tasks.size(), 1u);
    EXPECT_EQ(back->tasks.begin()->second->constraintType, type) << mpxConstraintName(type);
  }
  // A number outside the known range is given the name of the default constraint.
  EXPECT_EQ(mpxConstraintName(99), "As soon as possible");
}

// Applies the file settings first, which replaces any currency and default hours already present,
// then declares 26 task columns. The tests show them written in ascending order of number,
// whatever order they are set in.
MpxProjectData& taskTableRecord(MpxProjectData& data) {
  setFileSettings(data);
  for (const int number :
       {1, 2, 3, 32, 35, 40, 43, 44, 52, 53, 54, 55, 56, 57, 58, 59, 68, 70, 80, 81, 90, 91, 93, 94, 95, 99})
    data.taskFields.set(number);
  return data;
}

TEST(MpxWriter, TaskTableWithPredecessorsNotesAndLinks) {
  MpxProjectData data;
  taskTableRecord(data);
  data.taskFields.set(71).set(74);  // one group: written once as Predecessors
  auto design = data.newTask();
  design->uid = design->id = 1;
  design->name = "Design";
  design->outlineLevel = 1;
  design->outlineNumber = "1";
  design->type = 1;
  design->duration.seconds = design->remainingDuration.seconds = 5 * day8h;
  design->earlyStart = date(2025, 3, 4, 8);
  design->earlyFinish = date(2025, 3, 8, 17);
  // Notes are not a column of record 70; they go into a record 71 of their own.
  design->notes = "Orvanto ID: A1000";
  data.addTask(design);
  auto build = data.newTask();
  build->uid = build->id = 2;
  build->name = "Build";
  // The line feed is written as byte 0x7F, so the note stays on one line of the file, and the
  // inner quotes are doubled.
  build->notes = "two\nlines \"quoted\"";
  // A zero lag is left out, giving 5FS, while two 8-hour days give 7SS+2. The list is a single
  // field whose entries are separated by commas, hence the quotes around it.
  build->predecessors = {link(5, kMpxFinishToStart), link(7, kMpxStartToStart, 2 * day8h)};
  data.addTask(build);
  auto lead = data.newTask();
  // Four hours are half of an 8-hour day. The second link carries its sign in the flag and the
  // third in the seconds, and both must come out as -0.5.
  lead->uid = lead->id = 3;
  lead->predecessors = {link(1, kMpxFinishToStart, 2 * day8h), link(2, kMpxFinishToFinish, 4 * hour, true),
                        link(2, kMpxStartToFinish, -4 * hour)};
  data.addTask(lead);

  const std::string text = written(data);
  EXPECT_EQ(lineStartingWith(text, "60,"),
            "60,Name,WBS,Outline Level,Actual Cost,Fixed Cost,Duration,Remaining Duration,% Complete,Early Start,"
            "Early Finish,Late Start,Late Finish,Baseline Start,Baseline Finish,Actual Start,Actual Finish,"
            "Constraint Date,Predecessors,Fixed,Milestone,ID,Constraint Type,Free Slack,Total Slack,Priority,"
            "Outline Number");
  // Numbers 71 and 74 were declared as well but do not appear, since 70 stands for the whole
  // group.
  EXPECT_EQ(lineStartingWith(text, "61,"),
            "61,1,2,3,32,35,40,43,44,52,53,54,55,56,57,58,59,68,70,80,81,90,91,93,94,95,99");
  EXPECT_EQ(lineStartingWith(text, "70,Design"),
            "70,Design,,1,$0.00,$0.00,5,5,0,3/4/2025,3/8/2025,,,,,,,,,YES,NO,1,As soon as possible,0,0,500,1");
  EXPECT_EQ(lineStartingWith(text, "71,\"Orvanto"), "71,\"Orvanto ID: A1000\"");
  EXPECT_EQ(lineStartingWith(text, "70,Build"),
            "70,Build,,0,$0.00,$0.00,0,0,0,,,,,,,,,,\"5FS,7SS+2\",NO,NO,2,As soon as possible,0,0,500,");
  EXPECT_EQ(lineStartingWith(text, "71,\"two"), "71,\"two\x7Flines \"\"quoted\"\"\"");
  // This task has no name to search by, so its link list is looked up in the whole text.
  EXPECT_NE(text.find(",\"1FS+2,2FF-0.5,2SF-0.5\","), std::string::npos);
}

TEST(MpxWriter, DeclaredTaskFieldsWithoutAValueRowWriteNothing) {
  // Text1, Resource Group and Cost1 have names and numbers, but no value the
  // writer takes from a task; an extra name the table lacks has no number.
  MpxProjectData data;
  setFileSettings(data);
  data.taskFields.reset();
  // Name, Text1, Resource Group, Cost1 and ID.
  for (const int field : {1, 4, 16, 36, 90}) data.taskFields.set(static_cast<std::size_t>(field));
  // Extra names follow the declared columns. Text2 is found as number 5, but the second name has
  // no number, so record 61 ends up one entry shorter than record 60.
  data.taskExtraFieldNames = {"Text2", "Nothing like it"};
  auto task = data.newTask();
  task->uid = task->id = 7;
  task->name = "Design";
  // One value for two extra names: the row stops after it.
  task->extraValues = {"first"};
  data.addTask(task);

  const std::string text = written(data);
  EXPECT_EQ(lineStartingWith(text, "60,"), "60,Name,Text1,Resource Group,Cost1,ID,Text2,Nothing like it");
  EXPECT_EQ(lineStartingWith(text, "61,"), "61,1,4,16,36,90,5");
  EXPECT_EQ(lineStartingWith(text, "70,"), "70,Design,7,first");
}

TEST(MpxWriter, HeaderAssignmentsAndTextPairs) {
  MpxProjectData data;
  setFileSettings(data);
  data.header.title = "Demo";
  data.header.calendarUid = 1;
  data.header.startDate = date(2025, 3, 4, 8);
  auto resource = data.newResource();
  resource->uid = 4;
  resource->id = 9;
  data.addResource(resource);
  auto task = data.newTask();
  task->uid = 1;
  auto known = std::make_shared<MpxAssignment>();
  known->resourceUid = 4;
  known->units = 0.5;
  known->work.seconds = day8h;
  known->start = date(2025, 3, 4, 8);
  // No resource with uid 5 exists in the project. Such an assignment is written as record 76 with
  // its message number, whereas the known one becomes record 75 with the resource's id 9 first and
  // its uid 4 last.
  auto unknown = std::make_shared<MpxAssignment>();
  unknown->resourceUid = 5;
  unknown->messageUid = 77;
  unknown->confirmed = true;
  task->assignments = {{4, known}, {5, unknown}};
  // Marks the task as recurring without an id, which yields a bare record 72.
  task->recurring = 1;
  data.addTask(task);
  // The two record types order their pair differently: record 80 puts the second text first,
  // record 81 keeps the order given.
  data.projectNames.push_back(std::make_shared<MpxTextPair>(MpxTextPair{"first", "second"}));
  data.ddeLinks.push_back(std::make_shared<MpxTextPair>(MpxTextPair{"link", "target"}));

  const std::vector<std::string> lines = linesOf(written(data));
  // Counts back from the end, so the header, settings and resource records can change without
  // touching this check. The first of the seven lines is left out of the comparison.
  const std::vector<std::string> tail(lines.end() - 7, lines.end());
  const std::vector<std::string> expected = {"70",
                                             "72",
                                             "75,9,0.5,1,0,0,0,$0.00,$0.00,$0.00,3/4/2025,,0,4",
                                             "76,77,1,0,,,0",
                                             "80,second,first",
                                             "81,link,target"};
  EXPECT_EQ(std::vector<std::string>(tail.begin() + 1, tail.end()), expected);
  const std::string header = lineStartingWith(written(data), "30,");
  EXPECT_EQ(header, "30,Demo,,,1,3/4/2025,,0,,,$0.00,$0.00,$0.00,0,0,0,0,0,0,0,0,,,,,0,0,,,");
}

TEST(MpxWriter, RecurrenceIdAndExceptions) {
  MpxProjectData data;
  setFileSettings(data);
  auto calendar = std::make_shared<MpxCalendar>();
  calendar->name = "Shifts";
  auto oneDay = std::make_shared<MpxCalendarException>();
  // When both dates are equal, the end date field stays empty; a longer exception has both dates
  // filled in.
  oneDay->fromDate = oneDay->toDate = date(2025, 12, 25);
  auto worked = std::make_shared<MpxCalendarException>();
  worked->fromDate = date(2025, 12, 27);
  worked->toDate = date(2025, 12, 28);
  worked->working = 1;
  // One range is counted, so a single pair of times follows the working flag.
  worked->rangeCount = 1;
  worked->ranges[0] = {{false, 9 * hour, false}, {false, 13 * hour, false}};
  calendar->exceptions = {oneDay, worked};
  data.calendars[calendar->name] = calendar;
  auto task = data.newTask();
  task->uid = 1;
  // An id on its own is enough to produce record 72, though the recurring mark is not set here.
  task->recurrenceId = 12;
  data.addTask(task);

  const std::string text = written(data);
  const std::vector<std::string> lines = linesOf(text);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "26,12/25/2025,,0"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "26,12/27/2025,12/28/2025,1,9:00,13:00"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "72,12"), lines.end());
}

TEST(MpxWriter, WrittenFileReadsBack) {
  MpxProjectData data;
  taskTableRecord(data);
  data.header.title = "Round, trip";
  data.header.company = "Acme";
  // Dates are written without their hour, so the round trip compares equal only because midnight
  // values are used.
  data.header.startDate = date(2025, 3, 4);
  auto calendar = std::make_shared<MpxCalendar>();
  calendar->name = "5 Day";
  for (MpxCalendarDay& day : calendar->days) day.rangeCount = day.dayType == kMpxWorkingDay ? 2 : 0;
  auto holiday = std::make_shared<MpxCalendarException>();
  holiday->fromDate = holiday->toDate = date(2025, 12, 25);
  calendar->exceptions.push_back(holiday);
  data.calendars[calendar->name] = calendar;
  auto first = data.newTask();
  first->uid = first->id = 1;
  // Combines a non-ASCII letter, the delimiter and quotes in one field.
  first->name = "Café, \"first\"";
  first->outlineNumber = "1";
  first->outlineLevel = 1;
  first->duration.seconds = 3 * day8h;
  first->percentComplete = 50;
  first->earlyStart = date(2025, 3, 4);
  first->earlyFinish = date(2025, 3, 6);
  first->constraintType = kMpxFinishNoLaterThan;
  first->constraintDate = date(2025, 3, 8);
  first->notes = "line one\nline two";
  data.addTask(first);
  auto second = data.newTask();
  second->uid = second->id = 2;
  // Outer blanks survive because the writer quotes such a field.
  second->name = " padded ";
  second->milestone = true;
  second->predecessors = {link(1, kMpxStartToStart, 2 * day8h)};
  data.addTask(second);

  const auto back = mpxtest::readMpxText(written(data));
  EXPECT_EQ(back->header.title, "Round, trip");
  EXPECT_EQ(back->header.company, "Acme");
  EXPECT_EQ(back->header.startDate, date(2025, 3, 4));
  ASSERT_EQ(back->calendars.count("5 Day"), 1u);
  const MpxCalendar& readCalendar = *back->calendars.at("5 Day");
  EXPECT_EQ(readCalendar.days[0].dayType, kMpxNonWorkingDay);
  EXPECT_EQ(readCalendar.days[1].rangeCount, 2);
  // Confirms that the second range was read too, not merely counted.
  EXPECT_EQ(readCalendar.days[1].ranges[1].to.seconds, 17 * hour);
  ASSERT_EQ(readCalendar.exceptions.size(), 1u);
  EXPECT_EQ(readCalendar.exceptions[0]->fromDate, date(2025, 12, 25));
  ASSERT_EQ(back->tasks.size(), 2u);
  // The checks take the first entry as task 1 and the next as task 2, so they rely on the tasks
  // being ordered by uid.
  const MpxTask& one = *back->tasks.begin()->second;
  EXPECT_EQ(one.name, "Café, \"first\"");
  EXPECT_EQ(one.duration.seconds, 3 * day8h);
  EXPECT_EQ(one.percentComplete, 50);
  EXPECT_EQ(one.earlyFinish, date(2025, 3, 6));
  EXPECT_EQ(one.constraintType, kMpxFinishNoLaterThan);
  EXPECT_EQ(one.constraintDate, date(2025, 3, 8));
  EXPECT_EQ(one.notes, "line one\nline two");
  const MpxTask& two = *std::next(back->tasks.begin())->second;
  EXPECT_EQ(two.name, " padded ");
  EXPECT_TRUE(two.milestone);
  ASSERT_EQ(two.predecessors.size(), 1u);
  EXPECT_EQ(two.predecessors[0].predecessorUid, 1);
  EXPECT_EQ(two.predecessors[0].type, kMpxStartToStart);
  EXPECT_EQ(two.predecessors[0].lag.seconds, 2 * day8h);
}

TEST(MpxWriter, ElapsedSpansReadBackAsTheSameClockTime) {
  // The unit and the length of the working day vary while the elapsed values stay the same, since
  // neither may alter the clock time that is read back.
  struct Case {
    const char* name;
    std::int32_t durationUnits;
    std::int64_t daySeconds;
    bool decimalComma = false;
  };
  const std::vector<Case> cases = {
      {"in days", kMpxUnitDays, day8h},
      {"in hours", kMpxUnitHours, day8h},
      {"in weeks", kMpxUnitWeeks, day8h},
      {"in months", kMpxUnitMonths, day8h},
      {"in days of 7.5 hours under a decimal comma", kMpxUnitDays, 27'000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MpxProjectData data;
    taskTableRecord(data);
    data.defaults.durationUnits = c.durationUnits;
    data.defaults.hoursPerDay.seconds = c.daySeconds;
    // Has to follow taskTableRecord, which would otherwise put the dollar settings back.
    if (c.decimalComma) data.currency = {"\x80", kMpxSymbolAfterWithSpace, 2, ".", ","};
    auto curing = data.newTask();
    curing->uid = curing->id = 1;
    // Three clock days are 3/7 of a week, which has no finite decimal form, so the weeks case also
    // requires the round trip to land on the exact second.
    curing->duration = curing->remainingDuration = {true, 3 * 24 * hour, false};
    data.addTask(curing);
    auto stripping = data.newTask();
    stripping->uid = stripping->id = 2;
    stripping->predecessors = {link(1, kMpxFinishToStart, 36 * hour, false, true),
                               link(1, kMpxStartToStart, 24 * hour, true, true)};
    data.addTask(stripping);

    const auto back = mpxtest::readMpxText(written(data));
    ASSERT_EQ(back->tasks.size(), 2u);
    EXPECT_EQ(back->tasks.at(1)->duration, curing->duration);
    EXPECT_EQ(back->tasks.at(1)->remainingDuration, curing->remainingDuration);
    const std::vector<MpxRelation>& links = back->tasks.at(2)->predecessors;
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].lag, (MpxDuration{true, 36 * hour, false}));
    // The link was built from 24 hours plus the negative flag; the expected value has the sign in
    // the seconds and the flag cleared.
    EXPECT_EQ(links[1].lag, (MpxDuration{true, -24 * hour, false}));
  }
}

// With a decimal comma the delimiter becomes a semicolon, since a comma could not do both jobs.
// This applies from the first record on, ahead of record 10 that states the separators.
TEST(MpxWriter, NumbersFollowTheDecimalCommaOfRecord10AndReadBack) {
  constexpr std::int64_t day = 27'000;  // 7.5 hours
  MpxProjectData data;
  taskTableRecord(data);
  data.currency = {"\x80", kMpxSymbolAfterWithSpace, 2, ".", ","};
  data.defaults.hoursPerDay.seconds = day;
  data.defaults.hoursPerWeek.seconds = 5 * day;
  // Returns the task after adding it. The project holds the same object, so a cost or links set
  // through the result still reach the file.
  const auto addTask = [&](std::int32_t uid, std::int64_t duration, std::int64_t remaining, double percent) {
    auto task = data.newTask();
    task->uid = task->id = uid;
    task->name = "Task " + std::to_string(uid);
    task->duration.seconds = duration;
    task->remainingDuration.seconds = remaining;
    task->percentComplete = percent;
    data.addTask(task);
    return task;
  };
  // 40500 seconds are 1.5 days of 27000. The remaining 9000 are a third, written as 0,333333; that
  // times 27000 is 8999.991, so the reader must round to get 9000 back. The cost is 1234.56, which
  // loses nothing at two digits.
  addTask(1, 3 * day / 2, day / 3, 12.5)->actualCost = 12'345'600;
  addTask(2, 2 * day, 2 * day, 0);
  addTask(3, day / 2, day / 2, 0)->predecessors = {link(1, kMpxStartToStart, day / 2),
                                                   link(2, kMpxFinishToFinish, -3 * day / 2)};

  const std::string text = written(data);
  EXPECT_EQ(lineStartingWith(text, "MPX"), "MPX;Orvanto Project Manager;4.0;1252");
  // The week is 5 * 27000 = 135000 seconds, or 37,5 hours. The currency symbol is a single byte
  // and is written unchanged.
  EXPECT_EQ(lineStartingWith(text, "11"), "11;2;1;2;7,5;37,5;0,00 \x80/h;0,00 \x80/h;1;1");
  // Duration, remaining duration and percent complete are neighbouring columns, so one search
  // covers all three.
  EXPECT_NE(lineStartingWith(text, "70;").find(";1,5;0,333333;12,5;"), std::string::npos);
  // The entries inside the link list are separated by the semicolon as well, which keeps them
  // apart from the decimal commas.
  EXPECT_NE(text.find(";\"1SS+0,5;2FF-1,5\";"), std::string::npos);

  const auto back = mpxtest::readMpxText(text);
  EXPECT_EQ(back->currency.decimalSeparator, ",");
  EXPECT_EQ(back->defaults.hoursPerDay.seconds, day);
  EXPECT_EQ(back->defaults.hoursPerWeek.seconds, 5 * day);
  ASSERT_EQ(back->tasks.size(), 3u);
  // Compares against the tasks that were written, looked up by uid, so the expected numbers are
  // not repeated here.
  for (const auto& [uid, task] : data.tasks) {
    SCOPED_TRACE(uid);
    const MpxTask& read = *back->tasks.at(uid);
    EXPECT_EQ(read.duration.seconds, task->duration.seconds);
    EXPECT_EQ(read.remainingDuration.seconds, task->remainingDuration.seconds);
    EXPECT_DOUBLE_EQ(read.percentComplete, task->percentComplete);
    EXPECT_EQ(read.actualCost, task->actualCost);
  }
  const std::vector<MpxRelation>& links = back->tasks.at(3)->predecessors;
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].type, kMpxStartToStart);
  EXPECT_EQ(links[0].lag.seconds, day / 2);
  EXPECT_EQ(links[1].predecessorUid, 2);
  EXPECT_EQ(links[1].lag.seconds, -3 * day / 2);
}

}  // namespace
