#pragma once
// Counts the bytes a program allocates with operator new, and the allocations. Include it in one
// source file of a test or benchmark program only: it replaces the program's
// global operator new and delete with counting ones over malloc.
//
//   const long long before = countingnew::allocatedBytes.load();
//   command.undo(project);
//   EXPECT_LT(countingnew::allocatedBytes.load() - before, 64 * 1024);
//   const long long calls = countingnew::allocations.load();

#include <malloc.h>
#include <atomic>
#include <cstdlib>
#include <new>

namespace countingnew {

inline std::atomic<long long> allocatedBytes{0};
inline std::atomic<long long> allocations{0};
// What is allocated and not yet freed, in the allocator's block sizes: what a
// step keeps, where allocatedBytes also counts its scratch.
inline std::atomic<long long> liveBytes{0};

}  // namespace countingnew

// GCC sees the replaced pair over malloc and free as mismatched once both are
// inlined into a library's code.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  countingnew::allocatedBytes.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
  countingnew::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) {
    countingnew::liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
  }
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// The standard library takes its temporary buffers (stable_sort, inplace_merge)
// from the nothrow forms; left to the sanitizer's own, their blocks would come
// back to the counting delete below from another allocator.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return operator new(size, std::nothrow); }
void operator delete(void* p) noexcept {
  if (p != nullptr)
    countingnew::liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { operator delete(p); }
