#pragma once
// The pool slots a walk over a schedule's activities has reached and not yet
// taken, taken in slot order rather than in the order they were reached: the
// activities then come to the walk in the order they lie in memory, which the
// processor fetches ahead, instead of from all over a large schedule.
//
//   PendingSlots pending(pool.slotCount());
//   pending.add(slot);
//   std::size_t next = pending.takeAtOrAbove(from);   // noSlot when none is
//
// One bit per slot, and above it one bit per word of the level below, so that
// finding the next pending slot reads a few words however far away it lies:
// a walk restarted from the first slot after each pass costs no more than
// what it takes.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace schedule {

class PendingSlots {
 public:
  // What the takes answer when no slot is pending in the range asked for.
  static constexpr std::size_t noSlot = std::numeric_limits<std::size_t>::max();

  // Room for slots below `slotCount`, none pending.
  explicit PendingSlots(std::size_t slotCount);

  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  // Makes `slot` (below the slot count) pending; nothing when it is already.
  void add(std::size_t slot);
  // The lowest pending slot at or above `from`, no longer pending.
  std::size_t takeAtOrAbove(std::size_t from);
  // The highest pending slot at or below `from`, no longer pending.
  std::size_t takeAtOrBelow(std::size_t from);

 private:
  std::size_t findAtOrAbove(std::size_t from) const;
  std::size_t findAtOrBelow(std::size_t from) const;
  void remove(std::size_t slot);

  // levels_[0] holds a bit per slot; each level above a bit per word of the
  // one below, set while that word is not zero. The last level is one word.
  std::vector<std::vector<std::uint64_t>> levels_;
  std::size_t slotCount_ = 0;
  std::size_t count_ = 0;
};

}  // namespace schedule
