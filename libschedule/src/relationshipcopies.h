#pragma once
// The distinct relationships of a deletion of many, each with the number of
// its copies found in its successor's predecessor list and in its
// predecessor's successor list. A relationship is found by value in an
// open-addressed table of places (linear probing, at most half full): the
// lists of an activity with thousands of relationships are walked once, each
// copy looked up once, and a node per relationship with its hash computed
// again at each step of a chain would cost more than the walk.
//
//   RelationshipCopies copies(doomed.size());
//   copies.enter(r);                                       // false when held already
//   if (RelationshipCopies::Entry* entry = copies.find(copy)) ++entry->amongPredecessors;
//
// The table never reads through the activity pointers it holds.

#include "relationship.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace schedule {

class RelationshipCopies {
 public:
  struct Entry {
    Relationship relationship;
    std::size_t amongPredecessors = 0;
    std::size_t amongSuccessors = 0;
  };

  // Room for `most` distinct relationships; no more may be entered.
  explicit RelationshipCopies(std::size_t most)
      : places_(std::bit_ceil(std::max<std::size_t>(16, 2 * most)), kNoPlace) {
    entries_.reserve(most);
  }

  // Enters the relationship's value unless it is held; whether it was new.
  bool enter(const Relationship& r) {
    std::uint32_t& place = placeOf(r);
    if (place != kNoPlace) return false;
    place = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back({r});
    return true;
  }
  // The entry of the relationship's value; null when it is not held.
  Entry* find(const Relationship& r) {
    const std::uint32_t place = placeOf(r);
    return place == kNoPlace ? nullptr : &entries_[place];
  }
  // In the order they were entered.
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  static constexpr std::uint32_t kNoPlace = UINT32_MAX;

  // Equal relationships must share a home: the lag, which compares with its
  // unit, is left out.
  std::size_t home(const Relationship& r) const {
    const auto bits = [](const Activity* a) { return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(a)); };
    std::uint64_t h = bits(r.getPredecessor()) * 0x9E3779B97F4A7C15ull;
    h ^= bits(r.getSuccessor()) * 0xC2B2AE3D27D4EB4Full;
    h ^= static_cast<std::uint32_t>(r.getType());
    h *= 0xBF58476D1CE4E5B9ull;
    return static_cast<std::size_t>(h >> (64 - std::countr_zero(places_.size())));
  }
  // The place holding the relationship's entry, or the empty one where it
  // would go; the table is never full.
  std::uint32_t& placeOf(const Relationship& r) {
    const std::size_t mask = places_.size() - 1;
    for (std::size_t i = home(r);; i = (i + 1) & mask) {
      std::uint32_t& place = places_[i];
      if (place == kNoPlace || entries_[place].relationship == r) return place;
    }
  }

  std::vector<std::uint32_t> places_;
  std::vector<Entry> entries_;
};

}  // namespace schedule
