/*
 * Checks the pieces from which dates and times are read: a date built only from valid parts, a
 * fixed hh:mm:ss reader, and functions that take digits, literals or names off the front of a
 * text. A successful take shortens the caller's string_view, so calls can follow one another on
 * the same view. Failure is reported by the return value, as false or nullopt.
 */
#include "datetextpieces.h"

#include <gtest/gtest.h>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace {

using boost::gregorian::date;

TEST(DateTextPieces, ADateExistsOnlyWithinTheDateLibrarysCalendar) {
  struct Case {
    const char* name;
    int year, month, day;
    std::optional<date> expected;
  };
  // The date constructor of Boost throws for parts outside its calendar, so expected dates are
  // built only in rows that are valid; for the others checkedDate has to return nullopt.
  const std::vector<Case> cases = {
      {"an ordinary day", 2024, 3, 4, date(2024, 3, 4)},
      {"29 February of a leap year", 2024, 2, 29, date(2024, 2, 29)},
      {"29 February of a common year", 2023, 2, 29, std::nullopt},
      {"29 February of a century not divisible by 400", 1900, 2, 29, std::nullopt},
      {"31 April", 2024, 4, 31, std::nullopt},
      {"day 0", 2024, 1, 0, std::nullopt},
      {"month 0", 2024, 0, 1, std::nullopt},
      {"month 13", 2024, 13, 1, std::nullopt},
      {"the first year", 1400, 1, 1, date(1400, 1, 1)},
      {"the year before it", 1399, 12, 31, std::nullopt},
      {"the last day", 9999, 12, 31, date(9999, 12, 31)},
      {"the year after it", 10000, 1, 1, std::nullopt},
      {"a negative year", -1, 1, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(base::checkedDate(c.year, c.month, c.day), c.expected);
  }
}

TEST(DateTextPieces, ATimeOfDayIsTwoDigitsEachWithinTheDay) {
  struct Case {
    const char* name;
    std::string_view text;
    std::optional<boost::posix_time::time_duration> expected;
    // What must be left in the view after a success; it is not looked at in rows that expect
    // nullopt.
    std::string_view rest;
  };
  using boost::posix_time::time_duration;
  const std::vector<Case> cases = {
      {"the last second", "23:59:59", time_duration(23, 59, 59), ""},
      {"what follows stays", "07:05:09.5", time_duration(7, 5, 9), ".5"},
      {"hour 24", "24:00:00", std::nullopt, {}},
      {"minute 60", "12:60:00", std::nullopt, {}},
      {"second 60", "12:00:60", std::nullopt, {}},
      {"a one-digit hour", "7:05:09", std::nullopt, {}},
      {"another separator", "07.05.09", std::nullopt, {}},
      {"cut short", "07:05:0", std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Works on a copy, as takeTimeOfDay moves the start of the view it is given.
    std::string_view text = c.text;
    EXPECT_EQ(base::takeTimeOfDay(text), c.expected);
    if (c.expected) {
      EXPECT_EQ(text, c.rest);
    }
  }
}

TEST(DateTextPieces, PiecesAreTakenOffTheFrontOnlyWhenTheyAreThere) {
  // The view shrinks step by step: "2024-Mar", "-Mar", "Mar", then empty. Each step needs the one
  // before it, hence the ASSERTs.
  std::string_view text = "2024-Mar";
  int year = 0;
  EXPECT_FALSE(base::takeDigits(text, 5, year)) << "four digits and a dash are not five digits";
  EXPECT_EQ(year, 0) << "a failed take leaves the value alone";
  ASSERT_TRUE(base::takeDigits(text, 4, year));
  EXPECT_EQ(year, 2024);
  // The failed take must leave the dash in place, or the next line could not find it.
  EXPECT_FALSE(base::takeLiteral(text, "/"));
  ASSERT_TRUE(base::takeLiteral(text, "-"));
  // The result is an index from 0, so March gives 2, not 3.
  EXPECT_EQ(base::takeName(text, base::kEnglishMonthNames), 2);
  EXPECT_TRUE(text.empty());

  std::string_view lowerCase = "mar";
  EXPECT_EQ(base::takeName(lowerCase, base::kEnglishMonthNames), std::nullopt) << "names match as written";
  std::string_view tooShort = "12";
  // Asks for more digits than there are characters, which must fail without reading past the end.
  EXPECT_FALSE(base::takeDigits(tooShort, 3, year));
}

}  // namespace
