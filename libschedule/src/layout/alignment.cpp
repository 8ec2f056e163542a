/*
 * Reads and writes alignments as words by treating each enumeration's number as a position in a
 * table of names. Both directions share one table per type, so what is written can be read back.
 */
#include "layout/alignment.h"

#include "layout/enumwords.h"

#include <array>
#include <cstddef>
#include <istream>
#include <ostream>
#include <string_view>

namespace schedule {

namespace {

// The order must follow the enumerators' numbers: "right" stands at 2 because HAlign::Right is 2.
constexpr std::array<std::string_view, 3> kHorizontalNames{"left", "center", "right"};
constexpr std::array<std::string_view, 3> kVerticalNames{"top", "center", "bottom"};

template <class Align>
std::istream& readName(std::istream& in, Align& align, const std::array<std::string_view, 3>& names,
                       const char* typeName) {
  // An empty result leaves `align` as it was, so the cast sees only positions found in `names`.
  if (const auto index = detail::readEnumWord(in, names, typeName)) align = static_cast<Align>(*index);
  return in;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, HAlign align) {
  return detail::writeEnumWord(out, static_cast<std::size_t>(align), kHorizontalNames);
}
std::ostream& operator<<(std::ostream& out, VAlign align) {
  return detail::writeEnumWord(out, static_cast<std::size_t>(align), kVerticalNames);
}

std::istream& operator>>(std::istream& in, HAlign& align) { return readName(in, align, kHorizontalNames, "HAlign"); }
std::istream& operator>>(std::istream& in, VAlign& align) { return readName(in, align, kVerticalNames, "VAlign"); }

}  // namespace schedule
