#pragma once
// Finds what an organization keeps for an activity: its item, or its row. A
// large chart looks an activity up for each end of every relationship line:
// the entries sit in one open-addressed array (linear probing, at most half
// full), so a look-up reads one place of it, and filling or emptying the
// index allocates once. A selection keeps its members in one the same way.
//
//   ActivityItemIndex index;
//   index.reserve(rows.size());
//   index.set(activity, row);
//   OrganizedItem* item = index.find(activity);   // null when absent
//   index.erase(activity);
//
// A value-initialized Value (null, 0) stands for "absent". The index never
// reads through the activity pointers it holds.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace schedule {

class Activity;
class OrganizedItem;

template <typename Value>
class ActivityIndex {
 public:
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

  // Value{} when the activity has no entry.
  Value find(const Activity* activity) const {
    if (count_ == 0 || activity == nullptr) return Value{};
    return slotFor(activity).value;
  }
  // Starts loading the place where the activity's entry is looked for, so
  // that a caller entering many can ask a few ahead and overlap the misses.
  void prefetch(const Activity* activity) const {
    if (capacity_ != 0) __builtin_prefetch(&entries_[home(activity)]);
  }
  // Enters the activity's value, replacing the one it had. A null activity
  // is never entered.
  void set(const Activity* activity, Value value) {
    if (activity == nullptr) return;
    reserve(count_ + 1);
    Entry& entry = slotFor(activity);
    if (entry.activity == nullptr) {
      entry.activity = activity;
      ++count_;
    }
    entry.value = value;
  }
  // Room for `total` activities without growing.
  void reserve(std::size_t total) {
    if (total * 2 <= capacity_) return;
    const std::size_t wanted = std::bit_ceil(std::max<std::size_t>(16, total * 2));
    std::unique_ptr<Entry[]> old = std::exchange(entries_, std::make_unique<Entry[]>(wanted));
    const std::size_t oldCapacity = std::exchange(capacity_, wanted);
    for (std::size_t i = 0; i < oldCapacity; ++i) {
      if (old[i].activity != nullptr) slotFor(old[i].activity) = old[i];
    }
  }
  // Removes the activity's entry; false when it had none.
  bool erase(const Activity* activity) {
    if (count_ == 0 || activity == nullptr) return false;
    Entry* hole = &slotFor(activity);
    if (hole->activity == nullptr) return false;
    // Each later entry of the run that may live in the hole moves into it,
    // so that no probe meets an empty place before its entry.
    const std::size_t mask = capacity_ - 1;
    std::size_t empty = static_cast<std::size_t>(hole - entries_.get());
    for (std::size_t i = (empty + 1) & mask; entries_[i].activity != nullptr; i = (i + 1) & mask) {
      const std::size_t wanted = home(entries_[i].activity);
      if (((i - wanted) & mask) >= ((i - empty) & mask)) {
        entries_[empty] = entries_[i];
        empty = i;
      }
    }
    entries_[empty] = Entry{};
    --count_;
    return true;
  }
  // Calls visit(activity, value) for every entry, in no meaningful order.
  template <typename Visit>
  void forEach(Visit&& visit) const {
    for (std::size_t i = 0; i < capacity_; ++i) {
      if (entries_[i].activity != nullptr) visit(entries_[i].activity, entries_[i].value);
    }
  }
  // Forgets every entry and frees the array.
  void clear() {
    entries_.reset();
    capacity_ = 0;
    count_ = 0;
  }

 private:
  struct Entry {
    const Activity* activity = nullptr;  // null: empty
    Value value{};
  };

  std::size_t home(const Activity* activity) const {
    // Activities sit on 8-byte boundaries at least; the multiplier spreads the
    // remaining bits over the top of the word, which picks the place.
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(activity) >> 3);
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(capacity_)));
  }
  // The entry holding the activity, or the empty one where it would go.
  Entry& slotFor(const Activity* activity) const {
    const std::size_t mask = capacity_ - 1;
    for (std::size_t i = home(activity);; i = (i + 1) & mask) {
      Entry& entry = entries_[i];
      if (entry.activity == activity || entry.activity == nullptr) return entry;
    }
  }

  std::unique_ptr<Entry[]> entries_;
  std::size_t capacity_ = 0;  // a power of two, or 0
  std::size_t count_ = 0;
};

using ActivityItemIndex = ActivityIndex<OrganizedItem*>;

}  // namespace schedule
