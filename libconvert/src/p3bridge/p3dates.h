#pragma once
// Dates and durations as P3 stores them. A date value is an integer whose
// decimal digits read YYYYMMDD (0 or less: no date); a duration is a count in
// the project's planning unit, hours or days.
//
//   const P3Date start = parseP3Date(20030305);              // 5, 3, 2003
//   if (const auto day = makeP3Date(start)) use(*day);        // 5 March 2003
//   p3DurationToSpan(20, schedule::BaseUnit::Hours);         // 3 days: eight hours make a day

#include "timebase.h"

#include <boost/date_time/gregorian/greg_date.hpp>

#include <cstdint>
#include <optional>

namespace prj_convert {

struct P3Date {
  int day = 0;
  int month = 0;
  int year = 0;

  // What a date value of 0 or less parses to.
  bool isMissing() const { return day == 0 && month == 0 && year == 0; }
  friend bool operator==(const P3Date&, const P3Date&) = default;
};

// Year from the first four digits, month from the next two, day from the two
// after (a piece that is not there reads 0). A positive value of fewer than
// six digits throws std::out_of_range "invalid string position".
P3Date parseP3Date(std::int32_t value);

// The calendar date of `date`. None for a missing date, so that the caller
// keeps its own default (today, now). A date the calendar does not have is
// brought into it: a day after the 28th of February becomes the 28th; any
// other has its day put in 1-28, its month in 1-12, its year in 1500-5000
// (31 April becomes 28 April).
std::optional<boost::gregorian::date> makeP3Date(const P3Date& date);

// Hours become days at eight hours a day, halves rounded away from zero;
// days stay days. Any other unit logs "Unsupported P3 base unit" at ERROR and
// is taken as days.
schedule::BaseSpan p3DurationToSpan(std::int16_t count, schedule::BaseUnit planningUnit);

}  // namespace prj_convert
