/*
 * Looks up a calendar's day length and substitutes the fallback for unusable entries, remembering
 * which calendars were already warned about.
 */
#include "xer/xerhoursperday.h"

#include "calendar.h"

#include <glog/logging.h>

#include <cmath>

namespace prj_convert {

XerHoursPerDay::XerHoursPerDay(const std::unordered_map<std::shared_ptr<schedule::Calendar>, double>& calendarHours)
    : hours_(calendarHours) {}

double XerHoursPerDay::of(const std::shared_ptr<schedule::Calendar>& calendar) {
  const auto found = hours_.find(calendar);
  // A stored NaN, infinity, zero or negative falls through to the fallback.
  if (found != hours_.end() && std::isfinite(found->second) && found->second > 0.0) return found->second;
  // The insertion succeeds only for a new pointer; null is a key too, so it warns once.
  if (warned_.insert(calendar.get()).second) {
    if (calendar == nullptr)
      LOG(WARNING) << "XER import: no calendar; counting " << fallbackHours << " hours per day";
    else
      LOG(WARNING) << "XER import: calendar '" << calendar->getName() << "' has no usable hours per day; counting "
                   << fallbackHours;
  }
  return fallbackHours;
}

}  // namespace prj_convert
