#include "layout/nodedateoptions.h"

namespace schedule {

std::string nodeDatePositionName(const NodeDateOptions& options) {
  switch (options.position) {
    case NodeDateOptions::Right:
      return "Right";
    case NodeDateOptions::Bottom:
      return "Bottom";
    case NodeDateOptions::Left:
      return "Left";
    default:
      // A position from a damaged file still needs a place to draw.
      return "Top";
  }
}

}  // namespace schedule
