/*
 * Packs relationships into flat arrays: successors are appended slot by slot, then complete()
 * counts and inverts them into predecessor lists, and connectedTo() walks both directions. The
 * walk needs complete() to have answered true, since the predecessor slots are filled only then.
 */
#include "slotnetwork.h"

#include "slotreach.h"

#include <bit>

namespace schedule {

std::size_t SlotSet::count() const {
  std::size_t total = 0;
  for (const std::uint64_t word : words) total += static_cast<std::size_t>(std::popcount(word));
  return total;
}

void SlotSet::insertAll(const SlotSet& other) {
  for (std::size_t w = 0; w < words.size(); ++w) words[w] |= other.words[w];
}

SlotNetwork::SlotNetwork(std::size_t slotCount)
    : successorRanges(slotCount), listedPredecessors(slotCount, 0), predecessorStarts(slotCount + 1, 0) {
  // Most schedules hold about one relationship per activity or more.
  successorSlots.reserve(slotCount);
}

void SlotNetwork::startSlot(std::uint32_t slot, std::size_t predecessorCount) {
  current = slot;
  // The stretch begins at the array's current end, so a slot's successors must all be added before
  // the next slot starts.
  successorRanges[slot] = {static_cast<std::uint32_t>(successorSlots.size()), 0};
  listedPredecessors[slot] = static_cast<std::uint32_t>(predecessorCount);
}

bool SlotNetwork::complete() {
  if (successorRanges.empty()) return true;
  const std::size_t slots = successorRanges.size();
  // Counts sit one place up so that summing turns them into starts: predecessor counts 0, 2, 1 are
  // stored as 0, 0, 2, 1 and become 0, 0, 2, 3.
  for (const std::uint32_t successor : successorSlots) ++predecessorStarts[successor + 1];
  for (std::size_t slot = 0; slot < slots; ++slot) {
    // Compared before the addition below, while the entry is still this slot's own count.
    if (predecessorStarts[slot + 1] != listedPredecessors[slot]) return false;
    predecessorStarts[slot + 1] += predecessorStarts[slot];
  }
  listedPredecessors = {};
  predecessorSlots.resize(successorSlots.size());
  // The next free place of each slot's predecessors.
  std::vector<std::uint32_t> next(predecessorStarts.begin(), predecessorStarts.end() - 1);
  // Ascending slots leave each predecessor list ascending too.
  for (std::size_t slot = 0; slot < slots; ++slot) {
    for (const std::uint32_t successor : successorsOf(static_cast<std::uint32_t>(slot)))
      predecessorSlots[next[successor]++] = static_cast<std::uint32_t>(slot);
  }
  return true;
}

SlotSet SlotNetwork::connectedTo(std::span<const std::uint32_t> starts) const {
  const auto each = [](std::span<const std::uint32_t> slots, auto&& reach) {
    for (const std::uint32_t slot : slots) reach(slot);
  };
  return connectedThrough(
      successorRanges.size(), starts, [&](std::uint32_t slot, auto&& reach) { each(predecessorsOf(slot), reach); },
      [&](std::uint32_t slot, auto&& reach) { each(successorsOf(slot), reach); });
}

}  // namespace schedule
