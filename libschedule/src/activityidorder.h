#pragma once
// Sorting activities in the natural order of their IDs (see
// activityidcomponents.h) without splitting an ID at every comparison: each ID
// is turned once into a short key of plain bytes, and the keys are sorted.
//
//   std::vector<const Activity*> rows = ...;
//   sortActivitiesById(rows);   // A9 before A10; A7 and A007 keep their order

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace schedule {

class Activity;

// The natural ID order as plain bytes, compared in words: a sort that compared
// the IDs themselves would read two activities from anywhere in memory at every
// step. Each component is a kind byte, numbers (1) before texts (2), then a
// number's four bytes, most significant first, or a text's bytes closed by
// 0 0 (a 0 byte of the text is written 0 255, so that it still orders after the
// close). Nothing marks the end, which reads as the 0s after it: an ID that is
// the leading part of another orders first. The key holds the leading bytes;
// only IDs that go on beyond them and tie there are split and compared whole.
// Keys order exactly as the IDs' ActivityIdComponents do, and are equivalent
// exactly when those are equal.
class ActivityIdSortKey {
 public:
  // Keeps a pointer to `id`, which must outlive the key.
  explicit ActivityIdSortKey(const std::string& id);

  friend bool operator<(const ActivityIdSortKey& a, const ActivityIdSortKey& b) {
    if (a.head_ != b.head_) return a.head_ < b.head_;
    // Equal heads and one ID within its head: that ID's bytes fill the head
    // exactly and are the leading part of the other's.
    if (a.whole_ == nullptr || b.whole_ == nullptr) return a.whole_ == nullptr && b.whole_ != nullptr;
    return wholeLess(*a.whole_, *b.whole_);
  }

 private:
  static bool wholeLess(const std::string& a, const std::string& b);

  static constexpr std::size_t kHeadBytes = 24;

  std::array<std::uint64_t, kHeadBytes / 8> head_{};
  // The ID, where its bytes go beyond the head.
  const std::string* whole_ = nullptr;
};

// What settles activities whose IDs have equal components (A7 and A007).
enum class IdTies {
  KeepOrder,  // a stable sort
  ByText,     // the ID texts' byte order
};

// Sorts ascending by the natural order of the IDs, reading each activity once.
void sortActivitiesById(std::vector<Activity*>& activities, IdTies ties = IdTies::KeepOrder);
void sortActivitiesById(std::vector<const Activity*>& activities, IdTies ties = IdTies::KeepOrder);

}  // namespace schedule
