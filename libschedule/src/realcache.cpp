/*
 * Serves unit boundaries from one gapless run of ordinals, while the two subclasses supply only
 * the arithmetic for a single ordinal.
 */
#include "realcache.h"

namespace schedule {

Instant RealCacheBase::get(std::int64_t ordinal) {
  if (values.empty()) {
    values.push_back(compute(0));
    firstOrdinal = 0;
  }
  const std::int64_t lastOrdinal = firstOrdinal + static_cast<std::int64_t>(values.size()) - 1;
  // From 262144 stored values on, the run stops growing and ordinals outside it are computed on
  // each call.
  if (ordinal > lastOrdinal + maxStored || ordinal < firstOrdinal - maxStored ||
      static_cast<std::int64_t>(values.size()) >= maxStored * 4)
    return ordinal >= firstOrdinal && ordinal <= lastOrdinal ? values[static_cast<std::size_t>(ordinal - firstOrdinal)]
                                                             : compute(ordinal);
  for (std::int64_t next = lastOrdinal + 1; next <= ordinal; ++next) values.push_back(compute(next));
  for (; firstOrdinal > ordinal; --firstOrdinal) values.push_front(compute(firstOrdinal - 1));
  return values[static_cast<std::size_t>(ordinal - firstOrdinal)];
}

Instant RealStartCache::compute(std::int64_t ordinal) const { return addUnits(origin, ordinal, unit); }

// With days counted from midnight, ordinal 0 ends at 23:59:59.999999 of that same day.
Instant RealLastCache::compute(std::int64_t ordinal) const {
  return addUnits(origin, ordinal + 1, unit) - boost::posix_time::microseconds(1);
}

}  // namespace schedule
