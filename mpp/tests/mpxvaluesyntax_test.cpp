/*
 * Checks the functions that turn the text of one MPX field into a value: integers, numbers,
 * booleans, times, dates, durations, amounts, rates, percentages, constraints, accruals,
 * priorities and lists of links. The table tests loop over named cases, and a case without a value
 * must throw a format error that names the kind expected, the field as written and the position
 * passed in. Separators, date order, working hours and units come from a project record, so tests
 * start from the reading defaults and change what their cases vary. That record is built anew
 * wherever a case alters it, so no setting reaches the next case.
 */
#include "mpxvaluesyntax.h"

#include "commalocale.h"
#include "currencysettings.h"
#include "formaterror.h"
#include "globallocale.h"
#include "mpxcivildate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using mpp::MpxFieldPosition;
using mpp::MpxProjectData;

namespace {

// An arbitrary position with two different numbers, so an error that swapped line and column or
// made up its own would be noticed.
const MpxFieldPosition kWhere{12, 34};

// Runs parse and checks that it throws the format error of expected with the
// field as found text and the position it was given.
void expectFormatError(const std::function<void()>& parse, const std::string& expected, const std::string& found) {
  try {
    parse();
    // A parser that accepts the field lands here, since no exception takes control to the handler.
    ADD_FAILURE() << "no format error, expected " << expected;
  } catch (const mpp::format_error& e) {
    EXPECT_EQ(e.line, kWhere.line);
    EXPECT_EQ(e.column, kWhere.column);
    EXPECT_EQ(e.expected, expected);
    EXPECT_EQ(e.found, found);
  }
}

// A record with the settings a reader starts from.
struct MpxDefaultsRecord {
  // This constructor also allows tests to declare a const record without an initializer.
  MpxDefaultsRecord() { data.setMpxReadingDefaults(); }
  MpxProjectData data;
};

}  // namespace

TEST(MpxValueSyntax, IntegersReadLikeStrtolOverTheWholeField) {
  struct Case {
    const char* name;
    const char* field;
    std::optional<std::int32_t> value;  // none: "<integer>"
  };
  // Blanks are skipped in front, as strtol does, but the whole field must be used up, so a
  // trailing blank is an error. Values outside 32 bits are clamped and not refused: 2147483648
  // gives 2147483647. Reading is in base 10, so 0x10 stops at the x and fails.
  const std::vector<Case> cases = {
      {"plain", "42", 42},
      {"negative", "-17", -17},
      {"plus sign", "+8", 8},
      {"leading blanks", " \t 5", 5},
      {"leading zeros", "007", 7},
      {"largest", "2147483647", 2147483647},
      {"smallest", "-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"clamped above", "2147483648", 2147483647},
      {"clamped below", "-99999999999999999999999", std::numeric_limits<std::int32_t>::min()},
      {"trailing blank", "5 ", std::nullopt},
      {"decimal point", "1.5", std::nullopt},
      {"letters after", "12abc", std::nullopt},
      {"sign alone", "-", std::nullopt},
      {"two signs", "+-3", std::nullopt},
      {"blanks alone", "  ", std::nullopt},
      {"empty", "", std::nullopt},
      {"hex is not decimal", "0x10", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.value) {
      EXPECT_EQ(mpp::parseMpxInteger(c.field, kWhere), *c.value);
    } else {
      expectFormatError([&] { mpp::parseMpxInteger(c.field, kWhere); }, "<integer>", c.field);
    }
  }
}

TEST(MpxValueSyntax, SixteenBitIntegersAreCutNotClamped) {
  struct Case {
    const char* field;
    std::int16_t value;
  };
  // The value is read as 32 bits and its low 16 bits are kept. 70000 − 65536 is 4464, and 32768
  // becomes -32768, the same bits read with a sign.
  const std::vector<Case> cases = {{"1000", 1000}, {"-5", -5}, {"32767", 32767}, {"32768", -32768}, {"70000", 4464}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(mpp::parseMpxInteger16(c.field, kWhere), c.value);
  }
  expectFormatError([] { mpp::parseMpxInteger16("1x", kWhere); }, "<integer>", "1x");
}

TEST(MpxValueSyntax, NumbersReadLikeStrtodInTheCLocale) {
  const MpxDefaultsRecord record;
  struct Case {
    const char* name;
    const char* field;
    std::optional<double> value;  // none: "<number>"
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Out-of-range values are results here, not errors: too large gives infinity with the sign of
  // the field, too small gives zero. The hex case is 1.5 × 2, or 3. Commas pass as thousands
  // separators under the reading defaults, but "2,5" fails because a group needs three digits;
  // otherwise a decimal comma would silently turn 2.5 into 25.
  const std::vector<Case> cases = {
      {"integer", "42", 42.0},
      {"decimals", "2.5", 2.5},
      {"plus sign and blanks", "  +0.25", 0.25},
      {"negative", "-1.75", -1.75},
      {"leading point", ".5", 0.5},
      {"trailing point", "5.", 5.0},
      {"exponent", "1.5e3", 1500.0},
      {"negative exponent", "25E-2", 0.25},
      {"hex", "0x1.8p1", 3.0},
      {"infinity", "inf", inf},
      {"overflow gives infinity", "1e999", inf},
      {"negative overflow", "-1e999", -inf},
      {"underflow gives zero", "1e-999", 0.0},
      {"overflow beyond long double", "1e99999", inf},
      {"underflow beyond long double", "-1e-99999", -0.0},
      {"hex needs a digit after 0x", "0xinf", std::nullopt},
      {"hex with a sign after 0x", "0x-1", std::nullopt},
      {"comma is no decimal point", "2,5", std::nullopt},
      {"thousands grouped", "1,234,567.5", 1234567.5},
      {"trailing blank", "2.5 ", std::nullopt},
      {"unit letter", "3d", std::nullopt},
      {"sign alone", "+", std::nullopt},
      {"two signs", "-+1", std::nullopt},
      {"point alone", ".", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.value) {
      // This compares with ==, for which -0.0 and 0.0 are equal, so the sign of an underflowed
      // zero is not checked.
      EXPECT_EQ(mpp::parseMpxNumber(c.field, record.data, kWhere), *c.value);
    } else {
      expectFormatError([&] { mpp::parseMpxNumber(c.field, record.data, kWhere); }, "<number>", c.field);
    }
  }
  // NaN is unequal to itself, so it cannot be a row of the table above.
  EXPECT_TRUE(std::isnan(mpp::parseMpxNumber("NaN", record.data, kWhere)));
  // Here the number of digits, and not an exponent, drives the value out of range: 10^5000 exceeds
  // even an 80-bit long double, which ends near 1.2 × 10^4932.
  EXPECT_EQ(mpp::parseMpxNumber("1" + std::string(5000, '0'), record.data, kWhere), inf) << "digits beyond long double";
  EXPECT_EQ(mpp::parseMpxNumber("0." + std::string(5000, '0') + "1", record.data, kWhere), 0.0)
      << "decimals beyond long double";
}

TEST(MpxValueSyntax, BooleansAreWordsOrDigitsInAnyCase) {
  struct Case {
    const char* field;
    std::optional<bool> value;  // none: "<boolean>"
  };
  // The whole field has to be one of the words or digits. Unlike the number parsers, this one
  // skips no leading blank, and a first letter such as "y" is not enough.
  const std::vector<Case> cases = {
      {"true", true},      {"Yes", true},           {"1", true},
      {"FALSE", false},    {"no", false},           {"0", false},
      {"y", std::nullopt}, {"2", std::nullopt},     {" true", std::nullopt},
      {"", std::nullopt},  {"truex", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    if (c.value) {
      EXPECT_EQ(mpp::parseMpxBoolean(c.field, kWhere), *c.value);
    } else {
      expectFormatError([&] { mpp::parseMpxBoolean(c.field, kWhere); }, "<boolean>", c.field);
    }
  }
}

TEST(MpxValueSyntax, TimesOfDayFollowTheFileClock) {
  struct Case {
    const char* name;
    const char* field;
    std::optional<std::int64_t> seconds;  // none: "<time>"
    const char* separator = ":";
  };
  // With AM or PM the hour runs to 12, and 12 itself is special: 12:00 AM is 0 and 12:30 PM is 12
  // × 3600 + 30 × 60 = 45000. For 1:05 PM 12 hours are added, giving 47100. Without a suffix the
  // hour runs from 0 to 23. The suffix must match the file's text in case, and the separator must
  // follow the hour directly. An empty separator leaves nothing to split at, so even 8:00 fails.
  const std::vector<Case> cases = {
      {"midnight hour on the 12-hour clock", "12:00 AM", 0},
      {"half past noon", "12:30 PM", 45'000},
      {"afternoon", "1:05 PM", 47'100},
      {"morning", "8:00 AM", 28'800},
      {"no space before the suffix", "8:00AM", 28'800},
      {"24-hour clock", "13:00", 46'800},
      {"last minute of the day", "23:59", 86'340},
      {"leading blank and zero", " 08:05", 29'100},
      {"another separator", "8.30", 30'600, "."},
      {"hour after noon with PM", "13:00 PM", std::nullopt},
      {"hour after noon with AM", "13:00 AM", std::nullopt},
      {"hour 24", "24:00", std::nullopt},
      {"minute 60", "8:60", std::nullopt},
      {"negative hour", "-1:00", std::nullopt},
      {"separator not right after the hour", "8 :00", std::nullopt},
      {"wrong separator", "8.00", std::nullopt},
      {"no minutes", "8:", std::nullopt},
      {"no hour", ":30", std::nullopt},
      {"suffix in the wrong case", "8:00 am", std::nullopt},
      {"seconds", "8:00:00", std::nullopt},
      {"empty separator", "8:00", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MpxDefaultsRecord record;
    record.data.dateTime.timeSeparator = c.separator;
    if (c.seconds) {
      // A time of day is returned as a duration since midnight that is not elapsed.
      EXPECT_EQ(mpp::parseMpxTime(c.field, record.data, kWhere), (mpp::MpxDuration{false, *c.seconds, false}));
    } else {
      expectFormatError([&] { mpp::parseMpxTime(c.field, record.data, kWhere); }, "<time>", c.field);
    }
  }
}

TEST(MpxValueSyntax, TimeWithoutMorningTextIsATwentyFourHourTime) {
  MpxDefaultsRecord record;
  // An empty text matches at the end of any field. Taken as a morning suffix, it would turn 12:00
  // into midnight and refuse 15:00, which is past 12; instead both are read on the 24-hour clock.
  record.data.dateTime.amText.clear();
  EXPECT_EQ(mpp::parseMpxTime("15:00", record.data, kWhere).seconds, 54'000);
  EXPECT_EQ(mpp::parseMpxTime("12:00", record.data, kWhere).seconds, 43'200);
}

// A date is an optional week day, then day, month and year, then an optional time after a blank.
// Numbers are assigned by the file's order, but a month name is recognised in another place too:
// "28 Jan 02" works in a month-first file and "Jan 28 2002" in a day-first one.
TEST(MpxValueSyntax, DatesFollowTheFileOrderSeparatorAndForms) {
  constexpr std::int64_t kDay = 86'400;
  // Expected values are seconds since the start of 1970 and come out negative before it, as for
  // 1930.
  constexpr std::int64_t k2003Jan2 = 1'041'465'600;
  constexpr std::int64_t k2003Feb1 = k2003Jan2 + 30 * kDay;
  // The word forms get their expected seconds from the project's own conversion. The numeric forms
  // above them use literal seconds, which do not depend on it.
  const auto at = [](std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour = 0,
                     std::int64_t minute = 0) {
    return mpp::secondsFromCivil({year, month, day, hour, minute, 0});
  };
  constexpr std::int32_t MDY = mpp::kMpxDateMonthDayYear;
  constexpr std::int32_t DMY = mpp::kMpxDateDayMonthYear;
  constexpr std::int32_t YMD = mpp::kMpxDateYearMonthDay;
  // Some short names are both a week day and a month, and the number of other parts decides. "mar
  // 14/11/05" already has three date parts, so mar is Tuesday; "Mar 14 2005" has two, so Mar must
  // be the month. "28 jui 2002" fails since the abbreviation fits two French months.
  struct Case {
    const char* name;
    // The UTF-8 week day is written with octal escapes, which end after three digits. A hex escape
    // would take the b that follows as another digit.
    const char* field;
    // NA and 0 give 0, which is also the value of 1 January 1970, so the result alone does not
    // tell these apart.
    std::optional<std::int64_t> seconds;  // none: "<date>"
    std::int32_t order = mpp::kMpxDateMonthDayYear;
    // The separator must follow its part directly, while blanks in front of a number are skipped:
    // " 1/ +2/2003" is read and "1 /2/2003" is not.
    const char* separator = "/";
  };
  // Years up to 29 get 2000 added and years from 30 to 100 get 1900, so 29 is 2029, 30 is 1930 and
  // 100 is 2000; from 101 on the year stands as written. Month and day are not checked against the
  // calendar but carried over: 13/1/2003 is 1 January 2004, and 3/0/2003 is 28 February 2003. An
  // apostrophe is taken before the year but not before the day.
  const std::vector<Case> cases = {
      {"no date", "NA", 0},
      {"zero", "0", 0},
      {"month first", "1/2/03", k2003Jan2},
      {"day first", "1/2/03", k2003Feb1, mpp::kMpxDateDayMonthYear},
      {"year first", "03/1/2", k2003Jan2, mpp::kMpxDateYearMonthDay},
      {"an unknown order reads month first", "1/2/03", k2003Jan2, 7},
      {"full year", "1/2/2003", k2003Jan2},
      {"full year before 2000", "1/2/1999", 915'235'200},
      {"99 is 1999", "1/2/99", 915'235'200},
      {"29 is 2029", "1/2/29", 1'862'006'400},
      {"30 is 1930", "1/2/30", -1'262'217'600},
      {"100 is 2000", "1/2/100", 946'771'200},
      {"101 is a full year", "1/2/101", -58'979'836'800},
      {"after 2038", "1/1/2040", 2'208'988'800},
      {"trailing spaces", "1/2/2003  ", k2003Jan2},
      {"blanks and plus inside", " 1/ +2/2003", k2003Jan2},
      {"other separator", "2.1.2003", k2003Jan2, mpp::kMpxDateDayMonthYear, "."},
      {"two-character separator", "2--1--2003", k2003Jan2, mpp::kMpxDateDayMonthYear, "--"},
      {"month 13 carries into the year", "13/1/2003", 1'072'915'200},
      {"day 0 is the day before the first", "3/0/2003", 1'046'390'400},
      {"a time after the date", "1/2/2003 8:00", k2003Jan2 + 8 * 3600},
      {"only two parts", "1/2", std::nullopt},
      {"separator missing", "1-2-2003", std::nullopt},
      {"space before the separator", "1 /2/2003", std::nullopt},
      {"a month name in the month's place", "Jan/2/2003", k2003Jan2},
      {"a word that names no month", "Jax/2/2003", std::nullopt},
      {"na in lower case", "na", std::nullopt},
      {"empty separator", "1/2/2003", std::nullopt, mpp::kMpxDateMonthDayYear, ""},
      // The forms of the file's date format setting.
      {"a German week day", "Di 07.01.03", at(2003, 1, 7), DMY, "."},
      {"an English week day, day first", "Wed 29/04/15", at(2015, 4, 29), DMY, "/"},
      {"a week day and a 12-hour time", "Mon 1/28/02 12:33 PM", at(2002, 1, 28, 12, 33), MDY, "/"},
      {"a week day in UTF-8", "S\303\241b 12/11/05", at(2005, 11, 12), DMY, "/"},
      {"a week day with a point", "lun. 28 janv. 2002", at(2002, 1, 28), DMY, "/"},
      {"a long form with a 24-hour time", "14 November 2005 08:00", at(2005, 11, 14, 8), DMY, "/"},
      {"a German long form", "Mo 14. November 2005", at(2005, 11, 14), DMY, "."},
      {"a German month name", "7. Januar 2003", at(2003, 1, 7), DMY, "."},
      {"an abbreviation with an umlaut", "Fr 7. M\xe4r 03", at(2003, 3, 7), DMY, "."},
      {"the US long form", "January 28, 2002 12:33 PM", at(2002, 1, 28, 12, 33), MDY, "/"},
      {"a year with an apostrophe", "Mon Jan 28 '02", at(2002, 1, 28), MDY, "/"},
      {"a month name after the day in a month-first file", "28 Jan 02", at(2002, 1, 28), MDY, "/"},
      {"a month name before the day in a day-first file", "Jan 28 2002", at(2002, 1, 28), DMY, "/"},
      {"year first with a month name", "2005 November 14", at(2005, 11, 14), YMD, "/"},
      {"a Spanish Tuesday that spells March", "mar 14/11/05", at(2005, 11, 14), DMY, "/"},
      {"March that a week day could spell", "Mar 14 2005", at(2005, 3, 14), MDY, "/"},
      {"two month names", "Jan Feb 2003", std::nullopt, MDY, "/"},
      {"two week days", "Mon Tue 1/28/02", std::nullopt, MDY, "/"},
      {"a week day without a blank", "Di07.01.03", std::nullopt, DMY, "."},
      {"a week day and a time only", "Mon 12:33 PM", std::nullopt, MDY, "/"},
      {"an abbreviation two months share", "28 jui 2002", std::nullopt, DMY, "/"},
      {"an apostrophe on the day", "Jan '28 02", std::nullopt, MDY, "/"},
      {"a time without a blank before it", "1/2/20038:00", std::nullopt, MDY, "/"},
      {"a time past noon with PM", "1/2/2003 13:00 PM", std::nullopt, MDY, "/"},
      {"text after the time", "1/2/2003 8:00 x", std::nullopt, MDY, "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MpxDefaultsRecord record;
    record.data.dateTime.dateOrder = c.order;
    record.data.dateTime.dateSeparator = c.separator;
    if (c.seconds) {
      EXPECT_EQ(mpp::parseMpxDate(c.field, record.data, kWhere), *c.seconds);
    } else {
      expectFormatError([&] { mpp::parseMpxDate(c.field, record.data, kWhere); }, "<date>", c.field);
    }
  }
}

// A working unit is measured by the project's hours, an elapsed one by the clock: 1d is 8 hours,
// or 28800 seconds, and 1ed is 24 hours, or 86400. The elapsed mark is also kept as a flag, which
// is what sets 5eh apart from 5h, as both are 18000 seconds.
TEST(MpxValueSyntax, DurationsConvertTheirUnitWithTheProjectDefaults) {
  struct Case {
    const char* name;
    const char* field;
    std::optional<mpp::MpxDuration> value;  // none: "<duration>"
    // Applies when the field names no unit, also after a bare e: "2e" in weeks is two elapsed
    // weeks, 1209600 seconds. A number outside the known units, such as 9, counts seconds.
    std::int32_t defaultUnit = mpp::kMpxUnitDays;
    std::int64_t hoursPerDay = 8;
  };
  using D = mpp::MpxDuration;
  // An e is an exponent just when digits follow it: "1e1h" is 10 hours, while "3ed" is 3 elapsed
  // days. After the unit letter the rest is ignored, so "2days" is 2d, though "mo" must be told
  // from "m". Results are rounded to whole seconds, halves away from zero: in seconds 2.5 gives 3
  // and -2.5 gives -3. Unlike the plain number parser, this one refuses nan and values too large
  // for 64 bits.
  const std::vector<Case> cases = {
      {"days with a fraction", "2.5d", D{false, 72'000, false}},
      {"elapsed days of 24 hours", "3ed", D{true, 259'200, false}},
      {"elapsed hours on the clock", "5eh", D{true, 18'000, false}},
      {"elapsed minutes on the clock", "90em", D{true, 5'400, false}},
      {"elapsed months of 30 days", "1emo", D{true, 2'592'000, false}},
      {"elapsed days in the default unit", "1.5e", D{true, 129'600, false}},
      {"elapsed weeks in the default unit", "2e", D{true, 1'209'600, false}, mpp::kMpxUnitWeeks},
      {"elapsed in an unknown unit counts seconds", "90e", D{true, 90, false}, 9},
      {"working days of the file's day", "2d", D{false, 50'400, false}, mpp::kMpxUnitDays, 7},
      {"elapsed days whatever the file's day", "2ed", D{true, 172'800, false}, mpp::kMpxUnitDays, 7},
      {"bare number in the default unit", "5", D{false, 144'000, false}},
      {"bare number as work in hours", "30", D{false, 108'000, false}, mpp::kMpxUnitHours},
      {"bare number in minutes", "90", D{false, 5'400, false}, mpp::kMpxUnitMinutes},
      {"bare number in weeks", "1", D{false, 144'000, false}, mpp::kMpxUnitWeeks},
      {"bare number in months", "1", D{false, 576'000, false}, mpp::kMpxUnitMonths},
      {"bare number in an unknown unit counts seconds", "90.4", D{false, 90, false}, 9},
      {"hours", "4h", D{false, 14'400, false}},
      {"minutes", "45m", D{false, 2'700, false}},
      {"months", "5mo", D{false, 2'880'000, false}},
      {"weeks", "2w", D{false, 288'000, false}},
      {"elapsed weeks of 7 days", "1ew", D{true, 604'800, false}},
      {"spaces before the unit", "2 d", D{false, 57'600, false}},
      {"text after the unit letter", "2days", D{false, 57'600, false}},
      {"elapsed with nothing after", "2e", D{true, 172'800, false}},
      {"negative keeps its sign", "-1d", D{false, -28'800, false}},
      {"plus sign and leading blank", " +2h", D{false, 7'200, false}},
      {"rounds half away from zero", "2.5", D{false, 3, false}, 9},
      {"negative half rounds away from zero", "-2.5", D{false, -3, false}, 9},
      {"exponent", "1e1h", D{false, 36'000, false}},
      {"unknown letter", "5x", std::nullopt},
      {"upper-case unit", "5D", std::nullopt},
      {"space between e and the unit", "5e d", std::nullopt},
      {"no number", "d", std::nullopt},
      {"too long for 64 bits", "1e300d", std::nullopt},
      {"not a number", "nan", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MpxDefaultsRecord record;
    // Weekly hours stay at their default, so a 7-hour day alters working days alone: 2d is 14
    // hours, or 50400 seconds.
    record.data.defaults.hoursPerDay.seconds = c.hoursPerDay * 3600;
    if (c.value) {
      EXPECT_EQ(mpp::parseMpxDuration(c.field, c.defaultUnit, record.data, kWhere), *c.value);
    } else {
      expectFormatError([&] { mpp::parseMpxDuration(c.field, c.defaultUnit, record.data, kWhere); }, "<duration>",
                        c.field);
    }
  }
}

TEST(MpxValueSyntax, NumbersOfEveryKindFollowTheFileSeparators) {
  enum class Kind { number, duration, percentage };
  struct Case {
    const char* name;
    Kind kind;
    const char* field;
    std::optional<double> value;  // a duration's seconds; none: the kind's error
    const char* decimal = ",";
    const char* thousands = ".";
  };
  // A thousands separator counts just between groups of three digits and before the decimals. That
  // is why "8.50" fails in a decimal-comma file instead of becoming 850, and why the blank in "2
  // d" ends the number although blanks group thousands there, while "1 000 h" is 1000 hours. An
  // empty setting switches its separator off. A percentage is divided after grouping: "1.000%" is
  // 1000 / 100, or 10.
  const std::vector<Case> cases = {
      {"decimal comma", Kind::number, "8,5", 8.5},
      {"points group thousands", Kind::number, "1.234.567,25", 1'234'567.25},
      {"decimal comma first", Kind::number, ",5", 0.5},
      {"sign and exponent", Kind::number, "-1,5e2", -150.0},
      {"a point that groups no three digits", Kind::number, "8.50", std::nullopt},
      {"a group of four digits", Kind::number, "1.2345", std::nullopt},
      {"a group after the decimals", Kind::number, "1,5.000", std::nullopt},
      {"a point at the front", Kind::number, ".5", std::nullopt},
      {"English commas group thousands", Kind::number, "1,234.5", 1'234.5, ".", ","},
      {"a comma that groups no three digits", Kind::number, "8,50", std::nullopt, ".", ","},
      {"apostrophes group thousands", Kind::number, "1'234.5", 1'234.5, ".", "'"},
      {"blanks group thousands", Kind::number, "1 234,5", 1'234.5, ",", " "},
      {"no grouping", Kind::number, "1.234", std::nullopt, ",", ""},
      {"no decimals", Kind::number, "2.5", std::nullopt, "", ","},
      {"a two-character decimal separator", Kind::number, "2::5", 2.5, "::", ","},
      {"days with a decimal comma", Kind::duration, "2,5d", 72'000},
      {"grouped hours of work", Kind::duration, "1.200h", 4'320'000},
      {"elapsed days with a decimal comma", Kind::duration, "1,5ed", 129'600},
      {"a bare number in the default unit", Kind::duration, "0,5", 14'400},
      {"a blank-grouped duration before its unit", Kind::duration, "1 000 h", 3'600'000, ",", " "},
      {"a blank before the unit is no group", Kind::duration, "2 d", 57'600, ",", " "},
      {"grouped hours of work in an English file", Kind::duration, "1,200h", 4'320'000, ".", ","},
      {"a point that is not the decimal separator", Kind::duration, "2.5d", std::nullopt},
      {"a percentage with a decimal comma", Kind::percentage, "50,5%", 0.505},
      {"a grouped percentage", Kind::percentage, "1.000%", 10.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MpxDefaultsRecord record;
    // The separators of the currency record also govern plain numbers, durations and percentages,
    // not just amounts of money.
    record.data.currency.decimalSeparator = c.decimal;
    record.data.currency.thousandsSeparator = c.thousands;
    // Gives the three kinds one signature, so the value and error checks below are written once.
    // The lambdas hold the case and record by reference, which is sound because they run within
    // the same pass of the loop.
    std::function<double()> parse;
    const char* expected = "";
    switch (c.kind) {
      case Kind::number:
        parse = [&] { return mpp::parseMpxNumber(c.field, record.data, kWhere); };
        expected = "<number>";
        break;
      case Kind::duration:
        parse = [&] {
          // Seconds are turned into double to share the value column with the other kinds; the
          // counts used here are small enough to be exact.
          return static_cast<double>(mpp::parseMpxDuration(c.field, mpp::kMpxUnitDays, record.data, kWhere).seconds);
        };
        expected = "<duration>";
        break;
      case Kind::percentage:
        parse = [&] { return mpp::parseMpxPercentage(c.field, record.data, kWhere); };
        expected = "<percentage>";
        break;
    }
    if (c.value) {
      EXPECT_DOUBLE_EQ(parse(), *c.value);
    } else {
      expectFormatError([&] { parse(); }, expected, c.field);
    }
  }
}

TEST(MpxValueSyntax, DurationsFollowTheFileHoursPerDayAndWeek) {
  MpxDefaultsRecord record;
  // With 7 hours a day and 35 a week, a month comes to 140 hours: four such weeks or twenty such
  // days, or 504000 seconds. The bare 3 at the end counts days, 21 hours in all.
  record.data.defaults.hoursPerDay.seconds = 7 * 3600;
  record.data.defaults.hoursPerWeek.seconds = 35 * 3600;
  EXPECT_EQ(mpp::parseMpxDuration("2d", mpp::kMpxUnitDays, record.data, kWhere).seconds, 50'400);
  EXPECT_EQ(mpp::parseMpxDuration("1w", mpp::kMpxUnitDays, record.data, kWhere).seconds, 126'000);
  EXPECT_EQ(mpp::parseMpxDuration("1mo", mpp::kMpxUnitDays, record.data, kWhere).seconds, 504'000);
  EXPECT_EQ(mpp::parseMpxDuration("3", mpp::kMpxUnitDays, record.data, kWhere).seconds, 75'600);
}

// Amounts are whole counts of ten-thousandths of the currency unit, so "$1,234.5" is 12345000.
// This keeps four decimals exact, with no binary fractions involved.
TEST(MpxValueSyntax, CurrencyAmountsFollowTheFileCurrencySettings) {
  struct Case {
    const char* name;
    const char* field;
    std::optional<std::int64_t> value;  // none: "<currency>"
    // Cases that name no settings use the reading defaults: a $ before the amount, a comma for
    // thousands and a point for decimals.
    mpp::MpxCurrencyData currency = mpp::MpxCurrencyData::readingDefaults();
  };
  // The last two arguments are the thousands and the decimal separator, in that order.
  const mpp::MpxCurrencyData euroAfter = currencySettings("EUR", mpp::kMpxSymbolAfter, ".", ",");
  const mpp::MpxCurrencyData euroAfterSpaced = currencySettings("EUR", mpp::kMpxSymbolAfterWithSpace, ".", ",");
  const mpp::MpxCurrencyData euroBefore = currencySettings("EUR", mpp::kMpxSymbolBeforeWithSpace, ".", ",");
  // 7 is none of the known symbol places, so no symbol is looked for and a $ in the field becomes
  // an invalid character of the amount.
  const mpp::MpxCurrencyData noSymbolPlace = currencySettings("$", 7, ",", ".");
  const mpp::MpxCurrencyData swiss = currencySettings("CHF", mpp::kMpxSymbolBefore, "'", ".");
  const mpp::MpxCurrencyData noThousands = currencySettings("$", mpp::kMpxSymbolBefore, "", ".");
  const mpp::MpxCurrencyData noDecimals = currencySettings("$", mpp::kMpxSymbolBefore, ",", "");
  const mpp::MpxCurrencyData wideSeparators = currencySettings("$", mpp::kMpxSymbolBefore, "||", "::");
  // A symbol placed before is optional and may be cut short: the leading characters that match it
  // are skipped, then blanks, then the sign is read. Hence "$-12.50" works and "-$5" does not. A
  // field shorter than the symbol still fails, so "12" is refused with EUR where "123" is read. A
  // symbol placed after must be there in full. From the fifth decimal on, digits are dropped but
  // still checked, so "1.23456x" fails. Thousands separators are skipped even among the decimals:
  // "1.2,3" is 1.23.
  const std::vector<Case> cases = {
      {"symbol, thousands and one decimal", "$1,234.5", 12'345'000},
      {"symbol before left out", "-12.50", -125'000},
      {"sign after the symbol", "$-12.50", -125'000},
      {"blanks after the symbol", "$ \t5", 50'000},
      {"symbol alone is zero", "$", 0},
      {"decimals only", ".5", 5'000},
      {"fifth decimal ignored", "12.34567", 123'456},
      {"thousands separator inside the decimals", "1.2,3", 12'300},
      {"sign before the symbol", "-$5", std::nullopt},
      {"letter in the amount", "12a", std::nullopt},
      {"letter in the decimals", "1.2a", std::nullopt},
      {"letter after the fourth decimal", "1.23456x", std::nullopt},
      {"second decimal point", "1.2.3", std::nullopt},
      {"blank inside the amount", "1 234", std::nullopt},
      {"shorter than the symbol", "", std::nullopt},
      {"symbol after", "1.234,5EUR", 12'345'000, euroAfter},
      {"symbol after with a space", "1.234,5 EUR", 12'345'000, euroAfterSpaced},
      {"symbol after left out", "1.234,5", std::nullopt, euroAfter},
      {"symbol after misspelt", "5 EUX", std::nullopt, euroAfterSpaced},
      {"shorter than a long symbol", "12", std::nullopt, euroBefore},
      {"long symbol before", "EUR 5", 50'000, euroBefore},
      {"symbol before partly written", "EU 5", 50'000, euroBefore},
      {"long symbol before left out", "123", 1'230'000, euroBefore},
      {"no symbol place takes the whole text", "5", 50'000, noSymbolPlace},
      {"no symbol place keeps the symbol in the amount", "$5", std::nullopt, noSymbolPlace},
      {"apostrophe groups", "CHF1'234.50", 12'345'000, swiss},
      {"no thousands separator", "1234.5", 12'345'000, noThousands},
      {"no thousands separator leaves commas", "1,234", std::nullopt, noThousands},
      {"no decimal separator", "$12", 120'000, noDecimals},
      {"no decimal separator leaves points", "1.5", std::nullopt, noDecimals},
      {"separators of two characters", "$1||234::5", 12'345'000, wideSeparators},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MpxDefaultsRecord record;
    record.data.currency = c.currency;
    if (c.value) {
      EXPECT_EQ(mpp::parseMpxCurrency(c.field, record.data, kWhere), *c.value);
    } else {
      expectFormatError([&] { mpp::parseMpxCurrency(c.field, record.data, kWhere); }, "<currency>", c.field);
    }
  }
}

TEST(MpxValueSyntax, CurrencyBeyond64BitsKeepsItsSignAtTheLargestAmount) {
  // The count of ten-thousandths is 64-bit: an amount beyond it becomes the
  // largest amount of its sign rather than wrapping to the other sign.
  struct Case {
    const char* name;
    const char* field;
    std::int64_t value;
  };
  // The negative range holds one count more than the positive, so -922337203685477.5808 fits
  // exactly while its positive twin is clamped. The 2^64 case would wrap to 0 in 64-bit
  // arithmetic, and a check that looked just for a changed sign would miss it.
  const std::vector<Case> cases = {
      {"largest amount that fits", "922337203685477.5807", std::numeric_limits<std::int64_t>::max()},
      {"one ten-thousandth more", "922337203685477.5808", std::numeric_limits<std::int64_t>::max()},
      {"smallest amount that fits", "-922337203685477.5808", std::numeric_limits<std::int64_t>::min()},
      {"one ten-thousandth less", "-922337203685477.5809", std::numeric_limits<std::int64_t>::min()},
      {"exactly 2^64 ten-thousandths", "1844674407370955.1616", std::numeric_limits<std::int64_t>::max()},
      {"26 integer digits, negative", "-99999999999999999999999999.9999", std::numeric_limits<std::int64_t>::min()},
      {"26 integer digits", "99999999999999999999999999.9999", std::numeric_limits<std::int64_t>::max()},
      {"an ordinary negative amount", "-1234.5", -12'345'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MpxDefaultsRecord record;
    EXPECT_EQ(mpp::parseMpxCurrency(c.field, record.data, kWhere), c.value);
  }
}

TEST(MpxValueSyntax, RatesAreAnAmountPerTimeUnit) {
  struct Case {
    const char* name;
    const char* field;
    std::optional<mpp::MpxRate> value;
    const char* expected = "";  // the error when there is no value
  };
  // The slash splits the field: the amount on its left follows the currency rules, and the first
  // letter on its right picks the unit, with hours when there is none. In a rate m means months,
  // whereas in a duration it means minutes. An invalid amount is reported as a currency error, but
  // the text found is still the whole field with its unit.
  const std::vector<Case> cases = {
      {"per hour", "$10.00/h", mpp::MpxRate{100'000, mpp::kMpxRateHours}},
      {"no unit is per hour", "$10.00", mpp::MpxRate{100'000, mpp::kMpxRateHours}},
      {"nothing after the slash is per hour", "$10.00/", mpp::MpxRate{100'000, mpp::kMpxRateHours}},
      {"per day", "$400/d", mpp::MpxRate{4'000'000, mpp::kMpxRateDays}},
      {"per week", "2,000/w", mpp::MpxRate{20'000'000, mpp::kMpxRateWeeks}},
      {"per month", "$1/m", mpp::MpxRate{10'000, mpp::kMpxRateMonths}},
      {"per year", "$1/y", mpp::MpxRate{10'000, mpp::kMpxRateYears}},
      {"only the first letter counts", "$10/hour", mpp::MpxRate{100'000, mpp::kMpxRateHours}},
      {"unknown unit", "$10.00/x", std::nullopt, "<rate>"},
      {"unit in upper case", "$10.00/H", std::nullopt, "<rate>"},
      {"bad amount", "$1x/h", std::nullopt, "<currency>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MpxDefaultsRecord record;
    if (c.value) {
      EXPECT_EQ(mpp::parseMpxRate(c.field, record.data, kWhere), *c.value);
    } else {
      expectFormatError([&] { mpp::parseMpxRate(c.field, record.data, kWhere); }, c.expected, c.field);
    }
  }
}

TEST(MpxValueSyntax, PercentagesAreDividedOnlyWithTheirSign) {
  const MpxDefaultsRecord record;
  struct Case {
    const char* name;
    const char* field;
    std::optional<double> value;  // none: "<percentage>"
  };
  // The sign decides the scale: "100%" is 1, while "100" stays 100 and "0.5" stays 0.5. Blanks may
  // stand between number and sign, and text after the sign is ignored. The comma in "1,5%" is no
  // decimal separator under the reading defaults, and it groups no three digits either.
  const std::vector<Case> cases = {
      {"with the sign", "100%", 1.0},          {"without the sign", "100", 100.0},
      {"space before the sign", "100 %", 1.0}, {"fraction", "50.5%", 0.505},
      {"half as written", "0.5", 0.5},         {"blank and plus before", " +25%", 0.25},
      {"text after the sign", "12%x", 0.12},   {"letter", "5x", std::nullopt},
      {"sign alone", "%", std::nullopt},       {"decimal comma", "1,5%", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.value) {
      // Dividing by 100 can leave a rounding error in the last binary digits, which this
      // comparison tolerates.
      EXPECT_DOUBLE_EQ(mpp::parseMpxPercentage(c.field, record.data, kWhere), *c.value);
    } else {
      expectFormatError([&] { mpp::parseMpxPercentage(c.field, record.data, kWhere); }, "<percentage>", c.field);
    }
  }
}

TEST(MpxValueSyntax, ConstraintNamesInAnyCase) {
  struct Case {
    const char* field;
    std::optional<std::int32_t> value;  // none: "<constraint>"
  };
  // The full name must match apart from its case, so a trailing blank or an abbreviation fails.
  // Number codes are not taken here, in contrast to accruals, where "1" is read as a code.
  const std::vector<Case> cases = {
      {"As Soon As Possible", mpp::kMpxAsSoonAsPossible},
      {"as late as possible", mpp::kMpxAsLateAsPossible},
      {"Finish No Earlier Than", mpp::kMpxFinishNoEarlierThan},
      {"FINISH NO LATER THAN", mpp::kMpxFinishNoLaterThan},
      {"Must Start On", mpp::kMpxMustStartOn},
      {"Must Finish On", mpp::kMpxMustFinishOn},
      {"Start No Earlier Than", mpp::kMpxStartNoEarlierThan},
      {"Start No Later Than", mpp::kMpxStartNoLaterThan},
      {"Must Start On ", std::nullopt},
      {"ASAP", std::nullopt},
      {"4", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    if (c.value) {
      EXPECT_EQ(mpp::parseMpxConstraint(c.field, kWhere), *c.value);
    } else {
      expectFormatError([&] { mpp::parseMpxConstraint(c.field, kWhere); }, "<constraint>", c.field);
    }
  }
}

// English words are accepted whichever language is set. German words are added when the file is
// German or its language is not yet determined, and refused once it is known to be English.
TEST(MpxValueSyntax, WordsOfTheFileLanguageBesideTheEnglishOnes) {
  using mpp::MpxLanguage;
  enum class Kind { boolean, constraint, accrual, duration, rate, linkType };
  struct Case {
    const char* name;
    Kind kind;
    MpxLanguage language;
    const char* field;
    std::optional<std::int64_t> value;  // a duration's seconds, a rate's unit, the first link's type; none: the error
    const char* expected = "";          // the error
    bool elapsed = false;
  };
  constexpr MpxLanguage german = MpxLanguage::german;
  constexpr MpxLanguage english = MpxLanguage::english;
  constexpr MpxLanguage undetermined = MpxLanguage::undetermined;
  // In German durations t is days and a leading f marks elapsed time: "50t" is 50 × 28800 seconds
  // and "3ft" is 3 × 86400. In link types E is the finish and A the start, with the predecessor's
  // end first, so "3EA" is finish to start. The German cases keep the point as decimal separator,
  // because the language does not touch the separators.
  const std::vector<Case> cases = {
      {"German yes", Kind::boolean, german, "Ja", 1},
      {"German no in any case", Kind::boolean, german, "NEIN", 0},
      {"German yes before the field names show the language", Kind::boolean, undetermined, "ja", 1},
      {"English yes in a German file", Kind::boolean, german, "Yes", 1},
      {"German yes in an English file", Kind::boolean, english, "Ja", std::nullopt, "<boolean>"},
      {"German constraint", Kind::constraint, german, "Muss anfangen am", mpp::kMpxMustStartOn},
      {"German constraint with an umlaut", Kind::constraint, german, "Anfang nicht sp\xe4ter als",
       mpp::kMpxStartNoLaterThan},
      {"German as soon as possible", Kind::constraint, german, "So fr\xfch wie m\xf6glich", mpp::kMpxAsSoonAsPossible},
      {"English constraint in a German file", Kind::constraint, german, "Must Finish On", mpp::kMpxMustFinishOn},
      {"German constraint in an English file", Kind::constraint, english, "Muss enden am", std::nullopt,
       "<constraint>"},
      {"accrual start", Kind::accrual, english, "Start", 0},
      {"accrual end in any case", Kind::accrual, english, "END", 1},
      {"accrual prorated", Kind::accrual, english, "Prorated", 2},
      {"accrual code", Kind::accrual, english, "1", 1},
      {"German accrual", Kind::accrual, german, "Anteilig", 2},
      {"German accrual at the start", Kind::accrual, german, "Anfang", 0},
      {"German accrual in an English file", Kind::accrual, english, "Anteilig", std::nullopt, "<accrual>"},
      {"accrual no table names", Kind::accrual, german, "Monthly", std::nullopt, "<accrual>"},
      {"German days", Kind::duration, german, "50t", 50 * 28'800},
      {"German elapsed days", Kind::duration, german, "3ft", 259'200, "", true},
      {"German elapsed weeks", Kind::duration, german, "1fw", 604'800, "", true},
      {"German elapsed hours", Kind::duration, undetermined, "48fh", 172'800, "", true},
      {"English days in a German file", Kind::duration, german, "2d", 57'600},
      {"German days in an English file", Kind::duration, english, "5t", std::nullopt, "<duration>"},
      {"German elapsed mark in an English file", Kind::duration, english, "3fh", std::nullopt, "<duration>"},
      {"German rate per day", Kind::rate, german, "90.00/t", mpp::kMpxRateDays},
      {"German rate per year", Kind::rate, german, "1200/j", mpp::kMpxRateYears},
      {"German rate in an English file", Kind::rate, english, "90/t", std::nullopt, "<rate>"},
      {"German finish to start", Kind::linkType, german, "3EA+2t", mpp::kMpxFinishToStart},
      {"German start to start", Kind::linkType, german, "3AA", mpp::kMpxStartToStart},
      {"German finish to finish", Kind::linkType, german, "3EE", mpp::kMpxFinishToFinish},
      {"German start to finish", Kind::linkType, undetermined, "3AE", mpp::kMpxStartToFinish},
      {"German link type in an English file", Kind::linkType, english, "3EA", std::nullopt, "<dependency list>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MpxDefaultsRecord record;
    // The duration, rate and link parsers find the language in the record, while the boolean,
    // constraint and accrual parsers receive it as an argument. Both must be set from the case.
    record.data.fileInfo.language = c.language;
    std::function<std::int64_t()> parse;
    switch (c.kind) {
      case Kind::boolean:
        // The parsers return different types. Braces widen them to the common 64 bits and would
        // not compile for a result that might not fit.
        parse = [&] { return std::int64_t{mpp::parseMpxBoolean(c.field, kWhere, c.language)}; };
        break;
      case Kind::constraint:
        parse = [&] { return std::int64_t{mpp::parseMpxConstraint(c.field, kWhere, c.language)}; };
        break;
      case Kind::accrual:
        parse = [&] { return std::int64_t{mpp::parseMpxAccrual(c.field, kWhere, c.language)}; };
        break;
      case Kind::duration:
        parse = [&] {
          const mpp::MpxDuration duration = mpp::parseMpxDuration(c.field, mpp::kMpxUnitDays, record.data, kWhere);
          // Checked inside the lambda because just the seconds are returned. In the error cases
          // the parser throws before this line.
          EXPECT_EQ(duration.elapsed, c.elapsed);
          return duration.seconds;
        };
        break;
      case Kind::rate:
        // The unit alone is compared, as the amount does not depend on the language.
        parse = [&] { return std::int64_t{mpp::parseMpxRate(c.field, record.data, kWhere).unit}; };
        break;
      case Kind::linkType:
        parse = [&] {
          std::vector<mpp::MpxRelation> links;
          mpp::parseMpxDependencyList(c.field, record.data, kWhere, links);
          EXPECT_EQ(links.size(), 1u);
          // EXPECT_EQ carries on after a failure, so an empty list must not be indexed; -1 matches
          // none of the link types expected.
          return links.empty() ? std::int64_t{-1} : std::int64_t{links[0].type};
        };
        break;
    }
    if (c.value) {
      EXPECT_EQ(parse(), *c.value);
    } else {
      expectFormatError([&] { parse(); }, c.expected, c.field);
    }
  }
}

TEST(MpxValueSyntax, PrioritiesAreNamesOrNumbersAndNeverFail) {
  struct Case {
    const char* name;
    const char* field;
    std::int16_t value;
  };
  // The parser takes no position, because it has no error to report: text that is neither a known
  // name nor an integer gives 500, the same as Normal. Integers follow the rules of the 16-bit
  // parser, so " 7" is 7, "7 " is not a number, and 70000 is cut to 4464.
  const std::vector<Case> cases = {
      {"highest", "Highest", 900},
      {"high", "HIGH", 750},
      {"normal", "normal", 500},
      {"medium", "Medium", 500},
      {"low", "Low", 250},
      {"lowest", "lowest", 100},
      {"number", "42", 42},
      {"number with a leading blank", " 7", 7},
      {"number cut to 16 bits", "70000", 4'464},
      {"unknown word", "very high", 500},
      {"number with text after", "7 ", 500},
      {"empty", "", 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mpp::parseMpxPriority(c.field), c.value);
  }
}

namespace {

// A link as the comparison needs it; the rest of MpxRelation must stay at the
// values of a new link.
struct Link {
  // The number as written in the list; it is compared with the predecessor's unique ID without any
  // lookup.
  std::int32_t task;
  std::int32_t type;
  // Negative for a lead: "2SF-1d" gives -28800.
  std::int64_t lagSeconds;
  bool elapsedLag = false;
};

void expectLinks(const std::vector<mpp::MpxRelation>& links, const std::vector<Link>& expected) {
  // Ends the helper when the lengths differ, so the loop cannot index beyond the expected links.
  ASSERT_EQ(links.size(), expected.size());
  for (std::size_t i = 0; i < links.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(links[i].predecessorUid, expected[i].task);
    EXPECT_EQ(links[i].type, expected[i].type);
    EXPECT_EQ(links[i].lag, (mpp::MpxDuration{expected[i].elapsedLag, expected[i].lagSeconds, false}));
    EXPECT_EQ(links[i].lagFormat, 2);
    EXPECT_FALSE(links[i].crossProject);
    EXPECT_TRUE(links[i].crossProjectName.empty());
  }
}

}  // namespace

TEST(MpxValueSyntax, DependencyListsGiveTypedLinksWithLags) {
  constexpr std::int32_t FS = mpp::kMpxFinishToStart;
  constexpr std::int32_t FF = mpp::kMpxFinishToFinish;
  constexpr std::int32_t SS = mpp::kMpxStartToStart;
  constexpr std::int32_t SF = mpp::kMpxStartToFinish;
  struct Case {
    const char* name;
    const char* field;
    std::vector<Link> links;
    const char* expected = nullptr;  // the error, if any
    std::int32_t durationUnits = mpp::kMpxUnitDays;
  };
  // An entry is a task number, then an optional type of two capitals, then an optional signed lag,
  // which needs the type before it: "5+2d" fails. A missing type means finish to start. A lag
  // without a unit uses the project's duration units, so "+3" in hours is 10800 seconds. Empty
  // entries and task 0 add no link. A blank may precede a number but not a comma. A bad lag raises
  // a duration error, and the text found is the whole list, not the entry.
  const std::vector<Case> cases = {
      {"three kinds", "3,5SS+1d,7FF", {{3, FS, 0}, {5, SS, 28'800}, {7, FF, 0}}},
      {"start to finish with a lead", "2SF-1d", {{2, SF, -28'800}}},
      {"finish to start written out", "4FS", {{4, FS, 0}}},
      {"lag in the duration units", "2FS+3", {{2, FS, 10'800}}, nullptr, mpp::kMpxUnitHours},
      {"elapsed lag", "2FS+1ed", {{2, FS, 86'400, true}}},
      {"blank after a comma", "1, 2", {{1, FS, 0}, {2, FS, 0}}},
      {"task 0 is dropped", "0", {}},
      {"task 0 among others", "0,4", {{4, FS, 0}}},
      {"empty entry", "1,,2", {{1, FS, 0}, {2, FS, 0}}},
      {"trailing comma", "6,", {{6, FS, 0}}},
      {"unknown second letter", "4FX", {}, "<dependency list>"},
      {"type letter alone", "4F", {}, "<dependency list>"},
      {"type in lower case", "6ss", {}, "<dependency list>"},
      {"lag without a type", "5+2d", {}, "<dependency list>"},
      {"blank before a comma", "5 ,6", {}, "<dependency list>"},
      {"bad lag", "2FS+1x", {}, "<duration>"},
      {"bad entry after good ones", "1,2,3FX", {}, "<dependency list>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MpxDefaultsRecord record;
    record.data.defaults.durationUnits = c.durationUnits;
    // The list starts with a link already in it, to show that parsing appends and does not clear.
    std::vector<mpp::MpxRelation> links(1);
    links[0].predecessorUid = 99;
    if (c.expected) {
      expectFormatError([&] { mpp::parseMpxDependencyList(c.field, record.data, kWhere, links); }, c.expected, c.field);
    } else {
      mpp::parseMpxDependencyList(c.field, record.data, kWhere, links);
    }
    // After an error the earlier link must still be the sole one: "1,2,3FX" adds neither 1 nor 2,
    // so a failed list leaves no partial result. The expected entry also states that a new link is
    // finish to start without lag.
    std::vector<Link> expected{{99, FS, 0}};
    expected.insert(expected.end(), c.links.begin(), c.links.end());
    expectLinks(links, expected);
  }
}

TEST(MpxValueSyntax, DependencyListsArePartedByTheFileListSeparator) {
  constexpr std::int32_t FS = mpp::kMpxFinishToStart;
  constexpr std::int32_t SS = mpp::kMpxStartToStart;
  struct Case {
    const char* name;
    char listSeparator;
    const char* decimal;
    const char* field;
    std::vector<Link> links;
    const char* expected = nullptr;  // the error, if any
  };
  // A comma parts entries even when the list separator is a semicolon, unless it is the decimal
  // separator. Then "5SS+1,5d" keeps its lag of 1.5 days, 43200 seconds, and "3,5" is no valid
  // list. A semicolon parts nothing in a file whose separator is the comma.
  const std::vector<Case> cases = {
      {"semicolons", ';', ".", "3;5SS+1d", {{3, FS, 0}, {5, SS, 28'800}}},
      {"commas where the separator is another", ';', ".", "3,5", {{3, FS, 0}, {5, FS, 0}}},
      {"a decimal comma belongs to the lag", ';', ",", "3;5SS+1,5d", {{3, FS, 0}, {5, SS, 43'200}}},
      {"no comma parts entries where it is the decimal one", ';', ",", "3,5", {}, "<dependency list>"},
      {"semicolons in a comma file are no separator", ',', ".", "3;5", {}, "<dependency list>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MpxDefaultsRecord record;
    record.data.fileInfo.listSeparator = c.listSeparator;
    record.data.currency.decimalSeparator = c.decimal;
    // Keeps the two separators different, since one character cannot both group thousands and
    // start the decimals. The string_view makes == compare the text; two plain pointers would be
    // compared by address.
    record.data.currency.thousandsSeparator = std::string_view(c.decimal) == "," ? "." : ",";
    std::vector<mpp::MpxRelation> links;
    if (c.expected) {
      expectFormatError([&] { mpp::parseMpxDependencyList(c.field, record.data, kWhere, links); }, c.expected, c.field);
    } else {
      mpp::parseMpxDependencyList(c.field, record.data, kWhere, links);
    }
    // This runs after an error too, where the expected list is empty and nothing may have been
    // added.
    expectLinks(links, c.links);
  }
}

TEST(MpxValueSyntax, NumbersIgnoreTheUsersLocale) {
  // The object needs its name: an unnamed temporary would be destroyed at the end of this
  // statement, before the parsers run.
  const scheduletest::GlobalLocaleScope commas(scheduletest::commaDecimalLocale());
  MpxDefaultsRecord record;
  // Under a locale with a decimal comma, strtod would stop at the point and leave ".5" unread. The
  // value must come from the file's separators instead.
  EXPECT_EQ(mpp::parseMpxNumber("1234.5", record.data, kWhere), 1234.5);
  EXPECT_EQ(mpp::parseMpxDuration("2.5d", mpp::kMpxUnitDays, record.data, kWhere).seconds, 72'000);
  EXPECT_DOUBLE_EQ(mpp::parseMpxPercentage("50.5%", record.data, kWhere), 0.505);
  EXPECT_EQ(mpp::parseMpxInteger("1234", kWhere), 1234);
  // The opposite check: a number written the way of the user's locale is still refused, because
  // the record's settings have the point for decimals.
  expectFormatError([&] { mpp::parseMpxNumber("1.234,5", record.data, kWhere); }, "<number>", "1.234,5");
}
