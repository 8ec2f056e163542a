/*
 * Checks the functions that turn schedule data into XER cell texts: dates in both directions, a
 * calendar's week and exceptions, short names of code values, and resource type words. The date
 * functions take plain values, while the others read a Row on which the test sets just the records
 * it needs. Rows refer to an IdAllocator, and in the short name tests a fresh allocator stands for
 * a new export. Calendar expectations are put together by small text helpers, so a change of that
 * format has to be made in them too.
 */
#include "xer/xervalues.h"

#include "activitymanager.h"
#include "calendar.h"
#include "commalocale.h"
#include "globallocale.h"
#include "logcapture.h"
#include "nonwork.h"
#include "scheduletime.h"
#include "storepoint.h"

#include <gtest/gtest.h>
#include <boost/date_time/gregorian/formatters.hpp>
#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace prj_convert;
using schedule::BaseUnit;
using schedule::Instant;
using scheduletest::at;

namespace {

// Boost's special values have no calendar day or time of day, so the tests expect a word for them,
// even from the functions that otherwise add a fixed hour.
Instant notADate() { return Instant(boost::date_time::not_a_date_time); }
Instant minusInfinity() { return Instant(boost::date_time::neg_infin); }
Instant plusInfinity() { return Instant(boost::date_time::pos_infin); }

// A working day holds two entries numbered from 0, for 08:00 to 12:00 and 13:00 to 17:00. The
// comparison is byte for byte, so each parenthesis counts.
std::string workingDay(int i) {
  return "(0||" + std::to_string(i) + "()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))";
}

std::string nonWorkDay(int i) { return "(0||" + std::to_string(i) + "()())"; }

std::string allWorkingWeek() {
  std::string week;
  for (int i = 1; i <= 7; ++i) week += workingDay(i);
  return week;
}

// Days are numbered from 1 here but from 0 in the calendar's weekly rules: days 1 and 7 are the
// weekdays 0 and 6 that standard() marks as non-work.
std::string standardWeek() {
  std::string week = nonWorkDay(1);
  for (int i = 2; i <= 6; ++i) week += workingDay(i);
  return week + nonWorkDay(7);
}

// With no exceptions the entry is still written, with an empty pair of parentheses as its list.
std::string calendarText(const std::string& week, const std::string& exceptions) {
  return "(0||CalendarData()((0||DaysOfWeek()(" + week + "))(0||Exceptions()(" + exceptions + "))))";
}

// k is the entry's position in the list, counted from 0, and serial is the day number. Entries
// follow one another without a separator, so the tests simply add them up.
std::string exception(int k, long serial) {
  return "(0||" + std::to_string(k) + "(d|" + std::to_string(serial) + ")())";
}

// Boost's date takes small unsigned types for its parts; the casts make the narrowing from int
// explicit.
boost::gregorian::date day(int year, int month, int dayOfMonth) {
  return boost::gregorian::date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                                static_cast<unsigned short>(dayOfMonth));
}

// A storepoint whose one activity runs from `start` to `finish`, so that the
// schedule's earliest start and latest finish are those two.
std::unique_ptr<schedule::Storepoint> storepointSpanning(const Instant& start, const Instant& finish) {
  auto manager = std::make_unique<schedule::ActivityManager>(BaseUnit::Days);
  schedule::Activity activity("A1000", BaseUnit::Days);
  activity.setCurrentStart(start);
  activity.setCurrentFinish(finish);
  manager->addActivity(activity);
  // The storepoint takes over the manager. The caller owns the storepoint and must keep it until
  // the cell text is made, because a row receives only a plain pointer to it.
  return std::make_unique<schedule::Storepoint>("Current", std::move(manager));
}

}  // namespace

// ---- Dates ----

TEST(XerDates, WritesDateAndTimeWithoutSeconds) {
  struct Case {
    const char* name;
    Instant t;
    std::string withTime;
    std::string dateOnly;
    std::string start;
    std::string finish;
  };
  // Seconds are cut off and not rounded, so 23:59:59 is written as 23:59. The start and finish
  // forms ignore the time of day and put 08:00 or 17:00 after the date: 10:07 on 5 March gives
  // 2024-03-05 08:00 and 2024-03-05 17:00.
  const std::vector<Case> cases = {
      {"morning", at(2024, 3, 5, 10, 7), "2024-03-05 10:07", "2024-03-05", "2024-03-05 08:00", "2024-03-05 17:00"},
      {"seconds dropped", at(2024, 3, 5, 23, 59, 59), "2024-03-05 23:59", "2024-03-05", "2024-03-05 08:00",
       "2024-03-05 17:00"},
      {"midnight", at(2024, 3, 15), "2024-03-15 00:00", "2024-03-15", "2024-03-15 08:00", "2024-03-15 17:00"},
      {"early year", at(1400, 1, 1, 1, 2), "1400-01-01 01:02", "1400-01-01", "1400-01-01 08:00", "1400-01-01 17:00"},
      {"unset", notADate(), "not-a-date-time", "not-a-date-time", "not-a-date-time", "not-a-date-time"},
      {"minus infinity", minusInfinity(), "-infinity", "-infinity", "-infinity", "-infinity"},
      {"plus infinity", plusInfinity(), "+infinity", "+infinity", "+infinity", "+infinity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(formatXerDate(c.t, true), c.withTime);
    EXPECT_EQ(formatXerDate(c.t, false), c.dateOnly);
    EXPECT_EQ(formatXerStartDate(c.t), c.start);
    EXPECT_EQ(formatXerFinishDate(c.t), c.finish);
    // Appended, the same texts follow what the line already holds.
    std::string line = "%R\t1000\t";
    appendXerStartDate(line, c.t);
    line += '\t';
    appendXerFinishDate(line, c.t);
    EXPECT_EQ(line, "%R\t1000\t" + c.start + "\t" + c.finish);
  }
}

TEST(XerDates, ReadsTheTextsP6Writes) {
  struct Case {
    const char* name;
    std::string text;
    Instant expected;
  };
  // The day takes exactly two digits, so 2011-02-288:00 reads as the 28th at 8:00. A time counts
  // only when both hours and minutes are there; otherwise the result is midnight. Values beyond
  // the clock are added up: 25:00 is 01:00 on the next day, and 08:75 is 08:00 plus 75 minutes, or
  // 09:15.
  const std::vector<Case> cases = {
      {"date and time", "2011-02-28 08:00", at(2011, 2, 28, 8)},
      {"short hours and minutes", "2011-02-28 8:5", at(2011, 2, 28, 8, 5)},
      {"no blank before the time", "2011-02-288:00", at(2011, 2, 28, 8)},
      {"date only", "2024-03-05", at(2024, 3, 5)},
      {"date and blank", "2024-03-05 ", at(2024, 3, 5)},
      {"hours without minutes count nothing", "2024-03-05 08", at(2024, 3, 5)},
      {"hours and colon without minutes", "2024-03-05 08:", at(2024, 3, 5)},
      {"minutes without hours count nothing", "2024-03-05 :30", at(2024, 3, 5)},
      {"hours beyond 23 carry into the next day", "2024-03-05 25:00", at(2024, 3, 6, 1)},
      {"minutes beyond 59 carry into the next hour", "2024-03-05 08:75", at(2024, 3, 5, 9, 15)},
      {"leap day", "2024-02-29 17:00", at(2024, 2, 29, 17)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parseXerDate(c.text), c.expected);
  }
}

TEST(XerDates, RefusesTextOfAnotherShapeWithTheLogLine) {
  // The whole text has to fit the pattern: four, two and two ASCII digits, at most one blank, and
  // no seconds. The last text has a full-width digit after the year.
  const std::vector<std::string> texts = {"2024-3-5",
                                          "05/03/2024",
                                          "",
                                          "2024-03-05x",
                                          "2024-03-05  08:00",
                                          "2024-03-05 08::00",
                                          "24-03-05",
                                          "2024-03-05 08:00:00",
                                          " 2024-03-05",
                                          "2024\xEF\xBC\x90-03-05"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    // A new capture for each text keeps the log line of an earlier text from satisfying the check.
    LogCapture log;
    // A try block stands in for EXPECT_THROW because the message is compared as well as the type.
    try {
      parseXerDate(text);
      ADD_FAILURE() << "read without complaint";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "invalid date time string");
    }
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not create date from string: '" + text + "'"));
  }
}

TEST(XerDates, ADayTheCalendarLacksThrowsTheRangeError) {
  // These texts have the right shape but give no date that Boost can hold, as its years run from
  // 1400 to 9999. The last two fail through their hours: 24:00 carries past the final day, and the
  // long number is far too large. std::out_of_range is not a std::runtime_error, so a handler for
  // badly shaped text doesn't catch this failure.
  for (const std::string text : {"2024-02-30 08:00", "2023-02-29", "2024-13-01", "2024-00-10", "0000-01-01",
                                 "1399-12-31", "9999-12-31 24:00", "2024-01-01 99999999999999999999:00"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(parseXerDate(text), std::out_of_range);
  }
}

TEST(XerDates, RoundTripsThroughTheTextUnderACommaLocale) {
  // Streams take on the global locale when they are built, so any number formatted or parsed
  // through one could change. The texts must stay the same with commas in force.
  const scheduletest::GlobalLocaleScope commas(scheduletest::commaDecimalLocale());
  // None of these times has seconds, since the text drops them and they could not come back.
  // Without its time, a date reads back as midnight of that day.
  for (const Instant t : {at(2024, 3, 5, 10, 7), at(1999, 12, 31, 23, 59), at(2024, 2, 29), at(1400, 1, 1, 0, 1),
                          at(9999, 12, 31, 23, 0)}) {
    SCOPED_TRACE(formatXerDate(t, true));
    EXPECT_EQ(parseXerDate(formatXerDate(t, true)), t);
    EXPECT_EQ(parseXerDate(formatXerDate(t, false)), Instant(t.date()));
    EXPECT_EQ(formatXerDate(parseXerDate(formatXerDate(t, true)), true), formatXerDate(t, true));
  }
}

TEST(XerDates, DaysWrittenAfterOneAnotherInAnyOrderAreEachTheirOwn) {
  // Days 1024 apart, and the same day again after them, then a walk over
  // centuries: each text is checked against the date library's own.
  const boost::gregorian::date first(2024, 3, 5);
  std::vector<boost::gregorian::date> days;
  // The steps 0, 1024 and 2048 leave the same remainder when divided by 1024, as do 1 and 1025. A
  // writer that kept finished day texts under such a remainder, without checking the day itself,
  // would return the wrong one here.
  for (const int step : {0, 1024, 0, 2048, 1, 1025, 1024, 0}) days.push_back(first + boost::gregorian::days(step));
  const boost::gregorian::date earliest(1400, 1, 1);
  const boost::gregorian::date latest(9999, 12, 31);
  // A step of 3371 days is a little over nine years, which gives about 930 days spread over
  // different months and days of the month.
  for (long step = 0; step <= (latest - earliest).days(); step += 3371)
    days.push_back(earliest + boost::gregorian::days(step));
  // The walk stops short of the last supported day, so that day is added by itself.
  days.push_back(latest);
  for (const boost::gregorian::date& day : days) {
    const std::string text = boost::gregorian::to_iso_extended_string(day);
    SCOPED_TRACE(text);
    EXPECT_EQ(formatXerDate(Instant(day, boost::posix_time::minutes(23 * 60 + 59)), true), text + " 23:59");
    EXPECT_EQ(formatXerDate(Instant(day), false), text);
    EXPECT_EQ(formatXerStartDate(Instant(day, boost::posix_time::hours(20))), text + " 08:00");
    EXPECT_EQ(formatXerFinishDate(Instant(day)), text + " 17:00");
  }
}

// ---- Calendar data ----

class XerCalendarData : public ::testing::Test {
 protected:
  // The storepoint is optional: it supplies the schedule's span, which matters only to rules that
  // have neither an end nor a count.
  std::string dataOf(const std::shared_ptr<schedule::Calendar>& calendar,
                     const schedule::Storepoint* storepoint = nullptr) {
    prj_convert::xer::Row row(ids, nullptr);
    row.setCalendar(calendar);
    row.setStorepoint(storepoint);
    return xerCalendarData(row);
  }

  // Weekly rules shape the DaysOfWeek part and produce no exception entries, which leaves the
  // exceptions list to the rules each test adds.
  std::shared_ptr<schedule::Calendar> standard() {
    auto calendar = std::make_shared<schedule::Calendar>("Standard");
    calendar->addNonWork(std::make_shared<schedule::InternalWeekly>(0));
    calendar->addNonWork(std::make_shared<schedule::InternalWeekly>(6));
    return calendar;
  }

  prj_convert::xer::IdAllocator ids;
};

TEST_F(XerCalendarData, StandardWeekHasNoExceptions) {
  const std::string text = dataOf(standard());
  EXPECT_EQ(text, calendarText(standardWeek(), ""));
  // The expected text above comes from the helpers, so these literals check the helpers too: the
  // beginning, one working day, and the last 23 characters.
  EXPECT_EQ(text.rfind("(0||CalendarData()((0||DaysOfWeek()((0||1()())", 0), 0u);
  EXPECT_NE(text.find("(0||2()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 23), "))(0||Exceptions()())))");
}

TEST_F(XerCalendarData, EveryDayWorksWithoutWeekdayRules) {
  EXPECT_EQ(dataOf(std::make_shared<schedule::Calendar>("Seven")), calendarText(allWorkingWeek(), ""));
}

TEST_F(XerCalendarData, DaySerialsCountFrom30December1899) {
  struct Case {
    const char* name;
    boost::gregorian::date date;
    std::int64_t serial;
  };
  // Day 0 is 30 December 1899, and earlier days count backwards: 1 December is 29 days before it
  // and gives -29.
  const std::vector<Case> cases = {
      {"31 December 1899", day(1899, 12, 31), 1}, {"30 December 1899", day(1899, 12, 30), 0},
      {"1 January 1900", day(1900, 1, 1), 2},     {"1 January 2024", day(2024, 1, 1), 45292},
      {"before day zero", day(1899, 12, 1), -29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(xerDaySerial(c.date), c.serial);
  }
}

TEST_F(XerCalendarData, NonWorkDaysBecomeNumberedExceptionEntries) {
  auto calendar = standard();
  // The end date is exclusive: a daily rule from 1 to 3 January covers the 1st and 2nd, serials
  // 45292 and 45293. The last two arguments are the step in days and the number of occurrences,
  // where 0 sets no count.
  calendar->addNonWork(std::make_shared<schedule::Daily>(day(2024, 1, 1), day(2024, 1, 3), 1, 0));
  EXPECT_EQ(dataOf(calendar), calendarText(standardWeek(), exception(0, 45292) + exception(1, 45293)));
}

TEST_F(XerCalendarData, ExceptionsAscendAndADayOfSeveralRulesIsListedOnce) {
  auto calendar = standard();
  // Added latest first, overlapping on 2 and 3 January, and a one-day rule.
  calendar->addNonWork(std::make_shared<schedule::Daily>(day(2024, 1, 2), day(2024, 1, 5), 1, 0));
  calendar->addNonWork(std::make_shared<schedule::Daily>(day(2024, 1, 1), day(2024, 1, 4), 1, 0));
  calendar->addNonWork(std::make_shared<schedule::Yearly>(day(2023, 12, 25), day(2024, 1, 1), 1, 0, false, 0));
  // Together the rules cover 25 December and 1 to 4 January. These five days are numbered 0 to 4
  // after sorting, whatever the order in which the rules were added.
  EXPECT_EQ(dataOf(calendar),
            calendarText(standardWeek(), exception(0, 45285) + exception(1, 45292) + exception(2, 45293) +
                                             exception(3, 45294) + exception(4, 45295)));
}

TEST_F(XerCalendarData, CountedRuleListsItsOccurrencesWithoutWindow) {
  auto calendar = standard();
  // Every 7th day from Monday 1 January 2024, three times, no end.
  calendar->addNonWork(
      std::make_shared<schedule::Daily>(day(2024, 1, 1), boost::gregorian::date(boost::date_time::pos_infin), 7, 3));
  // The schedule lies in 2030, years after the occurrences on 1, 8 and 15 January 2024. They are
  // still listed, because a count already limits the rule and the span is not applied to it.
  const auto storepoint = storepointSpanning(at(2030, 1, 1), at(2030, 1, 2));
  EXPECT_EQ(dataOf(calendar, storepoint.get()),
            calendarText(standardWeek(), exception(0, 45292) + exception(1, 45299) + exception(2, 45306)));
}

TEST_F(XerCalendarData, EndlessRuleIsCutToTheScheduleSpanWidenedOnBothSides) {
  // Activities from E = 11 March 2024 to L = 21 March 2024: D = 10 days, so the
  // window runs from 1 March to 31 March (its end exclusive).
  const auto storepoint = storepointSpanning(at(2024, 3, 11), at(2024, 3, 21));
  auto calendar = std::make_shared<schedule::Calendar>("Daily");
  calendar->addNonWork(
      std::make_shared<schedule::Daily>(day(2020, 1, 1), boost::gregorian::date(boost::date_time::pos_infin), 1, 0));
  std::string exceptions;
  // The exclusive end leaves 30 days, 1 to 30 March. Entry numbers start at 0 with the first day
  // inside the window, not with the rule's first day in 2020.
  for (int k = 0; k < 30; ++k) exceptions += exception(k, xerDaySerial(day(2024, 3, 1) + boost::gregorian::days(k)));
  EXPECT_EQ(dataOf(calendar, storepoint.get()), calendarText(allWorkingWeek(), exceptions));
}

TEST_F(XerCalendarData, EndlessRuleWindowStaysInsideTheSupportedYears) {
  // A year of activities at either end of the date library's years: E - D or
  // L + D lies beyond them.
  struct Case {
    const char* name;
    Instant earliest;
    Instant latest;
    int firstYear;
    int lastYear;
  };
  // In the first case the activities span 365 days, so the window would begin in 1399 and is cut
  // at the start of 1400; it ends on 1 June 1402, which takes in 1 March of three years. In the
  // second it begins on 1 June 9997, after that year's 1 March, and is cut at the end of 9999,
  // which leaves two.
  const std::vector<Case> cases = {
      {"window would begin before 1400", at(1400, 6, 1), at(1401, 6, 1), 1400, 1402},
      {"window would end after 9999", at(9998, 6, 1), at(9999, 6, 1), 9998, 9999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto storepoint = storepointSpanning(c.earliest, c.latest);
    auto calendar = std::make_shared<schedule::Calendar>("Yearly");
    calendar->addNonWork(std::make_shared<schedule::Yearly>(
        day(1400, 3, 1), boost::gregorian::date(boost::date_time::pos_infin), 1, 0, false, 0));
    std::string exceptions;
    for (int year = c.firstYear; year <= c.lastYear; ++year)
      exceptions += exception(year - c.firstYear, xerDaySerial(day(year, 3, 1)));
    EXPECT_EQ(dataOf(calendar, storepoint.get()), calendarText(allWorkingWeek(), exceptions));
  }
}

// Without a storepoint there is no span to cut an endless rule to, so it adds no entries, and the
// weekly pattern is written as usual.
TEST_F(XerCalendarData, EndlessRuleWithoutScheduleListsNothing) {
  auto calendar = standard();
  calendar->addNonWork(std::make_shared<schedule::Yearly>(
      day(2020, 12, 25), boost::gregorian::date(boost::date_time::pos_infin), 1, 0, false, 0));
  EXPECT_EQ(dataOf(calendar), calendarText(standardWeek(), ""));
}

TEST_F(XerCalendarData, RowWithoutCalendarIsLogged) {
  LogCapture log;
  EXPECT_EQ(dataOf(nullptr), "");
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "without a calendar"));
}

// ---- Short names ----

class XerShortNames : public ::testing::Test {
 protected:
  // The short names of all values of a code with these value names, in order,
  // as one export of its own writes them.
  std::vector<std::string> shortNames(const std::vector<std::string>& names) {
    // A fresh allocator keeps names made for an earlier code out of this one, as in a new export.
    ids = prj_convert::xer::IdAllocator();
    schedule::ActivityCode code("Phase", schedule::newUuid());
    for (const std::string& name : names) EXPECT_TRUE(code.addValue({name, schedule::newUuid()})) << name;
    std::vector<std::string> result;
    for (const auto& value : code.getValues()) result.push_back(shortNameOf(code, value));
    return result;
  }

  // The row gets the addresses of the code and the value, so both must live until the name is
  // returned. A test can pass the code's own record or a separate copy.
  std::string shortNameOf(const schedule::ActivityCode& code, const schedule::ActivityCode::Value& value,
                          const schedule::Storepoint* storepoint = nullptr) {
    prj_convert::xer::Row row(ids, nullptr);
    row.setActivityCode(&code);
    row.setCodeValue(&value);
    row.setStorepoint(storepoint);
    return xerCodeValueShortName(row);
  }

  prj_convert::xer::IdAllocator ids;
};

TEST_F(XerShortNames, AreTheLettersAndDigitsBeforeTheFirstOtherCharacter) {
  struct Case {
    const char* name;
    std::vector<std::string> values;
    std::vector<std::string> shortNames;
  };
  // The key is the run of ASCII letters and digits at the start of the name. A key that one value
  // has alone is used as it is; values that share a key get their position among the sharers
  // added. Keys are not checked against finished names: A1 keeps its key, while A 1 and A 2 share
  // A and become A1 and A2, so A1 appears twice.
  const std::vector<Case> cases = {
      {"distinct keys", {"Phase 1", "Phase 2", "Design"}, {"Phase1", "Phase2", "Design"}},
      {"key up to the hyphen", {"A1", "A-2"}, {"A1", "A"}},
      {"first character already another", {"-x"}, {""}},
      {"keys are not compared beyond sharing", {"A1", "A 1", "A 2"}, {"A1", "A1", "A2"}},
      {"whole name when every character counts", {"Design2024"}, {"Design2024"}},
      {"non-ASCII letter ends the key", {"Caf\xC3\xA9", "Cab"}, {"Caf", "Cab"}},
      {"positions count only the sharing values", {"X 1", "Y", "X 2", "X 3"}, {"X1", "Y", "X2", "X3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shortNames(c.values), c.shortNames);
  }
}

TEST_F(XerShortNames, ACopyOfAValueRecordGetsTheNameOfTheCodesValue) {
  schedule::ActivityCode code("Phase", schedule::newUuid());
  code.addValue({"Zone 1", schedule::newUuid()});
  code.addValue({"Zone 2", schedule::newUuid()});
  // The copy lies at another address than the code's own record and still gets its number, so
  // values are not matched by address. The stranger belongs to no list of this code and gets its
  // bare key.
  const schedule::ActivityCode::Value copy = code.getValues()[1];
  EXPECT_EQ(shortNameOf(code, copy), "Zone2");
  EXPECT_EQ(shortNameOf(code, code.getValues()[0]), "Zone1");
  const schedule::ActivityCode::Value stranger{"Other-value", schedule::newUuid()};
  EXPECT_EQ(shortNameOf(code, stranger), "Other");
}

TEST_F(XerShortNames, EachExportMakesItsOwnNames) {
  schedule::ActivityCode code("Phase", schedule::newUuid());
  code.addValue({"Zone 1", schedule::newUuid()});
  code.addValue({"Area", schedule::newUuid()});
  // Zone has no sharer yet and stays without a number. Once Zone 2 is added and a new export
  // begins, the same value becomes Zone1.
  EXPECT_EQ(shortNameOf(code, code.getValues()[0]), "Zone");
  // The schedule changes only between two exports.
  code.addValue({"Zone 2", schedule::newUuid()});
  ids = prj_convert::xer::IdAllocator();
  EXPECT_EQ(shortNameOf(code, code.getValues()[0]), "Zone1");
  EXPECT_EQ(shortNameOf(code, code.getValues()[2]), "Zone2");
}

// The code's none value doesn't go through the key rule; its short name is a single blank.
TEST_F(XerShortNames, NoneValueIsABlank) {
  schedule::ActivityCode code("Phase", schedule::newUuid());
  EXPECT_EQ(shortNameOf(code, code.getNoneValue()), " ");
}

TEST_F(XerShortNames, ShortNameDataWinsEvenWhenEmpty) {
  auto manager = std::make_unique<schedule::ActivityManager>(BaseUnit::Days);
  const schedule::UserDefinedField field{schedule::newUuid(), "XER: Short Name", schedule::UserDefinedType::Text};
  const schedule::UserDefinedField other{schedule::newUuid(), "Other", schedule::UserDefinedType::Text};
  // The fields have to be added before the manager moves into the storepoint, as the local pointer
  // is empty afterwards.
  ASSERT_TRUE(manager->addCodeValueUserDefinedField(field));
  ASSERT_TRUE(manager->addCodeValueUserDefinedField(other));
  const schedule::Storepoint storepoint("Current", std::move(manager));
  schedule::ActivityCode code("Phase", schedule::newUuid());
  for (const char* name : {"Phase 1", "Phase 2", "Phase 3", "Phase 4"}) code.addValue({name, schedule::newUuid()});
  const auto& values = code.getValues();
  // Text in the short name field is taken as it stands, even when empty. Data of another field, or
  // a number in this one, falls back to the key rule. Values with a name of their own still count
  // as sharers of the key, so the third is Phase3 and not Phase1.
  code.setValueUserDefinedData(values[0].uuid, field.uuid, std::string("P-ONE"));
  code.setValueUserDefinedData(values[1].uuid, field.uuid, std::string());
  code.setValueUserDefinedData(values[2].uuid, other.uuid, std::string("ignored"));
  code.setValueUserDefinedData(values[3].uuid, field.uuid, 4.0);
  EXPECT_EQ(shortNameOf(code, values[0], &storepoint), "P-ONE");
  EXPECT_EQ(shortNameOf(code, values[1], &storepoint), "");
  EXPECT_EQ(shortNameOf(code, values[2], &storepoint), "Phase3") << "data of another field";
  EXPECT_EQ(shortNameOf(code, values[3], &storepoint), "Phase4") << "data that is no text";
  EXPECT_EQ(shortNameOf(code, values[0]), "Phase1") << "without a storepoint there is no field";
}

// ---- Resource types ----

TEST(XerResourceTypes, MapEachTypeAndFallBackToLabor) {
  struct Case {
    const char* name;
    schedule::Resource::Type type;
    std::string text;
    bool logged;
  };
  // The last two types match no enumerator. They are written as labor so that the cell still holds
  // a usable word, and the log tells of it.
  const std::vector<Case> cases = {
      {"labor", schedule::Resource::Labor, "RT_Labor", false},
      {"non-labor", schedule::Resource::NonLabor, "RT_Equip", false},
      {"material", schedule::Resource::Material, "RT_Mat", false},
      {"unknown", static_cast<schedule::Resource::Type>(7), "RT_Labor", true},
      {"negative", static_cast<schedule::Resource::Type>(-1), "RT_Labor", true},
  };
  prj_convert::xer::IdAllocator ids;
  schedule::Activity activity("A1000", BaseUnit::Days);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto resource = std::make_shared<schedule::Resource>("Crew", c.type, "hours", BaseUnit::Days, 1.0, 8.0,
                                                         schedule::currency_t(0), schedule::currency_t(0));
    prj_convert::xer::Row row(ids, nullptr);
    row.setResource(resource);
    row.setAssignment(schedule::ResourceAssignment(&activity, resource, schedule::ResourceAssignment::Total, 1.0,
                                                   schedule::ResourceAssignment::Prorated));
    // The capture is made anew for each case, so the counts of 0 or 1 belong to that case alone.
    // The two functions log different messages, and neither message contains the other, so the
    // counts don't mix.
    LogCapture log;
    EXPECT_EQ(xerResourceType(row), c.text);
    EXPECT_EQ(xerAssignmentResourceType(row), c.text);
    EXPECT_EQ(log.count(google::GLOG_ERROR, "Invalid resource type during XER resource export"), c.logged ? 1 : 0);
    EXPECT_EQ(log.count(google::GLOG_ERROR, "Invalid resource type during XER resource assignment export"),
              c.logged ? 1 : 0);
  }
}

TEST(XerResourceTypes, RowWithoutResourceIsLoggedAsLabor) {
  prj_convert::xer::IdAllocator ids;
  // Neither a resource nor an assignment is set, and both functions must cope with that and fall
  // back to the labor word.
  const prj_convert::xer::Row row(ids, nullptr);
  LogCapture log;
  EXPECT_EQ(xerResourceType(row), "RT_Labor");
  EXPECT_EQ(xerAssignmentResourceType(row), "RT_Labor");
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid resource type during XER resource export"));
}
