#pragma once
// What a set of starting activities reaches through a network of densely
// numbered activities, read mostly front to back: the numbers are swept in
// the direction of the walk, so a network numbered in the order of its
// relationships (predecessors first, as a run orders it) reads each
// activity's links once, one after another, and a link against the sweep
// (inside a loop, or any link of a network numbered otherwise) is followed
// at once.
//
//   const SlotSet reached = connectedThrough(count, starts,
//       [&](std::uint32_t n, auto&& reach) { for (m : predecessors of n) reach(m); },
//       [&](std::uint32_t n, auto&& reach) { for (m : successors of n) reach(m); });

#include "slotnetwork.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace schedule {

// What `starts` reach one way, the starts included: `forEachNext(n, reach)`
// calls reach(m) for each activity m one step on from n. Swept in
// ascending numbers, or descending when not `ascending`.
template <typename ForEachNext>
SlotSet reachedFrom(std::size_t count, std::span<const std::uint32_t> starts, bool ascending,
                    ForEachNext&& forEachNext) {
  SlotSet reached(count);
  for (const std::uint32_t start : starts) reached.insert(start);
  std::vector<std::uint32_t> behind;
  for (std::size_t i = 0; i < count; ++i) {
    const auto swept = static_cast<std::uint32_t>(ascending ? i : count - 1 - i);
    if (!reached.contains(swept)) continue;
    const auto reach = [&](std::uint32_t next) {
      if (reached.insert(next) && (ascending ? next < swept : next > swept)) behind.push_back(next);
    };
    forEachNext(swept, reach);
    while (!behind.empty()) {
      const std::uint32_t next = behind.back();
      behind.pop_back();
      forEachNext(next, reach);
    }
  }
  return reached;
}

// The starts, everything upstream of them and everything downstream. Each
// direction is walked on its own: in a loop an activity is both, and what
// lies beyond it either way must still be reached.
template <typename ForEachPredecessor, typename ForEachSuccessor>
SlotSet connectedThrough(std::size_t count, std::span<const std::uint32_t> starts,
                         ForEachPredecessor&& forEachPredecessor, ForEachSuccessor&& forEachSuccessor) {
  SlotSet connected = reachedFrom(count, starts, false, forEachPredecessor);
  connected.insertAll(reachedFrom(count, starts, true, forEachSuccessor));
  return connected;
}

}  // namespace schedule
