/*
 * Turns the layout's stored line height into one that can be divided by: both overloads go through
 * checkedHeight and differ only in how often a height below 1 is logged.
 */
#include "networklineheight.h"

#include "layout/layout.h"
#include "schedulevisualizer.h"

#include <glog/logging.h>

namespace visualization {

namespace {

double checkedHeight(const schedule::Layout& layout, bool tell) {
  const std::int32_t stored = layout.getNetworkLineHeight();
  if (stored >= 1) return static_cast<double>(stored);
  if (tell)
    LOG(ERROR) << "Network line height " << stored << " is below 1; drawing lines " << kDefaultNetworkLineHeight
               << " high";
  return static_cast<double>(kDefaultNetworkLineHeight);
}

}  // namespace

double networkLineHeight(const schedule::Layout& layout) { return checkedHeight(layout, true); }

double networkLineHeight(const schedule::Layout& layout, ScheduleVisualizer& visualizer) {
  // Tested first, so the visualizer is asked for its notice only when the height is below 1.
  const bool stored = layout.getNetworkLineHeight() >= 1;
  return checkedHeight(layout,
                       !stored && visualizer.isFirstNoticeOfPaint(ScheduleVisualizer::PaintNotice::NetworkLineHeight));
}

}  // namespace visualization
