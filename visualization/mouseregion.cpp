#include "mouseregion.h"

#include <glog/logging.h>

namespace visualization {

bool checkCloneType(MouseRegionType actual, MouseRegionType expected, const char* function, const char* condition,
                    const char* message) {
  if (actual == expected) return true;
  // No toolkit assertion here: a forgotten clone override is a programming fault
  // that must not stop the user's click, so it is logged and the copy still made.
  LOG(ERROR) << function << ": check \"" << condition << "\" failed (type " << actual << "): " << message;
  return false;
}

OwnedRegion cloneRegion(const OwnedRegion& region) { return region ? region->clone() : nullptr; }

}  // namespace visualization
