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

  std::size_t size() const { return bounds_.size() - 1; }
  bool empty() const { return size() == 0; }
  // The ID added `index`-th, as it was added.
  std::string_view operator[](std::size_t index) const {
    return std::string_view(texts_).substr(bounds_[index], bounds_[index + 1] - bounds_[index]);
  }

  // Whether some listed ID equals `id`, a to z in either case.
  bool contains(std::string_view id) const;
  // For a run over IDs far apart in memory: starts fetching the place that
  // contains(`id`) reads first.
  void prefetch(std::string_view id) const;

  // The same IDs in the same order, exactly.
  friend bool operator==(const IdList& a, const IdList& b) { return a.bounds_ == b.bounds_ && a.texts_ == b.texts_; }

 private:
  struct Place {
    std::uint32_t hash = 0;
    std::uint32_t indexPlusOne = 0;  // 0: the place is empty
  };
  // The place of the listed ID equal to `id`, or of the empty one where it
  // would go.
  std::size_t placeOf(std::string_view id, std::uint32_t hash) const;
  // Makes the table at least `places` long (a power of two), placing every
  // listed ID again.
  void growTable(std::size_t places);

  std::string texts_;
  // ID i spans bounds i to i + 1.
  std::vector<std::size_t> bounds_{0};
  // Open addressing with linear probing, at most half full.
  std::vector<Place> places_;
};

}  // namespace schedule
