#include "benchmarkmemory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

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

std::int64_t currentResidentBytes() {
  // statm: total size, then resident size, in pages.
  std::ifstream statm("/proc/self/statm");
  std::int64_t size = 0;
  std::int64_t resident = 0;
  if (!(statm >> size >> resident)) return 0;
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  return pageSize > 0 ? resident * pageSize : 0;
}

}  // namespace platform
