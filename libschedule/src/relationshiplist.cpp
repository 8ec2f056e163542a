/*
 * Manages the storage of a list whose elements are copied as raw bytes, held in place while they
 * fit and in one heap array otherwise. The capacity alone tells which is in use, so it must change
 * together with the shared room. Growth copies the elements out before giving up the old room, and
 * moves and swaps hand the heap array over.
 */
#include "relationshiplist.h"

#include <cstring>
#include <stdexcept>

namespace schedule {

// Emptying the list first keeps its capacity for reuse and spares append from carrying old
// elements into a larger array.
RelationshipList& RelationshipList::operator=(const RelationshipList& other) {
  if (this == &other) return *this;
  size_ = 0;
  append(other.data(), other.size());
  return *this;
}

RelationshipList& RelationshipList::operator=(RelationshipList&& other) noexcept {
  if (this == &other) return *this;
  // Must come first, as takeFrom overwrites the heap pointer without freeing it.
  freeHeap();
  takeFrom(other);
  return *this;
}

Relationship& RelationshipList::at(size_type i) {
  if (i >= size_) throw std::out_of_range("RelationshipList::at: past the end");
  return data()[i];
}

const Relationship& RelationshipList::at(size_type i) const {
  if (i >= size_) throw std::out_of_range("RelationshipList::at: past the end");
  return data()[i];
}

void RelationshipList::reserve(size_type wanted) {
  if (wanted > capacity_) grow(wanted);
}

void RelationshipList::push_back(const Relationship& value) {
  if (size_ == capacity_) {
    const Relationship copy(value);  // `value` may live in the array about to be freed
    grow(size_type{size_} + 1);
    ::new (static_cast<void*>(data() + size_)) Relationship(copy);
  } else {
    ::new (static_cast<void*>(data() + size_)) Relationship(value);
  }
  ++size_;
}

RelationshipList::iterator RelationshipList::insert(const_iterator position, const Relationship& value) {
  const size_type at = static_cast<size_type>(position - data());
  const Relationship copy(value);  // `value` may be moved or freed below
  if (size_ == capacity_) grow(size_type{size_} + 1);
  Relationship* items = data();
  // The ranges overlap, hence memmove: inserting at 1 in a list of 3 shifts 2 elements up.
  std::memmove(static_cast<void*>(items + at + 1), items + at, (size_ - at) * sizeof(Relationship));
  ::new (static_cast<void*>(items + at)) Relationship(copy);
  ++size_;
  return items + at;
}

RelationshipList::iterator RelationshipList::erase(const_iterator first, const_iterator last) {
  Relationship* items = data();
  const size_type from = static_cast<size_type>(first - items);
  const size_type to = static_cast<size_type>(last - items);
  std::memmove(static_cast<void*>(items + from), items + to, (size_ - to) * sizeof(Relationship));
  size_ -= static_cast<std::uint32_t>(to - from);
  return items + from;
}

void RelationshipList::swap(RelationshipList& other) noexcept {
  if (this == &other) return;
  RelationshipList held(std::move(other));
  other = std::move(*this);
  *this = std::move(held);
}

void RelationshipList::grow(size_type wanted) {
  if (wanted > max_size()) throw std::length_error("RelationshipList: too many relationships");
  const size_type doubled = size_type{capacity_} * 2;
  // A full list of 2 grows to 4, then 8. Callers ask for more than the present capacity, so the
  // result exceeds the inline room and onHeap turns true.
  const size_type capacity = std::min(max_size(), std::max(wanted, doubled));
  auto* items = static_cast<Relationship*>(::operator new(capacity * sizeof(Relationship)));
  std::memcpy(static_cast<void*>(items), data(), size_ * sizeof(Relationship));
  freeHeap();
  // Written only after the copy, since the pointer shares its bytes with the inline elements.
  heap_ = items;
  capacity_ = static_cast<std::uint32_t>(capacity);
}

void RelationshipList::append(const Relationship* items, size_type count) {
  // The items must not lie in this list, as growing could free them before the copy.
  reserve(size_ + count);
  std::memcpy(static_cast<void*>(data() + size_), items, count * sizeof(Relationship));
  size_ += static_cast<std::uint32_t>(count);
}

void RelationshipList::takeFrom(RelationshipList& other) noexcept {
  size_ = other.size_;
  capacity_ = other.capacity_;
  if (other.onHeap()) {
    heap_ = other.heap_;
  } else {
    std::memcpy(static_cast<void*>(inline_), other.inline_, other.size_ * sizeof(Relationship));
  }
  other.size_ = 0;
  // Marks the other list as inline, so its destructor leaves the array taken here alone.
  other.capacity_ = kInline;
}

void RelationshipList::freeHeap() noexcept {
  if (onHeap()) ::operator delete(heap_);
}

}  // namespace schedule
