#include "networklineheight.h"

#include "layout/layout.h"

#include <glog/logging.h>

namespace visualization {

double networkLineHeight(const schedule::Layout& layout) {
  const std::int32_t stored = layout.getNetworkLineHeight();
  if (stored >= 1) return static_cast<double>(stored);
  LOG(ERROR) << "Network line height " << stored << " is below 1; drawing lines " << kDefaultNetworkLineHeight
             << " high";
  return static_cast<double>(kDefaultNetworkLineHeight);
}

}  // namespace visualization
