#pragma once
// The relationships on one side of an activity: a vector of Relationship
// values that keeps up to two of them in the list itself.
//
// Every activity carries two of these and most lists hold one or two
// relationships, so the list is kept small: its size and capacity take 32 bits
// each, and the two inline relationships share their room with the pointer to
// the heap array that a longer list moves to (88 bytes in all). Iterators are
// plain pointers; like a vector's, they and references into the list are
// invalidated by anything that changes its capacity, and those past an edited
// place by insert and erase.

#include "relationship.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <new>
#include <type_traits>
#include <utility>

namespace schedule {

class RelationshipList {
 public:
  using value_type = Relationship;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = Relationship&;
  using const_reference = const Relationship&;
  using pointer = Relationship*;
  using const_pointer = const Relationship*;
  using iterator = Relationship*;
  using const_iterator = const Relationship*;
  using reverse_iterator = std::reverse_iterator<iterator>;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  RelationshipList() noexcept {}
  RelationshipList(std::initializer_list<Relationship> items) { append(items.begin(), items.size()); }
  template <class Iterator>
  requires std::forward_iterator<Iterator> RelationshipList(Iterator first, Iterator last) { assign(first, last); }
  RelationshipList(const RelationshipList& other) { append(other.data(), other.size()); }
  // Takes the other's heap array, or copies its inline relationships; the
  // other list is left empty.
  RelationshipList(RelationshipList&& other) noexcept { takeFrom(other); }
  RelationshipList& operator=(const RelationshipList& other);
  RelationshipList& operator=(RelationshipList&& other) noexcept;
  ~RelationshipList() { freeHeap(); }

  Relationship* data() noexcept { return onHeap() ? heap_ : inlineItems(); }
  const Relationship* data() const noexcept { return onHeap() ? heap_ : inlineItems(); }
  iterator begin() noexcept { return data(); }
  iterator end() noexcept { return data() + size_; }
  const_iterator begin() const noexcept { return data(); }
  const_iterator end() const noexcept { return data() + size_; }
  const_iterator cbegin() const noexcept { return begin(); }
  const_iterator cend() const noexcept { return end(); }
  reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
  reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

  size_type size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  size_type capacity() const noexcept { return capacity_; }
  // Throws std::length_error beyond this.
  static constexpr size_type max_size() noexcept { return UINT32_MAX; }

  Relationship& operator[](size_type i) noexcept { return data()[i]; }
  const Relationship& operator[](size_type i) const noexcept { return data()[i]; }
  // Throws std::out_of_range past the end.
  Relationship& at(size_type i);
  const Relationship& at(size_type i) const;
  Relationship& front() noexcept { return data()[0]; }
  const Relationship& front() const noexcept { return data()[0]; }
  Relationship& back() noexcept { return data()[size_ - 1]; }
  const Relationship& back() const noexcept { return data()[size_ - 1]; }

  void reserve(size_type wanted);
  // The range may lie in this list.
  template <class Iterator>
  requires std::forward_iterator<Iterator>
  void assign(Iterator first, Iterator last) {
    const auto count = static_cast<size_type>(std::distance(first, last));
    size_ = 0;
    reserve(count);
    for (; first != last; ++first) push_back(*first);
  }
  // Keeps the capacity.
  void clear() noexcept { size_ = 0; }
  // `value` may be an element of this list.
  void push_back(const Relationship& value);
  template <class... Args>
  Relationship& emplace_back(Args&&... args) {
    push_back(Relationship(std::forward<Args>(args)...));
    return back();
  }
  void pop_back() noexcept { --size_; }
  // `value` may be an element of this list. Answers the inserted element.
  iterator insert(const_iterator position, const Relationship& value);
  // Answers the element that followed the erased ones.
  iterator erase(const_iterator position) { return erase(position, position + 1); }
  iterator erase(const_iterator first, const_iterator last);

  void swap(RelationshipList& other) noexcept;
  friend void swap(RelationshipList& a, RelationshipList& b) noexcept { a.swap(b); }

  friend bool operator==(const RelationshipList& a, const RelationshipList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  // The list copies and moves its elements as bytes and never destroys them.
  static_assert(std::is_trivially_copyable_v<Relationship> && std::is_trivially_destructible_v<Relationship>);
  static constexpr std::uint32_t kInline = 2;

  bool onHeap() const noexcept { return capacity_ > kInline; }
  Relationship* inlineItems() noexcept { return std::launder(reinterpret_cast<Relationship*>(inline_)); }
  const Relationship* inlineItems() const noexcept {
    return std::launder(reinterpret_cast<const Relationship*>(inline_));
  }
  // Room for at least `wanted` elements, the elements kept.
  void grow(size_type wanted);
  void append(const Relationship* items, size_type count);
  void takeFrom(RelationshipList& other) noexcept;
  void freeHeap() noexcept;

  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = kInline;
  union {
    Relationship* heap_;
    alignas(Relationship) unsigned char inline_[kInline * sizeof(Relationship)];
  };
};

}  // namespace schedule
