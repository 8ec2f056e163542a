/*
 * Feeds short texts to the parsers of project XML values and compares the answers with tables of
 * expected results. Text parsers mostly go through expectCases, where an empty optional stands for
 * a refused text; the two code mappings take integers and are looped over directly. Two tests also
 * change process-wide state, the TZ variable and the global locale, to show that the results do
 * not depend on it. The TZ test collects its results first and checks them after the zone is
 * restored.
 */
#include "projectxmlvalues.h"

#include "commalocale.h"
#include "globallocale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using mpp::MpxDuration;

namespace {

template <typename T>
struct Case {
  const char* name;
  // The view does not own its characters, so a case needs text that outlives it, as string
  // literals do.
  std::string_view text;
  std::optional<T> expected;  // nothing: the text is refused
};

// Callers name T because it cannot be deduced from a nested braced list. Comparing whole optionals
// keeps a refused text apart from a parsed zero, and EXPECT_EQ lets later cases run after a
// failure.
template <typename T, typename Parse>
void expectCases(const std::vector<Case<T>>& cases, Parse parse) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parse(c.text), c.expected);
  }
}

// A negative span keeps its sign in the count, so both flags stay false either way.
std::optional<MpxDuration> seconds(std::int64_t count) { return MpxDuration{false, count, false}; }

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();

}  // namespace

// Empty text gives 0, but after a blank or a sign a digit must follow. Out-of-range values are
// clamped, not refused: 2147483648 gives 2147483647.
TEST(ProjectXmlValues, IntegersTakeLeadingBlanksAndSignButNothingAfterTheDigits) {
  expectCases<std::int32_t>(
      {
          {"empty text is zero", "", 0},
          {"plain", "42", 42},
          {"leading space", " 5", 5},
          {"leading tab and line feed", "\t\n7", 7},
          {"trailing space", "5 ", std::nullopt},
          {"plus sign", "+7", 7},
          {"minus sign", "-12", -12},
          {"sign alone", "-", std::nullopt},
          {"blank alone", " ", std::nullopt},
          {"decimal point", "1.5", std::nullopt},
          {"hexadecimal", "0x10", std::nullopt},
          {"word", "abc", std::nullopt},
          {"sign after blank after sign", "- 5", std::nullopt},
          {"largest 32-bit value", "2147483647", int32Max},
          {"one past the largest is clamped", "2147483648", int32Max},
          {"far past 64 bits is clamped", "99999999999999999999999", int32Max},
          {"smallest 32-bit value", "-2147483648", int32Min},
          {"far below is clamped", "-99999999999", int32Min},
      },
      mpp::parseInteger);
}

// Unlike the integer and number parsers, this one refuses empty text. The cases "tru" and "truely"
// rule out a match on a mere prefix in either direction.
TEST(ProjectXmlValues, BooleansAreSixWordsInAnyCase) {
  expectCases<bool>(
      {
          {"true", "true", true},
          {"TRUE", "TRUE", true},
          {"Yes", "Yes", true},
          {"one", "1", true},
          {"false", "false", false},
          {"No", "No", false},
          {"zero", "0", false},
          {"empty text", "", std::nullopt},
          {"leading space", " 1", std::nullopt},
          {"trailing space", "1 ", std::nullopt},
          {"another number", "2", std::nullopt},
          {"longer word", "truely", std::nullopt},
          {"prefix of a word", "tru", std::nullopt},
      },
      mpp::parseBoolean);
}

// The word "inf" is refused, yet 1e999 overflows to infinity. The finite expected values are exact
// in binary, so plain equality works.
TEST(ProjectXmlValues, NumbersAreCDecimalsWithNothingAfterThem) {
  expectCases<double>(
      {
          {"empty text is zero", "", 0.0},
          {"plain", "2.5", 2.5},
          {"leading space", " 2.5", 2.5},
          {"trailing space", "2.5 ", std::nullopt},
          {"exponent", "1e3", 1000.0},
          {"negative", "-0.25", -0.25},
          {"plus sign", "+4", 4.0},
          {"no integer digits", ".5", 0.5},
          {"hexadecimal", "0x10", std::nullopt},
          {"infinity word", "inf", std::nullopt},
          {"decimal comma", "2,5", std::nullopt},
          {"two signs", "--1", std::nullopt},
          {"beyond double is infinite", "1e999", std::numeric_limits<double>::infinity()},
          {"below double is zero", "1e-999", 0.0},
      },
      mpp::parseNumber);
}

// Amounts are counted in ten-thousandths: "12" gives 12 * 10000 = 120000, and "12.34567" is cut to
// 123456. A stray letter is refused only within the first four decimals, as "1.2x" against
// "1.23456x" shows.
TEST(ProjectXmlValues, CurrencyCountsFourDecimalsAndLooksNoFurther) {
  expectCases<std::int64_t>(
      {
          {"empty text is zero", "", 0},
          {"minus alone is zero", "-", 0},
          {"whole units", "12", 120000},
          {"fifth decimal is not looked at", "12.34567", 123456},
          {"text after the fourth decimal is not looked at", "1.23456x", 12345},
          {"letter among the decimals", "1.2x", std::nullopt},
          {"negative fraction", "-0.5", -5000},
          {"minus inside", "1-2", std::nullopt},
          {"leading space", " 5", std::nullopt},
          {"plus sign", "+5", std::nullopt},
          {"fraction only", ".5", 5000},
          {"one ten-thousandth", "0.0001", 1},
          {"second point", "1.2.3", std::nullopt},
          {"beyond 64 bits saturates", "99999999999999999999", int64Max},
      },
      mpp::parseCurrency);
}

// A blank counts towards the two characters, so " 8" is a full hour part. The zone offset after
// the seconds shifts nothing: 17:00:00 stays 17 * 3600 = 61200.
TEST(ProjectXmlValues, TimesAreHoursMinutesSecondsOfAtMostTwoCharacters) {
  expectCases<MpxDuration>(
      {
          {"morning", "08:00:00", seconds(28800)},
          {"all three parts", "8:30:15", seconds(8 * 3600 + 30 * 60 + 15)},
          {"text after the seconds is ignored", "17:00:00.000+01:00", seconds(61200)},
          {"blanks before each number", " 8: 5: 0", seconds(8 * 3600 + 5 * 60)},
          {"no seconds", "08:00", std::nullopt},
          {"three-digit hour", "123:00:00", std::nullopt},
          {"other separator", "08.00.00", std::nullopt},
          {"empty text", "", std::nullopt},
      },
      mpp::parseTime);
}

// Results are seconds since 1970 in 64 bits. The second before 1970 is a valid -1, so refusal
// needs the empty optional and cannot be signalled by a negative number.
TEST(ProjectXmlValues, DatesAreZoneFreeAndKeepYearsAfter2037) {
  expectCases<std::int64_t>(
      {
          {"morning", "2024-03-05T08:00:00", 1'709'625'600},
          {"after 32 bits run out", "2040-01-01T08:00:00", 2'208'988'800 + 28800},
          {"fractions after the seconds are ignored", "2024-03-05T08:00:00.000", 1'709'625'600},
          {"month 13 is January of the next year", "2020-13-01T00:00:00", 1'609'459'200},
          {"before 1970", "1969-12-31T23:59:59", -1},
          {"no time", "2024-03-05", std::nullopt},
          {"blank in place of T", "2024-03-05 08:00:00", std::nullopt},
          {"five-digit year", "20240-03-05T08:00:00", std::nullopt},
          {"empty text", "", std::nullopt},
      },
      mpp::parseDateTime);
}

TEST(ProjectXmlValues, DatesDoNotDependOnTheMachinesTimeZone) {
  // The value is copied because setenv may invalidate the pointer getenv returned.
  const std::string saved = std::getenv("TZ") ? std::getenv("TZ") : "";
  // An unset TZ and an empty one both leave saved empty; this flag tells them apart when
  // restoring.
  const bool hadZone = std::getenv("TZ") != nullptr;
  std::vector<std::optional<std::int64_t>> seen;
  for (const char* zone : {"UTC0", "JST-9", "NZST-12NZDT,M9.5.0,M4.1.0/3", "PST8PDT,M3.2.0,M11.1.0"}) {
    setenv("TZ", zone, 1);
    // The C library takes up the changed TZ value for its local-time functions here.
    tzset();
    // Local midnight east of UTC and a daylight-saving change night in the west.
    seen.push_back(mpp::parseDateTime("2024-03-10T02:30:00"));
  }
  // The zone is put back before the checks, since later tests in the same process share it.
  if (hadZone) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
  for (const auto& value : seen) EXPECT_EQ(value, 1'710'037'800);
}

// All three parts must be present, so "PT8H" is refused. Hours are clamped to 32 bits before the
// count is formed, and the expected product is widened to 64 bits because 2147483647 * 3600 does
// not fit in 32.
TEST(ProjectXmlValues, DurationsAreSignedHoursMinutesSeconds) {
  expectCases<MpxDuration>(
      {
          {"a day", "PT8H0M0S", seconds(28800)},
          {"negative stays in the count", "PT-8H0M0S", seconds(-28800)},
          {"all three parts", "PT1H30M15S", seconds(5415)},
          {"many hours", "PT2400H0M0S", seconds(2400 * 3600)},
          {"fraction after the seconds is ignored", "PT0H0M0.5S", seconds(0)},
          {"blanks before the numbers", "PT 8H 0M 0S", seconds(28800)},
          {"days are not read", "P1DT0H0M0S", std::nullopt},
          {"no minutes", "PT8H", std::nullopt},
          {"lower case", "pt8H0M0S", std::nullopt},
          {"hours beyond 32 bits are clamped", "PT9999999999H0M0S", seconds(std::int64_t{int32Max} * 3600)},
      },
      mpp::parseDuration);
}

TEST(ProjectXmlValues, DurationFormatCodesMapToUnitEstimatedAndElapsed) {
  struct FormatCase {
    std::int32_t projectXml;
    std::int32_t record;
  };
  // Where codes come in pairs, the even one maps to its neighbour's record code plus 32: 7 gives 2
  // and 8 gives 34.
  const std::vector<FormatCase> named = {
      {3, 0},   {4, 32},  {5, 1},   {6, 33},  {7, 2},   {8, 34},  {9, 3},   {10, 35}, {11, 4},
      {12, 36}, {19, 6},  {20, 38}, {21, 7},  {35, 16}, {36, 48}, {37, 17}, {38, 49}, {39, 18},
      {40, 50}, {41, 19}, {42, 51}, {43, 20}, {44, 52}, {51, 22}, {52, 54}, {53, 7},
  };
  for (std::int32_t code = -3; code <= 60; ++code) {
    SCOPED_TRACE(code);
    // Codes outside 0 to 53 fall back to 2, while gaps inside that range give -1: 54 gives 2, but
    // 13 gives -1. The table then overrides this for named codes.
    std::int32_t expected = code < 0 || code > 53 ? 2 : -1;
    for (const FormatCase& c : named) {
      if (c.projectXml == code) expected = c.record;
    }
    EXPECT_EQ(mpp::durationFormatCode(code), expected);
  }
}

// Format 7 shares unit 2 with format 2, and 8 maps to 6. The values 0, 9 and -1 show the fallback
// to 2.
TEST(ProjectXmlValues, RateFormatsMapToUnitsAndFallBackToHours) {
  const std::vector<std::pair<std::int32_t, std::int32_t>> cases = {
      {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {7, 2}, {8, 6}, {0, 2}, {9, 2}, {-1, 2},
  };
  for (const auto& [format, unit] : cases) {
    SCOPED_TRACE(format);
    EXPECT_EQ(mpp::rateFormatUnit(format), unit);
  }
}

TEST(ProjectXmlValues, NumbersIgnoreTheUsersDecimalComma) {
  // The scope needs a name: an unnamed temporary would be destroyed before the first check.
  const scheduletest::GlobalLocaleScope commas(scheduletest::commaDecimalLocale());
  EXPECT_EQ(mpp::parseNumber("2.5"), 2.5);
  EXPECT_EQ(mpp::parseNumber("2,5"), std::nullopt);
  EXPECT_EQ(mpp::parseCurrency("1234.5"), 12'345'000);
  // In a locale with a decimal comma the point may group thousands, so "1.234" must not be read as
  // 1234.
  EXPECT_EQ(mpp::parseInteger("1.234"), std::nullopt);
}
