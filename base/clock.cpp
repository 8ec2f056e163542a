#include "clock.h"

#include <glog/logging.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <atomic>
#include <utility>

namespace base {

namespace {

// Atomic so that threads that only read the time never race with each other;
// a null pointer is the wall clock.
std::atomic<const ClockReader*> installedReader{nullptr};

}  // namespace

boost::posix_time::ptime currentTime() {
  if (const ClockReader* reader = installedReader.load(std::memory_order_acquire)) return (*reader)();
  return boost::posix_time::second_clock::local_time();
}

ClockOverride::ClockOverride(ClockReader clockReader)
    : reader(std::move(clockReader)), previous(installedReader.load(std::memory_order_acquire)) {
  if (!reader) {
    LOG(ERROR) << "A clock override without a reader leaves the clock as it is";
    return;
  }
  installedReader.store(&reader, std::memory_order_release);
}

ClockOverride::~ClockOverride() { installedReader.store(previous, std::memory_order_release); }

}  // namespace base
