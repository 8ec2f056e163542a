#pragma once
// The time stamp text of the program's documents and older project files,
// "%a, %d %b %Y %H:%M:%S" with English names whatever the process locale, so
// that a document moves between machines unchanged:
//
//   base::timestampText(t);                                  // "Mon, 03 Mar 2014 07:05:09"
//   base::readTimestamp("Mon, 03 Mar 2014 07:05:09");        // that instant
//   base::readTimestamp("Mon, 3 Mar 2014 07:05:09", {.oneDigitDay = true});
//
// The special values of the date library have texts of their own:
// "not-a-date-time", "-infinity" and "+infinity".
//
// One reader serves every format; the rule says what it tolerates beyond the
// writer's own form. The formats differ because their writers did: older
// project files hold days without a leading zero ("Mon, 2 Mar 2015"), and no
// special value, so their reader takes one-digit days and refuses the special
// texts; the layout and filter documents were always written by timestampText,
// and their reader has always ignored what follows the seconds, so that a
// fraction or a zone name some other tool appended does not lose the date.
// Neither checks the weekday against the date: the date decides.

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/ptime.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace base {

// What a reader takes beyond exactly what timestampText writes.
struct TimestampRule {
  // A day of one digit as well as of two, as strptime's "%d" reads it.
  bool oneDigitDay = false;
  // Whatever follows the seconds (or, for a date, the year) is not looked at.
  bool ignoreTrailingText = false;
  // "not-a-date-time", "-infinity" and "+infinity" read as their values.
  bool specialValues = true;
};

// "Mon, 03 Mar 2014 07:05:09" in English; fractions of a second are dropped.
// The special values give "not-a-date-time", "-infinity" and "+infinity".
std::string timestampText(const boost::posix_time::ptime& t);

// The instant the text gives by `rule`; none when it gives none: another
// form, an unknown day or month name (names are matched as written: "Mon",
// "Mar"), a day, hour, minute or second out of its range, a date that does not
// exist (31 Feb) or lies outside the date library's years 1400 to 9999, a
// missing or doubled blank, anything after the seconds unless the rule
// ignores it.
std::optional<boost::posix_time::ptime> readTimestamp(std::string_view text, TimestampRule rule = {});

// The date alone in the same form, "%a, %d %b %Y" ("Tue, 31 Dec 2013"), for
// formats that store a day without its time. Special texts are never dates.
std::optional<boost::gregorian::date> readTimestampDate(std::string_view text, TimestampRule rule = {});

}  // namespace base
