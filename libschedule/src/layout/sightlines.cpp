/*
 * Lightens the data date colour into its highlight, channel by channel.
 */
#include "layout/sightlines.h"

#include <algorithm>

namespace schedule {

namespace {

constexpr double kHighlightLift = 0.39;

// The default green, 174/255, would reach about 1.07 without the cap.
double lifted(double component) { return std::min(component + kHighlightLift, 1.0); }

}  // namespace

rgb_t Sightlines::getDataDateHighlightColor() const {
  return rgb_t(lifted(dataDateColor.red), lifted(dataDateColor.green), lifted(dataDateColor.blue), 1.0);
}

}  // namespace schedule
