#pragma once
// The schedule's look-up of its activities by a key each one carries: the ID
// text or the uuid. Keys are unique: a table refuses a second activity with an
// equal key.
//
//   ActivityIdTable byId(pool);
//   byId.insert(activity, pool.slotOf(activity));   // false when the ID is taken
//   Activity* found = byId.find("A1000");            // null when none
//
// An entry is eight bytes, 32 bits of the key's hash and the activity's slot
// in the schedule's ActivityPool, in one open-addressed array (linear probing,
// at most four fifths full, growing by half). Probing compares hashes, so looking up or
// entering a key reads only the array until a hash matches, and growing never
// reads an activity: in a schedule of a million activities each of those is a
// cache miss. An activity's key must not change while it is entered; erase it
// under the old key and insert it again.

#include "activity.h"
#include "activitypool.h"
#include "uuid.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace schedule {

template <typename Key, const Key& (Activity::*keyOf)() const, typename Hash>
class ActivityKeyTable {
 public:
  explicit ActivityKeyTable(const ActivityPool& activityPool) : pool(activityPool) {}
  ActivityKeyTable(const ActivityKeyTable&) = delete;
  ActivityKeyTable& operator=(const ActivityKeyTable&) = delete;

  std::size_t size() const { return count; }

  // What the table files `key` under.
  static std::uint32_t hashOf(const Key& key) {
    const std::uint64_t full = Hash{}(key);
    return static_cast<std::uint32_t>(full ^ (full >> 32));
  }

  // The activity entered under `key`; null when none.
  Activity* find(const Key& key) const { return find(key, hashOf(key)); }
  // The same for a key whose hashOf is known: an ID is hashed once for the
  // look-up, its prefetch and its entering.
  Activity* find(const Key& key, std::uint32_t hash) const {
    if (count == 0) return nullptr;
    for (std::size_t i = home(hash);; i = next(i)) {
      const Entry& entry = entries[i];
      if (entry.slotPlusOne == 0) return nullptr;
      if (entry.hash == hash) {
        Activity* activity = pool.at(entry.slotPlusOne - 1);
        if ((activity->*keyOf)() == key) return activity;
      }
    }
  }

  // Starts loading the part of the table `key` would be found in, so that a
  // look-up that follows other work does not wait for it.
  void prefetch(const Key& key) const { prefetchHashed(hashOf(key)); }
  void prefetchHashed(std::uint32_t hash) const {
    if (capacity != 0) __builtin_prefetch(&entries[home(hash)]);
  }

  // The step after prefetch, once the table's part has arrived: starts
  // loading the key of the activity `key` most likely finds, which find
  // reads to confirm the match.
  void prefetchMatch(const Key& key) const {
    if (const std::size_t slot = likelySlot(key); slot != ActivityPool::noSlot)
      __builtin_prefetch(&(pool.at(slot)->*keyOf)());
  }

  // The slot of the activity `key` most likely finds, read from the table
  // alone: its hash matches, its key is not compared. noSlot means no
  // activity has the key; any other answer is a live activity's slot that
  // the caller confirms by its key (and looks up with find when it differs).
  std::size_t likelySlot(const Key& key) const {
    if (count == 0) return ActivityPool::noSlot;
    const std::uint32_t hash = hashOf(key);
    for (std::size_t i = home(hash);; i = next(i)) {
      const Entry& entry = entries[i];
      if (entry.slotPlusOne == 0) return ActivityPool::noSlot;
      if (entry.hash == hash) return entry.slotPlusOne - 1;
    }
  }

  // Enters `activity`, which sits in `slot` of the pool, under its key; false,
  // changing nothing, when an activity with an equal key is entered.
  bool insert(Activity* activity, std::size_t slot) {
    const std::uint32_t hash = hashOf((activity->*keyOf)());
    if (find((activity->*keyOf)(), hash) != nullptr) return false;
    insertAbsent(hash, slot);
    return true;
  }
  // Enters the activity in `slot`, whose key hashes to `hash` and, as the
  // caller has found, is not entered yet.
  void insertAbsent(std::uint32_t hash, std::size_t slot) {
    reserve(count + 1);
    place(Entry{hash, static_cast<std::uint32_t>(slot + 1)});
    ++count;
  }

  // Removes the entry of the activity in `slot`, entered under `key`; false
  // when there is none.
  bool erase(const Key& key, std::size_t slot) {
    if (count == 0) return false;
    const std::uint32_t hash = hashOf(key);
    const auto slotPlusOne = static_cast<std::uint32_t>(slot + 1);
    std::size_t hole = home(hash);
    for (;; hole = next(hole)) {
      if (entries[hole].slotPlusOne == 0) return false;
      if (entries[hole].hash == hash && entries[hole].slotPlusOne == slotPlusOne) break;
    }
    // Entries after the hole that could live in it move back, so that no
    // probe sequence crosses an empty entry before its key.
    for (std::size_t later = next(hole); entries[later].slotPlusOne != 0; later = next(later)) {
      const std::size_t its = home(entries[later].hash);
      const bool homeAfterHole = hole <= later ? (its > hole && its <= later) : (its > hole || its <= later);
      if (homeAfterHole) continue;
      entries[hole] = entries[later];
      hole = later;
    }
    entries[hole] = Entry{0, 0};
    --count;
    return true;
  }

  // Room for `total` entries without growing.
  void reserve(std::size_t total) {
    if (total <= capacity / 5 * 4) return;
    const std::size_t wanted = std::max({std::size_t{16}, capacity + capacity / 2, total + total / 4 + 1});
    EntryArray old = std::exchange(entries, makeEntries(wanted));
    const std::size_t oldCapacity = std::exchange(capacity, wanted);
    for (std::size_t i = 0; i < oldCapacity; ++i) {
      if (old[i].slotPlusOne != 0) place(old[i]);
    }
  }

  // Takes, in place of none, the entries of `other` (the table of another
  // pool) with each slot s moved to slotFor[s]: the copies of a schedule's
  // activities hash to the same places, so nothing is probed.
  void copyMapped(const ActivityKeyTable& other, const std::vector<std::uint32_t>& slotFor) {
    entries = makeEntries(other.capacity);
    capacity = other.capacity;
    count = other.count;
    for (std::size_t i = 0; i < capacity; ++i) {
      const Entry& entry = other.entries[i];
      if (entry.slotPlusOne != 0) entries[i] = Entry{entry.hash, slotFor[entry.slotPlusOne - 1] + 1};
    }
  }

  // Forgets every entry and frees the array.
  void clear() {
    entries.reset();
    capacity = 0;
    count = 0;
  }

 private:
  struct Entry {
    std::uint32_t hash;
    std::uint32_t slotPlusOne;  // 0: the entry is empty
  };
  using EntryArray = std::unique_ptr<Entry[]>;

  // Every entry empty.
  static EntryArray makeEntries(std::size_t size) { return std::make_unique<Entry[]>(size); }

  // Where probing for a hash starts: the hash scaled to the capacity, which
  // need not be a power of two.
  std::size_t home(std::uint32_t hash) const {
    return static_cast<std::size_t>((std::uint64_t{hash} * capacity) >> 32);
  }
  std::size_t next(std::size_t i) const { return i + 1 == capacity ? 0 : i + 1; }
  void place(const Entry& entry) {
    std::size_t i = home(entry.hash);
    while (entries[i].slotPlusOne != 0) i = next(i);
    entries[i] = entry;
  }

  const ActivityPool& pool;
  EntryArray entries;
  std::size_t capacity = 0;
  std::size_t count = 0;
};

struct ActivityIdHash {
  std::size_t operator()(const std::string& id) const noexcept { return std::hash<std::string_view>{}(id); }
};

using ActivityIdTable = ActivityKeyTable<std::string, &Activity::getId, ActivityIdHash>;
using ActivityUuidTable = ActivityKeyTable<Uuid, &Activity::getUuid, UuidHash>;

}  // namespace schedule
