/*
 * Scales money between decimal units and whole thousandths, clamping out-of-range input before the
 * integer cast.
 */
#include "native/currencyunits.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace prj_convert {

schedule::currency_t currencyFromUnits(double units) {
  // NaN fails both limit comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(units)) return 0;
  const double thousandths = std::round(units * 1000.0);
  // 2^63 is the first double past the count's range; -2^63 itself fits.
  constexpr double kLimit = 9223372036854775808.0;
  if (thousandths >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (thousandths < -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(thousandths);
}

// Counts beyond 2^53 may lose their last digits in the double.
double unitsOfCurrency(schedule::currency_t amount) { return static_cast<double>(amount.thousandths) / 1000.0; }

}  // namespace prj_convert
