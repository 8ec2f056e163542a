#pragma once
// The forms in which XER export cells write numbers, spans and amounts.
//
//   xerWholeNumber(-3);                                 // "-3"
//   xerDecimal(0.1);                                    // "0.10000000000000001"
//   xerHoursOfSpan(row, BaseSpan(5, BaseUnit::Days));   // "40"
//   xerAmount(currency_t(150250));                      // "150.25"

#include "currency.h"
#include "timebase.h"
#include "xer/xerrow.h"

#include <cstdint>
#include <string>

namespace prj_convert {

std::string xerWholeNumber(std::int64_t value);
// 17 significant digits, as printf's "%.17g".
std::string xerDecimal(double value);
// Whole units, a point and two digits of cents.
std::string xerAmount(schedule::currency_t amount);
inline std::string xerFlag(bool set) { return set ? "Y" : "N"; }

// P6 counts durations in hours, on a day of 8 hours and a week of 40: days and
// weeks give whole hours, hours stay, minutes and seconds give decimal hours.
// Months and years have no fixed number of working hours; they are written as
// days of 8 hours, with one WARNING per export (the row's allocator keeps it).
std::string xerHoursOfSpan(const xer::Row& row, const schedule::BaseSpan& span);

}  // namespace prj_convert
