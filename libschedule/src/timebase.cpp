/*
 * Adds spans to instants in calendar time and measures the whole units between two instants. The
 * span operators all end in addUnits, which works on tick counts, so special instants and the year
 * range are dealt with in one place. Measuring takes its own path: unitsBetween chooses the
 * arithmetic by unit, passes months and years on, and gives RealBasePeriod its count. The text
 * functions at the end index one table by the unit's number, so they check the unit first.
 */
#include "timebase.h"

#include "gregorian.h"
#include "ticks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace schedule {

namespace {

// Clamps while the value still has 64 bits, because narrowing first would wrap. A span of
// 3,000,000,000 seconds (about 95 years) comes back as 2,147,483,647.
std::int32_t saturate(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

Instant addUnits(const Instant& t, std::int64_t n, BaseUnit unit) {
  return toInstant(addCalendarUnits(toTicks(t), n, unit));
}

Instant operator+(const Instant& t, const BaseSpan& span) { return addUnits(t, span.count, span.unit); }

// The count is widened before it is negated: the smallest 32-bit count, -2,147,483,648, has no
// positive counterpart in 32 bits.
Instant operator-(const Instant& t, const BaseSpan& span) { return addUnits(t, -std::int64_t(span.count), span.unit); }

Instant& operator+=(Instant& t, const BaseSpan& span) { return t = t + span; }

Instant& operator-=(Instant& t, const BaseSpan& span) { return t = t - span; }

BaseSpan operator*(const BaseSpan& span, double factor) {
  const double product = static_cast<double>(span.count) * factor;
  // The sign of the count, not of the product, picks the rounding. With a negative factor this
  // rounds away from zero: 5 days * -0.5 is -2.5 and becomes -3 days.
  const double rounded = span.count > 0 ? std::floor(product) : std::ceil(product);
  // Must come before the cast, since converting a double that does not fit the integer type is
  // undefined. NaN needs the isfinite test because it passes both comparisons.
  if (!std::isfinite(rounded) || rounded < std::numeric_limits<std::int32_t>::min() ||
      rounded > std::numeric_limits<std::int32_t>::max())
    throw std::range_error("span product out of range");
  return BaseSpan(static_cast<std::int32_t>(rounded), span.unit);
}

std::int32_t monthsBetween(const Instant& from, const Instant& to) {
  if (from.is_special() || to.is_special()) return 0;
  return saturate(gregorian::stepsBetween(gregorian::toYmd(gregorian::dayNumberOf(from)),
                                          gregorian::toYmd(gregorian::dayNumberOf(to)), 1));
}

std::int32_t yearsBetween(const Instant& from, const Instant& to) {
  if (from.is_special() || to.is_special()) return 0;
  return saturate(gregorian::stepsBetween(gregorian::toYmd(gregorian::dayNumberOf(from)),
                                          gregorian::toYmd(gregorian::dayNumberOf(to)), 12));
}

std::int32_t unitsBetween(const Instant& from, const Instant& to, BaseUnit unit) {
  if (!isValidBaseUnit(unit)) throw std::runtime_error("invalid base unit type specified");
  if (from.is_special() || to.is_special()) return 0;
  switch (unit) {
    case BaseUnit::Seconds:
      return saturate((to - from).total_microseconds() / 1'000'000);
    case BaseUnit::Minutes:
      return saturate((to - from).total_microseconds() / 60'000'000);
    case BaseUnit::Hours:
      return saturate((to - from).total_microseconds() / 3'600'000'000LL);
    case BaseUnit::Days:
      // Subtracts day numbers, so 23:00 to 01:00 the next morning is 1 day, although it is only 2
      // hours.
      return saturate(gregorian::dayNumberOf(to) - gregorian::dayNumberOf(from));
    case BaseUnit::Weeks:
      // Truncates toward zero in both directions: 13 days give 1 week, -13 days give -1.
      return saturate((gregorian::dayNumberOf(to) - gregorian::dayNumberOf(from)) / 7);
    case BaseUnit::Months:
      return monthsBetween(from, to);
    case BaseUnit::Years:
      return yearsBetween(from, to);
  }
  throw std::runtime_error("invalid base unit type specified");
}

RealBasePeriod::RealBasePeriod(const Instant& from, const Instant& to, BaseUnit periodUnit)
    : begin(from), end(to), unit(periodUnit), count(unitsBetween(from, to, periodUnit)) {}

RealBasePeriod::RealBasePeriod(const Period& period, BaseUnit periodUnit)
    : RealBasePeriod(period.begin(), period.end(), periodUnit) {}

namespace {

struct UnitNames {
  const char* singular;
  const char* plural;
  const char* adjective;
};

// Row order must follow the BaseUnit numbers, 0 for seconds to 6 for years.
constexpr UnitNames unitNames[] = {
    {"second", "seconds", "By Seconds"}, {"minute", "minutes", "By Minutes"},
    {"hour", "hours", "Hourly"},         {"day", "days", "Daily"},
    {"week", "weeks", "Weekly"},         {"month", "months", "Monthly"},
    {"year", "years", "Yearly"},
};

}  // namespace

std::string baseUnitToString(BaseUnit unit, bool lowerCase, std::int32_t count) {
  if (!isValidBaseUnit(unit)) return "[invalid type]";
  const auto& names = unitNames[static_cast<int>(unit)];
  std::string text = (count == 1 || count == -1) ? names.singular : names.plural;
  // Relies on each name in the table starting with a lower-case ASCII letter.
  if (!lowerCase) text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

std::string baseUnitToAdjective(BaseUnit unit) {
  if (!isValidBaseUnit(unit)) return "[invalid type]";
  return unitNames[static_cast<int>(unit)].adjective;
}

}  // namespace schedule
