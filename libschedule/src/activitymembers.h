#pragma once
// The members of an explicit set of activities, in the order they were
// added, without a heap node each: the members lie in one array, and an
// open-addressed table of (activity, place in that array) tells whether an
// activity is a member with one read whose address depends on the activity
// alone, so a caller can load it ahead.
//
//   ActivityMembers members;
//   members.insert(a);           // true; false when a is a member already
//   members.prefetch(b);         // a few steps before asking about b
//   members.contains(b);
//   for (const Activity* m : members) ...   // in the order added
//
// Removing a member leaves a hole that iteration skips; an insert that finds
// the array mostly holes closes them, keeping the order. An insert may move
// the members (iterators are then stale); a removal never does.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace schedule {

class Activity;

class ActivityMembers {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = const Activity*;
    using difference_type = std::ptrdiff_t;
    using pointer = const value_type*;
    using reference = const value_type&;

    const_iterator() = default;
    reference operator*() const { return *at; }
    pointer operator->() const { return at; }
    const_iterator& operator++() {
      ++at;
      skipHoles();
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const const_iterator& other) const { return at == other.at; }

   private:
    friend class ActivityMembers;
    const_iterator(const value_type* first, const value_type* last) : at(first), end(last) { skipHoles(); }
    void skipHoles() {
      while (at != end && *at == nullptr) ++at;
    }
    const value_type* at = nullptr;
    const value_type* end = nullptr;
  };

  // False, changing nothing, when the activity is a member already.
  bool insert(const Activity* activity);
  // False when it was not a member.
  bool erase(const Activity* activity);
  bool contains(const Activity* activity) const { return find(activity) != kNoPlace; }
  // Loads the table's place for the activity into the cache.
  void prefetch(const Activity* activity) const {
    if (!places.empty()) __builtin_prefetch(&places[home(activity)]);
  }
  // Keeps the members for which keep(member) is true, in their order.
  template <typename Keep>
  void keepOnly(Keep&& keep) {
    for (const Activity*& member : order) {
      if (member != nullptr && !keep(member)) member = nullptr;
    }
    rebuild(places.size());
  }
  void clear();

  const_iterator begin() const { return {order.data(), order.data() + order.size()}; }
  const_iterator end() const { return {order.data() + order.size(), order.data() + order.size()}; }
  std::size_t size() const { return count; }
  bool empty() const { return count == 0; }

 private:
  struct Place {
    const Activity* activity;  // null for an empty place
    std::uint32_t index;       // the member's place in `order`
  };
  static constexpr std::size_t kNoPlace = ~std::size_t{0};

  std::size_t home(const Activity* activity) const;
  std::size_t find(const Activity* activity) const;
  // Closes the holes of `order` and enters every member again into a table
  // of `capacity` places (a power of two).
  void rebuild(std::size_t capacity);

  std::vector<const Activity*> order;  // null where a member was removed
  std::vector<Place> places;           // at most half full
  std::size_t count = 0;
  int shift = 64;  // 64 less log2 of the table's size
};

}  // namespace schedule
