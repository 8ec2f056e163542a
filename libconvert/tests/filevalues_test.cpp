/*
 * Checks the functions that turn stored values into text and back: date-times, spans, units,
 * numbers, truth digits, weekdays, uuids and constraint names. Most tests walk a table of cases,
 * and SCOPED_TRACE names the row in a failure. Unusable text usually gives an empty optional from
 * the parse functions, though units and legacy spans fall back to a value instead, while the
 * require functions throw conversion_error. Two tests hold a changed process locale to show that
 * it does not reach the texts.
 */
#include "native/filevalues.h"

#include "commalocale.h"
#include "globallocale.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace prj_convert;
using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::Instant;

namespace {

// Microseconds are added apart from the time_duration constructor because its fourth argument
// counts ticks, whose length depends on how Boost was configured. An impossible date makes the
// gregorian::date constructor throw, so the cases can only name real days.
Instant at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int micro = 0) {
  return Instant(boost::gregorian::date(year, month, day),
                 boost::posix_time::time_duration(hour, minute, second) + boost::posix_time::microseconds(micro));
}

}  // namespace

TEST(FileValues, DateTimesRoundTripWithAFractionOnlyWhenThereIsOne) {
  struct Case {
    const char* name;
    Instant value;
    const char* text;
  };
  // The fraction is padded to six digits: 120 microseconds must become .000120, as .120 would read
  // back as 120 milliseconds.
  const std::vector<Case> cases = {
      {"whole seconds", at(2024, 1, 8, 8, 0, 0), "2024-01-08T08:00:00"},
      {"microseconds", at(2024, 2, 29, 23, 59, 59, 120), "2024-02-29T23:59:59.000120"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(dateTimeText(c.value), c.text);
    EXPECT_EQ(parseDateTimeText(c.text), c.value);
  }
  // Special values are written but not read back: parseDateTimeText refuses "not-a-date-time" in
  // the reader table below.
  EXPECT_EQ(dateTimeText(Instant(boost::posix_time::not_a_date_time)), "not-a-date-time");
  EXPECT_EQ(dateTimeText(Instant(boost::posix_time::pos_infin)), "+infinity");
  EXPECT_EQ(dateTimeText(Instant(boost::posix_time::neg_infin)), "-infinity");
}

// A locale that groups digits must not reach the fraction of a second.
TEST(FileValues, DateTimeTextsIgnoreTheProcessLocale) {
  // The scope needs a name. An unnamed temporary would be destroyed at the end of this statement,
  // before any text is made.
  const scheduletest::GlobalLocaleScope commas(scheduletest::commaDecimalLocale());
  EXPECT_EQ(dateTimeText(at(1999, 12, 31, 23, 59, 59, 999999)), "1999-12-31T23:59:59.999999");
  EXPECT_EQ(dateTimeText(at(2024, 2, 29, 8, 5, 9, 120)), "2024-02-29T08:05:09.000120");
  // 1400-01-01 is the earliest date Boost's calendar can hold, and its year has four digits that
  // grouping could split.
  EXPECT_EQ(dateTimeText(at(1400, 1, 1)), "1400-01-01T00:00:00");
}

TEST(FileValues, DateReadersTakeOnlyWholeTextsOfTheirForm) {
  struct Case {
    const char* name;
    // A plain function pointer lets one table drive all four readers, which share this signature.
    std::optional<Instant> (*read)(std::string_view);
    const char* text;
    std::optional<Instant> expected;
  };
  // A short fraction counts by its place, so ".5" is 500000 microseconds and not 5. Date-only
  // texts give midnight, the default of at(). Two-digit years land in different centuries: 13
  // becomes 2013 and 99 becomes 1999. 2023-02-29 has the right shape but is refused because 2023
  // is no leap year.
  const std::vector<Case> cases = {
      {"iso date-time with a short fraction", parseDateTimeText, "2024-01-08T08:00:00.5",
       at(2024, 1, 8, 8, 0, 0, 500000)},
      {"iso date-time special text", parseDateTimeText, "not-a-date-time", std::nullopt},
      {"iso date-time without time", parseDateTimeText, "2024-01-08", std::nullopt},
      {"iso date-time impossible day", parseDateTimeText, "2023-02-29T00:00:00", std::nullopt},
      {"iso date-time trailing text", parseDateTimeText, "2024-01-08T08:00:00Z", std::nullopt},
      {"legacy date-time", parseLegacyDateTime, "Mon, 02 Mar 2015 08:00:00", at(2015, 3, 2, 8)},
      {"legacy date-time one-digit day", parseLegacyDateTime, "Mon, 2 Mar 2015 08:00:00", at(2015, 3, 2, 8)},
      {"legacy date-time trailing text", parseLegacyDateTime, "Mon, 02 Mar 2015 08:00:00 GMT", std::nullopt},
      {"legacy date-time unknown month", parseLegacyDateTime, "Mon, 02 Mrz 2015 08:00:00", std::nullopt},
      {"legacy date", parseLegacyDate, "Tue, 31 Dec 2013", at(2013, 12, 31)},
      {"legacy date with a time", parseLegacyDate, "Tue, 31 Dec 2013 08:00:00", std::nullopt},
      {"iso date", parseIsoDate, "2013-12-31", at(2013, 12, 31)},
      {"iso date out of range", parseIsoDate, "2013-13-01", std::nullopt},
      {"locale date", parseLocaleDate, "12/31/13", at(2013, 12, 31)},
      {"locale date last century", parseLocaleDate, "01/02/99", at(1999, 1, 2)},
      {"locale date in iso form", parseLocaleDate, "2013-12-31", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty optional equals only another empty one, so this single comparison checks both
    // acceptance and value.
    EXPECT_EQ(c.read(c.text), c.expected);
  }
}

TEST(FileValues, SpansAndUnits) {
  // The singular goes with a magnitude of one, whatever the sign, so -1 is "-1 hour" while 0 takes
  // the plural.
  EXPECT_EQ(spanText(BaseSpan(5, BaseUnit::Days)), "5 days");
  EXPECT_EQ(spanText(BaseSpan(1, BaseUnit::Days)), "1 day");
  EXPECT_EQ(spanText(BaseSpan(-1, BaseUnit::Hours)), "-1 hour");
  EXPECT_EQ(spanText(BaseSpan(0, BaseUnit::Weeks)), "0 weeks");

  // Letter case does not matter, and an unknown name gives Days instead of an error, so a caller
  // cannot tell "fortnights" from a real "days".
  EXPECT_EQ(parseUnitName("Hours"), BaseUnit::Hours);
  EXPECT_EQ(parseUnitName("SECONDS"), BaseUnit::Seconds);
  EXPECT_EQ(parseUnitName("years"), BaseUnit::Years);
  EXPECT_EQ(parseUnitName("fortnights"), BaseUnit::Days);

  struct Case {
    const char* text;
    BaseSpan expected;
  };
  // The unit letter may stand before or after the number and in either case. A letter without a
  // number keeps its unit with a count of 0, so "s" is 0 seconds, but an unknown letter discards
  // the number too: "x5" is 0 days, not 5.
  const std::vector<Case> legacy = {{"d5", BaseSpan(5, BaseUnit::Days)},     {"H12", BaseSpan(12, BaseUnit::Hours)},
                                    {"M-2", BaseSpan(-2, BaseUnit::Months)}, {"10W", BaseSpan(10, BaseUnit::Weeks)},
                                    {"x5", BaseSpan(0, BaseUnit::Days)},     {"", BaseSpan(0, BaseUnit::Days)},
                                    {"s", BaseSpan(0, BaseUnit::Seconds)}};
  for (const Case& c : legacy) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseLegacySpan(c.text), c.expected);
  }
}

TEST(FileValues, NumbersIgnoreTheProcessLocaleAndMustBeWhole) {
  const scheduletest::GlobalLocaleScope commas(scheduletest::commaDecimalLocale());
  EXPECT_EQ(doubleText(8.0), "8");
  // Seventeen significant digits are enough to restore any double exactly, hence the long text for
  // 0.1. Values such as 8 and 12.5 get no trailing zeros.
  EXPECT_EQ(doubleText(0.1), "0.10000000000000001");
  EXPECT_EQ(doubleText(12.5), "12.5");
  EXPECT_EQ(parseDouble("0.10000000000000001"), 0.1);
  EXPECT_EQ(parseDouble("1e3"), 1000.0);
  // The comma is refused even while the comma locale is in force, since the file form uses a
  // point.
  EXPECT_EQ(parseDouble("0,5"), std::nullopt);
  EXPECT_EQ(parseDouble(""), std::nullopt);

  EXPECT_EQ(parseInt32("-42"), -42);
  EXPECT_EQ(parseInt32("+7"), 7);
  EXPECT_EQ(parseInt32("007"), 7);
  EXPECT_EQ(parseInt32("12abc"), std::nullopt);
  EXPECT_EQ(parseInt32(" 12"), std::nullopt);
  // One more than the largest 32-bit value, 2147483647: it must be refused, not wrapped to a
  // negative number.
  EXPECT_EQ(parseInt32("2147483648"), std::nullopt);
  // The smallest value is the hard one: its magnitude does not fit a positive int64, so reading
  // the digits first and negating afterwards would overflow.
  EXPECT_EQ(parseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());

  EXPECT_EQ(integerText(1234567), "1234567");
  EXPECT_EQ(integerText(-1), "-1");
  EXPECT_EQ(integerText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(FileValues, DigitTruthValuesTakeZerosAndASignBeforeTheDecidingDigit) {
  struct Case {
    const char* text;
    std::optional<bool> expected;
  };
  // The form is at most one sign, any zeros, then a final 0 or 1. "+001" is true, but "10" fails
  // because its 1 is not last. A minus is accepted only before a zero result: "-00" is false,
  // while "-1" has no truth value.
  const std::vector<Case> cases = {
      {"1", true},           {"0", false},         {"001", true},          {"000", false},     {"+1", true},
      {"+0", false},         {"-0", false},        {"-00", false},         {"+001", true},     {"-1", std::nullopt},
      {"2", std::nullopt},   {"10", std::nullopt}, {"01a", std::nullopt},  {"", std::nullopt}, {"+", std::nullopt},
      {"+-0", std::nullopt}, {" 1", std::nullopt}, {"true", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseDigitBool(c.text), c.expected);
  }
  EXPECT_TRUE(requireDigitBool("01"));
  // A null pointer must end in the same exception as bad text, not in a read through it.
  EXPECT_THROW(requireDigitBool(nullptr), conversion_error);
  EXPECT_THROW(requireDigitBool("yes"), conversion_error);
}

TEST(FileValues, WeekdaysAreEnglishThreeLetterNames) {
  // The position in this list is the day number, so Sunday is 0 and Saturday 6.
  const std::vector<std::string> names = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  for (int day = 0; day < 7; ++day) {
    SCOPED_TRACE(day);
    // Stops the test on null, because the comparison below would read through the pointer to build
    // the string comparison.
    ASSERT_NE(weekdayText(day), nullptr);
    EXPECT_EQ(weekdayText(day), names[static_cast<std::size_t>(day)]);
    EXPECT_EQ(parseWeekdayText(names[static_cast<std::size_t>(day)]), day);
  }
  // Numbers do not wrap round: 7 is not a second Sunday.
  EXPECT_EQ(weekdayText(7), nullptr);
  EXPECT_EQ(weekdayText(-1), nullptr);
  // Reading is exact in case and length, unlike the unit names above.
  for (const char* other : {"sun", "SAT", "Sunday", "Su", "", "Sat "}) {
    SCOPED_TRACE(other);
    EXPECT_EQ(parseWeekdayText(other), std::nullopt);
  }
}

TEST(FileValues, UuidTextsAreReadExactlyAsTheGeneralParserReadsThem) {
  struct Case {
    const char* name;
    std::string text;
    // States what the general parser itself must say. Without it, the comparison of the two
    // parsers would also pass if both refused everything.
    bool accepted;
  };
  // Several refused texts, such as those with a moved hyphen, a missing hyphen or a space in
  // front, still have the usual 36 characters, so a length check alone cannot turn them away.
  const std::vector<Case> cases = {
      {"lower case", "1b4e28ba-2fa1-11d2-883f-0016d3cca427", true},
      {"upper case", "1B4E28BA-2FA1-11D2-883F-0016D3CCA427", true},
      {"mixed case", "1b4E28bA-2Fa1-11d2-883F-0016d3CCa427", true},
      {"all zeros", "00000000-0000-0000-0000-000000000000", true},
      {"all ones", "ffffffff-ffff-ffff-ffff-ffffffffffff", true},
      {"in braces", "{1b4e28ba-2fa1-11d2-883f-0016d3cca427}", true},
      {"without hyphens", "1b4e28ba2fa111d2883f0016d3cca427", true},
      {"without hyphens in braces", "{1b4e28ba2fa111d2883f0016d3cca427}", true},
      {"empty", "", false},
      {"too short", "1b4e28ba-2fa1-11d2-883f-0016d3cca42", false},
      {"too long", "1b4e28ba-2fa1-11d2-883f-0016d3cca4270", false},
      {"a hyphen moved", "1b4e28b-a2fa1-11d2-883f-0016d3cca427", false},
      {"a hyphen missing", "1b4e28ba-2fa111d2-883f-0016d3cca4277", false},
      {"a letter past f", "1b4e28ba-2fa1-11d2-883g-0016d3cca427", false},
      {"a space in front", " 1b4e28ba-2fa1-11d2-883f-0016d3cca42", false},
      {"a space behind", "1b4e28ba-2fa1-11d2-883f-0016d3cca427 ", false},
      {"an opening brace alone", "{1b4e28ba-2fa1-11d2-883f-0016d3cca427", false},
      {"a byte past ASCII", "1b4e28ba-2fa1-11d2-883f-0016d3cca4\xe9", false},
      {"a hyphen for a digit", "1b4e28ba-2fa1-11d2-883f--016d3cca427", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto general = schedule::uuidFromString(c.text);
    EXPECT_EQ(general.has_value(), c.accepted);
    EXPECT_EQ(parseUuidText(c.text), general);
  }
}

TEST(FileValues, UuidTextsWithOneCharacterChangedAreReadAsTheGeneralParserReadsThem) {
  // Every position of a hyphenated uuid changed to every character that
  // could confuse the quick path: digits, hex letters past f, hyphens, braces.
  const std::string base = "9c0a1e7f-3b2d-4c5e-8f6a-7b8c9d0e1f2a";
  // Ten characters at 36 positions give 360 texts. Some leave the base as it was, such as a hyphen
  // put where a hyphen already stands.
  const std::string alphabet = "0aF-gG{} \x7f";
  std::size_t accepted = 0;
  // Inside this loop at is an index and hides the helper function of the same name.
  for (std::size_t at = 0; at < base.size(); ++at) {
    for (const char c : alphabet) {
      std::string text = base;
      text[at] = c;
      SCOPED_TRACE(text);
      const auto general = schedule::uuidFromString(text);
      // The count proves that the loop met accepted texts as well as refused ones: 96 with a hex
      // digit in a digit position and 4 unchanged at a hyphen, 100 of the 360.
      accepted += general.has_value() ? 1 : 0;
      EXPECT_EQ(parseUuidText(text), general);
    }
  }
  // Hex digits in the 32 digit positions, and the hyphens left as they were.
  EXPECT_EQ(accepted, 32u * 3u + 4u);
}

TEST(FileValues, RequiredValuesThrowTheConversionError) {
  EXPECT_THROW(requireDateTime(nullptr), conversion_error);
  // Infinity is a text dateTimeText can write, yet a required date-time must be a real moment.
  EXPECT_THROW(requireDateTime("-infinity"), conversion_error);
  EXPECT_THROW(requireInt32("1.5"), conversion_error);
  EXPECT_THROW(requireDouble("abc"), conversion_error);
  EXPECT_THROW(requireUuid("0123"), conversion_error);
  const schedule::Uuid uuid = schedule::newUuid();
  // The temporary string lives until the end of the full expression, so the pointer from c_str()
  // stays valid during the call.
  EXPECT_EQ(requireUuid(schedule::uuidToString(uuid).c_str()), uuid);
  EXPECT_EQ(requireInt64("-3"), -3);
}

TEST(FileValues, ConstraintNamesFollowTheirNumbers) {
  EXPECT_EQ(constraintTypeName(0), "AsSoonAsPossible");
  EXPECT_EQ(constraintTypeName(5), "MustFinishOn");
  EXPECT_EQ(constraintTypeName(7), "StartNoLater");
  // 8 and -1 lie just outside the known numbers and give an empty name, not an exception.
  EXPECT_EQ(constraintTypeName(8), "");
  EXPECT_EQ(constraintTypeName(-1), "");
}
