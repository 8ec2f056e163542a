#include "activitypool.h"

#include "largepages.h"

#include <algorithm>
#include <new>
#include <utility>

namespace schedule {

namespace {

// Blocks double from the first to the largest: a small schedule wastes little,
// and a large one still needs only a block per this many activities.
constexpr std::size_t firstBlockSize = 16;
constexpr std::size_t largestBlockSize = 16384;

}  // namespace

Activity* ActivityPool::create(const Activity& activity) {
  Slot* slot = takeSlot();
  try {
    return ::new (static_cast<void*>(slot->bytes)) Activity(activity);
  } catch (...) {
    slot->nextFree = freeSlots;
    freeSlots = slot;
    ++freeCount;
    throw;
  }
}

Activity* ActivityPool::create(Activity&& activity) {
  // Taking the slot is all that can fail; the move cannot.
  return ::new (static_cast<void*>(takeSlot()->bytes)) Activity(std::move(activity));
}

void ActivityPool::destroy(Activity* activity) {
  activity->~Activity();
  Slot* slot = reinterpret_cast<Slot*>(activity);
  slot->nextFree = freeSlots;
  freeSlots = slot;
  ++freeCount;
}

ActivityPool::Slot* ActivityPool::takeSlot() {
  if (freeSlots != nullptr) {
    Slot* slot = freeSlots;
    freeSlots = slot->nextFree;
    --freeCount;
    return slot;
  }
  if (fresh == freshEnd) {
    if (nextBlock == blocks.size()) addBlock(std::clamp(slotTotal, firstBlockSize, largestBlockSize));
    const Block& started = blocks[nextBlock++];
    fresh = started.slots.get();
    freshEnd = fresh + started.size;
    unstartedSlots -= started.size;
  }
  return fresh++;
}

void ActivityPool::reserve(std::size_t count) {
  const std::size_t available = freeCount + static_cast<std::size_t>(freshEnd - fresh) + unstartedSlots;
  // In blocks no larger than growth makes them, which the heap can hand on
  // to the next schedule once this one is gone.
  for (std::size_t missing = count > available ? count - available : 0; missing > 0;) {
    const std::size_t size = std::min(missing, largestBlockSize);
    addBlock(size);
    missing -= size;
  }
}

void ActivityPool::addBlock(std::size_t size) {
  Block block{std::make_unique_for_overwrite<Slot[]>(size), size, slotTotal};
  const Slot* begin = block.slots.get();
  // A full block is megabytes the heap maps fresh, first written one
  // activity after another as the schedule grows.
  base::adviseLargePages(begin, size * sizeof(Slot));
  const AddressRange range{reinterpret_cast<std::uintptr_t>(begin), reinterpret_cast<std::uintptr_t>(begin + size),
                           block.firstSlot};
  slotTotal += size;
  unstartedSlots += size;
  blocks.push_back(std::move(block));
  addressRanges.insert(std::upper_bound(addressRanges.begin(), addressRanges.end(), range,
                                        [](const AddressRange& a, const AddressRange& b) { return a.begin < b.begin; }),
                       range);
}

void ActivityPool::releaseBlocks() {
  blocks.clear();
  addressRanges.clear();
  freeSlots = nullptr;
  freeCount = 0;
  fresh = freshEnd = nullptr;
  nextBlock = 0;
  unstartedSlots = 0;
  slotTotal = 0;
}

const ActivityPool::Block& ActivityPool::blockHolding(std::size_t slot) const {
  // The last block whose numbers start at or before the slot.
  const auto after = std::upper_bound(blocks.begin(), blocks.end(), slot,
                                      [](std::size_t wanted, const Block& block) { return wanted < block.firstSlot; });
  return *std::prev(after);
}

Activity* ActivityPool::at(std::size_t slot) const {
  const Block& block = blockHolding(slot);
  return std::launder(reinterpret_cast<Activity*>(block.slots[slot - block.firstSlot].bytes));
}

std::size_t ActivityPool::slotOf(const Activity* activity) const {
  const auto address = reinterpret_cast<std::uintptr_t>(activity);
  // Most questions are about the activity just made, in the block in use.
  if (nextBlock > 0) {
    const Block& inUse = blocks[nextBlock - 1];
    const auto begin = reinterpret_cast<std::uintptr_t>(inUse.slots.get());
    if (address >= begin && address < begin + inUse.size * sizeof(Slot))
      return inUse.firstSlot + (address - begin) / sizeof(Slot);
  }
  const AddressRange* range = rangeHolding(address);
  return range == nullptr ? noSlot : slotIn(*range, address);
}

const ActivityPool::AddressRange* ActivityPool::rangeHolding(std::uintptr_t address) const {
  if (addressRanges.empty() || address < addressRanges.front().begin) return nullptr;
  // The last block starting at or before the address. Copies ask this for
  // ends of relationships all over the blocks: the search does not branch on
  // the comparisons.
  const AddressRange* range = addressRanges.data();
  for (std::size_t n = addressRanges.size(); n > 1;) {
    const std::size_t half = n / 2;
    range = range[half].begin <= address ? range + half : range;
    n -= half;
  }
  return address < range->end ? range : nullptr;
}

std::size_t ActivityPool::SlotFinder::slotOf(const Activity* activity) {
  const auto address = reinterpret_cast<std::uintptr_t>(activity);
  if (lastRange == nullptr || address < lastRange->begin || address >= lastRange->end) {
    const AddressRange* found = pool.rangeHolding(address);
    if (found == nullptr) return noSlot;
    lastRange = found;
  }
  return slotIn(*lastRange, address);
}

}  // namespace schedule
