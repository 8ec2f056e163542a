#pragma once
// A schedule's relationships as pool slot numbers in flat arrays: the
// successors of each slot in one stretch, and the predecessors made from
// them. A walk over these reads a few bytes per activity instead of each
// activity's relationship lists, which lie all over memory in a large
// schedule.
//
//   SlotNetwork network(pool.slotCount());
//   network.startSlot(slot, activity.getPredecessors().size());   // each activity once, any order
//   network.addSuccessor(successorSlot);                          // its successors, in list order
//   if (network.complete()) { const SlotSet reached = network.connectedTo(startSlots); }

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace schedule {

// One bit per pool slot.
class SlotSet {
 public:
  explicit SlotSet(std::size_t slotCount) : words((slotCount + 63) / 64, 0) {}
  // Whether the slot was not in the set before.
  bool insert(std::uint32_t slot) {
    std::uint64_t& word = words[slot / 64];
    const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
    if ((word & bit) != 0) return false;
    word |= bit;
    return true;
  }
  bool contains(std::uint32_t slot) const { return (words[slot / 64] >> (slot % 64) & 1U) != 0; }
  // Visits each slot of the set in ascending order.
  template <typename Visit>
  void forEach(Visit&& visit) const {
    for (std::size_t w = 0; w < words.size(); ++w)
      for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1)
        visit(static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(bits))));
  }
  std::size_t count() const;
  // Adds every slot of `other` (of the same slot count).
  void insertAll(const SlotSet& other);

 private:
  std::vector<std::uint64_t> words;
};

class SlotNetwork {
 public:
  explicit SlotNetwork(std::size_t slotCount);

  // ---- While built ----
  // The successors added next are those of the activity in `slot`, which
  // has `predecessorCount` relationships in its list of predecessors. Each
  // slot holding an activity is started once; the others have no
  // relationships.
  void startSlot(std::uint32_t slot, std::size_t predecessorCount);
  void addSuccessor(std::uint32_t successorSlot) {
    successorSlots.push_back(successorSlot);
    ++successorRanges[current].count;
  }
  // Makes the predecessors of each slot from the successors added. False
  // when some activity's list of predecessors holds a relationship that no
  // activity started here lists as its successor (a predecessor outside the
  // slots, or no predecessor at all): the network then misses it.
  bool complete();

  // ---- Once complete ----
  std::span<const std::uint32_t> successorsOf(std::uint32_t slot) const {
    const Range range = successorRanges[slot];
    return {successorSlots.data() + range.first, range.count};
  }
  std::span<const std::uint32_t> predecessorsOf(std::uint32_t slot) const {
    return {predecessorSlots.data() + predecessorStarts[slot], predecessorStarts[slot + 1] - predecessorStarts[slot]};
  }
  // The starts, everything upstream of them and everything downstream. Each
  // direction is walked on its own: in a loop an activity is both, and what
  // lies beyond it either way must still be reached.
  SlotSet connectedTo(std::span<const std::uint32_t> starts) const;

 private:
  struct Range {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
  };
  std::vector<Range> successorRanges;
  std::vector<std::uint32_t> successorSlots;
  // Until complete(), the predecessor count each slot's activity gave.
  std::vector<std::uint32_t> listedPredecessors;
  std::vector<std::uint32_t> predecessorStarts;  // slot count + 1
  std::vector<std::uint32_t> predecessorSlots;
  std::uint32_t current = 0;
};

}  // namespace schedule
