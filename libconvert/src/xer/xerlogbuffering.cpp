/*
 * Raises glog's process-wide buffering threshold to at least WARNING, keeping a higher one, and
 * puts the old value back before flushing.
 */
#include "xer/xerlogbuffering.h"

#include <glog/logging.h>

#include <algorithm>

namespace prj_convert {

BufferedXerWarnings::BufferedXerWarnings() : previousLevel_(FLAGS_logbuflevel) {
  FLAGS_logbuflevel = std::max<int>(previousLevel_, google::GLOG_WARNING);
}

BufferedXerWarnings::~BufferedXerWarnings() {
  FLAGS_logbuflevel = previousLevel_;
  google::FlushLogFiles(google::GLOG_INFO);
}

}  // namespace prj_convert
