/*
 * Feeds short MPX texts through the whole reader and checks what the records leave in the project:
 * settings, header, calendars, field tables, resources, tasks, assignments, notes and text pairs.
 * A text is the shared first line followed by just the records a case needs. Their order matters,
 * because a record acts on what was read before it: hours go to the last calendar, notes and
 * assignments to the last task, and rows are cut up by the field table above them. Repeated names
 * and unique IDs are used to show which record is kept and which numbers a dropped one uses up.
 */
#include "mpxrecordhandlers.h"

#include "formaterror.h"
#include "mpxcivildate.h"
#include "mpxreadertesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mpp;
using mpxtest::readMpxText;

namespace {

// The first record of a text, with a comma as the separator. The currency test relies on ANSI
// text: the single byte 0xA3 comes out as it went in.
const std::string head = "MPX,Test,4.0,ANSI\n";
constexpr std::int64_t hour = 3600;

// Both ends are seconds after midnight, held as durations that are not elapsed; 8 * hour is 28800,
// or 8:00.
MpxTimeRange range(std::int64_t from, std::int64_t to) { return {{false, from, false}, {false, to, false}}; }

}  // namespace

TEST(MpxRecordHandlers, SettingsRecordsResetTheirPartBeforeReading) {
  // The second record 10 gives just a symbol. Position, digits and separators therefore return to
  // 1, 2, comma and point, rather than keeping the 0, 3, point and comma of the first record.
  const auto currency = readMpxText(head + "10,EUR,0,3,.,\",\"\n10,\xa3\n");
  EXPECT_EQ(currency->currency.symbol, "\xa3");
  EXPECT_EQ(currency->currency.symbolPosition, 1);
  EXPECT_EQ(currency->currency.digits, 2);
  EXPECT_EQ(currency->currency.thousandsSeparator, ",");
  EXPECT_EQ(currency->currency.decimalSeparator, ".");

  const auto keptSeparator = readMpxText(head + "10,$,1,2,,\n");
  EXPECT_EQ(keptSeparator->currency.thousandsSeparator, ",");  // never empty

  struct HoursCase {
    const char* name;
    std::string record;
    std::int64_t hoursPerDay;
    std::int64_t hoursPerWeek;
  };
  // Hours may be fractions and are stored as whole seconds: 7.5 × 3600 is 27000, 0.00013888889 ×
  // 3600 is slightly over 0.5 and gives 1, and 0.0001 × 3600 is 0.36 and gives 0. The last two
  // records stop before the weekly hours, which then stay at 40.
  const HoursCase hours[] = {
      {"empty hours are 8 and 40", "11,2,0,2,,\n", 8 * hour, 40 * hour},
      {"7.5 hours", "11,2,0,2,7.5,37.5\n", 27000, 135000},
      {"half a second rounds up", "11,2,0,2,0.00013888889\n", 1, 40 * hour},
      {"less than half a second is none", "11,2,0,2,0.0001\n", 0, 40 * hour},
  };
  for (const HoursCase& c : hours) {
    SCOPED_TRACE(c.name);
    const auto data = readMpxText(head + c.record);
    EXPECT_EQ(data->defaults.hoursPerDay.seconds, c.hoursPerDay);
    EXPECT_EQ(data->defaults.hoursPerWeek.seconds, c.hoursPerWeek);
  }

  // Amounts count ten-thousandths, so $10 is 100000 and $20 is 200000; the units 2 and 3 come from
  // /h and /d. The short second record resets the task type and the two flags' neighbours, but the
  // rates of the first one survive it.
  const auto rates = readMpxText(head + "11,1,1,1,8,40,$10/h,$20/d,0,0\n11,2\n");
  EXPECT_EQ(rates->defaults.durationUnits, 2);
  EXPECT_EQ(rates->defaults.workUnits, 2);  // reset
  EXPECT_EQ(rates->defaults.taskType, 0);
  EXPECT_TRUE(rates->defaults.taskUpdatesResource);
  EXPECT_EQ(rates->defaults.standardRate, (MpxRate{100000, 2}));  // the rates are not reset
  EXPECT_EQ(rates->defaults.overtimeRate, (MpxRate{200000, 3}));

  EXPECT_EQ(readMpxText(head + "12,1,1,,-,.\n")->dateTime.defaultStartTime.seconds, 8 * hour);
  // 540 is minutes after midnight, or 9:00. The order and separators given here steer the records
  // below it: 17.30 reads as 17:30 and 98-1-5 as 5 January 1998. Record 12 must therefore stand
  // before any date or time.
  const auto nine = readMpxText(head + "12,2,1,540,-,.\n20,S\n25,2,9.00,17.30\n30,T,,,,98-1-5\n");
  EXPECT_EQ(nine->dateTime.defaultStartTime.seconds, 9 * hour);
  // Day numbers in the file start at 1 for Sunday while the array starts at 0, so day 2, Monday,
  // is days[1].
  EXPECT_EQ(nine->calendars.at("S")->days[1].ranges[0], range(9 * hour, 17 * hour + 1800));
  EXPECT_EQ(nine->header.startDate, secondsFromCivil({1998, 1, 5}));
}

TEST(MpxRecordHandlers, ProjectHeaderClearsNumbersAndKeepsTextsOfEmptyFields) {
  // The second header leaves nearly everything empty. Calendar, start date and cost then fall to
  // 0, while the texts, the scheduling direction and the current date keep what the first header
  // gave.
  const auto data = readMpxText(head +
                                "30,First,Acme,,2,1/5/98,2/6/98,1,1/2/98,note,$5\n"
                                "30,,,Ann,,,3/6/98,,,,,,,,,,,,,,,,,,,,,Subject,Author,Words\n");
  const MpxProjectData::ProjectHeader& h = data->header;
  EXPECT_EQ(h.title, "First");
  EXPECT_EQ(h.company, "Acme");
  EXPECT_EQ(h.manager, "Ann");
  EXPECT_EQ(h.comments, "note");
  EXPECT_EQ(h.calendarUid, 0);
  EXPECT_EQ(h.startDate, 0);
  EXPECT_EQ(h.finishDate, secondsFromCivil({1998, 3, 6}));
  EXPECT_TRUE(h.scheduleFromFinish);
  EXPECT_EQ(h.currentDate, secondsFromCivil({1998, 1, 2}));
  EXPECT_EQ(h.cost, 0);
  EXPECT_EQ(h.subject, "Subject");
  EXPECT_EQ(h.author, "Author");
  EXPECT_EQ(h.keywords, "Words");
}

TEST(MpxRecordHandlers, ProjectHeaderNamesItsCalendarByUniqueIdOrByName) {
  struct Case {
    const char* name;
    std::string records;
    std::int32_t calendarUid;
    const char* calendarName;
  };
  // A field that reads as an integer from end to end is a unique ID, and other text is a name; a
  // parse that stopped at the first letter would turn "24 Hours" into calendar 24. Unlike the
  // title, the calendar name does not outlive a later header that omits it.
  const Case cases[] = {
      {"a unique ID", "30,T,C,M,2\n", 2, ""},
      {"a name, as Project writes it", "30,T,C,M,Standard,1/5/98\n", 0, "Standard"},
      {"a name that begins with digits", "30,T,C,M,24 Hours\n", 0, "24 Hours"},
      {"no calendar", "30,T,C,M,,1/5/98\n", 0, ""},
      {"a later header without one", "30,T,C,M,Standard\n30,T\n", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto data = readMpxText(head + c.records);
    EXPECT_EQ(data->header.calendarUid, c.calendarUid);
    EXPECT_EQ(data->header.calendarName, c.calendarName);
  }
}

TEST(MpxRecordHandlers, CalendarsKeepTheFirstOfANameAndShareOneCounter) {
  // One counter numbers base and resource calendars alike: 1 and 2 go to the two Nights, 3 to the
  // unnamed record, which becomes Standard, 4 to Crew's calendar and 5 to Temp's. The dropped
  // second Night still uses up 2.
  const auto data = readMpxText(head +
                                "20,Night,1,1,1,1,1,1,1\n"
                                "20,Night,0,0,0,0,0,0,0\n"
                                "25,1,8:00 PM,11:00 PM\n"
                                "20\n"
                                "40,Name,Base Calendar\n"
                                "50,Crew,Night\n"
                                "55,Crew\n"
                                "50,Temp,Nowhere\n"
                                "55\n");
  ASSERT_EQ(data->calendars.size(), 2u);
  const MpxCalendar& night = *data->calendars.at("Night");
  EXPECT_EQ(night.uid, 1);
  EXPECT_EQ(night.days[0].dayType, 1);
  EXPECT_EQ(night.days[0].rangeCount, 0);  // the second "Night" got the hours
  EXPECT_EQ(data->calendars.at("Standard")->uid, 3);
  const MpxResource& crew = *data->resources.at(1);
  ASSERT_TRUE(crew.calendar);
  EXPECT_EQ(crew.calendar->uid, 4);
  EXPECT_EQ(crew.calendar->baseCalendarUid, 1);
  const MpxResource& temp = *data->resources.at(2);
  ASSERT_TRUE(temp.calendar);
  EXPECT_EQ(temp.calendar->name, "Standard");
  EXPECT_EQ(temp.calendar->uid, 5);
  // Temp names the base calendar Nowhere, which does not exist, and -1 stands for having no base.
  EXPECT_EQ(temp.calendar->baseCalendarUid, -1);
}

TEST(MpxRecordHandlers, CalendarHoursStoreUpToThreeCompletePairs) {
  struct Case {
    const char* name;
    std::string record;
    std::int16_t rangeCount;
    std::vector<MpxTimeRange> ranges;
  };
  const std::vector<MpxTimeRange> standardDay = {range(8 * hour, 12 * hour), range(13 * hour, 17 * hour)};
  // Times are paired by position before incomplete pairs are dropped. In the last case the pairs
  // are (none, 2:00), (3:00, 4:00) and (5:00, none), so one range is left. Without a single time
  // the record changes nothing, and Monday keeps its standard 8 to 12 and 13 to 17.
  const Case cases[] = {
      {"four pairs keep the first three",
       "25,2,1:00 AM,2:00 AM,3:00 AM,4:00 AM,5:00 AM,6:00 AM,7:00 AM,8:00 AM\n",
       3,
       {range(1 * hour, 2 * hour), range(3 * hour, 4 * hour), range(5 * hour, 6 * hour)}},
      {"only empty times leave the day", "25,2,,,,\n", 2, standardDay},
      {"a day number alone leaves the day", "25,2\n", 2, standardDay},
      {"a pair missing a time is dropped", "25,2,,2:00 AM,3:00 AM,4:00 AM,5:00 AM\n", 1, {range(3 * hour, 4 * hour)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto data = readMpxText(head + "20,Standard\n" + c.record);
    const MpxCalendarDay& monday = data->calendars.at("Standard")->days[1];
    EXPECT_EQ(monday.dayType, 1);
    ASSERT_EQ(monday.rangeCount, c.rangeCount);
    for (std::size_t i = 0; i < c.ranges.size(); ++i) EXPECT_EQ(monday.ranges[i], c.ranges[i]) << i;
  }
}

TEST(MpxRecordHandlers, ExceptionsEndOnTheirFromDateWithoutAToDate) {
  // An absent or empty end date takes the start date, so both exceptions last one day. The first
  // record also lacks the working flag, which counts as 0. Record 57 adds to the calendar read
  // last, here the base calendar.
  const auto data = readMpxText(head + "20,Standard\n26,7/4/98\n57,12/24/98,,1,8:00 AM,12:00 PM,,,\n");
  const auto& exceptions = data->calendars.at("Standard")->exceptions;
  ASSERT_EQ(exceptions.size(), 2u);
  EXPECT_EQ(exceptions[0]->fromDate, secondsFromCivil({1998, 7, 4}));
  EXPECT_EQ(exceptions[0]->toDate, exceptions[0]->fromDate);
  EXPECT_EQ(exceptions[0]->working, 0);
  EXPECT_EQ(exceptions[0]->rangeCount, 0);
  EXPECT_EQ(exceptions[1]->toDate, secondsFromCivil({1998, 12, 24}));
  EXPECT_EQ(exceptions[1]->working, 1);
  EXPECT_EQ(exceptions[1]->rangeCount, 1);
  EXPECT_EQ(exceptions[1]->ranges[0], range(8 * hour, 12 * hour));
}

TEST(MpxRecordHandlers, FieldTablesBuildTheColumnLayout) {
  // Record 61 with a number the table does not hold adds no column, so Name takes the next field.
  const auto unknownNumber = readMpxText(head + "61,90,17,1\n70,4,Pour\n");
  EXPECT_EQ(unknownNumber->tasks.at(4)->name, "Pour");
  EXPECT_TRUE(unknownNumber->taskExtraFieldNames.empty());

  // The second table replaces the first: its layout, presence set and extra names.
  const auto twoTables = readMpxText(head + "60,Name,Text1,Duration\n70,A,x,2d\n61,4,1\n70,y,B\n");
  EXPECT_EQ(twoTables->taskExtraFieldNames, std::vector<std::string>{"Text1"});
  // The bits are task field numbers; 40 is Duration, which stood in the first table alone.
  EXPECT_FALSE(twoTables->taskFields.test(40));
  EXPECT_TRUE(twoTables->taskFields.test(1));
  EXPECT_EQ(twoTables->tasks.at(1)->name, "A");
  EXPECT_EQ(twoTables->tasks.at(2)->name, "B");
  EXPECT_EQ(twoTables->tasks.at(2)->extraValues, std::vector<std::string>{"y"});

  // A task read before any table has no columns.
  const auto noTable = readMpxText(head + "70,5,Name\n");
  ASSERT_EQ(noTable->tasks.size(), 1u);
  EXPECT_EQ(noTable->tasks.at(1)->id, 1);
  EXPECT_TRUE(noTable->tasks.at(1)->name.empty());

  // Resource tables always declare the ID and unique ID fields.
  const auto resources = readMpxText(head + "40,Name,Objects\n");
  EXPECT_TRUE(resources->resourceFields.test(40));
  EXPECT_TRUE(resources->resourceFields.test(49));
  EXPECT_EQ(resources->resourceExtraFieldNames, std::vector<std::string>{"Objects"});
}

TEST(MpxRecordHandlers, ResourcesAndTasksNumberThemselvesAndKeepTheFirstOfAUniqueId) {
  // A row without a unique ID is filed under its running number. Flexible gives 9 as unique ID but
  // no ID, so its ID is its place, 2; its two fields beyond the last column are ignored. Again
  // repeats 9 and is dropped.
  const auto data = readMpxText(head +
                                "40,Name,Unique ID\n"
                                "50,First\n"
                                "50,Second,1\n"
                                "50,Third\n"
                                "60,Name,Fixed,Unique ID\n"
                                "70,Fixed,Yes,\n"
                                "70,Flexible,No,9,ignored,fields\n"
                                "70,Again,1,9\n");
  EXPECT_EQ(data->resources.size(), 2u);
  EXPECT_EQ(data->resources.at(1)->name, "First");
  EXPECT_EQ(data->resources.at(3)->name, "Third");  // the dropped Second took ID 2
  EXPECT_EQ(data->resources.at(3)->id, 3);
  EXPECT_EQ(data->tasks.at(1)->type, 1);
  EXPECT_EQ(data->tasks.at(9)->name, "Flexible");
  EXPECT_EQ(data->tasks.at(9)->id, 2);
  EXPECT_EQ(data->tasks.at(9)->type, 0);
  EXPECT_EQ(data->tasks.size(), 2u);
}

TEST(MpxRecordHandlers, NotesRecordsReplaceEarlierNotes) {
  // The byte 0x7F stands for a line break within notes. In the literal, the l after it ends the
  // hex escape; a letter from a to f there would be taken as a further digit.
  const auto data = readMpxText(head + "60,Name\n70,A\n71,first\n71,\"second\x7fline, \"\"quoted\"\"\"\n");
  EXPECT_EQ(data->tasks.at(1)->notes, "second\nline, \"quoted\"");
}

TEST(MpxRecordHandlers, AssignmentsFindTheirResourceAndKeepTheFirstPerResource) {
  // Assignments are keyed by the resource's unique ID, though the record starts with its ID: ID 3
  // is filed under 300. The last record brings its own unique ID, 555, and is filed under that
  // without a matching resource. The dropped third assignment used up number 3, so this one is 4.
  const auto data = readMpxText(head +
                                "40,ID,Unique ID\n"
                                "50,0,100\n"
                                "50,3,300\n"
                                "60,Unique ID\n"
                                "70,7\n"
                                "75,,50%\n"
                                "75,3,25%,8h\n"
                                "75,3,75%\n"
                                "76,11,No,Yes\n"
                                "75,-1,10%,,,,,,,,,,,555\n");
  const MpxTask& task = *data->tasks.at(7);
  ASSERT_EQ(task.assignments.size(), 3u);
  EXPECT_DOUBLE_EQ(task.assignments.at(100)->units, 0.5);  // an empty resource ID is ID 0
  EXPECT_EQ(task.assignments.at(100)->uid, 1);
  EXPECT_EQ(task.assignments.at(100)->taskUid, 7);
  const MpxAssignment& three = *task.assignments.at(300);
  EXPECT_DOUBLE_EQ(three.units, 0.25);
  EXPECT_EQ(three.uid, 2);
  EXPECT_EQ(three.messageUid, 0);  // the workgroup record went to the dropped third assignment
  EXPECT_EQ(task.assignments.at(555)->uid, 4);
}

TEST(MpxRecordHandlers, TextPairsAndCommentsAndEmptyLines) {
  // Record 80 is stored with its two fields swapped, record 81 in file order. A lone field of
  // record 80 goes to second. The 80 inside the comment record 0 opens nothing, and the empty line
  // adds no entry.
  const auto data = readMpxText(head + "0,80,ignored\n\n80,a,b\n81,c,d\n80,only\n");
  ASSERT_EQ(data->projectNames.size(), 2u);
  EXPECT_EQ(data->projectNames[0]->first, "b");
  EXPECT_EQ(data->projectNames[0]->second, "a");
  EXPECT_EQ(data->projectNames[1]->second, "only");
  ASSERT_EQ(data->ddeLinks.size(), 1u);
  EXPECT_EQ(data->ddeLinks[0]->first, "c");
  EXPECT_EQ(data->ddeLinks[0]->second, "d");
}

TEST(MpxRecordHandlers, AFieldTableHoldsUpToOneColumnPerFieldNumber) {
  std::string names;
  // The reader knows none of these names, so each becomes an extra column instead of a task field.
  for (int i = 0; i < 256; ++i) names += ",Name" + std::to_string(i);
  const auto data = readMpxText(head + "60" + names + "\n70,a,b\n");
  EXPECT_EQ(data->taskExtraFieldNames.size(), 256u);
  // The row gives two values, yet the task holds one per extra column; the others are empty.
  EXPECT_EQ(data->tasks.at(1)->extraValues.size(), 256u);
  EXPECT_EQ(data->tasks.at(1)->extraValues[1], "b");
}
