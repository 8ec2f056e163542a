#pragma once
// A set of activity IDs in one open-addressed table sized once: telling
// whether an ID was entered takes an array read rather than a set's node and
// cache miss, which counts when a command names or renames a whole schedule.
//
//   IdSet<std::string_view> given(renames.size());   // views of IDs that stay put
//   if (!given.insert(newId)) ...                      // entered already
//
//   IdSet<std::string> taken(expected);               // owns what it enters
//   taken.insert(std::move(id));
//   std::vector<std::string> inOrder = taken.release();
//
// The table keeps the place of each ID in the list, not the ID, so an owning
// list may grow and move its strings.

#include "idtable.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace editing {

template <class Text>
class IdSet {
 public:
  explicit IdSet(std::size_t count) {
    ids_.reserve(count);
    table_.reserve(count);
  }

  // Enters `id`; false, entering nothing, when an equal ID is entered.
  bool insert(Text id) {
    const std::uint32_t hash = Table::hashOf(id);
    return insert(std::move(id), hash);
  }

  // Enters idAt(i) for each i below count, in turn, until one is entered
  // already, whose i it answers (count when none is). The table's place for
  // each ID is loaded a few IDs ahead, so that on a large set the cache misses
  // overlap.
  template <typename IdAt>
  std::size_t insertEach(std::size_t count, IdAt&& idAt) {
    constexpr std::size_t kAhead = 8;
    std::array<std::uint32_t, kAhead> hashes{};
    const auto load = [&](std::size_t i) {
      hashes[i % kAhead] = Table::hashOf(idAt(i));
      table_.prefetch(hashes[i % kAhead]);
    };
    for (std::size_t i = 0; i < std::min(count, kAhead); ++i) load(i);
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint32_t hash = hashes[i % kAhead];
      if (i + kAhead < count) load(i + kAhead);
      if (!insert(Text(idAt(i)), hash)) return i;
    }
    return count;
  }

  bool contains(std::string_view id) const { return table_.find(id, Table::hashOf(id), textOf()) != Table::kNone; }

  // The IDs entered, in the order entered.
  const std::vector<Text>& ids() const { return ids_; }
  std::vector<Text> release() { return std::move(ids_); }

 private:
  using Table = base::IdTable<base::ExactIds>;

  auto textOf() const {
    return [this](std::uint32_t n) { return std::string_view(ids_[n]); };
  }

  bool insert(Text id, std::uint32_t hash) {
    const auto number = static_cast<std::uint32_t>(ids_.size());
    if (table_.insert(id, hash, number, textOf()) != number) return false;
    ids_.push_back(std::move(id));
    return true;
  }

  std::vector<Text> ids_;
  Table table_;
};

}  // namespace editing
