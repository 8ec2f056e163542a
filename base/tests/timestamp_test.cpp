/*
 * Checks the conversion between ptime values and texts such as "Mon, 03 Mar 2014 07:05:09".
 * timestampText writes whole seconds or one of three special texts; readTimestamp and
 * readTimestampDate parse under a TimestampRule that says which deviations are accepted, and
 * answer with an empty optional when they refuse a text. The tables put similar texts to three
 * rules, so loosening one rule by accident shows in its refused rows. One test replaces the
 * process locale to show that weekday and month names do not depend on it.
 */
#include "timestamp.h"

#include "globallocale.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <locale>
#include <optional>
#include <string>

namespace {

using base::TimestampRule;
using boost::gregorian::date;
using boost::posix_time::ptime;

// The date constructor throws for a day that does not exist, so impossible dates can stand in the
// tables only as text.
ptime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return ptime(date(year, month, day), boost::posix_time::time_duration(hour, minute, second));
}

// Unset is a value that can be read, not a failure: under the default rule "not-a-date-time" gives
// an optional holding this, while a refused text gives an empty optional.
const ptime kUnset(boost::posix_time::not_a_date_time);

// The rules the formats use: exactly the writer's text, the older project
// files' and the documents'.
constexpr TimestampRule kExact{};
// Takes "2 Mar" as well as "02 Mar", but not "002 Mar"; the special texts are refused instead of
// being read as unset or infinite.
constexpr TimestampRule kOlderFiles{.oneDigitDay = true, .specialValues = false};
// Skips what follows a complete value, a fraction of a second included. The value itself must
// still be whole, so a text ending in "08:00:0" is refused.
constexpr TimestampRule kDocuments{.ignoreTrailingText = true};

TEST(Timestamp, TextsReadBackAsTheirInstantsWithoutAFraction) {
  struct Case {
    const char* name;
    ptime instant;
    const char* text;
  };
  const Case cases[] = {
      {"a morning", at(2014, 3, 3, 7, 5, 9), "Mon, 03 Mar 2014 07:05:09"},
      {"a leap day just before midnight", at(2020, 2, 29, 23, 59, 59), "Sat, 29 Feb 2020 23:59:59"},
      {"a Sunday in December", at(2023, 12, 31, 12, 0, 0), "Sun, 31 Dec 2023 12:00:00"},
      {"the first year of the date library", at(1400, 1, 1), "Wed, 01 Jan 1400 00:00:00"},
      {"the last day of the date library", at(9999, 12, 31, 12), "Fri, 31 Dec 9999 12:00:00"},
      {"unset", kUnset, "not-a-date-time"},
      {"minus infinity", ptime(boost::posix_time::neg_infin), "-infinity"},
      {"plus infinity", ptime(boost::posix_time::pos_infin), "+infinity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(base::timestampText(c.instant), c.text);
    EXPECT_EQ(base::readTimestamp(c.text), c.instant);
    // The documents' rule must read the written form too. The older files' rule is not tried here
    // because it refuses the three special texts at the end of the table.
    EXPECT_EQ(base::readTimestamp(c.text, kDocuments), c.instant);
  }

  // The fraction is cut off, not rounded: 9.999 seconds are written as 09, not 10.
  const ptime withFraction = at(2014, 3, 3, 7, 5, 9) + boost::posix_time::milliseconds(999);
  EXPECT_EQ(base::timestampText(withFraction), "Mon, 03 Mar 2014 07:05:09");
}

// Writes weekdays and months in another language, as a user's locale would.
class OtherLanguageTimePut : public std::time_put<char> {
 protected:
  iter_type do_put(iter_type out, std::ios_base& io, char fill, const std::tm* t, char format,
                   char modifier) const override {
    // Only the abbreviated weekday and month are replaced; the other formats go to the standard
    // facet. The advanced iterator has to be returned, as the caller goes on writing from there.
    if (format == 'a' || format == 'b') {
      for (char c : std::string(format == 'a' ? "Mo." : "M\xC3\xA4rz")) *out++ = c;
      return out;
    }
    return std::time_put<char>::do_put(out, io, fill, t, format, modifier);
  }
};

TEST(Timestamp, NamesStayEnglishWhateverTheProcessLocale) {
  // The locale counts references to the facet and deletes it with the last locale that uses it, so
  // the bare new needs no matching delete.
  const scheduletest::GlobalLocaleScope scope(std::locale(std::locale::classic(), new OtherLanguageTimePut));
  // Names taken from the global locale would come out as "Mo." and "März" here, and the reading
  // below would fail on the English ones.
  EXPECT_EQ(base::timestampText(at(2014, 3, 3, 7, 5, 9)), "Mon, 03 Mar 2014 07:05:09");
  EXPECT_EQ(base::readTimestamp("Mon, 03 Mar 2014 07:05:09"), at(2014, 3, 3, 7, 5, 9));
}

TEST(Timestamp, EachRuleTakesWhatItsFormatHoldsAndRefusesTheRest) {
  const std::optional<ptime> none;
  const ptime morning = at(2015, 3, 2, 8);
  struct Case {
    const char* name;
    const char* text;
    TimestampRule rule;
    std::optional<ptime> expected;
  };
  // A weekday must be one of the English abbreviations in their exact case, but it is not compared
  // with the date: 2 March 2015 was a Monday, and "Fri, 02 Mar 2015 08:00:00" still reads as that
  // morning. The rows up to "no time" hold general refusals under kExact; the later groups put the
  // same few deviations to each rule in turn.
  const Case cases[] = {
      {"empty", "", kExact, none},
      {"another form", "2015-03-02T08:00:00", kExact, none},
      {"words", "tomorrow morning", kExact, none},
      {"an unknown month", "Mon, 02 Mrz 2015 08:00:00", kExact, none},
      {"an unknown weekday", "Mom, 02 Mar 2015 08:00:00", kExact, none},
      {"names in lower case", "mon, 02 mar 2015 08:00:00", kExact, none},
      {"a weekday that does not match the date", "Fri, 02 Mar 2015 08:00:00", kExact, morning},
      {"an impossible day", "Tue, 31 Feb 2015 08:00:00", kExact, none},
      {"day zero", "Sun, 00 Mar 2015 08:00:00", kExact, none},
      {"29 February of a common year", "Sun, 29 Feb 2015 08:00:00", kExact, none},
      {"hour 24", "Mon, 02 Mar 2015 24:00:00", kExact, none},
      {"minute 60", "Mon, 02 Mar 2015 08:60:00", kExact, none},
      {"second 60", "Mon, 02 Mar 2015 08:00:60", kExact, none},
      {"before the date library's years", "Mon, 02 Mar 1399 08:00:00", kExact, none},
      {"a two-digit year", "Mon, 02 Mar 15 08:00:00", kExact, none},
      {"a one-digit hour", "Mon, 02 Mar 2015 8:00:00", kExact, none},
      {"a missing blank", "Mon,02 Mar 2015 08:00:00", kExact, none},
      {"a doubled blank", "Mon, 02 Mar 2015  08:00:00", kExact, none},
      {"a leading blank", " Mon, 02 Mar 2015 08:00:00", kExact, none},
      {"no time", "Mon, 02 Mar 2015", kExact, none},

      {"exact: a day without its leading zero", "Mon, 2 Mar 2015 08:00:00", kExact, none},
      {"exact: trailing text", "Mon, 02 Mar 2015 08:00:00 GMT", kExact, none},
      {"exact: a fraction", "Mon, 02 Mar 2015 08:00:00.5", kExact, none},
      {"exact: a special text with more after it", "+infinity!", kExact, none},

      {"older files: a day without its leading zero", "Mon, 2 Mar 2015 08:00:00", kOlderFiles, morning},
      {"older files: two digits too", "Mon, 02 Mar 2015 08:00:00", kOlderFiles, morning},
      {"older files: three digits", "Mon, 002 Mar 2015 08:00:00", kOlderFiles, none},
      {"older files: trailing text", "Mon, 02 Mar 2015 08:00:00 GMT", kOlderFiles, none},
      {"older files: no special texts", "not-a-date-time", kOlderFiles, none},

      {"documents: a day without its leading zero", "Mon, 2 Mar 2015 08:00:00", kDocuments, none},
      {"documents: trailing text", "Mon, 02 Mar 2015 08:00:00 GMT", kDocuments, morning},
      {"documents: a fraction", "Mon, 02 Mar 2015 08:00:00.75", kDocuments, morning},
      {"documents: a special text with more after it", "+infinity!", kDocuments, ptime(boost::posix_time::pos_infin)},
      {"documents: a seconds field cut short", "Mon, 02 Mar 2015 08:00:0", kDocuments, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing optionals covers both outcomes: two empty ones are equal, and an empty one never
    // equals a held value, not even a held not_a_date_time.
    EXPECT_EQ(base::readTimestamp(c.text, c.rule), c.expected);
  }
}

TEST(Timestamp, DatesAloneReadTheFormUpToTheYear) {
  const std::optional<date> none;
  struct Case {
    const char* name;
    const char* text;
    TimestampRule rule;
    std::optional<date> expected;
  };
  // The text has to end after the year unless the rule ignores trailing text, so a time of day is
  // refused under kOlderFiles and skipped under kDocuments. Special texts are refused here even
  // under kExact, which lets readTimestamp take them.
  const Case cases[] = {
      {"a date", "Tue, 31 Dec 2013", kExact, date(2013, 12, 31)},
      {"a one-digit day in older files", "Tue, 3 Dec 2013", kOlderFiles, date(2013, 12, 3)},
      {"a one-digit day refused otherwise", "Tue, 3 Dec 2013", kExact, none},
      {"with a time", "Tue, 31 Dec 2013 08:00:00", kOlderFiles, none},
      {"with a time ignored", "Tue, 31 Dec 2013 08:00:00", kDocuments, date(2013, 12, 31)},
      {"an impossible date", "Tue, 31 Nov 2013", kExact, none},
      {"a special text", "not-a-date-time", kExact, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(base::readTimestampDate(c.text, c.rule), c.expected);
  }
}

}  // namespace
