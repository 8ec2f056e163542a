/*
 * Forwards large-page advice to the platform layer, dropping null ranges and those under 4 MiB.
 */
#include "largepages.h"

#include "memoryadvice.h"

namespace base {

void adviseLargePages(const void* data, std::size_t bytes) {
  if (data == nullptr || bytes < kLargePageAdviceMinBytes) return;
  platform::adviseLargePages(data, bytes);
}

}  // namespace base
