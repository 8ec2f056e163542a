#pragma once
// The render statistics box of a chart window: how many operations the last
// paint drew, how fast the window paints and how much the render queue holds
// room for. One counter per window class; the window counts every paint and
// draws the box, when the view's statistics switch is on, straight onto its
// image after the flush.
//
//   static FpsCounter counter;
//   counter.start();                                           // the paint begins
//   int drawn = visualizer.renderOperations(cr);
//   counter.update(drawn, visualizer.getRenderCapacity());     // the paint's wall time counts
//   if (statisticsShown) counter.draw(cr, width - 5, height - 5);
//
// The box reads, in a fixed-pitch font:
//         9 rendered objects
//    40.000 instant fps (25 ms)
//    50.000 average fps (20 ms)
//         2 frames rendered
//      2048 render capacity
// Numbers are formatted the same in every process locale. GUI thread only.

#include "clock.h"

#include <cairo.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace visualization {

class FpsCounter {
 public:
  static constexpr double boxWidth = 160.0;
  static constexpr double boxHeight = 59.0;

  explicit FpsCounter(base::SteadyClockReader readClock = &base::SteadyClock::now);

  // Starts timing a paint.
  void start();
  // Counts the paint begun by start, taking the time since then.
  void update(int operationsDrawn, std::size_t renderCapacity);
  // Counts a paint that took frameTime.
  void update(std::chrono::nanoseconds frameTime, int operationsDrawn, std::size_t renderCapacity);

  std::int64_t getFrameCount() const { return frames_; }
  // The box's five lines; empty before the first frame.
  std::string text() const;
  // The box with its bottom-right corner at (right, bottom), drawn at once;
  // nothing before the first frame.
  void draw(cairo_t* cr, double right, double bottom) const;

 private:
  base::SteadyClockReader clock_;
  base::SteadyClock::time_point started_{};
  std::int64_t lastFrame_ = 0;
  std::int64_t total_ = 0;
  std::int64_t frames_ = 0;
  int operations_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace visualization
