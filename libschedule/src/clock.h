#pragma once
// The one clock the scheduling library asks for the time. The creation times of
// activities, storepoints and projects, the project start of a new schedule and
// the date of a CPM checker run all come from currentTime(). The program's clock
// is the local wall clock to the whole second; a test puts a clock of its own in
// place for a scope, so that it can expect exact times.
//
//   const Instant created = currentTime();
//
//   // In a test: every reading in this scope is 4 March 2024, 09:00.
//   const ClockOverride fixed([] { return Instant(date(2024, 3, 4), hours(9)); });
//
// Overrides are for tests: put one in place, and take it away, while no other
// thread reads the time.

#include "timebase.h"

#include <functional>

namespace schedule {

// Where the library reads the time from.
using ClockReader = std::function<Instant()>;

// The reading of the innermost override in place; without one, the local wall
// clock to the whole second.
Instant currentTime();

// Puts `reader` in place of the clock for the override's life and brings back
// the clock that was there before when it goes; overrides nest, and go in the
// reverse order of their making as scoped objects do. An empty reader is logged
// and leaves the clock as it is.
class ClockOverride {
 public:
  explicit ClockOverride(ClockReader clockReader);
  ~ClockOverride();
  ClockOverride(const ClockOverride&) = delete;
  ClockOverride& operator=(const ClockOverride&) = delete;

 private:
  ClockReader reader;
  const ClockReader* previous;
};

}  // namespace schedule
