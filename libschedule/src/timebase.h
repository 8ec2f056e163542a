#pragma once
// The time base of the scheduling model: instants, periods, base units, spans.
//
// Every duration, lag and float is a BaseSpan: a count of one BaseUnit. Adding
// a span to an instant works in calendar time (every hour and every day counts):
//
//   Instant t = ptime(date(2024, Jan, 31));
//   t + BaseSpan(1, BaseUnit::Months);   // 29 Feb 2024: a month end stays a month end
//   unitsBetween(a, b, BaseUnit::Days);  // whole calendar days, times of day ignored
//
// Working time (time that skips non-work days) is never computed here: it always
// goes through a Calendar.

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>
#include <string>

namespace schedule {

// A date and time to the microsecond. not-a-date-time marks an unset date;
// instants order by their ticks: -infinity, proper instants, not-a-date-time,
// +infinity.
using Instant = boost::posix_time::ptime;
// A begin and a last instant, both inside; its end is last + 1 microsecond.
using Period = boost::posix_time::time_period;

// The unit of a span. The numbers are stored in files and compared: a non-work
// rule applies to every unit not larger than its own.
enum class BaseUnit : std::int32_t {
  Seconds = 0,
  Minutes = 1,
  Hours = 2,
  Days = 3,
  Weeks = 4,
  Months = 5,
  Years = 6,
};

constexpr bool isValidBaseUnit(BaseUnit unit) {
  return static_cast<std::int32_t>(unit) >= 0 && static_cast<std::int32_t>(unit) <= 6;
}

// A signed count of one unit. Spans of different units are never converted or
// ordered: 2 days is not equal to 48 hours.
struct BaseSpan {
  std::int32_t count = 0;
  BaseUnit unit = BaseUnit::Days;

  constexpr BaseSpan() = default;
  constexpr BaseSpan(std::int32_t spanCount, BaseUnit spanUnit) : count(spanCount), unit(spanUnit) {}

  friend constexpr bool operator==(const BaseSpan&, const BaseSpan&) = default;
};

// The same count the other way, in the same unit.
constexpr BaseSpan negated(const BaseSpan& span) { return BaseSpan(-span.count, span.unit); }

// Calendar-time arithmetic. Months follow the month rule: a month end maps to
// the month end of the target month, any other day keeps its day of month,
// cut to the length of a shorter month; years are 12 months, weeks 7 days.
// Spans of seconds to weeks leave a special instant unchanged, as the date
// library does; month and year spans leave it unchanged too.
// Throws std::range_error("invalid base unit type") for an invalid unit and
// std::out_of_range when the result leaves the date library's years 1400-9999.
Instant operator+(const Instant& t, const BaseSpan& span);
Instant operator-(const Instant& t, const BaseSpan& span);
Instant& operator+=(Instant& t, const BaseSpan& span);
Instant& operator-=(Instant& t, const BaseSpan& span);
// The same for counts beyond 32 bits (ordinal arithmetic).
Instant addUnits(const Instant& t, std::int64_t count, BaseUnit unit);

// Scales a span by a fraction, dropping the fraction of a unit: the floor for a
// positive count, the ceiling for a zero or negative count (5 days * 0.5 = 2
// days, -5 days * 0.5 = -2 days). Throws std::range_error when the product is
// not finite or does not fit a 32-bit count.
BaseSpan operator*(const BaseSpan& span, double factor);

// The signed number of whole units from `from` to `to`. Seconds, minutes and
// hours truncate toward zero; days and weeks count calendar dates (times of day
// are ignored); months and years count steps of a month iterator that remembers
// the starting day of month. Special instants give 0; counts beyond 32 bits
// saturate. Throws std::runtime_error("invalid base unit type specified") for
// an invalid unit.
std::int32_t unitsBetween(const Instant& from, const Instant& to, BaseUnit unit);
std::int32_t monthsBetween(const Instant& from, const Instant& to);
std::int32_t yearsBetween(const Instant& from, const Instant& to);

// An interval measured in one unit; count is always unitsBetween(begin, end, unit).
struct RealBasePeriod {
  Instant begin;
  Instant end;  // exclusive
  BaseUnit unit = BaseUnit::Days;
  std::int32_t count = 0;

  RealBasePeriod(const Instant& from, const Instant& to, BaseUnit periodUnit);
  // Takes the period's begin and its end (last + 1 microsecond).
  RealBasePeriod(const Period& period, BaseUnit periodUnit);

  friend bool operator==(const RealBasePeriod&, const RealBasePeriod&) = default;
};

// "day"/"days"/"Day"/"Days"...: singular when |count| is 1, plural otherwise.
// "[invalid type]" for an invalid unit.
std::string baseUnitToString(BaseUnit unit, bool lowerCase, std::int32_t count);
// The unit as a rate word: "Hourly", "Daily", "By Minutes"...
std::string baseUnitToAdjective(BaseUnit unit);

}  // namespace schedule
