#include "ticks.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <stdexcept>

namespace schedule {

namespace {

// The first day the date library can hold: instants are counted from its
// midnight so that the subtraction below is the library's own tick arithmetic.
const Instant& epoch() {
  static const Instant first(boost::gregorian::date(1400, 1, 1));
  return first;
}

Ticks epochTicks() {
  static const Ticks ticks = midnightTicks(gregorian::minDay());
  return ticks;
}

// Results outside the date library's years would be dates nobody can read back.
Ticks checked(Ticks t) {
  const auto day = dayOf(t);
  if (day < gregorian::minDay() || day > gregorian::maxDay()) throw boost::gregorian::bad_year();
  return t;
}

Ticks addMonths(Ticks t, std::int64_t months) {
  const auto ymd = gregorian::addMonths(gregorian::toYmd(dayOf(t)), months);
  return midnightTicks(gregorian::fromYmd(ymd.year, ymd.month, ymd.day)) + timeOfDayTicks(t);
}

}  // namespace

Ticks toTicks(const Instant& t) {
  if (t.is_special()) {
    if (t.is_neg_infinity()) return minusInfinityTicks;
    if (t.is_pos_infinity()) return plusInfinityTicks;
    return notADateTimeTicks;
  }
  return (t - epoch()).ticks() + epochTicks();
}

Instant toInstant(Ticks t) {
  if (t == minusInfinityTicks) return Instant(boost::posix_time::neg_infin);
  if (t == plusInfinityTicks) return Instant(boost::posix_time::pos_infin);
  if (t == notADateTimeTicks) return Instant(boost::posix_time::not_a_date_time);
  return epoch() + boost::posix_time::microseconds(t - epochTicks());
}

Ticks addCalendarUnitsChecked(Ticks t, std::int64_t n, BaseUnit unit) {
  if (!isValidBaseUnit(unit)) throw std::range_error("invalid base unit type");
  if (isSpecialTicks(t)) return t;
  // No count this large keeps an instant within the years 1400-9999; refusing
  // it here keeps the tick arithmetic below from overflowing.
  static constexpr std::int64_t maxCount[] = {400'000'000'000LL, 7'000'000'000LL, 120'000'000LL, 4'000'000,
                                              600'000,           120'000,         10'000};
  if (n > maxCount[static_cast<int>(unit)] || n < -maxCount[static_cast<int>(unit)]) throw boost::gregorian::bad_year();
  switch (unit) {
    case BaseUnit::Seconds:
      return checked(t + n * 1'000'000LL);
    case BaseUnit::Minutes:
      return checked(t + n * 60'000'000LL);
    case BaseUnit::Hours:
      return checked(t + n * 3'600'000'000LL);
    case BaseUnit::Days:
      return checked(t + n * ticksPerDay);
    case BaseUnit::Weeks:
      return checked(t + n * 7 * ticksPerDay);
    case BaseUnit::Months:
      return addMonths(t, n);
    case BaseUnit::Years:
      return addMonths(t, 12 * n);
  }
  throw std::range_error("invalid base unit type");
}

}  // namespace schedule
