#include "view/panstretchsteps.h"

#include <algorithm>
#include <cmath>

namespace orvanto {

namespace {

// A press this close to the axis origin cannot be the divisor of a stretch.
constexpr double kOriginZone = 0.1;

}  // namespace

int panSteps(double last, double now, int unit) {
  if (unit < 1) return 0;
  return static_cast<int>(std::lround(last - now)) / unit;
}

int pannedFirst(int first, int steps) { return std::max(first + steps, 0); }

double stretchedScale(double scaleAtPress, double pressX, double x) {
  if (std::abs(pressX) <= kOriginZone) return scaleAtPress * x;
  return scaleAtPress * (x / pressX);
}

schedule::Instant proposedDataDateFor(const schedule::Instant& pointerDate, schedule::BaseUnit unit) {
  if (pointerDate.is_special()) return pointerDate;
  return pointerDate + schedule::BaseSpan(1, unit);
}

}  // namespace orvanto
