#pragma once
// An allocator whose value-initialising construct leaves trivial elements
// as they lie: resize() then only moves the end of a vector, for arrays that
// are written in full right after (a run's packed activities, filled by the
// load in the order's places, would otherwise be zero-filled first).

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace schedule::engine {

template <typename T>
class UninitialisedAllocator : public std::allocator<T> {
 public:
  static_assert(std::is_trivially_default_constructible_v<T> && std::is_trivially_destructible_v<T>);

  template <typename U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };

  UninitialisedAllocator() = default;
  template <typename U>
  UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}

  template <typename U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;
  }
  template <typename U, typename... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
};

}  // namespace schedule::engine
