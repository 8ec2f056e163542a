#include "schedulingstops.h"

#include <glog/logging.h>

// The graph library's exceptions header leans on the configuration being read first.
#include <boost/config.hpp>
#include <boost/graph/exception.hpp>

#include <stdexcept>

namespace schedule {

bool runUntilSchedulingStops(const std::function<bool()>& run) {
  try {
    return run();
  } catch (const boost::not_a_dag& e) {
    LOG(ERROR) << "Loop detected while scheduling: " << e.what();
  } catch (const std::out_of_range& e) {
    LOG(ERROR) << "Scheduling stopped: a date left the calendar's range (" << e.what() << ")";
  } catch (const std::range_error& e) {
    LOG(ERROR) << "Scheduling stopped: " << e.what();
  }
  return false;
}

}  // namespace schedule
