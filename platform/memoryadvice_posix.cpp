#include "memoryadvice.h"

#include <sys/mman.h>

namespace platform {

AddressRange wholeLargePagesWithin(std::uintptr_t begin, std::size_t bytes) {
  const std::uintptr_t first = (begin + kLargePageBytes - 1) & ~(kLargePageBytes - 1);
  const std::uintptr_t last = (begin + bytes) & ~(kLargePageBytes - 1);
  if (last <= first) return {};
  return {first, last - first};
}

void adviseLargePages([[maybe_unused]] const void* data, [[maybe_unused]] std::size_t bytes) {
#if defined(MADV_HUGEPAGE)
  const AddressRange pages = wholeLargePagesWithin(reinterpret_cast<std::uintptr_t>(data), bytes);
  if (pages.bytes == 0) return;
  // Failure leaves the pages as they were, which is all advice can do.
  (void)::madvise(reinterpret_cast<void*>(pages.begin), pages.bytes, MADV_HUGEPAGE);
#endif
}

}  // namespace platform
