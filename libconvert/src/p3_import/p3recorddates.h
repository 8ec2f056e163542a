#pragma once
// The dates of activity and holiday records taken as they stand, at 00:00.
// Unlike the project's own dates, these are not brought into the calendar: a
// record that names a date the calendar does not have cannot be placed, and
// the reading throws.
//
//   p3Instant({5, 3, 2003});          // 5 March 2003 00:00
//   p3Instant({31, 4, 2003});         // throws std::out_of_range
//   usedP3DateValue(0);               // none: no date

#include "p3bridge/p3dates.h"
#include "timebase.h"

#include <cstdint>
#include <optional>

namespace prj_convert {

// Throws std::out_of_range (the date type's own exceptions) for a day, month
// or year the calendar does not have, a missing date's zeros included.
schedule::Instant p3Instant(const P3Date& date);

// A date value or triple is used when its year is above 0.
std::optional<schedule::Instant> usedP3DateValue(std::int32_t value);
std::optional<schedule::Instant> usedP3DateTriple(const P3Date& date);

}  // namespace prj_convert
