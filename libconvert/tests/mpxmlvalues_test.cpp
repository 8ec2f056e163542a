/*
 * Checks the conversions of single values that the import relies on: durations to days, record
 * dates to instants, and text to UTF-8. The functions are called directly, with no import; a
 * record is built only to supply the hours per day.
 */
#include "msproject/mpxmlvalues.h"

#include "mpxmlimportfixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace prj_convert;
using namespace prj_convert::testing;

TEST(MpxDurationToDays, CountsWholeHoursInWholeDaysTowardZero) {
  struct Case {
    const char* name;
    mpp::MpxDuration duration;
    std::int64_t hoursPerDaySeconds;
    std::int32_t days;
  };
  // Seconds are cut to whole hours first, then hours to whole days: 57599 seconds are 15 hours, so
  // 1 day. Elapsed time ignores the hours per day and divides by 24, so 36 hours give 1. A day of
  // 1800 seconds has no whole hour and would mean dividing by zero, hence the 8 hours used
  // instead.
  const Case cases[] = {
      {"44 hours lag", hoursSpan(44), 8 * 3600, 5},
      {"7 hours is no day", hoursSpan(7), 8 * 3600, 0},
      {"elapsed 36 hours on 24-hour days", hoursSpan(36, true), 8 * 3600, 1},
      {"Project XML lead: magnitude and flag", {false, 16 * 3600, true}, 8 * 3600, -2},
      {"MPX lead: negative count", {false, -16 * 3600, false}, 8 * 3600, -2},
      {"partial hours are dropped first", {false, 16 * 3600 - 1, false}, 8 * 3600, 1},
      {"10-hour days", hoursSpan(30), 10 * 3600, 3},
      {"a day under an hour counts as 8 hours", hoursSpan(16), 1800, 2},
      {"zero hours per day counts as 8 hours", hoursSpan(24), 0, 3},
      {"beyond 32 bits saturates", {false, std::int64_t(1) << 62, false}, 8 * 3600, 2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MsRecord record;
    record.data.defaults.hoursPerDay.seconds = c.hoursPerDaySeconds;
    EXPECT_EQ(mpxDurationToDays(c.duration, record.data), days(c.days));
  }
}

// Only mpxDateToInstant keeps the hour. The midnight form must round down, not toward zero: 31
// December 1969 23:00 is -3600 seconds, which would otherwise land on 1 January 1970.
TEST(MpxDates, AreZoneFreeSecondsInSixtyFourBits) {
  EXPECT_EQ(mpxDateToInstant(recordDate(2024, 3, 15, 10)), midnight(2024, 3, 15) + boost::posix_time::hours(10));
  EXPECT_EQ(mpxDateAtMidnight(recordDate(2024, 3, 15, 10)), midnight(2024, 3, 15));
  // Past 2038-01-19, where a 32-bit count would wrap to 1901.
  EXPECT_EQ(mpxDateAtMidnight(recordDate(2040, 1, 1, 8)), midnight(2040, 1, 1));
  // Before 1970 an hour of the day still belongs to its own date.
  EXPECT_EQ(mpxDateAtMidnight(recordDate(1969, 12, 31, 23)), midnight(1969, 12, 31));
}

TEST(MpxDates, OutsideTheDateLibrarysYearsThrowOutOfRange) {
  EXPECT_THROW(mpxDateToInstant(recordDate(1, 1, 1)), std::out_of_range);
  EXPECT_THROW(mpxDateAtMidnight(recordDate(10000, 1, 1)), std::out_of_range);
  // The last day still works late in the evening, since its midnight lies before it and not in
  // year 10000.
  EXPECT_NO_THROW(mpxDateAtMidnight(recordDate(9999, 12, 31, 23)));
}

TEST(ImportedText, ConvertsMpxWindows1252AndKeepsUtf8) {
  struct Case {
    const char* name;
    std::string text;
    MsProjectSource source;
    std::string expected;
  };
  // C3 A9 can be read as two Windows-1252 characters, but as it is valid UTF-8 it is kept even
  // from MPX. A lone E9 or 80 is not valid UTF-8 and is converted.
  const Case cases[] = {
      {"ascii", "Design", MsProjectSource::Mpx, "Design"},
      {"windows-1252 e acute", "caf\xE9", MsProjectSource::Mpx, "caf\xC3\xA9"},
      {"windows-1252 euro sign", "\x80 5", MsProjectSource::Mpx, "\xE2\x82\xAC 5"},
      {"UTF-8 labelled 1252 by an older export", "caf\xC3\xA9", MsProjectSource::Mpx, "caf\xC3\xA9"},
      {"Project XML is UTF-8 already", "caf\xC3\xA9", MsProjectSource::ProjectXml, "caf\xC3\xA9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(importedText(c.text, c.source), c.expected);
  }
}
