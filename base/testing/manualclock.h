#pragma once
// A wall clock for tests that moves only when told: while it lives, every
// library reads the time from it (base::currentTime()); when it goes, the
// clock before it is back.
//
//   basetest::ManualClock clock(ptime(date(2024, 3, 4), hours(9)));
//   Activity a("A1", BaseUnit::Days);                  // created 4 March 2024, 09:00
//   clock.advance(boost::posix_time::seconds(5));
//   Storepoint s("Current", std::move(schedule));       // created 09:00:05
//
// It lives in base/testing, the target base_testing, rather than in the
// shared testsupport: the clock it replaces is the base library's, and only
// the tests of libraries that link base can use it; testsupport stays free of
// our libraries. A test program gets it by naming base_testing among its
// DEPENDS.

#include "clock.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace basetest {

class ManualClock {
 public:
  explicit ManualClock(const boost::posix_time::ptime& start) : time(start), override([this] { return time; }) {}

  void set(const boost::posix_time::ptime& t) { time = t; }
  void advance(const boost::posix_time::time_duration& step) { time += step; }
  const boost::posix_time::ptime& now() const { return time; }

 private:
  boost::posix_time::ptime time;
  base::ClockOverride override;
};

}  // namespace basetest
