#pragma once
// Memory for many small objects of one size that a container allocates one
// at a time: the nodes of the schedule's order list. They come from blocks,
// without the heap's per-allocation header, lie together in the order they
// were made, and go back to the system all together when the arena ends.
//
//   FixedSizeArena arena;
//   using Store = boost::multi_index_container<Activity*, Indices, ArenaAllocator<Activity*>>;
//   Store store(Store::ctor_args_list(), ArenaAllocator<Activity*>(&arena));
//
// The first single-object allocation fixes the size the arena serves; every
// other request goes to the heap. The arena must outlive every container
// that allocates from it.

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace base {

class FixedSizeArena {
 public:
  FixedSizeArena() = default;
  FixedSizeArena(const FixedSizeArena&) = delete;
  FixedSizeArena& operator=(const FixedSizeArena&) = delete;

  // Whether an object of this size and alignment comes from the arena; the
  // first request of an alignment the blocks give decides the size.
  bool serves(std::size_t size, std::size_t alignment);
  // Room for one object of the size served.
  void* allocate();
  void deallocate(void* object) noexcept;

 private:
  struct FreeObject {
    FreeObject* next;
  };

  std::size_t objectSize = 0;  // 0 until the first request
  std::vector<std::unique_ptr<std::byte[]>> blocks;
  FreeObject* freeObjects = nullptr;
  std::byte* fresh = nullptr;
  std::byte* freshEnd = nullptr;
  std::size_t objectTotal = 0;
};

// A standard allocator over a FixedSizeArena: single objects of the arena's
// size from the arena, anything else from the heap.
template <typename T>
class ArenaAllocator {
 public:
  using value_type = T;

  explicit ArenaAllocator(FixedSizeArena* backingArena) noexcept : arena(backingArena) {}
  template <typename U>
  ArenaAllocator(const ArenaAllocator<U>& other) noexcept : arena(other.arena) {}

  T* allocate(std::size_t count) {
    if (count == 1 && arena->serves(sizeof(T), alignof(T))) return static_cast<T*>(arena->allocate());
    return std::allocator<T>().allocate(count);
  }
  void deallocate(T* object, std::size_t count) noexcept {
    if (count == 1 && arena->serves(sizeof(T), alignof(T))) {
      arena->deallocate(object);
    } else {
      std::allocator<T>().deallocate(object, count);
    }
  }

  template <typename U>
  friend bool operator==(const ArenaAllocator& a, const ArenaAllocator<U>& b) noexcept {
    return a.arena == b.arena;
  }

 private:
  template <typename U>
  friend class ArenaAllocator;
  FixedSizeArena* arena;
};

}  // namespace base
