#pragma once
// Activity IDs one after another in one text, with a table of their hashes
// for asking whether an ID is among them, comparing a to z in either case as
// text criteria do. A filter of one ID per activity of a large schedule is
// then a few allocations, where a criterion per ID took about 128 bytes and
// a text of its own.
//
//   IdList ids;
//   ids.reserve(2, 9);
//   ids.add("A100");
//   ids.add("b200");
//   ids.contains("B200");   // true
//   ids[0];                 // "A100", as added

#include "idtable.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace schedule {

class IdList {
 public:
  // Room for `count` IDs of `textBytes` bytes in all, so that adding them
  // moves nothing.
  void reserve(std::size_t count, std::size_t textBytes);
  // Appends the ID; one equal to an ID listed already is kept in the list
  // all the same.
  void add(std::string_view id);
  // Appends `count` IDs, the i-th `idAt(i)` with `hashAt(i)` its hashOf,
  // as add would one at a time. The hashes taken where the IDs were read
  // spare reading them again, and a large list's table is filled grouped
  // by place through `scratch`.
  template <class IdAt, class HashAt>
  void addEach(std::size_t count, const IdAt& idAt, const HashAt& hashAt, std::vector<base::IdPlace>& scratch) {
    const std::uint32_t first = static_cast<std::uint32_t>(size());
    for (std::size_t i = 0; i < count; ++i) {
      texts_ += idAt(i);
      bounds_.push_back(static_cast<std::uint32_t>(texts_.size()));
    }
    table_.insertEach(
        first, count, [&hashAt, first](std::uint32_t n) { return hashAt(n - first); }, textOf(), scratch);
  }
  // The hash that addEach takes for `id`.
  static std::uint32_t hashOf(std::string_view id) { return Table::hashOf(id); }

  std::size_t size() const { return bounds_.size() - 1; }
  bool empty() const { return size() == 0; }
  // The ID added `index`-th, as it was added.
  std::string_view operator[](std::size_t index) const {
    return std::string_view(texts_).substr(bounds_[index], bounds_[index + 1] - bounds_[index]);
  }

  // Whether some listed ID equals `id`, a to z in either case.
  bool contains(std::string_view id) const;
  // found(i, contains(idAt(i))) for each i below `count`, in turn. For a run
  // over IDs far apart in memory, whose look-ups would each wait on memory
  // several times over: what a look-up reads is fetched in stages ahead of
  // it (fetchId(i) starts fetching what idAt(i) reads, then the place of its
  // hash, the bounds of the ID found there and its text), so that the waits
  // of the IDs around it overlap. Each ID is hashed once.
  template <class FetchId, class IdAt, class Found>
  void containsEach(std::size_t count, const FetchId& fetchId, const IdAt& idAt, const Found& found) const {
    // Far enough ahead for main memory at the pace of a look-up whose reads
    // are all in the caches.
    constexpr std::size_t kIdAhead = 32;
    constexpr std::size_t kPlaceAhead = 16;
    constexpr std::size_t kBoundsAhead = 8;
    constexpr std::size_t kTextAhead = 4;
    std::array<std::uint32_t, 32> hashes;
    static_assert(hashes.size() > kPlaceAhead);
    const auto hashOfAt = [&hashes](std::size_t i) -> std::uint32_t& { return hashes[i % hashes.size()]; };
    const auto fetchPlace = [&](std::size_t i) {
      hashOfAt(i) = hashOf(idAt(i));
      table_.prefetch(hashOfAt(i));
    };
    const auto fetchBounds = [&](std::size_t i) {
      const std::uint32_t number = table_.firstCandidate(hashOfAt(i));
      if (number != Table::kNone) __builtin_prefetch(&bounds_[number]);
    };
    const auto fetchText = [&](std::size_t i) {
      const std::uint32_t number = table_.firstCandidate(hashOfAt(i));
      if (number != Table::kNone) __builtin_prefetch(texts_.data() + bounds_[number]);
    };
    for (std::size_t i = 0; i < std::min(count, kIdAhead); ++i) fetchId(i);
    for (std::size_t i = 0; i < std::min(count, kPlaceAhead); ++i) fetchPlace(i);
    for (std::size_t i = 0; i < std::min(count, kBoundsAhead); ++i) fetchBounds(i);
    for (std::size_t i = 0; i < std::min(count, kTextAhead); ++i) fetchText(i);
    for (std::size_t i = 0; i < count; ++i) {
      if (i + kIdAhead < count) fetchId(i + kIdAhead);
      if (i + kPlaceAhead < count) fetchPlace(i + kPlaceAhead);
      if (i + kBoundsAhead < count) fetchBounds(i + kBoundsAhead);
      if (i + kTextAhead < count) fetchText(i + kTextAhead);
      found(i, table_.find(idAt(i), hashOfAt(i), textOf()) != Table::kNone);
    }
  }

  // The same IDs in the same order, exactly.
  friend bool operator==(const IdList& a, const IdList& b) { return a.bounds_ == b.bounds_ && a.texts_ == b.texts_; }

 private:
  using Table = base::IdTable<base::CaseFoldedIds>;

  auto textOf() const {
    return [this](std::uint32_t n) { return (*this)[n]; };
  }

  std::string texts_;
  // ID i spans bounds i to i + 1.
  std::vector<std::uint32_t> bounds_{0};
  // Each ID by its number; a repeat is left out, the first one answering
  // for it.
  Table table_;
};

}  // namespace schedule
