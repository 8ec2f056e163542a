#pragma once
// Date arithmetic on plain day numbers (the date library's Julian day numbers),
// used by the time base and the calendars where the date library's own checked
// arithmetic would cost more than the answer.

#include "timebase.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <cstdint>

namespace schedule::gregorian {

using DayNumber = std::int64_t;

struct Ymd {
  int year;
  int month;  // 1-12
  int day;    // 1-31
};

// The date library's range: 1 January 1400 to 31 December 9999.
DayNumber minDay();
DayNumber maxDay();

inline DayNumber dayNumberOf(const boost::gregorian::date& d) { return d.day_number(); }
// Day number of the instant's date; the instant must be a proper one.
inline DayNumber dayNumberOf(const Instant& t) { return t.date().day_number(); }

// Throws std::out_of_range when the day lies outside the date library's range.
boost::gregorian::date dateOf(DayNumber day);
Instant midnightOf(DayNumber day);

bool isLeapYear(int year);
int daysInMonth(int year, int month);
Ymd toYmd(DayNumber day);
// Throws std::out_of_range when the year leaves 1400-9999.
DayNumber fromYmd(int year, int month, int day);

// 0 Sunday ... 6 Saturday.
inline int weekdayOf(DayNumber day) { return static_cast<int>(((day + 1) % 7 + 7) % 7); }

// A month index that orders months: year * 12 + month - 1.
inline std::int64_t monthIndex(int year, int month) { return std::int64_t(year) * 12 + (month - 1); }

// Steps of whole months from a starting date that remember its day of month:
// a start on a month's last day lands on month ends, any other start lands on
// its own day of month cut to the month reached (the cut does not stick).
class MonthStepper {
 public:
  explicit MonthStepper(const Ymd& start);
  // The date `months` months from the start (negative goes back).
  // Throws std::out_of_range when it leaves the date library's years.
  Ymd at(std::int64_t months) const;
  const Ymd& start() const { return start_; }

 private:
  Ymd start_;
  bool monthEnd_;
};

// The month rule of span arithmetic (a fresh stepper on the given date).
inline Ymd addMonths(const Ymd& date, std::int64_t months) { return MonthStepper(date).at(months); }

// The largest k >= 0 such that k steps of `stepMonths` months from `from` do
// not pass `to` (negated when `to` is earlier); 0 for equal dates.
std::int64_t stepsBetween(const Ymd& from, const Ymd& to, int stepMonths);

// The nth (1-4) or, for 5, the last occurrence of a weekday in a month.
DayNumber nthWeekdayOfMonth(int year, int month, int weekday, int nth);

}  // namespace schedule::gregorian
