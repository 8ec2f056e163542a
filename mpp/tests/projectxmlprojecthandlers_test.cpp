/*
 * Checks how the project-level parts of a project XML document end up in MpxProjectData:
 * properties, currency, defaults, calendars and field definitions. Fixture files cover whole
 * documents, and short inline texts cover single rules such as fallbacks, repeated keys and values
 * out of range. Both routes parse a document into a record that the test then inspects, while the
 * last test expects the parse to be refused at a given position. Several expectations depend on
 * element order, because some exception fields carry over from one exception to the next.
 */
#include "formaterror.h"
#include "mpxprojectdata.h"
#include "projectxmltesting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using mpp::MpxCalendar;
using mpp::MpxCalendarDay;
using mpp::MpxCalendarException;
using mpp::MpxDuration;
using mpp::MpxTimeRange;
using mpptest::calendarDocument;
using mpptest::readProjectXmlFixture;
using mpptest::readProjectXmlText;

namespace {

// Times of day and durations are compared in seconds, so 7 * hour + 1800 is 07:30.
constexpr std::int64_t hour = 3600;

MpxTimeRange range(std::int64_t from, std::int64_t to) {
  return MpxTimeRange{MpxDuration{false, from, false}, MpxDuration{false, to, false}};
}

// The count says how many slots of ranges are in use, and slots past it are not compared. The size
// check is an ASSERT so that the loop doesn't run on after a mismatch; it leaves only this helper,
// and the calling test goes on.
void expectRanges(std::int32_t rangeCount, const mpp::MpxTimeRanges& ranges,
                  const std::vector<MpxTimeRange>& expected) {
  ASSERT_EQ(rangeCount, static_cast<std::int32_t>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ranges[i], expected[i]);
  }
}

// The reference points into data, so the caller has to keep the record alive while using it. With
// more than one calendar the check fails and the first in the map's order is returned.
const MpxCalendar& onlyCalendar(const mpp::MpxProjectData& data) {
  EXPECT_EQ(data.calendars.size(), 1u);
  return *data.calendars.begin()->second;
}

}  // namespace

TEST(ProjectXmlProjectHandlers, Project2019PropertiesFillTheRecord) {
  const auto data = readProjectXmlFixture("project2019_properties_and_calendars.xml");

  EXPECT_EQ(data->fileInfo.projectName, "Bridge Refit.xml");
  EXPECT_EQ(data->header.title, "Bridge refit");
  EXPECT_EQ(data->header.subject, "Deck & bearings");
  EXPECT_EQ(data->header.category, "Civil");
  EXPECT_EQ(data->header.company, "Orvanto Works");
  EXPECT_EQ(data->header.manager, "R. Lindqvist");
  EXPECT_EQ(data->header.author, "Site office");
  EXPECT_EQ(data->header.revision, 12);
  // Dates are seconds since 1970: 1'554'110'100 is 2019-04-01 09:15 when read as UTC.
  EXPECT_EQ(data->header.creationDate, 1'554'110'100);
  EXPECT_EQ(data->header.currentDate, 1'558'374'330);  // LastSaved, not CurrentDate
  EXPECT_EQ(data->header.startDate, 1'554'710'400);
  // The value lies above 2'147'483'647, the largest signed 32-bit number, so a date narrowed to 32
  // bits on the way would fail here.
  EXPECT_EQ(data->header.finishDate, 2'216'739'600);  // 2040 is kept
  EXPECT_EQ(data->header.statusDate, 1'558'112'400);
  EXPECT_FALSE(data->header.scheduleFromFinish);
  EXPECT_EQ(data->header.calendarUid, 1);
  EXPECT_FALSE(data->header.projectServerFlag);

  EXPECT_EQ(data->currency.symbol, "€");
  EXPECT_EQ(data->currency.digits, 2);
  EXPECT_EQ(data->currency.symbolPosition, mpp::kMpxSymbolAfterWithSpace);

  EXPECT_EQ(data->dateTime.defaultStartTime.seconds, 7 * hour + 1800);
  EXPECT_EQ(data->dateTime.defaultFinishTime.seconds, 16 * hour + 1800);
  EXPECT_EQ(data->dateTime.weekStartDay, 1);
  EXPECT_EQ(data->dateTime.fiscalYearStartMonth, 4);
  EXPECT_TRUE(data->dateTime.fiscalYearStart);

  const auto& d = data->defaults;
  // The file gives minutes and the record holds seconds, in spite of the field names: 450 minutes
  // are 27000 seconds or 7.5 hours, and 2250 minutes are 37.5 hours.
  EXPECT_EQ(d.hoursPerDay.seconds, 450 * 60);
  EXPECT_EQ(d.hoursPerWeek.seconds, 2250 * 60);
  EXPECT_EQ(d.daysPerMonth, 21);
  EXPECT_EQ(d.taskType, 1);
  EXPECT_EQ(d.fixedCostAccrual, 1);
  EXPECT_EQ(d.standardRate, (mpp::MpxRate{455000, mpp::kMpxRateHours}));
  EXPECT_EQ(d.overtimeRate, (mpp::MpxRate{600000, mpp::kMpxRateHours}));
  EXPECT_EQ(d.durationUnits, 2);  // format 7, days
  EXPECT_EQ(d.workUnits, 1);      // format 2, hours
  EXPECT_FALSE(d.honorConstraints);
  EXPECT_TRUE(d.insertedProjectsLikeSummary);
  EXPECT_TRUE(d.multipleCriticalPaths);
  EXPECT_FALSE(d.newTasksEffortDriven);
  EXPECT_FALSE(d.autolink);
  EXPECT_TRUE(d.autoAddNewResourcesAndTasks);
}

TEST(ProjectXmlProjectHandlers, Project2019CalendarsKeepWeekAndExceptions) {
  const auto data = readProjectXmlFixture("project2019_properties_and_calendars.xml");
  ASSERT_EQ(data->calendars.size(), 2u);

  const MpxCalendar& standard = *data->calendars.at("Standard");
  EXPECT_EQ(standard.uid, 1);
  EXPECT_TRUE(standard.isBaseCalendar);
  EXPECT_EQ(standard.baseCalendarUid, -1);
  // The index is the file's DayType less one, so days[0] is Sunday, days[1] Monday and days[6]
  // Saturday.
  EXPECT_EQ(standard.days[0].dayType, mpp::kMpxNonWorkingDay);
  EXPECT_EQ(standard.days[1].dayType, mpp::kMpxWorkingDay);
  expectRanges(standard.days[1].rangeCount, standard.days[1].ranges,
               {range(7 * hour + 1800, 12 * hour), range(12 * hour + 1800, 16 * hour + 1800)});
  // Days without an entry of their own keep the "as base calendar" type and no ranges, even in a
  // calendar that is itself a base calendar.
  for (const std::size_t notGiven : {2u, 3u, 4u}) {
    SCOPED_TRACE(notGiven);
    EXPECT_EQ(standard.days[notGiven].dayType, mpp::kMpxDayAsBaseCalendar);
    EXPECT_EQ(standard.days[notGiven].rangeCount, 0);
  }
  expectRanges(standard.days[5].rangeCount, standard.days[5].ranges, {range(7 * hour + 1800, 13 * hour)});
  EXPECT_EQ(standard.days[6].dayType, mpp::kMpxNonWorkingDay);

  // Exceptions are checked by index, and their order matters: monthItem of the third is the value
  // that the second one left.
  ASSERT_EQ(standard.exceptions.size(), 3u);
  const MpxCalendarException& christmas = *standard.exceptions[0];
  EXPECT_EQ(christmas.name, "Christmas");
  EXPECT_EQ(christmas.fromDate, 1'577'232'000);
  // The end is the last minute of the period, not the start of the next day: 1'577'404'740 is
  // 172'740 seconds after fromDate, two days less one minute, so 25 December 00:00 to 26 December
  // 23:59.
  EXPECT_EQ(christmas.toDate, 1'577'404'740);
  EXPECT_EQ(christmas.working, 0);
  EXPECT_EQ(christmas.type, 1);
  EXPECT_EQ(christmas.occurrences, 1);
  EXPECT_EQ(christmas.period, 1);
  EXPECT_EQ(christmas.monthDay, 1);
  EXPECT_EQ(christmas.monthItem, 0);  // the starting value: no exception before it set one

  const MpxCalendarException& bankHoliday = *standard.exceptions[1];
  EXPECT_TRUE(bankHoliday.enteredByOccurrences);
  EXPECT_EQ(bankHoliday.type, 5);
  EXPECT_EQ(bankHoliday.occurrences, 3);
  EXPECT_EQ(bankHoliday.period, 12);
  EXPECT_EQ(bankHoliday.daysOfWeek, 2);
  EXPECT_EQ(bankHoliday.monthItem, 4);
  EXPECT_EQ(bankHoliday.monthPosition, 4);
  EXPECT_EQ(bankHoliday.month, 4);
  EXPECT_EQ(bankHoliday.monthDay, 0);

  const MpxCalendarException& pour = *standard.exceptions[2];
  EXPECT_EQ(pour.working, 1);
  expectRanges(pour.rangeCount, pour.ranges, {range(6 * hour, 14 * hour)});
  EXPECT_EQ(pour.monthItem, 4);  // left by the exception before, as the reset leaves it

  const MpxCalendar& crane = *data->calendars.at("Crane operator");
  EXPECT_EQ(crane.uid, 3);
  EXPECT_FALSE(crane.isBaseCalendar);
  // The link to the base calendar is its UID, here that of "Standard", although the map is keyed
  // by name.
  EXPECT_EQ(crane.baseCalendarUid, 1);
  EXPECT_EQ(crane.days[3].dayType, mpp::kMpxNonWorkingDay);
  // A day the derived calendar doesn't define points to the base instead of copying its hours.
  EXPECT_EQ(crane.days[1].dayType, mpp::kMpxDayAsBaseCalendar);
}

TEST(ProjectXmlProjectHandlers, Project2019FieldDefinitionsAreKeyedByFieldIdText) {
  const auto data = readProjectXmlFixture("project2019_properties_and_calendars.xml");

  ASSERT_EQ(data->header.extendedAttributeDefs.size(), 2u);
  // The key is the FieldID as text, so a lookup has to use the same spelling as the file.
  const auto& crew = *data->header.extendedAttributeDefs.at("188743731");
  EXPECT_EQ(crew.fieldName, "Text1");
  EXPECT_EQ(crew.alias, "Crew");
  EXPECT_TRUE(crew.restrictValues);
  EXPECT_FALSE(crew.calculatedByFormula);
  ASSERT_EQ(crew.values.size(), 2u);
  EXPECT_EQ(crew.values[0].id, 1);
  EXPECT_EQ(crew.values[0].description, "Steel erectors");
  EXPECT_EQ(crew.values[1].value, "Paint");
  EXPECT_EQ(crew.values[1].description, "");  // reset for each Value

  const auto& claim = *data->header.extendedAttributeDefs.at("188743767");
  EXPECT_TRUE(claim.calculatedByFormula);
  EXPECT_FALSE(claim.calculatedByRollup);
  EXPECT_EQ(claim.formula, "[Cost]*1.1");
  EXPECT_EQ(claim.rollupType, 3);

  ASSERT_EQ(data->header.outlineCodeDefs.size(), 1u);
  const auto& zone = *data->header.outlineCodeDefs.at("188744096");
  EXPECT_EQ(zone.alias, "Zone");
  EXPECT_TRUE(zone.onlyTableValuesAllowed);
  EXPECT_TRUE(zone.leafOnly);
  ASSERT_EQ(zone.values.size(), 2u);
  // The parent is named by the id of another value in the table, not by its position.
  EXPECT_EQ(zone.values[1].parentValueId, 1);
  EXPECT_EQ(zone.values[1].description, "");
  ASSERT_EQ(zone.masks.size(), 2u);
  EXPECT_EQ(zone.masks[0].type, 3);
  EXPECT_EQ(zone.masks[1].separator, "-");
}

TEST(ProjectXmlProjectHandlers, DocumentWithoutCalendarsLeavesNone) {
  const auto data = readProjectXmlFixture("no_calendars.xml");
  EXPECT_TRUE(data->calendars.empty());
  EXPECT_EQ(data->header.title, "A project without calendars");
  // 28800 seconds are 8 hours, and 144000 are 40 hours.
  EXPECT_EQ(data->defaults.hoursPerDay.seconds, 28800);
  EXPECT_EQ(data->defaults.hoursPerWeek.seconds, 144000);
}

TEST(ProjectXmlProjectHandlers, WeekDayOfTypeZeroBecomesAnException) {
  const auto data = readProjectXmlFixture("weekday_daytype_zero_exception.xml");
  const MpxCalendar& standard = onlyCalendar(*data);
  // Monday's hours are checked first because they are read before the exceptions and are what
  // could leak into the half day below.
  expectRanges(standard.days[1].rangeCount, standard.days[1].ranges,
               {range(8 * hour, 12 * hour), range(13 * hour, 17 * hour)});

  ASSERT_EQ(standard.exceptions.size(), 2u);
  const MpxCalendarException& holidays = *standard.exceptions[0];
  EXPECT_EQ(holidays.fromDate, 1'072'224'000);
  // Again the last minute counts: 259'140 seconds after fromDate is three days less one minute.
  EXPECT_EQ(holidays.toDate, 1'072'483'140);
  EXPECT_EQ(holidays.working, 0);
  EXPECT_EQ(holidays.type, 9);  // no recurrence: the import makes one daily rule of it

  // A working time without a FromTime starts at midnight, not at the 08:00
  // Monday's first range left behind.
  const MpxCalendarException& halfDay = *standard.exceptions[1];
  EXPECT_EQ(halfDay.working, 1);
  expectRanges(halfDay.rangeCount, halfDay.ranges, {range(0, 12 * hour)});
}

// Gives a calendar a single WeekDay per case and checks one day of the week and the number of
// exceptions, since an entry may change a day, become an exception or do nothing.
TEST(ProjectXmlProjectHandlers, WeekDaysFollowTheirDayType) {
  struct Case {
    const char* name;
    std::string weekDays;
    std::size_t day;
    MpxCalendarDay expected;
    std::size_t exceptions;
  };
  // The state of a day that no entry has touched, expected where the DayType names no day of the
  // week.
  const MpxCalendarDay asBase{mpp::kMpxDayAsBaseCalendar, 0, {}};
  MpxCalendarDay officeMonday{mpp::kMpxWorkingDay, 2, {}};
  officeMonday.ranges[0] = range(8 * hour, 12 * hour);
  officeMonday.ranges[1] = range(13 * hour, 17 * hour);
  // A day holds at most five ranges. These are 00:00 to 00:30 up to 04:00 to 04:30, the first five
  // of the six working times built below.
  MpxCalendarDay fiveRanges{mpp::kMpxWorkingDay, 5, {}};
  for (std::int64_t i = 0; i < 5; ++i)
    fiveRanges.ranges[static_cast<std::size_t>(i)] = range(i * hour, i * hour + 1800);
  const auto workingTime = [](const std::string& from, const std::string& to) {
    return "<WorkingTime><FromTime>" + from + "</FromTime><ToTime>" + to + "</ToTime></WorkingTime>";
  };
  // The sixth, 05:00 to 05:30, is the one that has to be dropped without disturbing the others.
  // The "0" put before the hour gives valid times only for hours below 10.
  std::string sixWorkingTimes;
  for (int i = 0; i < 6; ++i)
    sixWorkingTimes += workingTime("0" + std::to_string(i) + ":00:00", "0" + std::to_string(i) + ":30:00");

  // The number after the XML is the index into days, one less than the DayType, so DayType 2 is
  // checked at 1 and DayType 7 at 6. The last number is the count of exceptions: a missing DayType
  // acts like type zero and adds one, whereas DayType 8 adds none and leaves Monday alone.
  const std::vector<Case> cases = {
      {"Monday with two working times",
       "<WeekDay><DayType>2</DayType><DayWorking>1</DayWorking><WorkingTimes>" + workingTime("08:00:00", "12:00:00") +
           workingTime("13:00:00", "17:00:00") + "</WorkingTimes></WeekDay>",
       1, officeMonday, 0},
      {"no DayWorking makes the day non-working", "<WeekDay><DayType>2</DayType></WeekDay>", 1,
       MpxCalendarDay{mpp::kMpxNonWorkingDay, 0, {}}, 0},
      {"sixth working time is dropped",
       "<WeekDay><DayType>2</DayType><DayWorking>1</DayWorking><WorkingTimes>" + sixWorkingTimes +
           "</WorkingTimes></WeekDay>",
       1, fiveRanges, 0},
      {"DayType 8 changes nothing", "<WeekDay><DayType>8</DayType><DayWorking>1</DayWorking></WeekDay>", 1, asBase, 0},
      {"no DayType is an exceptional period", "<WeekDay><DayWorking>1</DayWorking></WeekDay>", 1, asBase, 1},
      {"Saturday is day 7", "<WeekDay><DayType>7</DayType><DayWorking>1</DayWorking></WeekDay>", 6,
       MpxCalendarDay{mpp::kMpxWorkingDay, 0, {}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto data = readProjectXmlText(calendarDocument("<WeekDays>" + c.weekDays + "</WeekDays>"));
    const MpxCalendar& calendar = onlyCalendar(*data);
    EXPECT_EQ(calendar.days[c.day].dayType, c.expected.dayType);
    // Cuts the expected slots to the used ones, so a day with a count of 0 is compared with an
    // empty list.
    expectRanges(
        calendar.days[c.day].rangeCount, calendar.days[c.day].ranges,
        std::vector<MpxTimeRange>(c.expected.ranges.begin(), c.expected.ranges.begin() + c.expected.rangeCount));
    EXPECT_EQ(calendar.exceptions.size(), c.exceptions);
  }
}

TEST(ProjectXmlProjectHandlers, ExceptionCodesOutOfRangeLeaveTheField) {
  // The first exception has valid codes and the next two lie just outside the range on either
  // side. A refused Type shows the reset value 9, because type is reset for each exception; a
  // refused MonthItem shows 6, because monthItem is not reset and still holds what the first one
  // set.
  const auto data =
      readProjectXmlText(calendarDocument("<Exceptions>"
                                          "<Exception><Type>3</Type><MonthItem>6</MonthItem></Exception>"
                                          "<Exception><Type>0</Type><MonthItem>10</MonthItem></Exception>"
                                          "<Exception><Type>10</Type><MonthItem>-1</MonthItem></Exception>"
                                          "</Exceptions>"));
  const MpxCalendar& calendar = onlyCalendar(*data);
  ASSERT_EQ(calendar.exceptions.size(), 3u);
  EXPECT_EQ(calendar.exceptions[0]->type, 3);
  EXPECT_EQ(calendar.exceptions[0]->monthItem, 6);
  EXPECT_EQ(calendar.exceptions[1]->type, 9);       // the reset value
  EXPECT_EQ(calendar.exceptions[1]->monthItem, 6);  // left by the one before
  EXPECT_EQ(calendar.exceptions[2]->type, 9);
  EXPECT_EQ(calendar.exceptions[2]->monthItem, 6);
}

TEST(ProjectXmlProjectHandlers, RepeatedNamesAndFieldIdsKeepTheFirst) {
  // Keys are compared as text. " 0188743731" with its space and leading zero differs from
  // "188743731", though both spell the same number, so three attributes leave two entries: the
  // second is dropped as a repeat and the third is kept.
  const auto data = readProjectXmlText(
      "<Project>"
      "<ExtendedAttributes>"
      "<ExtendedAttribute><FieldID> 0188743731</FieldID><Alias>first</Alias></ExtendedAttribute>"
      "<ExtendedAttribute><FieldID> 0188743731</FieldID><Alias>second</Alias></ExtendedAttribute>"
      "<ExtendedAttribute><FieldID>188743731</FieldID><Alias>other text</Alias></ExtendedAttribute>"
      "</ExtendedAttributes>"
      "<OutlineCodes>"
      "<OutlineCode><FieldID>1</FieldID><Alias>first</Alias></OutlineCode>"
      "<OutlineCode><FieldID>1</FieldID><Alias>second</Alias></OutlineCode>"
      "</OutlineCodes>"
      "<Calendars>"
      "<Calendar><UID>1</UID><Name>Standard</Name></Calendar>"
      "<Calendar><UID>2</UID><Name>Standard</Name></Calendar>"
      "<Calendar><UID>3</UID></Calendar>"
      "</Calendars>"
      "</Project>");
  ASSERT_EQ(data->header.extendedAttributeDefs.size(), 2u);
  EXPECT_EQ(data->header.extendedAttributeDefs.at(" 0188743731")->alias, "first");
  EXPECT_EQ(data->header.extendedAttributeDefs.at("188743731")->alias, "other text");
  ASSERT_EQ(data->header.outlineCodeDefs.size(), 1u);
  EXPECT_EQ(data->header.outlineCodeDefs.at("1")->alias, "first");
  // A calendar without a Name is "Standard" too, so only UID 1 is kept.
  ASSERT_EQ(data->calendars.size(), 1u);
  // UID 2 repeats the name and UID 3 gets it by default; neither replaces the calendar already
  // stored.
  EXPECT_EQ(data->calendars.at("Standard")->uid, 1);
}

TEST(ProjectXmlProjectHandlers, MappedProjectCodesFallBack) {
  struct Case {
    const char* name;
    const char* element;
    const char* value;
    std::int32_t expected;
    // A plain function pointer is enough because the lambdas below capture nothing. It lets one
    // table check different fields of the record.
    std::int32_t (*field)(const mpp::MpxProjectData&);
  };
  const auto symbolPosition = [](const mpp::MpxProjectData& d) { return d.currency.symbolPosition; };
  const auto workUnits = [](const mpp::MpxProjectData& d) { return d.defaults.workUnits; };
  const auto accrual = [](const mpp::MpxProjectData& d) { return d.defaults.fixedCostAccrual; };
  const auto durationUnits = [](const mpp::MpxProjectData& d) { return d.defaults.durationUnits; };
  // The file's codes are not the record's codes. WorkFormat 1 to 5 go down by one, but 7 becomes
  // 5, and the accrual codes 2 and 3 become 2 and 1. Unknown codes take a fixed fallback instead
  // of failing: symbol before, work in hours (1) and durations in days (2).
  const std::vector<Case> cases = {
      {"symbol before", "CurrencySymbolPosition", "0", mpp::kMpxSymbolBefore, symbolPosition},
      {"symbol after", "CurrencySymbolPosition", "1", mpp::kMpxSymbolAfter, symbolPosition},
      {"symbol before with a space", "CurrencySymbolPosition", "2", mpp::kMpxSymbolBeforeWithSpace, symbolPosition},
      {"symbol after with a space", "CurrencySymbolPosition", "3", mpp::kMpxSymbolAfterWithSpace, symbolPosition},
      {"unknown symbol position", "CurrencySymbolPosition", "4", mpp::kMpxSymbolBefore, symbolPosition},
      {"work in minutes", "WorkFormat", "1", 0, workUnits},
      {"work in months", "WorkFormat", "5", 4, workUnits},
      {"work format 7", "WorkFormat", "7", 5, workUnits},
      {"unknown work format", "WorkFormat", "6", 1, workUnits},
      {"accrual at start", "DefaultFixedCostAccrual", "1", 0, accrual},
      {"accrual at end", "DefaultFixedCostAccrual", "3", 1, accrual},
      {"prorated accrual", "DefaultFixedCostAccrual", "2", 2, accrual},
      {"elapsed weeks", "DurationFormat", "10", 35, durationUnits},
      {"duration format beyond the table", "DurationFormat", "99", 2, durationUnits},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string element = std::string("<") + c.element + ">" + c.value + "</" + c.element + ">";
    // The record is a temporary that lives until the end of this statement, which is long enough
    // because field returns a number and not a reference.
    EXPECT_EQ(c.field(*readProjectXmlText("<Project>" + element + "</Project>")), c.expected);
  }
}

TEST(ProjectXmlProjectHandlers, NegatedFlagsAndMinutes) {
  auto data = readProjectXmlText(
      "<Project><ScheduleFromStart>0</ScheduleFromStart><MicrosoftProjectServerURL>0</MicrosoftProjectServerURL>"
      "<MinutesPerDay>480</MinutesPerDay><MinutesPerWeek>2400</MinutesPerWeek></Project>");
  // Both elements are stored negated: a 0 for ScheduleFromStart means scheduling from the finish,
  // and a 0 for the server element sets its flag.
  EXPECT_TRUE(data->header.scheduleFromFinish);
  EXPECT_TRUE(data->header.projectServerFlag);
  EXPECT_EQ(data->defaults.hoursPerDay.seconds, 28800);
  EXPECT_EQ(data->defaults.hoursPerWeek.seconds, 144000);

  // The product of a file's minutes is a 32-bit one.
  data = readProjectXmlText("<Project><MinutesPerDay>35791395</MinutesPerDay></Project>");
  // 35791395 is the first count of minutes that no longer fits: times 60 it is 2'147'483'700,
  // which wraps to -2'147'483'596. The expected value is multiplied as unsigned because signed
  // overflow is undefined.
  EXPECT_EQ(data->defaults.hoursPerDay.seconds, static_cast<std::int32_t>(35791395u * 60u));
}

TEST(ProjectXmlProjectHandlers, BadValuesStopAtTheirEndTag) {
  // Each case gives the line, the column and the type named in the error. The column is the number
  // of characters on that line before the end tag: in the first case "<Autolink>" has 10 and "2"
  // has 1, which makes 11. In the calendar cases 63 characters written by calendarDocument come
  // first, so 63 + 20 gives 83 and 63 + 58 gives 121; a change to that prefix shifts both.
  const std::vector<mpptest::RefusedDocument> cases = {
      {"boolean flag written as 2", "<Project>\n<Autolink>2</Autolink></Project>", 2, 11, "<boolean>"},
      {"time without seconds", "<Project><DefaultStartTime>8:00</DefaultStartTime></Project>", 1, 31, "<time>"},
      {"date without time", "<Project>\n\n  <StartDate>2020-01-01</StartDate></Project>", 3, 23, "<time>"},
      {"rate with a comma", "<Project><DefaultStandardRate>4,5</DefaultStandardRate></Project>", 1, 33, "<currency>"},
      {"calendar UID in words", calendarDocument("<BaseCalendarUID>one</BaseCalendarUID>"), 1, 83, "<integer>"},
      {"working time in words",
       calendarDocument("<WeekDays><WeekDay><WorkingTimes><WorkingTime><ToTime>noon</ToTime>"
                        "</WorkingTime></WorkingTimes></WeekDay></WeekDays>"),
       1, 121, "<time>"},
  };
  for (const auto& c : cases) mpptest::expectRefused(c);
}
