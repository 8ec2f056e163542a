#pragma once
// Numbers given to values the first time each is met, equal values sharing
// one. A large export numbers a relationship or an assignment per row: the
// values sit in one list in the order they came, found through one
// open-addressed array of places (linear probing, at most half full), so
// that numbering allocates a few times in all instead of once per value.
//
//   KeyNumbers<schedule::Relationship, schedule::RelationshipHash> numbers;
//   std::int32_t next = 1000;
//   numbers.numberFor(fs, next);         // 1000; next is now 1001
//   numbers.numberFor(sameAsFs, next);   // 1000 again; next stays 1001

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace prj_convert::xer {

template <typename Key, typename Hash>
class KeyNumbers {
 public:
  std::size_t size() const { return entries_.size(); }

  // The number of the value equal to `key`; a new one, taken from `next`
  // (which then moves on), when there is none yet.
  std::int32_t numberFor(const Key& key, std::int32_t& next) {
    reserve(entries_.size() + 1);
    std::uint32_t& place = placeOf(key);
    if (place != 0) return entries_[place - 1].number;
    entries_.push_back(Entry{key, next++});
    place = static_cast<std::uint32_t>(entries_.size());
    return entries_.back().number;
  }

  // Room for `total` values without growing.
  void reserve(std::size_t total) {
    if (total * 2 <= places_.size()) return;
    entries_.reserve(total);
    places_.assign(std::bit_ceil(std::max<std::size_t>(16, total * 2)), 0);
    for (std::size_t at = 0; at < entries_.size(); ++at) placeOf(entries_[at].key) = static_cast<std::uint32_t>(at + 1);
  }

 private:
  struct Entry {
    Key key;
    std::int32_t number;
  };

  // The place holding the value equal to `key`, or the empty place where it goes.
  std::uint32_t& placeOf(const Key& key) {
    const std::size_t mask = places_.size() - 1;
    // The hashes combine addresses, whose low bits vary little: spread them.
    std::size_t at = (static_cast<std::uint64_t>(Hash{}(key)) * 0x9E3779B97F4A7C15ULL >> 20) & mask;
    while (places_[at] != 0 && !(entries_[places_[at] - 1].key == key)) at = (at + 1) & mask;
    return places_[at];
  }

  std::vector<Entry> entries_;
  std::vector<std::uint32_t> places_;  // one past the entry's index; 0 is empty
};

}  // namespace prj_convert::xer
