/*
 * Runs MPX text through the reader and compares the resulting project data with written-out
 * expectations. Fixture tests cover whole files with various separators, languages and link
 * columns, while inline tests build short files to pin a single rule or the exact position of an
 * error. The helpers in the unnamed namespace turn dates, time ranges, links and map keys into
 * plain values that compare in one expression. Records are looked up by unique ID, which the
 * reader assigns itself where the file has no column for it.
 */
#include "mpxreader.h"

#include "formaterror.h"
#include "mpxcivildate.h"
#include "mpxreadertesting.h"

#include <gtest/gtest.h>

#include <locale>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using namespace mpp;
using mpxtest::readMpxFixture;
using mpxtest::readMpxText;

namespace {

// Gives midnight of the day in seconds, so a time of day is simply added: date(2003, 1, 7) + 8 *
// hour is 08:00 on that day.
std::int64_t date(int year, int month, int day) { return secondsFromCivil({year, month, day}); }
constexpr std::int64_t hour = 3600;
// A working day of 28,800 seconds, equal to the default hours per day. Durations written in days
// are compared as multiples of it, so 2d is 57,600.
constexpr std::int64_t day8h = 8 * hour;

// Both ends are seconds after midnight with the two flags clear; range(9 * hour, 13 * hour) runs
// from 32,400 to 46,800.
MpxTimeRange range(std::int64_t from, std::int64_t to) { return {{false, from, false}, {false, to, false}}; }

// Throws for a missing task because ASSERT macros work only in functions that return void;
// GoogleTest reports the exception as a failure of the running test. The reference points into the
// project data, so that data must outlive it.
const MpxTask& task(const MpxProjectData& data, std::int32_t uid) {
  const auto found = data.tasks.find(uid);
  if (found == data.tasks.end()) throw std::runtime_error("no task " + std::to_string(uid));
  return *found->second;
}

const MpxResource& resource(const MpxProjectData& data, std::int32_t uid) {
  const auto found = data.resources.find(uid);
  if (found == data.resources.end()) throw std::runtime_error("no resource " + std::to_string(uid));
  return *found->second;
}

// A link as (other task, type, lag seconds, lag format), comparable in one go.
using Link = std::tuple<std::int32_t, std::int32_t, std::int64_t, std::int32_t>;
// In a successor list predecessorUid holds the unique ID of the successor, so the first value is
// the task at the other end in both directions. The type numbers in the expectations are 0 for
// finish-to-finish, 1 for finish-to-start and 3 for start-to-start. The order of the relations is
// kept and is part of the comparison.
std::vector<Link> links(const std::vector<MpxRelation>& relations) {
  std::vector<Link> result;
  for (const MpxRelation& r : relations) result.emplace_back(r.predecessorUid, r.type, r.lag.seconds, r.lagFormat);
  return result;
}

std::string repeated(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

// Returns the keys in the order of the map, which for tasks is ascending unique ID and not the
// order of the file. Comparing the whole list also catches records too many, which single lookups
// would miss.
std::vector<std::int32_t> keys(const auto& map) {
  std::vector<std::int32_t> result;
  for (const auto& [key, value] : map) result.push_back(key);
  return result;
}

}  // namespace

// The broadest test: one file with settings, calendars, resources, tasks and assignments, so that
// references between the record types can be checked. Exact counts next to the single values make
// sure that nothing extra was read.
TEST(MpxReader, ReadsAProject98FileWithCalendarsResourcesTasksLinksAndAssignments) {
  const auto data = readMpxFixture("project98_calendars_resources_tasks.mpx");

  EXPECT_EQ(data->fileInfo.programName, "Microsoft Project for Windows");
  EXPECT_EQ(data->fileInfo.codePage, "1252");
  EXPECT_EQ(data->fileInfo.versionMajor, 4);
  EXPECT_EQ(data->fileInfo.versionMinor, 0);

  EXPECT_EQ(data->currency.symbol, "$");
  EXPECT_EQ(data->currency.thousandsSeparator, ",");
  EXPECT_EQ(data->defaults.workUnits, 1);
  EXPECT_EQ(data->defaults.hoursPerDay.seconds, day8h);
  EXPECT_EQ(data->defaults.hoursPerWeek.seconds, 40 * hour);
  EXPECT_EQ(data->defaults.standardRate, (MpxRate{100000, 2}));
  EXPECT_EQ(data->defaults.overtimeRate, (MpxRate{150000, 2}));
  EXPECT_TRUE(data->defaults.taskUpdatesResource);
  EXPECT_FALSE(data->defaults.splitsInProgressTasks);
  EXPECT_EQ(data->dateTime.dateFormat, 20);
  EXPECT_EQ(data->dateTime.barTextDateFormat, 10);
  EXPECT_EQ(data->dateTime.defaultStartTime.seconds, 8 * hour);
  // The currency settings are kept twice, as plain fields and as a facet of a std::locale, so a
  // change to one has to reach the other.
  EXPECT_EQ(std::use_facet<std::moneypunct<char>>(data->currencyLocale).curr_symbol(), "$");

  ASSERT_EQ(data->calendars.size(), 1u);
  const MpxCalendar& standard = *data->calendars.at("Standard");
  EXPECT_EQ(standard.uid, 1);
  EXPECT_TRUE(standard.isBaseCalendar);
  EXPECT_EQ(standard.days[0].dayType, 0);
  EXPECT_EQ(standard.days[1].dayType, 1);
  EXPECT_EQ(standard.days[6].dayType, 0);  // hours do not change the day's type
  EXPECT_EQ(standard.days[6].rangeCount, 1);
  EXPECT_EQ(standard.days[6].ranges[0], range(9 * hour, 13 * hour));
  ASSERT_EQ(standard.exceptions.size(), 2u);
  EXPECT_EQ(standard.exceptions[0]->fromDate, date(1998, 12, 25));
  EXPECT_EQ(standard.exceptions[0]->toDate, date(1998, 12, 26));
  // The exception that is not working has no time ranges, while the working one below has a single
  // range from 10:00 to 14:00.
  EXPECT_EQ(standard.exceptions[0]->working, 0);
  EXPECT_EQ(standard.exceptions[0]->rangeCount, 0);
  EXPECT_EQ(standard.exceptions[1]->fromDate, date(1999, 1, 2));
  EXPECT_EQ(standard.exceptions[1]->toDate, date(1999, 1, 2));
  EXPECT_EQ(standard.exceptions[1]->working, 1);
  EXPECT_EQ(standard.exceptions[1]->rangeCount, 1);
  EXPECT_EQ(standard.exceptions[1]->ranges[0], range(10 * hour, 14 * hour));

  EXPECT_EQ(data->header.title, "Bridge Repair");
  EXPECT_EQ(data->header.company, "Acme Works");
  EXPECT_EQ(data->header.manager, "Ann Lee");
  // The header refers to the calendar by unique ID, here 1, the uid of Standard checked above. The
  // file that names its calendar in the header, tested further down, ends with 0 in this field.
  EXPECT_EQ(data->header.calendarUid, 1);
  EXPECT_EQ(data->header.startDate, date(1998, 1, 5));
  EXPECT_EQ(data->header.finishDate, date(1998, 2, 27));
  EXPECT_EQ(data->header.currentDate, date(1998, 1, 2));
  EXPECT_EQ(data->header.comments, "Two \"phases\", one crew");

  EXPECT_EQ(data->resourceExtraFieldNames, std::vector<std::string>{"Text1"});
  // The loop shows that the expected bits are set and the count that no others are; one check
  // without the other would let a missing or a surplus column pass.
  for (const int field : {1, 2, 40, 41, 42, 48, 49}) EXPECT_TRUE(data->resourceFields.test(field)) << field;
  EXPECT_EQ(data->resourceFields.count(), 7u);
  EXPECT_EQ(keys(data->resources), (std::vector<std::int32_t>{11, 12}));
  const MpxResource& carpenter = resource(*data, 11);
  EXPECT_EQ(carpenter.id, 1);
  EXPECT_EQ(carpenter.name, "Carpenter");
  EXPECT_EQ(carpenter.initials, "C");
  EXPECT_DOUBLE_EQ(carpenter.maxUnits, 2.0);
  EXPECT_EQ(carpenter.standardRate, (MpxRate{200000, 2}));
  EXPECT_EQ(carpenter.baseCalendar, "Standard");
  EXPECT_EQ(carpenter.extraValues, std::vector<std::string>{"Night shift"});
  EXPECT_EQ(carpenter.notes, "Brings own tools");
  ASSERT_TRUE(carpenter.calendar);
  EXPECT_EQ(carpenter.calendar->uid, 2);  // base and resource calendars share one counter
  EXPECT_EQ(carpenter.calendar->name, "Carpenter");
  EXPECT_FALSE(carpenter.calendar->isBaseCalendar);
  EXPECT_EQ(carpenter.calendar->baseCalendarUid, 1);
  EXPECT_EQ(carpenter.calendar->days[1].dayType, 2);
  EXPECT_EQ(carpenter.calendar->days[1].rangeCount, 2);
  EXPECT_EQ(carpenter.calendar->days[1].ranges[0], range(7 * hour, 11 * hour));
  EXPECT_EQ(carpenter.calendar->days[1].ranges[1], range(12 * hour, 16 * hour));
  const MpxResource& crane = resource(*data, 12);
  EXPECT_EQ(crane.standardRate, (MpxRate{1200000, 3}));
  // An empty column still takes its place as an empty string, so the values stay in step with
  // resourceExtraFieldNames.
  EXPECT_EQ(crane.extraValues, std::vector<std::string>{""});
  EXPECT_FALSE(crane.calendar);

  EXPECT_EQ(data->taskExtraFieldNames, std::vector<std::string>{"Text1"});
  for (const int field : {1, 3, 40, 50, 51, 68, 70, 81, 90, 91, 98}) EXPECT_TRUE(data->taskFields.test(field)) << field;
  EXPECT_EQ(data->taskFields.count(), 11u);
  EXPECT_EQ(keys(data->tasks), (std::vector<std::int32_t>{101, 102, 103}));

  const MpxTask& design = task(*data, 101);
  EXPECT_EQ(design.id, 1);
  EXPECT_EQ(design.name, "Design");
  EXPECT_EQ(design.duration.seconds, 5 * day8h);
  EXPECT_EQ(design.start, date(1998, 1, 5));
  EXPECT_EQ(design.finish, date(1998, 1, 9));
  EXPECT_EQ(design.outlineLevel, 1);
  EXPECT_EQ(design.extraValues, std::vector<std::string>{"Phase A"});
  EXPECT_EQ(design.notes, "First line\nsecond line");
  EXPECT_EQ(links(design.predecessors), std::vector<Link>{});
  // These are the mirror of links listed at tasks 102 and 103. Type and lag are carried over: task
  // 102 names 101 with type 1 and two days, so 101 gets 102 with type 1 and 57,600 seconds. The
  // lag format alone differs, 0 here against 2 there.
  EXPECT_EQ(links(design.successors), (std::vector<Link>{{102, 1, 2 * day8h, 0}, {103, 0, 0, 0}}));
  ASSERT_EQ(keys(design.assignments), std::vector<std::int32_t>{11});
  const MpxAssignment& designer = *design.assignments.at(11);
  EXPECT_EQ(designer.uid, 1);
  EXPECT_EQ(designer.taskUid, 101);
  EXPECT_DOUBLE_EQ(designer.units, 1.0);
  EXPECT_EQ(designer.work.seconds, 40 * hour);
  EXPECT_EQ(designer.start, date(1998, 1, 5));
  EXPECT_EQ(designer.finish, date(1998, 1, 9));
  EXPECT_EQ(designer.messageUid, 7);
  EXPECT_TRUE(designer.confirmed);
  EXPECT_FALSE(designer.responsePending);
  EXPECT_EQ(designer.updateStart, date(1998, 1, 5));
  EXPECT_EQ(designer.updateFinish, date(1998, 1, 6));
  EXPECT_EQ(designer.scheduleId, 3);

  const MpxTask& build = task(*data, 102);
  EXPECT_EQ(build.constraintType, 6);
  EXPECT_EQ(build.constraintDate, date(1998, 1, 12));
  EXPECT_EQ(links(build.predecessors), (std::vector<Link>{{101, 1, 2 * day8h, 2}}));
  EXPECT_EQ(links(build.successors), (std::vector<Link>{{103, 1, 0, 0}}));
  ASSERT_EQ(keys(build.assignments), (std::vector<std::int32_t>{11, 12}));
  // Assignment numbers run on across tasks: the one of Design took 1, so this task has 2 and 3.
  // The map is sorted by resource unique ID, not by these numbers, which is why resource 11 comes
  // first although its assignment has the higher number.
  EXPECT_EQ(build.assignments.at(12)->uid, 2);
  EXPECT_DOUBLE_EQ(build.assignments.at(12)->units, 0.5);
  EXPECT_EQ(build.assignments.at(12)->work.seconds, 5 * day8h);
  EXPECT_EQ(build.assignments.at(11)->uid, 3);
  EXPECT_EQ(build.assignments.at(11)->work.seconds, 80 * hour);

  const MpxTask& handover = task(*data, 103);
  EXPECT_TRUE(handover.milestone);
  EXPECT_EQ(handover.duration.seconds, 0);
  EXPECT_EQ(links(handover.predecessors), (std::vector<Link>{{101, 0, 0, 2}, {102, 1, 0, 2}}));

  ASSERT_EQ(data->projectNames.size(), 1u);
  EXPECT_EQ(data->projectNames[0]->first, "c:\\projects\\bridge.mpp");
  EXPECT_EQ(data->projectNames[0]->second, "Bridge");
  ASSERT_EQ(data->ddeLinks.size(), 1u);
  EXPECT_EQ(data->ddeLinks[0]->first, "Excel");
  EXPECT_EQ(data->ddeLinks[0]->second, "budget.xls");
}

TEST(MpxReader, ReadsSemicolonsAndDecimalCommas) {
  const auto data = readMpxFixture("semicolons_decimal_commas.mpx");
  // The symbol is the raw byte of the file, 0x80, which is the euro sign in code page 1252; the
  // reader does not convert it to UTF-8.
  EXPECT_EQ(data->currency.symbol, "\x80");
  EXPECT_EQ(data->currency.symbolPosition, 2);
  EXPECT_EQ(data->currency.thousandsSeparator, ".");
  EXPECT_EQ(data->currency.decimalSeparator, ",");
  EXPECT_EQ(data->defaults.standardRate, (MpxRate{125000, 2}));
  EXPECT_EQ(data->dateTime.dateOrder, 1);
  // True stands for the 24-hour clock, the setting that is false in the MPX defaults.
  EXPECT_TRUE(data->dateTime.timeFormat);
  EXPECT_EQ(data->dateTime.dateSeparator, ".");
  EXPECT_EQ(data->dateTime.amText, "AM");  // empty fields keep the defaults
  const MpxCalendar& standard = *data->calendars.at("Standard");
  EXPECT_EQ(standard.days[1].rangeCount, 2);
  EXPECT_EQ(standard.days[1].ranges[1], range(13 * hour, 17 * hour));

  const MpxResource& mason = resource(*data, 1);
  EXPECT_EQ(mason.name, "Maurer");
  EXPECT_EQ(mason.standardRate, (MpxRate{455000, 2}));
  EXPECT_EQ(mason.costPerUse, 12500000);

  EXPECT_EQ(keys(data->tasks), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(task(*data, 1).start, date(1998, 1, 5));
  EXPECT_EQ(task(*data, 1).cost, 12345600);
  EXPECT_DOUBLE_EQ(task(*data, 1).percentComplete, 0.5);
  // This amount is far above 4,294,967,295, so costs need more than 32 bits on the whole way from
  // the text to the field.
  EXPECT_EQ(task(*data, 2).cost, 123456789000);
  // A quoted list keeps the file's separator between its links.
  EXPECT_EQ(links(task(*data, 3).predecessors), (std::vector<Link>{{1, 1, 0, 2}, {2, 1, 0, 2}}));
  EXPECT_EQ(links(task(*data, 1).successors), (std::vector<Link>{{2, 1, 0, 0}, {3, 1, 0, 0}}));
}

TEST(MpxReader, ReadsAFileThatNamesItsCalendarAndWritesWeekDays) {
  const auto data = readMpxFixture("project_calendar_by_name.mpx");
  // A calendar given by name is kept as a name and the unique ID stays 0, so code that needs the
  // project calendar must look it up by name in data->calendars in this case.
  EXPECT_EQ(data->header.calendarName, "Six Day");
  EXPECT_EQ(data->header.calendarUid, 0);
  EXPECT_EQ(data->header.startDate, date(2015, 3, 2));
  EXPECT_EQ(data->header.finishDate, date(2015, 3, 12));
  EXPECT_EQ(data->header.currentDate, date(2015, 2, 27));
  // The word NA is accepted as a date and gives 0, the same value that a cleared header date has.
  EXPECT_EQ(data->header.baselineStart, 0) << "NA";
  EXPECT_EQ(data->header.duration.seconds, 10 * day8h);
  EXPECT_EQ(data->defaults.hoursPerDay.seconds, day8h);
  EXPECT_EQ(data->calendars.at("Six Day")->days[6].dayType, 1);

  EXPECT_EQ(keys(data->tasks), (std::vector<std::int32_t>{1, 2, 3}));
  // 2 to 7 March 2015 runs from Monday to Saturday, so the six days of this task fit a calendar
  // that works on Saturdays.
  EXPECT_EQ(task(*data, 1).duration.seconds, 6 * day8h);
  EXPECT_EQ(task(*data, 1).start, date(2015, 3, 2));
  EXPECT_EQ(task(*data, 1).finish, date(2015, 3, 7));
  EXPECT_EQ(task(*data, 2).start, date(2015, 3, 9));
  EXPECT_TRUE(task(*data, 3).milestone);
  EXPECT_EQ(links(task(*data, 3).predecessors), (std::vector<Link>{{2, 1, 0, 2}}));
}

TEST(MpxReader, ReadsEveryNumberAndDateOfAGermanFileInItsOwnSeparators) {
  const auto data = readMpxFixture("german_separators_and_long_dates.mpx");
  EXPECT_EQ(data->fileInfo.listSeparator, ';');
  EXPECT_EQ(data->defaults.hoursPerDay.seconds, day8h);
  EXPECT_EQ(data->defaults.hoursPerWeek.seconds, 40 * hour);
  EXPECT_EQ(data->defaults.standardRate, (MpxRate{125'000, 2}));
  EXPECT_EQ(data->defaults.overtimeRate, (MpxRate{187'500, 2}));

  const MpxProjectData::ProjectHeader& h = data->header;
  EXPECT_EQ(h.calendarName, "Standard");
  EXPECT_EQ(h.startDate, date(2003, 1, 7));
  EXPECT_EQ(h.finishDate, date(2003, 1, 24));
  EXPECT_EQ(h.currentDate, date(2003, 1, 6));
  EXPECT_EQ(h.cost, 34'562'100);
  // Work and duration are both held in seconds: 1,240 hours are 4,464,000 and the 14 days below
  // are 403,200.
  EXPECT_EQ(h.work.seconds, 1240 * hour);
  EXPECT_EQ(h.duration.seconds, 14 * day8h);

  const MpxCalendar& standard = *data->calendars.at("Standard");
  ASSERT_EQ(standard.exceptions.size(), 1u);
  EXPECT_EQ(standard.exceptions[0]->fromDate, date(2003, 1, 20));
  EXPECT_EQ(standard.exceptions[0]->toDate, date(2003, 1, 21));
  EXPECT_EQ(standard.days[1].ranges[1], range(13 * hour, 17 * hour));

  const MpxResource& layer = resource(*data, 1);
  EXPECT_DOUBLE_EQ(layer.maxUnits, 1.5);
  EXPECT_EQ(layer.standardRate, (MpxRate{455'000, 2}));
  EXPECT_EQ(layer.costPerUse, 12'500'000);

  const MpxTask& ground = task(*data, 1);
  EXPECT_EQ(ground.duration.seconds, 5 * day8h);
  EXPECT_EQ(ground.work.seconds, 1200 * hour);
  // Here the times of day from the file are part of the dates, 08:00 for the start and 17:00 for
  // the finish. Dates in the fixtures without times come out at midnight.
  EXPECT_EQ(ground.start, date(2003, 1, 7) + 8 * hour);
  EXPECT_EQ(ground.finish, date(2003, 1, 13) + 17 * hour);
  EXPECT_DOUBLE_EQ(ground.percentComplete, 0.505);
  EXPECT_EQ(ground.cost, 12'345'600);
  const MpxTask& screed = task(*data, 2);
  EXPECT_EQ(screed.start, date(2003, 1, 16) + 8 * hour);
  EXPECT_EQ(screed.finish, date(2003, 1, 22) + 17 * hour);
  EXPECT_EQ(screed.cost, 9'876'500);
  EXPECT_EQ(links(screed.predecessors), (std::vector<Link>{{1, 1, 2 * day8h, 2}}));
  EXPECT_EQ(links(task(*data, 3).predecessors), (std::vector<Link>{{1, 1, 0, 2}, {2, 1, 0, 2}}));
}

TEST(MpxReader, GermanFieldNamesAreTextColumnsUntilTheFieldNumbersRecord) {
  const auto data = readMpxFixture("german_field_names.mpx");
  // Text1 is the one extra column left, so the German names that were taken as text columns are
  // gone once the numbers record has named the columns anew.
  EXPECT_EQ(data->taskExtraFieldNames, std::vector<std::string>{"Text1"});
  EXPECT_EQ(keys(data->tasks), (std::vector<std::int32_t>{7, 8}));
  EXPECT_EQ(task(*data, 8).name, "Ausf\xfchrung");  // the file's code page, byte for byte
  EXPECT_EQ(task(*data, 8).duration.seconds, 10 * day8h);
  EXPECT_EQ(links(task(*data, 8).predecessors), (std::vector<Link>{{7, 1, 0, 2}}));
  EXPECT_EQ(task(*data, 8).extraValues, std::vector<std::string>{"Phase B"});

  // Without the numbers record every German name is a text column, and no link column is read.
  const auto namesOnly = readMpxText("MPX;Microsoft Project;4.0;ANSI\n60;Nr.;Name;Vorg\xe4nger\n70;1;Entwurf;5\n");
  // "Name" is missing from this list because the word is the same in English and is found in the
  // field table; the two other names are unknown there and become text columns.
  EXPECT_EQ(namesOnly->taskExtraFieldNames, (std::vector<std::string>{"Nr.", "Vorg\xe4nger"}));
  // The 1 in the file went into a text column, so this unique ID does not come from it: a task
  // without an ID is numbered by the reader, starting with 1.
  const MpxTask& design = task(*namesOnly, 1);
  EXPECT_EQ(design.name, "Entwurf");
  EXPECT_EQ(design.extraValues, (std::vector<std::string>{"1", "5"}));
  EXPECT_TRUE(design.predecessors.empty());
}

// The words become the codes 0 to 2, and a code written as a number passes through unchanged.
// Prorated gives 2, which is also the value of a new resource.
TEST(MpxReader, ReadsAccrueAtWrittenAsWords) {
  const auto data = readMpxFixture("accrue_at_words.mpx");
  EXPECT_EQ(resource(*data, 1).accrueAt, 0) << "Start";
  EXPECT_EQ(resource(*data, 2).accrueAt, 1) << "End";
  EXPECT_EQ(resource(*data, 3).accrueAt, 2) << "Prorated";
  EXPECT_EQ(resource(*data, 4).accrueAt, 1) << "a code as it stands";
  EXPECT_EQ(resource(*data, 1).standardRate, (MpxRate{1'200'000, kMpxRateDays}));
  EXPECT_TRUE(resource(*data, 2).overallocated);
}

// Covers the words that depend on the language: duration and rate units, accrual, constraint
// types, link types and yes or no. The expectations use the same constants and seconds as for
// English files, so nothing German is left in the converted fields.
TEST(MpxReader, ReadsTheWordsOfAFileWhoseFieldNamesAreGerman) {
  const auto data = readMpxFixture("german_words_durations_links_constraints.mpx");
  EXPECT_EQ(data->fileInfo.language, MpxLanguage::german);
  // The header comes before the field names, in German all the same.
  EXPECT_EQ(data->header.duration.seconds, 10 * day8h);
  EXPECT_EQ(data->header.startDate, date(2025, 3, 3));

  EXPECT_EQ(resource(*data, 1).accrueAt, 2) << "Anteilig";
  EXPECT_EQ(resource(*data, 1).standardRate, (MpxRate{900'000, kMpxRateDays}));
  EXPECT_EQ(resource(*data, 2).accrueAt, 0) << "Anfang";
  EXPECT_EQ(resource(*data, 3).accrueAt, 1) << "Ende";
  EXPECT_EQ(resource(*data, 3).standardRate, (MpxRate{12'000'000, kMpxRateYears}));

  const MpxTask& dig = task(*data, 1);
  EXPECT_EQ(dig.duration.seconds, 5 * day8h);
  EXPECT_FALSE(dig.milestone);
  EXPECT_EQ(dig.constraintType, kMpxAsSoonAsPossible);
  const MpxTask& pipes = task(*data, 2);
  EXPECT_EQ(pipes.duration.seconds, 3 * day8h);
  EXPECT_EQ(pipes.constraintType, kMpxStartNoEarlierThan);
  EXPECT_EQ(pipes.constraintDate, date(2025, 3, 12));
  EXPECT_EQ(links(pipes.predecessors), (std::vector<Link>{{1, kMpxFinishToStart, day8h, 2}}));
  const MpxTask& backfill = task(*data, 3);
  EXPECT_FALSE(backfill.milestone) << "nein";
  // Two links with different types in one list: start-to-start with 57,600 seconds of lag from
  // task 1, then finish-to-finish without lag from task 2.
  EXPECT_EQ(links(backfill.predecessors),
            (std::vector<Link>{{1, kMpxStartToStart, 2 * day8h, 2}, {2, kMpxFinishToFinish, 0, 2}}));
  const MpxTask& acceptance = task(*data, 4);
  EXPECT_TRUE(acceptance.milestone) << "Ja";
  EXPECT_EQ(acceptance.duration.seconds, 0);
  EXPECT_EQ(acceptance.constraintType, kMpxFinishNoLaterThan);
  EXPECT_EQ(acceptance.constraintDate, date(2025, 3, 21));
  EXPECT_EQ(links(acceptance.predecessors), (std::vector<Link>{{3, kMpxFinishToStart, 0, 2}}));
  // The first member is true here but false in the plain durations of this program's defaults, so
  // comparing the whole struct checks the flag along with the 172,800 seconds.
  EXPECT_EQ(task(*data, 5).duration, (MpxDuration{true, 48 * hour, false})) << "48fh";
}

TEST(MpxReader, GermanWordsAreRefusedWhereTheFieldNamesAreEnglish) {
  struct Case {
    const char* name;
    const char* taskTable;
    bool read;
  };
  const std::vector<Case> cases = {
      {"German field names", "60,Nr.,Name,Meilenstein\n", true},
      {"English field names", "60,ID,Name,Milestone\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The two files differ in the names record alone. The numbers record gives both the same
    // columns, with 81 for the milestone, so the language in which "Ja" is read can come only from
    // the field names. The task is the fourth line, hence the line in the error below.
    const std::string file =
        std::string("MPX,Microsoft Project,4.0,ANSI\n") + c.taskTable + "61,90,1,81\n70,1,Abnahme,Ja\n";
    if (c.read) {
      EXPECT_TRUE(task(*readMpxText(file), 1).milestone);
      continue;
    }
    try {
      readMpxText(file);
      // Without this a file that is read when it should be refused would pass the test, because no
      // other check runs on that path.
      ADD_FAILURE() << "read";
    } catch (const format_error& error) {
      EXPECT_EQ(error.line, 4);
      EXPECT_EQ(error.expected, "<boolean>");
      EXPECT_EQ(error.found, "Ja");
    }
  }
}

TEST(MpxReader, AFileWithoutSettingsRecordsReadsWithTheDefaults) {
  const auto data = readMpxFixture("no_settings_records.mpx");
  // These values are the ones that setMpxReadingDefaults sets, so the reader must apply them even
  // when no settings record follows.
  EXPECT_EQ(data->defaults.hoursPerDay.seconds, day8h);
  EXPECT_EQ(data->currency.thousandsSeparator, ",");
  EXPECT_EQ(data->dateTime.timeSeparator, ":");
  EXPECT_EQ(data->calendars.at("Standard")->days[1].ranges[0], range(8 * hour, 12 * hour));
  EXPECT_EQ(data->calendars.at("Standard")->days[1].rangeCount, 1);

  const MpxTask& survey = task(*data, 1);
  EXPECT_EQ(survey.duration.seconds, 3 * day8h);
  EXPECT_EQ(survey.work.seconds, 2 * day8h);  // a bare number of work is in days
  EXPECT_EQ(survey.start, date(1998, 3, 2));
  EXPECT_EQ(survey.cost, 12507500);
  EXPECT_DOUBLE_EQ(survey.percentComplete, 0.25);
  EXPECT_EQ(survey.fixedCost, 5000);
  const MpxTask& report = task(*data, 2);
  // The week has 144,000 seconds, and 1.5 times that is 216,000; a change of the default hours per
  // week would show here.
  EXPECT_EQ(report.duration.seconds, 216000);  // 1.5 weeks of 40 hours
  EXPECT_EQ(report.work.seconds, 16 * hour);
  EXPECT_EQ(report.cost, 123456);
  EXPECT_DOUBLE_EQ(report.percentComplete, 100.0);
  EXPECT_EQ(std::use_facet<std::moneypunct<char>>(data->currencyLocale).decimal_point(), '.');
}

// Four files describe the same three tasks and links, using IDs or unique IDs and listing either
// predecessors or successors. IDs 1 to 3 differ from unique IDs 10 to 30, so a reader that mixed
// up the two kinds of number could not give these results.
TEST(MpxReader, ResolvesLinksInAllFourModes) {
  // Dig (ID 1, unique ID 10) -> Pour (2, 20) finish-to-start; Dig -> Cure (3, 30)
  // start-to-start with a day of lag; Pour -> Cure finish-to-finish.
  struct Case {
    const char* file;
    bool fileListsPredecessors;
  };
  const Case cases[] = {
      {"links_predecessor_ids.mpx", true},
      {"links_successor_ids.mpx", false},
      {"links_predecessor_unique_ids.mpx", true},
      {"links_successor_unique_ids.mpx", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto data = readMpxFixture(c.file);
    // Links the file lists keep lag format 2; the mirrored ones have 0.
    const std::int32_t predecessorFormat = c.fileListsPredecessors ? 2 : 0;
    // The formats swap with the listing side: a file of predecessors gives 2 on predecessors and 0
    // on successors, a file of successors the reverse. Type and lag do not depend on it.
    const std::int32_t successorFormat = c.fileListsPredecessors ? 0 : 2;
    EXPECT_EQ(links(task(*data, 10).predecessors), std::vector<Link>{});
    EXPECT_EQ(links(task(*data, 10).successors),
              (std::vector<Link>{{20, 1, 0, successorFormat}, {30, 3, day8h, successorFormat}}));
    EXPECT_EQ(links(task(*data, 20).predecessors), (std::vector<Link>{{10, 1, 0, predecessorFormat}}));
    EXPECT_EQ(links(task(*data, 20).successors), (std::vector<Link>{{30, 0, 0, successorFormat}}));
    EXPECT_EQ(links(task(*data, 30).predecessors),
              (std::vector<Link>{{10, 3, day8h, predecessorFormat}, {20, 0, 0, predecessorFormat}}));
    EXPECT_EQ(links(task(*data, 30).successors), std::vector<Link>{});
  }
}

TEST(MpxReader, ReportsEveryMalformationWithItsLineAndColumn) {
  struct Case {
    const char* name;
    std::string text;
    // The position tells how far the input was read, not where the bad text begins. Lines count
    // from 1, and the column is the number of characters taken from the line, including the
    // separator or line feed that ended the field. In "x1,2" the error is at column 3: x, 1 and
    // the comma.
    int line;
    int column;
    // Both texts are empty when the syntax is fine but the record does not fit what came before
    // it, such as notes without a task or an ID that nothing has.
    std::string expected;
    std::string found;
  };
  const std::string head = "MPX,Test,4.0,ANSI\n";
  const Case cases[] = {
      // Each read at the end of the file advances the line but no column.
      {"an empty file", "", 3, 0, "MPX", ""},
      {"a file that is not MPX", "MPY,x\n", 1, 3, "MPX", "MPY"},
      {"a file shorter than MPX", "MP", 1, 2, "MPX", "MP"},
      {"a file that ends after MPX", "MPX", 1, 3, ",", "<end of file>"},
      {"the end of the file inside quotes", head + "30,\"open\nstill", 3, 5, "\"", "<end of file>"},
      {"a record type that is not an integer", head + "x1,2\n", 2, 3, "<integer>", "x1"},
      {"an unknown record type", head + "99\n", 2, 3, "<record type>", "99"},
      {"an unknown record type at the end of the file", head + "13", 2, 2, "<record type>", "13"},
      {"an empty field in a field table", head + "60,Name,,ID\n", 2, 9, "<field>", ""},
      {"an empty resource field table entry", head + "40, \n", 2, 5, "<field>", ""},
      {"calendar hours without a day", head + "20,Standard\n25\n", 3, 3, "<integer>", "<end of line>"},
      {"calendar hours with an empty day", head + "20,Standard\n25,,8:00 AM\n", 3, 4, "<integer>", ","},
      {"calendar hours with day 0 and times", head + "20,Standard\n25,0,8:00 AM\n", 3, 5, "<integer>", ","},
      {"calendar hours with day 8", head + "20,Standard\n25,8\n", 3, 5, "", ""},
      {"calendar hours without a calendar", head + "25,2\n", 2, 3, "", ""},
      {"a calendar exception without a calendar", head + "57,1/1/98\n", 2, 3, "", ""},
      {"resource notes without a resource", head + "51,note\n", 2, 3, "", ""},
      {"a resource calendar without a resource", head + "55,Night\n", 2, 3, "", ""},
      {"task notes without a task", head + "71,note\n", 2, 3, "", ""},
      {"a recurring task without a task", head + "72\n", 2, 3, "", ""},
      {"an assignment without a task", head + "75,1\n", 2, 3, "", ""},
      {"workgroup fields without an assignment", head + "60,Name\n70,A\n76,1\n", 4, 3, "", ""},
      {"an assignment of a resource ID no resource has", head + "60,Name\n70,A\n75,3,50%\n", 4, 9, "", ""},
      {"an empty resource ID looks up resource 0", head + "40,ID\n50,1\n60,Name\n70,A\n75,,50%\n", 6, 8, "", ""},
      {"a predecessor ID no task has, named at the end of the file", head + "60,ID,Predecessors\n70,1,5\n", 4, 0, "",
       ""},
      {"a successor unique ID no task has, in a file without a last line feed",
       head + "60,Unique ID,Unique ID Successors\n70,1,5", 3, 6, "", ""},
      {"a bad value names the end of its field", head + "60,Name,Duration\n70,A,5x,\n", 3, 8, "<duration>", "5x"},
      {"a bad value in a quoted field", head + "60,Duration\n70,\"5x\"  ,\n", 3, 10, "<duration>", "5x"},
      {"a bad link list", head + "60,Predecessors\n70,4FX\n", 3, 7, "<dependency list>", "4FX"},
      {"a bad date in the header", head + "30,T,C,M,1,31-1-98\n", 2, 19, "<date>", "31-1-98"},
      {"hours per week beyond 64-bit seconds", head + "11,2,0,1,8,1e300\n", 2, 17, "<number>", "1e300"},
      {"hours per day that are not a number", head + "11,2,0,1,nan\n", 2, 13, "<number>", "nan"},
      {"a field table of more columns than there are field numbers", head + "60" + repeated(",N", 257) + "\n", 2,
       2 + 2 * 257 + 1, "<end of line>", "N"},
      {"a bad field number in a field table", head + "61,90,x\n", 2, 8, "<integer>", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      readMpxText(c.text);
      // A file that is read without complaint would otherwise pass, as the four checks sit in the
      // catch block.
      ADD_FAILURE() << "read without an error";
    } catch (const format_error& error) {
      EXPECT_EQ(error.line, c.line);
      EXPECT_EQ(error.column, c.column);
      EXPECT_EQ(error.expected, c.expected);
      EXPECT_EQ(error.found, c.found);
    }
  }
}

// The title record after the first line shows that the reader stops at the right place: too few
// fields must not make it read into the next line, and surplus fields must be skipped.
TEST(MpxReader, FileCreationRecordReadsNoFurtherThanItsLine) {
  struct Case {
    const char* name;
    std::string text;
    std::string program;
    std::string codePage;
    int major;
    int minor;
  };
  // The character after MPX becomes the separator for the whole file, so with a semicolon the
  // comma in "Prog, Inc." is plain text. The version is split at the point into two integers,
  // which makes 3.12 major 3 and minor 12. Fields that are missing stay empty or 0, and ANSI is
  // stored as 1252.
  const Case cases[] = {
      {"program only", "MPX,Prog\n30,Title\n", "Prog", "", 0, 0},
      {"a version without a point gives both numbers", "MPX,Prog,4\n30,Title\n", "Prog", "", 4, 4},
      {"a code page other than ANSI is kept as text", "MPX,Prog,3.12,850\n30,Title\n", "Prog", "850", 3, 12},
      {"more than three fields", "MPX,Prog,4.0,ANSI,extra,99\n30,Title\n", "Prog", "1252", 4, 0},
      {"a semicolon separator", "MPX;Prog, Inc.;4.0;ANSI\n30;Title\n", "Prog, Inc.", "1252", 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto data = readMpxText(c.text);
    EXPECT_EQ(data->fileInfo.programName, c.program);
    EXPECT_EQ(data->fileInfo.codePage, c.codePage);
    EXPECT_EQ(data->fileInfo.versionMajor, c.major);
    EXPECT_EQ(data->fileInfo.versionMinor, c.minor);
    EXPECT_EQ(data->header.title, "Title");
  }
}

TEST(MpxReader, AFileEndingWithoutALineFeedReadsItsLastRecord) {
  // The last field ends with the input itself, so the reader has to finish both the field and the
  // record there; 2d must still give 57,600 seconds.
  const auto data = readMpxText("MPX,Test,4.0,ANSI\n60,Name,Duration\n70,Last,2d");
  EXPECT_EQ(task(*data, 1).name, "Last");
  EXPECT_EQ(task(*data, 1).duration.seconds, 2 * day8h);
}

TEST(MpxReader, RestoresTheCallersExceptionMaskOnlyAfterSuccess) {
  std::istringstream good("MPX,Test\n");
  MpxProjectData data;
  readMpx(good, data);
  // A new stream has the mask goodbit, and reading must put that back, so the caller's later use
  // of the stream does not begin to throw.
  EXPECT_EQ(good.exceptions(), std::ios_base::goodbit);

  std::istringstream bad("MPX,Test\n99\n");
  MpxProjectData refused;
  EXPECT_THROW(readMpx(bad, refused), format_error);
  // After a refusal the mask is still badbit, set by the reader. A caller that goes on with such a
  // stream has to set its own mask again.
  EXPECT_EQ(bad.exceptions(), std::ios_base::badbit);
}

TEST(MpxReader, AStreamThatHasFailedThrowsItsFailure) {
  std::istringstream in("MPX,Test\n");
  // This call does not throw, because the mask of a new stream is goodbit. Once badbit is in the
  // mask, a stream that already has that state throws std::ios_base::failure, so the caller can
  // tell a broken stream from a malformed file, which gives format_error.
  in.setstate(std::ios_base::badbit);
  MpxProjectData data;
  EXPECT_THROW(readMpx(in, data), std::ios_base::failure);
}
