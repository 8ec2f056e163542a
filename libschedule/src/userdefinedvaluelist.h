#pragma once
// The user-defined values of one activity, by field uuid: a flat array kept in
// field uuid order.
//
//   UserDefinedValueList values;
//   values.insert_or_assign(room, std::string("North wing"));
//   values.find(room)->second;   // "North wing"
//   values.erase(room);          // 1
//
// An activity holds a few values at most, and whole-schedule walks (the field
// library change, saving, the columns) visit every activity's values in turn.
// One array per activity keeps them in one or two cache lines and reuses its
// room when values are dropped and set again, where a hash map allocated a node
// per value and scattered them over the heap. The uuid order makes equality and
// iteration independent of the order the values were set in. Iterators and
// references are invalidated by any insertion or erasure.

#include "userdefinedvalue.h"
#include "uuid.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace schedule {

class UserDefinedValueList {
 public:
  using value_type = std::pair<Uuid, UserDefinedValue>;
  using const_iterator = std::vector<value_type>::const_iterator;
  // The field uuids order the array: entries are replaced, never edited in place.
  using iterator = const_iterator;
  using size_type = std::size_t;

  UserDefinedValueList() = default;
  UserDefinedValueList(std::initializer_list<value_type> values) {
    for (const value_type& value : values) insert_or_assign(value.first, value.second);
  }

  const_iterator begin() const noexcept { return entries_.begin(); }
  const_iterator end() const noexcept { return entries_.end(); }
  std::size_t size() const noexcept { return entries_.size(); }
  bool empty() const noexcept { return entries_.empty(); }

  const_iterator find(const Uuid& field) const {
    const auto at = lowerBound(field);
    return at != entries_.end() && at->first == field ? const_iterator(at) : end();
  }
  std::size_t count(const Uuid& field) const { return find(field) != end() ? 1 : 0; }
  bool contains(const Uuid& field) const { return find(field) != end(); }

  // Sets or replaces the field's value.
  void insert_or_assign(const Uuid& field, const UserDefinedValue& value) { assign(field, value); }
  void insert_or_assign(const Uuid& field, UserDefinedValue&& value) { assign(field, std::move(value)); }
  // The number of values removed: 0 or 1.
  std::size_t erase(const Uuid& field) {
    const auto at = lowerBound(field);
    if (at == entries_.end() || at->first != field) return 0;
    entries_.erase(at);
    return 1;
  }
  // Removes, in one pass, every value for which drop(field, value) answers
  // true; drop may take the value it drops. Keeps the room for later values.
  template <class Drop>
  std::size_t eraseIf(Drop&& drop) {
    auto kept = entries_.begin();
    for (auto at = entries_.begin(); at != entries_.end(); ++at) {
      if (drop(std::as_const(at->first), at->second)) continue;
      if (kept != at) *kept = std::move(*at);
      ++kept;
    }
    const auto dropped = static_cast<std::size_t>(entries_.end() - kept);
    entries_.erase(kept, entries_.end());
    return dropped;
  }
  void clear() noexcept { entries_.clear(); }

  friend bool operator==(const UserDefinedValueList&, const UserDefinedValueList&) = default;

 private:
  template <class Value>
  void assign(const Uuid& field, Value&& value) {
    const auto at = lowerBound(field);
    if (at != entries_.end() && at->first == field) {
      at->second = std::forward<Value>(value);
    } else {
      entries_.emplace(at, field, std::forward<Value>(value));
    }
  }
  std::vector<value_type>::iterator lowerBound(const Uuid& field) {
    return entries_.begin() + (std::as_const(*this).lowerBound(field) - entries_.cbegin());
  }
  std::vector<value_type>::const_iterator lowerBound(const Uuid& field) const {
    return std::lower_bound(entries_.begin(), entries_.end(), field,
                            [](const value_type& entry, const Uuid& key) { return entry.first < key; });
  }

  std::vector<value_type> entries_;
};

}  // namespace schedule
