/*
 * Turns record dates into instants, with the test for a missing date kept in usedP3DateTriple for
 * both forms.
 */
#include "p3_import/p3recorddates.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

namespace prj_convert {

schedule::Instant p3Instant(const P3Date& date) {
  return schedule::Instant(boost::gregorian::date(date.year, date.month, date.day));
}

std::optional<schedule::Instant> usedP3DateValue(std::int32_t value) { return usedP3DateTriple(parseP3Date(value)); }

std::optional<schedule::Instant> usedP3DateTriple(const P3Date& date) {
  // Only the year decides: {31, 4, 2003} passes here and then throws in p3Instant.
  if (date.year <= 0) return std::nullopt;
  return p3Instant(date);
}

}  // namespace prj_convert
