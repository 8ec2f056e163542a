/*
 * Checks the conversions from raw P3 values to dates, spans and text. A date takes two steps:
 * parseP3Date cuts the decimal digits into day, month and year without judging them, and
 * makeP3Date turns these into a calendar date, correcting what does not fit. The tests are tables
 * of inputs and results with no shared state.
 */
#include "p3bridge/p3dates.h"
#include "logcapture.h"
#include "p3bridge/p3text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using namespace prj_convert;
using boost::gregorian::date;

// The first four digits are the year, the next two the month and up to two more the day: 2003031
// gives day 1. Zero and negative values give zeros throughout.
TEST(P3Dates, ADateValueReadsAsYearMonthDayDigits) {
  const struct {
    std::int32_t value;
    P3Date parsed;
  } cases[] = {
      {20030305, {5, 3, 2003}}, {0, {0, 0, 0}},
      {-20030305, {0, 0, 0}},   {200303, {0, 3, 2003}},       // no day digits
      {2003031, {1, 3, 2003}},                                // one day digit
      {100000, {0, 0, 1000}},   {999999999, {99, 99, 9999}},  // a ninth digit is not read
  };
  for (const auto& c : cases) EXPECT_EQ(parseP3Date(c.value), c.parsed) << c.value;
}

// Unlike zero, these throw, even 12345 with its one digit behind the year.
TEST(P3Dates, AValueOfFewerThanSixDigitsHasNoMonth) {
  for (const std::int32_t value : {1, 12345}) {
    try {
      parseP3Date(value);
      ADD_FAILURE() << value;
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "invalid string position");
    }
  }
}

// A day that the month lacks becomes 28, even in June with its 30 days. A bad day alone leaves the
// year 9999 as it is, while day 99 with month 99 takes the same year to 5000.
TEST(P3Dates, ADateTheCalendarLacksIsBroughtIntoIt) {
  const struct {
    P3Date p3;
    date expected;
  } cases[] = {
      {{5, 3, 2003}, date(2003, 3, 5)},     {{29, 2, 2004}, date(2004, 2, 29)}, {{30, 2, 2003}, date(2003, 2, 28)},
      {{31, 6, 2010}, date(2010, 6, 28)},   {{31, 4, 2003}, date(2003, 4, 28)}, {{0, 3, 2003}, date(2003, 3, 1)},
      {{15, 13, 2003}, date(2003, 12, 15)}, {{15, 0, 2003}, date(2003, 1, 15)}, {{1, 1, 1200}, date(1500, 1, 1)},
      {{1, 1, 1450}, date(1450, 1, 1)},  // the calendar has it: kept
      {{99, 99, 9999}, date(5000, 12, 28)}, {{30, 2, 9999}, date(9999, 2, 28)}, {{30, 2, 12000}, date(5000, 2, 28)},
      {{5, 0, 0}, date(1500, 1, 5)},
  };
  for (const auto& c : cases) {
    const auto made = makeP3Date(c.p3);
    ASSERT_TRUE(made) << c.p3.day << "." << c.p3.month << "." << c.p3.year;
    EXPECT_EQ(*made, c.expected) << c.p3.day << "." << c.p3.month << "." << c.p3.year;
  }
}

// All three parts are zero here. A day alone, as in the last case above, still makes a date.
TEST(P3Dates, AMissingDateMakesNoDateSoTheCallerKeepsItsOwn) {
  EXPECT_FALSE(makeP3Date(parseP3Date(0)));
  EXPECT_FALSE(makeP3Date(parseP3Date(-1)));
}

TEST(P3Dates, HoursBecomeDaysAtEightHoursADay) {
  using schedule::BaseSpan;
  using schedule::BaseUnit;
  const struct {
    std::int16_t count;
    BaseUnit unit;
    BaseSpan span;
  } cases[] = {
      {20, BaseUnit::Hours, {3, BaseUnit::Days}},  // 2.5 rounds up
      {4, BaseUnit::Hours, {1, BaseUnit::Days}},    {3, BaseUnit::Hours, {0, BaseUnit::Days}},
      {-20, BaseUnit::Hours, {-3, BaseUnit::Days}},  // away from zero
      {-4, BaseUnit::Hours, {-1, BaseUnit::Days}},  {32767, BaseUnit::Hours, {4096, BaseUnit::Days}},
      {7, BaseUnit::Days, {7, BaseUnit::Days}},     {-7, BaseUnit::Days, {-7, BaseUnit::Days}},
  };
  // Halves round away from zero: 4 hours are 0.5 and give 1 day, 3 hours are 0.375 and give 0, and
  // 32767 hours are 4095.875 and give 4096.
  for (const auto& c : cases) EXPECT_EQ(p3DurationToSpan(c.count, c.unit), c.span) << c.count;
}

TEST(P3Dates, AnotherPlanningUnitIsTakenAsDaysAndLogged) {
  LogCapture log;
  // The count is kept and not multiplied: 5 weeks become 5 days.
  EXPECT_EQ(p3DurationToSpan(5, schedule::BaseUnit::Weeks), schedule::BaseSpan(5, schedule::BaseUnit::Days));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Unsupported P3 base unit"));
}

TEST(P3Text, DecodesWindows1252AndStripsWhiteSpace) {
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"  Caf\xE9  ", "Caf\xC3\xA9"},
      {"\x80 5", "\xE2\x82\xAC 5"},
      {"A\x81\x8D\x8F\x90\x9D"
       "B",
       "AB"},  // bytes the code page leaves unassigned
      {"\t\r\nA B\n", "A B"},
      {std::string("AB\0\0", 4), std::string("AB\0\0", 4)},  // a NUL is no white space
      {"          ", ""},
      {"", ""},
  };
  // The literal with the unassigned bytes is split before its B, since the compiler would
  // otherwise read the B as one more hex digit of \x9D.
  for (const auto& c : cases) EXPECT_EQ(decodeP3Text(c.bytes), c.text) << c.bytes;
}

}  // namespace
