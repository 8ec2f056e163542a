#pragma once
// The render queue's storage: one vector per operation class, holding the
// operations by value, in a fixed order that is the drawing order of
// operations with equal layers.
//
//   RenderPools<RO_Line, RO_Rectangle> pools;
//   pools.emplace<RO_Line>(cr, 0.0, 0.0, 10.0, 0.0, 5, style);
//   pools.forEach([](const RenderOperation& op) { ... });   // RO_Line pool first, in queue order
//   pools.clear();                                          // capacity kept for the next paint
//
// Each class appears once: the pool of a class is found by its type.

#include "renderoperation.h"

#include <cstddef>
#include <tuple>
#include <utility>
#include <vector>

namespace visualization {

template <class... Operations>
class RenderPools {
 public:
  // Constructs the operation at the end of its class's pool.
  template <class Operation, class... Args>
  Operation& emplace(Args&&... args) {
    return std::get<std::vector<Operation>>(pools_).emplace_back(std::forward<Args>(args)...);
  }

  template <class Operation>
  const std::vector<Operation>& pool() const {
    return std::get<std::vector<Operation>>(pools_);
  }

  // Every queued operation, pool by pool in the class order, each pool in
  // queue order.
  template <class Visit>
  void forEach(Visit&& visit) const {
    std::apply([&visit](const auto&... pool) { (visitPool(pool, visit), ...); }, pools_);
  }

  // Destroys every operation; the pools keep their capacity.
  void clear() {
    std::apply([](auto&... pool) { (pool.clear(), ...); }, pools_);
  }

  std::size_t size() const {
    return std::apply([](const auto&... pool) { return (std::size_t{0} + ... + pool.size()); }, pools_);
  }
  std::size_t capacity() const {
    return std::apply([](const auto&... pool) { return (std::size_t{0} + ... + pool.capacity()); }, pools_);
  }

 private:
  template <class Pool, class Visit>
  static void visitPool(const Pool& pool, Visit& visit) {
    for (const RenderOperation& operation : pool) visit(operation);
  }

  std::tuple<std::vector<Operations>...> pools_;
};

}  // namespace visualization
