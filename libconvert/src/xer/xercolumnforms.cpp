/*
 * Formats numbers, amounts and spans as cell text; spans become hours first, then go to the
 * whole-number or decimal writer by unit.
 */
#include "xer/xercolumnforms.h"

#include "decimaltext.h"

#include <glog/logging.h>

#include <charconv>
#include <sstream>

namespace prj_convert {

std::string xerWholeNumber(std::int64_t value) {
  char buffer[24];
  // The longest value, -9223372036854775808, takes 20 characters, so 24 suffice; to_chars writes
  // no terminator, hence the explicit end.
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, result.ptr);
}

std::string xerDecimal(double value) { return base::realText(value, base::RealDigits::Seventeen); }

std::string xerAmount(schedule::currency_t amount) {
  std::ostringstream text;
  text << amount;
  return text.str();
}

std::string xerHoursOfSpan(const xer::Row& row, const schedule::BaseSpan& span) {
  const std::int64_t count = span.count;
  switch (span.unit) {
    case schedule::BaseUnit::Seconds:
      // Dividing as double keeps the fraction: 5400 seconds give 1.5, not 1.
      return xerDecimal(static_cast<double>(count) / 3600.0);
    case schedule::BaseUnit::Minutes:
      return xerDecimal(static_cast<double>(count) / 60.0);
    case schedule::BaseUnit::Hours:
      return xerWholeNumber(count);
    case schedule::BaseUnit::Days:
      return xerWholeNumber(count * 8);
    case schedule::BaseUnit::Weeks:
      return xerWholeNumber(count * 40);
    default:
      // The condition limits the warning alone; the value is written regardless.
      if (row.getAllocator().firstCalendarUnitSpan())
        LOG(WARNING) << "XER export: months and years are written as days of 8 hours";
      return xerWholeNumber(count * 8);
  }
}

}  // namespace prj_convert
