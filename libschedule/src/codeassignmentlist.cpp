/*
 * Keeps code values in a sorted array that starts inside the object and moves to the heap when it
 * outgrows that space. Edits find their place by binary search, so the order by code survives
 * them. The member room decides which half of the union is in use, so it must change together with
 * heap.
 */
#include "codeassignmentlist.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace schedule {

const Uuid* heldValueOf(HeldCodes held, const Uuid& code) {
  const auto found =
      std::lower_bound(held.begin(), held.end(), code,
                       [](const CodeAssignment& entry, const Uuid& wanted) { return entry.code < wanted; });
  return found != held.end() && found->code == code ? &found->value : nullptr;
}

CodeAssignmentList::CodeAssignmentList(const CodeAssignmentList& other) {
  // A spilled source that has shrunk to two entries or fewer is copied into local, as room keeps
  // its initial 2.
  if (other.count > inPlace) {
    // Sized to what is held: a copied schedule keeps no spare room.
    heap = new CodeAssignment[other.count];
    room = other.count;
  }
  count = other.count;
  std::memcpy(entries(), other.entries(), count * sizeof(CodeAssignment));
}

CodeAssignmentList::CodeAssignmentList(CodeAssignmentList&& other) noexcept { takeFrom(other); }

void CodeAssignmentList::takeFrom(CodeAssignmentList& other) noexcept {
  if (other.spilled()) {
    heap = std::exchange(other.heap, nullptr);
    room = std::exchange(other.room, inPlace);
  } else {
    // Leaves room alone, so it must already be inPlace on entry.
    std::memcpy(local, other.local, other.count * sizeof(CodeAssignment));
  }
  count = std::exchange(other.count, 0);
}

CodeAssignmentList& CodeAssignmentList::operator=(const CodeAssignmentList& other) {
  // The copy is made first, so a failed allocation leaves this list unchanged.
  if (this != &other) *this = CodeAssignmentList(other);
  return *this;
}

CodeAssignmentList& CodeAssignmentList::operator=(CodeAssignmentList&& other) noexcept {
  if (this != &other) {
    clear();
    takeFrom(other);
  }
  return *this;
}

std::uint32_t CodeAssignmentList::lowerBound(const Uuid& code) const {
  const CodeAssignment* first = entries();
  return static_cast<std::uint32_t>(
      std::lower_bound(first, first + count, code,
                       [](const CodeAssignment& entry, const Uuid& wanted) { return entry.code < wanted; }) -
      first);
}

Uuid* CodeAssignmentList::find(const Uuid& code) { return const_cast<Uuid*>(std::as_const(*this).find(code)); }

void CodeAssignmentList::set(const Uuid& code, const Uuid& value) {
  const std::uint32_t at = lowerBound(code);
  if (at < count && entries()[at].code == code) {
    entries()[at].value = value;
    return;
  }
  if (count == room) {
    const std::uint32_t grown = room * 2;
    auto* larger = new CodeAssignment[grown];
    // Must come before heap is assigned, because heap shares its storage with local. The third
    // code takes room from 2 to 4.
    std::memcpy(larger, entries(), count * sizeof(CodeAssignment));
    if (spilled()) delete[] heap;
    heap = larger;
    room = grown;
  }
  CodeAssignment* first = entries();
  // Inserting at 1 among 3 entries shifts 2; the ranges overlap, hence memmove.
  std::memmove(first + at + 1, first + at, (count - at) * sizeof(CodeAssignment));
  first[at] = CodeAssignment{code, value};
  ++count;
}

bool CodeAssignmentList::erase(const Uuid& code) {
  const std::uint32_t at = lowerBound(code);
  CodeAssignment* first = entries();
  if (at == count || first[at].code != code) return false;
  std::memmove(first + at, first + at + 1, (count - at - 1) * sizeof(CodeAssignment));
  --count;
  return true;
}

void CodeAssignmentList::clear() noexcept {
  if (spilled()) delete[] heap;
  // With room back at inPlace, the stale heap pointer is no longer read.
  room = inPlace;
  count = 0;
}

}  // namespace schedule
