#pragma once
// Relationships held by value for an edit of many at once, each at the place
// it was entered in. A relationship is found in an open-addressed table of
// places (linear probing, at most half full): an activity with thousands of
// relationships has its lists walked once, each copy looked up once, where a
// node per relationship with its hash computed again at each step of a chain
// would cost more than the walk.
//
//   RelationshipSet doomed(list.size());
//   const auto [place, isNew] = doomed.enter(r);
//   if (doomed.find(copy) != RelationshipSet::npos) ...
//
// The set never reads through the activity pointers it holds.

#include "relationship.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace schedule {

class RelationshipSet {
 public:
  static constexpr std::size_t npos = SIZE_MAX;

  // Room for `most` relationships without growing.
  explicit RelationshipSet(std::size_t most) : places_(tableFor(most), kEmpty) { values_.reserve(most); }

  // Enters the relationship unless an equal one is held: its place, and
  // whether it is new.
  std::pair<std::size_t, bool> enter(const Relationship& r) {
    std::size_t slot = slotOf(r);
    if (places_[slot] != kEmpty) return {places_[slot], false};
    if (2 * (values_.size() + 1) > places_.size()) {
      places_.assign(tableFor(values_.size() + 1), kEmpty);
      for (std::size_t place = 0; place < values_.size(); ++place)
        places_[slotOf(values_[place])] = static_cast<std::uint32_t>(place);
      slot = slotOf(r);
    }
    places_[slot] = static_cast<std::uint32_t>(values_.size());
    values_.push_back(r);
    return {places_[slot], true};
  }
  // The place of the equal relationship held; npos when none is.
  std::size_t find(const Relationship& r) const {
    const std::uint32_t place = places_[slotOf(r)];
    return place == kEmpty ? npos : place;
  }
  // By place, in the order they were entered.
  const std::vector<Relationship>& values() const { return values_; }

 private:
  static constexpr std::uint32_t kEmpty = UINT32_MAX;

  static std::size_t tableFor(std::size_t count) { return std::bit_ceil(std::max<std::size_t>(16, 2 * count)); }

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
  // The slot holding the relationship's place, or the empty one where it
  // would go; the table is never full.
  std::size_t slotOf(const Relationship& r) const {
    const std::size_t mask = places_.size() - 1;
    for (std::size_t i = home(r);; i = (i + 1) & mask) {
      const std::uint32_t place = places_[i];
      if (place == kEmpty || values_[place] == r) return i;
    }
  }

  std::vector<std::uint32_t> places_;
  std::vector<Relationship> values_;
};

}  // namespace schedule
