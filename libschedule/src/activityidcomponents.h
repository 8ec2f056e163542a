#pragma once
// Natural ordering of activity IDs and the numbers that next-ID proposals step.
//
// Planners number activities in steps (A1000, A1010, PH2-00150), so a plain text
// order puts A10 before A9. ActivityIdComponents splits an ID into alternating
// text and number components and orders those instead:
//
//   ActivityIdComponents id("PH2-00150");   // PH, 2, "-", 150
//   id.incremented(10);                      // PH, 2, "-", 160: prints "PH2-160"
//   ActivityIdComponents("A9") < ActivityIdComponents("A10");   // true
//
// splitActivityId is the coarser split used by renumbering, ID proposals and the
// converters: one text prefix and one number per ID; compareActivityIds orders
// ID texts by it.

#include <boost/container/small_vector.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>

namespace schedule {

// The components of one activity ID. A value type: copied and compared as a whole.
class ActivityIdComponents {
 public:
  // A number component (the value of a digit run, leading zeros dropped) or a
  // text component. A text component holds no digit, except the tail of an ID
  // whose digit run does not fit 32 bits: that run and everything after it stay
  // one text component, so "X99999999999Y" gives "X" and "99999999999Y".
  using Component = std::variant<std::uint32_t, std::string>;
  // The common IDs of one text and one number part (A1000, CN-1010) keep their
  // components without allocating. Every activity carries them, so the room
  // for a third part in each (40 bytes) would cost a large schedule more than
  // the allocation it saves the few IDs that have one (A1000X).
  using Components = boost::container::small_vector<Component, 2>;

  // The components of the empty ID: none.
  ActivityIdComponents() = default;
  // Splits `id` completely, scanning from the front: a run of non-digits is a
  // text component, a run of digits a number component, and a digit run beyond
  // 4294967295 turns the rest of the ID into one text component. Works on bytes,
  // so any encoding splits; runs in time linear in the length of `id`.
  explicit ActivityIdComponents(std::string_view id);

  const Components& components() const { return components_; }

  // The natural order of IDs: compares the components pair by pair; at the
  // first pair that differs a number orders before a text, numbers order by
  // value and texts by their bytes as unsigned values (so "A1" before "a1",
  // and the shorter first on a common start). A sequence that is the leading
  // part of another orders first. So 2 < 10 < A < A1 < A1B < a1.
  bool operator<(const ActivityIdComponents& other) const;
  // The same number of components, each of the same kind and value:
  // "A007" equals "A7".
  bool operator==(const ActivityIdComponents& other) const = default;

  // Combines the kinds and values of the components in order; equal components
  // give equal hashes.
  std::size_t hashValue() const;

  // A copy whose last number component is increased by `step`, wrapping around
  // at 2^32; without a number component, a number component `step` is appended
  // (so "" incremented by 10 is "10", "A10B" is "A20B").
  ActivityIdComponents incremented(std::uint32_t step) const;
  // A copy whose last number component is `number`; without a number component,
  // `number` is appended ("B" with 5 is "B5").
  ActivityIdComponents withNumber(std::uint32_t number) const;
  // The value of the last number component; 0 when there is none.
  std::uint32_t getLastNumber() const;
  // Whether both IDs have the same text components in the same order, number
  // components skipped: A1, A22 and A0500 share their text parts; A1 and A1X
  // do not.
  bool hasSameTextParts(const ActivityIdComponents& other) const;

 private:
  Components components_;
};

// Writes the components without separators, numbers in plain decimal whatever
// the stream's locale. Leading zeros of the parsed ID are gone: "A007" writes A7.
std::ostream& operator<<(std::ostream& out, const ActivityIdComponents& id);

// Splits an ID into a text prefix and a number; always returns true.
// - An ID ending in digits: the number is the value of its trailing digits, the
//   last nine when there are more, and the prefix everything before them
//   ("A1234567890" gives "A1" and 234567890; "007" gives "" and 7).
// - Otherwise an ID with a digit: the prefix is the text before the first digit
//   and the number the value of at most the first nine digits of that run; the
//   rest is ignored ("AB12CD" gives "AB" and 12).
// - Otherwise: an empty prefix and 0.
// Every byte, a line break included, counts as part of the prefix. Linear in
// the length of `id`.
bool splitActivityId(std::string_view id, std::string& prefix, std::uint32_t& number);

// Whether ID `a` orders before ID `b` by their splits: prefixes compare by their
// bytes as unsigned values, the shorter first on a common start; equal prefixes
// order by number. A strict weak order: "A01" and "A1" are equivalent.
bool compareActivityIds(std::string_view a, std::string_view b);

// Whether outline number `a` orders before `b` in the natural order of their
// components, so that the numbers between the points compare as numbers: "1.2"
// before "1.10", "1" before "1.1", "2" before "10". Sorting many numbers is
// cheaper on ActivityIdComponents made once per number.
bool compareOutlineNumbers(std::string_view a, std::string_view b);

}  // namespace schedule

template <>
struct std::hash<schedule::ActivityIdComponents> {
  std::size_t operator()(const schedule::ActivityIdComponents& id) const noexcept { return id.hashValue(); }
};
