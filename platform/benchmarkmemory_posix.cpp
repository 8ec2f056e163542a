#include "benchmarkmemory.h"

#include <sys/resource.h>

namespace platform {

std::int64_t peakResidentBytes() {
  rusage usage{};
  if (::getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  // Linux counts it in kibibytes.
  return static_cast<std::int64_t>(usage.ru_maxrss) * 1024;
}

std::int64_t minorPageFaults() {
  rusage usage{};
  if (::getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return static_cast<std::int64_t>(usage.ru_minflt);
}

}  // namespace platform
