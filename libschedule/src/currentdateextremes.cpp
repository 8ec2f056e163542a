/*
 * Widens two instants one activity at a time and answers with the project start where no usable
 * date was counted.
 */
#include "currentdateextremes.h"

namespace schedule {

void CurrentDateExtremes::include(const Instant& start, const Instant& finish) {
  if (!anyStart || start < earliest) {
    earliest = start;
    anyStart = true;
  }
  // An unset latest sorts after proper dates, so `latest < finish` alone would not admit the first
  // one.
  if (!finish.is_not_a_date_time() && (latest.is_not_a_date_time() || latest < finish)) latest = finish;
}

Instant CurrentDateExtremes::earliestStart(const Instant& projectStart) const {
  return !anyStart || earliest.is_not_a_date_time() ? projectStart : earliest;
}

Instant CurrentDateExtremes::latestFinish(const Instant& projectStart) const {
  return latest.is_not_a_date_time() ? projectStart : latest;
}

}  // namespace schedule
