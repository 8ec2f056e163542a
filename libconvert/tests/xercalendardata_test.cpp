/*
 * Feeds nested calendar texts to parseCalendarData and compares the week, the dated exceptions and
 * the work periods it returns; workHoursPerDay then turns such a result into the hours of a
 * working day. The small builders at the top assemble the node texts, and the tables of cases add
 * handwritten ones where spacing or nesting matters. Each parse starts from its text alone, so the
 * cases do not depend on one another.
 */
#include "xer/xercalendars.h"

#include <gtest/gtest.h>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace prj_convert;
using boost::gregorian::date;

namespace {

// A single period node: s carries the start and f the finish, and the pairs may come in either
// order.
const std::string kHours = "(0||0(s|08:00|f|16:00)())";

// A DaysOfWeek section with a separator after each header, work hours under
// the work days, nothing under the days off (1 Sunday ... 7 Saturday).
std::string week(const std::vector<int>& daysOff) {
  std::string text = "(0||DaysOfWeek()(\r\n";
  for (int day = 1; day <= 7; ++day) {
    const bool off = std::find(daysOff.begin(), daysOff.end(), day) != daysOff.end();
    // A day off comes out as (0||1()()) and a work day as (0||2()( followed by a line break and
    // the hours. The parser tells them apart by the second character after the opening (0||1()(,
    // so changing the separators here can turn a work day into a day off.
    text += "  (0||" + std::to_string(day) + "()(" + (off ? std::string(")") : "\r\n    " + kHours + ")") + ")\r\n";
  }
  return text + "))";
}

std::string calendarData(const std::string& sections) { return "(0||CalendarData()(\r\n" + sections + "))"; }

using Week = std::array<bool, 7>;
constexpr Week kSevenDays{true, true, true, true, true, true, true};
// Index 0 is Sunday, so day number n of the text stands at index n - 1.
constexpr Week kMondayToFriday{false, true, true, true, true, true, false};

schedule::Instant day(int year, int month, int dayOfMonth) { return schedule::Instant(date(year, month, dayOfMonth)); }

}  // namespace

TEST(ParseCalendarData, ReadsWhichDaysOfTheWeekWork) {
  struct Case {
    const char* name;
    std::string text;
    Week expected;
  };
  // Only Sunday and Saturday change the outcome in these cases: with Wednesday off as well the
  // week is still Monday to Friday, and with Wednesday alone off it has seven days. A day without
  // a node counts as working, which is why a text without DaysOfWeek gives a full week. In
  // (0||1()( )) the second character after the header is a close, hence a day off; in
  // (0||1()()(0||0 it is an open, hence a work day.
  const Case cases[] = {
      {"five-day week: Sunday and Saturday without children", calendarData(week({1, 7})), kMondayToFriday},
      {"every day with hours", calendarData(week({})), kSevenDays},
      {"six-day week keeps its Saturday", calendarData(week({1})), Week{false, true, true, true, true, true, true}},
      {"Wednesday off too is still Monday to Friday", calendarData(week({1, 4, 7})), kMondayToFriday},
      {"only Wednesday off becomes a seven-day week", calendarData(week({4})), kSevenDays},
      {"a text without DaysOfWeek is a seven-day week", calendarData(""), kSevenDays},
      {"an empty text is a seven-day week", "", kSevenDays},
      {"compact nodes as in (0||1()())", "(0||DaysOfWeek()((0||1()())(0||2()(" + kHours + "))(0||7()())))",
       kMondayToFriday},
      {"the second character after the header tells: a blank then a close is a day off",
       "(0||DaysOfWeek()((0||1()( ))(0||7()( ))))", kMondayToFriday},
      {"the second character after the header tells: a close then a child is a work day",
       "(0||DaysOfWeek()((0||1()()" + kHours + ")(0||7()()" + kHours + ")))", kSevenDays},
      {"day numbers outside 1 to 7 are ignored", "(0||DaysOfWeek()((0||0()())(0||8()())))", kSevenDays},
      {"an unclosed section still reads its days", "(0||DaysOfWeek()((0||1()())(0||7()())  ", kMondayToFriday},
      {"day nodes outside DaysOfWeek are passed over", "(0||Other()((0||1()())(0||7()())))", kSevenDays},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ParsedCalendarData parsed = parseCalendarData(c.text);
    EXPECT_EQ(parsed.workDays, c.expected);
    EXPECT_TRUE(parsed.exceptions.empty());
  }
}

TEST(ParseCalendarData, ReadsDatedExceptionsInTextOrder) {
  using Exceptions = std::vector<ParsedCalendarData::Exception>;
  struct Case {
    const char* name;
    std::string text;
    Exceptions expected;
  };
  // Dates are day counts from 30 December 1899, so 42005 is 1 January 2015 and 42006 the day
  // after. The expected triple is the date, whether it is worked, and its periods in seconds since
  // midnight. Results keep the order of the text, so day 40000 comes before day 1.
  const Case cases[] = {
      {"a node without children is a non-work day", "(0||Exceptions()(\r\n  (0||0(d|42005)())\r\n))",
       Exceptions{{day(2015, 1, 1), false, {}}}},
      {"a node with hours is a working day", "(0||Exceptions()(\r\n  (0||0(d|42006)(\r\n    " + kHours + ")))",
       Exceptions{{day(2015, 1, 2), true, {{8 * 3600, 16 * 3600}}}}},
      {"day 1 is the last day of 1899 and day 40000 is 6 July 2009",
       "(0||Exceptions()((0||0(d|40000)())(0||1(d|1)())))",
       Exceptions{{day(2009, 7, 6), false, {}}, {day(1899, 12, 31), false, {}}}},
      {"exceptions beside a week", calendarData(week({1, 7}) + "(0||Exceptions()((0||0(d|42005)())))"),
       Exceptions{{day(2015, 1, 1), false, {}}}},
      {"an exception outside an Exceptions section is passed over", "(0||Other()((0||0(d|42005)())))", Exceptions{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parseCalendarData(c.text).exceptions, c.expected);
  }
}

TEST(ParseCalendarData, ReadsTheHoursUnderEachWorkDay) {
  using Periods = std::vector<WorkPeriod>;
  constexpr std::int32_t h = 3600;
  struct Case {
    const char* name;
    std::string day;  // the children of Monday's node
    Periods expected;
  };
  // Periods are neither sorted nor merged: 13:00 to 17:00 stays ahead of 08:00 to 12:00 when it is
  // written first. A finish of 00:00 is stored as 0, not as 86400, so code that measures a period
  // must treat it as the end of the day. Minute 60 makes a time unreadable and drops its whole
  // period.
  const Case cases[] = {
      {"one period", kHours, Periods{{8 * h, 16 * h}}},
      {"two periods in text order, finish written first", "(0||0(s|13:00|f|17:00)()) (0||1(f|12:00|s|08:00)())",
       Periods{{13 * h, 17 * h}, {8 * h, 12 * h}}},
      {"round the clock", "(0||0(s|00:00|f|00:00)())", Periods{{0, 0}}},
      {"one-digit hours", "(0||0(s|8:30|f|9:45)())", Periods{{8 * h + 1800, 9 * h + 2700}}},
      {"a period without a finish, or with an unreadable time, is passed over",
       "(0||0(s|08:00)()) (0||1(s|8h|f|12:00)()) (0||2(s|13:00|f|17:60)())", Periods{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The blank before the children keeps the second character an opening bracket, so node 2
    // counts as a work day; its periods land at index 1, Monday.
    const ParsedCalendarData parsed = parseCalendarData("(0||DaysOfWeek()((0||1()())(0||2()( " + c.day + ")))");
    EXPECT_EQ(parsed.periods[1], c.expected);
    EXPECT_TRUE(parsed.periods[0].empty()) << "a day off has no hours";
  }
}

TEST(ParseCalendarData, NumbersBeyondTheirRangeThrow) {
  // Eleven digits do not fit the integer that a day number or a date is read into, so the
  // conversion itself throws.
  EXPECT_THROW(parseCalendarData("(0||DaysOfWeek()((0||99999999999()())))"), boost::bad_lexical_cast);
  EXPECT_THROW(parseCalendarData("(0||Exceptions()((0||0(d|99999999999)())))"), boost::bad_lexical_cast);
  // 2999999 is a readable integer, but counted from 1899 it falls beyond the year 10000, outside
  // the dates the Boost calendar can hold. Callers therefore have two kinds of exception to
  // expect.
  EXPECT_THROW(parseCalendarData("(0||Exceptions()((0||0(d|2999999)())))"), std::out_of_range);
}

TEST(ParseCalendarData, ReadsTheWorkPeriodsOfEachDayAndTheHoursOfAWorkingDay) {
  using Periods = std::vector<WorkPeriod>;
  constexpr std::int32_t m = 60;
  const auto dayWith = [](int number, const std::string& periods) {
    return "(0||" + std::to_string(number) + "()( " + periods + "))";
  };
  const std::string split = "(0||0(s|08:00|f|12:00)()) (0||1(s|13:00|f|17:00)())";
  std::string fiveSplitDays;
  // Day numbers 2 to 6 are Monday to Friday.
  for (int number = 2; number <= 6; ++number) fiveSplitDays += dayWith(number, split);
  struct Case {
    const char* name;
    std::string text;
    Periods monday;
    std::optional<double> hours;
  };
  // The mean divides by the days that have periods, not by seven: four days of 9 hours and one of
  // 4 make 40 hours over 5 days, so 8. A backward period such as 16:00 to 08:00 stays in the list
  // but adds nothing, which leaves 1 hour from 06:00 to 07:00. From 00:00 to 00:00 counts as 24
  // hours.
  const Case cases[] = {
      {"a day of one period 08:00 to 16:00 works 8 hours", calendarData(week({1, 7})), Periods{{480 * m, 960 * m}},
       8.0},
      {"the periods of a day in text order",
       calendarData("(0||DaysOfWeek()((0||1()())" + fiveSplitDays + "(0||7()())))"),
       Periods{{480 * m, 720 * m}, {780 * m, 1020 * m}}, 8.0},
      {"a period ending 00:00 runs to midnight", "(0||DaysOfWeek()(" + dayWith(2, "(0||0(s|00:00|f|00:00)())") + "))",
       Periods{{0, 0}}, 24.0},
      {"the mean over the days with periods: four 9-hour days and a 4-hour Friday",
       "(0||DaysOfWeek()(" + dayWith(2, "(0||0(s|08:00|f|17:00)())") + dayWith(3, "(0||0(s|08:00|f|17:00)())") +
           dayWith(4, "(0||0(s|08:00|f|17:00)())") + dayWith(5, "(0||0(s|08:00|f|17:00)())") +
           dayWith(6, "(0||0(s|08:00|f|12:00)())") + "))",
       Periods{{480 * m, 1020 * m}}, 8.0},
      {"the finish may come first", "(0||DaysOfWeek()(" + dayWith(2, "(0||0(f|15:30|s|08:00)())") + "))",
       Periods{{480 * m, 930 * m}}, 7.5},
      {"unreadable periods are left out and backward ones hold no time",
       "(0||DaysOfWeek()(" +
           dayWith(2,
                   "(0||0(s|8h00|f|16:00)()) (0||1(s|16:00|f|08:00)()) (0||2(s|08:00)()) (0||3(s|06:00|f|07:00)())") +
           "))",
       Periods{{960 * m, 480 * m}, {360 * m, 420 * m}}, 1.0},
      {"a week without periods has no hours", calendarData(""), Periods{}, std::nullopt},
      {"periods of exceptions are not the week's", "(0||Exceptions()((0||0(d|42006)((0||0(s|08:00|f|16:00)()))))",
       Periods{}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ParsedCalendarData parsed = parseCalendarData(c.text);
    EXPECT_EQ(parsed.periods[1], c.monday);
    EXPECT_TRUE(parsed.periods[0].empty());
    // No periods at all gives no value instead of zero, so a caller can tell that it has to find
    // the hours elsewhere.
    EXPECT_EQ(workHoursPerDay(parsed), c.hours);
  }
}
