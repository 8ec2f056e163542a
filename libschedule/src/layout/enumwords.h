#pragma once
// The words that layout XML stores for enumerations, shared by the stream
// operators of the enumerations, so that boost::lexical_cast converts
// attributes both ways with the same rules everywhere: words are written as the
// table has them and read as one word without regard to case.
//
//   constexpr std::array<std::string_view, 3> kNames{"left", "center", "right"};
//   std::ostream& operator<<(std::ostream& out, HAlign align) {
//     return detail::writeEnumWord(out, static_cast<std::size_t>(align), kNames);
//   }
//   std::istream& operator>>(std::istream& in, HAlign& align) {
//     if (const auto index = detail::readEnumWord(in, kNames, "HAlign")) align = static_cast<HAlign>(*index);
//     return in;
//   }
//
// Letters are folded in ASCII only: the stream's locale must not decide what a
// file says.

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <span>
#include <string_view>

namespace schedule::detail {

// names[index]; nothing when the index is outside the table.
std::ostream& writeEnumWord(std::ostream& out, std::size_t index, std::span<const std::string_view> names);

// Reads one whitespace-delimited word and answers the index of the name it
// equals without regard to case. Any other word sets the fail state and is
// logged at ERROR as
//   cannot convert '<word in lower case>' to <typeName> type
// A stream that yields no word fails as its extractor says, unlogged.
std::optional<std::size_t> readEnumWord(std::istream& in, std::span<const std::string_view> names,
                                        const char* typeName);

}  // namespace schedule::detail
