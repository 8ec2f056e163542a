/*
 * Records changed activities in a fixed ring of atomic slots, where one shared counter gives each
 * change its number and slot, and a reader walks the numbers after its mark.
 */
#include "activitychangelog.h"

#include <array>
#include <atomic>

namespace schedule {

namespace {

std::atomic<std::uint64_t> latest{0};

// Indexed by number modulo the capacity.
std::array<std::atomic<const Activity*>, ActivityChangeLog::capacity>& entries() {
  static std::array<std::atomic<const Activity*>, ActivityChangeLog::capacity> log{};
  return log;
}

constexpr std::uint64_t entryMask = ActivityChangeLog::capacity - 1;
static_assert((ActivityChangeLog::capacity & entryMask) == 0, "the capacity is a power of two");

}  // namespace

std::uint64_t ActivityChangeLog::record(const Activity* activity) {
  const std::uint64_t number = latest.fetch_add(1, std::memory_order_relaxed) + 1;
  entries()[number & entryMask].store(activity, std::memory_order_release);
  return number;
}

std::uint64_t ActivityChangeLog::now() { return latest.load(std::memory_order_acquire); }

bool ActivityChangeLog::changedSince(std::uint64_t mark, const std::function<void(const Activity*)>& visit) {
  const std::uint64_t last = now();
  // With a capacity of 65536, mark 10 and last 65546 still fit, since numbers 11 to 65546 each
  // have their own slot; at 65547 the slot of number 11 is due for reuse.
  if (last - mark > capacity) return false;
  for (std::uint64_t number = mark + 1; number <= last; ++number) {
    const Activity* activity = entries()[number & entryMask].load(std::memory_order_acquire);
    // A slot stays null until a change is first stored in it.
    if (activity != nullptr) visit(activity);
  }
  // Changes made meanwhile (by other threads, to other schedules) may have
  // written over entries read above.
  return now() - mark <= capacity;
}

}  // namespace schedule
