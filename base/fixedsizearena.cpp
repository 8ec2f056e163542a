#include "fixedsizearena.h"

#include <algorithm>

namespace base {

namespace {

// Blocks double up to this many objects, as the activity pool's do.
constexpr std::size_t firstBlockObjects = 16;
constexpr std::size_t largestBlockObjects = 16384;

}  // namespace

bool FixedSizeArena::serves(std::size_t size, std::size_t alignment) {
  if (objectSize == 0) {
    // Objects follow each other at multiples of their size from a block start,
    // which new[] aligns for any fundamental type; a free object must hold
    // the free list's link.
    if (alignment > alignof(std::max_align_t) || size % alignment != 0 || size < sizeof(FreeObject)) return false;
    objectSize = size;
  }
  return size == objectSize;
}

void* FixedSizeArena::allocate() {
  if (freeObjects != nullptr) {
    FreeObject* object = freeObjects;
    freeObjects = object->next;
    return object;
  }
  if (fresh == freshEnd) {
    const std::size_t count = std::clamp(objectTotal, firstBlockObjects, largestBlockObjects);
    blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(count * objectSize));
    fresh = blocks.back().get();
    freshEnd = fresh + count * objectSize;
    objectTotal += count;
  }
  void* object = fresh;
  fresh += objectSize;
  return object;
}

void FixedSizeArena::deallocate(void* object) noexcept {
  auto* freed = static_cast<FreeObject*>(object);
  freed->next = freeObjects;
  freeObjects = freed;
}

}  // namespace base
