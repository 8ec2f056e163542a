/*
 * Builds the range test for instants on the tick overload, and the refusal sentences on one shared
 * wording that the activity version completes with its full stop.
 */
#include "schedulingyears.h"

#include <boost/date_time/gregorian/gregorian.hpp>

namespace schedule {

bool isWithinSchedulingYears(const Instant& t) { return t.is_special() || isWithinSchedulingYears(toTicks(t)); }

std::string outsideSchedulingYears(std::string_view what, const Instant& date) {
  std::string sentence(what);
  sentence += ' ';
  // Drops the time of day: 08:00 on 1 January 2201 is refused as 2201-01-01.
  sentence += boost::gregorian::to_iso_extended_string(date.date());
  sentence += ", outside the years " + std::to_string(firstSchedulingYear) + " to " +
              std::to_string(lastSchedulingYear) + " that can be scheduled";
  return sentence;
}

std::string activityDateOutsideSchedulingYears(std::string_view activityId, const Instant& date) {
  return outsideSchedulingYears("Activity " + std::string(activityId) + " has the date", date) + ".";
}

}  // namespace schedule
