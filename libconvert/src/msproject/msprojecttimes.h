#pragma once
// The times and durations the Microsoft Project export writes. Project places
// a start at 08:00 and a finish at 17:00 of its day and counts a duration in
// days of 8 hours; the schedule keeps instants, periods and calendar days.
//
//   mpxStartTime(ptime(date(2024, Mar, 5), hours(23)));   // 2024-03-05 08:00:00 = 1709625600
//   mpxFinishTime(ptime(date(2024, Mar, 6)));             // midnight ends the 5th: 17:00 = 1709658000
//   mpxDurationOfPeriod(RealBasePeriod(mar5, mar10, BaseUnit::Hours)).seconds;   // 5 days = 144000
//
// Nothing here keeps state, logs or fails. A special instant has no date: the
// time conversions give 0 for it, the count the writers leave out.

#include "msproject/mpxvalues.h"
#include "timebase.h"

#include <cstdint>

namespace prj_convert {

// The instant's date at 08:00:00, in seconds since 1970.
std::int64_t mpxStartTime(const schedule::Instant& t);
// mpxStartTime of the period's begin.
std::int64_t mpxPeriodStartTime(const schedule::Period& period);
// An instant that ends something: the date of the microsecond before it at
// 17:00:00, so midnight gives 17:00 of the day before.
std::int64_t mpxFinishTime(const schedule::Instant& t);
// The date of the period's last instant at 17:00:00; an empty period (last
// before begin) gives its start time instead.
std::int64_t mpxPeriodFinishTime(const schedule::Period& period);
// The calendar days from the date of the begin to the date of the end, each
// 8 hours (28,800 s), whatever the period's unit; both flags 0. Elapsed days
// are whole days of 24 hours, as Project counts them, with the elapsed flag.
mpp::MpxDuration mpxDurationOfPeriod(const schedule::RealBasePeriod& period, bool elapsed = false);

// The exchange model's time-unit codes.
inline constexpr std::int32_t kMpxMinutes = 0;
inline constexpr std::int32_t kMpxHours = 1;
inline constexpr std::int32_t kMpxDays = 2;
inline constexpr std::int32_t kMpxWeeks = 3;
inline constexpr std::int32_t kMpxOtherUnit = 7;
// Minutes to weeks as their codes; seconds, months, years and anything else 7.
std::int32_t mpxTimeUnit(schedule::BaseUnit unit);

}  // namespace prj_convert
