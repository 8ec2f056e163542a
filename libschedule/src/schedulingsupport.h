#pragma once
// Small rules on instants the scheduling code shares: the order of instants
// and spans of working time.

#include "activity.h"
#include "calendar.h"
#include "scheduleoptions.h"
#include "ticks.h"
#include "timebase.h"

#include <cstdint>
#include <limits>

namespace schedule::engine {

// Instants order by their stored ticks: minus infinity, proper instants,
// not-a-date-time, plus infinity. The date library's own comparisons treat
// not-a-date-time as unordered, which would make "the later of" depend on
// the argument order.
inline std::int64_t tickKey(const Instant& t) { return toTicks(t); }
inline bool isEarlier(const Instant& a, const Instant& b) { return tickKey(a) < tickKey(b); }
// Equality on the same ticks, so that special instants equal themselves.
inline bool sameInstant(const Instant& a, const Instant& b) { return tickKey(a) == tickKey(b); }
inline const Instant& laterOf(const Instant& a, const Instant& b) { return isEarlier(a, b) ? b : a; }
inline const Instant& earlierOf(const Instant& a, const Instant& b) { return isEarlier(b, a) ? b : a; }

inline Instant minusInfinity() { return Instant(boost::posix_time::neg_infin); }
inline Instant plusInfinity() { return Instant(boost::posix_time::pos_infin); }

// Working units from `from` to `to` in `unit`, negative when `to` is earlier;
// 0 when either is unset or infinite.
inline BaseSpan workingSpan(Calendar& calendar, const Instant& from, const Instant& to, BaseUnit unit) {
  return calendar.getWorkingSpan(toTicks(from), toTicks(to), unit);
}

}  // namespace schedule::engine
