/*
 * Converts between day numbers and year-month-day dates in plain integer arithmetic, and builds
 * month stepping and weekday look-up on top. Years are checked against 1400 to 9999 where a date
 * is turned into a day number or reached by stepping, and day numbers are checked before a date
 * library object is made from them; failures throw bad_year. Stepping works on a running month
 * index, so a year's end needs no special case.
 */
#include "gregorian.h"

#include <boost/date_time/gregorian/greg_year.hpp>

namespace schedule::gregorian {

namespace {

// Division rounding down, where C++ rounds towards zero: -1 by 12 gives 0 with remainder -1, and
// the differing signs lower it to -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

void checkYear(std::int64_t year) {
  if (year < 1400 || year > 9999) throw boost::gregorian::bad_year();
}

}  // namespace

DayNumber minDay() {
  static const DayNumber day = fromYmd(1400, 1, 1);
  return day;
}

DayNumber maxDay() {
  static const DayNumber day = fromYmd(9999, 12, 31);
  return day;
}

boost::gregorian::date dateOf(DayNumber day) {
  // The range is tested on the 64-bit number, before the cast to the library's narrower type could
  // wrap it into a plausible day.
  if (day < minDay() || day > maxDay()) throw boost::gregorian::bad_year();
  return boost::gregorian::date(static_cast<boost::gregorian::date::date_int_type>(day));
}

Instant midnightOf(DayNumber day) { return Instant(dateOf(day)); }

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  // `month` indexes the table unchecked, so it must be 1 to 12.
  static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

// The date library's Julian day number conversions, without its range checks
// on every call.
Ymd toYmd(DayNumber day) {
  const std::int64_t a = day + 32044;
  const std::int64_t b = (4 * a + 3) / 146097;
  const std::int64_t c = a - (146097 * b) / 4;
  const std::int64_t d = (4 * c + 3) / 1461;
  const std::int64_t e = c - (1461 * d) / 4;
  // Months are counted from March, 0 to 11, which puts the leap day at the end of the counted
  // year. m / 10 is 1 just for January and February, moving them into the next calendar year.
  const std::int64_t m = (5 * e + 2) / 153;
  return Ymd{static_cast<int>(100 * b + d - 4800 + m / 10), static_cast<int>(m + 3 - 12 * (m / 10)),
             static_cast<int>(e - (153 * m + 2) / 5 + 1)};
}

DayNumber fromYmd(int year, int month, int day) {
  // Only the year is checked: day 31 of a 30-day month gives the number of the following 1st.
  checkYear(year);
  const std::int64_t a = (14 - month) / 12;
  const std::int64_t y = std::int64_t(year) + 4800 - a;
  const std::int64_t m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

MonthStepper::MonthStepper(const Ymd& start)
    : start_(start), monthEnd_(start.day == daysInMonth(start.year, start.month)) {}

Ymd MonthStepper::at(std::int64_t months) const {
  // Counted from the start each time, so a cut day comes back: 30 January 2023 gives 28 February
  // after one month and 30 March after two.
  const std::int64_t index = monthIndex(start_.year, start_.month) + months;
  const std::int64_t year = floorDiv(index, 12);
  checkYear(year);
  const int month = static_cast<int>(index - year * 12) + 1;
  const int length = daysInMonth(static_cast<int>(year), month);
  const int day = monthEnd_ || start_.day > length ? length : start_.day;
  return Ymd{static_cast<int>(year), month, day};
}

namespace {

bool before(const Ymd& a, const Ymd& b) {
  if (a.year != b.year) return a.year < b.year;
  if (a.month != b.month) return a.month < b.month;
  return a.day < b.day;
}

}  // namespace

std::int64_t stepsBetween(const Ymd& from, const Ymd& to, int stepMonths) {
  const MonthStepper stepper(from);
  if (before(from, to)) {
    // Whole months give k or one too many: 15 January to 10 March by single months gives 2, but 15
    // March passes the 10th, so the answer is 1. `stepMonths` divides here and must not be 0.
    const std::int64_t k = floorDiv(monthIndex(to.year, to.month) - monthIndex(from.year, from.month), stepMonths);
    return before(to, stepper.at(k * stepMonths)) ? k - 1 : k;
  }
  if (before(to, from)) {
    const std::int64_t k = floorDiv(monthIndex(from.year, from.month) - monthIndex(to.year, to.month), stepMonths);
    return -(before(stepper.at(-k * stepMonths), to) ? k - 1 : k);
  }
  return 0;
}

DayNumber nthWeekdayOfMonth(int year, int month, int weekday, int nth) {
  const DayNumber first = fromYmd(year, month, 1);
  if (nth >= 5) {
    const DayNumber last = first + daysInMonth(year, month) - 1;
    return last - (weekdayOf(last) - weekday + 7) % 7;
  }
  // Adding 7 keeps the remainder from going negative: with the 1st a Wednesday (3), the second
  // Monday (1) is 5 + 7 days later, the 13th.
  return first + (weekday - weekdayOf(first) + 7) % 7 + 7 * (nth - 1);
}

}  // namespace schedule::gregorian
