#pragma once
// Stretching the time axis by dragging in the timescale: the horizontal
// scale follows the pointer's distance from the axis origin, relative to
// the press. The timescale window starts it on a press and cancels it on the
// release; it follows the timescale stage's motion, not the window's
// forwarded events.

#include "view/mousehandler.h"

#include <boost/signals2/connection.hpp>

namespace orvanto {

class ViewHost;
class TimescaleWindow;

class TimescaleMouseStretch : public MouseAction {
 public:
  // `pressX`: the press in the timescale's stage units. Captures the mouse
  // for `timescale`.
  TimescaleMouseStretch(ViewHost* view, TimescaleWindow* timescale, double pressX);
  // Lets go of the mouse when the timescale still holds it.
  ~TimescaleMouseStretch() override;

 private:
  void stretchTo(double x);

  TimescaleWindow* timescale_;
  double pressX_;
  double scaleAtPress_;
  boost::signals2::scoped_connection moved_;
};

}  // namespace orvanto
