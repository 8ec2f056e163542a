/*
 * Places schedule instants at Project's fixed hours and counts periods in its days. Starts and
 * finishes meet in atHourOfDate, which keeps the date and replaces the time of day, so the finish
 * functions must first step back to the last instant that belongs to the work.
 */
#include "msproject/msprojecttimes.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace prj_convert {

namespace {

constexpr std::int64_t kSecondsPerDurationDay = 8 * 3600;
constexpr std::int64_t kSecondsPerElapsedDay = 24 * 3600;

std::int64_t atHourOfDate(const schedule::Instant& t, int hour) {
  if (t.is_special()) return 0;
  return ptimeToUnixSeconds(schedule::Instant(t.date(), boost::posix_time::hours(hour)));
}

}  // namespace

std::int64_t mpxStartTime(const schedule::Instant& t) { return atHourOfDate(t, 8); }

std::int64_t mpxPeriodStartTime(const schedule::Period& period) { return mpxStartTime(period.begin()); }

std::int64_t mpxFinishTime(const schedule::Instant& t) {
  if (t.is_special()) return 0;
  return atHourOfDate(t - boost::posix_time::microseconds(1), 17);
}

std::int64_t mpxPeriodFinishTime(const schedule::Period& period) {
  // An empty period's last instant lies before its begin; without this check a period that begins
  // at midnight would finish at 17:00 on the day before its start.
  if (period.last() < period.begin()) return mpxPeriodStartTime(period);
  return atHourOfDate(period.last(), 17);
}

mpp::MpxDuration mpxDurationOfPeriod(const schedule::RealBasePeriod& period, bool elapsed) {
  const std::int64_t days = schedule::unitsBetween(period.begin, period.end, schedule::BaseUnit::Days);
  return mpp::MpxDuration{elapsed, days * (elapsed ? kSecondsPerElapsedDay : kSecondsPerDurationDay), false};
}

std::int32_t mpxTimeUnit(schedule::BaseUnit unit) {
  switch (unit) {
    case schedule::BaseUnit::Minutes:
      return kMpxMinutes;
    case schedule::BaseUnit::Hours:
      return kMpxHours;
    case schedule::BaseUnit::Days:
      return kMpxDays;
    case schedule::BaseUnit::Weeks:
      return kMpxWeeks;
    default:
      return kMpxOtherUnit;
  }
}

}  // namespace prj_convert
