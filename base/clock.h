#pragma once
// The clocks every library reads, so that tests can put clocks of their own in
// their place.
//
// The wall clock gives the creation times of activities, storepoints and
// projects, the start of a new schedule and the date of a CPM checker run. It
// is the local time to the whole second; a test puts a reader of its own in
// place for a scope and can then expect exact times:
//
//   const boost::posix_time::ptime created = base::currentTime();
//
//   // In a test: every reading in this scope is 4 March 2024, 09:00.
//   const base::ClockOverride fixed([] { return ptime(date(2024, 3, 4), hours(9)); });
//
// Overrides are for tests: put one in place, and take it away, while no other
// thread reads the time. basetest::ManualClock (manualclock.h, in the test
// helpers) is an override that moves only when told.
//
// The steady clock measures durations (frame times, animation steps). Code
// that measures takes a SteadyClockReader, &SteadyClock::now unless a test
// hands it another:
//
//   explicit FrameCounter(base::SteadyClockReader readClock = &base::SteadyClock::now);

#include <boost/date_time/posix_time/ptime.hpp>

#include <chrono>
#include <functional>

namespace base {

// Where the wall clock's readings come from.
using ClockReader = std::function<boost::posix_time::ptime()>;

// The reading of the innermost override in place; without one, the local
// wall clock to the whole second.
boost::posix_time::ptime currentTime();

// Puts `reader` in place of the wall clock for the override's life and brings
// back the clock that was there before when it goes; overrides nest, and go in
// the reverse order of their making as scoped objects do. An empty reader is
// logged and leaves the clock as it is.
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

// The clock of durations: never set back, unrelated to the date.
using SteadyClock = std::chrono::steady_clock;

// Where code that measures durations reads the steady clock.
using SteadyClockReader = std::function<SteadyClock::time_point()>;

}  // namespace base
