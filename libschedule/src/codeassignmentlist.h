#pragma once
// The code values one activity holds, at most one per code, in code uuid
// order. The first two lie in the list itself and more in one array on the
// heap, so a schedule keeps its assignments without a heap node per value,
// and a list kept in an array by activity is read with its neighbours.
//
//   CodeAssignmentList list;
//   list.set(code, value);                    // adds, or replaces the code's value
//   const Uuid* held = list.find(code);       // null when the code has no value
//   for (const CodeAssignment& a : list.held()) ...   // in code uuid order
//   list.erase(code);                         // keeps the room for the next set
//   list.clear();                             // gives the heap array back

#include "uuid.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

namespace schedule {

struct CodeAssignment {
  Uuid code;
  Uuid value;
  friend bool operator==(const CodeAssignment&, const CodeAssignment&) = default;
};
static_assert(std::is_trivially_copyable_v<CodeAssignment>);

// An activity's code values in code uuid order, read in place.
using HeldCodes = std::span<const CodeAssignment>;

// The value `held` gives `code`; null when none.
const Uuid* heldValueOf(HeldCodes held, const Uuid& code);

class CodeAssignmentList {
 public:
  CodeAssignmentList() noexcept {}
  CodeAssignmentList(const CodeAssignmentList& other);
  CodeAssignmentList(CodeAssignmentList&& other) noexcept;
  CodeAssignmentList& operator=(const CodeAssignmentList& other);
  CodeAssignmentList& operator=(CodeAssignmentList&& other) noexcept;
  ~CodeAssignmentList() { clear(); }

  HeldCodes held() const { return {entries(), count}; }
  bool empty() const { return count == 0; }
  std::size_t size() const { return count; }
  // Where the code's value is kept, for reading or replacing it; null when
  // the code has none. Valid until the next set or erase.
  Uuid* find(const Uuid& code);
  const Uuid* find(const Uuid& code) const { return heldValueOf(held(), code); }
  // Gives the code this value, in place of any it had.
  void set(const Uuid& code, const Uuid& value);
  // False when the code had no value.
  bool erase(const Uuid& code);
  // Erases every entry `drop` answers true for, keeping the others' order.
  template <typename Drop>
  void eraseIf(Drop&& drop) {
    CodeAssignment* first = entries();
    count = static_cast<std::uint32_t>(std::remove_if(first, first + count, drop) - first);
  }
  // Empties the list and frees its heap array.
  void clear() noexcept;

 private:
  static constexpr std::uint32_t inPlace = 2;

  bool spilled() const { return room > inPlace; }
  CodeAssignment* entries() { return spilled() ? heap : local; }
  const CodeAssignment* entries() const { return spilled() ? heap : local; }
  // Takes other's entries and heap array, leaving it empty; this list holds
  // no heap array.
  void takeFrom(CodeAssignmentList& other) noexcept;
  // The place of the first entry whose code is not below `code`.
  std::uint32_t lowerBound(const Uuid& code) const;

  union {
    CodeAssignment local[inPlace];
    CodeAssignment* heap;
  };
  std::uint32_t count = 0;
  std::uint32_t room = inPlace;
};

}  // namespace schedule
