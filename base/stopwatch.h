#pragma once
// Milliseconds since a mark, for the "Time to ..." lines that let slow
// schedules, organizations and files be diagnosed from a user's log.
//
//   Stopwatch watch;
//   ...
//   LOG(INFO) << "Time to parse xml " << watch.milliseconds() << "ms";

#include <chrono>

namespace base {

class Stopwatch {
 public:
  // Whole milliseconds since construction or the last restart.
  long milliseconds() const {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
  }
  // The same to the microsecond, for steps that take about a millisecond,
  // where whole ones would say nothing of how they grow.
  double exactMilliseconds() const { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }
  void restart() { start = Clock::now(); }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point start = Clock::now();
};

}  // namespace base
