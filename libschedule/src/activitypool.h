#pragma once
// The storage of one schedule's activities: slots taken from blocks of many
// activities. Building or copying a large schedule then makes a few large
// allocations instead of one per activity, and the activities of a schedule
// lie together in memory, in the order they were made, for the passes that
// walk them all.
//
//   ActivityPool pool;
//   pool.reserve(count);                   // room for a known count
//   Activity* a = pool.create(source);     // a copy of `source` in a free slot
//   Activity* b = pool.create(std::move(read));   // `read`'s fields moved in
//   pool.destroy(a);                       // the next create reuses the slot
//
// Every slot has a number that stays fixed while its block lives, so a whole
// schedule's copy can map one pool's activities to another's by plain
// indexing. The pool only keeps storage: it does not know which slots hold a
// live activity, so its owner destroys each activity it made before the blocks
// go (releaseBlocks, or the pool's end).

#include "activity.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace schedule {

class ActivityPool {
  struct AddressRange;
  struct Block;

 public:
  // What slotOf answers for an activity that is not in this pool.
  static constexpr std::size_t noSlot = std::numeric_limits<std::size_t>::max();

  ActivityPool() = default;
  ActivityPool(const ActivityPool&) = delete;
  ActivityPool& operator=(const ActivityPool&) = delete;
  // Frees the blocks without destroying anything in them.
  ~ActivityPool() = default;

  // A copy of `activity`, made by its copy constructor (so with empty
  // relationship lists), in a free slot; allocates a new block when none is.
  Activity* create(const Activity& activity);
  // The same, moving `activity`'s fields in (Activity(Activity&&)).
  Activity* create(Activity&& activity);
  // Destroys an activity made by create and not yet destroyed, and frees its slot.
  void destroy(Activity* activity);
  // Makes room for `count` more activities, adding blocks for what is missing.
  void reserve(std::size_t count);
  // Frees every block. Only when no activity made here is alive.
  void releaseBlocks();

  // Slots in all blocks, taken or free.
  std::size_t slotCount() const { return slotTotal; }
  // The activity in `slot`, which must hold one.
  Activity* at(std::size_t slot) const;
  // The number of the slot holding `activity`, below slotCount(); noSlot for
  // an address outside this pool's blocks.
  std::size_t slotOf(const Activity* activity) const;

  // Answers slotOf for a walk whose activities mostly lie in one block after
  // another, remembering the last block found. Valid while the pool adds no
  // block.
  class SlotFinder {
   public:
    explicit SlotFinder(const ActivityPool& activityPool) : pool(activityPool) {}
    std::size_t slotOf(const Activity* activity);

   private:
    const ActivityPool& pool;
    const AddressRange* lastRange = nullptr;
  };

  // Answers at for a walk that mostly asks for slots of one block after
  // another, remembering the last block found: the search of the blocks
  // would otherwise cost more than reading a cached activity. Valid while
  // the pool adds no block.
  class SlotReader {
   public:
    explicit SlotReader(const ActivityPool& activityPool) : pool(activityPool) {}
    // The activity in `slot`, which must hold one.
    Activity* at(std::size_t slot) {
      if (last == nullptr || slot - last->firstSlot >= last->size) last = &pool.blockHolding(slot);
      return std::launder(reinterpret_cast<Activity*>(last->slots[slot - last->firstSlot].bytes));
    }

   private:
    const ActivityPool& pool;
    const Block* last = nullptr;
  };

 private:
  union Slot {
    Slot* nextFree;
    alignas(Activity) unsigned char bytes[sizeof(Activity)];
  };
  struct Block {
    std::unique_ptr<Slot[]> slots;
    std::size_t size = 0;
    std::size_t firstSlot = 0;  // the number of its first slot
  };
  // Where one block lies, for slotOf.
  struct AddressRange {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    std::size_t firstSlot = 0;
  };

  Slot* takeSlot();
  // The block whose numbers include `slot`, which is below slotCount().
  const Block& blockHolding(std::size_t slot) const;
  void addBlock(std::size_t size);
  // The block holding the address; null when none does.
  const AddressRange* rangeHolding(std::uintptr_t address) const;
  static std::size_t slotIn(const AddressRange& range, std::uintptr_t address) {
    return range.firstSlot + (address - range.begin) / sizeof(Slot);
  }

  std::vector<Block> blocks;                // in the order of their slot numbers
  std::vector<AddressRange> addressRanges;  // in ascending address order
  Slot* freeSlots = nullptr;                // destroyed activities' slots, last freed first
  std::size_t freeCount = 0;
  // Slots never used: the rest of the block in use, and the blocks after it.
  Slot* fresh = nullptr;
  Slot* freshEnd = nullptr;
  std::size_t nextBlock = 0;  // the next block to use
  std::size_t unstartedSlots = 0;
  std::size_t slotTotal = 0;
};

}  // namespace schedule
