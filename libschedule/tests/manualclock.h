#pragma once
// A clock for tests that moves only when told: while it lives, the scheduling
// library reads the time from it; when it goes, the clock before it is back.
//
//   ManualClock clock(at(2024, 3, 4, 9));
//   Activity a("A1", BaseUnit::Days);                  // created 4 March 2024, 09:00
//   clock.advance(boost::posix_time::seconds(5));
//   Storepoint s("Current", std::move(schedule));       // created 09:00:05

#include "clock.h"
#include "timebase.h"

#include <boost/date_time/posix_time/posix_time_duration.hpp>

namespace scheduletest {

class ManualClock {
 public:
  explicit ManualClock(const schedule::Instant& start) : time(start), override([this] { return time; }) {}

  void set(const schedule::Instant& t) { time = t; }
  void advance(const boost::posix_time::time_duration& step) { time += step; }
  const schedule::Instant& now() const { return time; }

 private:
  schedule::Instant time;
  schedule::ClockOverride override;
};

}  // namespace scheduletest
